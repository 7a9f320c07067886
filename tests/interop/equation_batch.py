"""Pieces shared by the outside checks of files of formulas: the lines of a file, one eqtool
--batch run that writes every output of each line, one outside checker run over many files, and
the comparison of each line's SVG, drawn by rsvg-convert, with our PNG."""
import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor

from check_equation_rows import compare_ink_boxes, run

REPORT = re.compile(r'^(\d+) (?:(ok)|error (\d+) at \d+: .*)$')


def read_lines(path):
    with open(path, encoding='utf-8', newline='') as stream:
        return re.split(r'\r\n|\r|\n', stream.read())


def run_batch(eqtool, formulas, lines, outdir, failures):
    """eqtool --batch of the file formulas into outdir (eqtool: the program and its font options);
    the numbers of the lines it wrote. Every line must parse."""
    result = run(eqtool + ['--batch', formulas, '--outdir', outdir])
    reports = {}
    for report in result.stdout.decode().splitlines():
        match = REPORT.match(report)
        if not match:
            failures.append(f'eqtool --batch printed "{report}"')
            continue
        reports[int(match.group(1))] = report
        if match.group(3) is not None:
            failures.append(f'line {report}: {lines[int(match.group(1)) - 1]}')
    # Exit code 1 only says that a line failed, which the reports give.
    if result.returncode not in (0, 1):
        failures.append(f'eqtool --batch: exit {result.returncode} {result.stderr.decode()}')
    numbers = [number for number, line in enumerate(lines, 1) if line.strip()]
    for number in numbers:
        if number not in reports:
            failures.append(f'line {number} {lines[number - 1]}: eqtool --batch reported nothing')
    return [number for number in numbers if reports.get(number, '').endswith(' ok')]


def output_files(outdir, numbers, suffix):
    return [os.path.join(outdir, f'{number}.{suffix}') for number in numbers]


def outside_check(command, failures):
    """Runs one checker over many files; its failing lines become failures. The output."""
    result = run(command)
    output = result.stdout.decode()
    sys.stdout.write(output)
    if result.returncode != 0:
        failures.extend(line for line in output.splitlines() if line.startswith('FAIL'))
        if not output.strip() or result.stderr:
            failures.append(f'{os.path.basename(command[1])}: exit {result.returncode} {result.stderr.decode()}')
    return output


def check_pictures(outdir, lines, numbers, failures):
    """Each line's SVG drawn by rsvg-convert has the ink box of its PNG."""
    def compare(number):
        local = []
        base = os.path.join(outdir, str(number))
        compare_ink_boxes(f'line {number} {lines[number - 1]}', f'{base}.png', f'{base}.svg', local)
        return local

    with ThreadPoolExecutor(max_workers=4) as pool:
        for local in pool.map(compare, numbers):
            failures.extend(local)
