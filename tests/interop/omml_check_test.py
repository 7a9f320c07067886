#!/usr/bin/env python3
"""The OMML checker against small documents of matrices, equation arrays, group characters
and limits: what Word reads passes, each fault is named."""
import os
import tempfile
import unittest

from omml_check import check_file

NAMESPACES = ('xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math" '
              'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
              'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')


def run_text(text):
    return f'<m:r><m:t>{text}</m:t></m:r>'


def row(*cells):
    return '<m:mr>' + ''.join(f'<m:e>{run_text(cell)}</m:e>' for cell in cells) + '</m:mr>'


def matrix(properties, *rows):
    return f'<m:m><m:mPr>{properties}</m:mPr>{"".join(rows)}</m:m>'


def value(name, val):
    return f'<m:{name} m:val="{val}"/>'


def columns(*counts):
    return '<m:mcs>' + ''.join(f'<m:mc><m:mcPr>{value("count", count)}{value("mcJc", "center")}</m:mcPr></m:mc>'
                               for count in counts) + '</m:mcs>'


SPACING = value('rSpRule', 4) + value('cGpRule', 3) + value('rSp', 6) + value('cGp', 240)
ARRAY_PROPERTIES = value('baseJc', 'center') + value('maxDist', 1) + value('objDist', 0) + value('rSpRule', 1)
GROUP = (f'<m:groupChr><m:groupChrPr>{value("chr", "→")}{value("pos", "top")}{value("vertJc", "bot")}'
         f'</m:groupChrPr><m:e>{run_text("f")}</m:e></m:groupChr>')

# (case, math content, a text of the expected problem or None when the document passes)
CASES = [
    ('matrix in schema order', matrix(value('baseJc', 'bot') + value('plcHide', 1) + SPACING + columns(2),
                                      row('a', 'b'), row('c', 'd')), None),
    ('row spacing before the column gap rule', matrix(value('rSp', 6) + value('cGpRule', 3), row('a')),
     'm:cGpRule is not allowed there'),
    ('column gap before the column spacing', matrix(value('cGp', 240) + value('cSp', 100), row('a')),
     'm:cSp is not allowed there'),
    ('bottom is not a base alignment', matrix(value('baseJc', 'bottom'), row('a')),
     'm:baseJc m:val "bottom" is not a value of its type'),
    ('spacing rule beyond 4', matrix(value('rSpRule', 5), row('a')), 'm:rSpRule m:val "5"'),
    ('rows of different lengths', matrix('', row('a', 'b'), row('c')), 'm:m rows hold [1, 2] cells'),
    ('column groups that miss a column', matrix(columns(1), row('a', 'b')),
     'm:mcs counts 1 columns, the rows hold 2 cells'),
    ('matrix without rows', '<m:m><m:mPr/></m:m>', 'm:mr expected'),
    ('equation array', f'<m:eqArr><m:eqArrPr>{ARRAY_PROPERTIES}{value("rSp", 6)}</m:eqArrPr>'
                       f'<m:e>{run_text("a")}</m:e><m:e>{run_text("b")}</m:e></m:eqArr>', None),
    ('equation array spacing before its rule', f'<m:eqArr><m:eqArrPr>{value("rSp", 6)}{value("rSpRule", 1)}'
                                               f'</m:eqArrPr><m:e>{run_text("a")}</m:e></m:eqArr>',
     'm:rSpRule is not allowed there'),
    ('arrow over its label below', f'<m:limLow><m:limLowPr/><m:e>{GROUP}</m:e><m:lim>{run_text("g")}</m:lim>'
                                   '</m:limLow>', None),
    ('label over an arrow', f'<m:limUpp><m:e>{run_text("=")}</m:e><m:lim>{run_text("a")}</m:lim></m:limUpp>',
     None),
    ('group character below the bottom', GROUP.replace('"bot"', '"bottom"'),
     'm:vertJc m:val "bottom" is not a value of its type'),
    ('upper limit without its limit', f'<m:limUpp><m:e>{run_text("x")}</m:e></m:limUpp>', 'm:lim expected'),
    ('link to a bookmark with a tooltip', f'<w:hyperlink w:anchor="top" w:tooltip="t">{run_text("x")}</w:hyperlink>',
     None),
    ('link by relationship in an argument',
     f'<m:sSup><m:e><w:hyperlink r:id="rId1">{run_text("x")}</w:hyperlink></m:e><m:sup>{run_text("2")}</m:sup>'
     '</m:sSup>', None),
    ('link with a math anchor', f'<w:hyperlink m:anchor="top">{run_text("x")}</w:hyperlink>',
     "w:hyperlink has the unknown attributes ['m:anchor']"),
    ('shading before the size', '<m:r><w:rPr><w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/>'
     '<w:sz w:val="20"/></w:rPr><m:t>x</m:t></m:r>', 'w:sz is not allowed there'),
]


class OmmlCheckTest(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as work:
            for name, content, expected in CASES:
                with self.subTest(name):
                    path = os.path.join(work, 'case.omml')
                    with open(path, 'w', encoding='utf-8') as stream:
                        stream.write(f'<m:oMath {NAMESPACES}>{content}</m:oMath>')
                    problems = check_file(path)
                    if expected is None:
                        self.assertEqual(problems, [])
                    else:
                        self.assertTrue(any(expected in problem for problem in problems), problems)


if __name__ == '__main__':
    unittest.main()
