#pragma once

// Settings files of "[Section]" headers and "Name=Value" lines. Names of sections and keys
// compare without case; the first of equal names wins. Lines starting with ";", lines
// without "=" and keys before the first section are skipped. Written back, the sections
// and keys keep their order and values are written as they are: nothing is escaped.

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
    // The section's keys and values in file order; empty when the section is missing.
    std::vector<std::pair<QString, QString>> ReadSectionValues(const QString& ASection) const;

    // Replaces the first value of that name or appends it; a missing section is appended.
    void WriteString(const QString& ASection, const QString& AName, const QString& AValue);
    void EraseSection(const QString& ASection);
    // Writes every section with CR LF line ends: in the program's 8-bit code page when it
    // holds every character, else as UTF-8 after a byte-order mark. False when the file
    // cannot be written.
    bool UpdateFile(const QString& AFileName) const;

private:
    struct Section
    {
        QString Name;
        std::vector<std::pair<QString, QString>> Values;
    };

    TQZIniFile() = default;
    void Parse(QByteArrayView ABytes);
    const Section* FindSection(const QString& ASection) const;
    Section* FindSection(const QString& ASection);
    const QString* FindValue(const QString& ASection, const QString& AName) const;

    std::vector<Section> FSections;
};
