/*
 * Tests how files and pictures are found for a project. FindFileInSearchPath resolves a name by
 * its name part and falls back to a default. LoadPictureFromProject prefers a picture stored with
 * the project over a search-path file. LoadItemPictures and LoadLinkPictures fill the pictures of
 * object items. PictureObject builds a picture-showing item inside a document, and that document
 * must outlive the item.
 */
#include "shell/QZProjectFileLookup.h"
#include "shell/QZProjectPictures.h"
#include "tests/shell/ProjectFilesFixture.h"

#include "gfx/TPicture.h"
#include "topic/QZLink.h"
#include "topic/QZLinkPictureLoader.h"
#include "topic/QZTopicDocument.h"

namespace {

using ProjectFileLookup = ProjectFilesFixture;

// An object item of a kind and look that shows pictures.
std::unique_ptr<TQZLink> PictureObject(TQZTopicDocument& ADocument, TQZObjectType AKind)
{
    // The item is tied to the document's RVData. CheckPictureNeeded is called only after the kind
    // and the display are set.
    auto link = std::make_unique<TQZLink>(&ADocument.RVData());
    link->SetObjectType(AKind);
    link->SetObjectDisplay(odPicture);
    link->CheckPictureNeeded();
    return link;
}

TEST_F(ProjectFileLookup, NamesAreFoundByTheirNamePartOrFallBack)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    const QString images = ProjectFolder(store) + QStringLiteral("images");
    struct Case
    {
        const char* Name;
        const char* Default;
        QString Expected;
    };
    // A "%" default returns the name unchanged when nothing is found, and an empty default returns
    // empty. Either separator style keeps only the name part, so x/y/screen1.png is found in
    // images. An empty name yields empty even with "%".
    const Case cases[] = {
        {"missing.png", "%", QStringLiteral("missing.png")},
        {"missing.png", "", QString()},
        {"x/y/screen1.png", "", images + QStringLiteral("\\screen1.png")},
        {"x\\y\\toolbar.png", "%", images + QStringLiteral("\\toolbar.png")},
        {"", "%", QString()},
    };
    for (const Case& test : cases) {
        QString found =
            FindFileInSearchPath(store, QString::fromUtf8(test.Name), QString::fromUtf8(test.Default));
        // Separators are made equal on both sides because the found path may use either.
        EXPECT_EQ(found.replace(QLatin1Char('/'), QLatin1Char('\\')),
                  QString(test.Expected).replace(QLatin1Char('/'), QLatin1Char('\\')))
            << test.Name;
    }
}

TEST_F(ProjectFileLookup, ABaggagePictureWinsOverASearchPathFile)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    TPicture baggage;
    QString name = QStringLiteral("logo.png");
    // The stored logo.png is loaded and the name is left as it was given.
    ASSERT_TRUE(LoadPictureFromProject(&store, baggage, name));
    EXPECT_EQ(name, QStringLiteral("logo.png"));
    EXPECT_NE(baggage.Width(), 64) << "the search path's logo.png is 64 pixels wide";

    TPicture found;
    // A name not stored with the project is looked up by its name part in the search path, and the
    // name is rewritten to the full found path.
    name = QStringLiteral("pictures/screen1.png");
    ASSERT_TRUE(LoadPictureFromProject(&store, found, name));
    EXPECT_TRUE(name.endsWith(QLatin1String("screen1.png")) && name.contains(QLatin1String("images")));
    EXPECT_EQ(QSize(found.Width(), found.Height()), QSize(40, 30));

    name = QStringLiteral("missing.png");
    // On failure the name is left unchanged.
    EXPECT_FALSE(LoadPictureFromProject(&store, found, name));
    EXPECT_EQ(name, QStringLiteral("missing.png"));
}

TEST_F(ProjectFileLookup, APictureToggleLoadsAFileItsTwoPicturesShareOnce)
{
    TQZTopicDocument document;
    std::unique_ptr<TQZLink> object = PictureObject(document, otToggle);
    TQZLink& toggle = *object;
    // Both slots name the same file in different letter case; the loader is asked once, with the
    // first spelling, and both slots get the 40-pixel picture.
    toggle.SetPictureFile(QStringLiteral("PIC_COLLAPSED"), QStringLiteral("screen1.png"));
    toggle.SetPictureFile(QStringLiteral("PIC_EXPANDED"), QStringLiteral("SCREEN1.PNG"));
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    QStringList loads;
    bool loaded = false;
    LoadItemPictures(
        &toggle,
        [&](const QString& AFile, TPicture& APicture) {
            loads << AFile;
            QString file = AFile;
            return LoadPictureFromProject(&store, APicture, file);
        },
        loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loads, QStringList{QStringLiteral("screen1.png")});
    EXPECT_EQ(toggle.CurrentPicture()->Width(), 40);
    EXPECT_EQ(toggle.Picture(QStringLiteral("PIC_EXPANDED"))->Width(), 40);
}

TEST_F(ProjectFileLookup, LinkPicturesOfObjectsComeFromTheProject)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    TQZTopicDocument document;
    std::unique_ptr<TQZLink> object = PictureObject(document, otPicture);
    TQZLink& picture = *object;
    picture.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("toolbar.png"));
    bool loaded = false;
    LoadLinkPictures(&store, &picture, loaded);
    EXPECT_TRUE(loaded);
    EXPECT_GT(picture.CurrentPicture()->Width(), 0);

    // With no file name there is nothing to load, so loaded turns false.
    picture.SetPictureFile(QStringLiteral("PIC"), QString());
    LoadLinkPictures(&store, &picture, loaded);
    EXPECT_FALSE(loaded);
}

} // namespace
