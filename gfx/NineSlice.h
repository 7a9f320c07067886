#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>

class QPainter;
class TQZGDIPPicture;

// Nine-slice drawing: the corners keep their size, the edges stretch along one axis and
// the middle along both. Cells that are empty in the source or the destination are left out.
void DrawGDIPPictureSliced(QPainter& DC, const QRect& Dest, const QImage& Picture, const QRect& Source,
                           const QMargins& Margins);
// The whole picture with the margins of the skin and glyph pictures (3, 9, 3, 2).
void DrawGDIPPicture(QPainter& DC, const QRect& Dest, const TQZGDIPPicture* Picture);
