#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct chmFile;

namespace platform::chm {

// One file stored in a compiled help file, by its path inside it ("/a/b.htm").
struct ChmEntry
{
    QString path;
    quint64 size = 0;
};

} // namespace platform::chm

// A listing grows by moving its entries as bytes.
Q_DECLARE_TYPEINFO(platform::chm::ChmEntry, Q_RELOCATABLE_TYPE);

namespace platform::chm {

// A compiled help file read through chmlib.
class ChmArchive
{
public:
    // No page, picture, sitemap or index comes near this; a larger object is a damaged file.
    static constexpr quint64 kLargestObject = 64 * 1024 * 1024;

    ChmArchive() = default;
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // "\" and letter case of the name are resolved as everywhere; false when it is no
    // compiled help file.
    bool open(const QString& fileName);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    QString fileName() const { return m_fileName; }

    // The files, ordinary and system ones ("/#SYSTEM"), in the file's order; neither
    // folders nor the container's own "::" streams.
    QList<ChmEntry> files() const;
    // A path without a leading "/" counts from the root. Nothing for a missing object or one
    // larger than kLargestObject.
    std::optional<QByteArray> read(const QString& path) const;

private:
    chmFile* m_file = nullptr;
    QString m_fileName;
};

} // namespace platform::chm
