#include "mt/QZLocalGlossary.h"

#include "core/delphi/StringList.h"
#include "mt/QZProtectedWords.h"

#include <QFile>
#include <map>
#include <optional>

namespace {

// The whole file, or nothing when it cannot be read or is too large.
std::optional<QByteArray> readWordListFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxGlossaryFileSize)
        return std::nullopt;
    // A file that grows while it is read is held to the same limit.
    QByteArray bytes = file.read(kMaxGlossaryFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxGlossaryFileSize)
        return std::nullopt;
    return bytes;
}

// The decoding of the text-list loader: the byte-order mark chooses the encoding, else the
// 8-bit code page applies. Only the decoding: a list would hold every line of the file.
class WordListDecoder : public delphi::TStringList
{
public:
    QString decode(const QByteArray& bytes) { return DecodeText(bytes); }
};

// Lines end at CR, LF or both, as the text-list loader splits them.
template <class Visit> void forEachWordListLine(QStringView text, Visit visit)
{
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'\r' && c != u'\n')
            continue;
        visit(text.sliced(lineStart, at - lineStart));
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        lineStart = at + 1;
    }
    if (lineStart < text.size())
        visit(text.sliced(lineStart));
}

void addWordListEntries(const QString& text, std::map<QString, QString>& entries)
{
    // A file without any tab may separate source and target by "=".
    const bool equalsAsTab = !text.contains(u'\t') && text.contains(u'=');
    const QChar separator = equalsAsTab ? u'=' : u'\t';
    forEachWordListLine(text, [&](QStringView line) {
        const qsizetype split = line.indexOf(separator);
        const QStringView source = split < 0 ? line : line.first(split);
        // An empty source would match everywhere without advancing.
        if (source.isEmpty())
            return;
        QString target = (split < 0 ? line : line.sliced(split + 1)).toString();
        if (equalsAsTab)
            target.replace(u'=', u'\t');
        entries[source.toString()] = std::move(target);
    });
}

} // namespace

TLocalGlossary BuildLocalGlossary(const QStringList& AFileNames)
{
    // Code-unit order: only prefixes must sort before their extensions, and a locale
    // collation could take sources that differ by an ignorable character for one.
    std::map<QString, QString> entries;
    for (const QString& fileName : AFileNames) {
        if (const std::optional<QByteArray> bytes = readWordListFile(fileName))
            addWordListEntries(WordListDecoder().decode(*bytes), entries);
    }
    TLocalGlossary glossary;
    glossary.Sources.reserve(qsizetype(entries.size()));
    glossary.Targets.reserve(qsizetype(entries.size()));
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        glossary.Sources.append(entry->first);
        glossary.Targets.append(kProtectOpenTag + entry->second + kProtectCloseTag);
    }
    return glossary;
}
