#pragma once

#include <QString>
#include <memory>
#include <vector>

class TPicture;
class TPIHotspot;
namespace delphi {
class TStream;
} // namespace delphi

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

// The hotspots of a screenshot-editor image; the list owns them.
using TQZPictureHotspots = std::vector<std::unique_ptr<TPIHotspot>>;

// By the extension, letter case ignored.
TQZImageFileKind GetImageFileKind(const QString& AFileName);

// Reads the stream's picture, from its position on, into the picture by the kind of the
// file name: raster pictures, SVG, gzip-compressed SVG, Vistrel packages and WebP.
// AHandled tells whether the kind is one this routine reads, whatever the outcome; metafiles,
// segmented hypergraphics and unknown kinds are not (False, picture untouched). A failed read
// answers False with an empty picture and never raises. AHotspots, when given, receives the
// hotspots of a screenshot-editor image.
bool LoadImageFromStream(TPicture& APicture, delphi::TStream& AStream, const QString& AFileName,
                         bool& AHandled, TQZPictureHotspots* AHotspots = nullptr);
// The same from a file; an error opening it raises.
bool LoadImageFromFile(TPicture& APicture, const QString& AFileName, TQZPictureHotspots* AHotspots,
                       bool& AHandled);
// A picture stored in a project: bitmaps and metafiles by their own readers, any other kind
// through LoadImageFromStream. False when nothing was read; never raises.
bool LoadPictureFromStreamByKind(TPicture& APicture, delphi::TStream& AStream, const QString& AFileName);

// Any kind that has a reader: metafiles as placeholders of their header's size, unknown
// kinds through the graphics-import plug-ins. True only when the file was read and the
// picture is at least one pixel wide and high; never raises.
bool LoadPictureFromFile(TPicture& APicture, const QString& AFileName);
