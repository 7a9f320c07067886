/*
 * Prints every item of the paragraph that holds a given item, one block each. It steps back from
 * that item to the start of its paragraph, then forward until the next paragraph start. A table
 * that starts a paragraph does not end the run. An item number out of range gives an empty string.
 */
#include "tools/objedit/ObjectParagraphDump.h"

#include "richtext/model/RVItem.h"
#include "richtext/model/RVTable.h"
#include "tools/objedit/ObjectItemDump.h"
#include "topic/QZLinkRef.h"

#include <QTextStream>

QString ObjectParagraphDump(const rv::TCustomRVData& AData, int AItemNo)
{
    QString text;
    if (AItemNo < 0 || AItemNo >= AData.ItemCount())
        return text;
    QTextStream out(&text);
    int first = AItemNo;
    // Walking back stops at item 0 even when no item there is marked as a paragraph start.
    while (first > 0 && !AData.IsParaStart(first))
        --first;
    for (int itemNo = first; itemNo < AData.ItemCount(); ++itemNo) {
        const rv::TRVTableItemInfo* table = rv::TableItemAt(AData, itemNo);
        // A table at a paragraph start is not a break: a paragraph starting at item 5 with a table
        // at item 8 lists items 5 to 8.
        if (itemNo > first && AData.IsParaStart(itemNo) && !table)
            break;
        // ObjectItemDump takes a non-const item, hence the cast away from GetItem's const
        // reference.
        auto& item = const_cast<rv::TCustomRVItemInfo&>(AData.GetItem(itemNo));
        if (table)
            out << "table " << table->RowCount() << "x" << table->ColCount() << "\n";
        else if (item.StyleNo == rv::rvsTab)
            out << "tab\n";
        else if (IsLinkItem(item))
            out << ObjectItemDump(item);
        else
            out << "text " << QuotedVisibleText(item.GetText()) << "\n";
    }
    return text;
}
