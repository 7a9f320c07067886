#pragma once

class TCustomImageList;

// The DeepL panel's glyphs: the language flags by their image index (0 to 28), then the
// actions and the key edit's reveal button.
constexpr int DeepLGlyphTranslate = 29;
constexpr int DeepLGlyphApply = 30;
constexpr int DeepLGlyphStore = 31;
constexpr int DeepLGlyphReveal = 32;

// Draws every glyph at the list's size and adds it.
void AddDeepLGlyphs(TCustomImageList& AList);
