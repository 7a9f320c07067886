#!/usr/bin/env bash
# Makes the archives of the graphics-import library's tests (run once; the results are
# committed). Needs netpbm and zip.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# thumbnail.png: 3 x 2 RGBA, the middle pixel of the top row fully transparent.
printf 'P3\n3 2\n255\n255 0 0  0 255 0  0 0 255\n255 255 255  0 0 0  128 64 32\n' >thumb.ppm
printf 'P2\n3 2\n255\n255 0 255\n255 255 128\n' >thumb.pgm
pnmtopng -alpha=thumb.pgm thumb.ppm >thumbnail.png
# image.jpg and x.jpeg: 4 x 4 and 5 x 3 colour pictures.
ppmmake rgb:20/80/c0 4 4 | pnmtojpeg --quality=90 >image.jpg
printf 'P3\n5 3\n255\n' >x.ppm
for i in $(seq 0 14); do printf '%d %d %d\n' $((i * 17)) $((255 - i * 17)) $((i * 8)); done >>x.ppm
pnmtojpeg --quality=95 x.ppm >x.jpeg
# a.png and b.png: 1 x 1 and 2 x 1 opaque pictures.
ppmmake rgb:ff/00/00 1 1 | pnmtopng >a.png
ppmmake rgb:00/00/ff 2 1 | pnmtopng >b.png
mkdir -p pics folder
cp a.png pics/a.png
cp a.png folder/a.png

pack() {
    local archive=$1
    shift
    rm -f "$here/$archive"
    zip -q -X -D "$here/$archive" "$@"
}
pack thumb_and_jpg.snagx thumbnail.png image.jpg
pack png_before_thumb.snagx a.png thumbnail.png
pack folder_only.snagx pics/a.png
pack jpeg_only.snagx x.jpeg
pack folder_first.zip folder/a.png b.png
printf 'This is a text file, not a zip archive.\n' >"$here/not_a_zip.snagx"
