#include "formats/QZPictureFiles.h"

#include "core/QZStrUtils.h"
#include "formats/QZMetafilePlaceholder.h"
#include "gfx/PictureFormats.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"
#include "platform/fs/FileSystem.h"

#include <QHash>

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

bool LoadImageFromStream(TPicture& APicture, const QByteArray& AData, const QString& AFileName,
                         bool& ATransparent)
{
    ATransparent = false;
    std::unique_ptr<TGraphic> graphic;
    switch (GetImageFileKind(AFileName)) {
    case ifkMetafile:
        graphic = std::make_unique<TQZMetafilePlaceholder>();
        break;
    case ifkSVG:
    case ifkSVGZ:
        graphic = CreateGraphicForExtension(QStringLiteral("svg"));
        break;
    default:
        graphic = CreateGraphicForExtension(ExtractFileExtEx(AFileName));
        break;
    }
    if (!graphic)
        graphic = std::make_unique<TBitmapGraphic>();
    if (!graphic->LoadFromData(AData)) {
        APicture.Clear();
        return false;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(graphic.get()))
        ATransparent = bitmap->Image().hasAlphaChannel();
    APicture.SetGraphic(std::move(graphic));
    return true;
}

bool LoadPictureFromFile(TPicture& APicture, const QString& AFileName)
{
    const std::optional<QByteArray> data = platform::fs::readFile(AFileName);
    bool transparent = false;
    return data && LoadImageFromStream(APicture, *data, AFileName, transparent) && APicture.Width() > 0 &&
           APicture.Height() > 0;
}
