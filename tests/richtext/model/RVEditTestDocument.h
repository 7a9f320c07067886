#pragma once

#include "richtext/model/RVData.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVTable.h"

#include <QString>
#include <QStringList>

// Small documents for the editing tests, written as paragraphs of text runs:
// "ab|cd" is one paragraph of the runs ab and cd.
namespace rvtest {

inline void AddParagraph(rv::TCustomRVData& data, const QString& runs, int styleNo = 0, int paraNo = 0)
{
    bool first = true;
    for (const QString& run : runs.split(QLatin1Char('|'))) {
        auto item = std::make_unique<rv::TRVTextItemInfo>(styleNo, run);
        item->ParaNo = paraNo;
        item->ItemOptions.Include(rv::rvioUnicode);
        if (!first)
            item->ItemOptions.Include(rv::rvioSameAsPrev);
        data.AddItem(std::move(item));
        first = false;
    }
}

inline void AddParagraphs(rv::TCustomRVData& data, const QStringList& paragraphs)
{
    for (const QString& paragraph : paragraphs)
        AddParagraph(data, paragraph);
}

// A table of rows x cols whose cells hold one paragraph each, named by position ("r0c1").
inline rv::TRVTableItemInfo& AddTable(rv::TCustomRVData& data, int rows, int cols)
{
    auto table = std::make_unique<rv::TRVTableItemInfo>(rows, cols, &data);
    rv::TRVTableItemInfo& result = *table;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            rv::TCustomRVData& cell = *result.Cells(row, col);
            cell.SetItemTextRaw(0, QStringLiteral("r%1c%2").arg(row).arg(col));
        }
    }
    data.AddItem(std::move(table));
    return result;
}

// Paragraphs joined by "/", runs by "|", a table as [table], other items as <style number>.
inline QString Describe(const rv::TCustomRVData& data)
{
    QString text;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (itemNo > 0)
            text += item.IsParaStart() ? QStringLiteral("/") : QStringLiteral("|");
        if (item.IsText())
            text += item.GetText();
        else if (item.StyleNo == rv::rvsTable)
            text += QStringLiteral("[table]");
        else
            text += QStringLiteral("<%1>").arg(item.StyleNo);
    }
    return text;
}

inline QByteArray Snapshot(const rv::TCustomRVData& data)
{
    return rv::SaveRVFToBytes(data, rv::DefaultRVFOptions());
}

} // namespace rvtest
