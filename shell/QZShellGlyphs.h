#pragma once

class TCustomImageList;

// The glyphs of the data module's image lists, drawn at each list's size.

// Pin, pinned and close (index 2) of the panel buttons.
void AddButtonGlyphs(TCustomImageList& AList);
// Compare-tree rows: collapsed, expanded and single entries (0 to 2), the same selected
// (3 to 5) and modified (6 to 8), then the "Translation required" (9) and "Complete" (10) flags.
void AddTreeGlyphs(TCustomImageList& AList);
// Sessions list: the new group, a session group, a pinned session, a new language sibling,
// a two-project and a three-project session.
void AddSessionGlyphs(TCustomImageList& AList);
