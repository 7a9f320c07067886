#pragma once

#include "core/QZSet.h"
#include "equation/syntax/MathMLStyleProperties.h"

enum TMathMLOperatorFlag : quint8
{
    mofFence,
    mofStretchy,
    mofSymmetric,
    mofSeparator,
    mofAccent,
    mofLargeOp,
    mofMovableLimits,
};
using TMathMLOperatorFlags = TQZSet<TMathMLOperatorFlag, 7>;

// What an mo of one code point is, from the dictionary and the attributes that override it.
struct TMathMLOperatorInfo
{
    bool Fence = false;
    bool Separator = false;
    // False once the element or an ancestor gives stretchy itself.
    bool StretchyByDefault = true;
    bool Stretchy = false;
    bool Symmetric = false;
    bool LargeOp = false;
    bool MovableLimits = false;
    // False once the element or an ancestor gives accent itself.
    bool AccentByDefault = true;
    bool Accent = false;
};

// The operator dictionary: one entry per code point with its default form and properties.
bool FindOperator(char32_t ACodePoint, TMathMLOperatorType& AForm, TMathMLOperatorFlags& AFlags);
// Hyphen-minus, asterisk and apostrophe become the minus sign, asterisk operator and prime.
void MapOperatorChar(char32_t& ACodePoint);
