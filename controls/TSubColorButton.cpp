/*
 * Builds the icons of colour-picker buttons from resource pictures chosen by screen resolution.
 * Glyph loads the picture, then either floods the main button's picture or paints a framed swatch,
 * and finally makes one key colour transparent. UpdateGlyph installs the result and is called
 * again whenever the colour or the glyph type changes. FloodFill is the helper that recolours a
 * connected area of pixels.
 */
#include "controls/TSubColorButton.h"

#include "gfx/RCData.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "richtext/render/RVQtColor.h"

#include <QPainter>
#include <vector>

namespace {

const char* glyphBaseName(TGlyphType type)
{
    switch (type) {
    case gtBackGround:
        return "TBRKCOLORBUTTON_BACKGROUND";
    case gtText:
        return "TBRKCOLORBUTTON_TEXT";
    case gtLines:
        return "TBRKCOLORBUTTON_LINES";
    case gtNone:
        break;
    }
    // gtNone and any value outside the enum share the NONE picture.
    return "TBRKCOLORBUTTON_NONE";
}

QString sizeSuffix()
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    if (pixelsPerInch < 144)
        return QStringLiteral("16");
    // Below 144 pixels per inch the 16-pixel pictures are used, from 144 to 191 the 24-pixel ones,
    // and from 192 up the 32-pixel ones.
    return pixelsPerInch < 192 ? QStringLiteral("24") : QStringLiteral("32");
}

QImage resourcePicture(const QString& name)
{
    QImage picture;
    picture.loadFromData(RCDataResource(name));
    // ARGB32 lets pixels be compared directly with opaque qRgb values and written through
    // scanLine.
    return picture.isNull() ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void FloodFill(QImage& Image, const QPoint& Seed, QRgb NewColor)
{
    if (!Image.valid(Seed))
        return;
    const QRgb old = Image.pixel(Seed);
    // Returning here is needed because otherwise recoloured pixels would still match the old
    // colour and be pushed again without end.
    if (old == NewColor)
        return;
    // An explicit stack instead of recursion; the four neighbours make the fill 4-connected, so
    // areas touching only at corners stay apart.
    std::vector<QPoint> pending{Seed};
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        if (!Image.valid(point) || Image.pixel(point) != old)
            continue;
        Image.setPixel(point, NewColor);
        pending.insert(pending.end(), {point + QPoint(1, 0), point - QPoint(1, 0), point + QPoint(0, 1),
                                       point - QPoint(0, 1)});
    }
}

TSubColorButton::TSubColorButton(QWidget* AOwner) : QToolButton(AOwner)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    UpdateGlyph();
}

void TSubColorButton::SetDisplayColor(rv::TColor Value)
{
    fDisplayColor = Value;
    UpdateGlyph();
}

void TSubColorButton::SetMainGlyph(TGlyphType Value)
{
    FMain = true;
    FGlyphType = Value;
    UpdateGlyph();
}

QImage TSubColorButton::Glyph() const
{
    const QString base = QLatin1String(FMain ? glyphBaseName(FGlyphType) : "TBRKCOLORBUTTON_SELECT");
    QImage glyph = resourcePicture(base + sizeSuffix());
    if (glyph.isNull())
        return glyph;
    const QColor shown = rv::QColorOf(fDisplayColor, gfx::systemQColor(gfx::COLOR_BTNFACE));
    // Fuchsia is the transparent colour unless it is the colour shown.
    const QRgb transparentColor = shown == QColor(255, 0, 255) ? qRgb(0, 128, 0) : qRgb(255, 0, 255);
    if (FMain) {
        // The outside region, connected to the corner, gets the key colour, and the area holding
        // the point 3 pixels from the bottom left takes the shown colour.
        FloodFill(glyph, QPoint(0, 0), transparentColor);
        FloodFill(glyph, QPoint(3, glyph.height() - 3), shown.rgb());
    } else {
        // The swatch uses the loaded picture only for its size: it is covered with the key colour
        // and then a grey-framed square of the shown colour.
        glyph.fill(transparentColor);
        QPainter painter(&glyph);
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(shown);
        painter.drawRect(QRect(QPoint(1, 1), QPoint(glyph.width() - 2, glyph.height() - 2)));
    }
    for (int row = 0; row < glyph.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(row));
        for (int column = 0; column < glyph.width(); ++column) {
            if (line[column] == transparentColor)
                line[column] = qRgba(0, 0, 0, 0);
        }
    }
    return glyph;
}

void TSubColorButton::UpdateGlyph()
{
    const QImage glyph = Glyph();
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    // The icon size follows the picture, so it changes with the screen resolution.
    setIconSize(glyph.size());
}
