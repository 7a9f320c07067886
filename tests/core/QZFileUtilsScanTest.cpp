/*
 * Tests ScanDirFiles and its variants. They append the matching files of a folder to a string
 * list, either relative to the base or prefixed with the base as given, with backslashes between
 * subfolders, and report listing failures through a TQZErrorHandler. The FolderScan fixture builds
 * a tree with hidden files, a hidden folder, nested subfolders and a named pipe, and scan()
 * returns the lines of one run. CompareNumericValues is tested on the value after the last "=" of
 * each line.
 */
#include "core/QZFileUtils.h"

#include "FileTreeHelpers.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>

namespace {

class FolderScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_base = m_dir.path() + QStringLiteral("/proj");
        for (const char* name : {"b.xml", "a.XML", "notes.txt", ".hidden.xml", "readme", "sub/c.xml",
                                 "sub/deep/d.txt", ".git/e.xml"})
            makeFile(m_base + u'/' + QString::fromLatin1(name));
        // A named pipe stands for the platform's system files, which are never listed.
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_base + QStringLiteral("/pipe.xml")).constData(), 0600), 0);
    }

    // An empty dir means the fixture's base, and every call must leave the error clear.
    QStringList scan(const QString& mask, bool recursive, bool absolute, const QString& dir = QString())
    {
        delphi::TStringList files;
        TQZErrorHandler error;
        ScanDirFiles(dir.isEmpty() ? m_base : dir, mask, &files, recursive, absolute, error);
        EXPECT_TRUE(error.IsOk()) << error.ExceptionText.toStdString();
        QStringList lines;
        for (const QString& line : files)
            lines.append(line);
        return lines;
    }

    QTemporaryDir m_dir;
    QString m_base;
};

} // namespace

TEST_F(FolderScan, MissingFolderLeavesTheListAndTheErrorClear)
{
    delphi::TStringList files;
    files.Add(QStringLiteral("kept"));
    TQZErrorHandler error;
    error.False(QStringLiteral("old"), 1);
    // A missing folder is not an error: the old error is cleared and the existing line is kept.
    ScanDirFiles(m_base + QStringLiteral("/nowhere"), QStringLiteral("*.*"), &files, true, true, error);
    EXPECT_TRUE(error.IsOk());
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Strings(0), QStringLiteral("kept"));
}

TEST_F(FolderScan, MasksAreMatchedWithoutCaseAndListedMaskByMask)
{
    const struct
    {
        const char* mask;
        QStringList expected;
    } cases[] = {
        {"*.xml;*.txt", {".hidden.xml", "a.XML", "b.xml", "notes.txt"}},
        {"*.TXT;*.xml", {"notes.txt", ".hidden.xml", "a.XML", "b.xml"}},
        {"*.*", {".hidden.xml", "a.XML", "b.xml", "notes.txt", "readme"}},
        {"?.xml", {"a.XML", "b.xml"}},
        {"*.xml;B.*;a.xml", {".hidden.xml", "a.XML", "b.xml"}},
        {"*.pdf", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scan(QString::fromLatin1(c.mask), false, false), c.expected) << c.mask;
}

TEST_F(FolderScan, RecursiveLinesUseBackslashSubfoldersAndSkipHiddenAndLinkedFolders)
{
    ASSERT_TRUE(QFile::link(m_base, m_base + QStringLiteral("/sub/loop")));
    const QString currentFolder = QDir::currentPath();
    // The whole tree is searched for one mask before the next mask. The hidden .git folder and the
    // symlink loop are skipped, and the current directory must be unchanged afterwards.
    EXPECT_EQ(scan(QStringLiteral("*.xml;*.txt"), true, false),
              QStringList({".hidden.xml", "a.XML", "b.xml", "sub\\c.xml", "notes.txt", "sub\\deep\\d.txt"}));
    EXPECT_EQ(QDir::currentPath(), currentFolder);
}

TEST_F(FolderScan, AbsoluteLinesStartWithTheBaseFolderAsGiven)
{
    const QString givenBase = m_dir.path() + QStringLiteral("/PROJ\\Sub");
    // The base is kept exactly as given, followed by a backslash, or used as is when it already
    // ends in a slash.
    EXPECT_EQ(scan(QStringLiteral("*.XML"), true, true, givenBase), QStringList({givenBase + "\\c.xml"}));
    EXPECT_EQ(scan(QStringLiteral("c.xml"), false, true, givenBase + u'/'),
              QStringList({givenBase + "/c.xml"}));
}

TEST_F(FolderScan, TimeAndSizeFollowTheLastEqualsSign)
{
    const QDateTime modified = dayAt(5, 14);
    // The name itself contains "=", so the time and size must follow a new "=" that comes after
    // the name.
    makeFile(m_base + QStringLiteral("/x=y.dat"), QByteArray(1234, 'z'), modified);
    const QString time = delphi::FloatToStr(delphi::FromQDateTime(modified));

    const struct
    {
        bool time;
        bool size;
        QString expected;
    } cases[] = {
        {true, true, "x=y.dat=" + time + " 1234"},
        {true, false, "x=y.dat=" + time},
        {false, true, "x=y.dat=1234"},
        {false, false, "x=y.dat"},
    };
    for (const auto& c : cases) {
        delphi::TStringList files;
        TQZErrorHandler error;
        ScanDirFilesEx(m_base, QStringLiteral("*.dat"), &files, false, false, c.time, c.size, error);
        ASSERT_EQ(files.Count(), 1);
        EXPECT_EQ(files.Strings(0), c.expected);
    }
}

TEST_F(FolderScan, NotifyGetsFolderNameSizeAndTime)
{
    const QDateTime modified = dayAt(7);
    makeFile(m_base + QStringLiteral("/sub/deep/e.bin"), QByteArray(10, 'q'), modified);
    TtlScanDirParams params;
    params.Recursive = true;
    QStringList calls;
    // The folder is passed as the base plus "/", with backslashes between subfolders and after the
    // last one.
    params.ScanNotify = [&](const QString& folder, const QString& name, quint32 size, double time) {
        calls << folder + u'|' + name + u'|' + QString::number(size);
        EXPECT_DOUBLE_EQ(time, delphi::FromQDateTime(modified));
    };
    TQZErrorHandler error;
    ScanDirWithParams(m_base, QStringLiteral("*.bin"), params, error);
    EXPECT_EQ(calls, QStringList({m_base + QStringLiteral("/sub\\deep\\|e.bin|10")}));
}

TEST_F(FolderScan, UnreadableFolderIsReportedWithTheSystemText)
{
    // A forced listing failure gives EACCES with the system text, and no lines.
    const platform::fs::ScopedFault fault(m_base, platform::fs::Operation::List);
    delphi::TStringList files;
    TQZErrorHandler error;
    ScanDirFiles(m_base, QStringLiteral("*.*"), &files, true, false, error);
    EXPECT_FALSE(error.IsOk());
    EXPECT_EQ(error.ExceptionCode, EACCES);
    EXPECT_EQ(error.ExceptionText, qt_error_string(EACCES));
    EXPECT_EQ(files.Count(), 0);
}

// Each line is compared by the number after its last "=". In these cases "c=x" and "d" compare
// equal, and -1 sorts below them, as if they were 0. The Desc form gives the negated result.
TEST(CompareNumericValues, ComparesTheNumbersAfterTheLastEquals)
{
    delphi::TStringList lines;
    for (const char* line : {"a=1.5", "b=2", "c=x", "d", "e=f=3", "g=-1"})
        lines.Add(QString::fromLatin1(line));
    const struct
    {
        int first;
        int second;
        int expected;
    } cases[] = {{0, 1, -1}, {1, 0, 1}, {2, 3, 0}, {4, 1, 1}, {5, 2, -1}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CompareNumericValues(lines, c.first, c.second), c.expected) << c.first << "," << c.second;
        EXPECT_EQ(CompareNumericValuesDesc(lines, c.first, c.second), -c.expected);
    }
}
