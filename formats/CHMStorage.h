#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// What the compiled-help reader needs of a help file's container: its internal files with
// their sizes, and one of them read whole. Paths use "\" between levels and have no leading
// delimiter ("a\b.htm").
namespace formats {

struct ChmStorageEntry
{
    QString path;
    quint64 size = 0;
};

} // namespace formats

// A listing grows by moving its entries as bytes.
Q_DECLARE_TYPEINFO(formats::ChmStorageEntry, Q_RELOCATABLE_TYPE);

namespace formats {

class ChmStorage
{
public:
    virtual ~ChmStorage() = default;
    virtual QList<ChmStorageEntry> files() = 0;
    // Nothing for a missing or unreadable file.
    virtual std::optional<QByteArray> read(const QString& path) = 0;
};

// Opens help files as storages; the reader opens the file again for every read.
class ChmStorageProvider
{
public:
    virtual ~ChmStorageProvider() = default;
    virtual bool fileExists(const QString& fileName) = 0;
    // Null when the file cannot be opened as a compiled help file.
    virtual std::unique_ptr<ChmStorage> open(const QString& fileName) = 0;
};

// Help files on disk through chmlib.
std::shared_ptr<ChmStorageProvider> chmLibStorageProvider();

// chmlib's "/a/b.htm" as the reader names it, "a\b.htm"; and back.
QString chmStoragePath(QString chmLibPath);
QString chmLibPath(const QString& storagePath);

} // namespace formats
