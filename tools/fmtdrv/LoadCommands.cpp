#include "tools/fmtdrv/Command.h"

#include "formats/QZPictureFiles.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"

namespace {

// Bits per pixel as the picture's bitmap holds them: indexed and mono depths as they are,
// 32 with alpha, 24 without; 0 for a picture that is no bitmap (SVG, metafile).
int BitsPerPixel(const TPicture& picture)
{
    const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(picture.Graphic());
    if (!bitmap)
        return 0;
    const QImage& image = bitmap->Image();
    if (image.depth() <= 8)
        return image.depth();
    return image.hasAlphaChannel() ? 32 : 24;
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Handled is the stream loader's answer; ok, size and depth are what the file loader makes
// of the file, metafiles and plug-in kinds included.
int Load(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    const QString& file = arguments[0];
    TPicture streamPicture;
    bool handled = false;
    LoadImageFromFile(streamPicture, file, nullptr, handled);
    TPicture picture;
    const bool ok = LoadPictureFromFile(picture, file);
    out << "kind " << int(GetImageFileKind(file)) << " handled " << YesNo(handled) << " ok " << YesNo(ok)
        << ' ' << picture.Width() << 'x' << picture.Height() << ' ' << BitsPerPixel(picture) << '\n';
    return 0;
}

const Command commands[] = {
    {"load", "<picture-file>", 1, 1, Load},
};

} // namespace

std::span<const Command> LoadCommands()
{
    return commands;
}
