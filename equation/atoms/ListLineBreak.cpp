/*
 * Splits the too-wide lines of a laid-out atom list into several lines and chooses the indent for
 * the lines it adds. BreakLinesAutomatically visits lines from last to first and, for each line
 * wider than the limit, builds a TLineSplitter. The splitter takes break positions from tables
 * computed once over the original line and lays out anew only the few atoms at the start of each
 * remainder, splitting again until the remainder fits. Each split leaves the current line with its
 * atoms and makes a new line that has only its box; FillRemainder gives the final line its atoms
 * before the new lines are inserted after the original.
 */
#include "equation/atoms/ListLineBreak.h"

#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

int InfoEnd(const TAtomInfo& AInfo)
{
    return AInfo.Shift + AInfo.Layout.Width;
}

bool BreaksBeforeAtom(TLineBreakStyle AStyle)
{
    // Breaking before an atom, or dropping it at the break, ends the line at the previous atom's
    // right edge; the other styles end the line after the atom itself.
    return AStyle == lbsBefore || AStyle == lbsNone;
}

// The positions of the line being split, computed once. The line still to split is an
// optional copied operator followed by a suffix of these atoms; its first atoms are laid
// out anew (the head) and the rest keeps these positions moved left by Delta, since the
// placement after a non-space atom depends only on that atom.
class TLineSplitter
{
public:
    TLineSplitter(TMathListViewInfo& AView, const TEquationLayoutInfo& ALayoutInfo, const TLineInfo& ALine)
        : FView(AView), FLayoutInfo(ALayoutInfo), FProperties(ListLayoutProperties(ALayoutInfo)),
          FAtoms(ALine.LineAtoms), FHaveOther(ALine.HaveOtherAtom)
    {
        const int count = int(FAtoms.size());
        FOpportunity.assign(std::size_t(count), false);
        FStyle.assign(std::size_t(count), lbsNone);
        // key[i] is where the line would end if broken at atom i; INT_MAX marks atoms that cannot
        // break, and atom 0, which has no predecessor to end on.
        std::vector<int> key(std::size_t(count), INT_MAX);
        for (int i = 0; i < count; ++i) {
            TLineBreakStyle style = lbsNone;
            if (!AtomBreakOpportunity(*At(i).Atom, FProperties, style))
                continue;
            FOpportunity[std::size_t(i)] = true;
            FStyle[std::size_t(i)] = style;
            if (i > 0)
                key[std::size_t(i)] = BreaksBeforeAtom(style) ? InfoEnd(At(i - 1)) : InfoEnd(At(i));
        }
        // These are suffix tables with one sentinel entry at count. FSuffixMinKey[i] is the
        // smallest key from i on, which never decreases as i grows and so can be binary searched.
        // FNextOpportunity[i] is the first breakable atom from i on, or count.
        FSuffixMinKey.assign(std::size_t(count) + 1, INT_MAX);
        FSuffixMaxEnd.assign(std::size_t(count) + 1, INT_MIN);
        FNextOpportunity.assign(std::size_t(count) + 1, count);
        FSuffixMaxHeight.assign(std::size_t(count) + 1, INT_MIN);
        FSuffixMaxDepth.assign(std::size_t(count) + 1, INT_MIN);
        for (int i = count - 1; i >= 0; --i) {
            const std::size_t u = std::size_t(i);
            FSuffixMinKey[u] = std::min(key[u], FSuffixMinKey[u + 1]);
            FSuffixMaxEnd[u] = std::max(InfoEnd(At(i)), FSuffixMaxEnd[u + 1]);
            FNextOpportunity[u] = FOpportunity[u] ? i : FNextOpportunity[u + 1];
            // After a non-space atom, spaces take no part in the line's height and depth.
            const bool space = At(i).Atom->GetSideClass(0) == macSpace;
            FSuffixMaxHeight[u] = std::max(space ? INT_MIN : At(i).Layout.Height, FSuffixMaxHeight[u + 1]);
            FSuffixMaxDepth[u] = std::max(space ? INT_MIN : At(i).Layout.Depth, FSuffixMaxDepth[u + 1]);
        }
        FTailStart = 0;
    }

    // Splits ALine at AWidth: the line itself (AOriginal) or the last line this splitter
    // made, which receives its atoms now. The new line has its box but no atoms yet; null
    // when the line cannot break.
    std::unique_ptr<TLineInfo> Split(TLineInfo& ALine, bool AOriginal, int AWidth)
    {
        const int count = Count();
        // Position 0, and also position 1 when HaveOther is set, is never a break point, so each
        // line keeps at least one atom of its own and the break never falls on a fresh copy at the
        // front.
        const int start = FHaveOther ? 2 : 1;
        if (count <= start)
            return nullptr;
        const int breakIndex = FindBreak(start, AWidth);
        if (breakIndex < 0)
            return nullptr;
        const TLineBreakStyle style = StyleAt(breakIndex);
        // Example: a break-before atom at position 5 ends the line at atom 4's right edge and
        // moves atom 5 on; a break-after or duplicate atom stays on this line, so keep is 6.
        const int breakPosition = BreaksBeforeAtom(style) ? EndAt(breakIndex - 1) : EndAt(breakIndex);
        const int keep = style == lbsAfter || style == lbsDuplicate ? breakIndex + 1 : breakIndex;
        const int breakAtom = AtomIndex(breakIndex);
        const TAtomInfo broken = InfoAt(breakIndex);

        if (AOriginal) {
            // The original line still holds exactly the stored atoms, so truncating it is enough;
            // a line made by this splitter has no atoms yet and is filled from the current head
            // and tail.
            ALine.LineAtoms.resize(std::size_t(keep));
        } else {
            ALine.LineAtoms.clear();
            for (int i = 0; i < keep; ++i)
                ALine.LineAtoms.push_back(InfoAt(i));
        }
        ALine.LineLayout.Width = breakPosition;

        std::optional<TAtomInfo> front;
        int suffix = breakAtom + 1;
        bool haveOther = false;
        // Before moves the break atom itself to the front of the next line; none hides it and
        // skips it; after just continues past it. Duplicate puts a copy at the front of the next
        // line, unless the copy changed and the subtract break style is sbsPlusBefore: then the
        // copy replaces the atom on this line, which is laid out again, and the original starts
        // the next line.
        if (style == lbsBefore) {
            suffix = breakAtom;
            haveOther = true;
        } else if (style == lbsNone) {
            FView.HideAtBreak(broken.Atom);
        } else if (style == lbsDuplicate) {
            bool changed = false;
            TLayoutData box;
            TMathAtom* clone = FView.CloneForBreak(*broken.Atom, FLayoutInfo, changed, box);
            if (changed && FProperties.SubtractBreakStyle() == sbsPlusBefore) {
                ALine.LineAtoms.back() = {clone, true, box, 0};
                FView.LayoutLine(ALine, FLayoutInfo);
                suffix = breakAtom;
            } else {
                front = TAtomInfo{clone, true, box, 0};
            }
            haveOther = true;
        }
        RecalcSplitLineBox(ALine);
        // The break atom carried to the front keeps its copy mark only if it already was a copy.
        StartRemainder(front, suffix, haveOther, style == lbsBefore && broken.IsClone);

        auto line = std::make_unique<TLineInfo>(false);
        line->HaveOtherAtom = haveOther;
        // The new line's box comes from the relaid head and the stored suffix maxima, without
        // laying out its tail.
        line->LineLayout = RemainderBox();
        return line;
    }

    // The last line made, unsplit, receives its atoms.
    void FillRemainder(TLineInfo& ALine) const
    {
        const int count = Count();
        ALine.LineAtoms.clear();
        ALine.LineAtoms.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            ALine.LineAtoms.push_back(InfoAt(i));
    }

private:
    const TAtomInfo& At(int AIndex) const { return FAtoms[std::size_t(AIndex)]; }
    // The line being split is the relaid head followed by the stored atoms from FTailStart.
    int Count() const { return int(FHead.size()) + int(FAtoms.size()) - FTailStart; }
    // The index among the kept atoms of the line's AIndex-th atom; -1 for a fresh copy.
    int AtomIndex(int AIndex) const
    {
        const int head = int(FHead.size());
        if (AIndex >= head)
            return FTailStart + AIndex - head;
        // Head atoms map back from FSuffix, one position further along when a fresh copy sits at
        // head position 0.
        if (FHasFront)
            return AIndex == 0 ? -1 : FSuffix + AIndex - 1;
        return FSuffix + AIndex;
    }
    TAtomInfo InfoAt(int AIndex) const
    {
        const int head = int(FHead.size());
        if (AIndex < head)
            return FHead[std::size_t(AIndex)];
        // Atoms carried onto a new line are its own, copies or not.
        TAtomInfo info = At(FTailStart + AIndex - head);
        // Tail atoms keep their stored offsets, moved left by the head's relayout.
        info.Shift -= FDelta;
        info.IsClone = info.IsClone && FHead.empty();
        return info;
    }
    int EndAt(int AIndex) const { return InfoEnd(InfoAt(AIndex)); }
    bool OpportunityAt(int AIndex, TLineBreakStyle& AStyle) const
    {
        const int atom = AtomIndex(AIndex);
        if (atom >= 0) {
            AStyle = FStyle[std::size_t(atom)];
            return FOpportunity[std::size_t(atom)];
        }
        // The fresh copy is not in the tables, so its break opportunity is asked for directly.
        return AtomBreakOpportunity(*FHead[0].Atom, FProperties, AStyle);
    }
    TLineBreakStyle StyleAt(int AIndex) const
    {
        TLineBreakStyle style = lbsNone;
        OpportunityAt(AIndex, style);
        return style;
    }

    // The last atom from AStart whose break position fits AWidth, else the first one that
    // can break at all; -1 for none.
    int FindBreak(int AStart, int AWidth) const
    {
        const int head = int(FHead.size());
        const int count = Count();
        // Atoms whose position and that of their predecessor keep the stored positions.
        const int firstKept = std::max(AStart, FHead.empty() ? 0 : head + 1);
        if (firstKept < count) {
            const int from = AtomIndex(firstKept);
            // Stored keys are in the original line's coordinates, so the width is shifted by
            // FDelta, added in long long so the sum cannot overflow int.
            const long long limit = (long long)AWidth + FDelta;
            const auto begin = FSuffixMinKey.begin() + from;
            const auto end = FSuffixMinKey.begin() + int(FAtoms.size());
            // upper_bound finds the first suffix minimum above the limit, and the entry before it
            // is the last atom whose own key fits. Example: keys MAX, 40, MAX, 90, 70 give suffix
            // minima 40, 40, 70, 70, 70. With limit 60 the search stops at index 2, so atom 1 (key
            // 40) is the break; with limit 80 it runs to the end and atom 4 (key 70) is chosen.
            const int found = int(std::upper_bound(begin, end, limit,
                                                   [](long long ALimit, int AKey) { return ALimit < AKey; }) -
                                  FSuffixMinKey.begin()) -
                              1;
            if (found >= from)
                return head + found - FTailStart;
        }
        const int lastHead = std::min(firstKept, count) - 1;
        // The head atoms still in play are checked from the right for a break that fits.
        for (int i = lastHead; i >= AStart; --i) {
            TLineBreakStyle style = lbsNone;
            if (!OpportunityAt(i, style))
                continue;
            if ((BreaksBeforeAtom(style) ? EndAt(i - 1) : EndAt(i)) <= AWidth)
                return i;
        }
        // When nothing fits, the first breakable atom is taken anyway, head first and then the
        // tail, leaving an over-wide line rather than none.
        for (int i = AStart; i <= lastHead; ++i) {
            TLineBreakStyle style = lbsNone;
            if (OpportunityAt(i, style))
                return i;
        }
        if (firstKept < count) {
            const int next = FNextOpportunity[std::size_t(AtomIndex(firstKept))];
            if (next < int(FAtoms.size()))
                return head + next - FTailStart;
        }
        return -1;
    }

    // The remainder: AFront (a copy) and the stored atoms from ASuffix. Its head runs to the
    // first non-space stored atom, laid out now. A copy that moves to the front stays marked
    // as one (AFirstIsClone).
    void StartRemainder(const std::optional<TAtomInfo>& AFront, int ASuffix, bool AHaveOther,
                        bool AFirstIsClone)
    {
        FHaveOther = AHaveOther;
        FHasFront = AFront.has_value();
        FSuffix = ASuffix;
        TLineInfo head(false);
        if (AFront)
            head.LineAtoms.push_back(*AFront);
        int anchor = ASuffix;
        const int count = int(FAtoms.size());
        // The head runs up to the first non-space stored atom, so every later atom's position,
        // which depends only on that non-space predecessor, stays valid once shifted.
        while (anchor < count && At(anchor).Atom->GetSideClass(0) == macSpace)
            ++anchor;
        // If only spaces remain, the head takes every remaining atom and no tail is left.
        const int headEnd = std::min(anchor, count - 1);
        for (int i = ASuffix; i <= headEnd; ++i) {
            head.LineAtoms.push_back(At(i));
            head.LineAtoms.back().IsClone = i == ASuffix && AFirstIsClone;
        }
        FView.LayoutLine(head, FLayoutInfo);
        FHead = std::move(head.LineAtoms);
        FHeadBox = head.LineLayout;
        FTailStart = headEnd + 1;
        // Example: an anchor stored at Shift 300 and laid out at 20 gives FDelta 280, so a tail
        // atom stored at 340 is placed at 60. With no anchor the delta is 0.
        FDelta = anchor < count ? At(anchor).Shift - FHead.back().Shift : 0;
    }

    TLayoutData RemainderBox() const
    {
        TLayoutData box = FHeadBox;
        const int count = int(FAtoms.size());
        if (FTailStart < count) {
            const std::size_t tail = std::size_t(FTailStart);
            // The tail's stored maxima are merged in, with the width shifted like the atoms;
            // spaces were left out of height and depth when the tables were built.
            box.Width = std::max(box.Width, FSuffixMaxEnd[tail] - FDelta);
            box.Height = std::max(box.Height, FSuffixMaxHeight[tail]);
            box.Depth = std::max(box.Depth, FSuffixMaxDepth[tail]);
            // The italic correction is the last atom's, as in RecalcSplitLineBox.
            box.ItalicCorrection = At(count - 1).Layout.ItalicCorrection;
        }
        return box;
    }

    TMathListViewInfo& FView;
    const TEquationLayoutInfo& FLayoutInfo;
    const TEquationProperties& FProperties;
    std::vector<TAtomInfo> FAtoms;
    std::vector<bool> FOpportunity;
    std::vector<TLineBreakStyle> FStyle;
    std::vector<int> FSuffixMinKey;
    std::vector<int> FSuffixMaxEnd;
    std::vector<int> FNextOpportunity;
    std::vector<int> FSuffixMaxHeight;
    std::vector<int> FSuffixMaxDepth;
    bool FHaveOther = false;
    bool FHasFront = false;
    int FSuffix = 0;
    std::vector<TAtomInfo> FHead;
    TLayoutData FHeadBox;
    int FTailStart = 0;
    int FDelta = 0;
};

} // namespace

void RecalcSplitLineBox(TLineInfo& ALine)
{
    // Height and depth are rebuilt from 0 over the atoms; the width is left as the caller set it.
    ALine.LineLayout.Height = 0;
    ALine.LineLayout.Depth = 0;
    ALine.LineLayout.ItalicCorrection = 0;
    for (const TAtomInfo& info : ALine.LineAtoms) {
        ALine.LineLayout.Height = std::max(ALine.LineLayout.Height, info.Layout.Height);
        ALine.LineLayout.Depth = std::max(ALine.LineLayout.Depth, info.Layout.Depth);
    }
    if (!ALine.LineAtoms.empty())
        ALine.LineLayout.ItalicCorrection = ALine.LineAtoms.back().Layout.ItalicCorrection;
}

int AutoBreakIndent(const TLines& ALines, int AMaxWidth, const TEquationLayoutInfo& ALayoutInfo)
{
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    switch (properties.AutoWrapType()) {
    case awtFixedIndent:
        // A fixed indent is capped at half the width: a default size of 300 with width 500 gives
        // 250.
        return std::min(properties.Indent().DefaultSize(ALayoutInfo), AMaxWidth / 2);
    case awtRightAlign:
        return 0;
    default:
        break;
    }
    if (ALines.empty())
        return 0;
    // Otherwise the first line's FillWidths proposes a candidate indent. The first line's first
    // width is dropped, and only later lines wider than the maximum add their widths. The
    // candidate is used only if the widest width plus the candidate stays under the maximum:
    // candidate 50 with widest 420 and width 500 gives 50, while widest 460 gives 0.
    int candidate = 0;
    std::vector<int> widths = ALines.front()->FillWidths(properties, candidate);
    if (!widths.empty())
        widths.erase(widths.begin());
    for (std::size_t i = 1; i < ALines.size(); ++i) {
        if (ALines[i]->LineLayout.Width <= AMaxWidth)
            continue;
        int ignored = 0;
        const std::vector<int> more = ALines[i]->FillWidths(properties, ignored);
        widths.insert(widths.end(), more.begin(), more.end());
    }
    const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    return widest + candidate < AMaxWidth ? candidate : 0;
}

void BreakLinesAutomatically(TMathListViewInfo& AView, TLines& ALines, int AMaxWidth, int AIndent,
                             const TEquationLayoutInfo& ALayoutInfo)
{
    // Walking from the last line keeps the indexes of lines not yet visited valid while new lines
    // are inserted after the current one, and the inserted lines are never visited again.
    for (int index = int(ALines.size()) - 1; index >= 0; --index) {
        TLineInfo& line = *ALines[std::size_t(index)];
        // The line's horizontal offset counts against the width only when it has an alignment
        // position and a positive offset.
        const int offset = line.BreakAlignAt >= 1 && line.OffsetX >= 1 ? line.OffsetX : 0;
        if (AMaxWidth >= offset + line.LineLayout.Width)
            continue;
        const int room = AMaxWidth - AIndent;
        // The first line and manually broken lines get the full width less their offset; other
        // lines get the width less the indent, less their offset too.
        const int firstWidth = index == 0 || line.ManualBreak ? AMaxWidth - offset : room - offset;
        TLineSplitter splitter(AView, ALayoutInfo, line);
        std::vector<std::unique_ptr<TLineInfo>> added;
        std::unique_ptr<TLineInfo> next = splitter.Split(line, true, firstWidth);
        while (next) {
            next->OffsetX = AIndent;
            next->RemoveItalicCorrection();
            TLineInfo& current = *next;
            added.push_back(std::move(next));
            // Each added line sits at the indent without italic correction. Splitting stops once a
            // line fits the room, and the splitter carries the state of the last remainder into
            // the next Split.
            if (current.LineLayout.Width <= room)
                break;
            next = splitter.Split(current, false, room);
        }
        // Only the final added line still lacks its atoms.
        if (!added.empty())
            splitter.FillRemainder(*added.back());
        ALines.insert(ALines.begin() + index + 1, std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
    }
}
