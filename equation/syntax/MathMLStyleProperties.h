#pragma once

#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTypes.h"
#include "equation/foundations/TeXSize.h"

#include <QString>
#include <vector>

// The form attribute of mo, and where a child sits among its siblings; otPostfixIgnore
// marks an operator that stands alone.
enum TMathMLOperatorType : quint8
{
    otPrefix,
    otPostfix,
    otInfix,
    otPostfixIgnore,
};

enum TMathMLLineBreakType : quint8
{
    mbtAuto,
    mbtNewLine,
    mbtNoBreak,
    mbtGoodBreak,
    mbtBadBreak,
};

enum TMathMLLineBreakStyle : quint8
{
    mbsBefore,
    mbsAfter,
    mbsDuplicate,
    mbsInfixStyle,
};

// The attribute state an element hands down to its subtree. Readers take it by value, so
// what an element sets reaches its own descendants and nothing else. A value is looked at
// only while its Set flag is on.
struct TMStyleProperties
{
    bool SetInfixLineBreakStyle = false;
    TMathMLLineBreakStyle InfixLineBreakStyle = mbsBefore;
    bool SetMathVariant = false;
    TMathVariant MathVariant = mvDefault;
    bool SetMathSize = false;
    TMathSize MathSize = msNormal;
    TMathSizeEx MathSizeEx{1.0, sdEm};
    bool SetLQuote = false;
    QString LQuote;
    bool SetRQuote = false;
    QString RQuote;
    bool SetForm = false;
    TMathMLOperatorType Form = otInfix;
    bool SetFence = false;
    bool Fence = false;
    bool SetSeparator = false;
    bool Separator = false;
    bool SetStretchy = false;
    bool Stretchy = false;
    bool SetSymmetric = false;
    bool Symmetric = false;
    bool SetMinSize = false;
    TTeXSize MinSize;
    bool SetMaxSize = false;
    bool MaxInfty = false;
    TTeXSize MaxSize;
    bool SetLargeOp = false;
    bool LargeOp = false;
    bool SetMoveableLimits = false;
    bool MoveableLimits = false;
    bool SetAccent = false;
    bool Accent = false;
    bool SetLineBreakType = false;
    TMathMLLineBreakType LineBreakType = mbtAuto;
    bool SetLineBreakStyle = false;
    TMathMLLineBreakStyle LineBreakStyle = mbsBefore;
    bool SetWidth = false;
    TTeXSize Width;
    bool SetHeight = false;
    TTeXSize Height;
    bool SetDepth = false;
    TTeXSize Depth;
    bool SetOpen = false;
    QString Open;
    bool SetClose = false;
    QString Close;
    bool SetSeparators = false;
    QString Separators;
    bool SetAccentUnder = false;
    bool AccentUnder = false;
    bool SetAlign = false;
    TAtomAlign Align = aaDefault;
    bool SetLineThickness = false;
    TTeXSize LineThickness;
    bool SetNumAlign = false;
    TAtomAlign NumAlign = aaDefault;
    bool SetDenomAlign = false;
    TAtomAlign DenomAlign = aaDefault;
    bool SetBevelled = false;
    bool Bevelled = false;
    bool SetNotation = false;
    QString NotationText;
    bool SetSelection = false;
    int Selection = 1;
    bool SetColumnAlign = false;
    std::vector<TAtomAlign> ColumnAlign;
    bool SetRowSpacing = false;
    std::vector<TTeXSize> RowSpacing;
    bool SetColumnSpacing = false;
    std::vector<TTeXSize> ColumnSpacing;
    bool SetRowLines = false;
    std::vector<TMatrixLineStyle> RowLines;
    bool SetColumnLines = false;
    std::vector<TMatrixLineStyle> ColumnLines;
    bool SetFrame = false;
    TMatrixLineStyle Frame = mlsNoLine;

    // Every Set flag cleared and the lists emptied.
    static TMStyleProperties Default() { return {}; }
};
