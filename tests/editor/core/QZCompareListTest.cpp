/*
 * Checks how a master topic and its translation are paired up paragraph by paragraph, which
 * records are flagged equal in text, format or data, and how records are laid out and turned into
 * coloured marks. Document builds a topic from paragraph texts under a named body style, and
 * Compared builds the comparison list of both sides and compares them, returning the master's
 * list. RecalcCompareStruct then takes the formatted layouts of both documents, and CompareMarks
 * turns the records that differ into rectangles.
 */
#include "editor/core/QZCompareList.h"

#include "richtext/model/RVLayout.h"
#include "richtext/model/RVParaInfo.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

namespace {

// A topic document whose paragraphs are given by text; paragraph style 1 is "Body".
class Document
{
public:
    // ABodyName lets the translation use a differently named body style, so format comparison can
    // be checked against letter case.
    explicit Document(const QStringList& AParagraphs, const QString& ABodyName = QStringLiteral("Body"))
    {
        FDocument.Style().ParaStyles().Add().StyleName = ABodyName;
        for (const QString& text : AParagraphs)
            Data().AddNL(text, 0, 1);
    }
    rv::TCustomRVData& Data() { return FDocument.RVData(); }
    // Each call builds and formats a new layout at width 600 and replaces the one before, so a
    // returned reference is only valid until the next call.
    const rv::TRVLayout& Layout()
    {
        FLayout = std::make_unique<rv::TRVLayout>(Data(), FDocument.Style());
        FLayout->Format(600);
        return *FLayout;
    }
    // A link object as a paragraph of its own, with one DATA line.
    void AddLink(const QString& AData)
    {
        auto link = std::make_unique<TQZLink>(&Data(), 0, QStringLiteral("link"));
        link->Data.SetText(AData);
        link->ParaNo = 1;
        Data().AddItem(std::move(link));
    }

private:
    TQZTopicDocument FDocument;
    std::unique_ptr<rv::TRVLayout> FLayout;
};

std::unique_ptr<TQZCompareList> Compared(Document& AMaster, Document& ATranslation)
{
    // The translation's list is a temporary that is compared and then destroyed; only the master's
    // list, holding the results, is returned.
    auto list = BuildRVComparisonStruct(AMaster.Data());
    CompareRVComparisonStruct(*list, *BuildRVComparisonStruct(ATranslation.Data()), false);
    return list;
}

TEST(TQZCompareList, PairsParagraphsByPositionAndShiftsTheTranslationsExtraOne)
{
    Document master({"One", "Two", "Three"});
    Document translation({"One", "Zwei", "Three", "Four"});
    auto list = Compared(master, translation);
    // Three master paragraphs plus the translation's extra fourth give four records.
    ASSERT_EQ(list->Count(), 4);
    EXPECT_TRUE((*list)[0].Equal.Contains(eqText));
    EXPECT_FALSE((*list)[1].Equal.Contains(eqText));
    // "Two" and "Zwei" differ in text but share the body style, so the record keeps eqFormat while
    // losing eqText.
    EXPECT_TRUE((*list)[1].Equal.Contains(eqFormat));
    EXPECT_TRUE((*list)[3].ShiftRight);
    // The fourth record has no master paragraph, so it refers to the translation's data and is
    // marked as shifted right.
    EXPECT_EQ((*list)[3].RVData, &translation.Data());
    // One differing record is enough for the whole list to lose eqText.
    EXPECT_FALSE(list->Equal.Contains(eqText));

    RecalcCompareStruct(*list, {&master.Layout(), &translation.Layout()}, 8);
    const auto marks = CompareMarks(*list, 20, 3, 0, 100);
    // Only two records differ: the second, whose text changed, and the fourth, which exists only
    // in the translation.
    ASSERT_EQ(marks.size(), 2u);
    // Column 1 beside the master's second paragraph, column 4 beside the translation's fourth.
    EXPECT_EQ(marks[0].Rect.x(), 2);
    EXPECT_EQ(marks[0].Rect.y(), (*list)[1].Top);
    EXPECT_EQ(marks[0].Color, QColor(255, 0, 0));
    EXPECT_EQ(marks[1].Rect.x(), 14);
    // The translation's mark lies 100 below its record's Top, matching CompareMarks' last
    // argument.
    EXPECT_EQ(marks[1].Rect.y(), 100 + (*list)[3].Top);
    EXPECT_GT((*list)[3].Top, (*list)[2].Top);
}

TEST(TQZCompareList, FormatAndLinkDataIgnoreLetterCase)
{
    struct Case
    {
        QString BodyName;
        QString LinkData;
        bool SameFormat;
        bool SameData;
    };
    // Rows cover: a style name differing only in case, letter case in link data, a different style
    // name, and different link data.
    for (const Case& test : {Case{"Body", "T=intro", true, true}, Case{"BODY", "t=INTRO", true, true},
                             Case{"Other", "T=intro", false, true}, Case{"Body", "T=other", true, false}}) {
        Document master({"Text"});
        master.AddLink(QStringLiteral("T=intro"));
        Document translation({"Text"}, test.BodyName);
        translation.AddLink(test.LinkData);
        auto list = Compared(master, translation);
        // One text paragraph plus the link paragraph give two records.
        ASSERT_EQ(list->Count(), 2);
        EXPECT_EQ((*list)[0].Equal.Contains(eqFormat), test.SameFormat) << test.BodyName.toStdString();
        EXPECT_EQ((*list)[1].Equal.Contains(eqData), test.SameData) << test.LinkData.toStdString();
        // Link text compares equal even when the link's data differs.
        EXPECT_TRUE((*list)[1].Equal.Contains(eqText));
    }
}

TEST(TQZCompareList, OneCellTablesAreComparedParagraphByParagraphLargerOnesWhole)
{
    for (const int columns : {1, 2}) {
        Document master({"Before"});
        Document translation({"Before"});
        for (Document* document : {&master, &translation}) {
            auto table = std::make_unique<rv::TRVTableItemInfo>(1, columns, &document->Data());
            for (int col = 0; col < columns; ++col) {
                rv::TRVTableCellData* cell = table->Cells(0, col);
                // Each cell is cleared before filling, so it holds exactly "same" and then "cell"
                // or "Zelle".
                cell->Clear();
                cell->AddNL(QStringLiteral("same"), 0, 1);
                cell->AddNL(document == &master ? QStringLiteral("cell") : QStringLiteral("Zelle"), 0, 1);
            }
            document->Data().AddItem(std::move(table));
        }
        auto list = Compared(master, translation);
        ASSERT_EQ(list->Count(), 2);
        const TQZCompareRec& table = (*list)[1];
        if (columns == 1) {
            // A one-cell table gets nested records, one per cell paragraph: "same" matches, "cell"
            // against "Zelle" does not.
            ASSERT_TRUE(table.SubRVData);
            ASSERT_EQ(table.SubRVData->Count(), 2);
            EXPECT_TRUE((*table.SubRVData)[0].Equal.Contains(eqText));
            EXPECT_FALSE((*table.SubRVData)[1].Equal.Contains(eqText));
        } else {
            // A two-cell table has no nested records and is compared as one record, which differs
            // because its cells differ.
            EXPECT_FALSE(table.SubRVData);
            EXPECT_EQ(table.ItemCount, 5);
            EXPECT_FALSE(table.Equal.Contains(eqText));
        }
    }
}

TEST(TQZCompareList, ARecordWhoseParagraphWentGetsNoBand)
{
    Document master({"One", "Two"});
    Document translation({"One", "Two"});
    auto list = Compared(master, translation);
    // The master's second paragraph is removed after the comparison, so record 1 now points at a
    // paragraph that is gone.
    master.Data().DeleteItems(1, 1);
    RecalcCompareStruct(*list, {&master.Layout(), &translation.Layout()}, 8);
    EXPECT_GT((*list)[0].Height, 0);
    // RecalcCompareStruct gives such a record zero height instead of a band.
    EXPECT_EQ((*list)[1].Height, 0);
}

} // namespace
