/*
 * Computes the horizontal gaps between the atoms of a line, following TeX's inter-atom spacing.
 * FindOrdinaryBins scans a row once and records which edges of binary-operator atoms must be
 * spaced as ordinary. TMathListViewInfo::SpacingClass reads such a record from FOrdinaryBins.
 * LayoutLine walks a line left to right, stores each atom's x in Shift, and adds the mu space that
 * InterAtomMuSpace takes from the table for the two facing edge classes. It also adds italic
 * correction and grows the line's box to cover every atom.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"

#include <algorithm>
#include <array>

namespace {

// Rows: the left atom's right-edge class, columns the right atom's left-edge class, both in
// the order of TMathAtomClass. A negative entry is a space only in display and text styles.
constexpr std::array<std::array<signed char, 10>, 10> InterAtomSpacing = {{
    {0, 3, -4, -5, 0, 0, 0, 0, -3, 0},
    {3, 3, 0, -5, 0, 0, 0, 0, -3, 0},
    {-4, -4, 0, 0, -4, -4, 0, 0, -4, 0},
    {-5, -5, 0, 0, -5, -5, 0, 0, -5, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, -4, -5, 0, 0, 0, 0, -3, 0},
    {-3, -3, 0, -3, -3, -3, -3, -3, -3, 0},
    {-3, 3, -4, -5, -3, 0, 0, -3, -3, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

bool IsScriptLevelStyle(TMathStyle AStyle)
{
    return AStyle >= msScriptStyle;
}

bool LeavesNoLeftOperand(TMathAtomClass AClass)
{
    return AClass == macBin || AClass == macOp || AClass == macRel || AClass == macOpen || AClass == macPunct;
}

bool LeavesNoRightOperand(TMathAtomClass AClass)
{
    return AClass == macRel || AClass == macClose || AClass == macPunct;
}

void MarkOrdinary(TOrdinaryBinSides& ASides, bool ALeft, bool AWhole)
{
    (ALeft ? ASides.Left : ASides.Right) = true;
    if (AWhole)
        ASides.Left = ASides.Right = true;
}

} // namespace

// TeX's rule, in its order: a binary operator that starts the row or follows a binary
// operator, a large operator, a relation, an opening delimiter or punctuation, and one that
// ends the row or stands before a relation, a closing delimiter or punctuation, is spaced as
// an ordinary atom. A group spaces each edge by its own edge atom; a single operator turns
// ordinary as a whole.
std::unordered_map<const TMathAtom*, TOrdinaryBinSides>
FindOrdinaryBins(const std::vector<TMathAtomPtr>& AItems)
{
    std::unordered_map<const TMathAtom*, TOrdinaryBinSides> ordinary;
    const TMathAtom* previous = nullptr;
    TMathAtomClass previousRight = macOrd;
    // When the last non-space atom has a binary right edge, that edge turns ordinary; a lone
    // operator, whose whole class is bin, turns ordinary on both sides.
    auto endOperandless = [&] {
        if (previous && previousRight == macBin)
            MarkOrdinary(ordinary[previous], false, previous->GetSideClass(0) == macBin);
    };
    for (const TMathAtomPtr& item : AItems) {
        if (item->GetSideClass(0) == macSpace)
            continue;
        const bool whole = item->GetSideClass(0) == macBin;
        const TMathAtomClass left = item->GetSideClass(1);
        TMathAtomClass right = item->GetSideClass(2);
        if (LeavesNoRightOperand(left))
            endOperandless();
        // Example: in "- - x" the first "-" starts the row, so it turns ordinary as a whole and
        // passes macOrd on. The second "-" then follows an ordinary edge and stays binary.
        if (left == macBin && (!previous || LeavesNoLeftOperand(previousRight))) {
            MarkOrdinary(ordinary[item.get()], true, whole);
            if (whole)
                right = macOrd;
        }
        previous = item.get();
        previousRight = right;
    }
    // The row's last atom has nothing after it, so a binary right edge there turns ordinary too.
    endOperandless();
    return ordinary;
}

int InterAtomMuSpace(TMathAtomClass ALeft, TMathAtomClass ARight, TMathStyle AStyle)
{
    // Classes ordered after macSpace have no row or column in the table and get no space.
    if (ALeft > macSpace || ARight > macSpace)
        return 0;
    const int entry = InterAtomSpacing[ALeft][ARight];
    if (entry >= 0)
        return entry;
    // Example: an entry of -4 gives 4 mu in display or text style and 0 from script style up.
    return IsScriptLevelStyle(AStyle) ? 0 : -entry;
}

TMathAtomClass TMathListViewInfo::SpacingClass(const TMathAtom& AAtom, int ASide) const
{
    const TMathAtomClass cls = AAtom.GetSideClass(ASide);
    if (cls != macBin)
        return cls;
    const auto found = FOrdinaryBins.find(&AAtom);
    if (found == FOrdinaryBins.end())
        return cls;
    // Only a binary edge recorded as ordinary changes; side 1 reads the left flag, and any other
    // side reads the right one.
    return (ASide == 1 ? found->second.Left : found->second.Right) ? macOrd : cls;
}

void TMathListViewInfo::LayoutLine(TLineInfo& ALine, const TEquationLayoutInfo& ALayoutInfo) const
{
    ALine.LineLayout.Empty();
    std::vector<TAtomInfo>& atoms = ALine.LineAtoms;
    if (atoms.empty())
        return;
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    TLayoutData& box = ALine.LineLayout;
    atoms[0].Shift = 0;
    box.Height = atoms[0].Layout.Height;
    box.Depth = atoms[0].Layout.Depth;
    int x = atoms[0].Layout.Width;
    box.Width = x;
    box.ItalicCorrection = atoms.back().Layout.ItalicCorrection;
    const std::size_t count = atoms.size();
    std::size_t previous = 0;
    std::size_t i = 1;
    while (i < count) {
        TMathAtom* left = atoms[previous].Atom;
        if (left->GetSideClass(0) != macSpace) {
            // Space atoms after a visible atom are laid end to end with no gaps and do not update
            // previous, so the spacing below is measured between the visible atoms on either side
            // of them.
            while (i < count && atoms[i].Atom->GetSideClass(0) == macSpace) {
                atoms[i].Shift = x;
                x += atoms[i].Layout.Width;
                box.Width = std::max(box.Width, x);
                ++i;
            }
            if (i == count)
                break;
            TMathAtom* right = atoms[i].Atom;
            // The two styles combine as the later one in TMathStyle order, which decides whether a
            // negative table entry counts.
            const TMathStyle style = std::max(left->GetActualStyle(), right->GetActualStyle());
            TEquationManager& manager = *ALayoutInfo.GetManager(left->GetFontname(properties.Fontname()));
            TMathSizeEx sizeEx;
            const TMathSize size = manager.GetMinMathSize(
                properties.FontsizeDouble(), ALayoutInfo.PixelsPerInch, left->GetAtomSize(),
                left->GetAtomSizeEx(), right->GetAtomSize(), right->GetAtomSizeEx(), sizeEx);
            const int mu = InterAtomMuSpace(SpacingClass(*left, 2), SpacingClass(*right, 1), style);
            if (mu != 0)
                x += manager.GetMuSpace(ALayoutInfo.PixelsPerInch, properties.FontsizeDouble(), mu, style,
                                        size, sizeEx);
            // An italic atom's overhang is kept clear only when the next atom is upright; between
            // two italic atoms no correction is added.
            if (left->GetVariant() == mvItalic && right->GetVariant() != mvItalic)
                x += atoms[previous].Layout.ItalicCorrection;
        }
        TAtomInfo& placed = atoms[i];
        placed.Shift = x;
        box.Height = std::max(box.Height, placed.Layout.Height);
        box.Depth = std::max(box.Depth, placed.Layout.Depth);
        x += placed.Layout.Width;
        // Width takes the maximum, so an atom of negative width that moves x back cannot shrink
        // the box.
        box.Width = std::max(box.Width, x);
        previous = i;
        ++i;
    }
}
