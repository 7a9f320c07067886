/*
 * Converts one sessions-list entry to its stored text, reads it back from that text, and writes it
 * as XML. The text form is built as name=value pairs joined by tabs, and each value is flattened
 * onto one line. EntryLines parses that text, and its Count clamps the stored counts, so a damaged
 * entry never sizes the lists beyond the class limits.
 */
#include "session/QZSessionNode.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "project/xml/XmlDocument.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The file count used when the text stores none, or stores one that is not a number.
constexpr int kDefaultFileCount = 2;

QString flagText(bool AValue)
{
    return AValue ? QStringLiteral("1") : QStringLiteral("0");
}

QString xmlBoolean(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

// A value may not end its line early.
QString singleLine(QString AValue)
{
    for (QChar& c : AValue) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return AValue;
}

// The stored lines by their case-folded names; the first line of a name wins.
class EntryLines
{
public:
    // Each tab becomes a line break before the split, so text with tab-ended pairs and text with
    // line breaks are read alike. A line without "=" is skipped. For "a=b=c" the name is "a" and
    // the value is "b=c".
    explicit EntryLines(const QString& AText)
    {
        QString text = AText;
        text.replace(u'\t', QStringLiteral("\r\n"));
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            const qsizetype separator = line.indexOf(u'=');
            if (separator < 0)
                continue;
            const QString name = line.left(separator).toCaseFolded();
            if (!FValues.contains(name))
                FValues.insert(name, line.mid(separator + 1));
        }
    }

    QString Value(const QString& AName) const { return FValues.value(AName.toCaseFolded()); }
    int Number(const QString& AName, int ADefault) const
    {
        return delphi::StrToIntDef(Value(AName), ADefault);
    }
    // A count that is not a number gives the default; one below zero counts as zero, one
    // above the most ever written as that most.
    int Count(const QString& AName, int ADefault, int AMost) const
    {
        return std::clamp(Number(AName, ADefault), 0, AMost);
    }
    // Only the exact value "1" is true; "true", " 1" and a missing name are all false.
    bool Flag(const QString& AName) const { return Value(AName) == QLatin1String("1"); }

private:
    QHash<QString, QString> FValues;
};

} // namespace

// QList::resize fills Readonly with false, so each file starts out writable.
TSessionNode::TSessionNode(TSessionNodeType AType, int AFileCount) : SessionType(AType)
{
    Files.resize(AFileCount);
    Readonly.resize(AFileCount);
}

QString TSessionNode::SaveToString() const
{
    QStringList lines;
    const auto add = [&lines](const QString& AName, const QString& AValue) {
        lines << AName + u'=' + singleLine(AValue);
    };
    add(QStringLiteral("title"), Title);
    add(QStringLiteral("date"), QString::number(Date));
    add(QStringLiteral("pinned"), flagText(Pinned));
    // The stored count is the real length of Files. LoadFromString clamps it to kMaxFiles.
    add(QStringLiteral("filecount"), QString::number(Files.size()));
    for (qsizetype index = 0; index < Files.size(); ++index) {
        add(QStringLiteral("file%1").arg(index), Files[index]);
        // QList::value gives false for an index past the end of Readonly, so a shorter Readonly
        // cannot read out of range.
        add(QStringLiteral("readonly%1").arg(index), flagText(Readonly.value(index)));
    }
    add(QStringLiteral("options"), QString::number(Options));
    if (!LastIndex.isEmpty())
        add(QStringLiteral("lastindex"), LastIndex);
    add(QStringLiteral("deepl.source"), DeepL_Source);
    add(QStringLiteral("deepl.target"), DeepL_Target);
    add(QStringLiteral("deepl.glossary"), DeepL_ApiGlossary);
    if (!DeepL_LocalGlossaries.isEmpty()) {
        // Only the first kMaxLocalGlossaries paths are written, so the stored count never exceeds
        // what LoadFromString accepts.
        const qsizetype glossaries = std::min<qsizetype>(DeepL_LocalGlossaries.size(), kMaxLocalGlossaries);
        add(QStringLiteral("deepl.protected"), QString::number(glossaries));
        for (qsizetype index = 0; index < glossaries; ++index)
            add(QStringLiteral("deepl.protected%1").arg(index), DeepL_LocalGlossaries[index]);
    }
    // The trailing tab ends the last pair as well, so every pair is closed by a tab.
    return lines.join(u'\t') + u'\t';
}

void TSessionNode::LoadFromString(const QString& AText)
{
    const EntryLines lines(AText);
    Title = lines.Value(QStringLiteral("title"));
    // An entry with no readable date gets the whole-day part of delphi::Date().
    Date = lines.Number(QStringLiteral("date"), int(std::floor(delphi::Date())));
    Pinned = lines.Flag(QStringLiteral("pinned"));
    // For example, "7" gives 3, "-2" gives 0 and "x" gives 2.
    const int fileCount = lines.Count(QStringLiteral("filecount"), kDefaultFileCount, kMaxFiles);
    Files.resize(fileCount);
    Readonly.resize(fileCount);
    for (int index = 0; index < fileCount; ++index) {
        Files[index] = lines.Value(QStringLiteral("file%1").arg(index));
        Readonly[index] = lines.Flag(QStringLiteral("readonly%1").arg(index));
    }
    // Values missing from the text are read as empty strings or zero here rather than keeping the
    // entry's old values.
    Options = lines.Number(QStringLiteral("options"), 0);
    LastIndex = lines.Value(QStringLiteral("lastindex"));
    DeepL_Source = lines.Value(QStringLiteral("deepl.source"));
    DeepL_Target = lines.Value(QStringLiteral("deepl.target"));
    DeepL_ApiGlossary = lines.Value(QStringLiteral("deepl.glossary"));
    DeepL_LocalGlossaries.clear();
    // A missing "deepl.protected" count gives 0, so no glossary paths are read.
    const int glossaryCount = lines.Count(QStringLiteral("deepl.protected"), 0, kMaxLocalGlossaries);
    for (int index = 0; index < glossaryCount; ++index)
        DeepL_LocalGlossaries << lines.Value(QStringLiteral("deepl.protected%1").arg(index));
}

void TSessionNode::SaveToXML(xml::Element& AElement) const
{
    AElement.addTextElement(QStringLiteral("Title"), Title);
    AElement.addTextElement(QStringLiteral("Type"), QString::number(SessionType));
    // XML booleans are "true" and "false", unlike the "1" and "0" flags of the text form.
    AElement.addTextElement(QStringLiteral("Pinned"), xmlBoolean(Pinned));
    AElement.addTextElement(QStringLiteral("Date"), QString::number(Date));
    AElement.addTextElement(QStringLiteral("Options"), QString::number(Options));
    xml::Element* columns = AElement.addElement(QStringLiteral("Columns"));
    for (qsizetype index = 0; index < Files.size(); ++index) {
        xml::Element* file = columns->addTextElement(QStringLiteral("File"), Files[index]);
        // The attribute is added only for read-only files; a writable file has no attribute at
        // all.
        if (Readonly.value(index))
            file->setAttribute(QStringLiteral("Readonly"), xmlBoolean(true));
    }
    xml::Element* deepL = AElement.addElement(QStringLiteral("DeepL"));
    deepL->addTextElement(QStringLiteral("SourceLang"), DeepL_Source);
    deepL->addTextElement(QStringLiteral("TargetLang"), DeepL_Target);
    deepL->addTextElement(QStringLiteral("ApiGlossary"), DeepL_ApiGlossary);
    // The LocalGlossaries element is left out when there are no paths.
    if (DeepL_LocalGlossaries.isEmpty())
        return;
    xml::Element* glossaries = deepL->addElement(QStringLiteral("LocalGlossaries"));
    for (const QString& path : DeepL_LocalGlossaries)
        glossaries->addTextElement(QStringLiteral("File"), path);
}
