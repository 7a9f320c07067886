/*
 * Runs single editor operations on plain paragraph documents from a table of cases, followed by
 * separate tests for tagged text, bad streams, undo hooks, style conversion and list levels. Each
 * OperationCase gives the paragraphs, a starting selection, an operation, the expected Describe
 * text and the caret. The parameterised test requires exactly one undo step, and checks that undo
 * and redo bring back both the streamed document and the selection. In Describe output, "/"
 * separates paragraphs and "|" separates items within one.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVMarkerItem.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

struct OperationCase
{
    const char* Name;
    QStringList Paragraphs;
    TRVSelection Selection;
    std::function<bool(TRVEditor&)> Operation;
    QString Expected;
    // The selection expected after the operation; redo must restore it, just as undo must restore
    // Selection.
    TRVSelection Caret;
};

// Streams a one-paragraph document, with "|" splitting items, into bytes for Paste.
QByteArray OneItemStream(const QString& text)
{
    TRVDocument source;
    AddParagraph(source.Data(), text);
    return SaveRVFToBytes(source.Data(), {});
}

class RVEditorOperationTest : public ::testing::TestWithParam<OperationCase>
{
};

// Every operation gives the expected document and caret; undo brings back the
// exact document and redo the exact edited one, compared by stream.
TEST_P(RVEditorOperationTest, EditsAndUndoesExactly)
{
    const OperationCase& c = GetParam();
    TRVDocument doc;
    AddParagraphs(doc.Data(), c.Paragraphs);
    TRVEditor editor(doc.Data());
    editor.SetSelection(c.Selection);
    const QByteArray before = Snapshot(doc.Data());

    ASSERT_TRUE(c.Operation(editor));
    EXPECT_EQ(Describe(doc.Data()), c.Expected);
    EXPECT_EQ(editor.GetSelectionBounds(), c.Caret);
    const QByteArray after = Snapshot(doc.Data());
    // Every case must record one step, even one that deletes and then inserts, such as typing over
    // a selection.
    ASSERT_EQ(editor.UndoCount(), 1);

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Snapshot(doc.Data()), before);
    // Undo must bring back the selection as it was before the operation, not only the content.
    EXPECT_EQ(editor.GetSelectionBounds(), c.Selection);
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(Snapshot(doc.Data()), after);
    EXPECT_EQ(editor.GetSelectionBounds(), c.Caret);
}

// Items are "abc", "def" and "gh", with gh in def's paragraph. For example, {0,3,1,2} runs from
// after "ab" to after "d", so the paragraphs join as "ab|ef|gh".
const auto abc = QStringList{QStringLiteral("abc"), QStringLiteral("def|gh")};
// The empty string makes item 1 an empty paragraph between "abc" and "gh".
const auto emptyLine = QStringList{QStringLiteral("abc"), QString(), QStringLiteral("gh")};

// Offsets count from 1 before the first character. {0,2} is after "a", so "XY" gives "aXYbc" and
// the caret lands at 4. "1\r\n2" splits the paragraph, leaving the caret after "2" in item 1. A
// backwards selection from item 2 offset 2 to item 0 offset 1 removes all but "h". A tab inserted
// at {1,2} splits "def" into "d" and "ef", and the caret lands after the tab, at item 2 offset 1.
INSTANTIATE_TEST_SUITE_P(
    Operations, RVEditorOperationTest,
    ::testing::Values(
        OperationCase{"TypeInsideText",
                      abc,
                      {0, 2, 0, 2},
                      [](TRVEditor& e) { return e.InsertText(QStringLiteral("XY")); },
                      "aXYbc/def|gh",
                      {0, 4, 0, 4}},
        OperationCase{"TypeOverSelection",
                      abc,
                      {0, 2, 0, 3},
                      [](TRVEditor& e) { return e.InsertText(QStringLiteral("X")); },
                      "aXc/def|gh",
                      {0, 3, 0, 3}},
        OperationCase{"TypeTwoLines",
                      abc,
                      {0, 2, 0, 2},
                      [](TRVEditor& e) { return e.InsertText(QStringLiteral("1\r\n2")); },
                      "a1/2bc/def|gh",
                      {1, 2, 1, 2}},
        OperationCase{"DeleteInsideItem",
                      abc,
                      {1, 2, 1, 3},
                      [](TRVEditor& e) { return e.DeleteSelection(); },
                      "abc/df|gh",
                      {1, 2, 1, 2}},
        OperationCase{"DeleteAcrossParagraphs",
                      abc,
                      {0, 3, 1, 2},
                      [](TRVEditor& e) { return e.DeleteSelection(); },
                      "ab|ef|gh",
                      {0, 3, 0, 3}},
        OperationCase{"DeleteBackwardsSelection",
                      abc,
                      {2, 2, 0, 1},
                      [](TRVEditor& e) { return e.DeleteSelection(); },
                      "h",
                      {0, 1, 0, 1}},
        OperationCase{"DeleteWholeParagraphContent",
                      abc,
                      {1, 1, 2, 3},
                      [](TRVEditor& e) { return e.DeleteSelection(); },
                      "abc/",
                      {1, 1, 1, 1}},
        OperationCase{"DeleteItems",
                      abc,
                      {0, 1, 0, 1},
                      [](TRVEditor& e) { return e.DeleteItemsEd(1, 1); },
                      "abc/gh",
                      {1, 1, 1, 1}},
        OperationCase{"InsertItemSplitsText",
                      abc,
                      {1, 2, 1, 2},
                      [](TRVEditor& e) { return e.InsertItem(std::make_unique<TRVTabItemInfo>()); },
                      "abc/d|<-12>|ef|gh",
                      {2, 1, 2, 1}},
        OperationCase{"InsertTableTakesItsOwnParagraph",
                      abc,
                      {1, 2, 1, 2},
                      [](TRVEditor& e) { return e.InsertOneCellTable() != nullptr; },
                      "abc/d/[table]/ef|gh",
                      {2, 1, 2, 1}},
        OperationCase{
            "InsertTextLink",
            abc,
            {0, 4, 0, 4},
            [](TRVEditor& e) { return e.InsertTextLink(QStringLiteral("go"), QStringLiteral("TYPE=1"), 0); },
            "abc|go/def|gh",
            {1, 3, 1, 3}},
        OperationCase{"TableIntoEmptyLine", emptyLine, {1, 1, 1, 1},
                      [](TRVEditor& e) { return e.InsertOneCellTable() != nullptr; }, "abc/[table]//gh",
                      {1, 1, 1, 1}},
        OperationCase{"PasteIntoEmptyLine", emptyLine, {1, 1, 1, 1},
                      [](TRVEditor& e) { return e.Paste(OneItemStream(QStringLiteral("P|Q"))); }, "abc/P|Q/gh",
                      {2, 2, 2, 2}},
        OperationCase{"PasteStream",
                      abc,
                      {2, 1, 2, 1},
                      [](TRVEditor& e) { return e.Paste(OneItemStream(QStringLiteral("P|Q"))); },
                      "abc/def|P|Q|gh",
                      {3, 2, 3, 2}},
        OperationCase{"SetItemText",
                      abc,
                      {0, 1, 0, 1},
                      [](TRVEditor& e) { return e.SetItemTextEd(2, QStringLiteral("zz")); },
                      "abc/def|zz",
                      {0, 1, 0, 1}},
        OperationCase{"ModifyItem",
                      abc,
                      {0, 1, 0, 1},
                      [](TRVEditor& e) {
                          // Changing only the tag leaves Describe the same, yet it must still be
                          // one step that undo restores exactly.
                          return e.ModifyItem(
                              1, [](TCustomRVItemInfo& item) { item.Tag = QStringLiteral("T"); });
                      },
                      "abc/def|gh",
                      {0, 1, 0, 1}}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.Name); });

TEST(RVEditorOperationsTest, ReplaceSelectionInsideLinkChangesOnlyItsText)
{
    TRVDocument doc;
    AddParagraph(doc.Data(), QStringLiteral("abcdefg"));
    // The tag marks the item; replacing part of its text must neither split the item nor drop the
    // tag.
    doc.Data().SetItemTag(0, QStringLiteral("TYPE=1"));
    TRVEditor editor(doc.Data());
    // Offsets 3 to 6 of "abcdefg" cover "cde", which is replaced by "XY".
    editor.SetSelectionBounds(0, 3, 0, 6);

    ASSERT_TRUE(editor.ReplaceSelection(QStringLiteral("XY")));

    ASSERT_EQ(doc.Data().ItemCount(), 1);
    EXPECT_EQ(doc.Data().GetItemText(0), QStringLiteral("abXYfg"));
    EXPECT_EQ(doc.Data().GetItemTag(0), QStringLiteral("TYPE=1"));
}

TEST(RVEditorOperationsTest, BadStreamFailsWithoutTouchingTheDocument)
{
    TRVDocument doc;
    AddParagraph(doc.Data(), QStringLiteral("abc"));
    TRVEditor editor(doc.Data());
    editor.SelectAll();
    const QByteArray before = Snapshot(doc.Data());

    // The bad stream throws ERVFError before any change is made or any undo step is recorded.
    EXPECT_THROW(editor.Paste(QByteArrayLiteral("not a document\r\n")), ERVFError);
    EXPECT_EQ(Snapshot(doc.Data()), before);
    EXPECT_EQ(editor.UndoCount(), 0);
    // The editor stays usable and records a step after the failed paste.
    EXPECT_TRUE(editor.InsertText(QStringLiteral("x")));
    EXPECT_EQ(editor.UndoCount(), 1);
}

TEST(RVEditorOperationsTest, RemovedItemsLiveInTheUndoStackWithTheirHooks)
{
    struct TrackedItem : TRVTabItemInfo
    {
        int* Moves;
        explicit TrackedItem(int* moves) : Moves(moves) {}
        // Counts the items held by the undo stack: a delete moves the item in, and undo brings it
        // back out.
        void MovingToUndoList(int, TCustomRVData*) override { ++*Moves; }
        void MovingFromUndoList(int, TCustomRVData*) override { --*Moves; }
    };
    int inUndo = 0;
    TRVDocument doc;
    AddParagraph(doc.Data(), QStringLiteral("a"));
    auto tracked = std::make_unique<TrackedItem>(&inUndo);
    tracked->ItemOptions.Include(rvioSameAsPrev);
    TCustomRVItemInfo* original = tracked.get();
    doc.Data().AddItem(std::move(tracked));
    TRVEditor editor(doc.Data());

    ASSERT_TRUE(editor.DeleteItemsEd(1, 1));
    EXPECT_EQ(inUndo, 1);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(inUndo, 0);
    // Undo reinserts the same object, not a rebuilt one.
    EXPECT_EQ(&doc.Data().GetItem(1), original);
}

TEST(RVEditorOperationsTest, StyleConversionsSplitTextAndConvertParagraphs)
{
    TRVDocument doc;
    doc.Style().TextStyles().Add();
    doc.Style().ParaStyles().Add();
    AddParagraphs(doc.Data(), {QStringLiteral("abcd"), QStringLiteral("ef")});
    TRVEditor editor(doc.Data());
    int marker = 7;
    // Checks that userData is passed through and that text runs are marked as text; each style
    // number goes up by one.
    editor.OnStyleConversion = [&](int styleNo, void* userData, bool appliedToText, int& newStyleNo) {
        EXPECT_EQ(userData, &marker);
        EXPECT_TRUE(appliedToText);
        newStyleNo = styleNo + 1;
    };
    editor.OnParaStyleConversion = [](int, void*, bool, int& newStyleNo) {
        newStyleNo = 1;
    };
    // Offsets 2 to 4 of "abcd" cover "bc", so the item splits into "a", "bc" and "d", and only the
    // middle run changes style.
    editor.SetSelectionBounds(0, 2, 0, 4);
    const QByteArray before = Snapshot(doc.Data());

    ASSERT_TRUE(editor.ApplyStyleConversion(&marker));
    EXPECT_EQ(Describe(doc.Data()), QStringLiteral("a|bc|d/ef"));
    EXPECT_EQ(doc.Data().GetItemStyle(1), 1);
    EXPECT_EQ(doc.Data().GetItemStyle(2), 0);
    // The selection follows the converted run, item 1 from offset 1 to offset 3.
    EXPECT_EQ(editor.GetSelectionBounds(), (TRVSelection{1, 1, 1, 3}));

    // From "d" (item 2) into "ef" (item 3), so both paragraphs change and every item ends with
    // paragraph style 1.
    editor.SetSelectionBounds(2, 1, 3, 2);
    ASSERT_TRUE(editor.ApplyParaStyleConversion(nullptr));
    for (int itemNo = 0; itemNo < doc.Data().ItemCount(); ++itemNo)
        EXPECT_EQ(doc.Data().GetItemPara(itemNo), 1);

    // Two steps, one for each conversion.
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Snapshot(doc.Data()), before);
}

TEST(RVEditorOperationsTest, ListLevelsMoveWithinTheListsLevels)
{
    TRVDocument doc;
    // A list with two levels, 0 and 1.
    doc.Style().ListStyles().Add().Levels.resize(2);
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    marker->ListNo = 0;
    doc.Data().AddItem(std::move(marker));
    auto text = std::make_unique<TRVTextItemInfo>(0, QStringLiteral("item"));
    text->ItemOptions.Include(rvioSameAsPrev);
    doc.Data().AddItem(std::move(text));
    TRVEditor editor(doc.Data());
    editor.SetSelectionBounds(1, 2, 1, 2);
    const auto level = [&] {
        return static_cast<const TRVMarkerItemInfo&>(doc.Data().GetItem(0)).Level;
    };

    // Level 0 can't go lower and level 1 can't go higher; both refusals return false and change
    // nothing.
    EXPECT_FALSE(editor.ChangeListLevels(-1));
    ASSERT_TRUE(editor.ChangeListLevels(1));
    EXPECT_EQ(level(), 1);
    EXPECT_FALSE(editor.ChangeListLevels(1));
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(level(), 0);
}

} // namespace
