#include "richtext/model/RVParaLayout.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableLayout.h"
#include "richtext/model/RVUnits.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QHash>
#include <QImageReader>
#include <QTextLayout>
#include <cmath>

namespace rv {
namespace {

constexpr QChar ObjectChar(0xFFFC);
// Blank space above and below a horizontal line.
constexpr int BreakSpacing = 4;

const TParaInfo& ParaStyleOf(const TCustomRVData& data, int itemNo, TRVLayoutContext& context)
{
    static const TParaInfo defaults;
    const TParaInfos& paras = context.Style().ParaStyles();
    if (paras.Count() == 0)
        return defaults;
    const int paraNo = data.GetItem(itemNo).ParaNo;
    return paras[paraNo >= 0 && paraNo < paras.Count() ? paraNo : 0];
}

// An inline rectangle: a placeholder character widened to the item's width.
struct TInlineObject
{
    int Position = 0;
    int Height = 0;
};

class TParagraphText
{
public:
    explicit TParagraphText(TRVLayoutContext& context) : FContext(context) {}

    void AddItem(const TCustomRVItemInfo& item, bool firstItem)
    {
        if (!firstItem && item.ItemOptions.Contains(rvioBR))
            Append(QString(QChar::LineSeparator), FLastFormat);
        ItemStarts.push_back(int(Text.size()));
        if (item.IsText())
            return Append(item.GetText(), FContext.TextStyleFormat(item.StyleNo));
        if (item.StyleNo == rvsTab)
            return Append(QStringLiteral("\t"), FContext.TextStyleFormat(item.GetAssociatedTextStyleNo()));
        if (auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item))
            return AddMarker(*marker);
        AddObject(item);
    }

    void Apply(QTextLayout& layout) const
    {
        layout.setText(Text);
        layout.setFont(FFirstFormat.isEmpty() ? FContext.TextStyleFont(0) : FFirstFormat.font());
        layout.setFormats(FFormats.size() > 1 || !Objects.empty() ? FFormats
                                                                  : QList<QTextLayout::FormatRange>());
    }

    QString Text;
    std::vector<int> ItemStarts;
    std::vector<TInlineObject> Objects;

private:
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
        if (range.length > 0)
            FFormats.append(range);
    }

    void AddMarker(const TRVMarkerItemInfo& marker)
    {
        const TRVListInfos& lists = FContext.Style().ListStyles();
        QString text = QString(QChar(0x2022));
        if (marker.ListNo >= 0 && marker.ListNo < lists.Count() && !lists[marker.ListNo].Levels.empty()) {
            const auto& levels = lists[marker.ListNo].Levels;
            const TRVListLevel& level =
                levels[std::size_t(std::clamp(marker.Level, 0, int(levels.size()) - 1))];
            if (level.ListType != rvlstBullet && level.ListType != rvlstUnicodeBullet)
                text = QString::number(std::max(marker.Counter, level.StartFrom)) + QLatin1Char('.');
            else if (!level.FormatStringW.isEmpty())
                text = level.FormatStringW;
        }
        QTextCharFormat format;
        format.setFont(FContext.MarkerFont(marker.ListNo, marker.Level));
        Append(text + QLatin1Char(' '), format);
    }

    void AddObject(const TCustomRVItemInfo& item)
    {
        int width = 0;
        int height = 0;
        ObjectSize(item, width, height);
        QFont font = FContext.TextStyleFont(0);
        const int glyphWidth = QFontMetrics(font).horizontalAdvance(ObjectChar);
        // Letter spacing stretches the placeholder to the object's width for the line breaker.
        font.setLetterSpacing(QFont::AbsoluteSpacing, width - glyphWidth);
        Objects.push_back({int(Text.size()), height});
        QTextCharFormat format;
        format.setFont(font);
        const QTextCharFormat keepFirst = FFirstFormat;
        Append(QString(ObjectChar), format);
        FFirstFormat = keepFirst;
    }

    void ObjectSize(const TCustomRVItemInfo& item, int& width, int& height) const
    {
        if (auto* control = dynamic_cast<const TRVControlItemInfo*>(&item)) {
            width = control->Width;
            height = control->Height;
        } else {
            item.GetExtraIntProperty(rvepImageWidth, width);
            item.GetExtraIntProperty(rvepImageHeight, height);
        }
        auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(&item);
        if (picture && (width <= 0 || height <= 0))
            NaturalPictureSize(*picture, width, height);
        auto* rect = dynamic_cast<const TRVRectItemInfo*>(&item);
        const int frame = rect ? rect->Spacing + rect->BorderWidth : 0;
        const int outerH = rect ? rect->OuterHSpacing : 0;
        const int outerV = rect ? rect->OuterVSpacing : 0;
        width = FContext.UnitsToDocPixels(std::max(0, width) + 2 * (frame + outerH));
        height = FContext.UnitsToDocPixels(std::max(0, height) + 2 * (frame + outerV));
    }

    // A picture without a set size is as large as its image, read from the header only.
    static void NaturalPictureSize(const TRVGraphicItemInfo& picture, int& width, int& height)
    {
        QByteArray bytes = picture.ImageData;
        QBuffer buffer(&bytes);
        const QSize size = QImageReader(&buffer).size();
        if (width <= 0)
            width = PixelsToUnits(std::max(0, size.width()));
        if (height <= 0)
            height = PixelsToUnits(std::max(0, size.height()));
    }

    TRVLayoutContext& FContext;
    QList<QTextLayout::FormatRange> FFormats;
    // The paragraph's font: its first run's, objects aside.
    QTextCharFormat FFirstFormat;
    QTextCharFormat FLastFormat;
};

QTextOption TextOption(const TParaInfo& para, TRVLayoutContext& context)
{
    QTextOption option;
    static constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                   Qt::AlignJustify, Qt::AlignJustify};
    option.setAlignment(alignments[para.Alignment]);
    option.setWrapMode(para.Options.Contains(rvpaoNoWrap) ? QTextOption::NoWrap
                                                          : QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<QTextOption::Tab> tabs;
    for (int index = 0; index < para.Tabs.Count(); ++index) {
        static constexpr QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                         QTextOption::CenterTab};
        tabs.append(QTextOption::Tab(context.UnitsToDocPixels(para.Tabs[index].Position),
                                     types[para.Tabs[index].Align]));
    }
    option.setTabs(tabs);
    if (context.Style().DefTabWidth > 0)
        option.setTabStopDistance(context.UnitsToDocPixels(context.Style().DefTabWidth));
    return option;
}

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

// Shapes the paragraph and breaks it into lines at the width, the same way for a
// layout pass and for a hit test. Tops start below the space before.
std::vector<TRVLineInfo> BreakLines(const TCustomRVData& data, int first, int last, int width,
                                    TRVLayoutContext& context, QTextLayout& layout,
                                    std::vector<int>& itemStarts)
{
    const TParaInfo& para = ParaStyleOf(data, first, context);
    TParagraphText text(context);
    for (int itemNo = first; itemNo <= last; ++itemNo)
        text.AddItem(data.GetItem(itemNo), itemNo == first);
    text.Apply(layout);
    layout.setTextOption(TextOption(para, context));
    layout.setCacheEnabled(false);

    const int left = context.UnitsToDocPixels(para.LeftIndent);
    const int right = context.UnitsToDocPixels(para.RightIndent);
    const int firstIndent = context.UnitsToDocPixels(para.FirstIndent);
    int top = context.UnitsToDocPixels(para.SpaceBefore);
    std::vector<TRVLineInfo> lines;
    std::size_t nextObject = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const int indent = lines.empty() ? left + firstIndent : left;
        line.setLineWidth(std::max(1, width - indent - right));
        line.setPosition(QPointF(indent, top));
        double ascent = line.ascent();
        const int lineEnd = line.textStart() + line.textLength();
        for (; nextObject < text.Objects.size() && text.Objects[nextObject].Position < lineEnd; ++nextObject)
            ascent = std::max(ascent, double(text.Objects[nextObject].Height));
        TRVLineInfo info;
        info.Top = top;
        info.Baseline = int(std::ceil(ascent));
        info.Height = SpacedLineHeight(int(std::ceil(ascent + line.descent())), para, context);
        info.Left = indent;
        info.Width = int(std::ceil(line.naturalTextWidth()));
        lines.push_back(info);
        top += info.Height;
    }
    layout.endLayout();
    itemStarts = std::move(text.ItemStarts);
    return lines;
}

} // namespace

TRVParaLayout::TRVParaLayout() = default;
TRVParaLayout::~TRVParaLayout() = default;

quint64 TRVParaLayout::ComputeFingerprint(const TCustomRVData& data, int first, int last)
{
    size_t seed = 0;
    for (int itemNo = first; itemNo <= last; ++itemNo) {
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        seed = qHashMulti(seed, &item, item.StyleNo, item.ParaNo, item.ItemOptions.Bits());
        if (item.IsText())
            seed = qHash(item.GetText(), seed);
    }
    return seed;
}

void TRVParaLayout::Format(const TCustomRVData& data, int first, int last, int width,
                           TRVLayoutContext& context)
{
    FWidth = width;
    FFingerprint = ComputeFingerprint(data, first, last);
    FLines.clear();
    FItemLines.assign(std::size_t(last - first + 1), 0);
    const int styleNo = data.GetItemStyle(first);
    if (styleNo == rvsTable)
        return FormatTable(data, first, context);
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
    std::vector<int> itemStarts;
    FLines = BreakLines(data, first, last, FWidth, context, layout, itemStarts);
    PlaceItems(layout, itemStarts);
    const int textBottom =
        FLines.empty() ? context.UnitsToDocPixels(para.SpaceBefore) : FLines.back().Bottom();
    FHeight = textBottom + context.UnitsToDocPixels(para.SpaceAfter);
}

void TRVParaLayout::PlaceItems(const QTextLayout& layout, const std::vector<int>& itemStarts)
{
    for (std::size_t index = 0; index < itemStarts.size(); ++index) {
        const QTextLine line = layout.lineForTextPosition(itemStarts[index]);
        FItemLines[index] = line.isValid() ? line.lineNumber() : int(FLines.size()) - 1;
    }
    // A line starts with the item that covers its first character.
    std::size_t item = 0;
    for (int lineNo = 0; lineNo < int(FLines.size()); ++lineNo) {
        const int lineStart = layout.lineAt(lineNo).textStart();
        while (item + 1 < itemStarts.size() && itemStarts[item + 1] <= lineStart)
            ++item;
        FLines[std::size_t(lineNo)].FirstItemNo = int(item);
    }
}

int TRVParaLayout::ItemAtX(const TCustomRVData& data, int first, int last, int lineNo, int x,
                           TRVLayoutContext& context) const
{
    const int firstItem = FLines.at(std::size_t(lineNo)).FirstItemNo;
    if (FTable || data.GetItemStyle(first) == rvsBreak)
        return firstItem;
    // Item positions are found again only here: a pass that kept them cost as much as
    // the shaping itself.
    QTextLayout layout;
    std::vector<int> itemStarts;
    BreakLines(data, first, last, FWidth, context, layout, itemStarts);
    const QTextLine line = layout.lineAt(lineNo);
    // A document changed since the pass gives no more than the line's first item.
    if (!line.isValid() || itemStarts.size() != FItemLines.size())
        return firstItem;
    int found = firstItem;
    for (int index = firstItem + 1;
         index < int(FItemLines.size()) && FItemLines[std::size_t(index)] == lineNo; ++index)
        if (line.cursorToX(itemStarts[std::size_t(index)]) <= x)
            found = index;
    return found;
}

void TRVParaLayout::FormatTable(const TCustomRVData& data, int itemNo, TRVLayoutContext& context)
{
    const TParaInfo& para = ParaStyleOf(data, itemNo, context);
    const auto& table = static_cast<const TRVTableItemInfo&>(data.GetItem(itemNo));
    if (!FTable || &FTable->Table() != &table)
        FTable = std::make_unique<TRVTableLayout>(table);
    const int left = context.UnitsToDocPixels(para.LeftIndent);
    const int right = context.UnitsToDocPixels(para.RightIndent);
    FTable->Format(std::max(1, FWidth - left - right), context);
    TRVLineInfo line;
    line.Top = context.UnitsToDocPixels(para.SpaceBefore);
    line.Height = FTable->Height();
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
    line.Height = 2 * BreakSpacing + std::max(1, item ? item->LineWidth : 1);
    line.Baseline = line.Height;
    line.Width = FWidth;
    FLines.push_back(line);
    FHeight = line.Height;
}

} // namespace rv
