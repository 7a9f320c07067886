#pragma once

#include "gfx/TQZGDIPPicture.h"

// The glyphs object items draw with, read from the program's pictures at start-up.
struct TQZRVGlyphs
{
    TQZGDIPPicture CommentPushpin;
    TQZGDIPPicture Anchor;
    TQZGDIPPicture LinkList;
    TQZGDIPPicture MoviePlayOverlay;
    TQZGDIPPicture VariableBackground;
    TQZGDIPPicture HtmlCodeBackground;
};

// Empty pictures until InitializeTopicUnit has run.
const TQZRVGlyphs& QZRVGlyphs();
void LoadQZRVGlyphs();
