#include "core/QZRelativePathExpander.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"

#include <algorithm>

namespace {

// Names that the expansion drops or climbs by, so appending them is not the same.
bool IsPlainName(QStringView AFileName)
{
    return !AFileName.isEmpty() && AFileName != u"." && AFileName != u"..";
}

} // namespace

QString TQZRelativePathExpander::Expand(const QString& APath)
{
    const QChar* const begin = APath.constData();
    const QChar* nameStart = begin + APath.size();
    while (nameStart != begin && nameStart[-1] != u'\\' && nameStart[-1] != u'/')
        --nameStart;
    const QStringView folder(begin, nameStart);
    const QStringView fileName(nameStart, begin + APath.size());
    if (folder.isEmpty() || !IsPlainName(fileName))
        return ExpandRelativePath(FReferenceFile, APath);
    if (FExpandedFolder.isEmpty() || folder != FFolder) {
        FFolder = folder.toString();
        FExpandedFolder = ExpandRelativePath(FReferenceFile, FFolder);
    }
    if (FExpandedFolder.isEmpty() || !IsPathDelimiter(FExpandedFolder.back()))
        return ExpandRelativePath(FReferenceFile, APath);
    // Written in place: a path is made for every file of a listing.
    QString path(FExpandedFolder.size() + fileName.size(), Qt::Uninitialized);
    QChar* target = std::copy(FExpandedFolder.cbegin(), FExpandedFolder.cend(), path.data());
    std::copy(fileName.begin(), fileName.end(), target);
    return path;
}
