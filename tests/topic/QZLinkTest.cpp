/*
 * Checks TQZLink's behaviour outside layout and RVF. It covers what Assign copies, how an object
 * answers the rich-text engine's boolean questions by kind, and how picture entries share TPicture
 * objects by file name. It also checks how an object placed in a TQZTopicDocument finds its
 * document and display mode and emits Jump.
 */
#include "richtext/model/RVStyle.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZTopicDocument.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace topictest;

namespace {

TEST(QZLinkTest, AssignCopiesTheObjectButNotItsIdentityBordersOrHotspots)
{
    rv::TCustomRVData data;
    // The source sets every field, so the test shows which ones Assign carries.
    auto source = Object(data, otPicture, odPicture, QStringLiteral("T=a"));
    source->Text = QStringLiteral("caption");
    source->SetID(QStringLiteral("id"));
    source->SetTitle(QStringLiteral("title"));
    source->SetHtmlClass(QStringLiteral("class"));
    source->SetIsValidLink(false);
    source->ImageBorderWidth = 3;
    source->PictureZoom = 50;
    source->SetPadding(QMargins(1, 1, 1, 1));
    source->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("a.png"));
    source->AddHotspot();
    source->Spacing = 5;

    TQZLink copy(&data);
    copy.Assign(*source);
    EXPECT_EQ(copy.ObjectType(), otPicture);
    EXPECT_EQ(copy.ObjectDisplay(), odPicture);
    EXPECT_EQ(copy.Text, "caption");
    EXPECT_EQ(copy.DataString(), "T=a\r\n");
    EXPECT_EQ(copy.PictureZoom, 50);
    EXPECT_EQ(copy.Padding(), QMargins(1, 1, 1, 1));
    EXPECT_EQ(copy.PictureFile(QStringLiteral("PIC")), "a.png");
    // Picture entries are copied, but each object gets its own picture.
    EXPECT_NE(copy.Picture(QStringLiteral("PIC")), source->Picture(QStringLiteral("PIC")));
    EXPECT_EQ(copy.Spacing, 5);
    // ID, title, HTML class, validity, border width and hotspots are not carried; validity resets
    // to true and the hotspot list exists but is empty.
    EXPECT_EQ(copy.ID(), "");
    EXPECT_EQ(copy.Title(), "");
    EXPECT_EQ(copy.HtmlClass(), "");
    EXPECT_TRUE(copy.IsValidLink());
    EXPECT_EQ(copy.ImageBorderWidth, 0);
    ASSERT_NE(copy.Hotspots, nullptr);
    EXPECT_TRUE(copy.Hotspots->empty());
}

TEST(QZLinkTest, AnswersTheEnginesQuestionsByKind)
{
    rv::TCustomRVData data;
    // Topic links, figure links and embedded topics without MERGEPDF=1 jump.
    // MUSTEXPORT_ON_NEWLINE=1 makes a picture full width, and only the video is NoHTML_P.
    const struct
    {
        TQZObjectType Kind;
        const char* Data;
        bool FullWidth;
        bool Jump;
        bool NoHTML_P;
        bool CanExecute;
    } cases[] = {
        {otTopicLink, "", false, true, false, true},
        {otFigureLink, "", false, true, false, false},
        {otHTMLScript, "", false, false, false, false},
        {otPicture, "MUSTEXPORT_ON_NEWLINE=1", true, false, false, false},
        {otVideo, "", false, false, true, false},
        {otEmbeddedTopic, "MERGEPDF=1", false, false, false, true},
        {otEmbeddedTopic, "", false, true, false, true},
        {otPrintCommand, "", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        auto object = Object(data, c.Kind, odText, QString::fromLatin1(c.Data));
        EXPECT_EQ(object->GetBoolValue(rv::rvbpFullWidth), c.FullWidth);
        EXPECT_EQ(object->GetBoolValueEx(rv::rvbpJump), c.Jump);
        EXPECT_EQ(object->GetBoolValue(rv::rvbpNoHTML_P), c.NoHTML_P);
        EXPECT_EQ(object->CanExecute(), c.CanExecute);
        // Every row can be selected by click and none prints to a bitmap.
        EXPECT_TRUE(object->GetBoolValue(rv::rvbpClickSelect));
        EXPECT_FALSE(object->GetBoolValueEx(rv::rvbpPrintToBMP));
        EXPECT_EQ(object->GetBoolValue(rv::rvbpKeepWithPrior), c.Kind == otPageReferrer);
    }
    auto captioned = Object(data, otPicture, odPicture);
    captioned->Text = QStringLiteral("caption");
    // A caption makes a picture NoHTML_P and not resizable, while a barcode is resizable.
    EXPECT_TRUE(captioned->GetBoolValue(rv::rvbpNoHTML_P));
    EXPECT_FALSE(captioned->GetBoolValue(rv::rvbpResizable));
    EXPECT_TRUE(Object(data, otBarcode)->GetBoolValue(rv::rvbpResizable));
}

TEST(QZLinkTest, PicturesOfTheSameFileAreShared)
{
    rv::TCustomRVData data;
    auto toggle = Object(data, otToggle, odPicture);
    // File names compare without case, so a.png and A.PNG share one picture.
    toggle->SetPictureFile(QStringLiteral("PIC_COLLAPSED"), QStringLiteral("a.png"));
    toggle->SetPictureFile(QStringLiteral("PIC_EXPANDED"), QStringLiteral("A.PNG"));
    TPicture* shared = toggle->Picture(QStringLiteral("PIC_COLLAPSED"));
    EXPECT_EQ(toggle->Picture(QStringLiteral("PIC_EXPANDED")), shared);
    // No picture is current until *DEFAULT names a file.
    EXPECT_EQ(toggle->CurrentPicture(), nullptr);
    toggle->SetPictureFile(QStringLiteral("*DEFAULT"), QStringLiteral("a.png"));
    EXPECT_EQ(toggle->CurrentPicture(), shared);
    EXPECT_EQ(toggle->CurrentPictureFile(), "a.png");

    // The same file keeps the picture, another one gets a new picture.
    toggle->SetPictureFile(QStringLiteral("pic_expanded"), QStringLiteral("a.Png"));
    // The entry name ignores case too, so pic_expanded updates PIC_EXPANDED.
    EXPECT_EQ(toggle->Picture(QStringLiteral("PIC_EXPANDED")), shared);
    toggle->SetPictureFile(QStringLiteral("PIC_EXPANDED"), QStringLiteral("b.png"));
    EXPECT_NE(toggle->Picture(QStringLiteral("PIC_EXPANDED")), shared);
    EXPECT_EQ(toggle->Picture(QStringLiteral("PIC_COLLAPSED")), shared);

    // Showing as text drops the picture list; after that, new picture files are ignored and no
    // hotspot can be added.
    toggle->SetObjectDisplay(odText);
    toggle->CheckPictureNeeded();
    EXPECT_EQ(toggle->Pictures, nullptr);
    toggle->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("c.png"));
    EXPECT_EQ(toggle->PictureFile(QStringLiteral("PIC")), "");
    EXPECT_EQ(toggle->AddHotspot(), nullptr);

    auto single = Object(data, otPicture, odPicture);
    single->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("p.png"));
    // A single PIC entry is current even without *DEFAULT, and it allows hotspots.
    EXPECT_EQ(single->CurrentPicture(), single->Picture(QStringLiteral("PIC")));
    EXPECT_NE(single->AddHotspot(), nullptr);
}

TEST(QZLinkTest, ReachesItsTopicDocumentForItsModeAndJump)
{
    TQZTopicDocument document;
    document.DisplayMode = dmPrint;
    rv::TCustomRVData& data = document.RVData();
    // A text line comes first, so the inline link is the last item.
    data.AddNL(QStringLiteral("text"), 0, 0);
    TQZLink& link =
        static_cast<TQZLink&>(AddInline(data, Object(data, otTopicLink, odText, QStringLiteral("T=topic"))));
    EXPECT_EQ(link.Editor(), &document);
    EXPECT_EQ(link.EditorMode, dmPrint);
    EXPECT_FALSE(link.IsInTable());
    EXPECT_TRUE(link.IsFirstOrLastItem());

    // Executing a topic link emits Jump once; an anchor cannot be executed.
    QSignalSpy jumps(&document, &TQZTopicDocument::Jump);
    EXPECT_TRUE(link.Execute(&data));
    ASSERT_EQ(jumps.count(), 1);
    EXPECT_EQ(jumps.front().at(1).toInt(), 1);
    link.SetObjectType(otAnchor);
    EXPECT_FALSE(link.Execute(&data));
}

} // namespace
