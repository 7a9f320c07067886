#pragma once

#include "core/QZSet.h"

#include <QString>

class TCompareNode;
class TSessionModel;

enum TFindOption
{
    frDown,
    frFindNext,
    frMatchCase
};
using TFindOptions = TQZSet<TFindOption, 3>;

// What a search looks for: a text in the captions, the "Translation required" flag or a
// difference between the sides.
enum TFindWhat
{
    fwText,
    fwTranslate,
    fwNotEqual
};

struct TFindRequest
{
    TFindWhat What = fwText;
    // Compared as given; the caller trims it.
    QString Text;
    TFindOptions Options{frDown};
    // Only a text search may keep to the current side.
    bool AllColumns = true;
    int CurrentSide = 0;
};

// The node a search lands on: the first in tree order that matches on one of the searched
// sides; null when none does or a text search has no text. A repeated search begins after the
// focused node and, when it misses, runs once more from the top; a new search begins at the
// top and stops at a miss.
TCompareNode* FindNextNode(const TSessionModel& ASession, const TFindRequest& ARequest,
                           const TCompareNode* AFocused, bool ARepeat);
