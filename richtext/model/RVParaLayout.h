#pragma once

#include "richtext/model/RVLineInfo.h"

#include <QRect>
#include <QTextLayout>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace rv {

class TCustomRVData;
class TRVLayoutContext;
class TRVTableLayout;

// An item of a line under a point: its index in the paragraph and how many of its
// characters lie before the point (0 or 1 for a non-text item).
struct TRVLineHit
{
    int Index = 0;
    int CharsBefore = 0;
};

// The lines of one paragraph (or of one table or break, which stand alone), with
// tops relative to the paragraph's own top and item numbers relative to its first
// item, so that the lines stay valid while items before the paragraph come and go.
// Space before and after belong to it.
class TRVParaLayout
{
public:
    TRVParaLayout();
    ~TRVParaLayout();

    // Lays out items first..last of data at the given width.
    void Format(const TCustomRVData& data, int first, int last, int width, TRVLayoutContext& context);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    quint64 Fingerprint() const { return FFingerprint; }
    const std::vector<TRVLineInfo>& Lines() const { return FLines; }
    // The line that holds item first + index.
    int LineOfItem(int index) const { return FItemLines.at(std::size_t(index)); }
    // The item under x on the line: the last one that starts left of x.
    // Items first..last of data are the ones the paragraph was laid out with.
    TRVLineHit ItemAtX(const TCustomRVData& data, int first, int last, int lineNo, int x,
                       TRVLayoutContext& context) const;
    // Where item first + index is drawn, relative to the paragraph's top: a text item
    // spans its font's height at its own baseline.
    QRect ItemRect(const TCustomRVData& data, int first, int last, int index,
                   TRVLayoutContext& context) const;
    TRVTableLayout* Table() const { return FTable.get(); }
    // Rectangle items by index in the paragraph, relative to the paragraph's top.
    const std::vector<std::pair<int, QRect>>& ObjectRects() const { return FObjectRects; }
    // Shapes the paragraph again into layout as the last pass broke it, each line's
    // baseline on the pass's, for drawing and caret places. Returns where each item
    // starts in the layout's text; empty for a table or a line, or when the items no
    // longer match the pass.
    std::vector<int> Reshape(const TCustomRVData& data, int first, int last, TRVLayoutContext& context,
                             QTextLayout& layout) const;

    // Equal fingerprints mean an unchanged paragraph: items, styles, options, texts,
    // list numbers and the sizes of objects.
    static quint64 ComputeFingerprint(const TCustomRVData& data, int first, int last,
                                      TRVLayoutContext& context);

private:
    void FormatText(const TCustomRVData& data, int first, int last, TRVLayoutContext& context);
    void FormatTable(const TCustomRVData& data, int itemNo, TRVLayoutContext& context);
    void FormatBreak(const TCustomRVData& data, int itemNo);
    void PlaceItems(const QTextLayout& layout, const std::vector<int>& itemStarts);

    int FWidth = -1;
    int FHeight = 0;
    quint64 FFingerprint = 0;
    std::vector<TRVLineInfo> FLines;
    std::vector<int> FItemLines;
    // Rectangle items by index in the paragraph; floats included.
    std::vector<std::pair<int, QRect>> FObjectRects;
    std::unique_ptr<TRVTableLayout> FTable;
};

} // namespace rv
