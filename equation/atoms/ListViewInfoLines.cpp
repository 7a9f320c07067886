/*
 * Holds one line of a laid-out list as entries of atom, copy flag, measured box and Shift, where
 * Shift is the horizontal position from the line start. TLines is the ordered list of lines and
 * adds lookups by atom and by vertical position. Width splitting, operator alignment, align points
 * and selection rectangles all read the Shift values. OffsetAtoms moves the view infos once to
 * turn Shift and the line offsets into final positions. Copies are matched to their originals
 * through their owner.
 */
#include "equation/atoms/ListViewInfoLines.h"

#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathViewInfo.h"

#include <algorithm>

namespace {

bool IsLineAlignPoint(const TMathAtom& AAtom)
{
    // When no hook is registered, no atom counts as an align point.
    const auto& isPoint = MathAtomKindHooks().IsAlignPointSpace;
    return isPoint && isPoint(AAtom);
}

bool IsAtomOrCloneOf(const TAtomInfo& AInfo, const TMathAtom* AAtom)
{
    // A copy's entry matches the atom it was copied from as well as itself.
    return AInfo.Atom == AAtom || (AInfo.IsClone && AInfo.Atom && AInfo.Atom->Owner() == AAtom);
}

// The right edge of an entry, measured from the line start.
int AtomEnd(const TAtomInfo& AInfo)
{
    return AInfo.Shift + AInfo.Layout.Width;
}

} // namespace

bool AtomBreakOpportunity(const TMathAtom& AAtom, const TCustomEquationProperties& AProperties,
                          TLineBreakStyle& AStyle)
{
    if (!AAtom.GetBreakOpportunity(AProperties, AStyle))
        return false;
    // Resolves lbsAuto to the properties' style, so callers never receive lbsAuto.
    if (AStyle == lbsAuto)
        AStyle = AProperties.BreakStyle();
    return true;
}

void TLineInfo::AddAtom(TMathAtom* AAtom, bool AIsClone, const TLayoutData& ALayout)
{
    LineAtoms.push_back({AAtom, AIsClone, ALayout, 0});
}

void TLineInfo::InsertAtom(int AIndex, TMathAtom* AAtom, bool AIsClone, const TLayoutData& ALayout)
{
    // Out-of-range indices are clamped, so they insert at the front or the back.
    AIndex = std::clamp(AIndex, 0, int(LineAtoms.size()));
    LineAtoms.insert(LineAtoms.begin() + AIndex, {AAtom, AIsClone, ALayout, 0});
}

void TLineInfo::SetShift(int AIndex, int AShift)
{
    if (AIndex >= 0 && AIndex < int(LineAtoms.size()))
        LineAtoms[std::size_t(AIndex)].Shift = AShift;
}

// Counts operator entries, copies included, starting from 1, and returns the shift of the
// ABreakAlignAt-th one. Returns 0 when the count is non-positive or the line has fewer operators.
int TLineInfo::FindBreakShift(int ABreakAlignAt) const
{
    if (ABreakAlignAt <= 0)
        return 0;
    int seen = 0;
    for (const TAtomInfo& info : LineAtoms) {
        if (info.Atom && info.Atom->IsOperator() && ++seen == ABreakAlignAt)
            return info.Shift;
    }
    return 0;
}

int TLineInfo::CalculateBreaks() const
{
    return int(std::count_if(LineAtoms.begin(), LineAtoms.end(),
                             [](const TAtomInfo& AInfo) { return AInfo.Atom && AInfo.Atom->IsOperator(); }));
}

// Moves by OffsetX + Shift and OffsetY from the current position. A second call would move the
// atoms twice, so call it once, after the shifts and offsets are final.
void TLineInfo::OffsetAtoms()
{
    for (const TAtomInfo& info : LineAtoms) {
        if (info.Atom && info.Atom->ViewInfo())
            info.Atom->ViewInfo()->MoveWithScripts(OffsetX + info.Shift, OffsetY);
    }
}

// A positive correction is added to the width; a negative one is dropped without changing the
// width.
void TLineInfo::RemoveItalicCorrection()
{
    if (LineLayout.ItalicCorrection > 0)
        LineLayout.Width += LineLayout.ItalicCorrection;
    LineLayout.ItalicCorrection = 0;
}

std::vector<int> TLineInfo::FillWidths(const TCustomEquationProperties& AProperties, int& AFirstIndent) const
{
    std::vector<int> widths;
    AFirstIndent = 0;
    int start = 0;
    bool seenBreak = false;
    const int count = int(LineAtoms.size());
    for (int i = 0; i < count; ++i) {
        const TAtomInfo& info = LineAtoms[std::size_t(i)];
        TLineBreakStyle style = lbsNone;
        if (!info.Atom || !AtomBreakOpportunity(*info.Atom, AProperties, style))
            continue;
        const int previousEnd = i > 0 ? AtomEnd(LineAtoms[std::size_t(i - 1)]) : info.Shift;
        const int followingShift = i + 1 < count ? LineAtoms[std::size_t(i + 1)].Shift : AtomEnd(info);
        int end = 0;
        int next = 0;
        switch (style) {
        case lbsAfter:
            end = AtomEnd(info);
            next = followingShift;
            break;
        case lbsDuplicate:
            end = AtomEnd(info);
            next = info.Shift;
            break;
        case lbsNone:
            end = previousEnd;
            next = followingShift;
            break;
        default:
            end = previousEnd;
            next = info.Shift;
            break;
        }
        if (end - start > 0)
            widths.push_back(end - start);
        start = next;
        if (!seenBreak) {
            seenBreak = true;
            AFirstIndent = start;
        }
    }
    if (count > 0 && AtomEnd(LineAtoms.back()) - start > 0)
        widths.push_back(AtomEnd(LineAtoms.back()) - start);
    return widths;
}

// The first align point found wins. A marker's offset is the shift of the first later atom whose
// left side is not a space, or the marker's own shift when there is none. A nested point is
// reported as the item's shift plus its inner offset.
bool TLineInfo::HaveAlignPoint(int& AOffset) const
{
    const int count = int(LineAtoms.size());
    for (int i = 0; i < count; ++i) {
        const TAtomInfo& info = LineAtoms[std::size_t(i)];
        if (!info.Atom)
            continue;
        if (IsLineAlignPoint(*info.Atom)) {
            AOffset = info.Shift;
            for (int j = i + 1; j < count; ++j) {
                const TMathAtom* next = LineAtoms[std::size_t(j)].Atom;
                if (next && next->GetSideClass(0) != macSpace) {
                    AOffset = LineAtoms[std::size_t(j)].Shift;
                    break;
                }
            }
            return true;
        }
        int inner = 0;
        if (info.Atom->ViewInfo() && info.Atom->ViewInfo()->HaveAlignPoint(inner)) {
            AOffset = info.Shift + inner;
            return true;
        }
    }
    return false;
}

// Searches like HaveAlignPoint but marks the point itself. The marker gets the x offset to the
// next non-space atom and spans the line's height above and depth below its baseline. Entries
// without a view info are skipped.
bool TLineInfo::SetAlignPoint() const
{
    const int count = int(LineAtoms.size());
    for (int i = 0; i < count; ++i) {
        const TAtomInfo& info = LineAtoms[std::size_t(i)];
        TCustomMathViewInfo* view = info.Atom ? info.Atom->ViewInfo() : nullptr;
        if (!view)
            continue;
        if (IsLineAlignPoint(*info.Atom)) {
            int x = 0;
            for (int j = i + 1; j < count; ++j) {
                const TMathAtom* next = LineAtoms[std::size_t(j)].Atom;
                if (next && next->GetSideClass(0) != macSpace) {
                    x = LineAtoms[std::size_t(j)].Shift - info.Shift;
                    break;
                }
            }
            view->SetAlignPointRect(x, -LineLayout.Height, LineLayout.Depth);
            return true;
        }
        if (view->SetAlignPoint(LineLayout))
            return true;
    }
    return false;
}

// Matches only the exact atom, not copies of it.
int TLineInfo::FindAtom(const TMathAtom* AAtom) const
{
    for (std::size_t i = 0; i < LineAtoms.size(); ++i) {
        if (LineAtoms[i].Atom == AAtom)
            return int(i);
    }
    return -1;
}

int TLineInfo::FindFirstAtomOrClone(const TMathAtom* AAtom) const
{
    for (std::size_t i = 0; i < LineAtoms.size(); ++i) {
        if (IsAtomOrCloneOf(LineAtoms[i], AAtom))
            return int(i);
    }
    return -1;
}

int TLineInfo::FindLastAtomOrClone(const TMathAtom* AAtom) const
{
    for (int i = int(LineAtoms.size()) - 1; i >= 0; --i) {
        if (IsAtomOrCloneOf(LineAtoms[std::size_t(i)], AAtom))
            return i;
    }
    return -1;
}

// Skips copies, so the result is the first entry not marked as a copy. Returns null when every
// entry is a copy.
TMathAtom* TLineInfo::GetFirstAtom() const
{
    for (const TAtomInfo& info : LineAtoms) {
        if (!info.IsClone)
            return info.Atom;
    }
    return nullptr;
}

TMathAtom* TLineInfo::GetLastAtom() const
{
    for (auto it = LineAtoms.rbegin(); it != LineAtoms.rend(); ++it) {
        if (!it->IsClone)
            return it->Atom;
    }
    return nullptr;
}

// The rectangle starts at the start entry's shift, or at the line start when that index is out of
// range. It ends at the end entry's right edge, where a negative end index means the last entry.
// An empty line gets zero width at OffsetX.
TRect TLineInfo::GetSelectionRect(int AStartIndex, int AEndIndex) const
{
    const int count = int(LineAtoms.size());
    int left = OffsetX;
    if (AStartIndex >= 0 && AStartIndex < count)
        left += LineAtoms[std::size_t(AStartIndex)].Shift;
    int right = OffsetX;
    const int end = AEndIndex < 0 ? count - 1 : std::min(AEndIndex, count - 1);
    if (end >= 0)
        right += AtomEnd(LineAtoms[std::size_t(end)]);
    return TRect(left, OffsetY - LineLayout.Height, right, OffsetY + LineLayout.Depth);
}

// Returns the line index and sets AIndex to the position within that line; both are -1 when the
// atom is on no line.
int TLines::FindLine(const TMathAtom* AAtom, int& AIndex) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        AIndex = (*this)[i]->FindAtom(AAtom);
        if (AIndex >= 0)
            return int(i);
    }
    AIndex = -1;
    return -1;
}

int TLines::FindFirstLine(const TMathAtom* AAtom, int& AIndex) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        AIndex = (*this)[i]->FindFirstAtomOrClone(AAtom);
        if (AIndex >= 0)
            return int(i);
    }
    AIndex = -1;
    return -1;
}

int TLines::FindLastLine(const TMathAtom* AAtom, int& AIndex) const
{
    for (int i = int(size()) - 1; i >= 0; --i) {
        AIndex = (*this)[std::size_t(i)]->FindLastAtomOrClone(AAtom);
        if (AIndex >= 0)
            return i;
    }
    AIndex = -1;
    return -1;
}

// Returns the first line whose bottom, OffsetY plus depth, reaches AY. A point below every line
// gives the last line, and an empty list of lines gives -1.
int TLines::FindLineBy(int AY) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        const TLineInfo& line = *(*this)[i];
        if (line.OffsetY + line.LineLayout.Depth >= AY)
            return int(i);
    }
    return int(size()) - 1;
}
