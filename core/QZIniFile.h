#pragma once

// Settings files of "[Section]" headers and "Name=Value" lines, read once and never
// written. Names of sections and keys compare without case; the first of equal names
// wins. Lines starting with ";", lines without "=" and keys before the first section are
// skipped.

#include <QByteArrayView>
#include <QString>
#include <utility>
#include <vector>

class TQZIniFile
{
public:
    // A missing or unreadable file reads as empty.
    explicit TQZIniFile(const QString& AFileName);
    // UTF-8 after a byte-order mark, else text in the program's 8-bit code page.
    static TQZIniFile FromBytes(QByteArrayView ABytes);

    bool SectionExists(const QString& ASection) const;
    bool ValueExists(const QString& ASection, const QString& AName) const;
    QString ReadString(const QString& ASection, const QString& AName, const QString& ADefault) const;

private:
    struct Section
    {
        QString Name;
        std::vector<std::pair<QString, QString>> Values;
    };

    TQZIniFile() = default;
    void Parse(QByteArrayView ABytes);
    const Section* FindSection(const QString& ASection) const;
    const QString* FindValue(const QString& ASection, const QString& AName) const;

    std::vector<Section> FSections;
};
