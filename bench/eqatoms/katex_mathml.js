// Times katex.renderToString(tex, {output: "mathml"}) of the TeX on standard input and prints
// the median of the runs in milliseconds. The benchmark program lingrove_eqatoms_bench runs it;
// alone: node bench/eqatoms/katex_mathml.js [runs] < row.tex
'use strict';
const path = require('path');
const katex = require(path.join(__dirname, '..', '..', 'tests', 'interop', 'node_modules', 'katex'));

const runs = Math.max(1, parseInt(process.argv[2] || '5', 10));
const tex = require('fs').readFileSync(0, 'utf8');
// Every \, is a macro, and KaTeX stops at 1,000 expansions unless told otherwise.
const options = {output: 'mathml', maxExpand: Infinity};
// One render first, so that the timed runs see compiled code as the C++ side does.
let length = katex.renderToString(tex, options).length;
const times = [];
for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    length += katex.renderToString(tex, options).length;
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const middle = Math.floor(times.length / 2);
const median = times.length % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
process.stdout.write(`${median.toFixed(3)} ${length}\n`);
