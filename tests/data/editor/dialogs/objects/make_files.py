#!/usr/bin/env python3
"""Writes images/shot.png (640 x 400), two_hotspots.bin, the hotspot clipboard bytes of
the two hotspots of the picture in topics/objects.xml, and media/clip.mp4, an MP4 file of
1280 x 720 that holds only the boxes down to its track header (no media data), and its
poster media/clip_poster.png (640 x 360)."""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The two hotspots as their text form holds them: pixels, type, style, title, link lines.
HOTSPOTS = [
    "L=10\tT=10\tW=100\tH=50\tTYPE=0\tSTYLE=0\tTITLE=First\tDATA=T=target\tDATA=A=t1",
    "L=200\tT=100\tW=120\tH=80\tTYPE=1\tSTYLE=1\tDATA=T=http://example.com",
]


def clipboard_bytes(texts):
    data = b""
    for text in texts:
        encoded = text.encode("utf-16-le")
        data += struct.pack("<i", len(encoded)) + encoded
    return data


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def box(kind, body):
    return struct.pack(">I", 8 + len(body)) + kind + body


def mp4_header_only(width, height):
    # A version 0 track header: times, ID, duration, layer, volume, the identity matrix,
    # then the size as 16.16 fixed-point numbers.
    matrix = struct.pack(">9I", 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000)
    track_header = (struct.pack(">I5I8x4H", 3, 0, 0, 1, 0, 0, 0, 0, 0, 0) + matrix +
                    struct.pack(">II", width << 16, height << 16))
    file_type = box(b"ftyp", b"isom" + struct.pack(">I", 512) + b"isomiso2mp41")
    return file_type + box(b"moov", box(b"trak", box(b"tkhd", track_header)))


def shot_pixel(x, y):
    # A window-like picture: a title bar, a light client area and two marked regions.
    if y < 24:
        return b"\x30\x60\xb0"
    if 10 <= x < 110 and 10 <= y < 60:
        return b"\xf0\xc0\x40"
    if 200 <= x < 320 and 100 <= y < 180:
        return b"\x60\xb0\x60"
    return b"\xf4\xf4\xf4" if (x // 40 + y // 40) % 2 else b"\xe8\xe8\xe8"


def poster_pixel(x, y):
    # Colour bars over a dark strip, as a still of a test video.
    if y >= 300:
        return b"\x20\x20\x20"
    bars = [b"\xc0\xc0\xc0", b"\xc0\xc0\x00", b"\x00\xc0\xc0", b"\x00\xc0\x00", b"\xc0\x00\xc0",
            b"\xc0\x00\x00", b"\x00\x00\xc0"]
    return bars[x * len(bars) // 640]


if __name__ == "__main__":
    (HERE / "images").mkdir(exist_ok=True)
    (HERE / "images" / "shot.png").write_bytes(png(640, 400, shot_pixel))
    (HERE / "two_hotspots.bin").write_bytes(clipboard_bytes(HOTSPOTS))
    (HERE / "media").mkdir(exist_ok=True)
    (HERE / "media" / "clip.mp4").write_bytes(mp4_header_only(1280, 720))
    (HERE / "media" / "clip_poster.png").write_bytes(png(640, 360, poster_pixel))
