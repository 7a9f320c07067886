/*
 * Draws the 12-pixel marks shown beside font and style combo entries: two overlapping T letters, a
 * small printer, and a six-cell strip of alignment and style marks. The first two are drawn on
 * transparent images. The strip is opaque RGB32 on a magenta fill, so its top-left pixel gives the
 * transparent colour. The marks are returned under their resource names.
 */
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The mark of scalable fonts: two overlapping T letters.
QImage trueTypeMark()
{
    QImage image = transparentImage(12, 12);
    QPainter painter(&image);
    // Each T is a 7x2 crossbar with a 2x7 stem 2.5 pixels in. The second T, moved 4 right and 3
    // down, covers the lower right of the first: x 4 to 11 against 0 to 7.
    const auto letter = [&](qreal left, qreal top, const QColor& color) {
        painter.fillRect(QRectF(left, top, 7, 2), color);
        painter.fillRect(QRectF(left + 2.5, top, 2, 7), color);
    };
    letter(0, 1, QColor(96, 96, 96));
    letter(4, 4, QColor(0, 84, 166));
    return image;
}

// The mark of printer fonts: a small printer.
QImage printerMark()
{
    QImage image = transparentImage(12, 12);
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(255, 255, 255));
    // With a one-pixel pen and no antialiasing, drawRect covers one pixel more than its size. So
    // the 11-wide body spans all 12 columns.
    painter.drawRect(3, 1, 5, 4);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(0, 5, 11, 4);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(3, 8, 5, 3);
    return image;
}

// Six square cells: left, centre, right and justified alignment, the text-style mark and
// the paragraph-style mark. The top-left pixel holds the transparent colour.
QImage styleAlignmentStrip()
{
    constexpr int cell = 12;
    QImage image(6 * cell, cell, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    const QColor ink(40, 40, 40);
    // Lines alternate between 10 and 6 pixels so the alignment shows; the justified cell has four
    // full lines. The rows are at y 1, 4, 7 and 10.
    const int lineLengths[4][4] = {{10, 6, 10, 6}, {10, 6, 10, 6}, {10, 6, 10, 6}, {10, 10, 10, 10}};
    for (int alignment = 0; alignment < 4; ++alignment) {
        for (int line = 0; line < 4; ++line) {
            const int length = lineLengths[alignment][line];
            int left = 1;
            // A centred short line starts at 1 + (10 - 6) / 2 = 3. A right-aligned line ends at
            // column 10: a 6-long line starts at 5.
            if (alignment == 1)
                left = 1 + (10 - length) / 2;
            else if (alignment == 2)
                left = 11 - length;
            painter.fillRect(alignment * cell + left, 1 + line * 3, length, 1, ink);
        }
    }
    // If DejaVu Sans is not installed, Qt picks a substitute, so the two letter cells can look
    // different from one system to another.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 84, 166));
    painter.drawText(QRect(4 * cell, 0, cell, cell), Qt::AlignCenter, QStringLiteral("a"));
    painter.setPen(ink);
    painter.drawText(QRect(5 * cell, 0, cell, cell), Qt::AlignCenter, QString(QChar(0x00B6)));
    return image;
}

} // namespace

QList<Artwork> comboMarks()
{
    return {
        {QStringLiteral("QZFONTCOMBOTTF"), trueTypeMark()},
        {QStringLiteral("QZFONTCOMBOPRN"), printerMark()},
        {QStringLiteral("QZSTYLEALIGNMENT"), styleAlignmentStrip()},
    };
}
