#!/usr/bin/env python3
"""Writes the zip archives that the zip reader's tests open.

comment31.zip, comment32.zip: one entry and an archive comment of 31 and 32 bytes.
listing.zip: a deflated "DICT/EN.AFF", a stored "DICT/EN.DIC", a folder entry, an entry of
method 9 and one whose name is 130 characters long.
prefixed.bin: other data before an archive of one entry.
damaged.zip: entries that must fail their check: a wrong CRC, sizes in a data descriptor,
a header size below the inflated length and a header size above 256 MiB.
evil.zip: names that must never leave the unpacking folder: climbing, absolute, drive and
UNC names, a symlink and a file below the symlink's name.

Run it from this folder; the output is the same on every run.
"""
import struct
import zipfile

STAMP = (2024, 7, 1, 12, 0, 0)
AFFIX = b"SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n" * 4
WORDS = b"2\nhello\nworld\n"
LONG_NAME = "d" * 126 + ".txt"


def info(name, method=zipfile.ZIP_DEFLATED):
    entry = zipfile.ZipInfo(name, STAMP)
    entry.compress_type = method
    entry.create_system = 3
    entry.external_attr = 0o100644 << 16
    return entry


def local_headers(data):
    """Offsets of every local header."""
    found, at = [], data.find(b"PK\x03\x04")
    while at >= 0:
        found.append(at)
        at = data.find(b"PK\x03\x04", at + 4)
    return found


def patch(data, at, fmt, value):
    return data[:at] + struct.pack(fmt, value) + data[at + struct.calcsize(fmt):]


def write_zip(path, entries, comment=b""):
    with zipfile.ZipFile(path, "w") as archive:
        for entry, content in entries:
            archive.writestr(entry, content)
        archive.comment = comment


def archive_bytes(path):
    with open(path, "rb") as source:
        return source.read()


def make_comments():
    write_zip("comment31.zip", [(info("a.txt"), b"alpha\n")], b"c" * 31)
    write_zip("comment32.zip", [(info("a.txt"), b"alpha\n")], b"c" * 32)


def make_listing():
    write_zip("listing.zip", [
        (info("DICT/EN.AFF"), AFFIX),
        (info("DICT/EN.DIC", zipfile.ZIP_STORED), WORDS),
        (info("dict/"), b""),
        (info("odd.bin", zipfile.ZIP_STORED), b"method nine"),
        (info(LONG_NAME), b"long\n"),
    ])
    data = archive_bytes("listing.zip")
    # Method 9 in the local header of odd.bin, the one the reader takes.
    odd = local_headers(data)[3]
    data = patch(data, odd + 8, "<H", 9)
    with open("listing.zip", "wb") as target:
        target.write(data)


def make_prefixed():
    write_zip("inner.tmp", [(info("hello.txt"), b"hello from the archive\n")])
    with open("prefixed.bin", "wb") as target:
        target.write(b"#!program stub\n" + bytes(range(1, 40)) + b"\n")
        target.write(archive_bytes("inner.tmp"))
    import os
    os.remove("inner.tmp")


def make_damaged():
    write_zip("damaged.zip", [
        (info("badcrc.txt"), b"the check sum is wrong\n"),
        (info("descriptor.txt"), b"sizes after the data\n"),
        (info("longer.txt"), b"A" * 100),
        (info("huge.txt", zipfile.ZIP_STORED), b"small\n"),
    ])
    data = archive_bytes("damaged.zip")
    badcrc, descriptor, longer, huge = local_headers(data)
    data = patch(data, badcrc + 14, "<I", 0x12345678)
    data = patch(data, descriptor + 6, "<H", 0x0008)
    data = patch(data, longer + 22, "<I", 50)
    data = patch(data, huge + 18, "<I", 300 * 1024 * 1024)
    data = patch(data, huge + 22, "<I", 300 * 1024 * 1024)
    with open("damaged.zip", "wb") as target:
        target.write(data)


def make_evil():
    link = info("link", zipfile.ZIP_STORED)
    link.external_attr = 0o120777 << 16
    write_zip("evil.zip", [
        (info("../x"), b"climbed\n"),
        (info("/abs"), b"absolute\n"),
        (info("C:/drive.txt"), b"drive\n"),
        (info("//server/share/unc.txt"), b"unc\n"),
        (link, b"../outside"),
        (info("link/below.txt"), b"below the link\n"),
        (info("safe/inside.txt"), b"inside\n"),
    ])


make_comments()
make_listing()
make_prefixed()
make_damaged()
make_evil()
