#pragma once

#include "equation/atoms/ListViewInfoLines.h"

class TMathListViewInfo;
struct TEquationLayoutInfo;

// The indent of continued lines by the properties' wrap type, for lines split at AMaxWidth.
int AutoBreakIndent(const TLines& ALines, int AMaxWidth, const TEquationLayoutInfo& ALayoutInfo);

// Splits every line wider than AMaxWidth at its break opportunities and inserts the new
// lines after it. The positions of a line are kept across its splits instead of laying out
// its remainder again for each one, so a long line breaks in linear time.
void BreakLinesAutomatically(TMathListViewInfo& AView, TLines& ALines, int AMaxWidth, int AIndent,
                             const TEquationLayoutInfo& ALayoutInfo);

// A line that lost its tail to a break: height and depth from its atoms, italic correction
// from its last one.
void RecalcSplitLineBox(TLineInfo& ALine);
