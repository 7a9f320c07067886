// Times MathJax's tex2svg of every line of standard input, one formula a line (display
// style, no line breaking), and prints the median of the runs in milliseconds for all lines
// together and the length of their SVG. Every TeX package is loaded but those that hide errors
// and the proof trees, as the interop checks read TeX; a formula MathJax cannot read fails the
// run, so that no error box is timed. The benchmark programs lingrove_eqlayout_bench,
// lingrove_eqsvg_bench and lingrove_eqmatrix_bench run it; alone:
// node bench/eqlayout/mathjax_tex2svg.js [runs] < sum.tex
'use strict';
const path = require('path');
const mj = (name) => require(path.join(__dirname, '..', '..', 'tests', 'interop', 'node_modules', 'mathjax-full', 'js', name));
const {mathjax} = mj('mathjax.js');
const {TeX} = mj('input/tex.js');
const {SVG} = mj('output/svg.js');
const {liteAdaptor} = mj('adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = mj('handlers/html.js');
const {AllPackages} = mj('input/tex/AllPackages.js');

const runs = Math.max(1, parseInt(process.argv[2] || '5', 10));
const formulas = require('fs').readFileSync(0, 'utf8').split('\n').filter((line) => line.length > 0);
const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
// Paths inline, as the engine writes its glyphs, so both sides produce whole pictures.
const packages = AllPackages.filter((name) => !['noerrors', 'noundefined', 'bussproofs'].includes(name));
const document = mathjax.document('', {InputJax: new TeX({packages}), OutputJax: new SVG({fontCache: 'none'})});
const tex2svg = () =>
    formulas.reduce((length, tex) => {
        const svg = adaptor.outerHTML(document.convert(tex, {display: true}));
        const error = svg.match(/data-mjx-error="([^"]*)"/);
        if (error) {
            process.stderr.write(`MathJax cannot read ${tex.slice(0, 60)}...: ${error[1]}\n`);
            process.exit(1);
        }
        return length + svg.length;
    }, 0);
// One conversion first, so that the timed runs see compiled code as the C++ side does.
let length = tex2svg();
const times = [];
for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    length += tex2svg();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const middle = Math.floor(times.length / 2);
const median = times.length % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
process.stdout.write(`${median.toFixed(3)} ${length}\n`);
