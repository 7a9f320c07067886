#pragma once

#include <QByteArray>
#include <QString>

class TPicture;

// The picture kinds of files by extension, as the program numbers them.
enum TQZImageFileKind
{
    ifkScreenshotObject = 0,
    ifkBitmap = 1,
    ifkSegmentedHypergraphic = 2,
    ifkJPEG = 3,
    ifkPNG = 4,
    ifkGIF = 5,
    ifkPCX = 6,
    ifkTIFF = 7,
    ifkTGA = 8,
    ifkMetafile = 9,
    ifkSVG = 10,
    ifkSVGZ = 11,
    ifkVistrel = 12,
    ifkWebP = 13,
    ifkUnknown = 99
};

// By the extension, letter case ignored.
TQZImageFileKind GetImageFileKind(const QString& AFileName);

// The bytes of a picture file of the kind its name gives: metafiles as placeholders of
// their header's size, registered formats (SVG ...) by the registry, any other through
// the raster decoders. Transparent tells whether the picture has an alpha channel.
// False, leaving the picture empty, when the bytes are no picture of a kind we read.
bool LoadImageFromStream(TPicture& APicture, const QByteArray& AData, const QString& AFileName,
                         bool& ATransparent);

// True only when the file was read and the picture is at least one pixel wide and high.
bool LoadPictureFromFile(TPicture& APicture, const QString& AFileName);
