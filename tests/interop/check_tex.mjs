// Reads each TeX file named on the command line (one formula, without math delimiters) with
// a TeX engine and fails the file when the engine rejects it. Prints one line per failing
// file and a summary; exit code 1 when any file failed.
//
//   node check_tex.mjs --engine mathjax FILE...
//     MathJax 3 TeX input with every package but those that hide errors (noerrors,
//     noundefined) and the proof trees (bussproofs, which needs an output jax), its errors
//     thrown rather than typeset.
//   node check_tex.mjs --engine katex [--allow LIST] FILE...
//     KaTeX; a failure whose message names a command of LIST (one "\name" a line, "#"
//     comments) is a form KaTeX lacks and counts as allowed, not failed.
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const modules = path.join(here, 'node_modules');

function usage() {
    process.stderr.write('usage: node check_tex.mjs --engine mathjax|katex [--allow LIST] FILE...\n');
    process.exit(2);
}

function parseArguments(argv) {
    const options = {engine: '', allow: '', files: []};
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--engine')
            options.engine = argv[++i] || '';
        else if (argv[i] === '--allow')
            options.allow = argv[++i] || '';
        else
            options.files.push(argv[i]);
    }
    if (!['mathjax', 'katex'].includes(options.engine) || (options.allow && options.engine !== 'katex'))
        usage();
    return options;
}

// A function that throws on a formula the engine rejects.
function mathjaxReader() {
    const mj = (name) => require(path.join(modules, 'mathjax-full', 'js', name));
    const {mathjax} = mj('mathjax.js');
    const {TeX} = mj('input/tex.js');
    const {liteAdaptor} = mj('adaptors/liteAdaptor.js');
    const {RegisterHTMLHandler} = mj('handlers/html.js');
    const {STATE} = mj('core/MathItem.js');
    const {AllPackages} = mj('input/tex/AllPackages.js');
    RegisterHTMLHandler(liteAdaptor());
    const left = ['noerrors', 'noundefined', 'bussproofs'];
    const packages = AllPackages.filter((name) => !left.includes(name));
    const tex = new TeX({
        packages,
        formatError: (jax, error) => {
            throw error;
        },
    });
    const document = mathjax.document('', {InputJax: tex});
    return (text) => {
        const tree = document.convert(text, {display: true, end: STATE.CONVERT});
        tree.walkTree((node) => {
            if (node.isKind('merror'))
                throw new Error('error node: ' + JSON.stringify(node.childNodes.map(String)));
        });
    };
}

function katexReader() {
    const katex = require(path.join(modules, 'katex'));
    return (text) => katex.renderToString(text, {displayMode: true, throwOnError: true, strict: false});
}

function readAllowList(file) {
    if (!file)
        return [];
    return fs.readFileSync(file, 'utf8')
        .split('\n')
        .map((line) => line.replace(/#.*/, '').trim())
        .filter((line) => line.length > 0);
}

// Whether the message names "\name" of the list as a whole command name.
function allowedBy(message, allowList) {
    return allowList.find((name) => {
        const at = message.indexOf(name);
        return at >= 0 && !/[A-Za-z]/.test(message.charAt(at + name.length));
    });
}

const options = parseArguments(process.argv.slice(2));
if (options.files.length === 0)
    usage();
const read = options.engine === 'mathjax' ? mathjaxReader() : katexReader();
const allowList = readAllowList(options.allow);
let failed = 0;
let allowed = 0;
for (const file of options.files) {
    const text = fs.readFileSync(file, 'utf8').trim();
    try {
        read(text);
    } catch (error) {
        const message = String(error.message || error).replace(/\s+/g, ' ');
        if (allowedBy(message, allowList)) {
            ++allowed;
            continue;
        }
        ++failed;
        process.stdout.write(`FAIL ${file}: ${message}\n`);
    }
}
const allowNote = options.engine === 'katex' ? `, ${allowed} allowed` : '';
process.stdout.write(`check_tex ${options.engine}: ${failed} of ${options.files.length} files failed${allowNote}\n`);
process.exit(failed ? 1 : 0);
