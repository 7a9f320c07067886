/*
 * Checks how TQZLink loads its picture files through the document's OnLinkPictureRequest handler.
 * Covered are the placeholder icon on failure, a TQZPictureFolder that serves files only from
 * inside its folder, and reloading a whole document. SetUp writes green PNGs into a temporary
 * directory, two under project/pics and one outside project. Add only registers name/path pairs,
 * so each test calls LoadPicture or ReloadPictures itself.
 */
#include "gfx/TBitmapGraphic.h"
#include "richtext/model/RVTable.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZPictureFolder.h"
#include "topic/QZTopicDocument.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace topictest;

namespace {

class LinkPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(Root.path()).mkpath("project/pics"));
        WritePicture("project/pics/wide.png", 200, 100);
        WritePicture("project/pics/small.png", 20, 10);
        // Lies outside the project folder, for the paths that climb out with "..".
        WritePicture("outside.png", 50, 50);
    }

    void WritePicture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(Root.filePath(name)));
    }

    TQZLink& Add(TQZObjectType kind, TQZObjectDisplay look, const QStringList& files)
    {
        auto object = Object(Document.RVData(), kind, look);
        // Files come as name/path pairs; a lone trailing name is skipped.
        for (int index = 0; index + 1 < files.size(); index += 2)
            object->SetPictureFile(files[index], files[index + 1]);
        TQZLink& link = *object;
        Document.RVData().AddItem(std::move(object));
        return link;
    }

    QTemporaryDir Root;
    TQZTopicDocument Document;
};

TEST_F(LinkPicturesTest, MissingPicturesShowThePlaceholderButVideosNeedNone)
{
    // A missing picture shows the 32-px placeholder icon, while a video with a missing preview
    // keeps an empty picture and no icon.
    TQZLink& picture = Add(otPicture, odPicture, {"PIC", "pics/missing.png"});
    TQZLink& video = Add(otVideo, odCustomDraw, {"PREVIEW", "pics/missing.jpg"});
    picture.LoadPicture();
    video.LoadPicture();
    EXPECT_TRUE(picture.PictureIsIcon);
    EXPECT_EQ(picture.CurrentPicture()->Width(), 32);
    EXPECT_FALSE(video.PictureIsIcon);
    EXPECT_TRUE(video.CurrentPicture()->Empty());

    // A handler that sets a graphic and marks the request handled replaces the icon.
    Document.OnLinkPictureRequest = [](QObject*, rv::TCustomRVItemInfo* item, bool& handled) {
        auto& link = static_cast<TQZLink&>(*item);
        link.CurrentPicture()->SetGraphic(
            std::make_unique<TBitmapGraphic>(QImage(40, 30, QImage::Format_RGB32)));
        handled = true;
    };
    picture.LoadPicture();
    EXPECT_FALSE(picture.PictureIsIcon);
    EXPECT_EQ(picture.CurrentPicture()->Width(), 40);

    // If the handler throws after marking it handled, LoadPicture does not pass the exception on
    // and shows the icon again.
    Document.OnLinkPictureRequest = [](QObject*, rv::TCustomRVItemInfo*, bool& handled) {
        handled = true;
        throw EQZException(QStringLiteral("unreadable"));
    };
    picture.LoadPicture();
    EXPECT_TRUE(picture.PictureIsIcon);
}

TEST_F(LinkPicturesTest, APictureFolderLoadsTogglesPicturesAndTableBackgroundsInsideIt)
{
    // Paths are resolved against project, so pics/wide.png is found there.
    const TQZPictureFolder folder(Root.filePath("project"));
    Document.OnLinkPictureRequest = folder.Request();
    TQZLink& toggle =
        Add(otToggle, odPicture,
            {"PIC_COLLAPSED", "pics/wide.png", "PIC_EXPANDED", "pics/small.png", "*DEFAULT", "x.png"});
    toggle.LoadPicture();
    EXPECT_FALSE(toggle.PictureIsIcon);
    // The collapsed picture is current, and the expanded one is loaded too.
    EXPECT_EQ(toggle.CurrentPictureFile(), "pics/wide.png");
    EXPECT_EQ(toggle.CurrentPicture()->Width(), 200);
    EXPECT_EQ(toggle.Picture("PIC_EXPANDED")->Width(), 20);

    // A path leading out of the folder is refused and leaves the icon.
    TQZLink& escaping = Add(otPicture, odPicture, {"PIC", "../outside.png"});
    escaping.LoadPicture();
    EXPECT_TRUE(escaping.PictureIsIcon);

    // Table background images go through the same folder: handled only for a file inside it, and
    // the background stays empty otherwise.
    rv::TRVTableItemInfo table(1, 1, &Document.RVData());
    bool handled = false;
    table.BackgroundImageFileName = "pics/small.png";
    folder.LoadLinkPictures(&Document, &table, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(table.BackgroundImage.isEmpty());
    table.BackgroundImageFileName = "../outside.png";
    folder.LoadLinkPictures(&Document, &table, handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(table.BackgroundImage.isEmpty());
}

TEST_F(LinkPicturesTest, ReloadingAsksAgainAndMeasuresAnew)
{
    // With no handler yet the file is not found, so the 32-px icon gives 480.
    TQZLink& picture = Add(otPicture, odPicture, {"PIC", "pics/wide.png"});
    Add(otAnchor, odCustomDraw, {});
    picture.LoadPicture();
    picture.UpdateDisplay();
    EXPECT_EQ(picture.Width(), 480);

    const TQZPictureFolder folder(Root.filePath("project"));
    Document.OnLinkPictureRequest = folder.Request();
    QSignalSpy rebuilt(&Document, &TQZTopicDocument::DocumentRebuilt);
    // Reloading asks the new handler, measures 200 px as 3000 and emits DocumentRebuilt once.
    Document.ReloadPictures();
    EXPECT_EQ(picture.Width(), 3000);
    EXPECT_FALSE(picture.PictureIsIcon);
    EXPECT_EQ(rebuilt.count(), 1);
}

} // namespace
