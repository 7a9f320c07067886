/*
 * Tests GetFileCheckSum. The expected value is timePart of the file's modification time, XORed
 * with a sum of the content's little-endian 16-bit words, folded to 16 bits, plus the file length.
 * Failures give 0, and an image's stored checksum field is left out of the sum. GetDataCheckSum on
 * the same bytes and time must give the same value.
 */
#include "core/QZFileUtils.h"

#include "FileTreeHelpers.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>

namespace {

quint32 timePart(const QDateTime& modified)
{
    // Takes the day-based value from FromQDateTime, subtracts 25000, multiplies by 86400 seconds
    // per day, and truncates to 32 bits.
    return quint32(qint64((delphi::FromQDateTime(modified) - 25000) * 86400));
}

// A minimal image: "MZ", the header offset at 0x3C, "PE\0\0" and the checksum field
// 88 bytes after it.
QByteArray imageWithHeaderSum(quint32 headerSum)
{
    // The image is 0x100 bytes, so the checksum field at 0x40 + 88 lies inside it. The byte at
    // 0x3C points to the "PE" signature at 0x40.
    QByteArray image(0x100, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[0x3C] = 0x40;
    image.replace(0x40, 4, QByteArray("PE\0\0", 4));
    for (int byte = 0; byte < 4; ++byte)
        image[0x40 + 88 + byte] = char((headerSum >> (8 * byte)) & 0xFF);
    // This one extra nonzero byte gives the sum a term besides the header bytes.
    image[0x20] = 0x11;
    return image;
}

} // namespace

TEST(GetFileCheckSum, FoldsTheTimeWithTheWordSumAndLength)
{
    QTemporaryDir dir;
    const QDateTime modified = dayAt(9, 10);
    const QString path = dir.path() + QStringLiteral("/data.bin");
    // Words 0x6261 and 0x0063 (odd byte padded) sum to 0x62C4; the length 3 is added.
    makeFile(path, "abc", modified);
    EXPECT_EQ(GetFileCheckSum(path), timePart(modified) ^ quint32(0x62C7));

    // Carries out of 16 bits fold back: 0xFFFF + 0x0002 gives 0x0002.
    makeFile(path, QByteArray("\xFF\xFF\x02\x00", 4), modified);
    EXPECT_EQ(GetFileCheckSum(path), timePart(modified) ^ quint32(0x0002 + 4));
}

TEST(GetFileCheckSum, IgnoresTheStoredImageChecksumField)
{
    QTemporaryDir dir;
    const QDateTime modified = dayAt(9);
    const QString first = dir.path() + QStringLiteral("/a.exe");
    const QString second = dir.path() + QStringLiteral("/b.exe");
    makeFile(first, imageWithHeaderSum(0), modified);
    makeFile(second, imageWithHeaderSum(0x12345678), modified);
    const quint32 sum = GetFileCheckSum(first);
    // The sum adds the words 0x5A4D from "MZ", 0x4550 from "PE", 0x0011 at 0x20 and 0x0040 at
    // 0x3C, plus the length 0x100. The field at 0x98 is not counted, so the second image's
    // 0x12345678 leaves the sum unchanged.
    EXPECT_EQ(sum, timePart(modified) ^ quint32(0x5A4D + 0x4550 + 0x0011 + 0x40 + 0x100));
    EXPECT_EQ(GetFileCheckSum(second), sum);
}

TEST(GetFileCheckSum, FailuresGiveZero)
{
    QTemporaryDir dir;
    const QString empty = dir.path() + QStringLiteral("/empty");
    const QString locked = dir.path() + QStringLiteral("/locked");
    makeFile(empty, QByteArray());
    makeFile(locked, "content");
    const platform::fs::ScopedFault fault(locked, platform::fs::Operation::Open);
    // An empty path, a missing file, an empty file and a file whose open is forced to fail all
    // give 0.
    for (const QString& path : {QString(), dir.path() + QStringLiteral("/missing"), empty, locked})
        EXPECT_EQ(GetFileCheckSum(path), 0u) << path.toStdString();
}

TEST(GetFileCheckSum, TheContentAndTimeOfAFileGiveItsSum)
{
    QTemporaryDir dir;
    const QDateTime modified = dayAt(9, 10);
    const QString path = dir.path() + QStringLiteral("/data.bin");
    // Because the empty file gives 0 above, GetDataCheckSum must also give 0 for empty content.
    for (const QByteArray& content : {QByteArray("abc"), imageWithHeaderSum(0x12345678), QByteArray()}) {
        makeFile(path, content, modified);
        EXPECT_EQ(GetDataCheckSum(content, delphi::FromQDateTime(modified)), GetFileCheckSum(path))
            << content.size();
    }
}
