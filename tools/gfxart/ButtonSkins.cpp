/*
 * Draws the button skins and the selection indicator bars and returns them under their resource
 * names. Each of the five skin states is one 24x24 rounded rectangle drawn in three layers. First
 * comes a vertical four-stop gradient, then a lighter inner outline one pixel in, and last the
 * border, stroked on top. The indicator is a flat orange rounded bar in whatever size it is asked
 * for.
 */
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A skin is nine-sliced with margins 3, 3, 3, 6: rounded corners fit in 3 pixels and the
// lower lip in 6.
constexpr int kSkinWidth = 24;
constexpr int kSkinHeight = 24;

// The colours of one state: the border, the gradient's top and bottom, and the inner highlight,
// which is semi-transparent in every state.
struct SkinColors
{
    QColor border;
    QColor top;
    QColor bottom;
    QColor innerLight;
};

QImage skin(const SkinColors& colors)
{
    QImage image = transparentImage(kSkinWidth, kSkinHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel pens on whole pixels instead of spreading them over
    // two.
    const QRectF outer(0.5, 0.5, kSkinWidth - 1, kSkinHeight - 1);
    QLinearGradient fill(0, 0, 0, kSkinHeight);
    fill.setColorAt(0, colors.top);
    // The 0.45 and 0.55 stops make a soft break at mid-height. The top darkens slightly and the
    // bottom lightens slightly, so the colour step happens over about 2.4 of the 24 pixels.
    fill.setColorAt(0.45, colors.top.darker(104));
    fill.setColorAt(0.55, colors.bottom.lighter(104));
    fill.setColorAt(1, colors.bottom);
    QPainterPath shape;
    shape.addRoundedRect(outer, 2.5, 2.5);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(colors.innerLight, 1));
    // The inner ring sits one pixel inside the outer shape and uses a radius one pixel smaller, so
    // it follows the outer corners.
    painter.drawRoundedRect(outer.adjusted(1, 1, -1, -1), 1.5, 1.5);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(shape);
    return image;
}

// The marker of a pressed button of a selection group: a bar along one edge.
QImage indicator(int width, int height)
{
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 120, 24));
    // The bar fills the whole image: 4x16 for a marker on the right edge and 16x4 for one on the
    // bottom.
    painter.drawRoundedRect(QRectF(0, 0, width, height), 1.5, 1.5);
    return image;
}

} // namespace

QList<Artwork> buttonSkins()
{
    return {
        {QStringLiteral("BTN2010_NORMAL"), skin({QColor(160, 168, 180), QColor(252, 252, 253),
                                                 QColor(226, 230, 236), QColor(255, 255, 255, 180)})},
        {QStringLiteral("BTN2010_DISABLED"), skin({QColor(200, 202, 206), QColor(246, 246, 246),
                                                   QColor(236, 236, 236), QColor(255, 255, 255, 120)})},
        {QStringLiteral("BTN2010_HIGHLIGHTED"), skin({QColor(232, 176, 60), QColor(255, 246, 204),
                                                      QColor(255, 220, 120), QColor(255, 255, 240, 200)})},
        {QStringLiteral("BTN2010_SELECTED"), skin({QColor(194, 130, 40), QColor(252, 196, 110),
                                                   QColor(248, 168, 70), QColor(255, 220, 160, 160)})},
        {QStringLiteral("BTN2010_DEFAULT"), skin({QColor(84, 130, 196), QColor(246, 250, 255),
                                                  QColor(214, 228, 246), QColor(255, 255, 255, 200)})},
        {QStringLiteral("BTN2010_INDICATOR_RIGHT"), indicator(4, 16)},
        {QStringLiteral("BTN2010_INDICATOR_BOTTOM"), indicator(16, 4)},
    };
}
