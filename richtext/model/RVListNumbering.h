#pragma once

#include "richtext/model/RVListInfo.h"

#include <QString>

namespace rv {

class TCustomRVData;
class TRVMarkerItemInfo;
class TRVStyle;

// Numbers the list markers of one document (its cells number on their own): per
// list and level, from the level's start value on, continuing through the
// document; a marker with Reset starts again from its own StartFrom; a marker of
// an outer level restarts the deeper levels that reset with it.
void NumberListMarkers(const TCustomRVData& data, const TRVStyle& style);

// A number as a level of that type writes it: 1, a, A, i, I (0 and less as decimal).
QString FormatListCounter(int value, TRVListType type);

// What a marker shows: its level's format string with each "%N:s" replaced by the
// number of level N (all decimal under legal numbering), or the bullet. Numbered
// levels without a format string show "N." of their own level.
QString MarkerText(const TRVStyle& style, const TRVMarkerItemInfo& marker);

// The level a marker uses; null when its list or levels are missing.
const TRVListLevel* MarkerLevel(const TRVStyle& style, const TRVMarkerItemInfo& marker);

// Whether the level shows a number rather than a bullet or a picture.
bool IsNumberedLevel(const TRVListLevel& level);

} // namespace rv
