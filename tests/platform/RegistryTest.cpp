/*
 * Exercises a file-backed registry: TRegistry objects open keys by backslash paths and read and
 * write typed values, which are kept in text files in the folder set by setRegistryFolder. The
 * fixture points that folder into a temporary directory before each test. Afterwards it resets
 * both the folder and the global writing switch, so one test's settings can't leak into the next.
 * Current-user changes go to current-user.reg, while the local-machine and classes-root stores are
 * read from their own files and never written. Separate objects, and even two processes, share one
 * store and see each other's changes.
 */
#include "platform/registry/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::registry;

namespace {
class RegistryTest : public ::testing::Test
{
protected:
    // Tests run against a folder inside m_dir so that the default store is untouched.
    void SetUp() override { setRegistryFolder(m_dir.path() + QStringLiteral("/registry")); }
    void TearDown() override
    {
        setWritingEnabled(true);
        // An empty folder restores the default location, as the redirect test checks.
        setRegistryFolder(QString());
    }

    QString storePath(const char* name) const { return registryFolder() + u'/' + QLatin1String(name); }

    QByteArray storeText() const
    {
        QFile file(storePath("current-user.reg"));
        // A missing or unreadable store reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeStore(const char* name, const QByteArray& text)
    {
        // The registry folder may not exist yet, so it is created before a store is written by
        // hand.
        QDir().mkpath(registryFolder());
        QFile file(storePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_dir;
};

// Returns only the permission bits. If stat fails, the zeroed struct yields 0.
mode_t modeOf(const QString& path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}
} // namespace

TEST_F(RegistryTest, TypedValuesSurviveTheStoreUnchanged)
{
    // Mixes backslashes, quotes, =, brackets, CR LF, tab, semicolon, non-ASCII characters, an
    // unpaired surrogate and a NUL, so the store's quoting must carry every one of them through
    // unchanged.
    const QString awkward =
        QStringLiteral("C:\\Projects\\\"quoted\" = [x]\r\n\ttab ; €\U0001F600") + QChar(0xD800) + QChar(0);
    // Four bytes: NUL, 0xff, newline and =. The explicit length keeps the leading NUL.
    const QByteArray bytes("\x00\xff\n=", 4);
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("Software\\Lingrove\\[Odd] \"Key\""), true));
    ASSERT_TRUE(writer.WriteString(QStringLiteral("Path \"=\\"), awkward));
    // The lowest 32-bit int is written as an expression because 2147483648 does not fit in an int
    // literal.
    ASSERT_TRUE(writer.WriteInteger(QStringLiteral("Count"), -2147483647 - 1));
    ASSERT_TRUE(writer.WriteBinaryData(QStringLiteral("Blob"), bytes));
    ASSERT_TRUE(writer.WriteBinaryData(QStringLiteral("Empty"), QByteArray()));

    // A reader made with false is read-only. The leading backslash resolves from the root and
    // finds the key that the writer object made.
    TRegistry reader(false);
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("\\Software\\Lingrove\\[Odd] \"Key\""), false));
    EXPECT_EQ(reader.ReadString(QStringLiteral("Path \"=\\")), awkward);
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Count")), -2147483647 - 1);
    EXPECT_EQ(reader.ReadBinaryData(QStringLiteral("Blob")), bytes);
    EXPECT_EQ(reader.ReadBinaryData(QStringLiteral("Empty")), QByteArray());
    // A value of another type or a missing one reads as nothing.
    EXPECT_FALSE(reader.ReadString(QStringLiteral("Count")).has_value());
    EXPECT_FALSE(reader.ReadInteger(QStringLiteral("Blob")).has_value());
    EXPECT_FALSE(reader.ReadString(QStringLiteral("Missing")).has_value());
}

TEST_F(RegistryTest, NamesIgnoreLetterCaseAndKeepTheirFirstSpelling)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Lingrove"), true));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("LastProject"), QStringLiteral("one")));
    // Writing under another spelling replaces the value but keeps the name as it was first
    // written.
    ASSERT_TRUE(registry.WriteString(QStringLiteral("LASTPROJECT"), QStringLiteral("two")));
    // Key names with other letter case reach the same keys, and Recent is created beneath them.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\lingrove\\Recent"), true));

    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\software\\LINGROVE"), false));
    EXPECT_TRUE(registry.ValueExists(QStringLiteral("lastproject")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("lastProject")), QStringLiteral("two"));
    EXPECT_EQ(registry.GetValueNames(), QStringList{"LastProject"});
    EXPECT_EQ(registry.GetKeyNames(), QStringList{"Recent"});
    // After CloseKey, the listing is of the root.
    registry.CloseKey();
    EXPECT_EQ(registry.GetKeyNames(), QStringList{"Software"});
}

TEST_F(RegistryTest, KeyPathsAreRelativeToTheOpenKeyUnlessTheyStartAtTheRoot)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software"), true));
    // Without a leading backslash the path is taken below the open key, so this lands under
    // Software.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Lingrove\\Settings"), true));
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Software\\Lingrove\\Settings"));
    // Lookups are relative to the open key too, so Software here would be a child of Settings.
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("Software")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software\\Lingrove")));

    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Other"), true));
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Other"));
    // A failed open keeps the key that was open before.
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\Missing"), false));
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Other"));
    registry.CloseKey();
    EXPECT_EQ(registry.CurrentPath(), QString());
    // With no key open, a relative path starts at the root.
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("Software\\Lingrove\\Settings")));
}

TEST_F(RegistryTest, DeletingKeysTakesTheirSubkeysAlong)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Lingrove\\Recent"), true));
    ASSERT_TRUE(registry.WriteInteger(QStringLiteral("Count"), 3));
    // Value names match without regard to case. The second delete fails because the value is
    // already gone.
    EXPECT_TRUE(registry.DeleteValue(QStringLiteral("COUNT")));
    EXPECT_FALSE(registry.DeleteValue(QStringLiteral("Count")));
    registry.CloseKey();

    // Deleting a key takes its subkeys along and leaves its parent. Deleting it again fails
    // because it no longer exists.
    EXPECT_TRUE(registry.DeleteKey(QStringLiteral("software\\lingrove")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("Software\\Lingrove\\Recent")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("Software")));
    EXPECT_FALSE(registry.DeleteKey(QStringLiteral("Software\\Lingrove")));
}

TEST_F(RegistryTest, WritingToAKeyDeletedMeanwhileFails)
{
    TRegistry holder;
    TRegistry other;
    ASSERT_TRUE(holder.OpenKey(QStringLiteral("Software\\Gone"), true));
    // One object deletes the key that another holds open. The holder's later write then fails
    // instead of recreating the key.
    ASSERT_TRUE(other.DeleteKey(QStringLiteral("\\Software\\Gone")));

    EXPECT_FALSE(holder.WriteString(QStringLiteral("Name"), QStringLiteral("value")));
    EXPECT_FALSE(other.KeyExists(QStringLiteral("\\Software\\Gone")));
}

TEST_F(RegistryTest, TheStoreIsPrivateToTheUserAndFollowsTheRedirect)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software"), true));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("Name"), QStringLiteral("value")));
    // The folder is owner-only (0700), and the store is owner read-write (0600).
    EXPECT_EQ(modeOf(registryFolder()), mode_t(0700));
    EXPECT_EQ(modeOf(storePath("current-user.reg")), mode_t(0600));

    // Redirecting the folder makes an open object read from the new location at once, where
    // nothing has been written.
    setRegistryFolder(m_dir.path() + QStringLiteral("/elsewhere"));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("Name")));
    setRegistryFolder(QString());
    EXPECT_TRUE(registryFolder().endsWith(QStringLiteral("/lingrove/registry")));
}

TEST_F(RegistryTest, WritingOffRefusesEveryChange)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software"), true));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("Name"), QStringLiteral("value")));
    const QByteArray before = storeText();

    setWritingEnabled(false);
    EXPECT_FALSE(writingEnabled());
    EXPECT_FALSE(registry.WriteString(QStringLiteral("Name"), QStringLiteral("changed")));
    EXPECT_FALSE(registry.WriteInteger(QStringLiteral("Count"), 1));
    EXPECT_FALSE(registry.WriteBinaryData(QStringLiteral("Blob"), "x"));
    EXPECT_FALSE(registry.DeleteValue(QStringLiteral("Name")));
    // With writing off, every modifying call fails and so does creating a missing key. Opening an
    // existing key still works and reads the old value, and the file stays byte-for-byte the same.
    EXPECT_FALSE(registry.DeleteKey(QStringLiteral("\\Software")));
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\New"), true));
    EXPECT_TRUE(registry.OpenKey(QStringLiteral("\\Software"), true));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Name")), QStringLiteral("value"));
    EXPECT_EQ(storeText(), before);
}

TEST_F(RegistryTest, ReadOnlyOpeningsAndObjectsDoNotWrite)
{
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("Software"), true));

    TRegistry readOnly(false);
    // A read-only object may open an existing key even with create set, but it can neither write
    // nor create.
    EXPECT_TRUE(readOnly.OpenKey(QStringLiteral("Software"), true));
    EXPECT_FALSE(readOnly.WriteString(QStringLiteral("Name"), QStringLiteral("value")));
    EXPECT_FALSE(readOnly.OpenKey(QStringLiteral("\\New"), true));

    // OpenKeyReadOnly limits only this opening. Opening the same key normally afterwards allows
    // writes again.
    ASSERT_TRUE(writer.OpenKeyReadOnly(QStringLiteral("\\Software")));
    EXPECT_FALSE(writer.WriteString(QStringLiteral("Name"), QStringLiteral("value")));
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("\\Software"), false));
    EXPECT_TRUE(writer.WriteString(QStringLiteral("Name"), QStringLiteral("value")));
}

TEST_F(RegistryTest, MachineRootsAreReadFromTheirOwnFilesAndNeverWritten)
{
    // The store format: a header comment, bracketed key paths with their backslashes doubled, and
    // quoted name=type:value lines.
    const QByteArray machine =
        "; lingrove registry 1\n\n[SOFTWARE\\\\Vendor]\n\"InstallDir\"=string:\"/opt/x\"\n";
    writeStore("local-machine.reg", machine);
    // CRLF line ends are accepted, and the empty quoted name is the key's default value, read back
    // with an empty name.
    writeStore("classes-root.reg", "[.qzxp]\r\n\"\"=string:\"Lingrove.Project\"\r\n");

    TRegistry registry;
    registry.setRootKey(RootKey::LocalMachine);
    EXPECT_EQ(registry.rootKey(), RootKey::LocalMachine);
    // Names under the machine root match without regard to case. Create is set, but nothing may be
    // written there.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\vendor"), true));
    EXPECT_EQ(registry.ReadString(QStringLiteral("installdir")), QStringLiteral("/opt/x"));
    EXPECT_FALSE(registry.WriteString(QStringLiteral("InstallDir"), QStringLiteral("/tmp")));
    EXPECT_FALSE(registry.DeleteValue(QStringLiteral("InstallDir")));
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\Software\\New"), true));

    registry.setRootKey(RootKey::ClassesRoot);
    ASSERT_TRUE(registry.OpenKey(QStringLiteral(".QZXP"), false));
    EXPECT_EQ(registry.ReadString(QString()), QStringLiteral("Lingrove.Project"));

    registry.setRootKey(RootKey::CurrentUser);
    // The current-user root does not see machine keys, and the machine file is unchanged after the
    // refused writes.
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("Software\\Vendor")));
    QFile file(storePath("local-machine.reg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), machine);
}

TEST_F(RegistryTest, AStoreThatCannotBeParsedIsNeverOverwritten)
{
    // A line that is neither a key header nor a value makes the store unreadable. Keys then read
    // as absent, and opening with create fails rather than replacing the file.
    writeStore("current-user.reg", "[Software]\nnot a value line\n");

    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("Software")));
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("Software"), true));
    EXPECT_EQ(storeText(), QByteArray("[Software]\nnot a value line\n"));
}

TEST_F(RegistryTest, ConcurrentWritersInTwoProcessesLoseNothing)
{
    constexpr int valueCount = 40;
    TRegistry setup;
    ASSERT_TRUE(setup.OpenKey(QStringLiteral("Software\\Shared"), true));
    // Each writer uses its own TRegistry. WriteInteger comes first in the && so a failure recorded
    // earlier never skips a later write.
    auto writeValues = [](const QString& prefix) {
        TRegistry registry;
        bool allWritten = registry.OpenKey(QStringLiteral("Software\\Shared"), false);
        for (int index = 0; index < valueCount; ++index)
            allWritten = registry.WriteInteger(prefix + QString::number(index), index) && allWritten;
        return allWritten;
    };

    // After fork, the child and the parent each write 40 values at the same time. The child exits
    // with 0 only if all of its writes succeeded.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(writeValues(QStringLiteral("child")) ? 0 : 1);
    const bool parentWritten = writeValues(QStringLiteral("parent"));
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    EXPECT_TRUE(parentWritten);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 80 names show that neither process's update overwrote the other's, and setup reads the
    // merged result.
    EXPECT_EQ(setup.GetValueNames().size(), 2 * valueCount);
    EXPECT_EQ(setup.ReadInteger(QStringLiteral("child39")), 39);
    EXPECT_EQ(setup.ReadInteger(QStringLiteral("parent39")), 39);
}
