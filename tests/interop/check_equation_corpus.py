#!/usr/bin/env python3
"""Outside checks of the command corpus and the editor's gallery templates: for each file,
eqtool --roundtrip must find no line that differs and eqtool --batch must write every line;
then rsvg-convert draws every SVG to the ink box of its PNG, MathJax reads every MathML of both
styles (check_mathml.mjs), the OMML checker every OMML and MathJax every MathJax text
(check_tex.mjs) but those of the lines the known-faults file lists with a reason."""
import argparse
import os
import re
import shutil
import sys
import tempfile

from check_equation_rows import run
from equation_batch import check_pictures, outside_check, output_files, read_lines, run_batch

HERE = os.path.dirname(os.path.abspath(__file__))
ROUNDTRIP_SUMMARY = re.compile(r'^roundtrip: (\d+) texts, (\d+) differ$')


def load_known_faults(path):
    """The listed lines and their reasons; a line without a reason raises ValueError."""
    faults = {}
    for number, line in enumerate(read_lines(path), 1):
        if not line.strip() or line.startswith('#'):
            continue
        text, tab, reason = line.partition('\t')
        if not tab or not text or not reason.strip():
            raise ValueError(f'{path}:{number}: expected the line, a tab and the reason')
        faults[text] = reason.strip()
    return faults


def check_roundtrip(eqtool, formulas, failures):
    result = run(eqtool + ['--roundtrip', formulas])
    output = result.stdout.decode().splitlines()
    summary = ROUNDTRIP_SUMMARY.match(output[-1]) if output else None
    if not summary:
        failures.append(f'eqtool --roundtrip {formulas}: exit {result.returncode} {result.stderr.decode()}')
        return
    print(f'{os.path.basename(formulas)}: {output[-1]}')
    # Each "differs" line is followed by an indented line with its reason.
    for line in output[:-1]:
        if line.startswith(' ') and failures:
            failures[-1] += f' ({line.strip()})'
        else:
            failures.append(f'{os.path.basename(formulas)}: {line}')


def mathjax_files(outdir, lines, numbers, faults):
    """The MathJax texts to check, and those of listed lines, which must still fail."""
    checked, listed = [], []
    for number in numbers:
        (listed if lines[number - 1] in faults else checked).append(os.path.join(outdir, f'{number}.mathjax.tex'))
    return checked, listed


def check_listed_still_fail(node, listed, failures):
    if not listed:
        return
    output = run([node, os.path.join(HERE, 'check_tex.mjs'), '--engine', 'mathjax'] + listed).stdout.decode()
    failing = {line.split(':', 1)[0][len('FAIL '):] for line in output.splitlines() if line.startswith('FAIL ')}
    for path in listed:
        if path not in failing:
            with open(path, encoding='utf-8') as stream:
                failures.append(f'MathJax reads {stream.read().strip()!r} now: take its line out of known-faults.txt')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--eqtool', required=True)
    parser.add_argument('--font', required=True)
    parser.add_argument('--size', default='28')
    parser.add_argument('--known-faults', default=os.path.join(HERE, 'known-faults.txt'))
    parser.add_argument('formulas', nargs='+', help='files of one formula of linear syntax a line')
    args = parser.parse_args()
    eqtool = [args.eqtool, '--font', args.font, '--size', args.size]
    faults = load_known_faults(args.known_faults)
    node = shutil.which('node') or 'node'
    failures = []
    present = set()
    with tempfile.TemporaryDirectory() as work:
        mathml, omml, checked, listed = [], [], [], []
        for index, formulas in enumerate(args.formulas):
            lines = read_lines(formulas)
            present.update(lines)
            check_roundtrip(eqtool, formulas, failures)
            outdir = os.path.join(work, str(index))
            numbers = run_batch(eqtool, formulas, lines, outdir, failures)
            print(f'{os.path.basename(formulas)}: eqtool --batch wrote {len(numbers)} lines')
            check_pictures(outdir, lines, numbers, failures)
            mathml += output_files(outdir, numbers, 'mml') + output_files(outdir, numbers, 'office.mml')
            omml += output_files(outdir, numbers, 'omml')
            file_checked, file_listed = mathjax_files(outdir, lines, numbers, faults)
            checked += file_checked
            listed += file_listed
        if mathml:
            outside_check([node, os.path.join(HERE, 'check_mathml.mjs')] + mathml, failures)
            outside_check([sys.executable, os.path.join(HERE, 'omml_check.py')] + omml, failures)
        if checked:
            outside_check([node, os.path.join(HERE, 'check_tex.mjs'), '--engine', 'mathjax'] + checked, failures)
        check_listed_still_fail(node, listed, failures)
    failures.extend(f'known-faults.txt lists {text!r}, which no file holds' for text in faults if text not in present)
    for failure in failures:
        print('FAIL', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
