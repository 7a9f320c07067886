#include "platform/fs/FileListing.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::fs {
namespace {

// A name in the listing's buffer, with its first eight bytes as a number that orders as the
// bytes do; names hold no zero byte, so a short name's padding sorts it before its longer twins.
struct ListedName
{
    quint64 prefix;
    size_t start;
    size_t length;
};

quint64 prefixOf(const char* AName, size_t ALength)
{
    if (ALength >= 8) {
        quint64 bytes = 0;
        std::memcpy(&bytes, AName, 8);
        return qFromBigEndian(bytes);
    }
    quint64 prefix = 0;
    for (size_t index = 0; index < 8; ++index)
        prefix = prefix << 8 | (index < ALength ? static_cast<unsigned char>(AName[index]) : 0u);
    return prefix;
}

// The top bits of all bytes, eight at a time.
bool isAscii(const char* AName, size_t ALength)
{
    quint64 bits = 0;
    size_t index = 0;
    for (; index + 8 <= ALength; index += 8) {
        quint64 word = 0;
        std::memcpy(&word, AName + index, 8);
        bits |= word;
    }
    for (; index < ALength; ++index)
        bits |= static_cast<unsigned char>(AName[index]);
    return (bits & 0x8080808080808080ULL) == 0;
}

QString fromAscii(const char* AName, size_t ALength)
{
    QString name(qsizetype(ALength), Qt::Uninitialized);
    std::copy(AName, AName + ALength, reinterpret_cast<char16_t*>(name.data()));
    return name;
}

} // namespace

std::optional<QStringList> regularFileNames(const QString& resolved, bool withHidden)
{
    DIR* folder = ::opendir(QFile::encodeName(resolved).constData());
    if (!folder)
        return std::nullopt;
    // The names one after another in one buffer.
    std::string buffer;
    std::vector<ListedName> listed;
    bool ascii = true;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.' && !withHidden)
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info = {};
            regular = ::fstatat(::dirfd(folder), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (!regular)
            continue;
        const size_t length = std::strlen(entry->d_name);
        ascii = ascii && isAscii(entry->d_name, length);
        listed.push_back({prefixOf(entry->d_name, length), buffer.size(), length});
        buffer.append(entry->d_name, length);
    }
    ::closedir(folder);
    const auto nameOf = [&buffer](const ListedName& AName) {
        return std::string_view(buffer.data() + AName.start, AName.length);
    };
    QStringList names;
    names.reserve(qsizetype(listed.size()));
    // Names on the disk are UTF-8. Those of ASCII alone, the usual kind, sort as bytes in the
    // order their decoded names sort in and need no decoder.
    if (ascii) {
        std::sort(listed.begin(), listed.end(), [&nameOf](const ListedName& a, const ListedName& b) {
            return a.prefix != b.prefix ? a.prefix < b.prefix : nameOf(a) < nameOf(b);
        });
        for (const ListedName& name : listed)
            names.append(fromAscii(buffer.data() + name.start, name.length));
        return names;
    }
    for (const ListedName& name : listed)
        names.append(QFile::decodeName(QByteArray(buffer.data() + name.start, qsizetype(name.length))));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform::fs
