#!/usr/bin/env python3
"""Writes the damaged atom records beside this script; run it again after a change."""
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from atomrecords import FALSE, TRUE, atom_list, common, integer, record  # noqa: E402


def nested_lists(depth):
    """depth lists, each the only item of the one around it; the innermost is empty."""
    head = common() + FALSE + integer(1)
    return (TRUE + b"\x06\x03lst" + head) * (depth - 1) + atom_list([])


RECORDS = {
    # The base kind has no body of its own.
    "tag_atm.bin": record("atm", common()),
    # A list item marked absent.
    "absent_item.bin": record("lst", common() + FALSE + integer(1) + FALSE),
    # 2^31-1 items announced, 10 bytes left.
    "count_huge.bin": record("lst", common() + FALSE + integer(0x7FFFFFFF) + FALSE * 10),
    "deep.bin": nested_lists(10000),
    # An alpha atom holding U+D800, variant mvDefault.
    "surrogate.bin": record("alp", common() + struct.pack("<I", 0xD800) + b"\x00"),
}

if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent
    for name, data in RECORDS.items():
        (folder / name).write_bytes(data)
