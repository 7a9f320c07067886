/*
 * Recognizes the side files Subversion leaves beside a conflicted file by their extension alone,
 * and filters them out of a file list while keeping the other names in order.
 */
#include "vcs/QZSvnSideFiles.h"

#include <QFileInfo>

bool IsSvnConflictSideFile(const QString& AFileName)
{
    const QString name = QFileInfo(AFileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot).toLower();
    if (extension == QLatin1String(".mine") || extension == QLatin1String(".edited"))
        return true;
    if (!extension.startsWith(QLatin1String(".r")))
        return false;
    // The whole number, so that revisions above 99999 count too; "0123" is no revision.
    bool isNumber = false;
    const qulonglong revision = extension.mid(2).toULongLong(&isNumber);
    // The extension is lowercased first, so "a.R7" matches as ".r7"; a bare ".r" or ".rx" fails to
    // parse and stays an ordinary file.
    return isNumber && extension == QLatin1String(".r") + QString::number(revision);
}

QStringList WithoutSvnConflictSideFiles(const QStringList& AFileNames)
{
    QStringList kept;
    for (const QString& fileName : AFileNames)
        if (!IsSvnConflictSideFile(fileName))
            kept << fileName;
    return kept;
}
