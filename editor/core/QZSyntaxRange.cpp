/*
 * Implements the token ranges' unlinking, parenthesis nesting, comparison of an old token with a
 * new one, and choice of drawing font. Each level comes from the previous token's
 * NextParenthesisLevel, so levels must be recalculated in list order. The EqualEndingsWith
 * overrides let the scanner see that a new token ends just like the old one it replaced. Each
 * DrawFont override falls back to the plain editor font.
 */
#include "editor/core/QZSyntaxRange.h"

#include "editor/core/QZMemoRanges.h"
#include "editor/core/QZSyntaxColoring.h"
#include "editor/core/QZSyntaxScanner.h"

#include <typeinfo>

TSyntaxRange::~TSyntaxRange()
{
    // While the owning collection is being destroyed every token goes, so neighbour links need no
    // repair; Collection may also be null, hence the check.
    const auto* ranges = static_cast<TMCRanges*>(Collection());
    if (FScanner && !(ranges && ranges->Destroying()))
        FScanner->Unlink(*this);
}

void TSyntaxRange::RecalcParenthesisLevel()
{
    // The first token has no previous one and sits at level 0.
    FParenthesisLevel = FPrevRange ? FPrevRange->NextParenthesisLevel() : 0;
}

bool TSyntaxRange::UpdateParenthesisLevel()
{
    RecalcParenthesisLevel();
    // Other tokens never report a change, since only parentheses are drawn by their level.
    return false;
}

bool TSyntaxRange::EqualEndingsWith(const TSyntaxRange& Range) const
{
    // The dynamic types must be identical, so a subclass never equals its base here.
    return typeid(*this) == typeid(Range) && REnd() == Range.REnd();
}

bool TSyntaxRange::EqualEndings(const TSyntaxRange* Range1, const TSyntaxRange* Range2)
{
    return Range1 && Range2 && Range1->EqualEndingsWith(*Range2);
}

bool TSyntaxRange::ReplaceOverlapped(TSyntaxRange*& Hint)
{
    return FScanner && FScanner->RemoveOverlapped(*this, Hint);
}

TSyntaxFont TSyntaxRange::DrawFont(const TSyntaxColoring& AColoring) const
{
    return TSyntaxFont{AColoring.EditorFont(), rv::clWindowText};
}

bool TCustomStyleRange::EqualEndingsWith(const TSyntaxRange& Range) const
{
    // dynamic_cast also accepts a subclass; besides the same end, the same style object is
    // required, compared by pointer.
    const auto* other = dynamic_cast<const TCustomStyleRange*>(&Range);
    return other && REnd() == other->REnd() && FStyle == other->FStyle;
}

TSyntaxFont TCustomStyleRange::DrawFont(const TSyntaxColoring& AColoring) const
{
    return FStyle ? FStyle->Font() : TSyntaxRange::DrawFont(AColoring);
}

bool TWordListRange::EqualEndingsWith(const TSyntaxRange& Range) const
{
    const auto* other = dynamic_cast<const TWordListRange*>(&Range);
    return other && REnd() == other->REnd() && FWordList == other->FWordList;
}

TSyntaxFont TWordListRange::DrawFont(const TSyntaxColoring& AColoring) const
{
    return FWordList ? FWordList->Font() : TSyntaxRange::DrawFont(AColoring);
}

bool TSymbolRange::EqualEndingsWith(const TSyntaxRange& Range) const
{
    const auto* other = dynamic_cast<const TSymbolRange*>(&Range);
    return other && REnd() == other->REnd() && FSymbol == other->FSymbol;
}

TSyntaxFont TSymbolRange::DrawFont(const TSyntaxColoring& AColoring) const
{
    return AColoring.Enabled() ? AColoring.SymbolFont() : TSyntaxRange::DrawFont(AColoring);
}

bool TNumberRange::EqualEndingsWith(const TSyntaxRange& Range) const
{
    const auto* other = dynamic_cast<const TNumberRange*>(&Range);
    return other && REnd() == other->REnd() && FNumber == other->FNumber;
}

TSyntaxFont TNumberRange::DrawFont(const TSyntaxColoring& AColoring) const
{
    return AColoring.Enabled() ? AColoring.NumberFont() : TSyntaxRange::DrawFont(AColoring);
}

TParenthesisStyle TParenthesisRange::StyleOf(QChar C)
{
    return C == u')' || C == u']' || C == u'}' ? psClosing : psOpening;
}

int TParenthesisRange::NextParenthesisLevel() const
{
    return FStyle == psClosing ? ParenthesisLevel() - 1 : ParenthesisLevel();
}

// Example "(a)": "(" gets 0 + 1 = 1, "a" gets 1, ")" also gets 1, and the token after it gets 1 -
// 1 = 0.
void TParenthesisRange::RecalcParenthesisLevel()
{
    TSyntaxRange::RecalcParenthesisLevel();
    if (FStyle == psOpening)
        SetParenthesisLevel(ParenthesisLevel() + 1);
}

bool TParenthesisRange::UpdateParenthesisLevel()
{
    const int old = ParenthesisLevel();
    RecalcParenthesisLevel();
    // True only when the level moved, which tells ReplaceFinished to draw this parenthesis again.
    return old != ParenthesisLevel();
}

bool TParenthesisRange::EqualEndingsWith(const TSyntaxRange& Range) const
{
    const auto* other = dynamic_cast<const TParenthesisRange*>(&Range);
    return other && REnd() == other->REnd() && FStyle == other->FStyle;
}

TSyntaxFont TParenthesisRange::DrawFont(const TSyntaxColoring& AColoring) const
{
    if (!AColoring.Enabled())
        return TSyntaxRange::DrawFont(AColoring);
    TSyntaxFont font = AColoring.ParenthesisFont();
    // Levels start at 1, so the outermost pair takes colour index 0.
    font.Color = AColoring.GetParenthesisColor(ParenthesisLevel() - 1);
    return font;
}
