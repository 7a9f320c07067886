// Times katex.renderToString of every line of standard input (throwOnError false) and prints
// the median of the runs in milliseconds for all lines together, then the line count.
// The benchmark program lingrove_eqgallery_bench runs it; alone:
//   node bench/eqgallery/katex_render.js [runs] < templates.txt
'use strict';
const path = require('path');
const katex = require(path.join(__dirname, '..', '..', 'tests', 'interop', 'node_modules', 'katex'));

const runs = Math.max(1, parseInt(process.argv[2] || '5', 10));
const formulas = require('fs').readFileSync(0, 'utf8').split('\n').filter((line) => line.length > 0);
const renderAll = () => {
    for (const formula of formulas)
        katex.renderToString(formula, {throwOnError: false});
};
// One pass first, so that the timed runs see compiled code as the C++ side does.
renderAll();
const times = [];
for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    renderAll();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const middle = Math.floor(times.length / 2);
const median = times.length % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
process.stdout.write(`${median.toFixed(3)} ${formulas.length}\n`);
