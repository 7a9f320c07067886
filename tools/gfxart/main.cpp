// gfxart <folder>: draws the program's resource pictures (button skins, colour-button
// glyphs, combo marks, the glyphs of topic objects and the format painter cursor) and
// writes them as <NAME>.png into the folder, which gfx/ embeds.
#include "Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int main(int argc, char** argv)
{
    // Drawing needs fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: gfxart <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot make " << folder.path() << "\n";
        return 1;
    }
    const QList<Artwork> artworks = buttonSkins() + colorButtonGlyphs() + comboMarks() + topicGlyphs();
    for (const Artwork& artwork : artworks) {
        const QString file = folder.filePath(artwork.name + QStringLiteral(".png"));
        if (!artwork.image.save(file, "PNG")) {
            err << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
