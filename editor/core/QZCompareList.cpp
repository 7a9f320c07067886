/*
 * Turns a rich-text document into a list of per-paragraph records, compares two such lists
 * position by position and derives the marks of a difference bar. The calls run in order:
 * BuildRVComparisonStruct for each side, CompareRVComparisonStruct to set the Equal flags and
 * append the second side's surplus paragraphs, RecalcCompareStruct to give each record a band from
 * the layouts, and CompareMarks to turn bands and flags into rectangles. Records hold raw pointers
 * into the document data, so the data must outlive the list.
 */
#include "editor/core/QZCompareList.h"

#include "core/QZStrUtils.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVParaInfo.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

#include <array>

namespace {

const QColor kTextColor(255, 0, 0);
const QColor kFormatColor(0, 128, 0);
const QColor kDataColor(0, 0, 255);

void InitSortedList(delphi::TStringList& AList)
{
    AList.SetSorted(true);
    AList.SetDuplicates(delphi::dupAccept);
}

// Folds one item into the record: its text (or a picture link's file name), the paragraph style of
// the first item with a valid paragraph number, each text style name once, and each link's data.
void AddItem(TQZCompareRec& ARec, rv::TCustomRVData& AData, int AItemNo)
{
    const rv::TCustomRVItemInfo& item = AData.GetItem(AItemNo);
    const rv::TRVStyle* style = AData.GetRVStyle();
    ++ARec.ItemCount;
    const auto* link = dynamic_cast<const TQZLink*>(&item);
    if (item.IsText())
        ARec.Text += item.GetText();
    else if (link && link->ObjectType() == otPicture)
        ARec.Text += ExtractFileNameEx(link->CurrentPictureFile());
    if (!style)
        return;
    if (!ARec.ParaFormat && item.ParaNo >= 0 && item.ParaNo < style->ParaStyles().Count())
        ARec.ParaFormat = &style->ParaStyles()[item.ParaNo];
    // A link carries its own text style; other non-text items have none (-1) and add no name.
    const int textStyleNo = item.IsText() ? item.StyleNo : link ? link->TextStyleNo() : -1;
    if (textStyleNo >= 0 && textStyleNo < style->TextStyles().Count()) {
        const QString name = style->TextStyles()[textStyleNo].StyleName;
        // The list is sorted but accepts duplicates, so this check alone keeps names unique;
        // LinkList has no such check and keeps repeated links.
        if (ARec.TextFormats.IndexOf(name) < 0)
            ARec.TextFormats.Add(name);
    }
    if (IsLinkItem(item)) {
        auto& editable = const_cast<rv::TCustomRVItemInfo&>(item);
        ARec.LinkList.Add(
            TQZLinkRef(editable).DataValue(QString()).replace(QStringLiteral("\r\n"), QStringLiteral("\t")));
    }
}

void Gather(TQZCompareList& AList, TQZCompareRec* ACurrent, rv::TCustomRVData& AData);

void GatherTable(TQZCompareList& AList, TQZCompareRec& ARec, rv::TRVTableItemInfo& ATable)
{
    // A one-cell table gets its own sub-list, whose paragraphs are compared one by one later.
    if (ATable.RowCount() == 1 && ATable.ColCount() == 1) {
        ARec.SubRVData = std::make_unique<TQZCompareList>();
        if (rv::TRVTableCellData* cell = ATable.Cells(0, 0))
            Gather(*ARec.SubRVData, nullptr, *cell);
        return;
    }
    // A larger table is one paragraph of all its cells; an empty sub-list would take its
    // differences away.
    for (int row = 0; row < ATable.RowCount(); ++row) {
        for (int col = 0; col < ATable.Row(row).Count(); ++col) {
            if (rv::TRVTableCellData* cell = ATable.Cells(row, col))
                Gather(AList, &ARec, *cell);
        }
    }
}

void Gather(TQZCompareList& AList, TQZCompareRec* ACurrent, rv::TCustomRVData& AData)
{
    // With ACurrent set (cells of a multi-cell table), no record is started and every item goes
    // into ACurrent. Otherwise each paragraph start opens a record, and items before the first one
    // are skipped because current is still null.
    TQZCompareRec* current = ACurrent;
    for (int itemNo = 0; itemNo < AData.ItemCount(); ++itemNo) {
        rv::TCustomRVItemInfo& item = AData.GetItem(itemNo);
        if (item.IsParaStart() && !ACurrent) {
            auto rec = std::make_unique<TQZCompareRec>();
            rec->RVData = &AData;
            rec->ParaStartItem = &item;
            rec->ParaStartItemNo = itemNo;
            current = &AList.Add(std::move(rec));
            // After descending into the table, the loop still adds the table item itself to its
            // record.
            if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(&item))
                GatherTable(AList, *current, *table);
        }
        if (current)
            AddItem(*current, AData, itemNo);
    }
}

QString Joined(const delphi::TStringList& AList)
{
    QStringList lines;
    for (int index = 0; index < AList.Count(); ++index)
        lines.append(AList.Strings(index));
    return lines.join(QStringLiteral("\r\n"));
}

bool SameFormat(const TQZCompareRec& A, const TQZCompareRec& B)
{
    return A.ParaFormat && B.ParaFormat &&
           A.ParaFormat->StyleName.compare(B.ParaFormat->StyleName, Qt::CaseInsensitive) == 0 &&
           A.ParaFormat->ModifiedProperties == B.ParaFormat->ModifiedProperties &&
           Joined(A.TextFormats).compare(Joined(B.TextFormats), Qt::CaseInsensitive) == 0;
}

void Attrib(TQZCompareList& AList, TQZCompareRec& ARec, TQZCompareAttrib AAttrib, bool AEqual)
{
    // A record's flags start empty and only gain attributes. The list's flags start full and lose
    // each attribute in which any pair differs, so they end as what every pair shared.
    if (AEqual)
        ARec.Equal.Include(AAttrib);
    else
        AList.Equal.Exclude(AAttrib);
}

// Copies only the paragraph's identity and band. Its Equal lacks just eqText, so AddMarks draws
// only a red mark in the fourth column for it. Sub-lists are copied the same way.
std::unique_ptr<TQZCompareRec> ShiftedCopy(const TQZCompareRec& ASource)
{
    auto copy = std::make_unique<TQZCompareRec>();
    copy->ShiftRight = true;
    copy->RVData = ASource.RVData;
    copy->ParaStartItem = ASource.ParaStartItem;
    copy->ParaStartItemNo = ASource.ParaStartItemNo;
    copy->Top = ASource.Top;
    copy->Height = ASource.Height;
    copy->Equal = TQZCompareAttribs{eqFormat, eqData};
    if (ASource.SubRVData) {
        copy->SubRVData = std::make_unique<TQZCompareList>();
        for (int index = 0; index < ASource.SubRVData->Count(); ++index)
            copy->SubRVData->Add(ShiftedCopy((*ASource.SubRVData)[index]));
    }
    return copy;
}

void RemoveShifted(TQZCompareList& AList)
{
    // Walking backwards keeps the remaining indexes valid after a Delete.
    for (int index = AList.Count() - 1; index >= 0; --index) {
        if (AList[index].ShiftRight)
            AList.Delete(index);
        else if (AList[index].SubRVData)
            RemoveShifted(*AList[index].SubRVData);
    }
}

// The item number of the record's paragraph in its document now, -1 when it is gone.
int CurrentItemNo(const TQZCompareRec& ARec)
{
    const rv::TCustomRVData& data = *ARec.RVData;
    const int itemNo = ARec.ParaStartItemNo;
    // Fast path: the stored number still points at the same item; otherwise the item is looked up
    // again by pointer.
    if (itemNo >= 0 && itemNo < data.ItemCount() && &data.GetItem(itemNo) == ARec.ParaStartItem)
        return itemNo;
    return data.GetItemNo(ARec.ParaStartItem);
}

// The layout that laid the document out; documents no layout knows (gone since) have none.
const rv::TRVLayout* LayoutOf(const std::vector<const rv::TRVLayout*>& ALayouts,
                              const rv::TCustomRVData* AData)
{
    for (const rv::TRVLayout* layout : ALayouts) {
        if (AData && layout && layout->DataLayout(*AData))
            return layout;
    }
    return nullptr;
}

void AddMarks(std::vector<TQZCompareMark>& AMarks, const TQZCompareList& AList, const std::array<int, 4>& AX,
              int AMarkWidth, int AY0, int AY1)
{
    for (int index = 0; index < AList.Count(); ++index) {
        const TQZCompareRec& rec = AList[index];
        // A one-cell table draws no mark of its own; its inner records are offset by its Top on
        // both sides.
        if (rec.SubRVData) {
            AddMarks(AMarks, *rec.SubRVData, AX, AMarkWidth, AY0 + rec.Top, AY1 + rec.Top);
            continue;
        }
        if (!rec.Equal.Contains(eqText)) {
            const int x = rec.ShiftRight ? AX[3] : AX[0];
            // Shifted records take their bands from the second document, so they are placed from
            // AY1.
            const int y = (rec.ShiftRight ? AY1 : AY0) + rec.Top;
            AMarks.push_back({QRect(x, y, AMarkWidth, rec.Height), kTextColor});
        }
        if (!rec.Equal.Contains(eqFormat))
            AMarks.push_back({QRect(AX[1], AY0 + rec.Top, AMarkWidth, rec.Height), kFormatColor});
        if (!rec.Equal.Contains(eqData))
            AMarks.push_back({QRect(AX[2], AY0 + rec.Top, AMarkWidth, rec.Height), kDataColor});
    }
}

} // namespace

TQZCompareRec::TQZCompareRec()
{
    InitSortedList(TextFormats);
    InitSortedList(LinkList);
}

TQZCompareRec::~TQZCompareRec() = default;

TQZCompareRec& TQZCompareList::Add(std::unique_ptr<TQZCompareRec> ARec)
{
    FItems.push_back(std::move(ARec));
    return *FItems.back();
}

void TQZCompareList::Delete(int AIndex)
{
    FItems.erase(FItems.begin() + AIndex);
}

std::unique_ptr<TQZCompareList> BuildRVComparisonStruct(rv::TCustomRVData& AData)
{
    auto list = std::make_unique<TQZCompareList>();
    Gather(*list, nullptr, AData);
    return list;
}

void CompareRVComparisonStruct(TQZCompareList& List1, const TQZCompareList& List2, bool ACleanup)
{
    if (ACleanup)
        RemoveShifted(List1);
    // count1 is taken before appending, so the shifted copies added in this loop are never
    // compared.
    const int count1 = List1.Count();
    const int count = std::max(count1, List2.Count());
    List1.Equal = TQZCompareAttribs{eqText, eqFormat, eqData};
    for (int index = 0; index < count; ++index) {
        if (index >= count1) {
            auto shifted = ShiftedCopy(List2[index]);
            List1.Add(std::move(shifted));
            continue;
        }
        TQZCompareRec& r1 = List1[index];
        r1.Equal = {};
        // A first-side paragraph with no partner keeps an empty Equal and gets all three marks.
        if (index >= List2.Count())
            continue;
        const TQZCompareRec& r2 = List2[index];
        // Paragraph starts of different item classes, such as a table against text, differ even
        // when their text is equal.
        const bool sameText =
            r1.ParaStartItem->ClassName() == r2.ParaStartItem->ClassName() && r1.Text == r2.Text;
        Attrib(List1, r1, eqText, sameText);
        Attrib(List1, r1, eqFormat, SameFormat(r1, r2));
        Attrib(List1, r1, eqData, Joined(r1.LinkList).compare(Joined(r2.LinkList), Qt::CaseInsensitive) == 0);
        if (r1.SubRVData && r2.SubRVData) {
            CompareRVComparisonStruct(*r1.SubRVData, *r2.SubRVData, ACleanup);
            // For two one-cell tables, the record's flags become what all their inner pairs
            // shared.
            r1.Equal = r1.SubRVData->Equal;
        }
    }
}

void RecalcCompareStruct(TQZCompareList& AList, const std::vector<const rv::TRVLayout*>& ALayouts, int AGap)
{
    // Records are walked from last to first so each band can reach down to the record below.
    // Example: line tops 0, 40 and 100, last line bottom 150 and AGap 4 give Top 100 Height 50,
    // then Top 40 Height 56, then Top 0 Height 36.
    int nextTop = 0;
    for (int index = AList.Count() - 1; index >= 0; --index) {
        TQZCompareRec& rec = AList[index];
        rec.Top = 0;
        rec.Height = 0;
        const rv::TRVLayout* layout = rec.ParaStartItem ? LayoutOf(ALayouts, rec.RVData) : nullptr;
        // A record that no layout knows, or whose paragraph is gone, keeps Top and Height at 0 and
        // leaves nextTop unchanged.
        if (layout) {
            const int itemNo = CurrentItemNo(rec);
            rv::TRVLineInfo line;
            if (itemNo >= 0 && layout->GetItemLine(*rec.RVData, itemNo, line)) {
                if (nextTop == 0)
                    nextTop = layout->GetLastLineBottom(*rec.RVData);
                rec.Top = line.Top;
                rec.Height = nextTop != 0 ? nextTop - line.Top : line.Height;
                nextTop = line.Top - AGap;
            }
        }
        // A sub-list is laid out on its own call, starting again from its own last record.
        if (rec.SubRVData)
            RecalcCompareStruct(*rec.SubRVData, ALayouts, AGap);
    }
}

std::vector<TQZCompareMark> CompareMarks(const TQZCompareList& AList, int AWidth, int AMarkWidth, int AY0,
                                         int AY1)
{
    std::array<int, 4> x{};
    // The four columns, with one-pixel gaps, are centred in the bar. For AWidth 40 and AMarkWidth
    // 6: 4*6+3 = 27 pixels, x[0] = (40-27)/2 = 6, then 13, 20 and 27.
    x[0] = (AWidth - (4 * AMarkWidth + 3)) / 2;
    for (size_t column = 1; column < x.size(); ++column)
        x[column] = x[column - 1] + AMarkWidth + 1;
    std::vector<TQZCompareMark> marks;
    AddMarks(marks, AList, x, AMarkWidth, AY0, AY1);
    return marks;
}
