#pragma once

class QFont;

namespace gfx {

// Whether the font resolves to an outline font (TrueType or OpenType outlines), which can
// be drawn turned; bitmap fonts cannot.
bool isTrueTypeFont(const QFont& font);

} // namespace gfx
