/*
 * Lays out one paragraph, the items from first to last, as lines. Text, tabs, list markers and
 * rectangle items are joined into one QTextLayout string with format runs, broken at the width
 * around floats, and measured with the heights of objects and raised runs. Format stores the
 * lines, each item's line, the object rectangles and a mark for each item, so later calls can tell
 * whether the document changed. Hit tests and item rectangles run BreakLines again instead of
 * keeping positions. Shaped keeps a glyph layout for drawing in a process-wide most-recently-used
 * list of up to 256 paragraphs, and tables and horizontal lines take their own single-line paths.
 */
#include "richtext/model/RVParaLayout.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVFloatArea.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableLayout.h"
#include "richtext/model/RVUnits.h"

#include <QFontMetrics>
#include <QHash>
#include <QTextLayout>
#include <cmath>

namespace rv {
namespace {

// Stands for a rectangle item in the text. Not the object replacement character:
// without a document QTextLayout gives that one no width at all. An ideograph
// takes the letter spacing and lets lines break before and after it.
constexpr QChar ObjectChar(0x4E00);
// Blank space above and below a horizontal line.
constexpr int BreakSpacing = 4;
// Enough shaped paragraphs for the parts of a few editors in view.
constexpr std::size_t MaxShapedParagraphs = 256;

// Most recently used first; each entry's FShapedPlace points at its own node, so DropShaped erases
// it without a search.
std::list<const TRVParaLayout*>& ShapedParagraphs()
{
    static std::list<const TRVParaLayout*> paragraphs;
    return paragraphs;
}

// Falls back to a default style when there are no paragraph styles, and to style 0 when the number
// is out of range, e.g. ParaNo 7 among 5 styles.
const TParaInfo& ParaStyleOf(const TCustomRVData& data, int itemNo, TRVLayoutContext& context)
{
    static const TParaInfo defaults;
    const TParaInfos& paras = context.Style().ParaStyles();
    if (paras.Count() == 0)
        return defaults;
    const int paraNo = data.GetItem(itemNo).ParaNo;
    return paras[paraNo >= 0 && paraNo < paras.Count() ? paraNo : 0];
}

// A rectangle item: a placeholder character widened to the item's width, or of no
// width for a float, which sits beside the lines instead.
struct TInlineObject
{
    // Index of the placeholder character in the paragraph text.
    int Position = 0;
    // The item's index within the paragraph, 0 being the first item.
    int ItemIndex = 0;
    int Width = 0;
    int Height = 0;
    // Below the baseline, for items on it.
    int Descent = 0;
    TRVVAlign VAlign = rvvaBaseline;

    bool IsFloat() const { return VAlign == rvvaLeft || VAlign == rvvaRight; }
};

// Text whose baseline is raised or lowered against the line's.
struct TRaisedRun
{
    int Start = 0;
    int End = 0;
    int Rise = 0;
    int Ascent = 0;
    int Descent = 0;
};

// Gathers a paragraph's items into one string with its format runs, each item's start, its objects
// and its raised runs; every item must be added in order before Apply.
class TParagraphText
{
public:
    explicit TParagraphText(TRVLayoutContext& context) : FContext(context) {}

    void AddItem(const TCustomRVItemInfo& item, bool firstItem)
    {
        // The separator takes the format of the text before it and falls inside the previous
        // item's character range; a break flag on the first item adds nothing.
        if (!firstItem && item.ItemOptions.Contains(rvioBR))
            Append(QString(QChar::LineSeparator), FLastFormat);
        // Recorded before the item's characters, so a hidden text item gets the same start as the
        // item after it.
        ItemStarts.push_back(int(Text.size()));
        if (item.IsText())
            return AddText(item);
        if (item.StyleNo == rvsTab)
            return Append(QStringLiteral("\t"), FContext.TextStyleFormat(item.GetAssociatedTextStyleNo()));
        if (auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item))
            return AddMarker(*marker);
        AddObject(item);
    }

    void Apply(QTextLayout& layout) const
    {
        layout.setText(Text);
        // With no runs at all, text style 0's font stands in.
        layout.setFont(FFirstFormat.isEmpty() ? FContext.TextStyleFont(0) : FFirstFormat.font());
        // A single run needs no ranges, since the layout font carries it; objects always need
        // theirs for the letter spacing.
        layout.setFormats(FFormats.size() > 1 || !Objects.empty() ? FFormats
                                                                  : QList<QTextLayout::FormatRange>());
    }

    QString Text;
    std::vector<int> ItemStarts;
    std::vector<TInlineObject> Objects;
    std::vector<TRaisedRun> RaisedRuns;

private:
    void AddText(const TCustomRVItemInfo& item)
    {
        // Hidden text adds no characters but keeps its start in ItemStarts.
        if (FContext.IsTextStyleHidden(item.StyleNo))
            return;
        const int start = int(Text.size());
        Append(item.GetText(), FContext.TextStyleFormat(item.StyleNo));
        const int rise = FContext.TextStyleRise(item.StyleNo);
        if (rise == 0)
            return;
        const QFontMetrics metrics(FContext.TextStyleFont(item.StyleNo));
        // Keeps its font's ascent and descent, so a line holding any part of it can grow by the
        // rise.
        RaisedRuns.push_back({start, int(Text.size()), rise, metrics.ascent(), metrics.descent()});
    }

    void Append(const QString& text, const QTextCharFormat& format)
    {
        if (FFirstFormat.isEmpty())
            FFirstFormat = format;
        FLastFormat = format;
        QTextLayout::FormatRange range;
        range.start = int(Text.size());
        range.length = int(text.size());
        range.format = format;
        Text += text;
        // An empty run adds no range, yet it still becomes the last format.
        if (range.length > 0)
            FFormats.append(range);
    }

    // Marker text, then one blank stretched by letter spacing so the text after it begins at the
    // level's left plus first indent, counted from the marker indent.
    void AddMarker(const TRVMarkerItemInfo& marker)
    {
        const QString text = MarkerText(FContext.Style(), marker);
        QTextCharFormat format;
        const QFont font = FContext.MarkerFont(marker.ListNo, marker.Level);
        format.setFont(font);
        Append(text, format);
        // A blank widened to where the level's text starts, at least a blank's width on.
        const TRVListLevel* level = MarkerLevel(FContext.Style(), marker);
        const QFontMetricsF metrics(font);
        const qreal blank = metrics.horizontalAdvance(QLatin1Char(' '));
        qreal gap = blank;
        if (level) {
            // E.g. text start 36, marker text 10 wide and a blank 4 wide give a gap of 26 and
            // letter spacing 22, so the blank advances 26.
            const int textStart = FContext.UnitsToDocPixels(level->LeftIndent + level->FirstIndent) -
                                  FContext.UnitsToDocPixels(level->MarkerIndent);
            gap = std::max(blank, textStart - metrics.horizontalAdvance(text));
        }
        QFont padded = font;
        padded.setLetterSpacing(QFont::AbsoluteSpacing, gap - blank);
        format.setFont(padded);
        Append(QStringLiteral(" "), format);
    }

    void AddObject(const TCustomRVItemInfo& item)
    {
        auto* rect = dynamic_cast<const TRVRectItemInfo*>(&item);
        const TRVStyle* style = &FContext.Style();
        const int ppi = FContext.PixelsPerInch();
        const int outerH = rect ? FContext.UnitsToDocPixels(rect->OuterHSpacing) : 0;
        const int outerV = rect ? FContext.UnitsToDocPixels(rect->OuterVSpacing) : 0;
        // Outer spacing pads both sides: a 20x10 item with outer spacing 2 takes 24x14, and its
        // descent is held within 0..height.
        const int width = std::max(0, item.GetWidth(style, ppi)) + 2 * outerH;
        const int height = std::max(0, item.GetHeight(style, ppi)) + 2 * outerV;
        const int descent = std::clamp(item.GetDescent(style, ppi) + outerV, 0, height);
        const TInlineObject object{int(Text.size()), int(ItemStarts.size()) - 1,        width, height,
                                   descent,          rect ? rect->VAlign : rvvaBaseline};
        QFont font = FContext.TextStyleFont(0);
        // E.g. a glyph 12 wide and an object 40 wide give spacing 28, so the character advances
        // 40; a float gives -12, for zero width.
        const int glyphWidth = QFontMetrics(font).horizontalAdvance(ObjectChar);
        // Letter spacing stretches the placeholder to the object's width for the line breaker.
        font.setLetterSpacing(QFont::AbsoluteSpacing, (object.IsFloat() ? 0 : width) - glyphWidth);
        Objects.push_back(object);
        QTextCharFormat format;
        format.setFont(font);
        // The placeholder must not set the paragraph font, so the first text run after it can.
        const QTextCharFormat keepFirst = FFirstFormat;
        Append(QString(ObjectChar), format);
        FFirstFormat = keepFirst;
    }

    TRVLayoutContext& FContext;
    QList<QTextLayout::FormatRange> FFormats;
    // The paragraph's font: its first run's, objects aside.
    QTextCharFormat FFirstFormat;
    QTextCharFormat FLastFormat;
};

// Maps alignment, wrap mode and tab type by enum order; justify and distribute both become
// AlignJustify, and a no-wrap paragraph overrides the style's wrap mode.
QTextOption TextOption(const TParaInfo& para, TRVLayoutContext& context)
{
    QTextOption option;
    static constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                   Qt::AlignJustify, Qt::AlignJustify};
    option.setAlignment(alignments[para.Alignment]);
    static constexpr QTextOption::WrapMode wrapModes[] = {QTextOption::WrapAtWordBoundaryOrAnywhere,
                                                          QTextOption::WrapAnywhere, QTextOption::NoWrap};
    option.setWrapMode(para.Options.Contains(rvpaoNoWrap) ? QTextOption::NoWrap
                                                          : wrapModes[context.Style().LineWrapMode]);
    QList<QTextOption::Tab> tabs;
    for (int index = 0; index < para.Tabs.Count(); ++index) {
        static constexpr QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                         QTextOption::CenterTab};
        tabs.append(QTextOption::Tab(context.UnitsToDocPixels(para.Tabs[index].Position),
                                     types[para.Tabs[index].Align]));
    }
    option.setTabs(tabs);
    // Only a positive default tab width sets a stop distance; otherwise QTextOption keeps its own.
    if (context.Style().DefTabWidth > 0)
        option.setTabStopDistance(context.UnitsToDocPixels(context.Style().DefTabWidth));
    return option;
}

// E.g. a 20-pixel line at 150 percent is 30, and 0 percent keeps 20; space-between adds the
// spacing, at-least raises to it and exact replaces the height.
int SpacedLineHeight(int height, const TParaInfo& para, TRVLayoutContext& context)
{
    switch (para.LineSpacingType) {
    case rvlsPercent:
        return para.LineSpacing > 0 ? height * para.LineSpacing / 100 : height;
    case rvlsSpaceBetween:
        return height + context.UnitsToDocPixels(para.LineSpacing);
    case rvlsLineHeightAtLeast:
        return std::max(height, context.UnitsToDocPixels(para.LineSpacing));
    case rvlsLineHeightExact:
        return context.UnitsToDocPixels(para.LineSpacing);
    }
    return height;
}

// The heights a line must hold besides its text, by how the items align.
struct TLineExtent
{
    double Ascent = 0;
    double Descent = 0;
    int TopHeight = 0;
    int BottomHeight = 0;
    int MiddleHeight = 0;

    // Baseline items need their height less descent above; middle items straddle the baseline, 15
    // giving 8 above and 7 below; absolute items record only height; floats add nothing.
    void Add(const TInlineObject& object)
    {
        switch (object.VAlign) {
        case rvvaBaseline:
            Ascent = std::max(Ascent, double(object.Height - object.Descent));
            Descent = std::max(Descent, double(object.Descent));
            break;
        case rvvaMiddle:
            Ascent = std::max(Ascent, double(object.Height - object.Height / 2));
            Descent = std::max(Descent, double(object.Height / 2));
            break;
        case rvvaAbsTop:
            TopHeight = std::max(TopHeight, object.Height);
            break;
        case rvvaAbsBottom:
            BottomHeight = std::max(BottomHeight, object.Height);
            break;
        case rvvaAbsMiddle:
            MiddleHeight = std::max(MiddleHeight, object.Height);
            break;
        case rvvaLeft:
        case rvvaRight:
            break;
        }
    }

    // Taller top-aligned items grow the line below the text, bottom-aligned ones above it.
    void Measure(int& baseline, int& height) const
    {
        const int textHeight = int(std::ceil(Ascent + Descent));
        const int middleExtra = std::max(0, MiddleHeight - textHeight);
        // E.g. ascent 10 and descent 4 give text height 14; a top item 20 tall adds 6 below, and a
        // middle item 20 tall splits its extra 6 as 3 above and 3 below.
        const int above = std::max(std::max(0, BottomHeight - textHeight), middleExtra / 2);
        const int below = std::max(std::max(0, TopHeight - textHeight), middleExtra - middleExtra / 2);
        // The baseline moves down only by space added above the text.
        baseline = int(std::ceil(Ascent)) + above;
        height = textHeight + above + below;
    }
};

// Absolute items align to the line's top, bottom or middle; middle items centre on the baseline;
// baseline items sit on it and sink by their descent.
int ObjectTop(const TInlineObject& object, const TRVLineInfo& line)
{
    switch (object.VAlign) {
    case rvvaAbsTop:
        return line.Top;
    case rvvaAbsBottom:
        return line.Bottom() - object.Height;
    case rvvaAbsMiddle:
        return line.Top + (line.Height - object.Height) / 2;
    case rvvaMiddle:
        return line.Top + line.Baseline - (object.Height - object.Height / 2);
    default:
        return line.Top + line.Baseline - object.Height + object.Descent;
    }
}

// A rectangle item's place in the paragraph, by its index in it.
struct TPlacedObject
{
    int ItemIndex = 0;
    QRect Rect;
};

// Line tops and object rectangles are relative to the paragraph's top.
struct TBrokenParagraph
{
    std::vector<TRVLineInfo> Lines;
    std::vector<int> ItemStarts;
    std::vector<TPlacedObject> Objects;
    // The lowest of the lines and the floats.
    int Bottom = 0;
};

// Shapes the paragraph and breaks it into lines at the width, the same way for a
// layout pass and for a hit test. Tops start below the space before.
TBrokenParagraph BreakLines(const TCustomRVData& data, int first, int last, int width,
                            TRVLayoutContext& context, QTextLayout& layout, bool keepGlyphs = false)
{
    const TParaInfo& para = ParaStyleOf(data, first, context);
    TParagraphText text(context);
    for (int itemNo = first; itemNo <= last; ++itemNo)
        text.AddItem(data.GetItem(itemNo), itemNo == first);
    text.Apply(layout);
    layout.setTextOption(TextOption(para, context));
    // Glyph caching is kept only for a layout that will be drawn.
    layout.setCacheEnabled(keepGlyphs);

    // A list paragraph takes its indents from its level: the marker at the
    // marker indent, the text at the left indent.
    int leftIndent = context.UnitsToDocPixels(para.LeftIndent);
    int firstIndent = context.UnitsToDocPixels(para.FirstIndent);
    const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&data.GetItem(first));
    // E.g. marker indent 10 and left indent 30 give a first indent of -20, putting the marker 20
    // left of the text.
    if (const TRVListLevel* level = marker ? MarkerLevel(context.Style(), *marker) : nullptr) {
        leftIndent = context.UnitsToDocPixels(level->LeftIndent);
        firstIndent = context.UnitsToDocPixels(level->MarkerIndent) - leftIndent;
    }
    // Floats narrow this span further as they are placed.
    TRVFloatArea floats(leftIndent, width - context.UnitsToDocPixels(para.RightIndent));
    int top = context.UnitsToDocPixels(para.SpaceBefore);
    TBrokenParagraph result;
    std::size_t nextObject = 0;
    std::size_t nextFloat = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Only the first line takes the first indent.
        const int indent = result.Lines.empty() ? firstIndent : 0;
        // Moves top down until there is room at the indent, then gives the line the remaining
        // width, at least 1, and its position.
        const auto fit = [&] {
            top = floats.RoomAt(top, indent);
            const int x = floats.Left() + indent;
            line.setLineWidth(std::max(1, floats.Right() - x));
            line.setPosition(QPointF(x, top));
        };
        fit();
        // A float anchored in the line narrows it from the line's own top.
        bool placedFloat = false;
        // nextFloat runs separately from nextObject, which the extent loop below moves over the
        // same placeholders.
        for (; nextFloat < text.Objects.size() &&
               text.Objects[nextFloat].Position < line.textStart() + line.textLength();
             ++nextFloat) {
            const TInlineObject& object = text.Objects[nextFloat];
            if (!object.IsFloat())
                continue;
            result.Objects.push_back(
                {object.ItemIndex,
                 floats.Place(object.VAlign == rvvaLeft, QSize(object.Width, object.Height), top)});
            placedFloat = true;
        }
        // Setting the narrower width lays the line out again, so its text range is read only after
        // this.
        if (placedFloat)
            fit();

        const int lineEnd = line.textStart() + line.textLength();
        // Starts from the shaped text's own ascent and descent.
        TLineExtent extent{line.ascent(), line.descent()};
        const std::size_t lineObjects = nextObject;
        for (; nextObject < text.Objects.size() && text.Objects[nextObject].Position < lineEnd; ++nextObject)
            extent.Add(text.Objects[nextObject]);
        // A raised run touching the line needs its rise above plus its ascent and its descent less
        // the rise: rise 3, ascent 10 and descent 4 need 13 above and 1 below.
        for (const TRaisedRun& run : text.RaisedRuns)
            if (run.Start < lineEnd && run.End > line.textStart()) {
                extent.Ascent = std::max(extent.Ascent, double(run.Rise + run.Ascent));
                extent.Descent = std::max(extent.Descent, double(run.Descent - run.Rise));
            }
        TRVLineInfo info;
        info.Top = top;
        info.Left = int(line.x());
        info.Width = int(std::ceil(line.naturalTextWidth()));
        int contentHeight = 0;
        extent.Measure(info.Baseline, contentHeight);
        // Spacing changes only the height, so the baseline stays where Measure put it and extra
        // space falls below the text.
        info.Height = SpacedLineHeight(contentHeight, para, context);
        for (std::size_t index = lineObjects; index < nextObject; ++index) {
            const TInlineObject& object = text.Objects[index];
            if (object.IsFloat())
                continue;
            // Inline objects are placed only once the line's baseline and height are known, since
            // ObjectTop reads them.
            const int x = int(line.cursorToX(object.Position));
            result.Objects.push_back(
                {object.ItemIndex, QRect(x, ObjectTop(object, info), object.Width, object.Height)});
        }
        result.Lines.push_back(info);
        top += info.Height;
    }
    layout.endLayout();
    // A float may reach below the last line.
    result.Bottom = std::max(top, floats.Bottom());
    result.ItemStarts = std::move(text.ItemStarts);
    return result;
}

} // namespace

TRVParaLayout::TRVParaLayout() = default;

TRVParaLayout::~TRVParaLayout()
{
    // Takes this paragraph out of the shared list so no entry is left pointing at it.
    DropShaped();
}

namespace {

// List numbers and object sizes, which change in place.
size_t ExtraHash(const TCustomRVItemInfo& item, TRVLayoutContext& context)
{
    // Text is matched through its string in the mark, and tables add nothing here.
    if (item.IsText() || item.StyleNo == rvsTable)
        return 0;
    // Markers are the items of the marker style: asking the style first spares every
    // other object a failing cast on each repaint.
    if (item.StyleNo == rvsListMarker)
        if (const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item))
            return qHashMulti(0, marker->ListNo, marker->Level,
                              qHashRange(marker->LevelCounters.begin(), marker->LevelCounters.end()));
    // Other objects hash their sizes at the current resolution; rectangle items also add their
    // alignment and outer spacing, which move them in the line.
    const int ppi = context.PixelsPerInch();
    size_t seed = qHashMulti(0, item.GetWidth(&context.Style(), ppi), item.GetHeight(&context.Style(), ppi),
                             item.GetDescent(&context.Style(), ppi));
    if (const auto* rect = dynamic_cast<const TRVRectItemInfo*>(&item))
        seed = qHashMulti(seed, int(rect->VAlign), rect->OuterHSpacing, rect->OuterVSpacing);
    return seed;
}

const QString& TextOf(const TCustomRVItemInfo& item)
{
    static const QString none;
    return item.IsText() ? static_cast<const TRVTextItemInfo&>(item).Text : none;
}

} // namespace

TRVParaLayout::TItemMark TRVParaLayout::TItemMark::Of(const TCustomRVItemInfo& item,
                                                      TRVLayoutContext& context)
{
    return {
        &item, item.StyleNo, item.ParaNo, item.ItemOptions.Bits(), TextOf(item), ExtraHash(item, context)};
}

bool TRVParaLayout::TItemMark::Matches(const TCustomRVItemInfo& item, TRVLayoutContext& context) const
{
    const QString& text = TextOf(item);
    // Text is matched by its buffer and length, not by content.
    return Item == &item && StyleNo == item.StyleNo && ParaNo == item.ParaNo &&
           Options == item.ItemOptions.Bits() && text.constData() == Text.constData() &&
           text.size() == Text.size() && Extra == ExtraHash(item, context);
}

bool TRVParaLayout::IsUnchanged(const TCustomRVData& data, int first, int last,
                                TRVLayoutContext& context) const
{
    // A different item count means the paragraph changed.
    if (std::size_t(last - first + 1) != FMarks.size())
        return false;
    for (int itemNo = first; itemNo <= last; ++itemNo)
        if (!FMarks[std::size_t(itemNo - first)].Matches(data.GetItem(itemNo), context))
            return false;
    return true;
}

void TRVParaLayout::Format(const TCustomRVData& data, int first, int last, int width,
                           TRVLayoutContext& context)
{
    // Shaped glyphs belong to the previous pass and go first.
    DropShaped();
    FWidth = width;
    FMarks.clear();
    for (int itemNo = first; itemNo <= last; ++itemNo)
        FMarks.push_back(TItemMark::Of(data.GetItem(itemNo), context));
    FLines.clear();
    FItemLines.assign(std::size_t(last - first + 1), 0);
    const int styleNo = data.GetItemStyle(first);
    // The first item's style alone chooses the table and horizontal-line paths.
    if (styleNo == rvsTable)
        return FormatTable(data, first, context);
    // Cleared only off the table path, so a table keeps its layout from one pass to the next.
    FTable.reset();
    if (styleNo == rvsBreak)
        return FormatBreak(data, first);
    FormatText(data, first, last, context);
}

void TRVParaLayout::FormatText(const TCustomRVData& data, int first, int last, TRVLayoutContext& context)
{
    context.CountShapedParagraph();
    const TParaInfo& para = ParaStyleOf(data, first, context);
    QTextLayout& layout = context.ScratchLayout();
    // PlaceItems reads the scratch layout straight after, before anything else can reuse it.
    TBrokenParagraph broken = BreakLines(data, first, last, FWidth, context, layout);
    FLines = std::move(broken.Lines);
    PlaceItems(layout, broken.ItemStarts);
    FObjectRects.clear();
    for (const TPlacedObject& object : broken.Objects)
        FObjectRects.emplace_back(object.ItemIndex, object.Rect);
    FHeight = broken.Bottom + context.UnitsToDocPixels(para.SpaceAfter);
}

void TRVParaLayout::PlaceItems(const QTextLayout& layout, const std::vector<int>& itemStarts)
{
    for (std::size_t index = 0; index < itemStarts.size(); ++index) {
        const QTextLine line = layout.lineForTextPosition(itemStarts[index]);
        // A start outside every line, such as a hidden item at the end, is given the last line.
        FItemLines[index] = line.isValid() ? line.lineNumber() : int(FLines.size()) - 1;
    }
    // A line starts with the item that covers its first character.
    std::size_t item = 0;
    for (int lineNo = 0; lineNo < int(FLines.size()); ++lineNo) {
        const int lineStart = layout.lineAt(lineNo).textStart();
        // E.g. item starts 0, 5 and 9 with a line starting at 5 give item 1 as the line's first.
        while (item + 1 < itemStarts.size() && itemStarts[item + 1] <= lineStart)
            ++item;
        FLines[std::size_t(lineNo)].FirstItemNo = int(item);
    }
}

TRVLineHit TRVParaLayout::ItemAtX(const TCustomRVData& data, int first, int last, int lineNo, int x,
                                  TRVLayoutContext& context) const
{
    // Returns the item under x and an offset in it: characters for text, 0 or 1 for other items.
    const int firstItem = FLines.at(std::size_t(lineNo)).FirstItemNo;
    // A table or a horizontal line counts as its line's first item.
    if (FTable || data.GetItemStyle(first) == rvsBreak)
        return {firstItem, 0};
    // Item positions are found again only here: a pass that kept them cost as much as
    // the shaping itself.
    QTextLayout layout;
    const TBrokenParagraph broken = BreakLines(data, first, last, FWidth, context, layout);
    const std::vector<int>& itemStarts = broken.ItemStarts;
    const QTextLine line = layout.lineAt(lineNo);
    // A document changed since the pass gives no more than the line's first item.
    if (!line.isValid() || itemStarts.size() != FItemLines.size())
        return {firstItem, 0};
    int found = firstItem;
    // Takes the last item on this line whose start lies at or left of x.
    for (int index = firstItem + 1;
         index < int(FItemLines.size()) && FItemLines[std::size_t(index)] == lineNo; ++index)
        if (line.cursorToX(itemStarts[std::size_t(index)]) <= x)
            found = index;
    const int start = itemStarts[std::size_t(found)];
    const int end = std::size_t(found + 1) < itemStarts.size() ? itemStarts[std::size_t(found + 1)]
                                                               : int(layout.text().size());
    const TCustomRVItemInfo& item = data.GetItem(first + found);
    // Past the middle of a non-text item is after it.
    if (!item.IsText())
        return {found, x >= ItemRect(data, first, last, found, context).center().x() ? 1 : 0};
    // Bounded by the item's own text, so a line separator added before the next item is never
    // counted as part of it.
    const int length = std::min(end - start, int(item.GetText().size()));
    const int cursor = line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    return {found, std::clamp(cursor - start, 0, std::max(0, length))};
}

// Objects give the rectangle placed by Format, tables and horizontal lines the whole line, and
// other items the span from their start to their end or the line's end, as tall as their font and
// lifted by the rise.
QRect TRVParaLayout::ItemRect(const TCustomRVData& data, int first, int last, int index,
                              TRVLayoutContext& context) const
{
    for (const auto& [itemIndex, rect] : FObjectRects)
        if (itemIndex == index)
            return rect;
    const TRVLineInfo& lineInfo = FLines.at(std::size_t(LineOfItem(index)));
    if (FTable || data.GetItemStyle(first) == rvsBreak)
        return QRect(lineInfo.Left, lineInfo.Top, lineInfo.Width, lineInfo.Height);
    QTextLayout layout;
    const TBrokenParagraph broken = BreakLines(data, first, last, FWidth, context, layout);
    // A different item count after reshaping gives an empty rectangle.
    if (broken.ItemStarts.size() != FItemLines.size())
        return {};
    const int start = broken.ItemStarts[std::size_t(index)];
    const int end = std::size_t(index + 1) < broken.ItemStarts.size()
                        ? broken.ItemStarts[std::size_t(index + 1)]
                        : int(layout.text().size());
    const QTextLine line = layout.lineForTextPosition(start);
    if (!line.isValid())
        return QRect(lineInfo.Left, lineInfo.Top, 0, lineInfo.Height);
    const TRVLineInfo& info = broken.Lines.at(std::size_t(line.lineNumber()));
    const int left = qRound(line.cursorToX(start));
    const int right = qRound(line.cursorToX(std::min(end, line.textStart() + line.textLength())));
    const TCustomRVItemInfo& item = data.GetItem(first + index);
    const int styleNo = item.IsText() ? item.StyleNo : item.GetAssociatedTextStyleNo();
    const QFontMetrics metrics(context.TextStyleFont(styleNo));
    const int baseline = info.Top + info.Baseline - (item.IsText() ? context.TextStyleRise(styleNo) : 0);
    return QRect(left, baseline - metrics.ascent(), std::max(0, right - left),
                 metrics.ascent() + metrics.descent());
}

// Returns glyphs only while every item mark still matches; a cached layout moves to the front of
// the shared list on each use.
const TRVParaLayout::TShaped* TRVParaLayout::Shaped(const TCustomRVData& data, int first, int last,
                                                    TRVLayoutContext& context) const
{
    if (FTable || data.GetItemStyle(first) == rvsBreak || !IsUnchanged(data, first, last, context))
        return nullptr;
    if (FShaped) {
        ShapedParagraphs().splice(ShapedParagraphs().begin(), ShapedParagraphs(), FShapedPlace);
        return FShaped.get();
    }
    auto shaped = std::make_unique<TShaped>();
    // Drawing asks for the glyphs right after: they stay with the layout.
    TBrokenParagraph broken = BreakLines(data, first, last, FWidth, context, shaped->Layout, true);
    // If the lines or items differ from the pass, nothing is cached.
    if (broken.ItemStarts.size() != FItemLines.size() || broken.Lines.size() != FLines.size())
        return nullptr;
    // Text sits on the pass's baselines, which tall objects and raised runs move down.
    for (int lineNo = 0; lineNo < shaped->Layout.lineCount(); ++lineNo) {
        QTextLine line = shaped->Layout.lineAt(lineNo);
        const TRVLineInfo& info = FLines[std::size_t(lineNo)];
        // E.g. a line at top 40 with baseline 18 and shaped ascent 12 is drawn from y 46.
        line.setPosition(QPointF(line.x(), info.Top + info.Baseline - line.ascent()));
    }
    shaped->ItemStarts = std::move(broken.ItemStarts);
    FShaped = std::move(shaped);
    std::list<const TRVParaLayout*>& cached = ShapedParagraphs();
    cached.push_front(this);
    FShapedPlace = cached.begin();
    // Drops the least recently used paragraph, freeing its layout; this one, just put first,
    // stays.
    if (cached.size() > MaxShapedParagraphs)
        cached.back()->DropShaped();
    return FShaped.get();
}

void TRVParaLayout::DropShaped() const
{
    if (!FShaped)
        return;
    ShapedParagraphs().erase(FShapedPlace);
    FShaped.reset();
}

void TRVParaLayout::FormatTable(const TCustomRVData& data, int itemNo, TRVLayoutContext& context)
{
    const TParaInfo& para = ParaStyleOf(data, itemNo, context);
    const auto& table = static_cast<const TRVTableItemInfo&>(data.GetItem(itemNo));
    // The layout is rebuilt only when it belongs to another table.
    if (!FTable || &FTable->Table() != &table)
        FTable = std::make_unique<TRVTableLayout>(table);
    const int left = context.UnitsToDocPixels(para.LeftIndent);
    const int right = context.UnitsToDocPixels(para.RightIndent);
    // Laid out in the width less both indents, at least 1.
    FTable->Format(std::max(1, FWidth - left - right), context);
    TRVLineInfo line;
    line.Top = context.UnitsToDocPixels(para.SpaceBefore);
    line.Height = FTable->Height();
    // The baseline sits at the table's bottom.
    line.Baseline = line.Height;
    line.Left = left;
    line.Width = FTable->Width();
    FLines.push_back(line);
    FHeight = line.Bottom() + context.UnitsToDocPixels(para.SpaceAfter);
}

void TRVParaLayout::FormatBreak(const TCustomRVData& data, int itemNo)
{
    const auto* item = dynamic_cast<const TRVBreakItemInfo*>(&data.GetItem(itemNo));
    TRVLineInfo line;
    // E.g. a line width of 2 gives 4 + 2 + 4 = 10; an item that is not a break item is drawn 1
    // wide.
    line.Height = 2 * BreakSpacing + std::max(1, item ? item->LineWidth : 1);
    line.Baseline = line.Height;
    line.Width = FWidth;
    FLines.push_back(line);
    // No space before or after the paragraph is added here.
    FHeight = line.Height;
}

} // namespace rv
