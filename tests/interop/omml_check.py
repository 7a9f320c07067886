#!/usr/bin/env python3
"""Checks OMML files as Word reads them: the element names, the order and count of the
children and the attribute values of the math elements that eqtool writes, typed from the
CT_ types of the Office math schema (ECMA-376 Part 1, 22.1). Prints one line per failing
file and a summary; exit code 1 when any file failed.

usage: omml_check.py FILE..."""
import re
import sys
import xml.etree.ElementTree as ElementTree

M = 'http://schemas.openxmlformats.org/officeDocument/2006/math'
W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'
XML = 'http://www.w3.org/XML/1998/namespace'
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
NAMESPACES = {'m': M, 'w': W, 'r': R}


def qualified(name):
    prefix, local = name.split(':')
    return f'{{{NAMESPACES[prefix]}}}{local}'


def short(tag):
    for prefix, uri in NAMESPACES.items():
        if tag.startswith(f'{{{uri}}}'):
            return f'{prefix}:{tag[len(uri) + 2:]}'
    return tag


# Value types of the m:val attribute (ST_ simple types).
ON_OFF = {'0', '1', 'on', 'off', 'true', 'false'}


def enum(*values):
    return lambda value: value in values


def integer_range(low, high):
    return lambda value: re.fullmatch(r'[-+]?\d+', value) is not None and low <= int(value) <= high


def unsigned(value):
    return re.fullmatch(r'\d+', value) is not None


def character(value):
    # ST_Char: at most one character; an empty value means no delimiter.
    return len(value) <= 1


def on_off(value):
    return value in ON_OFF


# Property elements: (value check, whether m:val is required). CT_OnOff leaves it optional.
ON_OFF_PROPERTY = (on_off, False)
CHAR_PROPERTY = (character, True)
TOP_BOTTOM = (enum('top', 'bot'), True)
VALUE_PROPERTIES = {
    'm:chr': CHAR_PROPERTY, 'm:begChr': CHAR_PROPERTY, 'm:sepChr': CHAR_PROPERTY, 'm:endChr': CHAR_PROPERTY,
    'm:pos': TOP_BOTTOM, 'm:vertJc': TOP_BOTTOM,
    'm:type': (enum('bar', 'skw', 'lin', 'noBar'), True),
    'm:shp': (enum('centered', 'match'), True),
    'm:limLoc': (enum('undOvr', 'subSup'), True),
    # ST_YAlign of the math schema.
    'm:baseJc': (enum('top', 'center', 'bot'), True),
    'm:mcJc': (enum('left', 'center', 'right', 'inside', 'outside'), True),
    'm:jc': (enum('left', 'right', 'center', 'centerGroup'), False),
    'm:count': (integer_range(1, 255), True),
    'm:rSpRule': (integer_range(0, 4), True), 'm:cGpRule': (integer_range(0, 4), True),
    'm:rSp': (unsigned, True), 'm:cSp': (unsigned, True), 'm:cGp': (unsigned, True),
    'm:argSz': (integer_range(-2, 2), True),
    'm:scr': (enum('roman', 'script', 'fraktur', 'double-struck', 'sans-serif', 'monospace'), True),
    'm:sty': (enum('p', 'b', 'i', 'bi'), True),
}
for name in ('maxDist', 'objDist', 'plcHide', 'grow', 'subHide', 'supHide', 'degHide', 'show', 'zeroWid',
             'zeroAsc', 'zeroDesc', 'transp', 'opEmu', 'noBreak', 'diff', 'aln', 'alnScr', 'hideTop', 'hideBot',
             'hideLeft', 'hideRight', 'strikeH', 'strikeV', 'strikeBLTR', 'strikeTLBR', 'lit', 'nor'):
    VALUE_PROPERTIES['m:' + name] = ON_OFF_PROPERTY

# EG_OMathMathElements: what an argument (CT_OMathArg) and m:oMath hold.
MATH_ELEMENTS = {'m:acc', 'm:bar', 'm:box', 'm:borderBox', 'm:d', 'm:eqArr', 'm:f', 'm:func', 'm:groupChr',
                 'm:limLow', 'm:limUpp', 'm:m', 'm:nary', 'm:phant', 'm:rad', 'm:sPre', 'm:sSub', 'm:sSubSup',
                 'm:sSup', 'm:r', 'w:hyperlink'}
ARGUMENTS = {'m:e', 'm:num', 'm:den', 'm:sub', 'm:sup', 'm:deg', 'm:lim', 'm:fName'}


def optional(*names):
    return [(name, 0, 1) for name in names]


ONE = 1
MANY = None
# Content of each complex element: a sequence of (names, minimum, maximum); a string names
# one element, a set any of several.
SEQUENCES = {
    'm:oMathPara': optional('m:oMathParaPr') + [('m:oMath', 1, MANY)],
    'm:oMathParaPr': optional('m:jc'),
    'm:oMath': [(MATH_ELEMENTS, 0, MANY)],
    'm:acc': optional('m:accPr') + [('m:e', 1, ONE)],
    'm:accPr': optional('m:chr', 'm:ctrlPr'),
    'm:bar': optional('m:barPr') + [('m:e', 1, ONE)],
    'm:barPr': optional('m:pos', 'm:ctrlPr'),
    'm:box': optional('m:boxPr') + [('m:e', 1, ONE)],
    'm:boxPr': optional('m:opEmu', 'm:noBreak', 'm:diff', 'm:brk', 'm:aln', 'm:ctrlPr'),
    'm:borderBox': optional('m:borderBoxPr') + [('m:e', 1, ONE)],
    'm:borderBoxPr': optional('m:hideTop', 'm:hideBot', 'm:hideLeft', 'm:hideRight', 'm:strikeH', 'm:strikeV',
                              'm:strikeBLTR', 'm:strikeTLBR', 'm:ctrlPr'),
    'm:d': optional('m:dPr') + [('m:e', 1, MANY)],
    'm:dPr': optional('m:begChr', 'm:sepChr', 'm:endChr', 'm:grow', 'm:shp', 'm:ctrlPr'),
    'm:eqArr': optional('m:eqArrPr') + [('m:e', 1, MANY)],
    'm:eqArrPr': optional('m:baseJc', 'm:maxDist', 'm:objDist', 'm:rSpRule', 'm:rSp', 'm:ctrlPr'),
    'm:f': optional('m:fPr') + [('m:num', 1, ONE), ('m:den', 1, ONE)],
    'm:fPr': optional('m:type', 'm:ctrlPr'),
    'm:func': optional('m:funcPr') + [('m:fName', 1, ONE), ('m:e', 1, ONE)],
    'm:funcPr': optional('m:ctrlPr'),
    'm:groupChr': optional('m:groupChrPr') + [('m:e', 1, ONE)],
    'm:groupChrPr': optional('m:chr', 'm:pos', 'm:vertJc', 'm:ctrlPr'),
    'm:limLow': optional('m:limLowPr') + [('m:e', 1, ONE), ('m:lim', 1, ONE)],
    'm:limLowPr': optional('m:ctrlPr'),
    'm:limUpp': optional('m:limUppPr') + [('m:e', 1, ONE), ('m:lim', 1, ONE)],
    'm:limUppPr': optional('m:ctrlPr'),
    'm:m': optional('m:mPr') + [('m:mr', 1, MANY)],
    'm:mPr': optional('m:baseJc', 'm:plcHide', 'm:rSpRule', 'm:cGpRule', 'm:rSp', 'm:cSp', 'm:cGp', 'm:mcs',
                      'm:ctrlPr'),
    'm:mcs': [('m:mc', 1, MANY)],
    'm:mc': optional('m:mcPr'),
    'm:mcPr': optional('m:count', 'm:mcJc'),
    'm:mr': [('m:e', 1, MANY)],
    'm:nary': optional('m:naryPr') + [('m:sub', 1, ONE), ('m:sup', 1, ONE), ('m:e', 1, ONE)],
    'm:naryPr': optional('m:chr', 'm:limLoc', 'm:grow', 'm:subHide', 'm:supHide', 'm:ctrlPr'),
    'm:phant': optional('m:phantPr') + [('m:e', 1, ONE)],
    'm:phantPr': optional('m:show', 'm:zeroWid', 'm:zeroAsc', 'm:zeroDesc', 'm:transp', 'm:ctrlPr'),
    'm:rad': optional('m:radPr') + [('m:deg', 1, ONE), ('m:e', 1, ONE)],
    'm:radPr': optional('m:degHide', 'm:ctrlPr'),
    'm:sPre': optional('m:sPrePr') + [('m:sub', 1, ONE), ('m:sup', 1, ONE), ('m:e', 1, ONE)],
    'm:sPrePr': optional('m:ctrlPr'),
    'm:sSub': optional('m:sSubPr') + [('m:e', 1, ONE), ('m:sub', 1, ONE)],
    'm:sSubPr': optional('m:ctrlPr'),
    'm:sSubSup': optional('m:sSubSupPr') + [('m:e', 1, ONE), ('m:sub', 1, ONE), ('m:sup', 1, ONE)],
    'm:sSubSupPr': optional('m:alnScr', 'm:ctrlPr'),
    'm:sSup': optional('m:sSupPr') + [('m:e', 1, ONE), ('m:sup', 1, ONE)],
    'm:sSupPr': optional('m:ctrlPr'),
    'm:argPr': optional('m:argSz'),
    # CT_CtrlPr: one run-property element of the word-processing namespace at most.
    'm:ctrlPr': [({'w:rPr', 'w:ins', 'w:del'}, 0, 1)],
    # CT_R: math run properties, word-processing run properties, then the texts.
    'm:r': optional('m:rPr', 'w:rPr') + [({'m:t', 'w:t', 'w:br', 'w:tab'}, 0, MANY)],
    # CT_RPR: lit, then nor or the script and style, then the break and alignment.
    'm:rPr': optional('m:lit', 'm:nor', 'm:scr', 'm:sty', 'm:brk', 'm:aln'),
}
for argument in ARGUMENTS:
    SEQUENCES[argument] = optional('m:argPr') + [(MATH_ELEMENTS, 0, MANY)] + optional('m:ctrlPr')

# EG_RPrBase in the order of CT_RPr's sequence.
RUN_PROPERTIES = ['w:rStyle', 'w:rFonts', 'w:b', 'w:bCs', 'w:i', 'w:iCs', 'w:caps', 'w:smallCaps', 'w:strike',
                  'w:dstrike', 'w:outline', 'w:shadow', 'w:emboss', 'w:imprint', 'w:noProof', 'w:snapToGrid',
                  'w:vanish', 'w:webHidden', 'w:color', 'w:spacing', 'w:w', 'w:kern', 'w:position', 'w:sz',
                  'w:szCs', 'w:highlight', 'w:u', 'w:effect', 'w:bdr', 'w:shd', 'w:fitText', 'w:vertAlign',
                  'w:rtl', 'w:cs', 'w:em', 'w:lang', 'w:eastAsianLayout', 'w:specVanish', 'w:oMath']
SEQUENCES['w:rPr'] = optional(*RUN_PROPERTIES)
# A link around math elements, as the writers wrap a linked atom.
SEQUENCES['w:hyperlink'] = [(MATH_ELEMENTS, 0, MANY)]
# CT_Hyperlink's attributes.
HYPERLINK_ATTRIBUTES = {'w:tgtFrame', 'w:tooltip', 'w:docLocation', 'w:history', 'w:anchor', 'r:id'}
WORD_ON_OFF = {'w:b', 'w:bCs', 'w:i', 'w:iCs', 'w:caps', 'w:smallCaps', 'w:strike', 'w:dstrike', 'w:outline',
               'w:shadow', 'w:emboss', 'w:imprint', 'w:noProof', 'w:snapToGrid', 'w:vanish', 'w:webHidden',
               'w:rtl', 'w:cs', 'w:specVanish', 'w:oMath'}
FONT_ATTRIBUTES = {'w:ascii', 'w:hAnsi', 'w:eastAsia', 'w:cs', 'w:hint', 'w:asciiTheme', 'w:hAnsiTheme',
                   'w:eastAsiaTheme', 'w:cstheme'}


def word_attribute_problem(name, attributes):
    """The value checks of the run properties the writers set; None when they hold."""
    value = attributes.get(qualified('w:val'))
    if name in WORD_ON_OFF:
        if set(attributes) - {qualified('w:val')} or (value is not None and value not in ON_OFF):
            return f'{name} takes an on/off w:val, not {dict(attributes)}'
    elif name == 'w:color':
        if value is None or not (value == 'auto' or re.fullmatch(r'[0-9A-Fa-f]{6}', value)):
            return f'w:color w:val "{value}" is neither auto nor six hex digits'
    elif name in ('w:sz', 'w:szCs'):
        if value is None or not unsigned(value):
            return f'{name} w:val "{value}" is not a count of half points'
    elif name == 'w:hyperlink':
        unknown = {short(key) for key in attributes} - HYPERLINK_ATTRIBUTES
        if unknown:
            return f'w:hyperlink has the unknown attributes {sorted(unknown)}'
    elif name == 'w:rFonts':
        unknown = {short(key) for key in attributes} - FONT_ATTRIBUTES
        if unknown:
            return f'w:rFonts has the unknown attributes {sorted(unknown)}'
    return None


def attribute_problem(name, element):
    """Problems with the attributes of one element of the math namespace."""
    attributes = dict(element.attrib)
    if name.startswith('w:'):
        return word_attribute_problem(name, attributes)
    if name == 'm:t':
        attributes.pop(f'{{{XML}}}space', None)
        return f'm:t has the attributes {sorted(map(short, attributes))}' if attributes else None
    if name == 'm:brk':
        at = attributes.pop(qualified('m:alnAt'), None)
        if at is not None and not integer_range(1, 255)(at):
            return f'm:brk m:alnAt "{at}" is not 1 to 255'
        return f'm:brk has the attributes {sorted(map(short, attributes))}' if attributes else None
    value = attributes.pop(qualified('m:val'), None)
    if attributes:
        return f'{name} has the attributes {sorted(map(short, attributes))}'
    if name not in VALUE_PROPERTIES:
        return f'{name} takes no m:val' if value is not None else None
    check, required = VALUE_PROPERTIES[name]
    if value is None:
        return f'{name} needs m:val' if required else None
    if not check(value):
        return f'{name} m:val "{value}" is not a value of its type'
    return None


def sequence_problem(name, children):
    """Matches the children's names against the element's sequence; None when they fit."""
    particles = SEQUENCES[name]
    position = 0
    for names, minimum, maximum in particles:
        accepted = names if isinstance(names, set) else {names}
        count = 0
        while position < len(children) and children[position] in accepted and (maximum is None or count < maximum):
            position += 1
            count += 1
        if count < minimum:
            found = children[position] if position < len(children) else 'the end'
            return f'{name}: {"/".join(sorted(accepted))} expected before {found} (children {children})'
    if position < len(children):
        return f'{name}: {children[position]} is not allowed there (children {children})'
    return None


def matrix_problem(element):
    """A matrix's rows all hold the same number of cells, and its column groups cover them."""
    cells = {len(row.findall(qualified('m:e'))) for row in element.findall(qualified('m:mr'))}
    if len(cells) > 1:
        return f'm:m rows hold {sorted(cells)} cells'
    groups = element.findall(f"{qualified('m:mPr')}/{qualified('m:mcs')}/{qualified('m:mc')}")
    if not groups or not cells:
        return None
    columns = 0
    for group in groups:
        count = group.find(f"{qualified('m:mcPr')}/{qualified('m:count')}")
        value = count.get(qualified('m:val'), '') if count is not None else '1'
        columns += int(value) if value.isdigit() else 0
    if columns != next(iter(cells)):
        return f'm:mcs counts {columns} columns, the rows hold {next(iter(cells))} cells'
    return None


def check_element(element, problems):
    name = short(element.tag)
    if name not in SEQUENCES and name not in VALUE_PROPERTIES and name not in {'m:t', 'm:lit', 'm:brk'} and \
            not (name.startswith('w:') and name in RUN_PROPERTIES + ['w:t', 'w:br', 'w:tab', 'w:ins', 'w:del']):
        problems.append(f'unknown element {name}')
        return
    problem = attribute_problem(name, element)
    if problem:
        problems.append(problem)
    if name == 'm:m':
        problem = matrix_problem(element)
        if problem:
            problems.append(problem)
    children = [short(child.tag) for child in element]
    if name in SEQUENCES:
        problem = sequence_problem(name, children)
        if problem:
            problems.append(problem)
    elif children and name != 'w:ins' and name != 'w:del':
        problems.append(f'{name} holds elements {children}')
    elif name not in ('m:t', 'w:t') and (element.text or '').strip():
        problems.append(f'{name} holds the text "{element.text.strip()}"')
    if name in ('w:ins', 'w:del'):
        return
    for child in element:
        check_element(child, problems)


def check_file(path):
    """The problems of one file, the first few of them."""
    try:
        root = ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError) as error:
        return [f'not well-formed XML: {error}']
    if short(root.tag) not in ('m:oMathPara', 'm:oMath'):
        return [f'the root is {short(root.tag)}, not m:oMathPara or m:oMath']
    problems = []
    check_element(root, problems)
    return problems


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    failed = 0
    for path in paths:
        problems = check_file(path)
        if problems:
            failed += 1
            print(f'FAIL {path}: {"; ".join(problems[:3])}')
    print(f'omml_check: {failed} of {len(paths)} files failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
