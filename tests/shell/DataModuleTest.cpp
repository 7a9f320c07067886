/*
 * Tests the data module TDM: splitting a file version string, the template hooks that exist only
 * while a TDM is alive, the image lists at the default and a changed screen resolution, and the
 * built-in file containers compared with the source folders they are packed from.
 */
#include "core/delphi/MemoryStream.h"
#include "gfx/ScreenDPI.h"
#include "shell/builtin/BuiltInFiles.h"
#include "shell/builtin/BuiltInFilesDate.h"
#include "shell/uDM.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(DataModule, VersionTextGivesVersionNumberAndBuild)
{
    const struct
    {
        const char* fileVersion;
        const char* version;
        int versionInt;
        const char* build;
    } cases[] = {
        {"9.1.3.712", "9.1.3", 91, "712"},
        {"9.1.12.85", "9.1.12", 91, "85"},
        {"9.1", "9.1", 91, ""},
        {"", "", 0, ""},
        {"x.2.0.1", "x.2.0", 2, "1"},
    };
    for (const auto& c : cases) {
        QString version;
        QString build;
        // -1 shows that the call always writes versionInt, even for the empty string.
        int versionInt = -1;
        TDM::SplitFileVersion(QLatin1String(c.fileVersion), version, versionInt, build);
        EXPECT_EQ(version, QLatin1String(c.version)) << c.fileVersion;
        EXPECT_EQ(versionInt, c.versionInt) << c.fileVersion;
        EXPECT_EQ(build, QLatin1String(c.build)) << c.fileVersion;
    }
}

TEST(DataModule, ServesTheTemplatesWithPatternsReplacedInOnePass)
{
    {
        // Constructing TDM sets the global DM and installs TemplateStreamHook and
        // TemplateDateHook; destroying it at the end of the block resets all three.
        TDM module;
        EXPECT_EQ(DM, &module);
        ASSERT_TRUE(TemplateStreamHook);
        EXPECT_EQ(TemplateStreamHook(QStringLiteral("nothing.xsd"), {}), nullptr);
        // The name is matched without regard to case, and an unknown name returns nullptr.
        const auto schema = TemplateStreamHook(QStringLiteral("HelpProject.xsd"), {});
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->Memory(), module.Templates.GetFile(QStringLiteral("helpproject.xsd")).Memory());
        EXPECT_TRUE(schema->Memory().startsWith("<?xml"));
        EXPECT_EQ(schema->Position(), 0);

        // A replacement is never replaced again.
        const auto styleSheet = TemplateStreamHook(QStringLiteral("helpproject.xsl"),
                                                   {{"<%PROJECTFILE%>", "<title>"}, {"<title>", "Title: "}});
        ASSERT_NE(styleSheet, nullptr);
        EXPECT_TRUE(styleSheet->Memory().contains("<head>Title: <title></title></head>"));
        EXPECT_TRUE(styleSheet->Memory().contains("<h1><title></h1>"));
        EXPECT_EQ(TemplateDateHook(QStringLiteral("helpproject.xsd")), delphi::EncodeDate(2026, 12, 1));
    }
    EXPECT_EQ(DM, nullptr);
    EXPECT_FALSE(TemplateStreamHook);
    EXPECT_FALSE(TemplateDateHook);
}

TEST(DataModule, ImageListsAndBuiltInPictures)
{
    TDM module;
    // The count, source resolution and width of each list at the default 96 DPI.
    EXPECT_EQ(module.buttonImages.Count(), 3);
    EXPECT_EQ(module.buttonImages.SourceDPI(), 240);
    EXPECT_EQ(module.treeImages.Count(), 11);
    EXPECT_EQ(module.cxSmallImages16.Count(), 21);
    EXPECT_EQ(module.cxSmallImages16.Width(), 16);
    EXPECT_EQ(module.cxSmallImages32.Count(), 21);
    EXPECT_EQ(module.cxSmallImages32.SourceDPI(), 192);

    EXPECT_FALSE(
        QImage::fromData(module.HTMLImages.GetFile(QStringLiteral("lingrove.png")).Memory()).isNull());
    EXPECT_FALSE(module.HTMLImages.ContainsFile(QStringLiteral("other.png")));

    for (const char* name : {"qztoggle_arrow0.gif", "qztoggle_arrow1.gif", "qztoggle_folder0.gif",
                             "qztoggle_folder1.gif", "qztoggle_plus0.gif", "qztoggle_plus1.gif"}) {
        EXPECT_TRUE(module.Images.ContainsFile(QLatin1String(name))) << name;
        EXPECT_FALSE(QImage::fromData(module.Images.GetFile(QLatin1String(name)).Memory()).isNull()) << name;
    }
}

TEST(DataModule, ImageListsFollowAChangeOfTheScreenResolution)
{
    TDM module;
    int changes = 0;
    // The link counts every change notice sent by cxSmallImages16.
    TChangeLink small([&] { ++changes; });
    small.SetSender(&module.cxSmallImages16);
    // At 144 DPI every list reports 144 as its source DPI, the button images are 19 pixels and the
    // others 24, and the image count stays the same.
    SetScreenPixelsPerInch(144);
    const struct
    {
        const TCustomImageList* list;
        int size;
        int count;
    } cases[] = {{&module.buttonImages, 19, 3},
                 {&module.treeImages, 24, 11},
                 {&module.cxSmallImages16, 24, 21},
                 {&module.cxSmallImages32, 24, 21}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.list->SourceDPI(), 144);
        EXPECT_EQ(c.list->Width(), c.size);
        EXPECT_EQ(c.list->Height(), c.size);
        EXPECT_EQ(c.list->Count(), c.count);
        EXPECT_EQ(c.list->Image(0).size(), QSize(c.size, c.size));
    }
    EXPECT_GT(changes, 0);
    // Going back to 96 DPI restores the 16-pixel size.
    SetScreenPixelsPerInch(96);
    EXPECT_EQ(module.cxSmallImages16.Width(), 16);
    EXPECT_EQ(module.cxSmallImages16.SourceDPI(), 96);
}

TEST(BuiltInFiles, EveryFileOfTheSourceFoldersIsPackedWithTheBuiltInDate)
{
    // The source folders are found relative to the test data folder.
    const QString source = QStringLiteral(LINGROVE_TEST_DATA "/../..");
    const struct
    {
        const char* container;
        const char* folder;
    } cases[] = {{"templates", "/project/store/templates"},
                 {"htmlimages", "/shell/resources/htmlimages"},
                 {"images", "/shell/resources/images"}};
    for (const auto& c : cases) {
        TFileContainer container;
        ASSERT_TRUE(LoadBuiltInContainer(container, QLatin1String(c.container))) << c.container;
        // QDir::Files with name order lists every regular file, and the container must hold
        // exactly that many.
        const QStringList names = QDir(source + QLatin1String(c.folder)).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(container.FileCount(), names.size()) << c.container;
        for (const QString& name : names) {
            QFile file(source + QLatin1String(c.folder) + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(container.GetFile(name).Memory(), file.readAll())
                << c.container << ' ' << name.toStdString();
            // Every packed file carries the single built-in date and not its own file date.
            EXPECT_EQ(container.FileDate(name), kBuiltInFilesDate) << name.toStdString();
        }
    }
    TFileContainer unknown;
    // An unknown container name makes LoadBuiltInContainer fail.
    EXPECT_FALSE(LoadBuiltInContainer(unknown, QStringLiteral("StillVideo")));
}
