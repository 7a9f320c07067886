#!/usr/bin/python3
"""Writes the small test fonts of this folder (python3-fonttools).

mathtest.ttf holds a MATH table with device tables, a cut-in kern, variants and
assemblies, and a GSUB table with dtls (two single-substitution subtables in one
lookup), flac (through an extension lookup) and ssty (alternates, one glyph with a
single alternate). mathtest-truncated.ttf is the same font with its MATH table cut
short. Run it from anywhere; it writes beside itself.
"""
import os
import struct

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables.DefaultTable import DefaultTable

GLYPHS = ['.notdef', 'space', 'x', 'A', 'B', 'i', 'i.dtls1', 'i.dtls2', 'A.s1', 'A.s2', 'B.s1',
          'acute', 'acute.flat', 'paren', 'paren.v1', 'paren.bot', 'paren.ext', 'paren.top']
GID = {name: i for i, name in enumerate(GLYPHS)}


def table(*items):
    """A structure whose 'O' items are 16-bit offsets (from its start) to children
    placed after its fixed part, in order; None gives the offset 0."""
    fmt = {'H': '>H', 'h': '>h', 'L': '>L', 'O': '>H', 'O32': '>L'}
    head = sum(struct.calcsize(fmt[k]) for k, _ in items)
    out, tail = b'', b''
    for kind, value in items:
        if kind in ('O', 'O32'):
            if value is None:
                out += struct.pack(fmt[kind], 0)
            else:
                out += struct.pack(fmt[kind], head + len(tail))
                tail += value
        else:
            out += struct.pack(fmt[kind], value)
    return out + tail


def coverage(*names):
    ids = sorted(GID[n] for n in names)
    return struct.pack('>HH', 1, len(ids)) + b''.join(struct.pack('>H', g) for g in ids)


def device(start, end, fmt, words):
    return struct.pack('>HHH', start, end, fmt) + b''.join(struct.pack('>H', w) for w in words)


def value(v, dev=None):
    return [('h', v), ('O', dev)]


def math_table():
    records = []
    for i in range(51):
        if i == 0:    # MathLeading: format 3, size 12 holds the byte 80 (hex)
            records += value(10, device(12, 12, 3, [0x8000]))
        elif i == 1:  # AxisHeight: format 2, sizes 10 to 13, nibble F at 13
            records += value(250, device(10, 13, 2, [0x000F]))
        else:
            records += value(10 * (i + 1))
    constants = table(('h', 70), ('h', 50), ('h', 1300), ('h', 1500), *records, ('h', 60))

    italics = table(('O', coverage('x')), ('H', 1), *value(50))
    accents = table(('O', coverage('A')), ('H', 1), *value(300))
    kern = table(('H', 2), *value(10), *value(20), *value(1), *value(2), *value(3))
    kerns = table(('O', coverage('A')), ('H', 1), ('O', kern), ('O', None), ('O', None), ('O', None))
    glyph_info = table(('O', italics), ('O', accents), ('O', coverage('paren.v1')), ('O', kerns))

    def part(name, start, end, advance, extender=False):
        return struct.pack('>HHHHH', GID[name], start, end, advance, 1 if extender else 0)

    paren_assembly = table(*value(5), ('H', 3)) + part('paren.bot', 0, 50, 600) + \
        part('paren.ext', 50, 50, 500, True) + part('paren.top', 50, 0, 600)
    paren = table(('O', paren_assembly), ('H', 2),
                  ('H', GID['paren']), ('H', 1000), ('H', GID['paren.v1']), ('H', 1500))
    plain_assembly = table(*value(0), ('H', 2)) + part('paren.bot', 0, 50, 600) + part('paren.top', 50, 0, 600)
    plain = table(('O', plain_assembly), ('H', 0))
    # Coverage order: B before paren.
    variants = table(('H', 10), ('O', coverage('B', 'paren')), ('O', None), ('H', 2), ('H', 0),
                     ('O', plain), ('O', paren))
    return table(('L', 0x00010000), ('O', constants), ('O', glyph_info), ('O', variants))


def gsub_table():
    def single2(pairs):
        return table(('H', 2), ('O', coverage(*[a for a, _ in pairs])), ('H', len(pairs)),
                     *[('H', GID[b]) for _, b in sorted(pairs, key=lambda p: GID[p[0]])])

    def lookup(kind, *subtables):
        return table(('H', kind), ('H', 0), ('H', len(subtables)), *[('O', s) for s in subtables])

    dtls = lookup(1, single2([('i', 'i.dtls1')]), single2([('i', 'i.dtls2')]))
    extension = table(('H', 1), ('H', 1), ('O32', single2([('acute', 'acute.flat')])))
    flac = lookup(7, extension)
    alt_a = table(('H', 2), ('H', GID['A.s1']), ('H', GID['A.s2']))
    alt_b = table(('H', 1), ('H', GID['B.s1']))
    ssty = lookup(3, table(('H', 1), ('O', coverage('A', 'B')), ('H', 2), ('O', alt_a), ('O', alt_b)))
    lookups = table(('H', 3), ('O', dtls), ('O', flac), ('O', ssty))

    def feature(index):
        return table(('H', 0), ('H', 1), ('H', index))

    features = table(('H', 3), ('L', struct.unpack('>L', b'dtls')[0]), ('O', feature(0)),
                     ('L', struct.unpack('>L', b'flac')[0]), ('O', feature(1)),
                     ('L', struct.unpack('>L', b'ssty')[0]), ('O', feature(2)))
    langsys = table(('H', 0), ('H', 0xFFFF), ('H', 3), ('H', 0), ('H', 1), ('H', 2))
    scripts = table(('H', 1), ('L', struct.unpack('>L', b'DFLT')[0]), ('O', table(('O', langsys), ('H', 0))))
    return table(('H', 1), ('H', 0), ('O', scripts), ('O', features), ('O', lookups))


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def build(path, math_bytes):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(GLYPHS)
    fb.setupCharacterMap({0x20: 'space', ord('x'): 'x', ord('A'): 'A', ord('B'): 'B', ord('i'): 'i',
                          0x301: 'acute', ord('('): 'paren'})
    empty = TTGlyphPen(None).glyph()
    glyphs = {name: box(50, 0, 450, 700) for name in GLYPHS}
    glyphs['space'] = empty
    glyphs['x'] = box(50, 0, 450, 430)
    glyphs['paren'] = box(100, -250, 300, 750)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (0 if name == 'acute' else 500, 0 if name == 'space' else 50)
                               for name in GLYPHS})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({'familyName': 'Lingrove Test Math', 'styleName': 'Regular'})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=100, usWinAscent=900,
                usWinDescent=300, fsSelection=0x40)
    fb.setupPost()
    for tag, data in (('MATH', math_bytes), ('GSUB', gsub_table())):
        raw = DefaultTable(tag)
        raw.data = data
        fb.font[tag] = raw
    fb.save(path)


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    math = math_table()
    build(os.path.join(here, 'mathtest.ttf'), math)
    build(os.path.join(here, 'mathtest-truncated.ttf'), math[:120])
