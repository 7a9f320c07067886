"""The stream encoding of atom records, written out by hand so that the records made with it
check the program's reader and writer instead of repeating them."""
import struct

TRUE, FALSE = b"\x09", b"\x08"
VA_INT8, VA_INT16, VA_INT32, VA_STRING, VA_WSTRING, VA_UTF8, VA_DOUBLE = 2, 3, 4, 6, 18, 20, 21


def integer(value):
    """The stream writer's integer: a type byte and the shortest little-endian form."""
    if -128 <= value <= 127:
        return bytes([VA_INT8]) + struct.pack("<b", value)
    if -32768 <= value <= 32767:
        return bytes([VA_INT16]) + struct.pack("<h", value)
    return bytes([VA_INT32]) + struct.pack("<i", value)


def string(text):
    """The stream writer's string: short ASCII, UTF-8 or UTF-16 as the writer picks."""
    utf8 = text.encode("utf-8")
    if len(utf8) >= 2 * len(text) and text:
        units = text.encode("utf-16-le")
        return bytes([VA_WSTRING]) + struct.pack("<i", len(units) // 2) + units
    if not utf8.isascii():
        return bytes([VA_UTF8]) + struct.pack("<i", len(utf8)) + utf8
    return bytes([VA_STRING, len(utf8)]) + utf8


def double(value):
    return bytes([VA_DOUBLE]) + struct.pack("<d", value)


def common(sup=None, sub=None, presup=None, presub=None, style=None, color=None,
           hyperlink=None, tooltip=None, tooltip_math=None, status=None):
    """The common data of an atom: version 0x0100, the four optional scripts (records or
    absent), FAlignScripts false, FSamePreAlign true, limits and delimiter class 0, then each
    inherited flag with its value when not inherited, then the link properties."""
    data = b"\x00\x01"
    for script in (sup, sub, presup, presub):
        data += script if script is not None else FALSE
    data += FALSE + TRUE + b"\x00\x00"
    data += (FALSE + bytes([style])) if style is not None else TRUE
    data += TRUE  # alignment
    data += (FALSE + struct.pack("<I", color)) if color is not None else TRUE
    data += TRUE + TRUE + TRUE + TRUE  # hyperlink colour, background, font name, default size
    bits = 0
    tail = b""
    if hyperlink is not None:
        bits |= 1
        tail += string(hyperlink)
    if tooltip is not None:
        bits |= 2
        tail += string(tooltip)
    if tooltip_math is not None:
        bits |= 4
        tail += tooltip_math
    if status is not None:
        bits |= 8
        tail += string(status)
    return data + bytes([bits]) + tail


def record(tag, data):
    """A present optional-atom record: the flag, the tag as a short string, the data."""
    return TRUE + bytes([VA_STRING, len(tag)]) + tag.encode("ascii") + data


def atom_list(items, transparent=False, **common_args):
    return record("lst", common(**common_args) + (TRUE if transparent else FALSE)
                  + integer(len(items)) + b"".join(items))


def alpha(char, variant=0, **common_args):
    return record("alp", common(**common_args) + struct.pack("<I", ord(char)) + bytes([variant]))


def number(digits, variant=0, **common_args):
    return record("num", common(**common_args) + string(digits) + bytes([variant]))


def ordinary(char, **common_args):
    return record("ord", common(**common_args) + struct.pack("<I", ord(char)))


def space(kind, size=0, command=True, **common_args):
    return record("spc", common(**common_args) + (TRUE if command else FALSE) + bytes([kind])
                  + integer(size))


def kern(value, dimension, **common_args):
    """A kern of a dimension: size type 1, the value, the unit."""
    return record("ker", common(**common_args) + b"\x01" + double(value) + bytes([dimension]))


def placeholder(options=0, **common_args):
    return record("plh", common(**common_args) + bytes([options]))
