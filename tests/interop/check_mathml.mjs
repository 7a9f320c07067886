// Reads each MathML file named on the command line with MathJax's MathML input, checking the
// children count of every element and the names of its attributes, and fails the file when it
// does not parse, names an element or attribute MathJax does not know or compiles to an error
// node. The engine's own mme-texclass attribute is taken out first. Prints one line per
// failing file and a summary; exit code 1 when any file failed.
//
//   node check_mathml.mjs FILE...
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const require = createRequire(import.meta.url);
const mj = (name) =>
    require(path.join(path.dirname(fileURLToPath(import.meta.url)), 'node_modules', 'mathjax-full', 'js', name));
const {mathjax} = mj('mathjax.js');
const {MathML} = mj('input/mathml.js');
const {liteAdaptor} = mj('adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = mj('handlers/html.js');
const {STATE} = mj('core/MathItem.js');

const files = process.argv.slice(2);
if (files.length === 0) {
    process.stderr.write('usage: node check_mathml.mjs FILE...\n');
    process.exit(2);
}
RegisterHTMLHandler(liteAdaptor());
const input = new MathML({
    parseAs: 'xml',
    forceReparse: true,
    verify: {checkArity: true, checkAttributes: true, fullErrors: true},
});
const document = mathjax.document('', {InputJax: input});

function problemOf(text) {
    let problem = '';
    try {
        const tree = document.convert(text, {display: true, end: STATE.CONVERT});
        tree.walkTree((node) => {
            if (node.isKind('merror') && !problem)
                problem = 'error node: ' + JSON.stringify(node.childNodes.map(String));
        });
    } catch (error) {
        problem = String(error.message || error);
    }
    return problem;
}

let failed = 0;
for (const file of files) {
    const text = fs.readFileSync(file, 'utf8').trim().replace(/\s+mme-texclass="[^"]*"/g, '');
    const problem = problemOf(text);
    if (problem) {
        ++failed;
        process.stdout.write(`FAIL ${file}: ${problem}\n`);
    }
}
process.stdout.write(`check_mathml: ${failed} of ${files.length} files failed\n`);
process.exit(failed ? 1 : 0);
