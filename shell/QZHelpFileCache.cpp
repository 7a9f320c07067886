/*
 * Keeps a local copy of a help file in a cache folder and names that folder from the XDG cache
 * variable. An existing copy is reused while its size and last-write time both match the
 * original's; otherwise the file is copied again.
 */
#include "shell/QZHelpFileCache.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"

#include <QDir>

QString LocalHelpFileCopy(const QString& AHelpFile, const QString& ACacheFolder)
{
    if (!platform::fs::isFile(AHelpFile) || !platform::fs::makePrivateFolder(ACacheFolder))
        return QString();
    const QString copy = ACacheFolder + u'/' + ExtractFileNameEx(AHelpFile);
    const bool current = platform::fs::isFile(copy) &&
                         platform::fs::fileSize(copy) == platform::fs::fileSize(AHelpFile) &&
                         platform::fs::lastModified(copy) == platform::fs::lastModified(AHelpFile);
    if (current || platform::fs::copyFile(AHelpFile, copy, true))
        return copy;
    return QString();
}

QString HelpFileCacheFolder()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset or empty XDG_CACHE_HOME falls back to the home folder's .cache.
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/lingrove/help");
}
