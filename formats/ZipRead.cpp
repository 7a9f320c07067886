/*
 * Reads ZIP archives held in memory, in a Qt resource or in a memory-mapped file. ReadDirectory
 * walks the central directory once, starting from the end record. For each stored or deflated
 * entry that is not a folder, it keeps pointers to the entry's local header and data within the
 * buffer. Sizes, CRC and time are later read from that local header. UnZip and UnZipFile decode
 * and CRC-check an entry on demand, and CheckFile compares a file on disk with an entry. Only
 * pointers are kept, so the buffer must outlive the reader.
 */
#include "formats/ZipRead.h"

#include "core/QZHooks.h"
#include "core/delphi/DosDateTime.h"
#include "platform/codepage/CodePage.h"
#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QResource>
#include <QtEndian>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <zlib.h>

namespace {
constexpr quint32 kZipEndSignature = 0x06054B50;
constexpr quint32 kZipCentralSignature = 0x02014B50;
constexpr quint32 kZipLocalSignature = 0x04034B50;
// The end record is 22 bytes without its comment. Stepping back at most 32 positions means only
// comments of up to 31 bytes are found.
constexpr qint64 kZipEndRecordSize = 22;
constexpr qint64 kZipCentralRecordSize = 46;
constexpr qint64 kZipLocalHeaderSize = 30;
constexpr int kZipEndSearchPositions = 32;
// Names are cut to this many bytes when read.
constexpr qsizetype kZipMaxNameLength = 118;
// Nothing a dictionary archive holds comes near it; a larger header is a hostile one.
constexpr quint32 kZipMaxEntrySize = 256u * 1024 * 1024;
// Entries with this flag keep their sizes and CRC after the data, so Decode refuses them.
constexpr quint16 kZipFlagDataDescriptor = 0x0008;
constexpr quint16 kZipHostUnix = 3;
// The file-type bits of a Unix mode; 0120000 marks a symbolic link.
constexpr quint32 kZipUnixTypeMask = 0170000;
constexpr quint32 kZipUnixSymlink = 0120000;

// Offsets in a local header counted after its signature.
constexpr qint64 kLocalFlags = 2;
constexpr qint64 kLocalMethod = 4;
constexpr qint64 kLocalDosTime = 6;
constexpr qint64 kLocalCrc = 10;
constexpr qint64 kLocalCompressedSize = 14;
constexpr qint64 kLocalSize = 18;
constexpr qint64 kLocalNameLength = 22;
constexpr qint64 kLocalExtraLength = 24;

quint16 ZipWord(const uchar* AAt)
{
    return qFromLittleEndian<quint16>(AAt);
}

quint32 ZipLong(const uchar* AAt)
{
    return qFromLittleEndian<quint32>(AAt);
}

// crc32(0, nullptr, 0) gives zlib's initial CRC. Each size passed in here fits in 32 bits.
quint32 ZipCrc(const void* ABytes, qint64 ASize)
{
    return quint32(crc32(crc32(0, nullptr, 0), static_cast<const Bytef*>(ABytes), uInt(ASize)));
}

// The hook has no caption; a box's caption leads its text.
void ShowZipMessage(const QString& ACaption, const QString& AText)
{
    DoShowMessage(nullptr, QZKindError, ACaption.isEmpty() ? AText : ACaption + QStringLiteral(": ") + AText);
}

QString ZipEntryFileName(const TZipEntry& AEntry)
{
    return QString::fromUtf8(AEntry.Name);
}

std::optional<QDateTime> ZipEntryMoment(quint32 ADosDateTime)
{
    delphi::TDateTime moment = 0;
    // A packed value that is no valid date gives no moment, so UnZipFile neither compares nor sets
    // file times.
    if (!delphi::TryFileDateToDateTime(ADosDateTime, moment))
        return std::nullopt;
    return delphi::ToQDateTime(moment);
}

bool ZipIsSymlink(const uchar* ACentral)
{
    // The high byte of version-made-by names the host. For a Unix host, the high 16 bits of the
    // external attributes hold the mode.
    const quint16 madeBy = ZipWord(ACentral + 4);
    const quint32 mode = ZipLong(ACentral + 38) >> 16;
    return (madeBy >> 8) == kZipHostUnix && (mode & kZipUnixTypeMask) == kZipUnixSymlink;
}
} // namespace

TZipRead::TZipRead(QByteArrayView BufZip)
{
    FBuf = reinterpret_cast<const uchar*>(BufZip.data());
    FBufSize = BufZip.size();
    ReadDirectory(FBuf, FBufSize);
}

TZipRead::TZipRead(const QResource& Resource)
{
    if (!Resource.isValid())
        return;
    // Uncompressed resource data are read in place. A compressed resource is expanded once into
    // FResourceBytes, which owns the bytes FBuf points into.
    if (Resource.compressionAlgorithm() == QResource::NoCompression) {
        FBuf = Resource.data();
        FBufSize = Resource.size();
    } else {
        FResourceBytes = Resource.uncompressedData();
        FBuf = reinterpret_cast<const uchar*>(FResourceBytes.constData());
        FBufSize = FResourceBytes.size();
    }
    ReadDirectory(FBuf, FBufSize);
}

TZipRead::TZipRead(const QString& AFileName, quint32 ZipStartOffset, qint64 Size, bool ShowMessageBoxOnError)
{
    OpenMappedFile(AFileName, ZipStartOffset, Size, ShowMessageBoxOnError);
}

TZipRead::~TZipRead() = default;

void TZipRead::OpenMappedFile(const QString& AFileName, quint32 AStartOffset, qint64 ASize,
                              bool AShowMessages)
{
    FFile = platform::fs::openFile(AFileName, QIODevice::ReadOnly);
    if (!FFile)
        return;
    const qint64 fileSize = FFile->size();
    // A size of 0 or less, or one beyond the file, means the whole file; Size 0 on a 5,000-byte
    // file maps all 5,000 bytes.
    const qint64 size = ASize <= 0 || ASize > fileSize ? fileSize : ASize;
    // The mapping starts at 0 whatever the start offset, so GetInitialExeContent can copy the
    // bytes before the archive.
    FBuf = size > 0 ? FFile->map(0, size) : nullptr;
    if (!FBuf) {
        if (AShowMessages)
            ShowZipMessage(QStringLiteral("Empty ZIP archive"), AFileName);
        return;
    }
    FBufSize = size;
    qint64 found = -1;
    // The scan stops 4 bytes before the end, so ZipLong stays inside the mapping. memchr jumps
    // from one 'P' to the next before each full signature check.
    if (qint64(AStartOffset) <= size - 5) {
        const uchar* end = FBuf + size - 4;
        for (const uchar* at = FBuf + AStartOffset; at < end; ++at) {
            at = static_cast<const uchar*>(std::memchr(at, 'P', size_t(end - at)));
            if (!at)
                break;
            if (ZipLong(at) == kZipLocalSignature) {
                found = at - FBuf;
                break;
            }
        }
    }
    if (found < 0) {
        if (AShowMessages)
            ShowZipMessage(QString(), QStringLiteral("Damaged ZIP archive: ") + AFileName);
        return;
    }
    // ReadDirectory counts every stored offset from the first local header found here.
    FZipStartOffset = quint32(found);
    ReadDirectory(FBuf + found, size - found);
}

void TZipRead::ReadDirectory(const uchar* ABuf, qint64 ASize)
{
    FEntries.clear();
    qint64 endRecord = -1;
    // The search stops once fewer than 22 bytes would precede the record, so a buffer under 44
    // bytes yields no directory.
    for (int step = 0; step < kZipEndSearchPositions; ++step) {
        const qint64 at = ASize - kZipEndRecordSize - step;
        if (at < kZipEndRecordSize)
            break;
        if (ZipLong(ABuf + at) == kZipEndSignature) {
            endRecord = at;
            break;
        }
    }
    // Clears partial results, so a damaged archive lists no entries, and reports once.
    const auto damaged = [this] {
        FEntries.clear();
        ShowZipMessage(QString(), QStringLiteral("ZIP format"));
    };
    if (endRecord < 0)
        return damaged();
    const qint64 directory = ZipLong(ABuf + endRecord + 16);
    // A directory offset at or beyond the end record gives an empty list without a message.
    if (directory >= endRecord)
        return;
    const qint64 total = ZipWord(ABuf + endRecord + 10);
    // Each central record needs at least 46 bytes, so 3 entries need 138 bytes between the
    // directory and the end record.
    if (total * kZipCentralRecordSize > endRecord - directory)
        return damaged();
    FEntries.reserve(size_t(total));
    qint64 central = directory;
    for (qint64 index = 0; index < total; ++index) {
        // Each record must lie before the end record and start with its signature before any field
        // of it is read.
        if (central + kZipCentralRecordSize > endRecord || ZipLong(ABuf + central) != kZipCentralSignature)
            return damaged();
        const uchar* record = ABuf + central;
        const qint64 local = ZipLong(record + 42);
        // Only the local-header offset comes from the central record; the check keeps the header's
        // 30 fixed bytes inside the buffer.
        if (local + kZipLocalHeaderSize > ASize)
            return damaged();
        // header points past the 4-byte signature, matching the kLocal offsets, so the name starts
        // at header + 26.
        const uchar* header = ABuf + local + 4;
        const qint64 nameLength = ZipWord(header + kLocalNameLength);
        const qint64 data = local + kZipLocalHeaderSize + nameLength + ZipWord(header + kLocalExtraLength);
        if (data > ASize)
            return damaged();
        TZipEntry entry;
        entry.Header = header;
        entry.Data = ABuf + data;
        // The name is cut, but the data offset above still counts the full name length.
        entry.Name =
            QByteArray(reinterpret_cast<const char*>(header + 26), std::min(nameLength, kZipMaxNameLength));
        // NameToIndex matches against this backslash form, and a trailing backslash marks a
        // folder.
        entry.Name.replace('/', '\\');
        entry.IsSymlink = ZipIsSymlink(record);
        const quint16 method = ZipWord(header + kLocalMethod);
        // Only stored (0) and deflated (8) files are kept, so entry indices need not equal
        // central-directory positions.
        if ((method == 0 || method == Z_DEFLATED) && !entry.Name.endsWith('\\'))
            FEntries.push_back(std::move(entry));
        // The next record follows this one's name, extra field and comment, whose lengths are read
        // from this central record.
        central += kZipCentralRecordSize + nameLength + ZipWord(record + 30) + ZipWord(record + 32);
    }
}

int TZipRead::NameToIndex(QByteArrayView aName) const
{
    for (size_t index = 0; index < FEntries.size(); ++index) {
        // The first name equal under the code-page comparison wins.
        if (platform::codepage::compareText(FEntries[index].Name, aName) == 0)
            return int(index);
    }
    return -1;
}

quint32 TZipRead::EntryCrc(int AIndex) const
{
    return ZipLong(Entry(AIndex).Header + kLocalCrc);
}

quint32 TZipRead::EntrySize(int AIndex) const
{
    return ZipLong(Entry(AIndex).Header + kLocalSize);
}

quint32 TZipRead::EntryDosDateTime(int AIndex) const
{
    const uchar* header = Entry(AIndex).Header;
    // The time is at offset 6 and the date at 8. The date goes into the high 16 bits, the packed
    // form TryFileDateToDateTime takes.
    return quint32(ZipWord(header + kLocalDosTime + 2)) << 16 | ZipWord(header + kLocalDosTime);
}

bool TZipRead::Decode(const TZipEntry& AEntry, QByteArray& AContent) const
{
    const uchar* header = AEntry.Header;
    const quint32 size = ZipLong(header + kLocalSize);
    const quint32 compressedSize = ZipLong(header + kLocalCompressedSize);
    const uchar* archiveEnd = FBuf + FBufSize;
    // The compressed size must fit in the bytes left after the data pointer; 1,000 compressed
    // bytes with 800 left is refused.
    if ((ZipWord(header + kLocalFlags) & kZipFlagDataDescriptor) || size > kZipMaxEntrySize ||
        compressedSize > quint64(archiveEnd - AEntry.Data))
        return false;
    if (ZipWord(header + kLocalMethod) == 0) {
        // A stored entry's bytes are copied as they stand, so both sizes must agree.
        if (compressedSize != size)
            return false;
        AContent = QByteArray(reinterpret_cast<const char*>(AEntry.Data), qsizetype(size));
    } else {
        // One byte of room beyond the header's size shows output that would run longer.
        AContent = QByteArray(qsizetype(size) + 1, Qt::Uninitialized);
        z_stream stream{};
        // Negative window bits select raw deflate data without a zlib header, as ZIP stores it.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return false;
        stream.next_in = const_cast<Bytef*>(AEntry.Data);
        stream.avail_in = compressedSize;
        stream.next_out = reinterpret_cast<Bytef*>(AContent.data());
        stream.avail_out = size + 1;
        // The whole input and size + 1 bytes of output are given at once. Success is only
        // Z_STREAM_END with exactly size bytes out.
        const int result = inflate(&stream, Z_FINISH);
        const uLong produced = stream.total_out;
        inflateEnd(&stream);
        if (result != Z_STREAM_END || produced != size)
            return false;
        AContent.truncate(qsizetype(size));
    }
    return ZipCrc(AContent.constData(), AContent.size()) == ZipLong(header + kLocalCrc);
}

QByteArray TZipRead::UnZip(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return {};
    QByteArray content;
    if (!Decode(Entry(AIndex), content)) {
        // Any decoding failure, including size limits and data descriptors, is reported as a CRC
        // error under the entry's name.
        ShowZipMessage(ZipEntryFileName(Entry(AIndex)), QStringLiteral("CRC"));
        return {};
    }
    return content;
}

bool TZipRead::UnZipFile(int AIndex, const QString& DestPath, bool ForceWriteFlush) const
{
    if (AIndex < 0 || AIndex >= Count())
        return false;
    const TZipEntry& entry = Entry(AIndex);
    QString folder = DestPath;
    // Trailing separators are cut, and a lone "/" is kept.
    while (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/')))
        folder.chop(1);
    // Symbolic-link entries are not written, and the destination folder must already exist.
    if (entry.IsSymlink || !platform::fs::isDirectory(folder))
        return false;
    const std::optional<QString> target = platform::fs::confinedJoin(folder, ZipEntryFileName(entry));
    if (!target)
        return false;
    const std::optional<QDateTime> moment = ZipEntryMoment(EntryDosDateTime(AIndex));
    // An existing file with the entry's size and time counts as unpacked and is kept; without a
    // valid time, the file is replaced.
    if (platform::fs::exists(*target)) {
        if (moment && platform::fs::fileSize(*target) == qint64(EntrySize(AIndex)) &&
            platform::fs::lastModified(*target) == *moment)
            return true;
        // The one message stands for the retry loop of old: nothing here waits for the user.
        if (!platform::fs::removeFile(*target)) {
            DoShowMessage(nullptr, QZKindError,
                          QStringLiteral("File ") + ZipEntryFileName(entry).toUpper() +
                              QStringLiteral(" is still in use.\r\rPlease Close it for update."));
            return false;
        }
    }
    QByteArray content;
    if (!Decode(entry, content)) {
        ShowZipMessage(ZipEntryFileName(entry), QStringLiteral("CRC"));
        return false;
    }
    // Folders named in the entry's path are created below the destination.
    if (!platform::fs::makePath(QFileInfo(*target).path()))
        return false;
    const std::unique_ptr<QFile> file =
        platform::fs::openFile(*target, QIODevice::WriteOnly | QIODevice::Truncate);
    if (!file || file->write(content) != content.size() || !file->flush())
        return false;
    // Setting the entry's time lets a later call find the file already up to date.
    if (moment) {
        file->setFileTime(*moment, QFileDevice::FileAccessTime);
        file->setFileTime(*moment, QFileDevice::FileModificationTime);
    }
    // fsync asks the system to put the bytes on disk before returning.
    if (ForceWriteFlush)
        ::fsync(file->handle());
    return true;
}

bool TZipRead::CheckFile(int AIndex, const QString& DestPath) const
{
    if (AIndex < 0 || AIndex >= Count())
        return false;
    const std::optional<QString> target =
        platform::fs::confinedJoin(DestPath, ZipEntryFileName(Entry(AIndex)));
    if (!target || !platform::fs::isFile(*target))
        return false;
    const std::unique_ptr<QFile> file = platform::fs::openFile(*target, QIODevice::ReadOnly);
    if (!file || file->size() != qint64(EntrySize(AIndex)))
        return false;
    // A zero-byte match returns true without mapping the file.
    if (file->size() == 0)
        return true;
    const uchar* bytes = file->map(0, file->size());
    if (!bytes)
        return false;
    return ZipCrc(bytes, file->size()) == EntryCrc(AIndex);
}

QByteArray TZipRead::GetInitialExeContent() const
{
    // Only a mapped file with entries whose archive does not start at byte 0 has leading content,
    // which is copied out of the mapping.
    if (!FFile || FEntries.empty() || FZipStartOffset == 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(FBuf), FZipStartOffset);
}
