#pragma once

#include "richtext/model/RVLineInfo.h"

#include <QRect>
#include <QTextLayout>
#include <QtGlobal>
#include <list>
#include <memory>
#include <vector>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;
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
    // Whether items first..last are what the paragraph was laid out with: the same
    // items with the same styles, options, texts, list numbers and object sizes.
    bool IsUnchanged(const TCustomRVData& data, int first, int last, TRVLayoutContext& context) const;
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
    // The paragraph shaped again as the last pass broke it, each line's baseline on
    // the pass's, for drawing and caret places, with where each item starts in the
    // text. Kept until the paragraph is laid out again (a few hundred paragraphs
    // keep theirs at a time). Null for a table or a line, or when the items no
    // longer match the pass.
    struct TShaped
    {
        QTextLayout Layout;
        std::vector<int> ItemStarts;
    };
    const TShaped* Shaped(const TCustomRVData& data, int first, int last, TRVLayoutContext& context) const;

    // What tells a changed item: the item, its styles and options, its text, and
    // for list markers and objects a hash of their numbers or sizes. The text is
    // held, so any change of it makes it a string of its own, told by its address.
    struct TItemMark
    {
        const TCustomRVItemInfo* Item = nullptr;
        int StyleNo = 0;
        int ParaNo = 0;
        quint64 Options = 0;
        QString Text;
        size_t Extra = 0;

        static TItemMark Of(const TCustomRVItemInfo& item, TRVLayoutContext& context);
        bool Matches(const TCustomRVItemInfo& item, TRVLayoutContext& context) const;
    };

private:
    void FormatText(const TCustomRVData& data, int first, int last, TRVLayoutContext& context);
    void FormatTable(const TCustomRVData& data, int itemNo, TRVLayoutContext& context);
    void FormatBreak(const TCustomRVData& data, int itemNo);
    void PlaceItems(const QTextLayout& layout, const std::vector<int>& itemStarts);
    void DropShaped() const;

    int FWidth = -1;
    int FHeight = 0;
    std::vector<TItemMark> FMarks;
    std::vector<TRVLineInfo> FLines;
    std::vector<int> FItemLines;
    // Rectangle items by index in the paragraph; floats included.
    std::vector<std::pair<int, QRect>> FObjectRects;
    std::unique_ptr<TRVTableLayout> FTable;
    mutable std::unique_ptr<TShaped> FShaped;
    // Its place among the paragraphs that keep their shapes, most recently used first.
    mutable std::list<const TRVParaLayout*>::iterator FShapedPlace;
};

} // namespace rv
