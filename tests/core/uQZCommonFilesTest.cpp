/*
 * Checks the file helpers: expanding and shortening paths against the folder of a reference file,
 * comparing file names, taking the name part, mapping extensions to MIME types, reading a file's
 * modification time, and reaching the user name and the file manager through the platform layer.
 * Tests on the path fixture record the process's current folder in SetUp and check in TearDown
 * that it has not moved. Path results keep the reference's own separator style, Windows or Unix,
 * whatever the host system is. Shell calls go through a replaceable launcher, so no real file
 * manager is started.
 */
#include "core/uQZCommonFiles.h"

#include "core/delphi/DateTime.h"
#include "platform/shell/Shell.h"
#include "platform/user/User.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test here checks that the process's current folder stays where it was.
class uQZCommonPaths : public ::testing::Test
{
protected:
    void SetUp() override { currentFolder = QDir::currentPath(); }
    void TearDown() override { EXPECT_EQ(QDir::currentPath(), currentFolder); }

    QString currentFolder;
};

} // namespace

// The result uses the reference's separator style and collapses "." and ".." segments. Climbing
// above the root stops at the root, at the drive for "c:" and at the share for a UNC path.
// Absolute and placeholder paths come back unchanged.
TEST_F(uQZCommonPaths, ExpandRelativePathAgainstTheReferenceFolder)
{
    const struct
    {
        const char* reference;
        const char* path;
        const char* expanded;
    } cases[] = {
        {"c:\\p\\x.qzxp", "img\\a.png", "c:\\p\\img\\a.png"},
        {"c:\\p\\x.qzxp", "img/a.png", "c:\\p\\img\\a.png"},
        {"c:\\p\\x.qzxp", "..\\b\\a.png", "c:\\b\\a.png"},
        {"c:\\p\\x.qzxp", ".\\img\\.\\\\a.png", "c:\\p\\img\\a.png"},
        {"c:\\p\\x.qzxp", "..\\..\\..\\a.png", "c:\\a.png"},
        {"c:\\p\\x.qzxp", "d:\\q\\a.png", "d:\\q\\a.png"},
        {"c:\\p\\x.qzxp", "c:img\\a.png", "c:\\p\\img\\a.png"},
        {"c:\\p\\x.qzxp", "\\root\\a.png", "c:\\root\\a.png"},
        {"c:\\p\\x.qzxp", "img\\", "c:\\p\\img\\"},
        {"\\\\srv\\share\\p\\x.qzxp", "..\\..\\a.png", "\\\\srv\\share\\a.png"},
        {"/home/u/p/x.qzxp", "img/a.png", "/home/u/p/img/a.png"},
        {"/home/u/p/x.qzxp", "img\\a.png", "/home/u/p/img/a.png"},
        {"/home/u/p/x.qzxp", "../a.png", "/home/u/a.png"},
        {"/home/u/p/x.qzxp", "/etc/a.png", "/etc/a.png"},
        {"/no/such/folder/x.qzxp", "a.png", "/no/such/folder/a.png"},
        {"c:\\p\\x.qzxp", "<%PROJECT%>\\img\\a.png", "<%PROJECT%>\\img\\a.png"},
        {"c:\\p\\x.qzxp", "%ROOT%/a.png", "%ROOT%/a.png"},
        {"c:\\p\\x.qzxp", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandRelativePath(QString::fromUtf8(c.reference), QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.expanded))
            << c.path;
}

// With no folder in the reference, relative paths expand against the current folder and are joined
// with "/".
TEST_F(uQZCommonPaths, ExpandRelativePathWithoutReferenceFolderUsesTheCurrentFolder)
{
    EXPECT_EQ(ExpandRelativePath(QStringLiteral("x.qzxp"), QStringLiteral("a.png")),
              currentFolder + QStringLiteral("/a.png"));
    EXPECT_EQ(ExpandRelativePath(QString(), QStringLiteral("sub/../a.png")),
              currentFolder + QStringLiteral("/a.png"));
}

// A target below the reference folder gets a ".\" or "./" prefix, a target in the same folder gets
// none, and targets above start with "..". Folder names are compared without case while the
// target's spelling is kept, and targets on another drive, in another path style or with
// placeholders stay as they are.
TEST_F(uQZCommonPaths, MakeRelativePathFromTheReferenceFolder)
{
    const struct
    {
        const char* reference;
        const char* path;
        const char* relative;
    } cases[] = {
        {"c:\\p\\x.qzxp", "c:\\p\\img\\a.png", ".\\img\\a.png"},
        {"c:\\p\\x.qzxp", "c:\\p\\a.png", "a.png"},
        {"c:\\p\\x.qzxp", "c:\\p\\a\\b\\c.png", ".\\a\\b\\c.png"},
        {"c:\\p\\sub\\x.qzxp", "c:\\p\\img\\a.png", "..\\img\\a.png"},
        {"c:\\p\\sub\\deep\\x.qzxp", "c:\\p\\a.png", "..\\..\\a.png"},
        {"c:\\p\\x.qzxp", "C:\\P\\Img\\a.png", ".\\Img\\a.png"},
        {"c:\\p\\x.qzxp", "d:\\q\\a.png", "d:\\q\\a.png"},
        {"c:/p/x.qzxp", "c:\\p\\img\\a.png", ".\\img\\a.png"},
        {"\\\\srv\\share\\p\\x.qzxp", "\\\\srv\\share\\p\\img\\a.png", ".\\img\\a.png"},
        {"/home/u/p/x.qzxp", "/home/u/p/img/a.png", "./img/a.png"},
        {"/home/u/p/x.qzxp", "/home/u/p/a.png", "a.png"},
        {"/home/u/p/sub/x.qzxp", "/home/u/p/a.png", "../a.png"},
        {"/home/u/p/x.qzxp", "/home/u/q/b/a.png", "../q/b/a.png"},
        {"c:\\p\\x.qzxp", "/home/a.png", "/home/a.png"},
        {"c:\\p\\x.qzxp", "<%PROJECT%>\\a.png", "<%PROJECT%>\\a.png"},
        {"c:\\p\\x.qzxp", "%ROOT%\\a.png", "%ROOT%\\a.png"},
        {"  ", "c:\\a\\b.png", "c:\\a\\b.png"},
        {"c:\\p\\x.qzxp", " \t", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeRelativePath(QString::fromUtf8(c.reference), QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.relative))
            << c.reference << " " << c.path;
}

// For each path, shortening it and then expanding it again gives back the same text, "..\" results
// included.
TEST_F(uQZCommonPaths, RelativeAndExpandedPathsRoundTrip)
{
    for (const char* path : {"c:\\p\\img\\a.png", "c:\\a.png", "c:\\p\\sub\\deep\\a.png", "c:\\q\\a.png"}) {
        const QString reference = QStringLiteral("c:\\p\\sub\\x.qzxp");
        EXPECT_EQ(ExpandRelativePath(reference, MakeRelativePath(reference, QString::fromUtf8(path))),
                  QString::fromUtf8(path));
    }
}

// Names match when they lead to the same file: case, ".." segments, slash style and a relative
// name against the current folder do not matter.
TEST_F(uQZCommonPaths, SameFileName)
{
    EXPECT_TRUE(SameFileName(QStringLiteral("C:\\A\\b.txt"), QStringLiteral("c:\\a\\B.TXT")));
    EXPECT_TRUE(SameFileName(QStringLiteral("c:\\a\\..\\b.txt"), QStringLiteral("c:/b.txt")));
    EXPECT_TRUE(SameFileName(QStringLiteral("x.txt"), currentFolder + QStringLiteral("/x.txt")));
    EXPECT_FALSE(SameFileName(QStringLiteral("c:\\a\\b.txt"), QStringLiteral("c:\\b\\b.txt")));
}

TEST(uQZCommonFiles, ExtractFilePart)
{
    // The name starts after the last "\", "/" or ":".
    EXPECT_EQ(ExtractFilePart(QStringLiteral("c:\\a/b\\name.txt")), QStringLiteral("name.txt"));
    EXPECT_EQ(ExtractFilePart(QStringLiteral("c:name.txt")), QStringLiteral("name.txt"));
    EXPECT_EQ(ExtractFilePart(QStringLiteral("name")), QStringLiteral("name"));
}

// Only the last extension counts, in any letter case. Unknown extensions, no extension, and an
// extension in a folder name all give "unknown/unknown".
TEST(uQZCommonFiles, MimeTypesByExtension)
{
    const struct
    {
        const char* fileName;
        const char* mimeType;
    } cases[] = {
        {"a.xml", "application/xml"},
        {"x\\y.Html", "text/html"},
        {"b.HTM", "text/html"},
        {"c.xhtml", "application/xhtml+xml"},
        {"s.css", "text/css"},
        {"j.js", "application/x-javascript"},
        {"g.gif", "image/gif"},
        {"p.JPE", "image/jpeg"},
        {"p.jpeg", "image/jpeg"},
        {"a.PNG", "image/png"},
        {"v.svg", "image/svg+xml"},
        {"m.mpeg", "video/mpeg"},
        {"m.ogv", "video/ogg"},
        {"m.dif", "video/x-dv"},
        {"m.m4u", "video/vnd.mpegurl"},
        {"m.wmv", "video/x-ms-wmv"},
        {"f.otf", "font/opentype"},
        {"f.ttf", "application/x-font-ttf"},
        {"a.tar.gz", "unknown/unknown"},
        {"noext", "unknown/unknown"},
        {"dir.xml\\file", "unknown/unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMimeType(QString::fromUtf8(c.fileName)), QString::fromUtf8(c.mimeType)) << c.fileName;
}

TEST(uQZCommonFiles, FileDateTimeOrNow)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Topic.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime written(QDate(2020, 5, 17), QTime(8, 30, 15));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    // Names the file in other letter case with backslashes, so the lookup must find it anyway.
    const QString backslashed =
        QString(folder.path() + QStringLiteral("/topic.XML")).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The time comes back as a Delphi date-time double.
    EXPECT_DOUBLE_EQ(GetFileDateTime(backslashed), delphi::EncodeDateTime(2020, 5, 17, 8, 30, 15, 0));

    // For a missing file the result is the current time, so it must fall between two readings of
    // the clock.
    const double before = delphi::Now();
    const double missing = GetFileDateTime(folder.filePath(QStringLiteral("missing.xml")));
    EXPECT_GE(missing, before);
    EXPECT_LE(missing, delphi::Now());
}

TEST(uQZCommonFiles, UserNameAndFileManagerGoThroughThePlatform)
{
    platform::user::setUserNameOverride(QStringLiteral("translator"));
    EXPECT_EQ(GetCurrentUserName(), QStringLiteral("translator"));
    platform::user::setUserNameOverride(std::nullopt);

    QStringList launched;
    // The launcher records the program and its arguments instead of starting anything, and reports
    // success.
    platform::shell::setLauncher([&](const QString& program, const QStringList& arguments) {
        launched << program << arguments;
        return true;
    });
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("a.png"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ShowFileInExplorer(folder.filePath(QStringLiteral("a.png"))));
    // A missing file returns false and launches nothing, so only one launch is recorded below.
    EXPECT_FALSE(ShowFileInExplorer(folder.filePath(QStringLiteral("missing.png"))));
    // Restores the default launcher before checking, so a failed check does not leave the recorder
    // installed.
    platform::shell::setLauncher({});
    // The folder holding the file is opened with xdg-open.
    EXPECT_EQ(launched, (QStringList{QStringLiteral("xdg-open"), folder.path()}));
}
