/*
 * Fills a TQZFileDictionary from a folder walk. WalkScanDir finds each file once, and fileInfo
 * reads its last-write time, size and attributes into a record that is added under a relative or
 * absolute key.
 */
#include "core/QZFileUtilsEx.h"

#include "core/QZFileUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"

namespace {

quint32 attributesOf(const QString& path, const QString& name)
{
    // Example: a read-only ".cfg" file gives 0x03; a file with neither bit set gets faQZNormal
    // alone.
    quint32 attributes = 0;
    if (platform::fs::isReadOnly(path))
        attributes |= faQZReadOnly;
    if (name.startsWith(u'.'))
        attributes |= faQZHidden;
    return attributes == 0 ? faQZNormal : attributes;
}

TQZFileInfoValue fileInfo(const QString& baseDir, const TQZScanHit& hit)
{
    const QString path = hit.Folder + hit.Name;
    const std::optional<QDateTime> modified = platform::fs::lastModified(path);
    TQZFileInfoValue info;
    // The record always holds the absolute name, whether or not the key does.
    info.AbsoluteFileName = baseDir + hit.RelativeName;
    info.RelativeFileName = hit.RelativeName;
    info.FileDate = modified ? delphi::FromQDateTime(*modified) : 0.0;
    info.Size = platform::fs::fileSize(path).value_or(0);
    info.Attributes = attributesOf(path, hit.Name);
    return info;
}

} // namespace

void TQZFileDictionary::ScanDirWithAttributes(const QString& APath, const QString& AFilter, bool ARecursive,
                                              bool AAbsolute)
{
    // Cleared first, so records from an earlier scan never mix in.
    Clear();
    const QString baseDir = IncludeTrailingSlash(APath);
    // This scan has no error record: a folder that cannot be read leaves the dictionary empty.
    WalkScanDir(baseDir, AFilter, ARecursive, [&](const TQZScanHit& hit) {
        const QString key = (AAbsolute ? baseDir : QString()) + hit.RelativeName;
        Add(key, fileInfo(baseDir, hit));
    });
}
