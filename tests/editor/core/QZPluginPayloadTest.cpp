/*
 * Checks the JSON payloads handed to plugins. PutTopicSelection writes the selection's kind,
 * length and row and its content in each format asked for: plain text, HTML, XML and
 * base64-encoded RVF, plus a read-only flag; Work is the document those conversions run in.
 * TopicSelectionXML and TopicXmlAsRVF are checked as a round trip, PutDataInfoSelection is checked
 * for data-view nodes, and ParsePluginFormats is checked for format lists.
 */
#include "editor/core/QZPluginPayload.h"

#include "core/QZCoders.h"
#include "core/json/JSONObject.h"
#include "editor/core/QZDataInfoNode.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVTable.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

namespace {

// A topic document of one paragraph "Alpha beta" and the work document the payloads
// convert in.
class TopicPayloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The work document's default style name is set before any payload is built.
        Work.DefaultStyleName = QStringLiteral("Normal");
        Document.RVData().AddNL(QStringLiteral("Alpha beta"), 0, 0);
    }
    IJSONObject Payload(TQZPluginSelectionFormats AFormats)
    {
        IJSONObject payload = NewJSONObject();
        // The last argument is null in every call here.
        PutTopicSelection(*payload, Document, AFormats, Work, nullptr);
        return payload;
    }

    TQZTopicDocument Document;
    TQZTopicDocument Work;
};

TEST_F(TopicPayloadTest, ASelectionIsGivenInEveryFormatAskedFor)
{
    // Offsets start at 1 before the first character, so 1 to 6 selects the five letters "Alpha".
    Document.RVEditor().SetSelectionBounds(0, 1, 0, 6);
    IJSONObject payload = Payload({psfText, psfHTML, psfXML, psfRVF});
    EXPECT_EQ(payload->GetS(QStringLiteral("selection.skind")), QStringLiteral("skeNormal"));
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.len")), 5);
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.start_row")), 0);
    EXPECT_EQ(payload->GetS(QStringLiteral("text")), QStringLiteral("Alpha"));
    const QString html = payload->GetS(QStringLiteral("html"));
    EXPECT_TRUE(html.contains(QStringLiteral("Alpha")) && !html.contains(QStringLiteral("beta")));
    // The HTML value holds no CRLF line breaks.
    EXPECT_FALSE(html.contains(QStringLiteral("\r\n")));
    EXPECT_TRUE(payload->GetS(QStringLiteral("xml")).contains(QStringLiteral("Alpha")));
    TQZTopicDocument fromRV;
    // The "rv" value is base64-encoded RVF; decoding it and loading it into a fresh document gives
    // back "Alpha".
    rv::LoadRVFFromBytes(fromRV.RVData(), DecodeBase64(payload->GetS(QStringLiteral("rv"))));
    EXPECT_EQ(fromRV.AsText(0, true).trimmed(), QStringLiteral("Alpha"));
    EXPECT_FALSE(payload->GetB(QStringLiteral("readonly")));

    // In read-only mode and with only text asked for, the HTML, XML and RVF keys must be absent,
    // not merely empty.
    Document.RVEditor().SetReadOnly(true);
    payload = Payload({psfText});
    EXPECT_TRUE(payload->GetB(QStringLiteral("readonly")));
    for (const char* key : {"html", "xml", "rv"})
        EXPECT_FALSE(payload->_hasValue(QString::fromLatin1(key))) << key;
}

TEST_F(TopicPayloadTest, ACaretGivesEmptyValuesAndLeavesTheWorkDocumentAlone)
{
    Work.RVData().AddNL(QStringLiteral("kept"), 0, 0);
    // Equal start and end offsets form a caret with a length of 0.
    Document.RVEditor().SetSelectionBounds(0, 3, 0, 3);
    IJSONObject payload = Payload({psfText, psfHTML, psfXML, psfRVF});
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.len")), 0);
    for (const char* key : {"text", "html", "xml", "rv"})
        EXPECT_TRUE(payload->GetS(QString::fromLatin1(key)).isEmpty()) << key;
    // The work document's own content must stay untouched when there is nothing to convert.
    EXPECT_EQ(Work.AsText(0, true).trimmed(), QStringLiteral("kept"));
}

TEST_F(TopicPayloadTest, TheTextIsTheOneOfTheCellBeingEdited)
{
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 2, &Document.RVData());
    table->Cells(0, 1)->Clear();
    table->Cells(0, 1)->AddNL(QStringLiteral("cell text"), 0, 0);
    Document.RVData().AddItem(std::move(table));
    // Item 1 is the table; its row 0, column 1 cell is edited, and offsets 1 to 5 select "cell"
    // from "cell text".
    rv::TRVEditor& cell = Document.RVEditor().EditCell(1, 0, 1);
    cell.SetSelectionBounds(0, 1, 0, 5);
    EXPECT_EQ(Payload({psfText})->GetS(QStringLiteral("text")), QStringLiteral("cell"));
}

TEST_F(TopicPayloadTest, TheXmlOfASelectionReadsBackAsItsDocumentStream)
{
    // "Alpha " is six characters, so offsets 7 to 11 select "beta".
    Document.RVEditor().SetSelectionBounds(0, 7, 0, 11);
    // The selection is written out as XML and read back as an RVF stream in the work document.
    const QByteArray rvf = TopicXmlAsRVF(TopicSelectionXML(Document, Work, nullptr), Work, nullptr);
    ASSERT_FALSE(rvf.isEmpty());
    TQZTopicDocument read;
    rv::LoadRVFFromBytes(read.RVData(), rvf);
    EXPECT_EQ(read.AsText(0, true).trimmed(), QStringLiteral("beta"));
}

// A node of the data views with a type and whether its first column may be edited.
class DataInfoNode : public IQZDataInfoNode
{
public:
    // A stand-alone node: its tree text is fixed, setting values and removal handlers do nothing,
    // and registering returns the node itself.
    DataInfoNode(int AType, bool AEditable) : FType(AType), FEditable(AEditable) {}
    int DataInfoType() const override { return FType; }
    QString TreeText() const override { return QStringLiteral("Chapter 1"); }
    bool GetListColumnCanEdit(int) const override { return FEditable; }
    void SetColumnValue(int, const QString&) override {}
    IQZDataInfoNode* RegisterRemovedHandler(const void*, std::function<void()>) override { return this; }
    void UnregisterRemovedHandler(const void*) override {}

private:
    int FType;
    bool FEditable;
};

TEST(PutDataInfoSelection, ATableOfContentsNodeOffersItsTextEditableWhenItsColumnIs)
{
    const struct
    {
        int Type;
        bool Editable;
        bool HasText;
        bool ReadOnly;
    } cases[] = {
        {IQZDataInfoNode::kFirstTOCType, true, true, false},
        {IQZDataInfoNode::kLastTOCType, false, true, true},
        {IQZDataInfoNode::kLastTOCType + 1, true, false, true},
    };
    for (const auto& test : cases) {
        IJSONObject payload = NewJSONObject();
        PutDataInfoSelection(*payload, DataInfoNode(test.Type, test.Editable));
        EXPECT_TRUE(payload->_hasValue(QStringLiteral("selection"))) << test.Type;
        EXPECT_EQ(payload->_hasValue(QStringLiteral("text")), test.HasText) << test.Type;
        EXPECT_EQ(payload->GetB(QStringLiteral("readonly")), test.ReadOnly) << test.Type;
    }
}

TEST(ParsePluginFormats, FormatNamesAreSplitAtCommasAndSemicolonsWithoutTrimming)
{
    struct Case
    {
        QString Format;
        TQZPluginSelectionFormats Expected;
    };
    // Names match regardless of case, and "htm" counts as HTML; in "html, xml" the second name
    // keeps its leading space and is dropped; an empty or unknown list falls back to text.
    for (const Case& test :
         {Case{"HTML;xml", {psfHTML, psfXML}}, Case{"html, xml", {psfHTML}}, Case{"", {psfText}},
          Case{"rvf,txt", {psfRVF, psfText}}, Case{"htm", {psfHTML}}, Case{"pdf", {psfText}}})
        EXPECT_EQ(ParsePluginFormats(test.Format), test.Expected) << test.Format.toStdString();
}

} // namespace
