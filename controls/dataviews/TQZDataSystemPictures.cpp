/*
 * Loads the data-system views' pictures from the program's embedded resources, picking a
 * bar-button strip by button size class and the expand and collapse glyphs by image size class.
 * The largest classes are rescaled from 192 pixels per inch to the current screen.
 * DataSystemPictures builds the set once, on its first call, and hands out that same set
 * afterwards.
 */
#include "controls/dataviews/TQZDataSystemPictures.h"

#include "gfx/RCData.h"
#include "gfx/ScreenDPI.h"

namespace {

QImage Picture(const QString& AName)
{
    return QImage::fromData(RCDataResource(AName));
}

// The largest pictures are drawn for 192 pixels per inch and follow the screen beyond.
QImage ScaledFrom192(const QImage& AImage)
{
    const int dpi = ScreenPixelsPerInch();
    return AImage.scaled(AImage.width() * dpi / 192, AImage.height() * dpi / 192, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

TQZDataSystemPictures LoadPictures()
{
    TQZDataSystemPictures pictures;
    pictures.SelectionBar = TQZGDIPPicture(Picture(QStringLiteral("VISTABAR3")));
    pictures.HotBar = TQZGDIPPicture(Picture(QStringLiteral("VISTABARHOT")));
    const char* const barButtons[] = {"BARBUTTONS", "BARBUTTONS_L", "BARBUTTONS_XL"};
    // ButtonSizeClass indexes the three names directly, so it has to answer 0, 1 or 2.
    QImage buttons = Picture(QString::fromLatin1(barButtons[ButtonSizeClass()]));
    // Only the largest strip is rescaled, and only above 210 pixels per inch.
    if (ButtonSizeClass() == 2 && ScreenPixelsPerInch() > 210)
        buttons = ScaledFrom192(buttons);
    pictures.BarButtons = TQZGDIPPicture(buttons);
    pictures.TreeButtons = TQZGDIPPicture(Picture(QStringLiteral("TREEBUTTONS")));
    pictures.MarkButton = TQZGDIPPicture(Picture(QStringLiteral("BUILDIMAGE")));
    // The glyph names are numbered from 1, so size class 0 reads OPEN1 and CLOSE1.
    const int glyphClass = ImageSizeClass() + 1;
    pictures.ExpandGlyph = Picture(QStringLiteral("OPEN%1").arg(glyphClass));
    pictures.CollapseGlyph = Picture(QStringLiteral("CLOSE%1").arg(glyphClass));
    if (glyphClass == 3) {
        pictures.ExpandGlyph = ScaledFrom192(pictures.ExpandGlyph);
        pictures.CollapseGlyph = ScaledFrom192(pictures.CollapseGlyph);
    }
    return pictures;
}

} // namespace

// Example: for a strip 16 pixels high, index 2 gives QRect(32, 0, 16, 16).
QRect TQZDataSystemPictures::Cell(const TQZGDIPPicture& APicture, int AIndex)
{
    const int size = APicture.Height();
    return QRect(AIndex * size, 0, size, size);
}

const TQZDataSystemPictures& DataSystemPictures()
{
    // Built on the first call only, so a later change of screen resolution does not reload the
    // pictures.
    static const TQZDataSystemPictures pictures = LoadPictures();
    return pictures;
}
