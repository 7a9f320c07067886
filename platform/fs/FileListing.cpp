#include "platform/fs/FileListing.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::fs {
namespace {
bool isAscii(std::string_view name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

std::optional<QStringList> regularFileNames(const QString& resolved, bool withHidden)
{
    DIR* folder = ::opendir(QFile::encodeName(resolved).constData());
    if (!folder)
        return std::nullopt;
    // The names one after another in one buffer, each with its end.
    std::string buffer;
    std::vector<size_t> ends;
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
            const std::string_view name(entry->d_name);
            ascii = ascii && isAscii(name);
            buffer.append(name);
            ends.push_back(buffer.size());
        }
    }
    ::closedir(folder);
    std::vector<std::string_view> raw;
    raw.reserve(ends.size());
    for (size_t index = 0, start = 0; index < ends.size(); start = ends[index++])
        raw.emplace_back(buffer.data() + start, ends[index] - start);
    QStringList names;
    names.reserve(qsizetype(raw.size()));
    // Names on the disk are UTF-8. Those of ASCII alone, the usual kind, sort as bytes in the
    // order their decoded names sort in and need no decoder.
    if (ascii) {
        std::sort(raw.begin(), raw.end());
        for (const std::string_view name : raw)
            names.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
        return names;
    }
    for (const std::string_view name : raw)
        names.append(QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform::fs
