#include "core/QZRelativePathExpander.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"

namespace {

// Names that the expansion drops or climbs by, so appending them is not the same.
bool IsPlainName(QStringView AFileName)
{
    return !AFileName.isEmpty() && AFileName != u"." && AFileName != u"..";
}

} // namespace

QString TQZRelativePathExpander::Expand(const QString& APath)
{
    const qsizetype nameStart = qMax(APath.lastIndexOf(u'\\'), APath.lastIndexOf(u'/')) + 1;
    const QStringView folder = QStringView(APath).first(nameStart);
    const QStringView fileName = QStringView(APath).sliced(nameStart);
    if (folder.isEmpty() || !IsPlainName(fileName))
        return ExpandRelativePath(FReferenceFile, APath);
    if (FExpandedFolder.isEmpty() || folder != FFolder) {
        FFolder = folder.toString();
        FExpandedFolder = ExpandRelativePath(FReferenceFile, FFolder);
    }
    if (FExpandedFolder.isEmpty() || !IsPathDelimiter(FExpandedFolder.back()))
        return ExpandRelativePath(FReferenceFile, APath);
    QString path;
    path.reserve(FExpandedFolder.size() + fileName.size());
    return path.append(FExpandedFolder).append(fileName);
}
