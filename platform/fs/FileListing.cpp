#include "platform/fs/FileListing.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform::fs {
namespace {
// Names on the disk are UTF-8; one of ASCII alone, the usual kind, skips the decoder.
QString decodedName(const char* raw)
{
    const char* end = raw;
    bool ascii = true;
    for (; *end; ++end)
        ascii = ascii && static_cast<unsigned char>(*end) < 0x80;
    return ascii ? QString::fromLatin1(raw, end - raw) : QFile::decodeName(raw);
}
} // namespace

std::optional<QStringList> regularFileNames(const QString& resolved, bool withHidden)
{
    DIR* folder = ::opendir(QFile::encodeName(resolved).constData());
    if (!folder)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.' && !withHidden)
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info = {};
            regular = ::fstatat(::dirfd(folder), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (regular)
            names.append(decodedName(entry->d_name));
    }
    ::closedir(folder);
    return names;
}

} // namespace platform::fs
