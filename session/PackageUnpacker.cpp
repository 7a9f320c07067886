/*
 * Extracts a zip archive with libzip in two passes. The first pass adds up the sizes the entries
 * claim and refuses the whole archive when the sum is over the total cap. The second pass checks
 * each entry's name, kind and size, then streams the entry into the temporary folder. The
 * unique_ptr deleters close each entry and discard the read-only archive on every return path. A
 * refused entry is listed in FRefused and the pass goes on; only a missing folder, an unreadable
 * archive or an oversized total make Unpack answer false.
 */
#include "session/PackageUnpacker.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"

#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace {

struct ZipCloser
{
    void operator()(zip_t* AArchive) const { zip_discard(AArchive); }
};
struct EntryCloser
{
    void operator()(zip_file_t* AFile) const { zip_fclose(AFile); }
};

// Unix external attributes keep the file mode in their upper 16 bits, and the type bits there
// equal S_IFLNK for a link. An entry made on another system, or one whose attributes cannot be
// read, counts as no link.
bool IsSymlink(zip_t* AArchive, zip_uint64_t AIndex)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(AArchive, AIndex, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Streams the entry into the new file; false when its data is not exactly the ASize bytes it
// claims (reading stops soon after the claim is passed), fails the archive's check, or the
// file cannot be written.
bool WriteEntry(zip_t* AArchive, zip_uint64_t AIndex, zip_uint64_t ASize, const QString& ATarget)
{
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(AArchive, AIndex, 0));
    const std::unique_ptr<QFile> file = platform::fs::openFile(ATarget, QIODevice::WriteOnly);
    if (!entry || !file)
        return false;
    // The entry is copied 64 KiB (1 << 16) at a time.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (read <= 0)
            return read == 0 && written == ASize;
        written += zip_uint64_t(read);
        // The overrun is checked before the write, so nothing past the claim reaches the file. For
        // example, ASize 100 and a first read of 150 bytes give false with nothing written.
        if (written > ASize || file->write(buffer.constData(), read) != read)
            return false;
    }
}

// Pictures are the largest files a package holds; they all lie in its "images" folder.
quint64 EntryCap(const QString& AName)
{
    // For example, "Images\a.png" of 100 MiB fits under the 256 MiB picture cap, while
    // "topics/a.htm" of 100 MiB is over the 64 MiB cap and is refused.
    const bool picture = AName.startsWith(QLatin1String("images/"), Qt::CaseInsensitive) ||
                         AName.startsWith(QLatin1String("images\\"), Qt::CaseInsensitive);
    return picture ? TPackageUnpacker::kMaxPictureSize : TPackageUnpacker::kMaxEntrySize;
}

} // namespace

bool TPackageUnpacker::Unpack(const QString& AArchive)
{
    if (!FFolder.isValid()) {
        FError = QStringLiteral("Cannot create a temporary folder.");
        return false;
    }
    int code = 0;
    const std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(platform::fs::resolvePath(AArchive).toLocal8Bit().constData(), ZIP_RDONLY, &code));
    if (!archive) {
        FError = QStringLiteral("Cannot read the archive \"%1\".").arg(AArchive);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    quint64 total = 0;
    // Entries whose stat fails or that have no size add nothing to the sum. The second pass
    // refuses those without a size unless they are folders.
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            continue;
        // Compared before adding, so that no claim can wrap the sum.
        if (stat.size > kMaxTotalSize - total) {
            // Pushing the sum over the cap makes the check below refuse the archive. For example,
            // a sum of 3 GiB and a claim of 2 GiB give 2 > 4 - 3.
            total = kMaxTotalSize + 1;
            break;
        }
        total += stat.size;
    }
    if (total > kMaxTotalSize) {
        FError = QStringLiteral("The archive \"%1\" is too large to be imported.").arg(AArchive);
        return false;
    }
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(stat.name);
        // Symlink entries and names that confinedJoin rejects both end up with no target and are
        // refused.
        const std::optional<QString> target = IsSymlink(archive.get(), zip_uint64_t(index))
                                                  ? std::nullopt
                                                  : platform::fs::confinedJoin(Folder(), name);
        if (!target) {
            FRefused << QStringLiteral("ERROR: Import file entry \"%1\" was not extracted.").arg(name);
            continue;
        }
        // A folder entry only creates its path; it has no size cap and can never become the
        // project file.
        if (name.endsWith(u'/')) {
            platform::fs::makePath(*target);
            continue;
        }
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > EntryCap(name) ||
            !platform::fs::makePath(ExtractFilePathEx(*target)) ||
            !WriteEntry(archive.get(), zip_uint64_t(index), stat.size, *target)) {
            // Neither a part of it nor an earlier entry of the same name stays to be imported.
            if (platform::fs::isFile(*target))
                platform::fs::removeFile(*target);
            FRefused << QStringLiteral("ERROR: Import file entry \"%1\" was not extracted.").arg(name);
            continue;
        }
        // The first ".qzxp" entry in archive order, matched in any letter case, becomes the
        // project file.
        if (FProjectFile.isEmpty() && name.endsWith(QLatin1String(".qzxp"), Qt::CaseInsensitive))
            FProjectFile = *target;
    }
    // The answer is true even when some entries were refused; Refused() lists them.
    return true;
}
