/*
 * chmlib-backed storage for help files on disk. Each open call of the provider makes a new
 * ChmLibStorage and gives null when chmlib cannot open the file. The storage changes chmlib's
 * "/a/b.htm" paths into the reader's "a\b.htm" form when listing, and back again when reading.
 */
#include "formats/CHMStorage.h"

#include "platform/chm/ChmArchive.h"
#include "platform/fs/FileSystem.h"

namespace formats {
namespace {

class ChmLibStorage : public ChmStorage
{
public:
    bool open(const QString& fileName) { return m_archive.open(fileName); }

    QList<ChmStorageEntry> files() override
    {
        // Each path is moved into chmStoragePath, which changes it without a copy.
        QList<platform::chm::ChmEntry> found = m_archive.files();
        QList<ChmStorageEntry> entries;
        entries.reserve(found.size());
        for (platform::chm::ChmEntry& entry : found)
            entries.append({chmStoragePath(std::move(entry.path)), entry.size});
        return entries;
    }

    std::optional<QByteArray> read(const QString& path) override { return m_archive.read(chmLibPath(path)); }

private:
    platform::chm::ChmArchive m_archive;
};

class ChmLibStorageProvider : public ChmStorageProvider
{
public:
    bool fileExists(const QString& fileName) override
    {
        // The name gets "/" delimiters and is resolved before the regular-file check.
        return platform::fs::isFile(platform::fs::resolvePath(platform::fs::toSlashes(fileName)));
    }

    std::unique_ptr<ChmStorage> open(const QString& fileName) override
    {
        auto storage = std::make_unique<ChmLibStorage>();
        if (!storage->open(fileName))
            return nullptr;
        return storage;
    }
};

} // namespace

std::shared_ptr<ChmStorageProvider> chmLibStorageProvider()
{
    return std::make_shared<ChmLibStorageProvider>();
}

QString chmStoragePath(QString chmLibPath)
{
    qsizetype start = 0;
    // Every leading slash is dropped, so "//a/b.htm" becomes "a\b.htm".
    while (start < chmLibPath.size() && chmLibPath[start] == u'/')
        ++start;
    // A path of its own is changed where it lies.
    chmLibPath.remove(0, start);
    chmLibPath.replace(u'/', u'\\');
    return chmLibPath;
}

QString chmLibPath(const QString& storagePath)
{
    QString path = storagePath;
    path.replace(u'\\', u'/');
    // Exactly one leading slash is added when missing, so "a\b.htm" becomes "/a/b.htm".
    return path.startsWith(u'/') ? path : u'/' + path;
}

} // namespace formats
