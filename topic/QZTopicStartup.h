#pragma once

#include "core/QZScreenCursor.h"

// The format painter cursor of the topic editor.
constexpr TCursor crQZFormatPainter = 900;

// Sets up what topic documents need before the first one is made: twips as the unit of
// documents, the object item class, the style comparison switches, the special
// characters shown, the symbol fonts, the object glyphs and the format painter cursor.
// Called once by the program's main, its tools and the test mains; again it changes nothing.
void InitializeTopicUnit();
