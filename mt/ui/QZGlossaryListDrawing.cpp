/*
 * Draws a left and a right text on one line, with the right one aligned to a tab stop and elided
 * to fit the rest of the rectangle.
 */
#include "mt/ui/QZGlossaryListDrawing.h"

#include <QFontMetrics>
#include <QPainter>

void DrawTabbedGlossaryText(QPainter& APainter, const QRect& ARect, const QString& ALeft,
                            const QString& ARight, Qt::TextElideMode AElide)
{
    const QFontMetrics metrics = APainter.fontMetrics();
    const int tabWidth = 8 * metrics.averageCharWidth();
    // Stops fall every 8 average characters, for example every 56 px; a left width of 100 gives a
    // start of 112, and a width of exactly 56 also moves on to 112, so some gap always remains.
    const int rightStart = (metrics.horizontalAdvance(ALeft) / tabWidth + 1) * tabWidth;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    APainter.drawText(ARect, flags, ALeft);
    const QRect rightRect = ARect.adjusted(rightStart, 0, 0, 0);
    APainter.drawText(rightRect, flags, metrics.elidedText(ARight, AElide, rightRect.width()));
}
