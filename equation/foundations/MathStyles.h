#pragma once

#include "equation/foundations/MathTypes.h"

// Script levels: display and text styles are level 0, script styles 1, script-script 2.
// The level of AStyle1 minus that of AStyle2.
int ScriptLevelDiff(TMathStyle AStyle1, TMathStyle AStyle2);
// The style ALevelChange script levels away (negative goes deeper, -2 to 2); a cramped
// style stays cramped, and a move that does not apply leaves the style unchanged.
TMathStyle ChangeScriptLevel(TMathStyle AStyle, bool ADisplay, int ALevelChange);

// The variant of characters that carry ACurrent when ARequested is applied to them.
TMathVariant CombineMathVariant(TMathVariant ACurrent, TMathVariant ARequested);

// The scale of a large operator or delimiter step; 1 for osNormal and osCustom.
double OperatorSizeFactor(TOperatorSize ASize);
// A length scaled by the same factor through an integer multiply-divide.
int ScaleToOperatorSize(TOperatorSize ASize, int ALength);
