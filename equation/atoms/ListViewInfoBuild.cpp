/*
 * Builds the lines of an atom list. BuildLines measures each item, stretches delimiters and
 * stretchy items to what they enclose, then keeps one line or splits the row at forced breaks.
 * When the top list is wider than its limit, it also breaks the lines automatically and stacks
 * them again. GetBodyLayout then aligns the lines horizontally, moves the atoms into place and
 * hands the lines to the edit info. CloneForBreak makes the operator copies that duplicate-style
 * breaks put at line starts; each copy takes the original's stretch target and ordinary-binary
 * spacing. FCloneList, FHiddenAtBreak, FTargets and FOrdinaryBins are reset at the start of each
 * BuildLines.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/ListEditInfo.h"
#include "equation/atoms/ListLineBreak.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathBytePacking.h"

#include <algorithm>

namespace {

// The property through which an operator atom's character is set.
constexpr int BrokenOperatorCharProperty = 3;

// Creates the view info on demand, so callers can always dereference the result.
TCustomMathViewInfo& ItemViewInfo(TMathAtom& AItem, const TEquationLayoutInfo& ALayoutInfo)
{
    if (!AItem.ViewInfo())
        AItem.InitViewInfo(ALayoutInfo, TDrawInfoParams());
    return *AItem.ViewInfo();
}

// Whether an atom's break is forced depends on whether it sits in display style, cramped or not.
bool IsDisplayStyleItem(TMathAtom& AItem)
{
    const TMathStyle style = AItem.GetActualStyle();
    return style == msDisplayStyle || style == msDisplayStyleCramped;
}

// A default size falls back to the given math constant; any other size is converted with the
// layout info.
int LineSpacingSize(const TTeXSize& ASize, TMathConst ADefault, const TEquationLayoutInfo& ALayoutInfo)
{
    return ASize.IsDefault() ? ALayoutInfo.GetMathConstDefault(ADefault) : ASize.DefaultSize(ALayoutInfo);
}

} // namespace

// Kinds, as read here: 0 means nothing to stretch, 2 means stretch to the enclosing pair's
// contents, -1 means stretch to the next item, and any other nonzero kind stretches only as a pair
// edge. A stretched item's kind is set to 0, so each item stretches at most once. Every target is
// stored in FTargets for later copies.
void TMathListViewInfo::StretchItems(const TEquationLayoutInfo& ALayoutInfo, std::vector<TLayoutData>& ABoxes,
                                     std::vector<int>& AKinds)
{
    const auto& items = List().List();
    const int count = int(items.size());
    std::vector<TDelimiterClass> classes(items.size());
    for (int i = 0; i < count; ++i)
        classes[std::size_t(i)] = items[std::size_t(i)]->DelimiterClass();
    auto stretch = [&](int AIndex, const TLayoutData& ATarget) {
        TMathAtom& item = *items[std::size_t(AIndex)];
        ABoxes[std::size_t(AIndex)] =
            ItemViewInfo(item, ALayoutInfo).GetFullLayout(ALayoutInfo, ATarget, FChildLimit);
        FTargets[&item] = ATarget;
        AKinds[std::size_t(AIndex)] = 0;
    };
    // Innermost pairs first: the last opening delimiter and the closing one after it.
    for (;;) {
        // Takes the last opening delimiter and the first closing one after it, which is always an
        // innermost pair. Both are then set to dcNotDefine, so the next loop finds the enclosing
        // pair, whose target reads the already stretched inner boxes. For "( a ( b ) c )", the
        // inner pair at 2..4 stretches to b first, then the pair at 0..6 stretches to a, the inner
        // parentheses and c. An opening delimiter with no closer reaches to the end of the list. A
        // closer with no opener is never found by this loop.
        const auto openIt = std::find(classes.rbegin(), classes.rend(), dcLeft);
        if (openIt == classes.rend())
            break;
        const int open = int(classes.rend() - openIt) - 1;
        const auto closeIt = std::find(classes.begin() + open + 1, classes.end(), dcRight);
        const int close = closeIt == classes.end() ? -1 : int(closeIt - classes.begin());
        const int end = close < 0 ? count : close;
        TLayoutData target;
        for (int i = open + 1; i < end; ++i) {
            target.Height = std::max(target.Height, ABoxes[std::size_t(i)].Height);
            target.Depth = std::max(target.Depth, ABoxes[std::size_t(i)].Depth);
        }
        for (int i = open + 1; i < end; ++i) {
            if (AKinds[std::size_t(i)] != 2)
                continue;
            stretch(i, target);
            // A stretched item can grow beyond its first target, and the pair edges then take the
            // larger size.
            target.Height = std::max(target.Height, ABoxes[std::size_t(i)].Height);
            target.Depth = std::max(target.Depth, ABoxes[std::size_t(i)].Depth);
        }
        for (const int edge : {open, close}) {
            if (edge < 0)
                continue;
            classes[std::size_t(edge)] = dcNotDefine;
            if (AKinds[std::size_t(edge)] != 0)
                stretch(edge, target);
        }
    }
    // Runs right to left so that item i reads item i+1's box after that item has already
    // stretched. The last item stretches to an empty box.
    for (int i = count - 1; i >= 0; --i) {
        if (AKinds[std::size_t(i)] == -1)
            stretch(i, i + 1 < count ? ABoxes[std::size_t(i + 1)] : TLayoutData());
    }
}

// Items without a forced break join the current line. A line that has been pushed is finished, and
// current always points to the line being filled. An item whose style falls to the default branch
// ends the line without being put on either line.
std::unique_ptr<TLines> TMathListViewInfo::DistributeForcedBreaks(const TEquationLayoutInfo& ALayoutInfo,
                                                                  const std::vector<TLayoutData>& ABoxes)
{
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    const auto& items = List().List();
    auto lines = std::make_unique<TLines>();
    auto current = std::make_unique<TLineInfo>(true);
    auto startLine = [&] {
        lines->push_back(std::move(current));
        current = std::make_unique<TLineInfo>(true);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        TMathAtom* item = items[i].get();
        TLineBreakStyle style = lbsNone;
        int alignAt = 0;
        if (!item->GetForcedBreak(IsDisplayStyleItem(*item), style, alignAt)) {
            current->AddAtom(item, false, ABoxes[i]);
            continue;
        }
        if (style == lbsAuto)
            style = properties.BreakStyle();
        switch (style) {
        // The original stays where it is and the copy goes to the other side of the break. When
        // the copy turned a minus into a plus and the style is sbsPlusBefore, the plus ends the
        // current line and the original starts the next line.
        case lbsDuplicate: {
            bool changed = false;
            TLayoutData box;
            TMathAtom* clone = CloneForBreak(*item, ALayoutInfo, changed, box);
            if (changed && properties.SubtractBreakStyle() == sbsPlusBefore) {
                current->AddAtom(clone, true, box);
                startLine();
                current->AddAtom(item, false, ABoxes[i]);
            } else {
                current->AddAtom(item, false, ABoxes[i]);
                startLine();
                current->AddAtom(clone, true, box);
            }
            current->HaveOtherAtom = true;
            break;
        }
        case lbsAfter:
        case lbsNone:
            current->AddAtom(item, false, ABoxes[i]);
            startLine();
            break;
        case lbsBefore:
            startLine();
            current->AddAtom(item, false, ABoxes[i]);
            current->HaveOtherAtom = true;
            break;
        default:
            startLine();
            break;
        }
        // With left alignment, the new line records the breaking item and, when the item gives a
        // positive alignAt, the number of the first line's operator to line up under.
        if (properties.BreakAlign() == aaLeft) {
            current->BreakAlignAtom = item;
            if (alignAt > 0)
                current->BreakAlignAt = alignAt;
        }
    }
    if (!current->LineAtoms.empty())
        lines->push_back(std::move(current));
    for (const auto& line : *lines)
        LayoutLine(*line, ALayoutInfo);
    // FindBreakShift counts operators from 1. For example, BreakAlignAt 2 with the first line's
    // second operator at Shift 140 gives the line an OffsetX of 140.
    for (std::size_t i = 1; i < lines->size(); ++i) {
        TLineInfo& line = *(*lines)[i];
        if (line.BreakAlignAt > 0)
            line.OffsetX = lines->front()->FindBreakShift(line.BreakAlignAt);
    }
    return lines;
}

// A single line gives its own box. Otherwise each baseline sits below the previous one by the
// larger of the line shift and previous depth + this height + gap. For example, shift 24, previous
// depth 5, height 12 and gap 4 give max(24, 21) = 24. Height comes from the first line, depth from
// the last line's y plus its depth, and width from the widest line, with OffsetX added when
// AWithOffsets is set.
void TMathListViewInfo::PlaceLinesVertically(TLines& ALines, const TEquationLayoutInfo& ALayoutInfo,
                                             TLayoutData& ALayout, bool AWithOffsets) const
{
    if (ALines.empty())
        return;
    if (ALines.size() == 1) {
        ALayout = ALines.front()->LineLayout;
        return;
    }
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    const int shift = LineSpacingSize(properties.LineShift(), mcBaseLineHeight, ALayoutInfo);
    const int gap = LineSpacingSize(properties.LineGap(), mcMatrixVerticalGapMin, ALayoutInfo);
    if (!AWithOffsets)
        ALines.front()->RemoveItalicCorrection();
    ALayout = ALines.front()->LineLayout;
    int y = 0;
    for (std::size_t i = 1; i < ALines.size(); ++i) {
        TLineInfo& line = *ALines[i];
        const TLineInfo& previous = *ALines[i - 1];
        line.RemoveItalicCorrection();
        ALayout.Width = std::max(ALayout.Width, line.LineLayout.Width + (AWithOffsets ? line.OffsetX : 0));
        y += std::max(shift, previous.LineLayout.Depth + line.LineLayout.Height + gap);
        line.OffsetY = y;
        ALayout.Depth = y + line.LineLayout.Depth;
    }
}

std::unique_ptr<TLines> TMathListViewInfo::BuildLines(const TEquationLayoutInfo& ALayoutInfo,
                                                      const TWidthLimit& ALimit, TLayoutData& ALayout)
{
    FCloneList.clear();
    FHiddenAtBreak.clear();
    FTargets.clear();
    FLinesCount = 0;
    // Children get the same width but with the break flag cleared, so only the list this pass
    // started at breaks lines automatically.
    FChildLimit = ALimit;
    FChildLimit.Flag = false;
    const auto& items = List().List();
    // The spacing of binary operators is decided on the whole row before any break, so a split
    // cannot change which operators count as ordinary.
    FOrdinaryBins = FindOrdinaryBins(items);
    // An empty list takes the base layout and returns no lines, so FLinesCount stays 0.
    if (items.empty()) {
        ALayout = TCustomMathViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
        return std::make_unique<TLines>();
    }
    const std::size_t count = items.size();
    std::vector<TLayoutData> boxes(count);
    std::vector<int> kinds(count);
    for (std::size_t i = 0; i < count; ++i) {
        TCustomMathViewInfo& info = ItemViewInfo(*items[i], ALayoutInfo);
        boxes[i] = info.CalcLayout(ALayoutInfo, FChildLimit);
        kinds[i] = info.GetStretchKind();
    }
    // Skips the stretch pass when no item can stretch.
    if (std::any_of(kinds.begin(), kinds.end(), [](int AKind) { return AKind != 0; }))
        StretchItems(ALayoutInfo, boxes, kinds);

    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    const bool forced =
        properties.EnableBreaks() && std::any_of(items.begin(), items.end(), [](const TMathAtomPtr& AItem) {
            TLineBreakStyle style = lbsNone;
            int alignAt = 0;
            return AItem->GetForcedBreak(IsDisplayStyleItem(*AItem), style, alignAt);
        });
    std::unique_ptr<TLines> lines;
    if (forced) {
        lines = DistributeForcedBreaks(ALayoutInfo, boxes);
        PlaceLinesVertically(*lines, ALayoutInfo, ALayout, false);
    } else {
        lines = std::make_unique<TLines>();
        auto line = std::make_unique<TLineInfo>(true);
        for (std::size_t i = 0; i < count; ++i)
            line->AddAtom(items[i].get(), false, boxes[i]);
        LayoutLine(*line, ALayoutInfo);
        ALayout = line->LineLayout;
        lines->push_back(std::move(line));
    }

    // Automatic breaking needs the flagged top limit, breaks and automatic breaks enabled, a
    // nonzero limit, and content wider than that limit. The lines are then stacked again with
    // OffsetX counted in the width.
    if (ALimit.Flag && properties.EnableBreaks() && properties.EnableAutoBreaks() && ALimit.Width != 0 &&
        ALimit.Width < ALayout.Width) {
        // On a single unbroken line, the italic correction is folded into the width before it is
        // measured for splitting.
        if (lines->size() == 1)
            lines->front()->RemoveItalicCorrection();
        const int indent = AutoBreakIndent(*lines, ALimit.Width, ALayoutInfo);
        BreakLinesAutomatically(*this, *lines, ALimit.Width, indent, ALayoutInfo);
        PlaceLinesVertically(*lines, ALayoutInfo, ALayout, true);
    }
    // Only the first line that accepts an align point gets one.
    if (properties.IsShowNPSymbol(mpsAlignPoint)) {
        for (const auto& line : *lines) {
            if (line->SetAlignPoint())
                break;
        }
    }
    FLinesCount = int(lines->size());
    return lines;
}

// The target width is the content width, or the limit when that is smaller; a limit of 0 means no
// limit. For example, a target of 300 with a centred 200-wide manual line gives OffsetX 50.
// Automatic lines move only under right-aligned wrapping. A single line is never offset.
TLayoutData TMathListViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                             const TWidthLimit& ALimit)
{
    TLayoutData layout;
    std::unique_ptr<TLines> lines = BuildLines(ALayoutInfo, ALimit, layout);
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    const int target = ALimit.Width == 0 ? layout.Width : std::min(ALimit.Width, layout.Width);
    if (lines->size() > 1) {
        for (const auto& line : *lines) {
            const int width = line->LineLayout.Width;
            if (line->ManualBreak && width < target) {
                if (properties.BreakAlign() == aaRight)
                    line->OffsetX = target - width;
                else if (properties.BreakAlign() == aaCenter)
                    line->OffsetX = (target - width) / 2;
            } else if (!line->ManualBreak && properties.AutoWrapType() == awtRightAlign && width < target) {
                line->OffsetX = target - width;
            }
        }
    }
    // Atom positions become final here from each line's offsets plus the atom's shift. Unless
    // editing hands the lines to the edit info, they are freed on return, and only the moved atoms
    // remain.
    for (const auto& line : *lines)
        line->OffsetAtoms();
    FLinesCount = int(lines->size());
    if (ALayoutInfo.EditProperties) {
        if (auto* edit = dynamic_cast<TMathListEditInfo*>(FAtom->EditInfo()))
            edit->SetLines(std::move(lines));
    }
    return layout;
}

// The copy is made through the list atom. A subtraction operator whose character property can be
// set is rewritten to "+", unless the subtract break style is sbsDuplicate, and AChanged reports
// that change. The new code point is written as the bytes of a quint32.
TMathAtom* TMathListViewInfo::CloneForBreak(TMathAtom& AAtom, const TEquationLayoutInfo& ALayoutInfo,
                                            bool& AChanged, TLayoutData& ALayout)
{
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    TMathAtomPtr copy = FAtom->CloneAtom(&AAtom);
    AChanged = false;
    if (AAtom.IsOperator() && !AAtom.IsAtomList() && copy->CanSetAtomProperty(BrokenOperatorCharProperty) &&
        properties.IsSubtractChar(AAtom.GetCodePoint()) && properties.SubtractBreakStyle() != sbsDuplicate) {
        const quint32 plus = U'+';
        copy->SetAtomProperty(BrokenOperatorCharProperty, WriteToBytes(&plus, sizeof(plus)));
        AChanged = true;
    }
    copy->InitViewInfo(ALayoutInfo, TDrawInfoParams());
    // The copy is measured, and then stretched to the original's recorded target if the original
    // was stretched, so both have the same size.
    ALayout = copy->ViewInfo()->CalcLayout(ALayoutInfo, FChildLimit);
    if (const auto target = FTargets.find(&AAtom); target != FTargets.end())
        ALayout = copy->ViewInfo()->GetFullLayout(ALayoutInfo, target->second, FChildLimit);
    // Setting the owner lets hit testing and the lookups that include copies map the copy back to
    // its original. Copying the ordinary-binary entry gives the copy the original's spacing.
    copy->SetOwner(&AAtom);
    if (const auto ordinary = FOrdinaryBins.find(&AAtom); ordinary != FOrdinaryBins.end()) {
        const TOrdinaryBinSides sides = ordinary->second;
        FOrdinaryBins[copy.get()] = sides;
    }
    // FCloneList owns the copy until the next BuildLines or Clear.
    FCloneList.push_back(std::move(copy));
    return FCloneList.back().get();
}
