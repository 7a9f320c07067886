#!/usr/bin/env python3
"""Writes the picture fixtures of this folder, each a few pixels large, and the PCX picture
of the topic in ../topics.

photo.JPEG is a copy of tests/data/topic/render/b.jpg; the WebP picture is made by the
tests themselves with libwebp.
"""
import gzip
import pathlib
import shutil
import struct
import zipfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def write(name, data):
    path = HERE / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


# Three by two pixels, top row first: red, green, blue / white, black, grey.
RGB = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)], [(255, 255, 255), (0, 0, 0), (128, 128, 128)]]


def bmp(rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    pixels = b"".join(
        bytes(c for r, g, b in row for c in (b, g, r)).ljust(stride, b"\0") for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54) + info + pixels


def pcx_rle(line):
    out = bytearray()
    i = 0
    while i < len(line):
        run = 1
        while i + run < len(line) and line[i + run] == line[i] and run < 63:
            run += 1
        if run > 1 or line[i] >= 0xC0:
            out += bytes((0xC0 | run, line[i]))
        else:
            out.append(line[i])
        i += run
    return bytes(out)


def pcx_header(bits, planes, width, height, bytes_per_line, palette16=b"", encoding=1):
    header = struct.pack("<BBBBHHHHHH", 10, 5, encoding, bits, 0, 0, width - 1, height - 1, 72, 72)
    header += palette16.ljust(48, b"\0") + b"\0" + struct.pack("<BHH", planes, bytes_per_line, 1)
    return header.ljust(128, b"\0")


def pcx(bits, planes, width, height, bytes_per_line, lines, palette16=b"", trailer=b""):
    data = b"".join(pcx_rle(line) for line in lines)
    return pcx_header(bits, planes, width, height, bytes_per_line, palette16) + data + trailer


def pcx_palette256():
    return b"\x0c" + b"".join(bytes((i, 255 - i, i // 2)) for i in range(256))


def tiff(rows):
    height, width = len(rows), len(rows[0])
    pixels = bytes(c for row in rows for p in row for c in p)
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, 0), (259, 3, 1, 1), (262, 3, 1, 2),
               (273, 4, 1, 0), (277, 3, 1, 3), (278, 3, 1, height), (279, 4, 1, len(pixels)), (284, 3, 1, 1)]
    ifd_size = 2 + 12 * len(entries) + 4
    bits_at = 8 + ifd_size
    pixels_at = bits_at + 6
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 258:
            value = bits_at
        elif tag == 273:
            value = pixels_at
        ifd += struct.pack("<HHI", tag, kind, count)
        ifd += struct.pack("<HH", value, 0) if kind == 3 and count == 1 else struct.pack("<I", value)
    ifd += struct.pack("<I", 0)
    return b"II*\0" + struct.pack("<I", 8) + ifd + struct.pack("<HHH", 8, 8, 8) + pixels


def tga(rows, width=None, height=None):
    h, w = len(rows), len(rows[0])
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width or w, height or h, 24, 0x20)
    # Qt reads only files with the version 2 footer.
    footer = struct.pack("<II", 0, 0) + b"TRUEVISION-XFILE.\0"
    return header + bytes(c for row in rows for r, g, b in row for c in (b, g, r)) + footer


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(c for p in rgba[y * width:(y + 1) * width] for c in p) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def gif_transparent():
    # Four colours, index 3 transparent; a clear code every two pixels keeps the codes 3 bits wide.
    width, height, indexes = 3, 2, [0, 1, 3, 2, 3, 0]
    codes = []
    for i, index in enumerate(indexes):
        if i % 2 == 0:
            codes.append(4)
        codes.append(index)
    codes.append(5)
    bits = 0
    count = 0
    data = bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    colours = bytes((255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255))
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF1, 0, 0) + colours
            + b"\x21\xf9\x04\x01\x00\x00\x03\x00"
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
            + b"\x02" + bytes((len(data),)) + bytes(data) + b"\x00\x3b")


def placeable_wmf():
    words = struct.unpack("<10H", struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 1440, 720, 1440, 0))
    checksum = 0
    for word in words:
        checksum ^= word
    header = struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, 1440, 720, 1440, 0, checksum)
    return header + struct.pack("<HHHIHIH", 1, 9, 0x0300, 12, 0, 3, 0) + struct.pack("<IH", 3, 0)


def emf():
    eof = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    header = struct.pack("<II4i4iIIIIHHIIIii", 1, 88, 0, 0, 95, 47, 0, 0, 2540, 1270, 0x464D4520, 0x10000,
                         88 + len(eof), 2, 1, 0, 0, 0, 0, 1024, 768)
    header += struct.pack("<ii", 320, 240)
    return header + eof


SVG = (b'<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20">'
       b'<rect width="30" height="20" fill="#36a"/></svg>\n')


def vistrel():
    path = HERE / "package.vistrel"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        entry = zipfile.ZipInfo("preview.png", date_time=(2026, 1, 1, 0, 0, 0))
        archive.writestr(entry, png(4, 3, [(200, 100, 0, 255)] * 12))


def main():
    write("bitmap.bmp", bmp(RGB))
    rows8 = [[0, 0, 0, 200], [1, 2, 3, 4], [255, 255, 255, 255]]
    write("rle8.pcx", pcx(8, 1, 4, 3, 4, [bytes(r) for r in rows8], trailer=pcx_palette256()))
    # A line holds the red, then the green, then the blue plane, each padded to four bytes.
    write("rgb24.pcx", pcx(8, 3, 3, 2, 4, [b"".join(bytes([p[c] for p in row] + [0]) for c in range(3))
                                           for row in RGB]))
    # Ten pixels a line, alternately black and white.
    write("mono.pcx", pcx(1, 1, 10, 2, 2, [bytes((0x55, 0x40)), bytes((0xAA, 0x80))]))
    ega = bytes(c for i in range(16) for c in (i * 16, 0, 255 - i * 16))
    # Indexes 1, 2, 15 / 8, 4, 0 spread over four one-bit planes.
    planes = []
    for row in ([1, 2, 15], [8, 4, 0]):
        planes.append(b"".join(bytes((sum(((v >> p) & 1) << (7 - x) for x, v in enumerate(row)), 0))
                               for p in range(4)))
    write("planes4.pcx", pcx(1, 4, 3, 2, 2, planes, palette16=ega))
    write("nibbles.pcx", pcx(4, 1, 3, 2, 2, [bytes((0x12, 0xF0)), bytes((0x84, 0x00))], palette16=ega))
    write("picture.tif", tiff(RGB))
    write("picture.tga", tga(RGB))
    write("picture.png", png(3, 2, [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0)] * 2))
    write("transparent.gif", gif_transparent())
    write("drawing.svg", SVG)
    write("drawing.svgz", gzip.compress(SVG, mtime=0))
    write("placeable.wmf", placeable_wmf())
    write("frame.emf", emf())
    vistrel()
    write("legacy.shg", b"lp\x01\x00\x00\x00\x00\x00")
    write("a.tar.gz", gzip.compress(b"not a picture\n", mtime=0))
    shutil.copyfile(HERE.parents[1] / "topic" / "render" / "b.jpg", HERE / "photo.JPEG")

    # Eight colour bars of 48 x 32 pixels, large enough to be seen in a drawn topic.
    bars = [[((x // 6) * 32, 255 - (x // 6) * 32, 128 if y < 16 else 0) for x in range(48)] for y in range(32)]
    write("../topics/bars.pcx", pcx(8, 3, 48, 32, 48, [b"".join(bytes(p[c] for p in row) for c in range(3))
                                                        for row in bars]))

    # Hostile files: sides beyond the limit, data cut short, a run beyond the last pixel.
    write("hostile/huge.pcx", pcx_header(8, 1, 20000, 2, 20000) + b"\xc1\x00" * 8)
    write("hostile/huge.bmp", bmp(RGB)[:18] + struct.pack("<ii", 30000, 30000) + bmp(RGB)[26:])
    write("hostile/huge.tga", tga(RGB, width=16385, height=1))
    write("hostile/cut.pcx", pcx(8, 1, 4, 3, 4, [bytes(r) for r in rows8])[:-3])
    write("hostile/overrun.pcx", pcx_header(8, 1, 2, 2, 2) + b"\xff\x05")


main()
