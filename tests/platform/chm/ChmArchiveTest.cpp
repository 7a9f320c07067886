/*
 * Checks that ChmArchive lists the files of a sample CHM with their sizes, including system files
 * such as /#SYSTEM, while leaving out the root entry and the "::" container streams. It also
 * checks that close() empties the list and makes later reads fail.
 */
#include "platform/chm/ChmArchive.h"

#include <gtest/gtest.h>

using platform::chm::ChmArchive;
using platform::chm::ChmEntry;

namespace {

const QString kSampleChm = QStringLiteral(LINGROVE_TEST_DATA "/app/help/sample.chm");

} // namespace

TEST(ChmArchive, ListsOrdinaryAndSystemFilesWithTheirSizesButNoContainerStreams)
{
    ChmArchive archive;
    ASSERT_TRUE(archive.open(kSampleChm));
    QStringList paths;
    for (const ChmEntry& entry : archive.files()) {
        paths.append(entry.path);
        if (entry.path == QLatin1String("/intro.htm")) {
            // The listed size must equal the byte count that read() returns for the same path.
            EXPECT_EQ(entry.size, quint64(archive.read(entry.path)->size()));
        }
    }
    EXPECT_TRUE(paths.contains(QStringLiteral("/#SYSTEM")));
    EXPECT_TRUE(paths.contains(QStringLiteral("/contents.hhc")));
    EXPECT_TRUE(paths.contains(QStringLiteral("/intro.htm")));
    // The root directory is not listed as an entry.
    EXPECT_FALSE(paths.contains(QStringLiteral("/")));
    for (const QString& path : paths)
        EXPECT_FALSE(path.startsWith(QLatin1String("::"))) << path.toStdString();

    // After close() the archive answers as if nothing were open.
    archive.close();
    EXPECT_TRUE(archive.files().isEmpty());
    EXPECT_FALSE(archive.read(QStringLiteral("/intro.htm")).has_value());
}
