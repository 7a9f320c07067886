#!/usr/bin/env python3
"""Outside checks of every output of a file of formulas: eqtool --batch writes each line's
outputs, then MathJax and KaTeX read the TeX (check_tex.mjs), MathJax the MathML of both
styles (check_mathml.mjs), the OMML checker the OMML (omml_check.py), rsvg-convert renders
each SVG to the ink box of our PNG, and the native syntax written for a line parses again to
the same written text. With --lualatex, only the classic documents are compiled instead;
that check runs only with LINGROVE_LATEX_CHECK=1 and is skipped (exit 77) without it. Every
line must parse."""
import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from check_equation_rows import read_output, run
from equation_batch import check_pictures, outside_check, output_files, read_lines, run_batch

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77


def check_readers(outdir, numbers, failures):
    files = lambda suffix: output_files(outdir, numbers, suffix)
    node = shutil.which('node') or 'node'
    outside_check([node, os.path.join(HERE, 'check_tex.mjs'), '--engine', 'mathjax'] + files('mathjax.tex'),
                  failures)
    outside_check([node, os.path.join(HERE, 'check_tex.mjs'), '--engine', 'katex', '--allow',
                   os.path.join(HERE, 'katex-unsupported.txt')] + files('classic-body.tex'), failures)
    outside_check([node, os.path.join(HERE, 'check_mathml.mjs')] + files('mml') + files('office.mml'), failures)
    outside_check([sys.executable, os.path.join(HERE, 'omml_check.py')] + files('omml'), failures)


def check_native_again(args, work, lines, outdir, numbers, failures):
    """The written native syntax of each line, read again, writes the same text."""
    written = {number: read_output(os.path.join(outdir, f'{number}.native.tex')) for number in numbers}
    again_lines = [''] * len(lines)
    for number, text in written.items():
        again_lines[number - 1] = text.decode('utf-8').rstrip('\n')
    again_file = os.path.join(work, 'native.txt')
    with open(again_file, 'w', encoding='utf-8', newline='') as stream:
        stream.write('\n'.join(again_lines) + '\n')
    second = os.path.join(work, 'again')
    result = run([args.eqtool, '--latex-file', again_file, '--out', 'written', '--outdir', second])
    if result.returncode != 0:
        failures.append(f'eqtool --latex-file of the written texts: {result.stdout.decode()}')
    for number, text in written.items():
        again = read_output(os.path.join(second, f'{number}.written'))
        if again != text:
            failures.append(f'line {number}: written {text!r} parses to written {again!r}')


def compile_documents(outdir, numbers, failures):
    lualatex = shutil.which('lualatex')
    if not lualatex:
        failures.append('lualatex is not installed (scripts/install-deps --latex)')
        return

    def compile_one(number):
        with tempfile.TemporaryDirectory() as build:
            result = run([lualatex, '-halt-on-error', '-interaction=nonstopmode', f'-output-directory={build}',
                          os.path.join(outdir, f'{number}.classic.tex')])
            if result.returncode == 0:
                return None
            errors = [line for line in result.stdout.decode(errors='replace').splitlines() if line.startswith('!')]
            return f'line {number}: lualatex: {" ".join(errors[:2]) or "exit " + str(result.returncode)}'

    with ThreadPoolExecutor(max_workers=3) as pool:
        failures.extend(failure for failure in pool.map(compile_one, numbers) if failure)
    print(f'lualatex: {len(numbers)} documents compiled')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--eqtool', required=True)
    parser.add_argument('--formulas', required=True, help='one formula of linear syntax a line')
    parser.add_argument('--font', required=True)
    parser.add_argument('--size', default='28')
    parser.add_argument('--lualatex', action='store_true', help='compile the classic documents alone')
    args = parser.parse_args()
    if args.lualatex and os.environ.get('LINGROVE_LATEX_CHECK') != '1':
        print('skipped: set LINGROVE_LATEX_CHECK=1 to compile the classic documents with lualatex')
        return SKIPPED
    lines = read_lines(args.formulas)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        outdir = os.path.join(work, 'out')
        eqtool = [args.eqtool, '--font', args.font, '--size', args.size]
        numbers = run_batch(eqtool, args.formulas, lines, outdir, failures)
        print(f'eqtool --batch: {len(numbers)} lines written')
        if numbers and args.lualatex:
            compile_documents(outdir, numbers, failures)
        elif numbers:
            check_readers(outdir, numbers, failures)
            check_pictures(outdir, lines, numbers, failures)
            check_native_again(args, work, lines, outdir, numbers, failures)
    for failure in failures:
        print('FAIL', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
