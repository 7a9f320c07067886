#pragma once

#include "core/QZSet.h"
#include "core/delphi/StringList.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
class TParaInfo;
class TRVLayout;
} // namespace rv

// What two paragraphs at the same position share: their text, their formatting, their links.
enum TQZCompareAttrib
{
    eqText,
    eqFormat,
    eqData
};
using TQZCompareAttribs = TQZSet<TQZCompareAttrib, 3>;

class TQZCompareList;

// One paragraph of a compared document (or the whole of a table of more than one cell).
class TQZCompareRec
{
public:
    TQZCompareRec();
    ~TQZCompareRec();

    // The document (or table cell) that holds the paragraph and its first item.
    rv::TCustomRVData* RVData = nullptr;
    const rv::TCustomRVItemInfo* ParaStartItem = nullptr;
    int ParaStartItemNo = -1;
    // The paragraph's band in document pixels, once positions were recalculated.
    int Top = 0;
    int Height = 0;
    // A paragraph of the second side that has no partner on the first side.
    bool ShiftRight = false;
    int ItemCount = 0;
    // Texts of the text items and file names of the pictures, joined.
    QString Text;
    const rv::TParaInfo* ParaFormat = nullptr;
    // Names of the text styles used, each once; sorted.
    delphi::TStringList TextFormats;
    // The DATA list of each link item, line breaks as tabs; sorted.
    delphi::TStringList LinkList;
    // The paragraphs of a one-cell table's content.
    std::unique_ptr<TQZCompareList> SubRVData;
    TQZCompareAttribs Equal;
};

// The paragraphs of a document in order, compared position by position with another
// document's list. Holds no widget.
class TQZCompareList
{
public:
    int Count() const { return int(FItems.size()); }
    TQZCompareRec& operator[](int AIndex) { return *FItems.at(size_t(AIndex)); }
    const TQZCompareRec& operator[](int AIndex) const { return *FItems.at(size_t(AIndex)); }
    TQZCompareRec& Add(std::unique_ptr<TQZCompareRec> ARec);
    void Delete(int AIndex);

    // After a comparison: what was equal for every compared pair.
    TQZCompareAttribs Equal;

private:
    std::vector<std::unique_ptr<TQZCompareRec>> FItems;
};

// The paragraphs of a document, one-cell tables descended, larger tables as one record
// (without a sub-list).
std::unique_ptr<TQZCompareList> BuildRVComparisonStruct(rv::TCustomRVData& AData);

// Compares List2 into List1 by position: List1's records get their Equal, List1 its Equal,
// and the paragraphs of List2 beyond List1's end join List1 with ShiftRight. With ACleanup
// the ShiftRight records of an earlier comparison go first.
void CompareRVComparisonStruct(TQZCompareList& List1, const TQZCompareList& List2, bool ACleanup);

// Top and Height of every record from the layout (of ALayouts) of its document: each band
// reaches down to AGap pixels above the next record, the last one to the end of its
// document. A record whose paragraph is no longer in its document gets no band.
void RecalcCompareStruct(TQZCompareList& AList, const std::vector<const rv::TRVLayout*>& ALayouts, int AGap);

// One mark of the difference bar.
struct TQZCompareMark
{
    QRect Rect;
    QColor Color;
};

// The marks of a list in a bar of AWidth pixels with four columns of AMarkWidth pixels:
// red for a differing text (fourth column: a paragraph only the second side has), green
// for formatting, blue for links. AY0 and AY1 are the tops of the two documents in the
// bar's coordinates.
std::vector<TQZCompareMark> CompareMarks(const TQZCompareList& AList, int AWidth, int AMarkWidth, int AY0,
                                         int AY1);
