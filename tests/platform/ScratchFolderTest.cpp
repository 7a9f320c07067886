/*
 * Tests ScratchFolder::copy, which copies a source file to a name relative to the root folder and
 * returns the copied bytes. The fixture creates root/topics, writes a source file with a fixed
 * modification time and adds the link root/escape to a second temporary folder. The tests check
 * that content and time are kept, that backslashes work as separators, and that a name matching an
 * existing file in another letter case counts as that file. They also check that names leaving the
 * root, a missing source and an injected create fault all fail and leave nothing behind.
 */
#include "platform/fs/ScratchFolder.h"
#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::fs;

namespace {

// The constructor builds the folder tree. Each test then makes its own ScratchFolder on m_root.
class ScratchFolderTest : public ::testing::Test
{
protected:
    ScratchFolderTest()
    {
        makePath(m_root + QStringLiteral("/topics"));
        writeFile(m_source, "source");
        setLastModified(m_source, m_time);
        // The link lets a name like escape/secret.xml lead out of the root through a symlink, so
        // refusing it can be tested.
        QFile::link(m_outside.path(), m_root + QStringLiteral("/escape"));
    }
    // Clears injected faults after each test so that none carry over to the next.
    void TearDown() override { clearFaults(); }

    QString file(const QString& relative) const { return m_root + u'/' + relative; }

    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
    // m_root and m_source read m_dir.path() in their initialisers, so m_dir must stay declared
    // before them.
    QString m_root = m_dir.path() + QStringLiteral("/root");
    QString m_source = m_dir.path() + QStringLiteral("/source.xml");
    // The time has 123 ms, so the equality check below also fails if the copy loses the
    // milliseconds.
    QDateTime m_time = QDateTime::fromMSecsSinceEpoch(1700000000123);
};

} // namespace

TEST_F(ScratchFolderTest, CopiesKeepContentAndTimeWhetherFaultsAreInjectedOrNot)
{
    // The second round injects an Open fault on the unrelated file "other", showing that a fault
    // elsewhere does not disturb this copy.
    for (const bool faulted : {false, true}) {
        SCOPED_TRACE(faulted);
        // The first name uses a backslash. It must still land in topics/a.xml, which is where
        // toSlashes(name) points for the read-back.
        const QString name = faulted ? QStringLiteral("topics/b.xml") : QStringLiteral("topics\\a.xml");
        const std::unique_ptr<ScopedFault> fault =
            faulted ? std::make_unique<ScopedFault>(file(QStringLiteral("other")), Operation::Open) : nullptr;
        ScratchFolder folder(m_root);
        EXPECT_EQ(folder.copy(m_source, name, false), QByteArray("source"));
        const QString copy = file(toSlashes(name));
        EXPECT_EQ(readFile(copy), QByteArray("source"));
        EXPECT_EQ(QFileInfo(copy).lastModified(), m_time);
    }
    // Exactly the two copies exist, hidden files included, so neither copy left a temporary file.
    EXPECT_EQ(entryNames(file(QStringLiteral("topics")), QDir::Files | QDir::Hidden),
              (QStringList{"a.xml", "b.xml"}));
}

TEST_F(ScratchFolderTest, ANameInOtherLetterCaseMeetsTheFileThereAsCopyFileDoes)
{
    writeFile(file(QStringLiteral("topics/Intro.xml")), "old");
    ScratchFolder folder(m_root);
    ASSERT_TRUE(folder.copy(m_source, QStringLiteral("topics/new.xml"), false));
    // With overwrite false, INTRO.xml meets the existing Intro.xml and NEW.XML meets the new.xml
    // copied just above. Both copies fail, and Intro.xml keeps "old".
    for (const QString& name : {QStringLiteral("topics/INTRO.xml"), QStringLiteral("topics/NEW.XML")})
        EXPECT_FALSE(folder.copy(m_source, name, false)) << name.toStdString();
    EXPECT_EQ(readFile(file(QStringLiteral("topics/Intro.xml"))), QByteArray("old"));

    // With overwrite true, intro.XML writes into the existing Intro.xml, keeping its spelling
    // rather than adding a second file.
    EXPECT_TRUE(folder.copy(m_source, QStringLiteral("topics/intro.XML"), true));
    EXPECT_EQ(entryNames(file(QStringLiteral("topics")), QDir::Files), (QStringList{"Intro.xml", "new.xml"}));
    EXPECT_EQ(readFile(file(QStringLiteral("topics/Intro.xml"))), QByteArray("source"));
}

TEST_F(ScratchFolderTest, NamesThatLeaveTheFolderAndFailedCopiesWriteNothing)
{
    ScratchFolder folder(m_root);
    // Refused names: a parent step, a path through the escape link, an absolute path, a
    // drive-relative name, a folder that does not exist and an empty name.
    for (const QString& name :
         {QStringLiteral("../outside.xml"), QStringLiteral("escape/secret.xml"), QStringLiteral("/tmp/x.xml"),
          QStringLiteral("c:x.xml"), QStringLiteral("missing/x.xml"), QString()})
        EXPECT_FALSE(folder.copy(m_source, name, true)) << name.toStdString();
    EXPECT_FALSE(folder.copy(m_dir.path() + QStringLiteral("/none.xml"), QStringLiteral("none.xml"), true));
    // The Create fault makes the target fail to open for writing. The checks below show that no
    // partial file is left in topics.
    const ScopedFault fault(file(QStringLiteral("topics/locked.xml")), Operation::Create);
    EXPECT_FALSE(folder.copy(m_source, QStringLiteral("topics/locked.xml"), true));
    EXPECT_TRUE(entryNames(m_outside.path(), QDir::AllEntries | QDir::Hidden).isEmpty());
    // Only the fixture's own entries remain in the root, and the linked folder outside stays
    // empty.
    EXPECT_EQ(entryNames(m_root, QDir::AllEntries | QDir::Hidden), (QStringList{"escape", "topics"}));
    EXPECT_TRUE(entryNames(file(QStringLiteral("topics")), QDir::AllEntries | QDir::Hidden).isEmpty());
}
