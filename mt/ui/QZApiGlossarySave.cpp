/*
 * Checks the entry lines of a service glossary and creates it through TQZDeepLConnector.
 * checkApiGlossaryLines cleans the caller's list in place, so the editor can show exactly what was
 * sent. When a glossary is being edited, the new one is created first, and the old one is deleted
 * only after that succeeds.
 */
#include "mt/ui/QZApiGlossarySave.h"

#include "core/delphi/StringList.h"
#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZApiGlossary.h"

#include <set>

namespace {

const QString kGlossarySizeLimit = QStringLiteral("The maximum size limit for a glossary is 10MB and each "
                                                  "source/target text is limited to 1024 UTF-8 bytes.");

// Cleans the lines in place; an empty result means every line passed.
QString checkApiGlossaryLines(QStringList& ALines)
{
    std::set<QString> sources;
    for (qsizetype index = 0; index < ALines.size();) {
        const QString line = ALines[index];
        if (line.trimmed().isEmpty()) {
            ALines.removeAt(index);
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        const QString source = (tab < 0 ? line : line.left(tab)).trimmed();
        // A line without a tab, or with nothing after the tab, maps the source to itself: "Haus"
        // and "Haus\t" both become "Haus\tHaus".
        QString target = tab < 0 ? source : line.mid(tab + 1).trimmed();
        if (target.isEmpty())
            target = source;
        if (!sources.insert(source).second)
            return QStringLiteral("Duplicate source entry \"%1\" in line %2! Duplicates are not permitted.")
                .arg(source)
                .arg(index + 1);
        const QString cleaned = source + u'\t' + target;
        if (cleaned != line)
            ALines[index] = cleaned;
        // Length is checked in UTF-8 bytes, not characters, and only after the duplicate check, so
        // a long duplicate is reported as a duplicate.
        if (source.toUtf8().size() > kMaxGlossaryTermBytes || target.toUtf8().size() > kMaxGlossaryTermBytes)
            return kGlossarySizeLimit;
        ++index;
    }
    // Each line counts its UTF-8 bytes plus 2, as for a CR LF ending: "a\tb" adds 5.
    qint64 totalBytes = 0;
    for (const QString& line : ALines)
        totalBytes += line.toUtf8().size() + 2;
    return totalBytes > kMaxGlossaryBytes ? kGlossarySizeLimit : QString();
}

} // namespace

void SaveApiGlossary(const IJSONObject& AConfig, const QString& AName, const QString& ALanguagePair,
                     QStringList& ALines, const QString& AEditedID, bool& CanClose, QString& Message)
{
    CanClose = false;
    Message = checkApiGlossaryLines(ALines);
    if (!Message.isEmpty() || ALines.isEmpty())
        return;

    // The source code is the text before the first space. The target is at most five characters
    // after the arrow, trimmed, so "DE 🡒 EN" gives "DE" and "EN", and "EN-GB" still fits. A pair
    // without the arrow gives an empty target.
    const QString sourceLang = ALanguagePair.section(u' ', 0, 0);
    const qsizetype arrowAt = ALanguagePair.indexOf(kApiGlossaryArrow);
    const QString targetLang =
        arrowAt < 0 ? QString() : ALanguagePair.mid(arrowAt + kApiGlossaryArrow.size(), 5).trimmed();
    delphi::TStringList entries;
    for (const QString& line : ALines)
        entries.Add(line);

    TQZDeepLConnector connector;
    connector.Init(AConfig);
    const IJSONObject created = connector.GlossaryCreate(AName, sourceLang, targetLang, entries);
    // On failure, Message is built from the service's "reason" and "text", and CanClose stays
    // false.
    if (!created->GetB(QStringLiteral("success"))) {
        Message = created->GetS(QStringLiteral("reason")) + QStringLiteral(": ") +
                  created->GetS(QStringLiteral("text"));
        return;
    }
    CanClose = true;
    // A new glossary stops here. An edit deletes the old ID only now that the new one exists; a
    // failed delete fills Message from "message" and "reason" but keeps CanClose true.
    if (AEditedID.isEmpty())
        return;
    const IJSONObject deleted = connector.GlossaryDelete(AEditedID);
    if (!deleted->GetB(QStringLiteral("success")))
        Message = deleted->GetS(QStringLiteral("message")) + QStringLiteral(": ") +
                  deleted->GetS(QStringLiteral("reason"));
}
