#pragma once

#include "formats/CHMStorage.h"

#include <QMap>
#include <QtEndian>
#include <utility>

// Help files held in memory for the compiled-help reader, and the byte layouts of their
// system files built by hand.
namespace chmtest {

using ChmFiles = QList<std::pair<QString, QByteArray>>;

class FakeChmStorage : public formats::ChmStorage
{
public:
    explicit FakeChmStorage(ChmFiles files) : m_files(std::move(files)) {}

    QList<formats::ChmStorageEntry> files() override
    {
        QList<formats::ChmStorageEntry> entries;
        for (const auto& [path, data] : m_files)
            entries.append({path, quint64(data.size())});
        return entries;
    }

    std::optional<QByteArray> read(const QString& path) override
    {
        for (const auto& [name, data] : m_files) {
            if (name.compare(path, Qt::CaseInsensitive) == 0)
                return data;
        }
        return std::nullopt;
    }

private:
    ChmFiles m_files;
};

// Help files by name; opens count how often a file was opened.
class FakeChmProvider : public formats::ChmStorageProvider
{
public:
    void add(const QString& fileName, ChmFiles files) { m_helpFiles.insert(fileName, std::move(files)); }

    bool fileExists(const QString& fileName) override { return m_helpFiles.contains(fileName); }

    std::unique_ptr<formats::ChmStorage> open(const QString& fileName) override
    {
        ++opens[fileName];
        if (!m_helpFiles.contains(fileName))
            return nullptr;
        return std::make_unique<FakeChmStorage>(m_helpFiles.value(fileName));
    }

    QMap<QString, int> opens;

private:
    QMap<QString, ChmFiles> m_helpFiles;
};

inline QByteArray word(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray dword(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A "#SYSTEM" text entry: code, length, bytes.
inline QByteArray systemText(quint16 code, const QByteArray& text)
{
    return word(code) + word(quint16(text.size())) + text;
}

// A "#SYSTEM" locale entry.
inline QByteArray systemLocale(quint32 lcid)
{
    return word(4) + word(36) + dword(lcid) + QByteArray(32, '\0');
}

// A strings table and the offsets of its texts.
class ChmStrings
{
public:
    ChmStrings() : m_table(1, '\0') {}

    quint32 add(const QByteArray& text)
    {
        const quint32 offset = quint32(m_table.size());
        m_table += text + '\0';
        return offset;
    }
    const QByteArray& table() const { return m_table; }

private:
    QByteArray m_table;
};

// One "#WINDOWS" entry of 196 bytes; fields by their offset in the entry.
class ChmWindowBytes
{
public:
    ChmWindowBytes() : m_entry(196, '\0') {}

    ChmWindowBytes& set(int offset, quint32 value)
    {
        qToLittleEndian(value, m_entry.data() + offset);
        return *this;
    }
    const QByteArray& bytes() const { return m_entry; }

private:
    QByteArray m_entry;
};

} // namespace chmtest
