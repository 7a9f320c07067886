/*
 * Reads a settings file into an ordered list of sections, each an ordered list of name and value
 * pairs, and can write that list back whole. Parse builds the list once from the bytes. Lookups go
 * through FindSection and FindValue, which compare names without case. WriteString and
 * EraseSection change only the list in memory, so nothing reaches the disk until UpdateFile.
 * UpdateFile writes either the code page or UTF-8 after a mark, and Parse recognises both, so a
 * written file reads back.
 */
#include "core/QZIniFile.h"

#include "platform/codepage/CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringView>

namespace {

// Ordinal comparison that ignores case, used for every section and key name, so "[Main]" and
// "[MAIN]" are one section.
bool sameIniName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TQZIniFile::TQZIniFile(const QString& AFileName)
{
    QFile file(AFileName);
    if (file.open(QIODevice::ReadOnly))
        Parse(file.readAll());
}

TQZIniFile TQZIniFile::FromBytes(QByteArrayView ABytes)
{
    TQZIniFile ini;
    ini.Parse(ABytes);
    return ini;
}

void TQZIniFile::Parse(QByteArrayView ABytes)
{
    QString text = ABytes.startsWith("\xEF\xBB\xBF")
                       ? QString::fromUtf8(ABytes.sliced(3))
                       : platform::codepage::toUnicode(ABytes, platform::codepage::ansiCodePage());
    // Turning every CR into LF lets CR LF, LF and a lone CR split alike; the empty lines this
    // creates are skipped as blank below.
    text.replace(u'\r', u'\n');
    Section* current = nullptr;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[')) {
            const qsizetype end = trimmed.indexOf(u']');
            // Takes the text between "[" and the first "]", or up to the end when "]" is missing,
            // then trims it: "[ Main ]" and "[Main" both give "Main".
            const QString name = trimmed.sliced(1, (end < 0 ? trimmed.size() : end) - 1).trimmed().toString();
            current = nullptr;
            // A repeated header reuses the section already read, so its keys merge into the
            // earlier one and no two sections share a name.
            for (Section& section : FSections) {
                if (sameIniName(section.Name, name))
                    current = &section;
            }
            if (!current)
                current = &FSections.emplace_back(Section{name, {}});
            continue;
        }
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; both sides are
        // trimmed, so a value's outer spaces do not survive a write and reread.
        const qsizetype equals = trimmed.indexOf(u'=');
        if (!current || equals < 0)
            continue;
        const QStringView name = trimmed.first(equals).trimmed();
        bool known = false;
        for (const auto& value : current->Values)
            known = known || sameIniName(value.first, name);
        if (!known)
            current->Values.emplace_back(name.toString(), trimmed.sliced(equals + 1).trimmed().toString());
    }
}

TQZIniFile::Section* TQZIniFile::FindSection(const QString& ASection)
{
    for (Section& section : FSections) {
        if (sameIniName(section.Name, ASection))
            return &section;
    }
    return nullptr;
}

const TQZIniFile::Section* TQZIniFile::FindSection(const QString& ASection) const
{
    for (const Section& section : FSections) {
        if (sameIniName(section.Name, ASection))
            return &section;
    }
    return nullptr;
}

// Returns a pointer into FSections, valid only until WriteString or EraseSection next changes the
// vectors.
const QString* TQZIniFile::FindValue(const QString& ASection, const QString& AName) const
{
    const Section* section = FindSection(ASection);
    if (!section)
        return nullptr;
    for (const auto& value : section->Values) {
        if (sameIniName(value.first, AName))
            return &value.second;
    }
    return nullptr;
}

bool TQZIniFile::SectionExists(const QString& ASection) const
{
    return FindSection(ASection) != nullptr;
}

bool TQZIniFile::ValueExists(const QString& ASection, const QString& AName) const
{
    return FindValue(ASection, AName) != nullptr;
}

QString TQZIniFile::ReadString(const QString& ASection, const QString& AName, const QString& ADefault) const
{
    const QString* value = FindValue(ASection, AName);
    return value ? *value : ADefault;
}

std::vector<std::pair<QString, QString>> TQZIniFile::ReadSectionValues(const QString& ASection) const
{
    const Section* section = FindSection(ASection);
    return section ? section->Values : std::vector<std::pair<QString, QString>>();
}

// An existing key keeps its stored spelling and only its value changes: with "Key=1" read, writing
// "KEY" as 2 leaves the line "Key=2".
void TQZIniFile::WriteString(const QString& ASection, const QString& AName, const QString& AValue)
{
    Section* section = FindSection(ASection);
    if (!section)
        section = &FSections.emplace_back(Section{ASection, {}});
    for (auto& value : section->Values) {
        if (sameIniName(value.first, AName)) {
            value.second = AValue;
            return;
        }
    }
    section->Values.emplace_back(AName, AValue);
}

void TQZIniFile::EraseSection(const QString& ASection)
{
    // Removes the section and every key in it; a missing section is no error.
    std::erase_if(FSections, [&](const Section& section) { return sameIniName(section.Name, ASection); });
}

bool TQZIniFile::UpdateFile(const QString& AFileName) const
{
    QString text;
    for (const Section& section : FSections) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += u'[' + section.Name + QStringLiteral("]\r\n");
        for (const auto& [name, value] : section.Values)
            text += name + u'=' + value + QStringLiteral("\r\n");
    }
    const int codePage = platform::codepage::ansiCodePage();
    bool singleByte = true;
    // One character outside the code page switches the whole file to UTF-8, since the mark can
    // only start the file.
    for (const QChar c : text)
        singleByte = singleByte && platform::codepage::isSingleByteChar(c, codePage);
    const QByteArray bytes = singleByte ? platform::codepage::fromUnicode(text, codePage)
                                        : QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QSaveFile file(AFileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open
    // or a short write skips commit and leaves the old file as it was. An empty list writes an
    // empty file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
