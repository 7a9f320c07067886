/*
 * Checks NormalizeRVData by building item lists from compact text specs, normalising them, and
 * comparing a dump in the same form. Build and Dump round-trip style, paragraph and the s, b and p
 * options. Dump leaves out tags, so tag effects show only through whether items join. The cases
 * cover joining equal neighbours, paragraph numbers, list markers and empty items. They also cover
 * recursion into table cells, which discards the editor's undo history.
 */
#include "topic/QZRVNormalize.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVTable.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Items written as "text/style/para/options[/tag]": options s (same as previous), b (line
// break), p (page break); "[m]" is a list marker.
void Build(rv::TCustomRVData& data, const QStringList& items)
{
    for (const QString& spec : items) {
        const QStringList fields = spec.split(QLatin1Char('/'));
        std::unique_ptr<rv::TCustomRVItemInfo> item;
        // Markers ignore the style field; Dump writes them back with the marker's own style
        // number.
        if (fields[0] == QLatin1String("[m]"))
            item = std::make_unique<rv::TRVMarkerItemInfo>();
        else
            item = std::make_unique<rv::TRVTextItemInfo>(fields[1].toInt(), fields[0]);
        item->ParaNo = fields[2].toInt();
        // Any combination of the option letters may appear in the fourth field.
        if (fields[3].contains(QLatin1Char('s')))
            item->ItemOptions.Include(rv::rvioSameAsPrev);
        if (fields[3].contains(QLatin1Char('b')))
            item->ItemOptions.Include(rv::rvioBR);
        if (fields[3].contains(QLatin1Char('p')))
            item->ItemOptions.Include(rv::rvioPageBreakBefore);
        if (fields.size() > 4)
            item->Tag = fields[4];
        data.AddItem(std::move(item));
    }
}

QStringList Dump(const rv::TCustomRVData& data)
{
    QStringList items;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        QString options;
        if (item.ItemOptions.Contains(rv::rvioSameAsPrev))
            options += QLatin1Char('s');
        if (item.ItemOptions.Contains(rv::rvioBR))
            options += QLatin1Char('b');
        if (item.ItemOptions.Contains(rv::rvioPageBreakBefore))
            options += QLatin1Char('p');
        // Markers print as [m], matching the spec, since their own text is not part of it.
        const QString text = item.StyleNo == rv::rvsListMarker ? QStringLiteral("[m]") : item.GetText();
        items.append(QStringLiteral("%1/%2/%3/%4").arg(text).arg(item.StyleNo).arg(item.ParaNo).arg(options));
    }
    return items;
}

TEST(QZRVNormalizeTest, NormalisesParagraphsMarkersEmptyItemsAndNeighbours)
{
    // An item continuing a paragraph (s) takes the ParaNo of the paragraph's first item, so 5
    // becomes 2. A marker ends up starting its paragraph and gets an empty style-0 item after it
    // when no text follows. Text after a marker is pulled into its paragraph. A dropped empty
    // first item passes its page break to the item that takes its place.
    const struct
    {
        const char* Case;
        QStringList Items;
        QStringList Result;
    } cases[] = {
        {"equal neighbours join", {"A/1/0/", "B/1/0/s"}, {"AB/1/0/"}},
        {"other tags stay apart", {"A/1/0//x", "B/1/0/s/y"}, {"A/1/0/", "B/1/0/s"}},
        {"a line break stays", {"A/1/0/", "B/1/0/sb"}, {"A/1/0/", "B/1/0/sb"}},
        {"a paragraph keeps its style", {"A/0/2/", "B/1/5/s", "C/0/3/"}, {"A/0/2/", "B/1/2/s", "C/0/3/"}},
        {"a marker at the end gets text", {"A/0/0/", "[m]/-11/1/s"}, {"A/0/0/", "[m]/-11/1/", "/0/1/s"}},
        {"two markers get text between",
         {"[m]/-11/1/", "[m]/-11/1/"},
         {"[m]/-11/1/", "/0/1/s", "[m]/-11/1/", "/0/1/s"}},
        {"text after a marker joins it", {"[m]/-11/1/", "A/0/1/"}, {"[m]/-11/1/", "A/0/1/s"}},
        {"an empty start gives way", {"/0/0/p", "A/1/0/s"}, {"A/1/0/p"}},
        {"an empty middle goes", {"A/0/0/", "/0/0/s", "B/1/0/s"}, {"A/0/0/", "B/1/0/s"}},
    };
    for (const auto& c : cases) {
        rv::TRVDocument document;
        Build(document.Data(), c.Items);
        NormalizeRVData(document.Data());
        EXPECT_EQ(Dump(document.Data()), c.Result) << c.Case;
    }
}

TEST(QZRVNormalizeTest, CellsAreNormalisedAndRawChangesClearUndo)
{
    rv::TRVDocument document;
    Build(document.Data(), {"x/0/0/"});
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 1, &document.Data());
    rv::TRVTableCellData& cell = *table->Cells(0, 0);
    // The new cell already holds an item; clearing it leaves only the built A and B.
    cell.Clear();
    Build(cell, {"A/0/0/", "B/0/0/s"});
    document.Data().AddItem(std::move(table));
    rv::TRVEditor editor(document.Data());
    // Offset 2 in a one-character item is its end, so this inserts after x and records one undo
    // step.
    editor.SetSelectionBounds(0, 2, 0, 2);
    editor.InsertText("y");
    ASSERT_EQ(editor.UndoCount(), 1);
    // Normalising edits items directly rather than through the editor, and the undo list is
    // emptied as a result.
    NormalizeRVData(document.Data());
    EXPECT_EQ(Dump(cell), QStringList{"AB/0/0/"});
    EXPECT_EQ(editor.UndoCount(), 0);
}

} // namespace
