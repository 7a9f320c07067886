/*
 * Lays out a content that holds several top atom lists and writes it as SVG. With one list, that
 * list's own PrepareList does the whole layout. With several, each list's raw broken lines are
 * gathered and stacked into one box. Those lines are then either shifted so their align points
 * share one x, or placed by the break alignment and auto-wrap settings. Only then does each line
 * offset its atoms. AsSVG lays the content out again at the requested resolution while a
 * TSavedLayout holds it, then writes every list's SVG after one shared defs section.
 */
#include "core/delphi/Rounding.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/syntax/MathContentMultiple.h"
#include "equation/syntax/MathEquation.h"
#include "gfx/ScreenDPI.h"

#include <algorithm>

namespace {

// The broken lines of one source line and how they line up with the others.
struct TContentLineEntry
{
    // Owns the lines GetRawList returned; the helpers below change their OffsetX and OffsetY in
    // place before OffsetAtoms reads them.
    std::unique_ptr<TLines> Lines;
    // Set when any line of the entry reports an align point; AlignOffset is what HaveAlignPoint
    // wrote.
    bool HasAlignPoint = false;
    int AlignOffset = 0;
    // The entry's widest line plus its x offset, which AlignContentLines uses to keep shifts
    // inside the width limit.
    int ListWidth = 0;
};

// Creates the view info on first use with default draw parameters, so later calls for the same
// list reuse it.
TMathListViewInfo& ContentLineView(TMathAtomList& AList, const TEquationLayoutInfo& ALayoutInfo)
{
    if (!AList.ViewInfo())
        AList.InitViewInfo(ALayoutInfo, TDrawInfoParams());
    return static_cast<TMathListViewInfo&>(*AList.ViewInfo());
}

// The rightmost extent of any line, 0 when there are no entries.
int ContentLinesWidth(const std::vector<TContentLineEntry>& AEntries)
{
    int width = 0;
    for (const TContentLineEntry& entry : AEntries) {
        for (const auto& line : *entry.Lines)
            width = std::max(width, line->LineLayout.Width + line->OffsetX);
    }
    return width;
}

// Stacks every line below the previous one and finds each entry's align point; the first
// line of all keeps its place.
void StackContentLines(std::vector<TContentLineEntry>& AEntries, int ALineShift, int ALineGap,
                       TLayoutData& ABox)
{
    // y is each line's baseline offset from the first line's baseline.
    int y = 0;
    int previousDepth = 0;
    bool first = true;
    // The align fields are reset on every call, so a new layout never keeps an earlier layout's
    // align point.
    for (TContentLineEntry& entry : AEntries) {
        entry.HasAlignPoint = false;
        entry.AlignOffset = 0;
        entry.ListWidth = 0;
        for (const auto& line : *entry.Lines) {
            const TLayoutData& box = line->LineLayout;
            ABox.Width = std::max(ABox.Width, box.Width + line->OffsetX);
            entry.ListWidth = std::max(entry.ListWidth, box.Width + line->OffsetX);
            if (!first) {
                // The baselines are at least ALineShift apart, or further when the previous depth,
                // this line's height and the gap need it: shift 20, height 12, previous depth 5,
                // gap 4 gives max(20, 21) = 21.
                y += std::max(ALineShift, box.Height + previousDepth + ALineGap);
                line->OffsetY = y;
                // The box's depth follows the last line placed, measured from the first baseline.
                ABox.Depth = box.Depth + y;
            }
            // first spans all entries, so only the first line of the first entry stays at y 0.
            first = false;
            if (line->HaveAlignPoint(entry.AlignOffset))
                entry.HasAlignPoint = true;
            previousDepth = box.Depth;
        }
    }
}

// Moves the entries with an align point so that their points share one x, as far as the
// width limit lets them; false when no entry has one.
bool AlignContentLines(std::vector<TContentLineEntry>& AEntries, int AMaxWidth, TLayoutData& ABox)
{
    int largestOffset = 0;
    int largestRest = 0;
    bool any = false;
    for (const TContentLineEntry& entry : AEntries) {
        if (!entry.HasAlignPoint)
            continue;
        any = true;
        largestOffset = std::max(largestOffset, entry.AlignOffset);
        // largestOffset and largestRest together give the width the aligned lines would take.
        largestRest = std::max(largestRest, entry.ListWidth - entry.AlignOffset);
    }
    if (!any)
        return false;
    // A maxWidth of 0 means no limit; otherwise the shifts are capped once the aligned width
    // reaches the limit.
    const bool limited = AMaxWidth != 0 && largestOffset + largestRest >= AMaxWidth;
    for (TContentLineEntry& entry : AEntries) {
        if (!entry.HasAlignPoint)
            continue;
        // Align offsets 30 and 50 give a shift of 20 for the first entry; when limited with a
        // maximum of 100 and a ListWidth of 90, the shift becomes min(20, 10) = 10.
        int shift = largestOffset - entry.AlignOffset;
        if (limited)
            shift = std::min(shift, AMaxWidth - entry.ListWidth);
        // A negative cap, from an entry already wider than the limit, never moves lines to the
        // left.
        shift = std::max(shift, 0);
        for (const auto& line : *entry.Lines)
            line->OffsetX += shift;
    }
    // The shifts can widen the content, so the width is measured again.
    ABox.Width = ContentLinesWidth(AEntries);
    return true;
}

// Places every line as a list places its own broken lines.
void PlaceContentLines(std::vector<TContentLineEntry>& AEntries, int AMaxWidth, int ATotalWidth,
                       const TEquationProperties& AProperties)
{
    // Lines are placed inside the content width, or inside the limit when that is smaller.
    const int target = AMaxWidth == 0 ? ATotalWidth : std::min(ATotalWidth, AMaxWidth);
    for (TContentLineEntry& entry : AEntries) {
        for (const auto& line : *entry.Lines) {
            const int width = line->LineLayout.Width;
            // Manual breaks follow BreakAlign, and left alignment keeps their OffsetX; with a
            // target of 100 and a width of 60, a centred line gets (100 - 60) / 2 = 20.
            if (line->ManualBreak && width < target) {
                if (AProperties.BreakAlign() == aaRight)
                    line->OffsetX = target - width;
                else if (AProperties.BreakAlign() == aaCenter)
                    line->OffsetX = (target - width) / 2;
            } else if (!line->ManualBreak && AProperties.AutoWrapType() == awtRightAlign && width < target) {
                line->OffsetX = target - width;
            }
        }
    }
}

} // namespace

void TMathMultipleContent::LayOutLines(const TEquationLayoutInfo& ALayoutInfo)
{
    const TEquationProperties& properties = FOwner.Properties();
    const TAtomAlign breakAlign = properties.BreakAlign();
    // Drops the previous layout and line count before rebuilding.
    ClearLayout();
    FLinesCount = 0;
    const bool infinity = FOwner.InfinityWidth();
    const TTeXSize& maxWidthSize = FOwner.MaxWidth();
    // 0 stands for no limit, as the helpers read it.
    const int maxWidth = infinity ? 0 : maxWidthSize.DefaultSize(ALayoutInfo);

    if (FDocument.Count() == 1) {
        TMathListViewInfo& view = ContentLineView(FDocument.GetList(0), ALayoutInfo);
        // A single list lays itself out, its box becoming the content's box.
        UpdateLayout(view.PrepareList(ALayoutInfo, infinity, maxWidthSize, FRect));
        FLinesCount = view.LinesCount();
        return;
    }

    std::vector<TContentLineEntry> entries;
    for (int i = 0; i < FDocument.Count(); ++i) {
        std::unique_ptr<TLines> lines = ContentLineView(FDocument.GetList(i), ALayoutInfo)
                                            .GetRawList(ALayoutInfo, infinity, maxWidthSize);
        // An empty list adds no lines and no gap.
        if (lines->empty())
            continue;
        FLinesCount += int(lines->size());
        entries.push_back(TContentLineEntry{std::move(lines)});
    }

    TLayoutData box;
    // With exactly one line, its own box is the content box; with none, box stays default and
    // nothing is placed.
    if (FLinesCount == 1) {
        box = entries.front().Lines->front()->LineLayout;
    } else if (FLinesCount > 1) {
        // Unlike a list's own lines, an unset shift or gap counts as nothing here.
        StackContentLines(entries, properties.LineShift().DefaultSize(ALayoutInfo),
                          properties.LineGap().DefaultSize(ALayoutInfo), box);
        // The short-circuit means align points are tried only under left break alignment;
        // placement runs when the alignment is not left or no entry has an align point.
        if (breakAlign != aaLeft || !AlignContentLines(entries, maxWidth, box))
            PlaceContentLines(entries, maxWidth, box.Width, properties);
    }
    // OffsetAtoms must run after every offset is final, or atoms would be placed at stale
    // positions.
    for (const TContentLineEntry& entry : entries) {
        for (const auto& line : *entry.Lines)
            line->OffsetAtoms();
    }
    // FRect grows to cover every list's raw rectangle.
    for (int i = 0; i < FDocument.Count(); ++i)
        FRect =
            UnionRectEx(FRect, ContentLineView(FDocument.GetList(i), ALayoutInfo).GetRawRect(ALayoutInfo));
    UpdateLayout(box);
}

QString TMathMultipleContent::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, float AScale, int ADpi,
                                    int AGap)
{
    QString text = AGenerateXMLHeader ? MathDocumentXmlHeader() : QString();
    const TSavedLayout saved(*this);
    TDrawContext dc;
    // ADpi 0 takes the screen's resolution; a scale of 1.5 at 96 gives 144.
    int dpi = ADpi != 0 ? ADpi : ScreenPixelsPerInch();
    if (AScale != 1.0f)
        dpi = int(delphi::Round(double(AScale) * dpi));
    dc.PixelsPerInch = dpi;
    TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &FOwner.Properties());
    PrepareDraw(layout);
    // Without a drawable picture, the result is the header plus an empty SVG, or the header alone.
    if (!IsDrawablePicture(AGap))
        return AGenerateSVGTag ? text + MathDocumentEmptySvg(AGap) : text;
    if (AGenerateSVGTag)
        text += MathDocumentSvgTag(qint64(FLayout.Width) + 2 * AGap,
                                   qint64(FLayout.Height) + FLayout.Depth + 2 * AGap);
    QStringList defs;
    QStringList body;
    for (int i = 0; i < FDocument.Count(); ++i) {
        // Lists without view info are skipped; each one writes its body on the shared baseline
        // AGap + FLayout.Height and adds its definitions to defs.
        if (auto* view = static_cast<TMathListViewInfo*>(FDocument.GetList(i).ViewInfo()))
            body += view->ListAsSVG(AGap, AGap + FLayout.Height, defs, layout);
    }
    // The collected definitions are sorted before they are written in one defs element.
    SortMathDocumentNames(defs);
    if (!defs.isEmpty())
        text += QStringLiteral("<defs>") + defs.join(QString()) + QStringLiteral("</defs>");
    text += body.join(QString());
    if (AGenerateSVGTag)
        text += QStringLiteral("</svg>");
    return text;
}
