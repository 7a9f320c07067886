#pragma once

#include "gfx/TCustomImageList.h"

// Cuts a strip into cells of the list's image size, row by row, and adds them; a rest
// narrower or lower than a cell is dropped. Without a mask glyph, an opaque strip's cells
// are transparent where they have the colour of their bottom-left pixel; a mask glyph's
// white cells mark what is transparent instead.
void AddImageStrip(TCustomImageList& List, const QImage& Strip, const QImage* MaskGlyph = nullptr);

// Scales every image smoothly to the new size (the list scales what it is given).
void ResizeImageList(TCustomImageList& List, int AWidth, int AHeight);

// Scales the images from the list's resolution to Value and makes that its resolution.
void RescaleImageListToDPI(TCustomImageList& List, int Value);
