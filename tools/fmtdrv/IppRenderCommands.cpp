#include "core/delphi/MemoryStream.h"
#include "formats/PIImage.h"
#include "formats/PIPixelOps.h"
#include "gfx/FontSubstitutes.h"
#include "tools/fmtdrv/Command.h"

#include <QFile>

namespace {

// ipp-render F OUT.png [--stored]: every object renders itself again and the image
// composites them; with --stored the composite as the file holds it.
int RunIppRender(const QStringList& AArguments, QTextStream& out, QTextStream& err)
{
    QStringList arguments = AArguments;
    const bool stored = arguments.removeAll(QStringLiteral("--stored")) > 0;
    if (arguments.size() != 2) {
        err << "usage: ipp-render F OUT.png [--stored]\n";
        return 2;
    }
    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << arguments[0] << "\n";
        return 1;
    }
    InstallFontSubstitutes();
    TPIImage image(0, 0);
    delphi::TMemoryStream stream(file.readAll());
    image.LoadFromStream(stream, true, true);
    if (!stored) {
        for (int i = 0; i < image.ObjectCount(); ++i)
            image.Object(i)->RepaintSelf();
        image.Repaint();
    }
    // The composite's alpha matters only for a transparent image; an opaque one is
    // written as 24-bit, as pictures of it are shown.
    QImage picture = image.PaintDIB.DIB().copy();
    if (!image.Transparent()) {
        SetAlphaChannel(picture, 255);
        picture = picture.convertToFormat(QImage::Format_RGB888);
    }
    if (picture.isNull() || !picture.save(arguments[1], "PNG")) {
        err << "cannot write " << arguments[1] << "\n";
        return 1;
    }
    out << "size " << picture.width() << "x" << picture.height() << "\n";
    return 0;
}

const Command ippRenderCommands[] = {
    {"ipp-render", "F OUT.png [--stored]", 2, 3, RunIppRender},
};

} // namespace

std::span<const Command> IppRenderCommands()
{
    return ippRenderCommands;
}
