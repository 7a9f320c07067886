/*
 * Tests the entry handling of TQZXmlDAL's archive type, TQZZipArchive, mostly in memory-only
 * archives. Names are stored with forward slashes and matched without regard to case. The tests
 * cover batches and insert mode, rename, metadata, listings and deletes, and the refusal of names
 * outside the archive root or of oversized entries. Crafted images come from saving a memory
 * archive, patching bytes of equal length, and loading the result back.
 */
#include "project/store/QZZipArchive.h"
#include "tests/project/store/ZipArchiveEntries.h"
#include "tests/support/CraftedArchive.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"

#include <gtest/gtest.h>

using delphi::TMemoryStream;

namespace {
// Copies a TStrings into a QStringList so gtest can compare and print it.
QStringList Lines(const delphi::TStrings& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

// An empty name, exclusive create mode and in-memory storage, so no file is involved.
std::unique_ptr<TQZZipArchive> MemoryArchive()
{
    return std::make_unique<TQZZipArchive>(QString(), kZipModeCreateExclusive, true);
}
} // namespace

// A backslash name is listed with a slash and found in any letter case. An empty name is never
// found, and properties give the size and kEntryDate.
TEST(QZZipArchiveTest, AddedEntriesReadBackWithSizeAndDosDate)
{
    auto archive = MemoryArchive();
    Add(*archive, QStringLiteral("Topics\\Intro.xml"), "<topic/>");

    EXPECT_EQ(ListedNames(*archive), QStringList{QStringLiteral("Topics/Intro.xml")});
    EXPECT_TRUE(archive->ExistsFile(QStringLiteral("topics/INTRO.xml")));
    EXPECT_FALSE(archive->ExistsFile(QString()));
    EXPECT_EQ(Extract(*archive, QStringLiteral("TOPICS\\intro.XML")), QByteArray("<topic/>"));

    TQZFileProperties properties;
    ASSERT_TRUE(archive->GetFileProperties(QStringLiteral("Topics/Intro.xml"), properties));
    // "<topic/>" is 8 bytes.
    EXPECT_EQ(properties.FileSize, 8u);
    EXPECT_DOUBLE_EQ(properties.FileModified, kEntryDate);

    // An unlisted name leaves stream and properties as they were.
    TQZFileProperties untouched;
    untouched.FileSize = 77;
    EXPECT_FALSE(archive->GetFileProperties(QStringLiteral("missing.xml"), untouched));
    EXPECT_EQ(untouched.FileSize, 77u);
    EXPECT_TRUE(Extract(*archive, QStringLiteral("missing.xml")).isEmpty());
}

// In insert mode inside a batch, ReadDirectoryEx with true shows each entry's value as 99999999.
// After EndUpdate it shows kEntryDate formatted by FloatToStr.
TEST(QZZipArchiveTest, BatchEntriesReadBackAndCarryTheOpenBatchStamp)
{
    auto archive = MemoryArchive();
    Add(*archive, QStringLiteral("__history/a.xml.~1"), "first");

    archive->BeginUpdate();
    archive->SetInsertMode(true);
    Add(*archive, QStringLiteral("__history/a.xml.~2"), "second");
    // Adding an existing name inside the batch replaces its content rather than adding a second
    // entry.
    Add(*archive, QStringLiteral("__history/a.xml.~1"), "first, replaced");
    EXPECT_EQ(Extract(*archive, QStringLiteral("__history/a.xml.~2")), QByteArray("second"));
    EXPECT_EQ(Extract(*archive, QStringLiteral("__history/a.xml.~1")), QByteArray("first, replaced"));

    delphi::TStringList stamps;
    archive->ReadDirectoryEx(QStringLiteral("__history/a.xml.~"), stamps, true);
    EXPECT_EQ(Lines(stamps), (QStringList{QStringLiteral("__history/a.xml.~1=99999999"),
                                          QStringLiteral("__history/a.xml.~2=99999999")}));
    archive->EndUpdate();
    archive->SetInsertMode(false);

    stamps.Clear();
    archive->ReadDirectoryEx(QStringLiteral("__history/a.xml.~"), stamps, true);
    const QString date = delphi::FloatToStr(kEntryDate);
    EXPECT_EQ(Lines(stamps), (QStringList{QStringLiteral("__history/a.xml.~1=") + date,
                                          QStringLiteral("__history/a.xml.~2=") + date}));
    EXPECT_EQ(Extract(*archive, QStringLiteral("__history/a.xml.~1")), QByteArray("first, replaced"));
}

// Inside a batch, deleting an old entry by another case and a just-added entry, then adding more,
// leaves every other entry readable before and after EndUpdate.
TEST(QZZipArchiveTest, DeletingInsideABatchKeepsTheOtherEntriesReadable)
{
    auto archive = MemoryArchive();
    archive->BeginUpdate();
    for (const char* name : {"a.xml", "b.xml", "c.xml"})
        Add(*archive, QString::fromLatin1(name), QByteArray("content of ") + name);
    archive->EndUpdate();

    archive->BeginUpdate();
    archive->SetInsertMode(true);
    Add(*archive, QStringLiteral("d.xml"), "content of d.xml");
    archive->DeleteFile(QStringLiteral("B.XML"));
    archive->DeleteFile(QStringLiteral("d.xml"));
    Add(*archive, QStringLiteral("e.xml"), "content of e.xml");
    EXPECT_FALSE(archive->ExistsFile(QStringLiteral("b.xml")));
    EXPECT_TRUE(Extract(*archive, QStringLiteral("d.xml")).isEmpty());
    for (const char* name : {"a.xml", "c.xml", "e.xml"})
        EXPECT_EQ(Extract(*archive, QString::fromLatin1(name)), QByteArray("content of ") + name) << name;
    archive->EndUpdate();

    EXPECT_EQ(ListedNames(*archive),
              (QStringList{QStringLiteral("a.xml"), QStringLiteral("c.xml"), QStringLiteral("e.xml")}));
    for (const char* name : {"a.xml", "c.xml", "e.xml"})
        EXPECT_EQ(Extract(*archive, QString::fromLatin1(name)), QByteArray("content of ") + name) << name;
}

// Rename finds the old name in any case and turns backslashes into slashes, and a change of case
// alone is allowed. A target already taken in any case, or one that climbs out, raises
// EQZException.
TEST(QZZipArchiveTest, RenameKeepsContentAndRefusesTakenOrUnsafeNames)
{
    auto archive = MemoryArchive();
    Add(*archive, QStringLiteral("a.xml"), "alpha");
    Add(*archive, QStringLiteral("b.xml"), "beta");

    archive->RenameFile(QStringLiteral("A.xml"), QStringLiteral("Sub\\Alpha.xml"));
    EXPECT_FALSE(archive->ExistsFile(QStringLiteral("a.xml")));
    EXPECT_EQ(Extract(*archive, QStringLiteral("sub/alpha.xml")), QByteArray("alpha"));

    archive->RenameFile(QStringLiteral("b.xml"), QStringLiteral("B.xml"));
    EXPECT_EQ(ListedNames(*archive), (QStringList{QStringLiteral("B.xml"), QStringLiteral("Sub/Alpha.xml")}));

    EXPECT_THROW(archive->RenameFile(QStringLiteral("B.xml"), QStringLiteral("sub/ALPHA.xml")), EQZException);
    EXPECT_THROW(archive->RenameFile(QStringLiteral("B.xml"), QStringLiteral("../B.xml")), EQZException);
    // An unlisted old name changes nothing.
    archive->RenameFile(QStringLiteral("missing.xml"), QStringLiteral("other.xml"));
    EXPECT_EQ(ListedNames(*archive), (QStringList{QStringLiteral("B.xml"), QStringLiteral("Sub/Alpha.xml")}));
}

// Metadata is kept in a ".metadata" entry: a UTF-8 BOM, then CRLF lines of name=value. A replaced
// value stays at its first position.
TEST(QZZipArchiveTest, MetadataIsUtf8LinesOfNameAndValue)
{
    auto archive = MemoryArchive();
    EXPECT_TRUE(archive->GetMetaInformation(QStringLiteral("checksum of a.xml")).isEmpty());
    archive->SetMetaInformation(QStringLiteral("checksum of a.xml"), QStringLiteral("123"));
    archive->SetMetaInformation(QStringLiteral("checksum of ü.xml"), QStringLiteral("456"));
    archive->SetMetaInformation(QStringLiteral("checksum of a.xml"), QStringLiteral("789"));

    EXPECT_EQ(archive->GetMetaInformation(QStringLiteral("checksum of a.xml")), QStringLiteral("789"));
    EXPECT_EQ(archive->GetMetaInformation(QStringLiteral("checksum of ü.xml")), QStringLiteral("456"));
    EXPECT_EQ(Extract(*archive, QStringLiteral(".metadata")),
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("checksum of a.xml=789\r\nchecksum of ü.xml=456\r\n").toUtf8());
}

// ReadDirectory lists only the direct children of a folder, in any case and with either separator;
// "" lists the root. ReadDirectoryEx with false lists every name starting with the prefix,
// subway.xml included. The wildcard also matches deeper names.
TEST(QZZipArchiveTest, ListingsWalkFoldersPrefixesAndPatterns)
{
    auto archive = MemoryArchive();
    archive->BeginUpdate();
    for (const char* name : {"a.xml", "sub/b.xml", "sub/deep/c.xml", "Sub/d.txt", "subway.xml", "sub/e.bak"})
        Add(*archive, QString::fromLatin1(name), name);
    archive->EndUpdate();

    struct Case
    {
        const char* path;
        QStringList expected;
    };
    const Case folders[] = {
        {"sub/", {"b.xml", "d.txt", "e.bak"}},
        {"SUB\\", {"b.xml", "d.txt", "e.bak"}},
        {"", {"a.xml", "subway.xml"}},
        {"none/", {}},
    };
    for (const Case& folder : folders) {
        delphi::TStringList list;
        archive->ReadDirectory(QString::fromLatin1(folder.path), list);
        EXPECT_EQ(Lines(list), folder.expected) << folder.path;
    }

    delphi::TStringList prefixed;
    archive->ReadDirectoryEx(QStringLiteral("sub"), prefixed, false);
    EXPECT_EQ(Lines(prefixed),
              (QStringList{"sub/b.xml", "Sub/d.txt", "sub/deep/c.xml", "sub/e.bak", "subway.xml"}));

    delphi::TStringList matched;
    archive->ReadDirectoryWildcard(QStringLiteral("sub/*.xml"), matched, false);
    EXPECT_EQ(Lines(matched), (QStringList{"sub/b.xml", "sub/deep/c.xml"}));

    // Deletes everything under sub/ except names that match the *.bak mask.
    archive->DeleteFiles(QStringLiteral("sub/*"), kZipSearchAllEntries, QStringLiteral("*.bak"));
    EXPECT_EQ(ListedNames(*archive), (QStringList{"a.xml", "sub/e.bak", "subway.xml"}));
    archive->DeleteAllFiles();
    EXPECT_TRUE(ListedNames(*archive).isEmpty());
}

// Names are the same length as their unsafe forms, so the saved image can be patched.
TEST(QZZipArchiveTest, UnsafeEntryNamesAreNeitherListedNorReadableNorAccepted)
{
    auto source = MemoryArchive();
    Add(*source, QStringLiteral("xx/evil.xml"), "evil");
    Add(*source, QStringLiteral("_abs.xml"), "absolute");
    Add(*source, QStringLiteral("good.xml"), "good");
    TMemoryStream image;
    source->MemorySaveToStream(image);
    QByteArray crafted = image.Memory();
    // The patched names have the same lengths as the originals, so every offset in the image stays
    // valid.
    crafted.replace("xx/evil.xml", "../evil.xml").replace("_abs.xml", "/abs.xml");

    auto archive = MemoryArchive();
    TMemoryStream craftedStream(crafted);
    archive->MemoryLoadFromStream(craftedStream);
    // Entries with unsafe names are dropped on load; only good.xml is listed.
    EXPECT_EQ(ListedNames(*archive), QStringList{QStringLiteral("good.xml")});
    EXPECT_EQ(Extract(*archive, QStringLiteral("good.xml")), QByteArray("good"));
    for (const QString& name : {QStringLiteral("../evil.xml"), QStringLiteral("/abs.xml")}) {
        EXPECT_FALSE(archive->ExistsFile(name)) << name.toStdString();
        EXPECT_TRUE(Extract(*archive, name).isEmpty()) << name.toStdString();
    }

    // Add refuses parent references, absolute and UNC paths, drive letters, and paths that climb
    // out after resolving.
    for (const char* name :
         {"../evil.xml", "/abs.xml", "\\\\server\\share.xml", "C:\\x.xml", "a/../../b.xml"})
        EXPECT_THROW(Add(*archive, QString::fromLatin1(name), "x"), EQZException) << name;
    // QStringLiteral keeps the embedded NUL, so this name contains a NUL character.
    EXPECT_THROW(Add(*archive, QStringLiteral("nul\0.xml"), "x"), EQZException);
}

// The memory image round-trips only for an in-memory archive. A file-less archive not in memory
// ignores a load and saves nothing.
TEST(QZZipArchiveTest, MemoryImageSavesAndLoadsOnlyForAnInMemoryArchive)
{
    auto archive = MemoryArchive();
    Add(*archive, QStringLiteral("a.xml"), "alpha");
    TMemoryStream image;
    archive->MemorySaveToStream(image);

    auto copy = MemoryArchive();
    copy->MemoryLoadFromStream(image);
    EXPECT_EQ(Extract(*copy, QStringLiteral("a.xml")), QByteArray("alpha"));
    copy->ClearArchive();
    EXPECT_TRUE(ListedNames(*copy).isEmpty());

    TQZZipArchive notInMemory(QString(), kZipModeCreateExclusive, false);
    notInMemory.MemoryLoadFromStream(image);
    EXPECT_TRUE(ListedNames(notInMemory).isEmpty());
    TMemoryStream nothing;
    notInMemory.MemorySaveToStream(nothing);
    EXPECT_EQ(nothing.Size(), 0);
}

// Declared sizes are patched: 4 MiB of zeros claim 1000 bytes, and another entry claims one byte
// over kQZMaxEntrySize. Extracting either one raises "Cannot read" and writes nothing, while other
// entries stay readable.
TEST(QZZipArchiveTest, AnEntryIsReadNoFurtherThanItsDeclaredSizeAndTheCap)
{
    auto archive = MemoryArchive();
    Add(*archive, QStringLiteral("bomb.xml"), QByteArray(4 * 1024 * 1024, '\0'));
    Add(*archive, QStringLiteral("huge.xml"), QByteArray(1000, 'x'));
    Add(*archive, QStringLiteral("fine.xml"), "<topic/>");
    TMemoryStream image;
    archive->MemorySaveToStream(image);
    QByteArray crafted = WithDeclaredSize(image.Memory(), "bomb.xml", 1000);
    crafted = WithDeclaredSize(crafted, "huge.xml", quint32(kQZMaxEntrySize + 1));
    TMemoryStream craftedStream(crafted);
    auto opened = MemoryArchive();
    opened->MemoryLoadFromStream(craftedStream);

    for (const char* name : {"bomb.xml", "huge.xml"}) {
        TMemoryStream out;
        try {
            opened->ExtractToStream(QString::fromLatin1(name), out);
            ADD_FAILURE() << name << " was read";
        } catch (const EQZException& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot read \"%1\"").arg(name)))
                << error.Message().toStdString();
        }
        // Nothing reaches the output stream, even though extraction stopped partway.
        EXPECT_EQ(out.Size(), 0) << name;
    }
    EXPECT_EQ(Extract(*opened, QStringLiteral("fine.xml")), QByteArray("<topic/>"));
}
