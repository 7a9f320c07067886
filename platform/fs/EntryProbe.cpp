#include "platform/fs/EntryProbe.h"

#include <QFile>
#include <sys/stat.h>

namespace platform::fs {

bool entryExists(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace platform::fs
