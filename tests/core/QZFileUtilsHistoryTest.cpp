/*
 * Tests the history-copy helpers. PruneHistoryFiles keeps only the newest copies that match a
 * mask, DeleteHistoryFiles removes every match, and RenameHistoryFiles substitutes text in the
 * matching file names. Also tested are FindFirstFileName's case-insensitive lookup,
 * ShellDeleteFile and ShellFileOperation. ScopedFault makes one file operation fail for its
 * lifetime, so the boolean and errno results can be checked.
 */
#include "core/QZFileUtils.h"

#include "FileTreeHelpers.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>
#include <cerrno>

namespace {

// Lists files, hidden ones included, sorted by name, so each expectation is a fixed list.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Five history copies of one stored file whose folder name contains "=", plus a stranger.
class HistoryCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_history = m_dir.path() + QStringLiteral("/a=b/__history");
        // Copy ~index gets day days[index], so from oldest to newest the order is ~1, ~3, ~4, ~0,
        // ~2.
        const int days[] = {4, 1, 5, 2, 3};
        for (int index = 0; index < 5; ++index)
            makeFile(m_history + QStringLiteral("/topic.xml.~%1").arg(index), "x", dayAt(days[index]));
        // This file does not match the mask and must survive every operation.
        makeFile(m_history + QStringLiteral("/other.xml.~1"));
    }

    // A backslash joins the folder and the pattern, and the folder name contains "=".
    QString mask() const { return m_history + QStringLiteral("\\topic.xml.~*"); }

    QTemporaryDir m_dir;
    QString m_history;
};

} // namespace

TEST_F(HistoryCopies, PruneDeletesTheOldestCopiesFirst)
{
    // Keeping 3 of the 5 copies deletes the two oldest, ~1 (day 1) and ~3 (day 2).
    EXPECT_TRUE(PruneHistoryFiles(mask(), 3));
    EXPECT_EQ(namesIn(m_history),
              QStringList({"other.xml.~1", "topic.xml.~0", "topic.xml.~2", "topic.xml.~4"}));

    // A limit of 0 deletes every matching copy.
    EXPECT_TRUE(PruneHistoryFiles(mask(), 0));
    EXPECT_EQ(namesIn(m_history), QStringList({"other.xml.~1"}));
}

TEST_F(HistoryCopies, PruneReportsACopyThatCouldNotBeDeleted)
{
    const platform::fs::ScopedFault fault(m_history + QStringLiteral("/topic.xml.~1"),
                                          platform::fs::Operation::Delete);
    // Deleting the oldest copy, ~1, fails, so the result is false. ~3 is still deleted, and no
    // newer copy is removed in place of ~1, so four copies remain.
    EXPECT_FALSE(PruneHistoryFiles(mask(), 3));
    EXPECT_EQ(namesIn(m_history),
              QStringList({"other.xml.~1", "topic.xml.~0", "topic.xml.~1", "topic.xml.~2", "topic.xml.~4"}));
}

TEST_F(HistoryCopies, DeleteRemovesEveryCopyAndReportsFailures)
{
    {
        const platform::fs::ScopedFault fault(m_history + QStringLiteral("/topic.xml.~2"),
                                              platform::fs::Operation::Delete);
        // Every other copy is deleted despite the failure on ~2.
        EXPECT_FALSE(DeleteHistoryFiles(mask()));
        EXPECT_EQ(namesIn(m_history), QStringList({"other.xml.~1", "topic.xml.~2"}));
    }
    EXPECT_TRUE(DeleteHistoryFiles(mask()));
    EXPECT_EQ(namesIn(m_history), QStringList({"other.xml.~1"}));
}

TEST(HistoryRename, ReplacesThePatternInTheFileNameOnly)
{
    QTemporaryDir dir;
    const QString history = dir.path() + QStringLiteral("/topic/__history");
    makeFile(history + QStringLiteral("/topic.xml.~1"));
    makeFile(history + QStringLiteral("/topic.xml.~2"));

    // "topic" also appears in the folder name, but only the file names change and the folder
    // stays.
    EXPECT_TRUE(RenameHistoryFiles(history + QStringLiteral("\\topic.xml.~*"), QStringLiteral("topic"),
                                   QStringLiteral("intro")));
    EXPECT_EQ(namesIn(history), QStringList({"intro.xml.~1", "intro.xml.~2"}));
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/topic")).exists());
}

TEST(HistoryRename, TakesAWholePrefixPathAsPattern)
{
    QTemporaryDir dir;
    const QString history = dir.path() + QStringLiteral("/topic/__history");
    makeFile(history + QStringLiteral("/topic.xml.~1"));

    // The pattern and its replacement may be whole path prefixes.
    EXPECT_TRUE(RenameHistoryFiles(history + QStringLiteral("/topic.xml.~*"),
                                   history + QStringLiteral("/topic.xml.~"),
                                   history + QStringLiteral("/intro.xml.~")));
    EXPECT_EQ(namesIn(history), QStringList({"intro.xml.~1"}));
}

TEST(HistoryRename, ReportsAMoveThatFailed)
{
    QTemporaryDir dir;
    const QString history = dir.path() + QStringLiteral("/__history");
    makeFile(history + QStringLiteral("/a.xml.~1"), "old copy");
    makeFile(history + QStringLiteral("/a.xml.~2"));
    makeFile(history + QStringLiteral("/b.xml.~1"), "kept");

    // a.xml.~2 becomes b.xml.~2. Moving a.xml.~1 onto the existing b.xml.~1 fails, so the result
    // is false, a.xml.~1 stays and b.xml.~1 keeps its content.
    EXPECT_FALSE(RenameHistoryFiles(history + QStringLiteral("/a.xml.~*"), QStringLiteral("a."),
                                    QStringLiteral("b.")));
    EXPECT_EQ(namesIn(history), QStringList({"a.xml.~1", "b.xml.~1", "b.xml.~2"}));
    QFile kept(history + QStringLiteral("/b.xml.~1"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

TEST(FindFirstFileName, ReturnsTheNameAsStoredUnderTheGivenFolder)
{
    QTemporaryDir dir;
    makeFile(dir.path() + QStringLiteral("/Proj/Topics/Intro.XML"));
    makeFile(dir.path() + QStringLiteral("/Proj/Topics/main.xml"));
    // The folder is spelled with different case and with backslashes, and each result keeps that
    // folder text as given, followed by the file name as stored.
    const QString folder = dir.path() + QStringLiteral("/proj\\TOPICS\\");

    const struct
    {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"intro.xml", "Intro.XML"}, {"MAIN.XML", "main.xml"}, {"m*.Xml", "main.xml"},
        {"*.xml", "Intro.XML"},     {"none.xml", nullptr},
    };
    for (const auto& c : cases) {
        // A null expected value means no match, so an empty string is expected.
        const QString expected = c.expected ? folder + QString::fromLatin1(c.expected) : QString();
        EXPECT_EQ(FindFirstFileName(folder + QString::fromLatin1(c.mask)), expected) << c.mask;
    }
}

TEST(FindFirstFileName, PrefersTheExactSpellingWhenCaseAloneDiffers)
{
    QTemporaryDir dir;
    makeFile(dir.path() + QStringLiteral("/A.txt"));
    makeFile(dir.path() + QStringLiteral("/a.txt"));
    // With both spellings present, the exact spelling is returned, while "A.TXT" matches neither
    // exactly and returns A.txt.
    EXPECT_EQ(FindFirstFileName(dir.path() + QStringLiteral("/a.txt")),
              dir.path() + QStringLiteral("/a.txt"));
    EXPECT_EQ(FindFirstFileName(dir.path() + QStringLiteral("/A.TXT")),
              dir.path() + QStringLiteral("/A.txt"));
}

TEST(ShellDeleteFile, DeletesExistingFilesAndReportsFailures)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Topic.xml");
    // Deleting a missing file counts as success.
    EXPECT_TRUE(ShellDeleteFile(path));

    makeFile(path);
    {
        const platform::fs::ScopedFault fault(path, platform::fs::Operation::Delete);
        EXPECT_FALSE(ShellDeleteFile(path));
        EXPECT_TRUE(QFile::exists(path));
    }
    // A path with a different case and a backslash still finds and deletes the file.
    EXPECT_TRUE(ShellDeleteFile(dir.path() + QStringLiteral("\\TOPIC.XML")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ShellFileOperation, OnlyDeleteIsCarriedOut)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a.txt");
    makeFile(path);
    // Any operation other than delete gives ENOTSUP. Deleting a missing file gives ENOENT, unlike
    // ShellDeleteFile, and success gives 0.
    EXPECT_EQ(ShellFileOperation(FO_COPY, path, dir.path() + QStringLiteral("/b.txt"), 0), ENOTSUP);
    EXPECT_EQ(ShellFileOperation(FO_DELETE, dir.path() + QStringLiteral("/missing"), QString(), 0), ENOENT);
    EXPECT_EQ(ShellFileOperation(FO_DELETE, path, QString(), 0), 0);
    EXPECT_FALSE(QFile::exists(path));
}
