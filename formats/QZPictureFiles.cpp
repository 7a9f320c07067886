#include "formats/QZPictureFiles.h"

#include "core/QZGZipInflate.h"
#include "core/QZStrUtils.h"
#include "core/delphi/FileStream.h"
#include "formats/PCXImage.h"
#include "formats/PIImageLoader.h"
#include "formats/QZGraphicFilters.h"
#include "formats/QZMetafilePlaceholder.h"
#include "formats/QZPictureLimits.h"
#include "formats/QZVistrelHook.h"
#include "formats/QZWebPImage.h"
#include "gfx/PictureFormats.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"
#include "gfx/TQZSVGImageFile.h"
#include "platform/fs/FileSystem.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>

namespace {

// The first image Qt reads from the data, found by its content or, given a format, by that
// format first. Null when unreadable or too large.
QImage ReadQtImage(const QByteArray& AData, const char* AFormat)
{
    QBuffer buffer;
    buffer.setData(AData);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader::setAllocationLimit(int(QZMaxPictureBytes / (1024 * 1024)));
    QImageReader reader(&buffer, AFormat);
    const QSize size = reader.size();
    if (size.isValid() && !IsPictureSizeAllowed(size.width(), size.height()))
        return QImage();
    QImage image;
    if (!reader.read(&image) || !IsPictureSizeAllowed(image.width(), image.height()))
        return QImage();
    return image;
}

// Found by the content; PCX only for the kinds whose files are read whatever they hold
// (bitmaps, PCX, TIFF, TGA): JPEG, PNG and GIF files have readers of their own.
QImage ReadRasterImage(const QByteArray& AData, TQZImageFileKind AKind)
{
    const bool anyContent = AKind == ifkBitmap || AKind == ifkPCX || AKind == ifkTIFF || AKind == ifkTGA;
    if (anyContent && IsPCXData(AData))
        return ReadPCXImage(AData);
    QImage image = ReadQtImage(AData, nullptr);
    // TGA files have no signature that their content could be found by.
    if (image.isNull() && AKind == ifkTGA)
        image = ReadQtImage(AData, "tga");
    return image;
}

std::unique_ptr<TGraphic> ReadSVGGraphic(const QByteArray& AData)
{
    auto svg = std::make_unique<TQZSVGImageFile>();
    if (!svg->LoadFromData(AData) || svg->Empty())
        return nullptr;
    return svg;
}

// A screenshot-editor image as its stored composite: a bitmap, or a PNG when transparent.
std::unique_ptr<TGraphic> ReadScreenshotGraphic(const QByteArray& AData, TQZPictureHotspots* AHotspots)
{
    QImage image;
    bool transparent = false;
    if (!LoadScreenshotImagePicture(AData, image, transparent, AHotspots))
        return nullptr;
    if (!transparent)
        return std::make_unique<TBitmapGraphic>(std::move(image));
    QByteArray png = ImageToPNG(image);
    return std::make_unique<TBitmapGraphic>(std::move(image), std::move(png));
}

// The graphic of a kind LoadImageFromStream reads; null when the data gives none.
std::unique_ptr<TGraphic> ReadStreamGraphic(TQZImageFileKind AKind, delphi::TStream& AStream,
                                            TQZPictureHotspots* AHotspots)
{
    switch (AKind) {
    case ifkScreenshotObject:
        return ReadScreenshotGraphic(AStream.ReadAll(), AHotspots);
    case ifkBitmap:
    case ifkPCX:
    case ifkTIFF:
    case ifkTGA: {
        QImage image = ReadRasterImage(AStream.ReadAll(), AKind);
        return image.isNull() ? nullptr : std::make_unique<TBitmapGraphic>(std::move(image));
    }
    case ifkJPEG:
    case ifkPNG:
    case ifkGIF: {
        // These keep their file's bytes, so that they are drawn and stored as what they are.
        QByteArray data = AStream.ReadAll();
        QImage image = ReadRasterImage(data, AKind);
        return image.isNull() ? nullptr : std::make_unique<TBitmapGraphic>(std::move(image), std::move(data));
    }
    case ifkSVG:
        return ReadSVGGraphic(AStream.ReadAll());
    case ifkSVGZ: {
        const std::optional<QByteArray> text = InflateGZip(AStream.ReadAll());
        return text ? ReadSVGGraphic(*text) : nullptr;
    }
    case ifkWebP: {
        AStream.SetPosition(0);
        QImage image = DecodeWebP(AStream.ReadAll());
        if (image.isNull())
            return nullptr;
        QByteArray png = ImageToPNG(image);
        return std::make_unique<TBitmapGraphic>(std::move(image), std::move(png));
    }
    default:
        return nullptr;
    }
}

// Bitmaps and metafiles as their own classes read them.
std::unique_ptr<TGraphic> ReadBitmapOrMetafile(TQZImageFileKind AKind, const QByteArray& AData)
{
    if (AKind == ifkMetafile) {
        auto metafile = std::make_unique<TQZMetafilePlaceholder>();
        return metafile->LoadFromData(AData) ? std::move(metafile) : nullptr;
    }
    QImage image = ReadRasterImage(AData, ifkBitmap);
    return image.isNull() ? nullptr : std::make_unique<TBitmapGraphic>(std::move(image));
}

bool PictureHasSize(const TPicture& APicture)
{
    return APicture.Width() > 0 && APicture.Height() > 0;
}

} // namespace

TQZImageFileKind GetImageFileKind(const QString& AFileName)
{
    static const QHash<QString, TQZImageFileKind> kinds = {{QStringLiteral(".ipp"), ifkScreenshotObject},
                                                           {QStringLiteral(".bmp"), ifkBitmap},
                                                           {QStringLiteral(".dib"), ifkBitmap},
                                                           {QStringLiteral(".shg"), ifkSegmentedHypergraphic},
                                                           {QStringLiteral(".mrb"), ifkSegmentedHypergraphic},
                                                           {QStringLiteral(".jpg"), ifkJPEG},
                                                           {QStringLiteral(".jpeg"), ifkJPEG},
                                                           {QStringLiteral(".png"), ifkPNG},
                                                           {QStringLiteral(".gif"), ifkGIF},
                                                           {QStringLiteral(".pcx"), ifkPCX},
                                                           {QStringLiteral(".tif"), ifkTIFF},
                                                           {QStringLiteral(".tiff"), ifkTIFF},
                                                           {QStringLiteral(".tga"), ifkTGA},
                                                           {QStringLiteral(".wmf"), ifkMetafile},
                                                           {QStringLiteral(".emf"), ifkMetafile},
                                                           {QStringLiteral(".svg"), ifkSVG},
                                                           {QStringLiteral(".svgz"), ifkSVGZ},
                                                           {QStringLiteral(".vistrel"), ifkVistrel},
                                                           {QStringLiteral(".webp"), ifkWebP}};
    return kinds.value(ExtractFileExtEx(AFileName).toLower(), ifkUnknown);
}

bool LoadImageFromStream(TPicture& APicture, delphi::TStream& AStream, const QString& AFileName,
                         bool& AHandled, TQZPictureHotspots* AHotspots)
{
    const TQZImageFileKind kind = GetImageFileKind(AFileName);
    AHandled = kind == ifkScreenshotObject || kind == ifkBitmap || (kind >= ifkJPEG && kind <= ifkTGA) ||
               (kind >= ifkSVG && kind <= ifkWebP);
    if (!AHandled)
        return false;
    bool result = false;
    try {
        if (kind == ifkVistrel) {
            result = QZReadVistrelPackageHook && QZReadVistrelPackageHook(AStream, APicture);
        } else if (std::unique_ptr<TGraphic> graphic = ReadStreamGraphic(kind, AStream, AHotspots)) {
            APicture.SetGraphic(std::move(graphic));
            result = true;
        }
    } catch (const std::exception&) {
        result = false;
    }
    if (!result)
        APicture.Clear();
    return result;
}

bool LoadImageFromFile(TPicture& APicture, const QString& AFileName, TQZPictureHotspots* AHotspots,
                       bool& AHandled)
{
    delphi::TFileStream stream(AFileName, delphi::fmOpenRead | delphi::fmShareDenyNone);
    return LoadImageFromStream(APicture, stream, AFileName, AHandled, AHotspots);
}

bool LoadPictureFromStreamByKind(TPicture& APicture, delphi::TStream& AStream, const QString& AFileName)
{
    const TQZImageFileKind kind = GetImageFileKind(AFileName);
    try {
        if (kind != ifkBitmap && kind != ifkMetafile) {
            bool handled = false;
            return LoadImageFromStream(APicture, AStream, AFileName, handled);
        }
        std::unique_ptr<TGraphic> graphic = ReadBitmapOrMetafile(kind, AStream.ReadAll());
        if (!graphic)
            return false;
        APicture.SetGraphic(std::move(graphic));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LoadPictureFromFile(TPicture& APicture, const QString& AFileName)
{
    const TQZImageFileKind kind = GetImageFileKind(AFileName);
    try {
        switch (kind) {
        case ifkSegmentedHypergraphic:
            return false;
        case ifkUnknown:
            return LoadPictureWithGraphicFilters(APicture, AFileName) && PictureHasSize(APicture);
        case ifkBitmap:
        case ifkMetafile:
        case ifkSVG: {
            const std::optional<QByteArray> data = platform::fs::readFile(AFileName);
            if (!data)
                return false;
            std::unique_ptr<TGraphic> graphic = kind == ifkSVG
                                                    ? CreateGraphicForExtension(ExtractFileExtEx(AFileName))
                                                    : ReadBitmapOrMetafile(kind, *data);
            if (!graphic || (kind == ifkSVG && (!graphic->LoadFromData(*data) || graphic->Empty())))
                return false;
            APicture.SetGraphic(std::move(graphic));
            return PictureHasSize(APicture);
        }
        default: {
            bool handled = false;
            return LoadImageFromFile(APicture, AFileName, nullptr, handled) && PictureHasSize(APicture);
        }
        }
    } catch (const std::exception&) {
        return false;
    }
}
