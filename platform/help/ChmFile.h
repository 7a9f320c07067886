#pragma once

#include "platform/chm/ChmArchive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::help {

// A compiled help file as the help window reads it: its pages, pictures and style sheets by
// their path inside the file, such as "/intro.htm".
class ChmFile
{
public:
    // "\" and letter case of the name are resolved as everywhere; false when it is no
    // compiled help file.
    bool open(const QString& fileName) { return m_archive.open(fileName); }
    void close() { m_archive.close(); }
    bool isOpen() const { return m_archive.isOpen(); }
    QString fileName() const { return m_archive.fileName(); }

    // A path without a leading "/" counts from the root. Nothing for a missing object or one
    // too large to be a page or picture.
    std::optional<QByteArray> read(const QString& path) const { return m_archive.read(path); }
    // The HTML pages the file holds, in the file's order.
    QStringList pages() const;
    // The page the file opens with: the default topic it names, else its first page; empty
    // for a file without pages.
    QString defaultTopic() const;

private:
    chm::ChmArchive m_archive;
};

} // namespace platform::help
