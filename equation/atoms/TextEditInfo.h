#pragma once

#include "equation/foundations/MathEditInfo.h"

// A caret may stand between any two characters of a text.
class TMathTextEditInfo : public TCustomMathAtomEditInfo
{
public:
    using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
    bool HasInnerStops() const override { return true; }
};
