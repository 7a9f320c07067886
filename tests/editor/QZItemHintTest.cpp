/*
 * Tests the hover hints built for object items in a topic, and the size text used inside them. The
 * fixture opens the demonstration project's "manual_en" store under a temporary home. Each call of
 * Hint appends one TQZLink of a given object type to a standalone document and passes its item
 * number to ItemHintText with the shared Context. SplitPreviewBlock then separates the visible
 * hint text from a trailing preview block that holds a title, a topic ID and an anchor. The
 * registry and rescue-copy folders point into the temporary directory during a test and are reset
 * to empty in TearDown.
 */
#include "editor/topic/QZItemHint.h"

#include "core/delphi/DateTime.h"
#include "platform/registry/Registry.h"
#include "project/store/QZXmlDAL.h"
#include "tests/support/DemoProjects.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"
#include "topic/view/QZRichViewLinkControl.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Object items in a document of their own, their hints built against the demonstration
// master's store.
class ItemHintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every later step reads from the demo project, so a missing one stops the test here
        // instead of failing later in ProjectOpen.
        ASSERT_TRUE(Demo.IsValid());
        platform::registry::setRegistryFolder(Home.filePath(QStringLiteral("registry")));
        TQZXmlDAL::SetRescueCopyFolder(Home.filePath(QStringLiteral("rescue")));
        ASSERT_EQ(Store.ProjectOpen(Demo.ProjectFile(QStringLiteral("manual_en")), {}, QString()), qzrcOk);
        // The context reads hints from this store; "Welcome" is the title a same-topic link's
        // preview block is expected to carry.
        Context.DAL = &Store;
        Context.Title = QStringLiteral("Welcome");
        Context.ShowTopicPreview = true;
    }
    void TearDown() override
    {
        TQZXmlDAL::SetRescueCopyFolder(QString());
        platform::registry::setRegistryFolder(QString());
    }

    // ASetUp runs after the type and data are set but before the item is added, so it can change
    // any field ItemHintText reads, such as validity, text or the attached control.
    QString Hint(TQZObjectType AType, const QString& AData, const std::function<void(TQZLink&)>& ASetUp = {})
    {
        rv::TCustomRVData& data = Document.RVData();
        auto link = std::make_unique<TQZLink>(&data, 0, QStringLiteral("link"));
        link->SetObjectType(AType);
        link->Data.SetText(AData);
        if (ASetUp)
            ASetUp(*link);
        // AddItem takes ownership of the link; the index it returns is how ItemHintText finds the
        // item.
        const int itemNo = data.AddItem(std::move(link));
        return ItemHintText(Context, data, itemNo);
    }

    QTemporaryDir Home;
    TDemoProjects Demo;
    TQZXmlDAL Store;
    TQZTopicDocument Document;
    TQZItemHintContext Context;
};

TEST_F(ItemHintTest, ATopicLinkNamesItsTargetAndWarnsOfADeadOne)
{
    // A link marked invalid gets the dead-link warning after a blank line.
    const QString dead =
        Hint(otTopicLink, QStringLiteral("T=gone"), [](TQZLink& ALink) { ALink.SetIsValidLink(false); });
    EXPECT_EQ(
        dead,
        QStringLiteral(
            "Topic link\r\nTarget = gone\r\n\r\nNO VALID TOPIC MATCH - THIS IS PROBABLY A DEAD LINK !"));

    // With only an anchor ("A=top"), the target reads as the same topic: the block carries the
    // context's title "Welcome", an empty topic ID and the anchor "top".
    const TQZPreviewBlock same = SplitPreviewBlock(Hint(otTopicLink, QStringLiteral("A=top")));
    EXPECT_EQ(same.Text, QStringLiteral("Topic link\r\nTarget = (same topic), Anchor top"));
    EXPECT_TRUE(same.HasBlock);
    EXPECT_EQ(same.Title, QStringLiteral("Welcome"));
    EXPECT_TRUE(same.TopicID.isEmpty());
    EXPECT_EQ(same.AnchorID, QStringLiteral("top"));

    // A link into another help file previews nothing.
    EXPECT_FALSE(SplitPreviewBlock(Hint(otTopicLink, QStringLiteral("T=intro\r\nF=other.chm"))).HasBlock);
    // Turning ShowTopicPreview off drops the block even for a local topic; with no store at all
    // the whole hint is empty.
    Context.ShowTopicPreview = false;
    EXPECT_FALSE(SplitPreviewBlock(Hint(otTopicLink, QStringLiteral("T=intro"))).HasBlock);
    Context.DAL = nullptr;
    EXPECT_TRUE(Hint(otTopicLink, QStringLiteral("T=intro")).isEmpty());
}

TEST_F(ItemHintTest, ItemTextsNeverStartAPreviewBlock)
{
    // The three leading form feeds are dropped from the comment text, and DataExt supplies the
    // date shown before the colon.
    const QString comment = Hint(otComment, QString(), [](TQZLink& ALink) {
        ALink.Text = QStringLiteral("\f\f\fDAL=1");
        ALink.DataExt = 45000;
    });
    EXPECT_EQ(comment, delphi::DateToStr(45000) + QStringLiteral(":\r\nDAL=1"));
    EXPECT_FALSE(SplitPreviewBlock(comment).HasBlock);

    // PreviewBlockText removes form feeds and line breaks from the title, so "A\f\f\fB\r\nDAL=1"
    // comes back as the single title "ABDAL=1" while the topic ID still reads "t".
    const TQZPreviewBlock title = SplitPreviewBlock(
        PreviewBlockText(QStringLiteral("A\f\f\fB\r\nDAL=1"), QStringLiteral("t"), QString()));
    EXPECT_EQ(title.Title, QStringLiteral("ABDAL=1"));
    EXPECT_EQ(title.TopicID, QStringLiteral("t"));
}

TEST_F(ItemHintTest, KindsDescribeThemselves)
{
    // A '|' in a variable shows as a capital 'I'; condition names are joined by ", "; barcode tabs
    // become line breaks; a file link shows its name and parameters after "File = ".
    EXPECT_EQ(Hint(otVariable, QString(), [](TQZLink& ALink) { ALink.Text = QStringLiteral("a|b"); }),
              QStringLiteral("Text variable = \"aIb\""));
    EXPECT_EQ(Hint(otIfdef, QString(), [](TQZLink& ALink) { ALink.Text = QStringLiteral("WEB,PDF"); }),
              QStringLiteral("Conditional text\r\nWEB, PDF"));
    EXPECT_EQ(Hint(otBarcode, QStringLiteral("CODE=one\ttwo")), QStringLiteral("QR Code\r\none\r\ntwo"));
    EXPECT_EQ(Hint(otFileLink, QStringLiteral("T= notes.pdf \r\nP=-page 2")),
              QStringLiteral("File link\r\nFile = notes.pdf  -page 2"));
    EXPECT_TRUE(Hint(otSVGPath, QString()).isEmpty());
    // A negative fixed width is read as a percentage of the document width: -50 shows as 50.00%.
    const QString picture = Hint(otPicture, QString(), [](TQZLink& ALink) {
        ALink.ImageFixedWidth = -50;
        ALink.SetID(QStringLiteral("shot"));
    });
    EXPECT_TRUE(picture.startsWith(QStringLiteral("Picture: ")));
    EXPECT_TRUE(picture.contains(QStringLiteral(" displayed at 50.00% of document width\r\nID: shot")));
}

TEST_F(ItemHintTest, AnInlineSnippetShowsItsFirst300Characters)
{
    // 400 characters in an inline snippet's control: the hint keeps the first 300 and marks the
    // cut with " [...]".
    const QString text = QString(400, u'x');
    const QString hint =
        Hint(otEmbeddedTopic, QStringLiteral("T=snip_tip\r\nINLINE=1"), [&text](TQZLink& ALink) {
            auto view = std::make_unique<TQZRichView>();
            view->Document().AddLine(text, 0, 0);
            ALink.Control = std::make_unique<TQZRichViewLinkControl>(std::move(view));
        });
    EXPECT_EQ(hint,
              QStringLiteral("Snippet\r\nID = snip_tip\r\n\r\n") + text.left(300) + QStringLiteral(" [...]"));
}

TEST(DisplaySizeText, FollowsFixedSizesFlexibleWidthAndZoom)
{
    struct Case
    {
        int Width;
        int Height;
        double Flex;
        double Zoom;
        TQZDisplaySizeForm Form;
        const char* Expected;
    };
    // One sizing field per case: a positive width is pixels, a negative one percent of document
    // width, then height, flexible width, and a zoom other than 100. A picture with nothing set
    // adds no text. Toggle puts the zoom on a new line. Video drops the " displayed at" prefix for
    // flexible width and plain zoom, ends each text with ')', and reads "100%" when nothing is
    // set.
    const Case cases[] = {
        {300, 0, 0, 100, TQZDisplaySizeForm::Picture, " displayed at 300px width"},
        {-50, 0, 0, 100, TQZDisplaySizeForm::Picture, " displayed at 50.00% of document width"},
        {0, 120, 0, 100, TQZDisplaySizeForm::Picture, " displayed at 120px height"},
        {0, 0, 75, 100, TQZDisplaySizeForm::Picture, " displayed at 75.00% of document width"},
        {0, 0, 0, 150, TQZDisplaySizeForm::Picture, " displayed at 150.00%"},
        {0, 0, 0, 100, TQZDisplaySizeForm::Picture, ""},
        {0, 0, 0, 150, TQZDisplaySizeForm::Toggle, "\r\n displayed at 150.00%"},
        {-50, 0, 0, 100, TQZDisplaySizeForm::Video, " displayed at 50.00% of document width)"},
        {0, 0, 75, 100, TQZDisplaySizeForm::Video, "75.00% of document width)"},
        {0, 0, 0, 100, TQZDisplaySizeForm::Video, "100%)"},
    };
    for (const Case& test : cases) {
        // A fresh document and link per case, so no field carries over from the previous case.
        TQZTopicDocument document;
        TQZLink link(&document.RVData());
        link.ImageFixedWidth = test.Width;
        link.ImageFixedHeight = test.Height;
        link.FlexWidth = test.Flex;
        link.PictureZoom = test.Zoom;
        EXPECT_EQ(DisplaySizeText(link, test.Form), QString::fromUtf8(test.Expected));
    }
}

} // namespace
