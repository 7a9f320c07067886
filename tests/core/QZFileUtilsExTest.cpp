/*
 * Tests TQZFileDictionary::ScanDirWithAttributes. It fills the dictionary with the files that
 * match a mask list, keyed by relative or absolute name in scan order, and records each file's
 * absolute and relative path, size, modification date and attribute flags.
 */
#include "core/QZFileUtilsEx.h"

#include "FileTreeHelpers.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>

TEST(FileDictionary, ScanKeepsScanOrderAndFillsTheRecords)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/proj");
    const QDateTime modified = dayAt(11);
    makeFile(base + QStringLiteral("/b.xml"), "12345", modified);
    makeFile(base + QStringLiteral("/.a.xml"));
    makeFile(base + QStringLiteral("/sub/c.txt"));
    ASSERT_TRUE(platform::fs::setReadOnly(base + QStringLiteral("/sub/c.txt"), true));

    TQZFileDictionary files;
    // The stale entry is gone after the scan, so scanning replaces earlier content.
    files.Add(QStringLiteral("stale"), {});
    // The third argument turns on recursion, which is how sub\c.txt is found; b.xml matches two
    // masks but is listed once.
    files.ScanDirWithAttributes(base, QStringLiteral("*.xml;*.TXT;b.*"), true, false);

    EXPECT_EQ(files.OrderedKeys().ToArray(), QList<QString>({".a.xml", "b.xml", "sub\\c.txt"}));
    const TQZFileInfoValue& b = files.Items(QStringLiteral("b.xml"));
    EXPECT_EQ(b.AbsoluteFileName, base + QStringLiteral("/b.xml"));
    EXPECT_EQ(b.RelativeFileName, QStringLiteral("b.xml"));
    EXPECT_EQ(b.Size, 5);
    EXPECT_DOUBLE_EQ(b.FileDate, delphi::FromQDateTime(modified));
    EXPECT_EQ(b.Attributes, quint32(faQZNormal));
    // A leading dot gives the hidden flag, and the setReadOnly call above gives the read-only
    // flag.
    EXPECT_EQ(files.Items(QStringLiteral(".a.xml")).Attributes, quint32(faQZHidden));
    EXPECT_EQ(files.Items(QStringLiteral("sub\\c.txt")).Attributes, quint32(faQZReadOnly));
}

TEST(FileDictionary, AbsoluteKeysStartWithTheBaseFolder)
{
    QTemporaryDir dir;
    makeFile(dir.path() + QStringLiteral("/a.xml"));
    TQZFileDictionary files;
    files.ScanDirWithAttributes(dir.path(), QStringLiteral("*.*"), false, true);
    EXPECT_EQ(files.OrderedKeys().ToArray(), QList<QString>({dir.path() + QStringLiteral("/a.xml")}));
}
