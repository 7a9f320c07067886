// Reads each MathML file named on the command line with MathJax's MathML input and fails
// when one does not parse, names an element MathJax does not know or compiles to an error
// node. Prints one line per file; exit code 1 when any file failed.
'use strict';
const fs = require('fs');
const path = require('path');
const mj = (name) => require(path.join(__dirname, 'node_modules', 'mathjax-full', 'js', name));
const {mathjax} = mj('mathjax.js');
const {MathML} = mj('input/mathml.js');
const {liteAdaptor} = mj('adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = mj('handlers/html.js');
const {STATE} = mj('core/MathItem.js');

RegisterHTMLHandler(liteAdaptor());
const document = mathjax.document('', {InputJax: new MathML({parseAs: 'xml', forceReparse: true})});

let failed = 0;
for (const file of process.argv.slice(2)) {
    const text = fs.readFileSync(file, 'utf8').trim();
    let problem = '';
    try {
        const tree = document.convert(text, {display: true, end: STATE.CONVERT});
        tree.walkTree((node) => {
            if (node.isKind('merror') && !problem)
                problem = 'error node: ' + JSON.stringify(node.childNodes.map((child) => String(child)));
        });
    } catch (error) {
        problem = String(error.message || error);
    }
    if (problem)
        ++failed;
    process.stdout.write(`${problem ? 'FAIL' : 'ok'} ${file}${problem ? ': ' + problem : ''}\n`);
}
process.exit(failed ? 1 : 0);
