/*
 * Tests link verification on topics of the demonstration projects. Verify builds a rich preview on
 * the given store and routes the document's OnVerifyLink callback to VerifyLinkTarget with the
 * full check on. It then reads the topic's bytes into the view and runs VerifyLinks, returning one
 * "subject valid" or "subject invalid" line per link. The link items are appended to FItems so
 * Object can reach their link objects by position afterwards. The remaining tests call
 * VerifyLinkTarget directly on hand-built objects, or render a topic preview into a QPicture and
 * check its pixels.
 */
#include "shell/QZLinkVerification.h"
#include "tests/shell/ProjectFilesFixture.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/MemoryStream.h"
#include "gfx/TPicture.h"
#include "project/model/QZProjectDescriptor.h"
#include "shell/QZRichPreview.h"
#include "shell/QZTopicReading.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

#include <QPainter>
#include <QPicture>

namespace {

class LinkVerification : public ProjectFilesFixture
{
protected:
    // Each link item of the topic as "subject valid|invalid", in document order.
    QStringList Verify(TQZXmlDAL& AStore, const QString& ATopicID)
    {
        // The view is held in FView so its document, and the items recorded in FItems, stay alive
        // after Verify returns.
        FView = TQZRichPREVIEW::CreateWithDAL(nullptr, &AStore);
        TQZTopicDocument& document = FView->Document();
        // The callback passes true for the full check and hands over the topic id, so the check
        // knows which topic is being verified.
        document.OnVerifyLink = [&AStore, ATopicID](QObject* Sender, rv::TCustomRVItemInfo* Item,
                                                    bool& Valid) {
            VerifyLinkTarget(AStore, *qobject_cast<TQZTopicDocument*>(Sender), *Item, Valid, true, ATopicID);
        };
        // If the topic file cannot be read the stream is empty, and the EXPECT on
        // ReadTopicTitleAndKeywords then reports the failure.
        delphi::TMemoryStream stream(TopicBytes(AStore, ATopicID));
        EXPECT_TRUE(ReadTopicTitleAndKeywords(stream, *FView));
        document.VerifyLinks();
        QStringList result;
        const int count = document.LinkCount();
        for (int i = 0; i < count; ++i) {
            rv::TCustomRVItemInfo* item = document.Links(i);
            TQZLinkRef link(*item);
            // A condition reports its text with whitespace collapsed, so "IF\r\nMOBILE" becomes
            // "IF MOBILE". A toggle reports its ID, and every other link reports its T data value.
            const QString subject = link.ObjectType() == otIfdef && link.Link()
                                        ? link.Link()->Data.Text().simplified()
                                    : link.ObjectType() == otToggle ? link.ID()
                                                                    : link.DataValue(QStringLiteral("T"));
            result << subject + (link.IsValidLink() ? QStringLiteral(" valid") : QStringLiteral(" invalid"));
            FItems << item;
        }
        return result;
    }

    static QByteArray TopicBytes(TQZXmlDAL& AStore, const QString& ATopicID)
    {
        IQZFile* file = AStore.Project().GetTopicFile(ATopicID);
        std::unique_ptr<delphi::TStream> stream;
        // A missing file, a failed stream request or a null stream all yield an empty array.
        if (!file || file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
            return QByteArray();
        // The stream is rewound before ReadAll so the whole topic is returned whatever its
        // starting position.
        stream->SetPosition(0);
        return stream->ReadAll();
    }

    // The index counts link items in the order they were recorded by Verify calls.
    TQZLink* Object(int AIndex) { return TQZLinkRef(*FItems.at(AIndex)).Link(); }

    std::unique_ptr<TQZRichPREVIEW> FView;
    QList<rv::TCustomRVItemInfo*> FItems;
};

TEST_F(LinkVerification, TopicLinksBuildsAndSnippetsOfTheDemonstration)
{
    const QStringList master = Verify(Open(QStringLiteral("manual_en")), QStringLiteral("troubleshooting"));
    EXPECT_EQ(master, QStringList({"sync_faq invalid", "IF PDF,HTML valid", "END valid", "IF MOBILE invalid",
                                   "END valid", "release_notes valid", "quickref.pdf valid"}));
    // The plain snippet shows its topic, the PDF snippet the first page of its range.
    EXPECT_NE(Object(5)->Control, nullptr);
    const TPicture* page = Object(6)->CurrentPicture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(QSize(page->Width(), page->Height()), QSize(595, 842));

    const QStringList translation =
        Verify(Open(QStringLiteral("manual_de")), QStringLiteral("troubleshooting"));
    // The same topic in the translated project passes the MOBILE condition that fails in the
    // master.
    EXPECT_EQ(translation.at(3), QStringLiteral("IF MOBILE valid"));
}

TEST_F(LinkVerification, SnippetsThatEmbedThemselvesAreInvalidAndLaterChecksStartAfresh)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    // Verified alone, snip_tip's only flagged snippet is snip_seealso. Embedded from quickstart,
    // snip_tip is invalid. Troubleshooting, verified afterwards, still finds its link valid, so no
    // state carries over between checks.
    EXPECT_EQ(Verify(store, QStringLiteral("snip_tip")).filter(QStringLiteral("snip_")),
              QStringList({"snip_seealso invalid"}));
    EXPECT_EQ(Verify(store, QStringLiteral("quickstart")).last(), QStringLiteral("snip_tip invalid"));
    EXPECT_EQ(Verify(store, QStringLiteral("troubleshooting")).at(5), QStringLiteral("release_notes valid"));
}

TEST_F(LinkVerification, TogglesRepositoriesDeepChainsAndPageRanges)
{
    // The same toggle subject appears twice with different outcomes, so the order of this list
    // matters.
    const QStringList links = Verify(Open(QStringLiteral("links")), QStringLiteral("links"));
    EXPECT_EQ(links, QStringList({"more valid", "more invalid", "repo::intro valid", "chain01 invalid",
                                  "docs/two_pages.pdf valid"}));
    EXPECT_NE(Object(2)->Control, nullptr);
    const TPicture* page = Object(4)->CurrentPicture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(QSize(page->Width(), page->Height()), QSize(120, 160));
}

TEST_F(LinkVerification, HotspotsVideosAndQuickChecks)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    TQZTopicDocument document;
    // The picture's own T value points nowhere, yet the item stays valid; only the hotspots are
    // judged, and the topic-link one fails.
    TQZLink picture(&document.RVData());
    picture.SetObjectType(otPicture);
    picture.CheckPictureNeeded();
    picture.AddHotspot()->HotspotType = htTopicLink;
    picture.AddHotspot()->HotspotType = htInternetLink;
    picture.SetDataValue(QStringLiteral("T"), QStringLiteral("nowhere"));
    bool valid = true;
    VerifyLinkTarget(store, document, picture, valid, true, QString());
    EXPECT_TRUE(valid);
    EXPECT_FALSE((*picture.Hotspots)[0]->IsValidHotspot);
    EXPECT_TRUE((*picture.Hotspots)[1]->IsValidHotspot);

    TQZLink video(&document.RVData());
    video.SetObjectType(otVideo);
    // A URL passes, a relative name passes when its name part is found through the project's
    // search path, and a file that cannot be found fails.
    for (const auto& [movie, expected] : {std::pair{"https://example.org/v.mp4", true},
                                          std::pair{"x/toolbar.png", true}, std::pair{"gone.mp4", false}}) {
        video.SetDataValue(QStringLiteral("MOVIE"), QString::fromUtf8(movie));
        VerifyLinkTarget(store, document, video, valid, true, QString());
        EXPECT_EQ(valid, expected) << movie;
    }

    TQZLink condition(&document.RVData());
    condition.SetObjectType(otIfdef);
    condition.Data.SetText(QStringLiteral("IF\r\nMOBILE"));
    // With the quick check a condition naming a build passes unchecked.
    VerifyLinkTarget(store, document, condition, valid, false, QString());
    EXPECT_TRUE(valid) << "without the full check builds are not looked at";
}

TEST_F(LinkVerification, APreviewIsAFramedPageWithWhiteInsideTheMargin)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    delphi::TMemoryStream stream(TopicBytes(store, QStringLiteral("intro")));
    QPicture picture;
    RenderTopicPreviewPicture(&store, stream, picture);
    // The preview is a fixed 630 by 815 page. The image is filled red first, so every pixel
    // checked below must have been painted by the picture.
    ASSERT_EQ(picture.boundingRect(), QRect(0, 0, 630, 815));
    QImage page(630, 815, QImage::Format_RGB32);
    page.fill(Qt::red);
    QPainter painter(&page);
    painter.drawPicture(0, 0, picture);
    painter.end();
    // The outer row and column of pixels form a black frame; the bottom-edge point shows that the
    // whole edge is drawn, not just the corners.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(629, 0), QPoint(0, 814), QPoint(629, 814), QPoint(300, 814)})
        EXPECT_EQ(page.pixel(corner), qRgb(0, 0, 0)) << corner.x() << ',' << corner.y();
    for (const QPoint inside : {QPoint(1, 1), QPoint(10, 400), QPoint(600, 10), QPoint(300, 800)})
        EXPECT_EQ(page.pixel(inside), qRgb(255, 255, 255)) << inside.x() << ',' << inside.y();
}

} // namespace
