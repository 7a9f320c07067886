#include "platform/fs/FileListing.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform::fs {
namespace {
bool isAscii(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

std::optional<QStringList> regularFileNames(const QString& resolved, bool withHidden)
{
    DIR* folder = ::opendir(QFile::encodeName(resolved).constData());
    if (!folder)
        return std::nullopt;
    std::vector<std::string> raw;
    bool ascii = true;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.' && !withHidden)
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info = {};
            regular = ::fstatat(::dirfd(folder), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (regular) {
            raw.emplace_back(entry->d_name);
            ascii = ascii && isAscii(raw.back());
        }
    }
    ::closedir(folder);
    QStringList names;
    names.reserve(qsizetype(raw.size()));
    // Names on the disk are UTF-8. Those of ASCII alone, the usual kind, sort as bytes in the
    // order their decoded names sort in and need no decoder.
    if (ascii) {
        std::sort(raw.begin(), raw.end());
        for (const std::string& name : raw)
            names.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
        return names;
    }
    for (const std::string& name : raw)
        names.append(QFile::decodeName(name.c_str()));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform::fs
