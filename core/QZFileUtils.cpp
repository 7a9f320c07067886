/*
 * Lists the files of a folder tree that match ";"-separated masks, either as lines of a string
 * list or through a callback, and builds history-copy housekeeping and file checksums on top of
 * those listings. WalkScanDir runs one FolderWalk for all masks, so each relative name is reported
 * once. ScanDirWithParams turns each hit into a line "name", "name=time", "name=size" or
 * "name=time size"; ScanDirFilesEx and ScanDirFiles are shorthands for it. The history routines
 * read "path=time" lines and split them at the last "=". The checksums XOR a seconds count taken
 * from the last-write time with a 16-bit image checksum plus the length.
 */
#include "core/QZFileUtils.h"

#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"

#include <QBuffer>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <mutex>

namespace {

// Separates the masks of a list: "*.htm;;*.xml" splits into two masks, because empty parts are
// dropped.
const QChar MaskSeparator = u';';
// Joins subfolder names inside relative names, so file b.txt in subfolder a reads "a\b.txt"
// whatever separator the platform uses.
const QChar SubfolderDelimiter = u'\\';

// The platform matches search masks without regard to case, and "*.*" also finds names
// without an extension.
bool matchesMask(const QString& name, const QString& mask)
{
    // Both sides are upper-cased before the match, so "Topic.XML" matches "*.xml".
    const QString upperName = name.toUpper();
    const QString upperMask = mask.toUpper();
    if (MatchesWildcard(upperName, upperMask, true))
        return true;
    // The extensionless case: for mask "*.*" and name "README", the mask without its ".*" is "*",
    // and the name matches that.
    return upperMask.endsWith(QStringLiteral(".*")) && !upperName.contains(u'.') &&
           MatchesWildcard(upperName, upperMask.chopped(2), true);
}

// Only the base folder's search is reported; a missing folder is not an error.
int topLevelSearchError(const QString& baseDir)
{
    // When platform::fs::isFaulted reports the listing as failing, the search reports EACCES even
    // if the folder exists.
    if (platform::fs::isFaulted(baseDir, platform::fs::Operation::List))
        return EACCES;
    // A missing base folder, or a path that is a file, yields 0, so scanning it just gives an
    // empty result.
    if (!platform::fs::isDirectory(baseDir))
        return 0;
    if (!QDir(platform::fs::resolvePath(baseDir)).isReadable())
        return EACCES;
    return 0;
}

// Remembers every relative name it has reported, so one instance must serve all masks of a list
// for the once-per-file rule to hold.
class FolderWalk
{
public:
    // AVisit is kept by reference, so the walk must not outlive the function object it was given.
    FolderWalk(const QString& baseDir, bool recursive, const std::function<void(const TQZScanHit&)>& visit)
        : m_baseDir(baseDir), m_recursive(recursive), m_visit(visit)
    {}

    void scan(const QString& relativeFolder, const QString& mask)
    {
        const QString folder = m_baseDir + relativeFolder;
        // Files of this folder come first, hidden ones included, in the listing order of
        // platform::fs; subfolders follow depth-first.
        for (const QString& name : platform::fs::entryNames(folder, QDir::Files | QDir::Hidden)) {
            if (matchesMask(name, mask))
                visitOnce({folder, relativeFolder + name, name});
        }
        if (!m_recursive)
            return;
        // Linked folders are not entered, so a link cycle cannot make the walk endless.
        for (const QString& subfolder : platform::fs::entryNames(folder, QDir::Dirs | QDir::NoSymLinks))
            scan(relativeFolder + subfolder + SubfolderDelimiter, mask);
    }

private:
    // A file that matches several masks is reported once, where it was first found.
    void visitOnce(const TQZScanHit& hit)
    {
        // Keyed on the relative name, which is unique within one base folder.
        if (m_seen.contains(hit.RelativeName))
            return;
        m_seen.insert(hit.RelativeName);
        m_visit(hit);
    }

    QString m_baseDir;
    bool m_recursive;
    const std::function<void(const TQZScanHit&)>& m_visit;
    QSet<QString> m_seen;
};

// Local last-write time as a date-time number; 0.0 when platform::fs cannot give one, e.g. for a
// file that vanished during the walk.
double lastWriteTime(const QString& path)
{
    const std::optional<QDateTime> modified = platform::fs::lastModified(path);
    return modified ? delphi::FromQDateTime(*modified) : 0.0;
}

QString scanLine(const QString& baseDir, const TQZScanHit& hit, const TtlScanDirParams& params, double time,
                 qint64 size)
{
    // The base-folder prefix is added only with Absolute; otherwise the walk's relative name is
    // used as it is.
    QString line = (params.Absolute ? baseDir : QString()) + hit.RelativeName;
    // With neither Time nor Size the line is the bare name; otherwise the values follow one "="
    // and are separated by a space when both are present, e.g. "sub\a.txt=1024" for Size alone.
    if (!params.Time && !params.Size)
        return line;
    line += u'=';
    if (params.Time)
        line += delphi::FloatToStr(time);
    if (params.Time && params.Size)
        line += u' ';
    if (params.Size)
        line += delphi::IntToStr(size);
    return line;
}

// The value of a line is what follows its last "=", since a path may hold "=" itself.
QString lineValue(const QString& line)
{
    // For "a=b.txt=12" the value is "12"; a line with no "=" has an empty value.
    const qsizetype separator = line.lastIndexOf(u'=');
    return separator < 0 ? QString() : line.mid(separator + 1);
}

QString lineFileName(const QString& line)
{
    // The counterpart of lineValue: "a=b.txt=12" gives "a=b.txt", and a line without "=" is all
    // name.
    const qsizetype separator = line.lastIndexOf(u'=');
    return separator < 0 ? line : line.left(separator);
}

double numericValue(const QString& line)
{
    double value = 0;
    // A value that does not parse yields 0.0, so such a line sorts as if its number were 0.
    return delphi::TryStrToFloat(lineValue(line), value) ? value : 0.0;
}

QString maskFolder(const QString& mask)
{
    return ExtractFilePathEx(mask);
}

// Not ExtractFileNameEx: a "?" in a mask is a wildcard, not the start of a URL query.
QString maskName(const QString& mask)
{
    return mask.mid(maskFolder(mask).size());
}

// Lines of the history copies of one stored file, with their last-write times.
void listHistoryCopies(const QString& mask, delphi::TStringList& copies)
{
    TQZErrorHandler ignored;
    // Non-recursive, absolute and with time only, so each line is "folder\name=time": the full
    // path before the last "=" and the last-write time after it, as the sort and delete routines
    // expect.
    ScanDirFilesEx(maskFolder(mask), maskName(mask), &copies, false, true, true, false, ignored);
}

// Held by GetFileCheckSum so that only one file's image checksum is read at a time.
std::mutex checkSumLock;

// The platform's image checksum: a 16-bit one's-complement sum of the file's words with
// the header's own checksum field taken out again, plus the file length.
class ImageCheckSum
{
public:
    static std::optional<quint32> compute(QIODevice& file)
    {
        const qint64 length = file.size();
        if (length <= 0)
            return std::nullopt; // an empty file cannot be mapped
        std::optional<quint32> sum = wordSum(file);
        if (!sum)
            return std::nullopt;
        // Without a readable header checksum field the word sum is used as it is; otherwise the
        // field's two 16-bit halves are taken out of it.
        if (const std::optional<quint32> headerSum = peHeaderSum(file, length))
            *sum = subtractHeaderSum(*sum, *headerSum);
        // Example: a folded sum of 0x1234 for a 0x200-byte file gives 0x1434.
        return *sum + quint32(length);
    }

private:
    // One's-complement addition gives the same sum whenever its carries are folded back,
    // so the words are added up first and folded once.
    static std::optional<quint32> wordSum(QIODevice& file)
    {
        if (!file.seek(0))
            return std::nullopt;
        quint64 sum = 0;
        // -1 means no byte is waiting; otherwise it holds the low byte of a word whose high byte
        // starts the next chunk.
        int pendingByte = -1;
        // One buffer for all chunks: a fresh array per chunk costs more than the sum of a small file.
        char chunk[1 << 16];
        while (!file.atEnd()) {
            const qint64 count = file.read(chunk, sizeof chunk);
            // A failed or empty read before atEnd makes the whole checksum unavailable rather than
            // partial.
            if (count <= 0)
                return std::nullopt;
            const auto* bytes = reinterpret_cast<const uchar*>(chunk);
            qint64 index = 0;
            if (pendingByte >= 0) {
                // Words are little-endian: a chunk that ends in the low byte 0x12, followed by one
                // that starts with 0x34, adds 0x3412.
                sum += quint32(pendingByte) | quint32(bytes[0]) << 8;
                pendingByte = -1;
                index = 1;
            }
            for (; index + 1 < count; index += 2)
                sum += quint32(bytes[index]) | quint32(bytes[index + 1]) << 8;
            if (index < count)
                pendingByte = bytes[index];
        }
        // An odd last byte pairs with the zero padding of the mapped view.
        if (pendingByte >= 0)
            sum += quint32(pendingByte);
        // Folds the carries back until 16 bits remain: 0x1FFFE becomes 0xFFFE + 0x1 = 0xFFFF.
        while (sum > 0xFFFF)
            sum = (sum & 0xFFFF) + (sum >> 16);
        return quint32(sum);
    }

    static std::optional<quint32> readUInt32(QIODevice& file, qint64 offset)
    {
        if (!file.seek(offset))
            return std::nullopt;
        char bytes[4];
        if (file.read(bytes, sizeof bytes) != sizeof bytes)
            return std::nullopt;
        const auto* data = reinterpret_cast<const uchar*>(bytes);
        // Little-endian 32-bit read; none when the seek fails or fewer than four bytes remain.
        return quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
    }

    static std::optional<quint32> peHeaderSum(QIODevice& file, qint64 length)
    {
        // Offset of the field that holds the header's position; the checksum field lies 24 + 64 =
        // 88 bytes past that position.
        constexpr qint64 peOffsetField = 0x3C;
        constexpr qint64 optionalHeaderStart = 24;
        constexpr qint64 checkSumField = 64;
        char magic[2];
        // The file must start with "MZ"; otherwise there is no header checksum to take out.
        if (!file.seek(0) || file.read(magic, sizeof magic) != sizeof magic || magic[0] != 'M' ||
            magic[1] != 'Z')
            return std::nullopt;
        const std::optional<quint32> peOffset = readUInt32(file, peOffsetField);
        // The 4-byte field must end within the file: a position of 0x80 puts the field at 0xD8 and
        // needs a length of at least 0xDC.
        if (!peOffset || qint64(*peOffset) + optionalHeaderStart + checkSumField + 4 > length)
            return std::nullopt;
        // The four bytes at the header's position must equal the expected signature value before
        // the checksum field is read.
        if (readUInt32(file, *peOffset) != quint32(0x00004550))
            return std::nullopt;
        return readUInt32(file, *peOffset + optionalHeaderStart + checkSumField);
    }

    static quint32 subtractWord(quint32 sum, quint32 word)
    {
        // One's-complement subtraction of a 16-bit word: without a borrow it is plain subtraction;
        // with one, the difference wraps to 16 bits and loses one more, e.g. 0x0005 less 0x0007
        // gives 0xFFFE - 1 = 0xFFFD.
        if ((sum & 0xFFFF) >= word)
            return sum - word;
        return (((sum & 0xFFFF) - word) & 0xFFFF) - 1;
    }

    static quint32 subtractHeaderSum(quint32 sum, quint32 headerSum)
    {
        // The stored 32-bit checksum is taken out as two words, low half first.
        return subtractWord(subtractWord(sum, headerSum & 0xFFFF), headerSum >> 16);
    }
};

std::optional<quint32> fileImageCheckSum(const QString& fileName)
{
    // A file that platform::fs cannot open has no checksum.
    const std::unique_ptr<QFile> file = platform::fs::openFile(fileName, QIODevice::ReadOnly);
    if (!file)
        return std::nullopt;
    return ImageCheckSum::compute(*file);
}

quint32 timeCheckSum(double modified)
{
    // Seconds since date-time value 25000, cut to 32 bits: 25001.5 gives 1.5 × 86400 = 129600.
    return quint32(qint64((modified - 25000) * 86400));
}

} // namespace

int WalkScanDir(const QString& ABaseDir, const QString& AMaskList, bool ARecursive,
                const std::function<void(const TQZScanHit&)>& AVisit)
{
    // Empty parts are dropped, so an empty list, or one of separators alone, returns 0 without
    // touching the disk.
    const QStringList masks = AMaskList.split(MaskSeparator, Qt::SkipEmptyParts);
    if (masks.isEmpty())
        return 0;
    // All masks share one walk and its seen-set, so a file matched by "*.xml;topic.*" is visited
    // once, in the pass of the first mask that finds it.
    FolderWalk walk(ABaseDir, ARecursive, AVisit);
    for (const QString& mask : masks)
        walk.scan(QString(), mask);
    // The error is judged after the walk and from the base folder alone; failures in subfolders
    // never reach it.
    return topLevelSearchError(ABaseDir);
}

void ScanDirWithParams(const QString& ADir, const QString& AMask, const TtlScanDirParams& AParams,
                       TQZErrorHandler& AError)
{
    AError.Clear();
    // The base gets its trailing delimiter here, so WalkScanDir's precondition holds and absolute
    // lines are base plus relative name.
    const QString baseDir = IncludeTrailingSlash(ADir);
    // A notify callback needs both values, so they are read even when the lines carry neither.
    const bool wantsTime = AParams.Time || AParams.ScanNotify;
    const bool wantsSize = AParams.Size || AParams.ScanNotify;
    const int error = WalkScanDir(baseDir, AMask, AParams.Recursive, [&](const TQZScanHit& hit) {
        const QString path = hit.Folder + hit.Name;
        const double time = wantsTime ? lastWriteTime(path) : 0.0;
        const qint64 size = wantsSize ? platform::fs::fileSize(path).value_or(0) : 0;
        if (AParams.ScanNotify)
            AParams.ScanNotify(hit.Folder, hit.Name, quint32(size), time);
        if (AParams.Files)
            AParams.Files->Add(scanLine(baseDir, hit, AParams, time, size));
    });
    // Lines already added stay in the list even when an error is reported.
    if (error != 0)
        AError.False(qt_error_string(error), error);
}

void ScanDirFiles(const QString& ADir, const QString& AMask, delphi::TStrings* AFiles, bool ARecursive,
                  bool AAbsolute, TQZErrorHandler& AError)
{
    // Neither time nor size: each line is the bare relative or absolute name.
    ScanDirFilesEx(ADir, AMask, AFiles, ARecursive, AAbsolute, false, false, AError);
}

void ScanDirFilesEx(const QString& ADir, const QString& AMask, delphi::TStrings* AFiles, bool ARecursive,
                    bool AAbsolute, bool ATime, bool ASize, TQZErrorHandler& AError)
{
    TtlScanDirParams params;
    params.Files = AFiles;
    params.Recursive = ARecursive;
    params.Absolute = AAbsolute;
    params.Time = ATime;
    params.Size = ASize;
    ScanDirWithParams(ADir, AMask, params, AError);
}

quint32 GetFileCheckSum(const QString& AFileName)
{
    if (AFileName.isEmpty())
        return 0;
    // The time part is read before the lock is taken; only the image checksum is read under it.
    const quint32 seconds = timeCheckSum(lastWriteTime(AFileName));
    const std::lock_guard<std::mutex> lock(checkSumLock);
    try {
        const std::optional<quint32> checkSum = fileImageCheckSum(AFileName);
        // A missing image checksum gives 0 whatever the time.
        return checkSum ? seconds ^ *checkSum : 0;
    } catch (const std::exception&) {
        return 0; // every failure reads as "no checksum"
    }
}

quint32 GetDataCheckSum(const QByteArray& AData, delphi::TDateTime AModified)
{
    QBuffer buffer;
    buffer.setData(AData);
    // The buffer reads the given bytes, so the result matches GetFileCheckSum for that content and
    // time; empty data has no checksum and gives 0.
    buffer.open(QIODevice::ReadOnly);
    const std::optional<quint32> checkSum = ImageCheckSum::compute(buffer);
    return checkSum ? timeCheckSum(AModified) ^ *checkSum : 0;
}

int CompareNumericValues(const delphi::TStrings& AList, int AIndex1, int AIndex2)
{
    const double value1 = numericValue(AList.Strings(AIndex1));
    const double value2 = numericValue(AList.Strings(AIndex2));
    // Ascending order; equal values, including two that do not parse, compare as 0.
    if (value1 < value2)
        return -1;
    return value1 > value2 ? 1 : 0;
}

int CompareNumericValuesDesc(const delphi::TStrings& AList, int AIndex1, int AIndex2)
{
    return -CompareNumericValues(AList, AIndex1, AIndex2);
}

bool PruneHistoryFiles(const QString& AMask, int AKeepCount)
{
    delphi::TStringList copies;
    listHistoryCopies(AMask, copies);
    // Oldest first, since each line carries its last-write time after "=", so deleting from the
    // front keeps the newest copies: 5 copies with AKeepCount 3 lose the two oldest.
    copies.CustomSort(CompareNumericValues);
    bool allDeleted = true;
    // A zero or negative AKeepCount deletes every copy.
    while (copies.Count() > AKeepCount) {
        // The delete is evaluated before allDeleted, so every surplus copy is tried even after a
        // failure; the line is dropped either way, so the loop ends.
        allDeleted = ShellDeleteFile(lineFileName(copies.Strings(0))) && allDeleted;
        copies.Delete(0);
    }
    return allDeleted;
}

bool DeleteHistoryFiles(const QString& AMask)
{
    delphi::TStringList copies;
    listHistoryCopies(AMask, copies);
    bool allDeleted = true;
    for (const QString& line : copies)
        allDeleted = ShellDeleteFile(lineFileName(line)) && allDeleted;
    return allDeleted;
}

bool RenameHistoryFiles(const QString& AMask, const QString& AOldPattern, const QString& ANewPattern)
{
    // An empty pattern renames nothing and reports success.
    if (AOldPattern.isEmpty())
        return true;
    delphi::TStringList copies;
    listHistoryCopies(AMask, copies);
    // Equals the start of each absolute line, since the scan's base is this same folder with its
    // delimiter.
    const QString folder = IncludeTrailingSlash(maskFolder(AMask));
    bool allMoved = true;
    for (const QString& line : copies) {
        const QString oldPath = lineFileName(line);
        // The pattern may be a bare name or a whole prefix path, but a match that lies
        // entirely in the folder part never counts: only the file's own name changes.
        const qsizetype firstReachingName = std::max<qsizetype>(0, folder.size() - AOldPattern.size() + 1);
        // Only the first such match is replaced.
        const qsizetype position = oldPath.indexOf(AOldPattern, firstReachingName);
        if (position < 0)
            continue;
        const QString newPath = QString(oldPath).replace(position, AOldPattern.size(), ANewPattern);
        // A replacement that leaves the path unchanged moves nothing.
        if (newPath != oldPath)
            allMoved = platform::fs::renameFile(oldPath, newPath) && allMoved;
    }
    return allMoved;
}

QString FindFirstFileName(const QString& AMask)
{
    const QString folder = maskFolder(AMask);
    const QString pattern = maskName(AMask);
    // A mask without a folder searches the current folder, as the platform's search does.
    const QStringList names =
        platform::fs::entryNames(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
    // Where letter case alone tells names apart, the exact spelling wins, as in path resolution.
    if (names.contains(pattern))
        return folder + pattern;
    // Otherwise the first entry in listing order that matches the mask without regard to case
    // wins; an empty string means none does.
    for (const QString& name : names) {
        if (matchesMask(name, pattern))
            return folder + name;
    }
    return QString();
}

int ShellFileOperation(unsigned AFunc, const QString& AFrom, const QString& ATo, unsigned AFlags)
{
    Q_UNUSED(ATo);
    Q_UNUSED(AFlags);
    // ATo and AFlags are ignored; any code other than FO_DELETE reports ENOTSUP.
    if (AFunc != FO_DELETE)
        return ENOTSUP;
    if (!platform::fs::exists(AFrom))
        return ENOENT;
    // A failed removal reports EACCES whatever its cause.
    return platform::fs::removeFile(AFrom) ? 0 : EACCES;
}

bool ShellDeleteFile(const QString& AFileName)
{
    // A path that is no file, including one that does not exist, counts as deleted and is left as
    // it is.
    if (!platform::fs::isFile(AFileName))
        return true;
    return ShellFileOperation(FO_DELETE, AFileName, QString(),
                              FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI) == 0;
}
