/*
 * Counts the pixels of one list row that look strongly red in a grab of the list's viewport, so
 * tests can tell a row drawn in red from the others without matching an exact colour.
 */
#pragma once

#include <QApplication>
#include <QImage>
#include <QListWidget>

// How many pixels of a list row are drawn in pure-looking red.
inline int RedPixelsOfRow(QListWidget* AList, int ARow)
{
    // Pending paint events run first so the grab shows the rows as they are now.
    QApplication::processEvents();
    const QImage image = AList->viewport()->grab().toImage();
    // Clipping the row's rectangle to the image keeps pixelColor inside the grabbed pixels for
    // rows partly scrolled out.
    const QRect rect = AList->visualItemRect(AList->item(ARow)).intersected(image.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 180 && colour.green() < 80 && colour.blue() < 80)
                ++count;
        }
    }
    return count;
}
