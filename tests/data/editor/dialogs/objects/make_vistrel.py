#!/usr/bin/env python3
"""Writes media/demo.vistrel: a Vistrel package (a zip archive) with a 1920 x 1080
preview.png of three colour bands and an image.xml whose config names the title, the
web address, the autoplay delay and the loop."""
import struct
import zipfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
WIDTH, HEIGHT = 1920, 1080
BANDS = [b"\x30\x60\xb0", b"\xf0\xc0\x40", b"\x40\xa0\x60"]

IMAGE_XML = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<vistrel version="1.2">\n'
    '  <config title="Demo" description="A demonstration graphic" url="https://example.com/demo"\n'
    '          autoplayafter="3.6" loop="YES" showcontrols="yes"/>\n'
    "</vistrel>\n"
)


def png(width, height, row_of):
    rows = b"".join(b"\0" + row_of(y) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    rows = [band * WIDTH for band in BANDS]
    preview = png(WIDTH, HEIGHT, lambda y: rows[y * len(BANDS) // HEIGHT])
    target = HERE / "media" / "demo.vistrel"
    target.parent.mkdir(exist_ok=True)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as package:
        for name, data in (("image.xml", IMAGE_XML.encode()), ("preview.png", preview)):
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, data)


if __name__ == "__main__":
    main()
