#!/usr/bin/env python3
"""Writes the screenshot-editor image files that the formats tests read.

The records are built here byte by byte from the record layout (type bytes, short strings,
the string, integer, colour and set rules, the stored bitmap form), independently of the
program's own writer, so that a test of the reader and writer against them means something.

callout_line_text.ipp   a 320 x 200 image with a callout, an arrow line and a text, two
                        hotspots and one parameter; callout_line_text.info is what
                        "fmtdrv ipp-info" prints for it
v2.ipp                  format version 2: refused as "Invalid image file"
unknown_property.ipp    a text object record with a property no class has: skipped
utf7_lines.ipp          a text whose WideStrings are followed by WideStrings_UTF7
zlib_rle8.ipp           the composite stored zlib-compressed, a picture object's bitmap in RLE8
core_header.ipp         the composite stored with a 12-byte core header, 24 bits per pixel
hostile/huge_width.ipp  a composite 100,000 pixels wide
hostile/truncated_record.ipp  cut inside the image record
hostile/count_7fffffff.ipp    a hotspot count of 0x7FFFFFFF with nothing behind it

Run it from this folder; the output is the same on every run.
"""
import struct
import zlib

VA_LIST, VA_INT8, VA_INT16, VA_INT32 = 1, 2, 3, 4
VA_STRING, VA_IDENT, VA_FALSE, VA_TRUE, VA_BINARY, VA_SET, VA_LSTRING = 6, 7, 8, 9, 10, 11, 12
VA_WSTRING, VA_UTF8STRING = 18, 20

COLOR_NAMES = {0x000000: "clBlack", 0x0000FF: "clRed", 0xFFFFFF: "clWhite"}
CHARSET_NAMES = {0: "ANSI_CHARSET", 1: "DEFAULT_CHARSET"}


def short(text):
    data = text.encode("utf-8") if isinstance(text, str) else text
    return bytes([len(data)]) + data


def integer(value):
    if -128 <= value <= 127:
        return bytes([VA_INT8]) + struct.pack("<b", value)
    if -32768 <= value <= 32767:
        return bytes([VA_INT16]) + struct.pack("<h", value)
    return bytes([VA_INT32]) + struct.pack("<i", value)


def string(text):
    utf8 = text.encode("utf-8")
    units = len(text.encode("utf-16-le")) // 2
    if len(utf8) >= 2 * units:
        return bytes([VA_WSTRING]) + struct.pack("<i", units) + text.encode("utf-16-le")
    if any(b >= 128 for b in utf8):
        return bytes([VA_UTF8STRING]) + struct.pack("<i", len(utf8)) + utf8
    if len(utf8) < 256:
        return bytes([VA_STRING]) + short(utf8)
    return bytes([VA_LSTRING]) + struct.pack("<i", len(utf8)) + utf8


def raw_string(data):
    """A string value holding bytes as they are (8-bit form)."""
    return bytes([VA_STRING]) + short(data)


def ident(name):
    return bytes([VA_IDENT]) + short(name)


def boolean(value):
    return bytes([VA_TRUE if value else VA_FALSE])


def binary(data):
    return bytes([VA_BINARY]) + struct.pack("<i", len(data)) + data


def colour(value):
    return ident(COLOR_NAMES[value]) if value in COLOR_NAMES else integer(value)


def font_set(names):
    return bytes([VA_SET]) + b"".join(short(n) for n in names) + b"\x00"


def lines(values, encode=string):
    return bytes([VA_LIST]) + b"".join(encode(v) for v in values) + b"\x00"


def record(class_name, properties):
    body = b"".join(short(path) + value for path, value in properties)
    return b"TPF0" + short(class_name) + short("") + body + b"\x00\x00"


def file_header(pixel_bytes, palette_bytes):
    return b"BM" + struct.pack("<III", pixel_bytes + palette_bytes + 54, 0, palette_bytes + 54)


def info_header(width, height, bits, compression, image_size, colors_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 0, 0, colors_used, 0)


def dib32(width, height, pixel, flag=0):
    """A 32-bit picture, pixel(x, y) giving (b, g, r, a) with y counted from the top."""
    rows = []
    for y in reversed(range(height)):
        rows.append(b"".join(bytes(pixel(x, y)) for x in range(width)))
    pixels = b"".join(rows)
    stored = zlib.compress(pixels, 1) if flag == 1 else pixels
    return file_header(len(pixels), 0) + info_header(width, height, 32, 0, len(pixels)) + bytes([flag]) + stored


def empty_dib():
    return dib32(0, 0, None)


def inside_ellipse(x, y, width, height):
    rx, ry = width / 2, height / 2
    return ((x + 0.5 - rx) / rx) ** 2 + ((y + 0.5 - ry) / ry) ** 2 <= 1


CALLOUT = (30, 20, 120, 60)
LINE = (160, 40, 40, 20)
TEXT = (170, 120, 80, 20)
CALLOUT_FILL = (0xE6, 0xFF, 0xFF, 255)  # $E6FFFF stored blue, green, red


def composite_pixel(x, y):
    left, top, width, height = CALLOUT
    if left <= x < left + width and top <= y < top + height and inside_ellipse(x - left, y - top, width, height):
        return CALLOUT_FILL
    left, top, width, height = LINE
    if left <= x < left + width and y == top + height // 2:
        return (0, 0, 255, 255)
    return (255, 255, 255, 0)


def callout_pixel(x, y):
    return CALLOUT_FILL if inside_ellipse(x, y, CALLOUT[2], CALLOUT[3]) else (0, 0, 0, 0)


def line_pixel(x, y):
    return (0, 0, 255, 255) if y == LINE[3] // 2 else (0, 0, 0, 0)


def text_pixel(x, y):
    return (0, 0, 0, 255) if 2 <= y <= 12 and x % 6 < 4 and x < 60 else (0, 0, 0, 0)


def font(name="MS Sans Serif", height=-11, color=0, styles=()):
    return [("Font.Charset", ident(CHARSET_NAMES[1])), ("Font.Color", colour(color)),
            ("Font.Height", integer(height)), ("Font.Name", string(name)), ("Font.Style", font_set(styles))]


def base(object_id, left, top, name):
    return [("ObjectID", integer(object_id)), ("Left", integer(left)), ("Top", integer(top)),
            ("DisplayName", string(name))]


def image_record(width, height, paint_dib, params=()):
    properties = [("PaintDIB.DIB", binary(paint_dib)), ("BackgroundDIB.DIB", binary(empty_dib())),
                  ("Backgroundcolor", colour(0xFFFFFF)), ("HotspotsVisible", boolean(True)),
                  ("Height", integer(height)), ("Width", integer(width))]
    if params:
        properties.append(("Params.Strings", lines(params, raw_string)))
    return record("TPIImage", properties)


def hotspot(object_id, left, top, width, height, name, target):
    return record("TPIHotspot", base(object_id, left, top, name) + [
        ("MetaPos", integer(0)), ("MetaLen", integer(0)), ("HLPType", integer(0)),
        ("HLPData", string(target)), ("Width", integer(width)), ("Height", integer(height))])


def callout_object():
    left, top, width, height = CALLOUT
    return record("TPICallout", base(3, left, top, "Callout1") + [
        ("DrawDIB.DIB", binary(dib32(width, height, callout_pixel))),
        ("CalloutShape", ident("csEllipse")), ("FillColor", colour(0xE6FFFF)), ("BorderColor", colour(0)),
        ("BorderWidth", integer(1)), ("PointerDirection", integer(225)), ("PointerOffset", integer(0)),
        ("Lines.WideStrings", lines(["Save first", "then close"])), ("Alignment", ident("taCenter"))]
        + font() + [("Width", integer(width)), ("Height", integer(height))])


def line_object():
    left, top, width, height = LINE
    return record("TPILine", base(4, left, top, "Line1") + [
        ("DrawDIB.DIB", binary(dib32(width, height, line_pixel))),
        ("Rotation", integer(0)), ("LineWidth", integer(1)), ("StartCap", integer(0)), ("EndCap", integer(2)),
        ("Color", colour(0x0000FF)), ("Width", integer(width)), ("Height", integer(height)),
        ("Shadow.Style", ident("pssDropShadow")), ("Shadow.Intensity", integer(50)), ("Shadow.Dither", integer(2)),
        ("Shadow.Offset", integer(4)), ("Shadow.Direction", integer(315))])


def text_object(object_id, name, line_properties, extra=()):
    left, top, width, height = TEXT
    return record("TPIText", base(object_id, left, top, name) + [
        ("DrawDIB.DIB", binary(dib32(width, height, text_pixel)))] + line_properties + list(extra) + [
        ("Alignment", ident("taLeftJustify"))] + font("Arial", -13, 0x0000FF, ("fsBold",)) + [
        ("WordWrap", boolean(True)), ("Margin", integer(0)), ("LeftOffset", integer(0)),
        ("TopOffset", integer(0)), ("Orientation", integer(0)), ("Width", integer(width)),
        ("Height", integer(height))])


# What "fmtdrv ipp-info" prints: rectangles as left,top,right,bottom of the object itself.
INFO = """version 1
size 320x200
stored 320x200
param Layout.Zoom=100
hotspot TPIHotspot Hotspot1 id 1 rect 40,30,90,50 hint Hotspot1, target = intro.htm
hotspot TPIHotspot Hotspot2 id 2 rect 170,120,250,140 hint Hotspot2, target = caf\u00e9.htm
object TPICallout Callout1 id 3 rect 30,20,150,80 hint Callout1
object TPILine Line1 id 4 rect 160,40,200,60 hint Line1
object TPIText Text1 id 5 rect 170,120,250,140 hint Text1
"""


def ipp(version, image, hotspots, objects):
    return (bytes([version]) + image + struct.pack("<i", len(hotspots)) + b"".join(hotspots)
            + struct.pack("<i", len(objects)) + b"".join(objects))


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def small_image(paint_dib, width=8, height=4):
    return image_record(width, height, paint_dib)


def rle8_dib():
    # 4 x 2, palette black, red, blue: bottom row red red blue blue, top row blue x4.
    palette = bytes([0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0])
    data = bytes([2, 1, 2, 2, 0, 0, 4, 2, 0, 1])
    return file_header(len(data), len(palette)) + info_header(4, 2, 8, 1, len(data), 3) + palette + data


def core_dib():
    # 2 x 2, 24 bits: top row red, green; bottom row blue, white. Rows padded to 4 bytes.
    bottom = bytes([255, 0, 0, 255, 255, 255, 0, 0])
    top = bytes([0, 0, 255, 0, 255, 0, 0, 0])
    header = struct.pack("<IHHHH", 12, 2, 2, 1, 24)
    return b"BM" + struct.pack("<III", 14 + 12 + 1 + 16, 0, 14 + 12) + header + b"\x00" + bottom + top


def main():
    callout_file = ipp(1, image_record(320, 200, dib32(320, 200, composite_pixel), [b"Layout.Zoom=100"]),
                       [hotspot(1, 40, 30, 50, 20, "Hotspot1", "intro.htm"),
                        hotspot(2, 170, 120, 80, 20, "Hotspot2", "caf\u00e9.htm")],
                       [callout_object(), line_object(),
                        text_object(5, "Text1", [("Lines.WideStrings", lines(["Click \u00e9 here"]))])])
    write("callout_line_text.ipp", callout_file)
    write("callout_line_text.info", INFO.encode("utf-8"))

    plain = small_image(dib32(8, 4, lambda x, y: (x * 30, y * 60, 200, 255)))
    write("v2.ipp", ipp(2, plain, [], []))
    write("unknown_property.ipp", ipp(1, plain, [], [
        text_object(1, "Text1", [("Lines.WideStrings", lines(["kept"]))], [("Sparkle", string("ignored"))])]))
    write("utf7_lines.ipp", ipp(1, plain, [], [
        text_object(1, "Text1", [("Lines.WideStrings", lines(["first"])),
                                 ("Lines.WideStrings_UTF7", lines(["Hi +Jjo-", "1 +- 1"], raw_string))])]))
    picture = record("TPIBitmap", base(1, 2, 1, "Picture1") + [
        ("OriginalDIB.DIB", binary(rle8_dib())), ("DrawDIB.DIB", binary(rle8_dib())),
        ("DrawStyle", ident("pdsAutosize")), ("MaskColor", integer(-1)), ("Width", integer(4)),
        ("Height", integer(2))])
    zlib_composite = dib32(8, 4, lambda x, y: (x * 30, y * 60, 200, 255), flag=1)
    write("zlib_rle8.ipp", ipp(1, small_image(zlib_composite), [], [picture]))
    write("core_header.ipp", ipp(1, small_image(core_dib(), 2, 2), [], []))

    huge = file_header(0, 0) + info_header(100000, 1, 32, 0, 400000) + b"\x00"
    write("hostile/huge_width.ipp", ipp(1, small_image(huge, 100000, 1), [], []))
    write("hostile/truncated_record.ipp", callout_file[:2000])
    write("hostile/count_7fffffff.ipp", bytes([1]) + plain + struct.pack("<i", 0x7FFFFFFF))


if __name__ == "__main__":
    main()
