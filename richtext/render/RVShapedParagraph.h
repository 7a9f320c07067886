#pragma once

#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVParaLayout.h"

#include <QTextLayout>
#include <functional>
#include <vector>

namespace rv {

class TCustomRVData;
class TRVLayoutContext;

// A laid-out text paragraph shaped again for drawing and caret places, with the
// mapping between caret offsets of its items and positions in its text.
class TRVShapedParagraph
{
public:
    TRVShapedParagraph(const TCustomRVData& data, const TRVParagraphPlace& place, TRVLayoutContext& context);
    TRVShapedParagraph(const TRVShapedParagraph&) = delete;
    TRVShapedParagraph& operator=(const TRVShapedParagraph&) = delete;

    // False for tables and lines, and for paragraphs changed since the last pass.
    bool IsValid() const { return FShaped != nullptr; }
    const TRVParagraphPlace& Place() const { return FPlace; }
    const QTextLayout& Layout() const { return FShaped->Layout; }

    // The item's characters in the text: [start, end).
    int ItemStart(int itemNo) const;
    int ItemEnd(int itemNo) const;
    // A caret offset of an item as a position in the text, and back: where two items
    // meet, the later one, or with endOfPrior the one that ends there.
    int TextPosition(int itemNo, int offs) const;
    void CaretAt(int textPosition, int& itemNo, int& offs, bool endOfPrior = false) const;
    // The line holding a text position; the last line past the end.
    QTextLine LineAt(int textPosition) const;
    // Calls visit for each line holding characters of the item, with the line's
    // drawing geometry and the item's characters on it: [from, to).
    using TLineVisit = std::function<void(const QTextLine& line, const TRVLineInfo& info, int from, int to)>;
    void ForEachItemLine(int itemNo, const TLineVisit& visit) const;

private:
    const TCustomRVData& FData;
    TRVParagraphPlace FPlace;
    // Kept by the paragraph's layout.
    const TRVParaLayout::TShaped* FShaped = nullptr;
};

} // namespace rv
