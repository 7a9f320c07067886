#!/usr/bin/env python3
"""Writes the bad_*.qemm fixtures beside this script: native equation streams that must not
read. Each starts from a good stream that eqtool stores and breaks one thing in it.

    make_bad_streams.py EQTOOL
"""
import os
import pathlib
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
HEADER_BYTES = 4 + 2 + 8
# The start of an item record: present, then the tag as a short string.
LETTER_RECORD = b"\x09\x06\x03alp"
LIST_RECORD = b"\x09\x06\x03lst"


def store(eqtool, latex):
    """The stream of LATEX without a properties block: the content block comes first."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "s.qemm")
        subprocess.run([eqtool, "--latex", latex, "--no-properties", "--store", path], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), stderr=subprocess.DEVNULL)
        return pathlib.Path(path).read_bytes()


def only(data, pattern):
    assert data.count(pattern) == 1, pattern
    return data.index(pattern)


def with_content(stream, content):
    """STREAM with its content block's data replaced by CONTENT and the block's size fixed."""
    size = struct.unpack_from("<i", stream, 10)[0]
    return stream[:10] + struct.pack("<i", len(content)) + content + stream[HEADER_BYTES + size:]


def content_of(stream):
    size = struct.unpack_from("<i", stream, 10)[0]
    return stream[HEADER_BYTES:HEADER_BYTES + size]


def main():
    eqtool = sys.argv[1]
    letter = store(eqtool, "x")
    fixtures = {"bad_header": b"QEMN" + letter[4:]}

    # The one row of a matrix, then its one cell: row count 1, kind 1, default space,
    # alignment 0, cell count 1.
    matrix = bytearray(store(eqtool, r"\begin{matrix}a\end{matrix}"))
    row = only(matrix, b"\x02\x01\x01\x00\x00\x02\x01" + LETTER_RECORD)
    matrix[row + 2] = 7
    fixtures["bad_row_kind"] = bytes(matrix)

    # The top list's item count as the largest 32-bit integer.
    count = only(letter, b"\x02\x01" + LETTER_RECORD)
    fixtures["bad_count"] = letter[:count] + b"\x04" + struct.pack("<i", 2**31 - 1) + letter[count + 2:]

    # A list in a list, 10,000 deep, around the letter.
    group = store(eqtool, "{x}")
    content = content_of(group)
    inner = only(content, LIST_RECORD)
    opening = content[inner:only(content, LETTER_RECORD)]
    fixtures["bad_nested"] = with_content(group, content[:inner] + opening * 10000 + content[inner + len(opening):])

    fraction = store(eqtool, r"\frac{a}{b}")
    fixtures["bad_truncated"] = fraction[:HEADER_BYTES + len(content_of(fraction)) // 2]

    for name, data in fixtures.items():
        (HERE / (name + ".qemm")).write_bytes(data)


if __name__ == "__main__":
    main()
