/*
 * Builds the small labels the session dialogs use as pictures: a bordered rectangle in a role
 * colour, sized to the screen scale, and a large centred arrow glyph.
 */
#include "app/ColumnPictures.h"

#include "shell/QZFormHelpers.h"

#include <QLabel>

QLabel* ColumnPicture(const QString& AColour)
{
    auto* column = new QLabel;
    column->setFixedSize(ScaleSizeToScreen(36), ScaleSizeToScreen(48));
    column->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #404040; border-radius: 3px;").arg(AColour));
    return column;
}

QLabel* ArrowPicture(const QString& AArrow)
{
    auto* arrow = new QLabel(AArrow);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setStyleSheet(QStringLiteral("font-size: 20pt;"));
    return arrow;
}
