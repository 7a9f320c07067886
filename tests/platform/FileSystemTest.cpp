/*
 * Tests platform::fs, a file layer that takes paths with either slash, finds each existing
 * component whatever its letter case, and can be made to fail on purpose. The fixture creates
 * files in a temporary directory and clears injected faults after every test. Tests cover path
 * resolution, the per-operation wrappers, listings compared with QDir and QStringList sorting,
 * read-only files, writes that leave no temporary file, renames, copies, folders, fault injection,
 * and confinedJoin, which joins a name under a root only when the result cannot leave it.
 */
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::fs;

namespace {
class FileSystemTest : public ::testing::Test
{
protected:
    void TearDown() override { clearFaults(); }

    QString path(const QString& relative) const { return m_dir.path() + u'/' + relative; }

    void createFile(const QString& relative, const QByteArray& content = "content")
    {
        const QString full = path(relative);
        // Makes every parent folder first, so a name such as a/b/c/file.txt needs no separate
        // setup.
        QDir().mkpath(full.left(full.lastIndexOf(u'/')));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(FileSystemTest, WindowsStylePathsResolveToTheNamesOnDisk)
{
    createFile(QStringLiteral("Topics/Intro.xml"));
    // The temporary root with every slash turned into a backslash, for feeding paths in Windows
    // form.
    const QString windowsRoot = QString(m_dir.path()).replace(u'/', u'\\');

    EXPECT_EQ(toSlashes(QStringLiteral("a\\b/c\\")), QStringLiteral("a/b/c/"));
    // Each existing component is matched against the names on disk without regard to case, so
    // topics and INTRO.XML come back as Topics and Intro.xml, and doubled slashes collapse.
    EXPECT_EQ(resolvePath(windowsRoot + QStringLiteral("\\topics\\INTRO.XML")),
              path(QStringLiteral("Topics/Intro.xml")));
    EXPECT_EQ(resolvePath(path(QStringLiteral("TOPICS//intro.xml"))),
              path(QStringLiteral("Topics/Intro.xml")));
    // From the first missing component on, the name stays as written.
    EXPECT_EQ(resolvePath(windowsRoot + QStringLiteral("\\TOPICS\\New\\Intro.xml")),
              path(QStringLiteral("Topics/New/Intro.xml")));
}

TEST_F(FileSystemTest, ExactNameWinsOverFirstCaseFoldedMatch)
{
    createFile(QStringLiteral("readme.TXT"), "lower");
    createFile(QStringLiteral("README.txt"), "upper");

    // An exact match is taken even though README.txt also matches once case is folded; a name
    // matching neither exactly is expected to give README.txt.
    EXPECT_EQ(resolvePath(path(QStringLiteral("readme.TXT"))), path(QStringLiteral("readme.TXT")));
    EXPECT_EQ(resolvePath(path(QStringLiteral("Readme.Txt"))), path(QStringLiteral("README.txt")));
}

TEST_F(FileSystemTest, OperationsFindFilesWrittenInOtherLetterCase)
{
    createFile(QStringLiteral("Project/Topics/Intro.xml"), "old");

    // Every wrapper gets a spelling in other case with backslashes, yet acts on
    // Project/Topics/Intro.xml.
    const QString other = path(QStringLiteral("PROJECT\\topics\\intro.XML"));
    EXPECT_TRUE(exists(other));
    EXPECT_TRUE(isFile(other));
    EXPECT_TRUE(isDirectory(path(QStringLiteral("project\\TOPICS"))));
    EXPECT_EQ(fileSize(other), 3);
    EXPECT_TRUE(lastModified(other).has_value());
    EXPECT_EQ(readFile(other), QByteArray("old"));

    ASSERT_TRUE(writeFile(other, "new"));
    // After the write the folder still holds only Intro.xml, so writeFile replaced the file found
    // instead of making one named as written.
    EXPECT_EQ(entryNames(path(QStringLiteral("Project/Topics")), QDir::Files), QStringList{"Intro.xml"});
    EXPECT_EQ(readFile(path(QStringLiteral("Project/Topics/Intro.xml"))), QByteArray("new"));
}

TEST_F(FileSystemTest, FileListingsAgreeWithQDir)
{
    createFile(QStringLiteral("plain.xml"));
    createFile(QStringLiteral(".hidden.xml"));
    createFile(QStringLiteral("folder/inner.xml"));
    // Links to a file, to a folder and to a missing target, plus a FIFO, are the entries where a
    // listing could disagree with QDir on what counts as a file.
    QFile::link(path(QStringLiteral("plain.xml")), path(QStringLiteral("tofile.xml")));
    QFile::link(path(QStringLiteral("folder")), path(QStringLiteral("tofolder")));
    QFile::link(path(QStringLiteral("gone.xml")), path(QStringLiteral("dangling.xml")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
    for (const QDir::Filters filters : {QDir::Filters(QDir::Files), QDir::Files | QDir::Hidden}) {
        // QDir's unsorted list, sorted as a QStringList, is the reference.
        QStringList expected = QDir(m_dir.path()).entryList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
        expected.sort();
        EXPECT_EQ(entryNames(m_dir.path(), filters), expected) << int(filters);
    }
    // Only the real file and the link to a file count as files: the folder link, the dangling
    // link, the FIFO and the hidden file are left out.
    EXPECT_EQ(entryNames(m_dir.path(), QDir::Files), (QStringList{"plain.xml", "tofile.xml"}));
}

TEST_F(FileSystemTest, FileListingsSortAsQStringListSorts)
{
    for (const QString& name : {QStringLiteral("b.xml"), QStringLiteral("B.xml"), QStringLiteral("a10.xml"),
                                QStringLiteral("a9.xml"), QStringLiteral("Z.xml")}) {
        createFile(QStringLiteral("ascii/") + name);
        createFile(QStringLiteral("mixed/") + name);
    }
    // Names alike in their first eight letters, and names shorter than that.
    for (const QString& name :
         {QStringLiteral("chapter10.xml"), QStringLiteral("chapter9.xml"), QStringLiteral("chapter1"),
          QStringLiteral("chapter"), QStringLiteral("chapters.xml")})
        createFile(QStringLiteral("ascii/") + name);
    // U+FB00 sorts after the surrogates of U+1D11E as UTF-16, before them as UTF-8.
    for (const QString& name :
         {QStringLiteral("\u00e4.xml"), QStringLiteral("\ufb00.xml"), QString::fromUcs4(U"\U0001D11E.xml")})
        createFile(QStringLiteral("mixed/") + name);
    // QStringList::sort compares UTF-16 code units with case mattering, so the listing must give
    // a10.xml before a9.xml, since '1' is below '9', and B.xml and Z.xml before b.xml.
    for (const QString& folder : {QStringLiteral("ascii"), QStringLiteral("mixed")}) {
        QStringList expected = QDir(path(folder)).entryList(QDir::Files, QDir::NoSort);
        expected.sort();
        EXPECT_EQ(entryNames(path(folder), QDir::Files), expected) << folder.toStdString();
    }
}

TEST_F(FileSystemTest, MissingFilesAnswerEmpty)
{
    const QString missing = path(QStringLiteral("none.txt"));
    EXPECT_FALSE(exists(missing));
    EXPECT_FALSE(fileSize(missing).has_value());
    EXPECT_FALSE(lastModified(missing).has_value());
    EXPECT_FALSE(readFile(missing).has_value());
    EXPECT_EQ(openFile(missing, QIODevice::ReadOnly), nullptr);
    EXPECT_FALSE(removeFile(missing));
    EXPECT_TRUE(entryNames(path(QStringLiteral("nofolder")), QDir::AllEntries).isEmpty());
}

TEST_F(FileSystemTest, ReadOnlyMeansTheOwnerWriteBitAndRefusesNewContent)
{
    createFile(QStringLiteral("locked.txt"), "kept");
    // The file is named in other case, so setReadOnly and the checks also go through case
    // resolution.
    const QString file = path(QStringLiteral("LOCKED.txt"));

    // While the owner write bit is cleared, writes and write-opens fail but reading still works
    // and the content stays.
    ASSERT_TRUE(setReadOnly(file, true));
    EXPECT_TRUE(isReadOnly(file));
    EXPECT_FALSE(writeFile(file, "changed"));
    EXPECT_EQ(openFile(file, QIODevice::WriteOnly), nullptr);
    EXPECT_NE(openFile(file, QIODevice::ReadOnly), nullptr);
    EXPECT_EQ(readFile(file), QByteArray("kept"));

    ASSERT_TRUE(setReadOnly(file, false));
    EXPECT_FALSE(isReadOnly(file));
    EXPECT_TRUE(writeFile(file, "changed"));
}

TEST_F(FileSystemTest, WriteFileLeavesNoTemporaryFileBehind)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("new.txt")), "first"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("new.txt")), "second"));

    // Listing with Hidden after two writes shows only new.txt, so no temporary file of writeFile,
    // hidden or not, stays behind.
    EXPECT_EQ(entryNames(m_dir.path(), QDir::AllEntries | QDir::Hidden), QStringList{"new.txt"});
    EXPECT_EQ(readFile(path(QStringLiteral("new.txt"))), QByteArray("second"));
}

TEST_F(FileSystemTest, RenameChangesLetterCaseButRefusesAnExistingTarget)
{
    createFile(QStringLiteral("topic.xml"));
    createFile(QStringLiteral("other.xml"));

    // A target that differs only in case resolves to the source itself, yet the rename goes
    // through and the listing shows the new spelling.
    ASSERT_TRUE(renameFile(path(QStringLiteral("topic.xml")), path(QStringLiteral("Topic.XML"))));
    EXPECT_EQ(entryNames(m_dir.path(), QDir::Files), (QStringList{"Topic.XML", "other.xml"}));

    // topic.xml now resolves to Topic.XML; renaming it onto OTHER.xml, which resolves to the
    // existing other.xml, is refused, while renaming to a free name moves it.
    EXPECT_FALSE(renameFile(path(QStringLiteral("topic.xml")), path(QStringLiteral("OTHER.xml"))));
    EXPECT_TRUE(renameFile(path(QStringLiteral("topic.xml")), path(QStringLiteral("moved.xml"))));
    EXPECT_EQ(entryNames(m_dir.path(), QDir::Files), (QStringList{"moved.xml", "other.xml"}));
}

TEST_F(FileSystemTest, CopyKeepsTheTimeAndOverwritesOnlyWhenAsked)
{
    createFile(QStringLiteral("source.txt"), "source");
    createFile(QStringLiteral("target.txt"), "target");
    // Three days back, so a copy stamped with the current time would fail the comparison in
    // seconds.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        QFile source(path(QStringLiteral("source.txt")));
        ASSERT_TRUE(source.open(QIODevice::ReadWrite));
        ASSERT_TRUE(source.setFileTime(past, QFileDevice::FileModificationTime));
    }

    // Without overwrite the existing target is kept; with it, both names in other case resolve,
    // and the target gets the source's content and its modification time to the second.
    EXPECT_FALSE(copyFile(path(QStringLiteral("source.txt")), path(QStringLiteral("target.txt")), false));
    EXPECT_EQ(readFile(path(QStringLiteral("target.txt"))), QByteArray("target"));

    ASSERT_TRUE(copyFile(path(QStringLiteral("SOURCE.txt")), path(QStringLiteral("Target.txt")), true));
    EXPECT_EQ(readFile(path(QStringLiteral("target.txt"))), QByteArray("source"));
    EXPECT_EQ(lastModified(path(QStringLiteral("target.txt")))->toSecsSinceEpoch(), past.toSecsSinceEpoch());
}

TEST_F(FileSystemTest, FoldersAreMadeAndRemoved)
{
    // makeDirectory makes one level only, so a/b fails while a is missing; makePath builds every
    // level, takes backslashes, and counts an existing path in other case as made.
    EXPECT_FALSE(makeDirectory(path(QStringLiteral("a/b"))));
    ASSERT_TRUE(makePath(path(QStringLiteral("a\\b\\c"))));
    EXPECT_TRUE(makePath(path(QStringLiteral("A/B/C"))));
    // A/b resolves to the a/b just made, so makeDirectory refuses it.
    EXPECT_FALSE(makeDirectory(path(QStringLiteral("A/b"))));
    ASSERT_TRUE(makeDirectory(path(QStringLiteral("a/d"))));
    createFile(QStringLiteral("a/b/c/file.txt"));

    EXPECT_EQ(entryNames(path(QStringLiteral("a")), QDir::Dirs), (QStringList{"b", "d"}));
    // removeDirectory refuses a folder with contents, removeTree removes A, found as a, with
    // everything in it, and removing a tree already gone still reports true.
    EXPECT_FALSE(removeDirectory(path(QStringLiteral("a/b"))));
    EXPECT_TRUE(removeDirectory(path(QStringLiteral("A/D"))));
    EXPECT_TRUE(removeTree(path(QStringLiteral("A"))));
    EXPECT_FALSE(exists(path(QStringLiteral("a"))));
    EXPECT_TRUE(removeTree(path(QStringLiteral("a"))));
}

TEST_F(FileSystemTest, RemoveTreeRemovesLinksButNotWhatTheyPointTo)
{
    QTemporaryDir outside;
    // Creates an empty keep.txt outside the tree; the link below points at its folder.
    QFile(outside.path() + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly);
    makePath(path(QStringLiteral("tree")));
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("tree/link"))));

    // removeTree must delete the link itself without going through it, so keep.txt survives.
    ASSERT_TRUE(removeTree(path(QStringLiteral("tree"))));
    EXPECT_TRUE(QFile::exists(outside.path() + QStringLiteral("/keep.txt")));
}

TEST_F(FileSystemTest, InjectedFaultsMakeEachOperationFailUntilTheScopeEnds)
{
    // Each case names an operation, the path its fault goes on, and an action that succeeds when
    // nothing is faulted; each action puts back what it changed, so it can run three times.
    struct Case
    {
        const char* name;
        Operation operation;
        QString faultedPath;
        std::function<bool()> succeeds;
    };
    createFile(QStringLiteral("data/file.txt"));
    const QString file = path(QStringLiteral("data/file.txt"));
    const QString fresh = path(QStringLiteral("data/fresh.txt"));
    const QString folder = path(QStringLiteral("data/sub"));
    const std::vector<Case> cases = {
        {"open", Operation::Open, file,
         [&] {
             return openFile(file, QIODevice::ReadOnly) != nullptr;
         }},
        {"read", Operation::Read, file,
         [&] {
             return readFile(file).has_value();
         }},
        {"write", Operation::Write, file,
         [&] {
             return writeFile(file, "x");
         }},
        {"create", Operation::Create, fresh,
         [&] {
             // Create is faulted on a path not yet there, and the file is removed afterwards so
             // the next run creates it anew.
             return writeFile(fresh, "x") && removeFile(fresh);
         }},
        {"delete", Operation::Delete, file,
         [&] {
             // The file is written back after its removal so later runs and cases still find it.
             return removeFile(file) && writeFile(file, "x");
         }},
        {"rename", Operation::Rename, file,
         [&] {
             return renameFile(file, fresh) && renameFile(fresh, file);
         }},
        {"make directory", Operation::MakeDirectory, folder,
         [&] {
             return makeDirectory(folder) && removeDirectory(folder);
         }},
        {"make path", Operation::MakeDirectory, folder,
         [&] {
             // make path shares Operation::MakeDirectory, and folder is the first level makePath
             // has to make.
             return makePath(folder + QStringLiteral("/deep")) && removeTree(folder);
         }},
        {"list", Operation::List, path(QStringLiteral("data")),
         [&] {
             return !entryNames(path(QStringLiteral("data")), QDir::Files).isEmpty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.succeeds());
        {
            // Faults are matched after case resolution and in either separator form.
            const ScopedFault fault(QString(c.faultedPath).toUpper().replace(u'/', u'\\'), c.operation);
            // The fault and the failure last exactly as long as the ScopedFault, and both are gone
            // once it is destroyed.
            EXPECT_TRUE(isFaulted(c.faultedPath, c.operation));
            EXPECT_FALSE(c.succeeds());
        }
        EXPECT_FALSE(isFaulted(c.faultedPath, c.operation));
        EXPECT_TRUE(c.succeeds());
    }
}

TEST_F(FileSystemTest, ClearFaultsRemovesEveryInjectedFault)
{
    createFile(QStringLiteral("file.txt"));
    injectFault(path(QStringLiteral("file.txt")), Operation::Read);
    injectFault(path(QStringLiteral("file.txt")), Operation::Delete);

    // One call drops both faults, so read and delete succeed again; TearDown relies on the same
    // call.
    clearFaults();

    EXPECT_TRUE(readFile(path(QStringLiteral("file.txt"))).has_value());
    EXPECT_TRUE(removeFile(path(QStringLiteral("file.txt"))));
}

TEST_F(FileSystemTest, ConfinedJoinRefusesNamesThatLeaveTheRoot)
{
    // Refused are absolute paths with either slash, drive letters with or without a slash, a word
    // with a colon before a slash, UNC forms, and any .. component, even where the result would
    // stay inside, as with topics\..\intro.xml or a/./../b.
    const char* const refused[] = {
        "/etc/passwd",
        "\\etc\\passwd",
        "C:\\Windows\\win.ini",
        "c:relative.txt",
        "drive:/x",
        "\\\\server\\share\\file",
        "//server/share/file",
        "..",
        "../outside.txt",
        "topics/../../outside.txt",
        "topics\\..\\intro.xml",
        "a/./../b",
    };
    for (const char* name : refused) {
        EXPECT_FALSE(confinedJoin(m_dir.path(), QString::fromUtf8(name)).has_value()) << name;
        EXPECT_FALSE(isConfinableName(QString::fromUtf8(name))) << name;
    }
    // An embedded null character is refused by both functions as well.
    const QString withNull = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_FALSE(confinedJoin(m_dir.path(), withNull).has_value());
    EXPECT_FALSE(isConfinableName(withNull));
}

TEST_F(FileSystemTest, ConfinedJoinJoinsAndResolvesAcceptedNames)
{
    createFile(QStringLiteral("Topics/Intro.xml"));
    // The root in backslash form with a trailing backslash must give the same joined path as the
    // plain root.
    const QString windowsRoot = QString(m_dir.path()).replace(u'/', u'\\') + u'\\';
    // An empty name and . give the root itself, a colon after the first component as in 10:30 and
    // names that only begin with .. are accepted, and existing components take their case on disk
    // while missing ones stay as written.
    const struct
    {
        const char* name;
        QString expected;
    } cases[] = {
        {"", m_dir.path()},
        {".", m_dir.path()},
        {"topics\\intro.XML", path(QStringLiteral("Topics/Intro.xml"))},
        {"./TOPICS//new/file.txt", path(QStringLiteral("Topics/new/file.txt"))},
        {"notes/time 10:30.txt", path(QStringLiteral("notes/time 10:30.txt"))},
        {"..hidden/..name", path(QStringLiteral("..hidden/..name"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(confinedJoin(m_dir.path(), QString::fromUtf8(c.name)), c.expected) << c.name;
        EXPECT_EQ(confinedJoin(windowsRoot, QString::fromUtf8(c.name)), c.expected) << c.name;
        EXPECT_TRUE(isConfinableName(QString::fromUtf8(c.name))) << c.name;
    }
}

TEST_F(FileSystemTest, ConfinedJoinDoesNotFollowSymlinksOutOfTheRoot)
{
    QTemporaryDir outside;
    makePath(path(QStringLiteral("root/inner")));
    const QString root = path(QStringLiteral("root"));
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("/escape")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/missing"), root + QStringLiteral("/dangling")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/inner"), root + QStringLiteral("/shortcut")));

    // A link pointing out of the root is refused whether it is the last component or a folder to
    // pass through, and so is a dangling link whose target lies outside; a link to a folder inside
    // stays in the result as written rather than being replaced by its target.
    EXPECT_FALSE(confinedJoin(root, QStringLiteral("escape")).has_value());
    EXPECT_FALSE(confinedJoin(root, QStringLiteral("ESCAPE/new/file.txt")).has_value());
    EXPECT_FALSE(confinedJoin(root, QStringLiteral("dangling")).has_value());
    EXPECT_EQ(confinedJoin(root, QStringLiteral("shortcut/file.txt")),
              root + QStringLiteral("/shortcut/file.txt"));
}
