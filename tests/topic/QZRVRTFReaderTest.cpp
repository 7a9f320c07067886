/*
 * Checks that a topic document reads RTF through its own reader class, and that InsertRTFEd
 * inserts at the caret as one undoable edit. The edit adds any text styles it needs and returns
 * false when the input yields nothing.
 */
#include "topic/QZRVRTFReader.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

namespace {

QStringList ItemTexts(const rv::TCustomRVData& data)
{
    QStringList texts;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
        texts << data.GetItemText(itemNo);
    return texts;
}

TEST(QZRVRTFReaderTest, TopicDocumentsReadThroughTheirOwnReaderClass)
{
    TQZTopicDocument document;
    const std::unique_ptr<rv::TRVRTFReader> reader = document.RTFReadProperties().CreateReader();
    EXPECT_NE(dynamic_cast<TQZRVRTFReaderEx*>(reader.get()), nullptr);
}

TEST(QZRVRTFReaderTest, InsertedRTFIsOneEditWithStylesAddedAsNeeded)
{
    TQZTopicDocument document;
    document.RVData().AddNL(QStringLiteral("start"), 0, 0);
    // Offset 6 is the end of the five-character item, so the caret sits after start.
    document.RVEditor().SetSelectionBounds(0, 6, 0, 6);
    const int styles = document.Style().TextStyles().Count();

    ASSERT_TRUE(document.InsertRTFEd("{\\rtf1 {\\b one}\\par two\\par}"));
    EXPECT_EQ(ItemTexts(document.RVData()), (QStringList{"start", "one", "two"}));
    // The bold group maps to a bold text style that had to be added to the style table.
    EXPECT_TRUE(document.Style().TextStyles()[document.RVData().GetItemStyle(1)].Style.Contains(rv::fsBold));
    EXPECT_GT(document.Style().TextStyles().Count(), styles);

    // One undo removes both inserted paragraphs.
    ASSERT_TRUE(document.RVEditor().Undo());
    EXPECT_EQ(ItemTexts(document.RVData()), (QStringList{"start"}));

    // Nothing to read: no edit.
    EXPECT_FALSE(document.InsertRTFEd("no RTF"));
    // An ignorable destination group holds no text, so this RTF also inserts nothing.
    EXPECT_FALSE(document.InsertRTFEd("{\\rtf1 {\\*\\generator x}}"));
    EXPECT_EQ(ItemTexts(document.RVData()), (QStringList{"start"}));
}

} // namespace
