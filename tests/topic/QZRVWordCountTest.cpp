/*
 * Checks TQZTopicDocument::WordCount through a fixture that returns the four counts as a TCounts,
 * which prints as words/chars/chars-with-spaces/paragraphs on failure. The cases cover words that
 * span items, selections, table cells, list markers, pictures with captions, and toggles with
 * hidden text.
 */
#include "topic/QZRVWordCount.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

using namespace topictest;

namespace {

struct TCounts
{
    int Words = 0;
    int Chars = 0;
    int CharsWithSpaces = 0;
    int Paras = 0;

    friend bool operator==(const TCounts&, const TCounts&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TCounts& c)
    {
        return out << c.Words << "/" << c.Chars << "/" << c.CharsWithSpaces << "/" << c.Paras;
    }
};

class WordCountTest : public ::testing::Test
{
protected:
    rv::TCustomRVData& Data() { return Document.RVData(); }

    TCounts Count(bool SelectionOnly = false, bool IncludeCaptions = false)
    {
        TCounts counts;
        Document.WordCount(counts.Words, counts.Chars, counts.CharsWithSpaces, counts.Paras, SelectionOnly,
                           IncludeCaptions);
        return counts;
    }

    // Adds the text inline, so it continues the current paragraph.
    void AddText(const QString& text, int styleNo = 0)
    {
        AddInline(Data(), std::make_unique<rv::TRVTextItemInfo>(styleNo, text));
    }

    TQZTopicDocument Document;
};

TEST_F(WordCountTest, WordsRunOverItemsAndEndAtWhiteSpaceAndLineBreaks)
{
    Data().AddNL("two  words", 0, 0);
    // Chars leave out the two spaces that CharsWithSpaces counts.
    EXPECT_EQ(Count(), (TCounts{2, 8, 10, 1}));

    Data().AddNL("bo", 0, 0);
    AddText("ld", 1);
    AddText("next");
    Data().GetItem(3).ItemOptions.Include(rv::rvioBR);
    // bo and ld form one word across a style change. The line break before next ends a word but
    // not the paragraph, giving 4 words, 8 + 4 + 4 = 16 chars and 2 paragraphs.
    EXPECT_EQ(Count(), (TCounts{4, 16, 18, 2}));
}

TEST_F(WordCountTest, SelectionsCountTheirParagraphsAndStopAtTheirEnds)
{
    Data().AddNL("first", 0, 0);
    Data().AddNL("second ", 0, 0);
    AddText("third");
    rv::TRVEditor& editor = Document.RVEditor();
    // Offset 1 is the start of an item and 8 is the end of the seven-character second, so first
    // and second are counted along with second's trailing space.
    editor.SetSelectionBounds(0, 1, 1, 8);
    EXPECT_EQ(Count(true), (TCounts{2, 11, 12, 2}));
    // third is inline with second, so the whole text still has two paragraphs.
    EXPECT_EQ(Count(), (TCounts{3, 16, 17, 2}));
    // An end at offset 1 takes nothing of that item.
    editor.SetSelectionBounds(1, 1, 2, 1);
    EXPECT_EQ(Count(true), (TCounts{1, 6, 7, 1}));
}

TEST_F(WordCountTest, CellsCountOnlyWithTheirTableInTheSelection)
{
    Data().AddNL("before", 0, 0);
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 1, &Data());
    table->Cells(0, 0)->SetItemTextRaw(0, "cell words");
    Data().AddItem(std::move(table));
    Data().AddNL("after", 0, 0);
    // A selection inside after alone counts just that word.
    Document.RVEditor().SetSelectionBounds(2, 1, 2, 6);
    EXPECT_EQ(Count(true), (TCounts{1, 5, 5, 1}));
    // Starting at the table brings in its cell's two words along with after: 9 + 5 = 14 chars.
    Document.RVEditor().SetSelectionBounds(1, 0, 2, 6);
    EXPECT_EQ(Count(true), (TCounts{3, 14, 15, 3}));
}

TEST_F(WordCountTest, MarkersPicturesAndTogglesCountByKind)
{
    rv::TRVListInfo& list = Document.Style().ListStyles().Add();
    list.Levels.emplace_back().FormatStringW = QStringLiteral("\u2022");
    auto marker = std::make_unique<rv::TRVMarkerItemInfo>();
    marker->ListNo = 0;
    Data().AddItem(std::move(marker));
    AddText("word");
    // The bullet marker counts as a word and a character, plus one separating space in
    // CharsWithSpaces.
    EXPECT_EQ(Count(), (TCounts{2, 5, 6, 1}));

    Data().Clear();
    Data().AddNL("", 0, 0);
    auto picture = Object(Data(), otPicture, odPicture);
    picture->Text = "abcd efghi";
    AddInline(Data(), std::move(picture));
    // A picture alone is one character. With captions included, its text adds 2 words and 9 chars,
    // or 10 with its space, giving 10 and 11.
    EXPECT_EQ(Count(), (TCounts{0, 1, 1, 1}));
    EXPECT_EQ(Count(false, true), (TCounts{2, 10, 11, 1}));

    Data().Clear();
    auto toggle = Object(Data(), otToggle, odText, "TYPE=inline\r\nHIDDEN_TEXT=more\tlines");
    toggle->Text = "Show";
    Data().AddItem(std::move(toggle));
    // The toggle's caption Show and its hidden more and lines count as three words and 4 + 4 + 5 =
    // 13 chars, and the two separators make 15.
    EXPECT_EQ(Count(), (TCounts{3, 13, 15, 1}));
}

} // namespace
