/*
 * Shared helpers for the driver's commands. They escape control characters so text prints on one
 * line, and they read and write RVF documents. Loading reports failure by throwing; saving reports
 * it on the error stream and returns false.
 */
#include "tools/topicdrv/Command.h"

#include "platform/fs/FileSystem.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFStream.h"
#include "topic/QZTopicDocument.h"

namespace {

// Each control character with the two-character sequence that stands for it in printed text.
// VisibleText and TextOfVisible use this table in opposite directions.
const QList<QPair<QChar, QString>> Escapes = {
    {QChar(0x1B), QStringLiteral("\\e")},
    {QLatin1Char('\r'), QStringLiteral("\\r")},
    {QLatin1Char('\n'), QStringLiteral("\\n")},
    {QLatin1Char('\t'), QStringLiteral("\\t")},
};

} // namespace

QString VisibleText(const QString& text)
{
    QString visible = text;
    for (const auto& [character, escape] : Escapes)
        visible.replace(character, escape);
    return visible;
}

QString QuotedVisible(const QString& text)
{
    return QLatin1Char('"') + VisibleText(text) + QLatin1Char('"');
}

// Turns each escape sequence back into its character, so the printed a\tb becomes a, a tab and b.
QString TextOfVisible(const QString& text)
{
    QString plain = text;
    for (const auto& [character, escape] : Escapes)
        plain.replace(escape, QString(character));
    return plain;
}

void LoadDocumentFile(TQZTopicDocument& document, const QString& fileName)
{
    const std::optional<QByteArray> bytes = platform::fs::readFile(fileName);
    if (!bytes)
        throw rv::ERVFError(QStringLiteral("Cannot read %1").arg(fileName));
    rv::LoadRVFFromBytes(document.RVData(), *bytes, document.RVFOptions);
    // The freshly loaded content starts with an empty undo history.
    document.RVEditor().ClearUndo();
}

bool SaveDocumentFile(const TQZTopicDocument& document, const QString& fileName, QTextStream& err)
{
    if (platform::fs::writeFile(fileName, rv::SaveRVFToBytes(document.RVData(), document.RVFOptions)))
        return true;
    err << "cannot write " << fileName << "\n";
    return false;
}
