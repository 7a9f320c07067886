// Times MathJax's MathML input on the document given on standard input: parsed and compiled
// into MathJax's internal tree, nothing typeset. Prints the median of the runs in milliseconds
// and the number of nodes of the tree. lingrove_eqmathml_bench runs it; alone:
// node bench/eqmathml/mathjax_mml_input.js [runs] < formulas.mml
'use strict';
const path = require('path');
const mj = (name) => require(path.join(__dirname, '..', '..', 'tests', 'interop', 'node_modules', 'mathjax-full', 'js', name));
const {mathjax} = mj('mathjax.js');
const {MathML} = mj('input/mathml.js');
const {liteAdaptor} = mj('adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = mj('handlers/html.js');
const {STATE} = mj('core/MathItem.js');

const runs = Math.max(1, parseInt(process.argv[2] || '5', 10));
const text = require('fs').readFileSync(0, 'utf8');
RegisterHTMLHandler(liteAdaptor());
const document = mathjax.document('', {InputJax: new MathML()});
const count = (node) => 1 + (node.childNodes || []).reduce((sum, child) => sum + count(child), 0);
const read = () => count(document.convert(text, {display: true, end: STATE.COMPILED}));
// One conversion first, so that the timed runs see compiled code as the C++ side does.
let nodes = read();
const times = [];
for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    nodes = read();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const middle = Math.floor(times.length / 2);
const median = times.length % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
process.stdout.write(`${median.toFixed(3)} ${nodes}\n`);
