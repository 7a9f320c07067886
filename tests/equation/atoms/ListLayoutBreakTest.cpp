/*
 * Checks the row breaker against a slow reference. BreakLinesByScan re-scans each overfull line
 * from its end for every split. The test gives it and BreakLinesAutomatically the same unbroken
 * lines, indent and width for 300 seeded random rows, then compares text dumps of both results.
 * SplitLineByScan makes one split and places the breaking atom by its style. BreakLinesByScan
 * walks lines back to front and keeps splitting each new continuation line until it fits.
 * CopyLines gives the reference its own line objects, and DescribeLines turns both results into
 * comparable strings.
 */
#include "ListLayoutTestKinds.h"

#include "equation/atoms/ListLineBreak.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// For these styles the breaking atom does not end the first line, so the break position is the
// right edge of the atom before it.
bool BreaksBefore(TLineBreakStyle AStyle)
{
    return AStyle == lbsBefore || AStyle == lbsNone;
}

// Right edge of an atom on its line: its shift plus its box width.
int EndOf(const TAtomInfo& AInfo)
{
    return AInfo.Shift + AInfo.Layout.Width;
}

// One automatic break as written down: the line is scanned from its end for every split.
std::unique_ptr<TLineInfo> SplitLineByScan(TMathListViewInfo& AView, TLineInfo& ALine, int AWidth,
                                           const TEquationLayoutInfo& ALayoutInfo)
{
    const TEquationProperties& properties = ListLayoutProperties(ALayoutInfo);
    auto& atoms = ALine.LineAtoms;
    // Index 0 is never a break point, since the first line would be empty. On a line that starts
    // with a carried operator, index 1 is skipped too, so the operator keeps its operand.
    const int start = ALine.HaveOtherAtom ? 2 : 1;
    const int count = int(atoms.size());
    if (count <= start)
        return nullptr;
    // The earliest opportunity is kept as the fallback break, used when no later opportunity fits.
    int first = -1;
    for (int i = start; i < count && first < 0; ++i) {
        TLineBreakStyle style = lbsNone;
        if (AtomBreakOpportunity(*atoms[std::size_t(i)].Atom, properties, style))
            first = i;
    }
    int found = -1;
    TLineBreakStyle foundStyle = lbsNone;
    int position = 0;
    // Scanning back from the end picks the last opportunity whose position fits AWidth. Example:
    // opportunities at 3 and 7 with width 40, where the break at 7 ends at 55 and the one at 3 at
    // 60. Neither fits, and 3 is still taken because it is the first.
    for (int i = count - 1; i >= start && found < 0; --i) {
        TLineBreakStyle style = lbsNone;
        if (!AtomBreakOpportunity(*atoms[std::size_t(i)].Atom, properties, style))
            continue;
        position = BreaksBefore(style) ? EndOf(atoms[std::size_t(i - 1)]) : EndOf(atoms[std::size_t(i)]);
        if (position <= AWidth || i == first) {
            found = i;
            foundStyle = style;
        }
    }
    if (found < 0)
        return nullptr;
    // The first line's width becomes the break position before any atom is removed from it.
    ALine.LineLayout.Width = position;
    auto line = std::make_unique<TLineInfo>(false);
    for (int i = found + 1; i < count; ++i)
        line->AddAtom(atoms[std::size_t(i)].Atom, false, atoms[std::size_t(i)].Layout);
    // Copied before the resize, which keeps the breaking atom as the last one on the first line.
    const TAtomInfo broken = atoms[std::size_t(found)];
    atoms.resize(std::size_t(found + 1));
    // lbsBefore moves the atom to the head of the new line, and lbsNone drops it from both lines.
    // lbsDuplicate puts a copy on the new line, and other styles leave the atom ending the first
    // line.
    switch (foundStyle) {
    case lbsBefore:
        atoms.pop_back();
        line->InsertAtom(0, broken.Atom, broken.IsClone, broken.Layout);
        line->HaveOtherAtom = true;
        break;
    case lbsNone:
        atoms.pop_back();
        break;
    case lbsDuplicate: {
        bool changed = false;
        TLayoutData box;
        TMathAtom* clone = AView.CloneForBreak(*broken.Atom, ALayoutInfo, changed, box);
        // When the copy changed and the subtract style is plus-before, the roles swap. The
        // original goes to the new line and the copy replaces it at the end of the first line,
        // which is laid out again because its last box changed.
        if (changed && properties.SubtractBreakStyle() == sbsPlusBefore) {
            line->InsertAtom(0, broken.Atom, false, broken.Layout);
            atoms.back() = {clone, true, box, 0};
            AView.LayoutLine(ALine, ALayoutInfo);
        } else {
            line->InsertAtom(0, clone, true, box);
        }
        line->HaveOtherAtom = true;
        break;
    }
    default:
        break;
    }
    return line;
}

void BreakLinesByScan(TMathListViewInfo& AView, TLines& ALines, int AMaxWidth, int AIndent,
                      const TEquationLayoutInfo& ALayoutInfo)
{
    // Going from the last line back means lines inserted after index never shift the ones still to
    // be checked.
    for (int index = int(ALines.size()) - 1; index >= 0; --index) {
        TLineInfo* line = ALines[std::size_t(index)].get();
        // A line's own offset counts only when it aligns to a break atom and the offset is
        // positive.
        const int offset = line->BreakAlignAt >= 1 && line->OffsetX >= 1 ? line->OffsetX : 0;
        if (AMaxWidth >= offset + line->LineLayout.Width)
            continue;
        const int room = AMaxWidth - AIndent;
        // The first line and lines after a manual break get the full width. Automatic continuation
        // lines also lose the indent, since they are placed at OffsetX = AIndent.
        const int width = index == 0 || line->ManualBreak ? AMaxWidth - offset : room - offset;
        int insertAt = index + 1;
        std::unique_ptr<TLineInfo> next = SplitLineByScan(AView, *line, width, ALayoutInfo);
        // Each split shortens the current line and yields the rest. The rest is laid out, indented
        // and inserted after it, then split against room again until it fits or no opportunity
        // remains.
        while (next) {
            RecalcSplitLineBox(*line);
            AView.LayoutLine(*next, ALayoutInfo);
            next->OffsetX = AIndent;
            next->RemoveItalicCorrection();
            line = next.get();
            ALines.insert(ALines.begin() + insertAt++, std::move(next));
            if (line->LineLayout.Width <= room)
                break;
            next = SplitLineByScan(AView, *line, room, ALayoutInfo);
        }
    }
}

// The lines as text: flags, box, offsets, then each atom with its copy mark and x.
QString DescribeLines(const TLines& ALines)
{
    QStringList text;
    for (const auto& line : ALines) {
        QString row = QStringLiteral("%1%2 h%3 d%4 w%5 i%6 x%7 |")
                          .arg(line->ManualBreak)
                          .arg(line->HaveOtherAtom)
                          .arg(line->LineLayout.Height)
                          .arg(line->LineLayout.Depth)
                          .arg(line->LineLayout.Width)
                          .arg(line->LineLayout.ItalicCorrection)
                          .arg(line->OffsetX);
        for (const TAtomInfo& info : line->LineAtoms) {
            // A copy is printed under the text of the atom it was made from, with an apostrophe
            // after it. Every atom is cast as a row test atom.
            const TMathAtom* source = info.IsClone ? info.Atom->Owner() : info.Atom;
            row += QStringLiteral(" %1%2@%3")
                       .arg(static_cast<const TRowTestAtom*>(source)->Text)
                       .arg(info.IsClone ? QStringLiteral("'") : QString())
                       .arg(info.Shift);
        }
        text << row;
    }
    return text.join(QLatin1Char('\n'));
}

TLines CopyLines(const TLines& ALines)
{
    // Each line is copied into a new TLineInfo, so the two break passes change separate line
    // objects.
    TLines copy;
    for (const auto& line : ALines)
        copy.push_back(std::make_unique<TLineInfo>(*line));
    return copy;
}

} // namespace

// Random rows of letters, operators (some forcing breaks), spaces and kerns, broken at random
// widths: the kept
// positions give exactly the lines of scanning every split anew.
TEST(EqAtomsListLayoutBreak, KeptPositionsBreakLikeRescanningOnRandomRows)
{
    // The fixed seed keeps the 300 rows the same on every run.
    TEquationProperties properties;
    properties.SetFontname(QStringLiteral("Latin Modern Math"));
    properties.SetFontsizeDouble(28);
    properties.SetSubtractChars({U'-'});
    TDrawContext dc;
    dc.PixelsPerInch = 96;
    TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);
    std::mt19937 random(56);
    auto pick = [&](int ALow, int AHigh) {
        return std::uniform_int_distribution<int>(ALow, AHigh)(random);
    };
    const TLineBreakStyle styles[] = {lbsAuto, lbsBefore, lbsAfter, lbsDuplicate, lbsNone};
    for (int row = 0; row < 300; ++row) {
        SCOPED_TRACE(row);
        // Subtract style, default break style, indent type and indent size vary per row. The
        // default break style is never lbsAuto, because the pick starts at 1.
        properties.SetSubtractBreakStyle(TSubtractBreakStyle(pick(0, 2)));
        properties.SetBreakStyle(styles[pick(1, 4)]);
        properties.SetAutoWrapType(pick(0, 1) ? awtSmartIndent : awtFixedIndent);
        properties.SetIndent(TTeXSize::GetSize(pick(0, 40), sdPixel));
        TMathAtomList list;
        const int count = pick(2, 60);
        for (int i = 0; i < count; ++i) {
            // Half the atoms are letters, two in ten plus or minus, one in ten an equals sign, and
            // two in ten spaces whose width may be negative. Only some spaces are opportunities,
            // and some binary operators force a break with an alignment index.
            const int kind = pick(0, 9);
            auto atom = kind < 5   ? RowAtom(QString(QChar(u'a' + pick(0, 25))), macOrd, pick(4, 20))
                        : kind < 7 ? RowAtom(pick(0, 1) ? QStringLiteral("-") : QStringLiteral("+"), macBin,
                                             pick(6, 14))
                        : kind < 8 ? RowAtom(QStringLiteral("="), macRel, pick(6, 14))
                                   : RowAtom(QStringLiteral("_"), macSpace, pick(-4, 8));
            if (kind >= 8)
                atom->Opportunity = pick(0, 2) == 0;
            if (kind == 5 && pick(0, 5) == 0) {
                atom->Forced = true;
                atom->AlignAt = pick(0, 2);
            }
            atom->BreakStyle = styles[pick(0, 4)];
            atom->Box.Height = pick(0, 20);
            atom->Box.Depth = pick(-2, 8);
            if (kind < 5 && pick(0, 2) == 0) {
                atom->Variant = mvItalic;
                atom->Box.ItalicCorrection = pick(0, 4);
            }
            list.AddAtom(std::move(atom));
        }
        list.InitViewInfo(layout, TDrawInfoParams());
        auto& view = static_cast<TMathListViewInfo&>(*list.ViewInfo());
        TLayoutData box;
        // Built with no width limit, so only forced breaks split the row here. Rows that already
        // fit the random width are skipped.
        std::unique_ptr<TLines> lines = view.BuildLines(layout, TWidthLimit(), box);
        const int maxWidth = pick(15, 160);
        if (maxWidth >= box.Width)
            continue;
        if (lines->size() == 1)
            lines->front()->RemoveItalicCorrection();
        // The same indent goes to both breakers, so any difference in the dumps comes from where
        // they split and what they place at each split.
        const int indent = AutoBreakIndent(*lines, maxWidth, layout);
        TLines scanned = CopyLines(*lines);
        BreakLinesByScan(view, scanned, maxWidth, indent, layout);
        BreakLinesAutomatically(view, *lines, maxWidth, indent, layout);
        EXPECT_EQ(DescribeLines(*lines).toStdString(), DescribeLines(scanned).toStdString());
    }
}
