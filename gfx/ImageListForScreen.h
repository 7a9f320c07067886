#pragma once

#include "gfx/TCustomImageList.h"

class QPainter;

// An image list's image size on the screen: its size × screen resolution ÷ its design
// resolution.
int ImageListWidthForScreen(const TCustomImageList& imageList);
int ImageListHeightForScreen(const TCustomImageList& imageList);

// Draws an image of a list made for another resolution smoothly scaled to the screen's,
// with its top left at (x, y); a list made for the screen draws as it is.
void DrawImageListImageForScreen(const TCustomImageList& imageList, QPainter& painter, int x, int y,
                                 int index, TDrawingStyle drawingStyle, TImageType imageType, bool enabled);
