#pragma once

#include "core/QZScreenCursor.h"

#include <QImage>
#include <QPoint>

// The program's own cursors beside the platform's shapes: a picture with its hot spot
// under a cursor number of the program (900 and up). The cursor hook of core/ui shows them.
struct TScreenCursorPicture
{
    QImage Image;
    QPoint HotSpot;
};

// A new picture for a registered number replaces the old one.
void RegisterScreenCursor(TCursor ACursor, const QImage& AImage, QPoint AHotSpot);
// Null for a number without a picture of ours.
const TScreenCursorPicture* ScreenCursorPicture(TCursor ACursor);
