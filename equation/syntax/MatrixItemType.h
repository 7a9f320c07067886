#pragma once

#include <QtGlobal>

// What a lexeme means inside a matrix body: a cell or row end, a rule, or a property of the
// matrix being filled.
enum TMatrixItemType : quint8
{
    mitAlignPoint,
    mitNextRow,
    mitSetMatrixProps,
    // The thirteen spacing commands in the order of their ordinals.
    mitSetRowShift,
    mitSetRowGap,
    mitSetHorzShift,
    mitSetHorzGap,
    mitSetRowLineGap,
    mitSetRowBetweenLinesGap,
    mitSetHorzLineGap,
    mitSetHorzBetweenLinesGap,
    mitSetLineThickness,
    mitSetOddHorzShift,
    mitSetOddHorzGap,
    mitSetEvenHorzShift,
    mitSetEvenHorzGap,
    mitDisplayStyle,
    mitTextStyle,
    mitScriptStyle,
    mitScriptScriptStyle,
    mitOddEvenColSpacing,
    mitAddSolidLine,
    mitAddDashLine,
    mitAddDotLine,
    mitAddSolidLineEx,
    mitAddDashLineEx,
    mitAddDotLineEx,
    mitColumnLineEx,
    mitShoveLeft,
    mitShoveRight,
    mitHidePlaceholders,
    mitShowPlaceholders,
    // The rules' own colour: "matrixlinecolor".
    mitSetLineColor,
};
