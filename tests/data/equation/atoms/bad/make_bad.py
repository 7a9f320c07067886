#!/usr/bin/env python3
"""Writes the damaged atom records beside this script; run it again after a change."""
import pathlib
import struct

TRUE, FALSE = b"\x09", b"\x08"

# A new atom's common data: version 0x0100, four absent scripts, FAlignScripts false,
# FSamePreAlign true, limits and delimiter class 0, seven inherited flags, no link properties.
COMMON = b"\x00\x01" + FALSE * 4 + FALSE + TRUE + b"\x00\x00" + TRUE * 7 + b"\x00"


def record(tag, data):
    """A present optional-atom record: the flag, the tag as a short string, the data."""
    return TRUE + b"\x06" + bytes([len(tag)]) + tag.encode("ascii") + data


def integer(value):
    """The stream writer's integer: a type byte and the shortest little-endian form."""
    if -128 <= value <= 127:
        return b"\x02" + struct.pack("<b", value)
    if -32768 <= value <= 32767:
        return b"\x03" + struct.pack("<h", value)
    return b"\x04" + struct.pack("<i", value)


def atom_list(count, items=b""):
    """A list: common data, transparent spacing false, the item count, the item records."""
    return record("lst", COMMON + FALSE + integer(count) + items)


def nested_lists(depth):
    """depth lists, each the only item of the one around it; the innermost is empty."""
    head = COMMON + FALSE + integer(1)
    return (TRUE + b"\x06\x03lst" + head) * (depth - 1) + atom_list(0)


RECORDS = {
    # The base kind has no body of its own.
    "tag_atm.bin": record("atm", COMMON),
    # A list item marked absent.
    "absent_item.bin": atom_list(1, FALSE),
    # 2^31-1 items announced, 10 bytes left.
    "count_huge.bin": atom_list(0x7FFFFFFF, FALSE * 10),
    "deep.bin": nested_lists(10000),
    # An alpha atom holding U+D800, variant mvDefault.
    "surrogate.bin": record("alp", COMMON + struct.pack("<I", 0xD800) + b"\x00"),
}

if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent
    for name, data in RECORDS.items():
        (folder / name).write_bytes(data)
