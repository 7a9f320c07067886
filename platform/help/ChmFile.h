#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct chmFile;

namespace platform::help {

// A compiled help file read through chmlib: its pages, pictures and style sheets by their
// path inside the file, such as "/intro.htm".
class ChmFile
{
public:
    ChmFile() = default;
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    // "\" and letter case of the name are resolved as everywhere; false when it is no
    // compiled help file.
    bool open(const QString& fileName);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    QString fileName() const { return m_fileName; }

    // A path without a leading "/" counts from the root. Nothing for a missing object or one
    // too large to be a page or picture.
    std::optional<QByteArray> read(const QString& path) const;
    // The HTML pages the file holds, in the file's order.
    QStringList pages() const;
    // The page the file opens with: the default topic it names, else its first page; empty
    // for a file without pages.
    QString defaultTopic() const;

private:
    chmFile* m_file = nullptr;
    QString m_fileName;
};

} // namespace platform::help
