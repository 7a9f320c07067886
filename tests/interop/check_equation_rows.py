#!/usr/bin/env python3
"""Outside checks of eqtool's documents: for every row of a rows file and every demo named,
the SVG passes rsvg-convert and its ink box equals that of our PNG within 1 px, and the
MathML passes xmllint --noout and MathJax's MathML input (check_mathml.mjs).
With --latex-lines, every line of linear syntax is an equation instead: the same SVG and PNG
check, and the native syntax written for it parses again to the same written text."""
import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

# Antialiasing differs between the two renderers; only clear ink counts.
INK_ALPHA = 64


def png_alpha_rows(path):
    """The alpha rows of an 8-bit RGBA or grey-alpha PNG without interlacing."""
    with open(path, 'rb') as stream:
        data = stream.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', chunk)
        elif kind == b'IDAT':
            idat += chunk
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {6: 4, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f'{path}: depth {depth}, colour type {colour}, interlace {interlace}')
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else upper_left)
                line[i] = (line[i] + pred) & 255
        rows.append(line[channels - 1::channels])
        previous = line
    return width, height, rows


def ink_box(path):
    _, _, rows = png_alpha_rows(path)
    xs, ys = [], []
    for y, alphas in enumerate(rows):
        inked = [x for x, alpha in enumerate(alphas) if alpha >= INK_ALPHA]
        if inked:
            xs += [inked[0], inked[-1]]
            ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def run(arguments, output=None):
    result = subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if output is not None:
        with open(output, 'wb') as stream:
            stream.write(result.stdout)
    return result


def compare_ink_boxes(row, png, svg, failures):
    """Renders svg with rsvg-convert and compares its ink box with that of png."""
    rendered_png = svg[:-len('.svg')] + '.rsvg.png'
    rendered = run(['rsvg-convert', '-d', '96', '-p', '96', '-o', rendered_png, svg])
    if rendered.returncode != 0:
        failures.append(f'{row}: rsvg-convert: {rendered.stderr.decode()}')
        return
    if os.path.getsize(png) == 0:
        # No bitmap: nothing to draw (characters the font lacks), so the SVG must draw nothing.
        theirs = ink_box(rendered_png)
        if theirs is not None:
            failures.append(f'{row}: no PNG, but the SVG has ink at {theirs}')
        return
    ours, theirs = ink_box(png), ink_box(rendered_png)
    if ours is None or theirs is None or any(abs(a - b) > 1 for a, b in zip(ours, theirs)):
        failures.append(f'{row}: ink box of the PNG {ours}, of the SVG {theirs}')
    else:
        print(f'ok {row}: ink box {ours}')


def check_text_rows(args, work, failures):
    checker = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_mathml.mjs')
    with open(args.rows, encoding='utf-8') as stream:
        cases = [['--text', line.rstrip('\n')] for line in stream if line.strip()]
    cases += [['--demo', name] for name in args.demos.split(',') if name]
    mathml_files = []
    for index, case in enumerate(cases):
        row = ' '.join(case)
        base = os.path.join(work, f'case{index}')
        eqtool = [args.eqtool, '--font', args.font, '--size', args.size] + case + ['--out']
        for form in ('svg', 'png', 'mathml'):
            result = run(eqtool + [form], f'{base}.{form}')
            if result.returncode != 0 or not result.stdout:
                failures.append(f'{row}: eqtool --out {form} failed: {result.stderr.decode()}')
        compare_ink_boxes(row, f'{base}.png', f'{base}.svg', failures)
        # A demo writes the atom's own MathML; the document around it is that of --text.
        with open(f'{base}.mathml', 'rb') as stream:
            mathml = stream.read().strip()
        if not mathml.startswith(b'<math'):
            with open(f'{base}.mathml', 'wb') as stream:
                stream.write(b'<math xmlns="http://www.w3.org/1998/Math/MathML" display="block">' + mathml +
                             b'</math>\n')
        linted = run(['xmllint', '--noout', f'{base}.mathml'])
        if linted.returncode != 0:
            failures.append(f'{row}: xmllint: {linted.stderr.decode()}')
        mathml_files.append(f'{base}.mathml')
    mathjax = run(['node', checker] + mathml_files)
    sys.stdout.write(mathjax.stdout.decode())
    if mathjax.returncode != 0:
        failures.append(f'MathJax MathML input: {mathjax.stderr.decode()}')


def read_output(path):
    try:
        with open(path, 'rb') as stream:
            return stream.read()
    except OSError:
        return None


def check_latex_lines(args, work, failures):
    """One eqtool run writes every line's outputs into a folder; a second reads the written texts."""
    with open(args.latex_lines, encoding='utf-8', newline='') as stream:
        lines = re.split(r'\r\n|\r|\n', stream.read())
    numbers = [number for number, line in enumerate(lines, 1) if line.strip()]
    eqtool = [args.eqtool, '--font', args.font, '--size', args.size, '--latex-file']
    first = os.path.join(work, 'first')
    result = run(eqtool + [args.latex_lines, '--out', 'svg,png,written', '--outdir', first])
    if result.returncode != 0:
        failures.append(f'eqtool --latex-file: {result.stdout.decode()}{result.stderr.decode()}')
    outputs = {number: [read_output(os.path.join(first, f'{number}.{form}')) for form in ('svg', 'png', 'written')]
               for number in numbers}
    written = [number for number in numbers if all(outputs[number])]
    for number in numbers:
        if number not in written:
            failures.append(f'line {number} {lines[number - 1]}: eqtool wrote no svg, png or written text')

    def compare(number):
        local = []
        base = os.path.join(first, str(number))
        compare_ink_boxes(f'line {number} {lines[number - 1]}', f'{base}.png', f'{base}.svg', local)
        return local

    with ThreadPoolExecutor(max_workers=4) as pool:
        for local in pool.map(compare, written):
            failures.extend(local)

    again_lines = [''] * len(lines)
    for number in written:
        again_lines[number - 1] = outputs[number][2].decode('utf-8').rstrip('\n')
    again_file = os.path.join(work, 'native.txt')
    with open(again_file, 'w', encoding='utf-8', newline='') as stream:
        stream.write('\n'.join(again_lines) + '\n')
    second = os.path.join(work, 'second')
    result = run(eqtool + [again_file, '--out', 'written', '--outdir', second])
    if result.returncode != 0:
        failures.append(f'eqtool --latex-file of the written texts: {result.stdout.decode()}')
    for number in written:
        again = read_output(os.path.join(second, f'{number}.written'))
        if again != outputs[number][2]:
            failures.append(f'line {number}: written {outputs[number][2]!r} parses to written {again!r}')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--eqtool', required=True)
    modes = parser.add_mutually_exclusive_group(required=True)
    modes.add_argument('--rows', help='one text a line, made into atoms by eqtool --text')
    modes.add_argument('--latex-lines', help='one equation of linear syntax a line, read by eqtool --latex-file')
    parser.add_argument('--font', required=True)
    parser.add_argument('--size', default='28')
    parser.add_argument('--demos', default='', help='comma-separated eqtool --demo names (with --rows)')
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory() as work:
        if args.rows:
            check_text_rows(args, work, failures)
        else:
            check_latex_lines(args, work, failures)
    for failure in failures:
        print('FAIL', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
