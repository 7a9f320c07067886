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

// A name with its first eight bytes as a number that orders as the bytes do; names hold no
// zero byte, so a short name's padding sorts it before its longer twins.
struct SortEntry
{
    quint64 prefix;
    std::string_view name;
};

quint64 prefixOf(std::string_view name)
{
    quint64 prefix = 0;
    for (size_t index = 0; index < 8; ++index)
        prefix = prefix << 8 | (index < name.size() ? static_cast<unsigned char>(name[index]) : 0u);
    return prefix;
}

void sortAsBytes(std::vector<std::string_view>& names)
{
    std::vector<SortEntry> entries;
    entries.reserve(names.size());
    for (const std::string_view name : names)
        entries.push_back({prefixOf(name), name});
    std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : a.name < b.name;
    });
    for (size_t index = 0; index < entries.size(); ++index)
        names[index] = entries[index].name;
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
        sortAsBytes(raw);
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
