/*
 * Glossary commands for mtdrv, each built the same way: make a connector with NewServiceConnector,
 * make one glossary request, then turn the result object into output or an error line. A result is
 * judged only by its "success" flag. Every failure goes through reportGlossaryFailure, and only
 * Create asks it to add the service's "reason". Exit codes follow one pattern: 2 for a usage error
 * or a missing key, 1 for a failed request or an unreadable file, and 0 on success. The handlers
 * index their arguments directly, relying on the argument counts given next to them in
 * kGlossaryCommands.
 */
#include "tools/mtdrv/Command.h"
#include "tools/mtdrv/Service.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

#include <QFile>

namespace {

// A failed result object as "Error <code>: <message>", with the service's detail when it gave one.
int reportGlossaryFailure(QTextStream& err, const IJSONObject& AResult, bool AWithDetail)
{
    QString message = AResult->GetS(QStringLiteral("message"));
    const QString detail = AResult->GetS(QStringLiteral("reason"));
    // The detail is added only when asked for and non-empty; for example, message "Bad request"
    // with reason "duplicate entry" gives "Bad request (duplicate entry)".
    if (AWithDetail && !detail.isEmpty())
        message += QStringLiteral(" (") + detail + u')';
    // The code is narrowed to int, and ReportServiceError's return value of 1 becomes the
    // command's exit code.
    return ReportServiceError(err, int(AResult->GetI(QStringLiteral("code"))), message);
}

int Languages(const QStringList&, QTextStream& out, QTextStream& err)
{
    // Null means the missing-key message is already on err, so only the exit code is left to give.
    const std::unique_ptr<TQZDeepLConnector> connector = NewServiceConnector(err);
    if (!connector)
        return 2;
    const IJSONObject result = connector->GlossaryLanguagePairs();
    if (!result->GetB(QStringLiteral("success")))
        return reportGlossaryFailure(err, result, false);
    // Wrapped in a QString so that replace can work on a copy; CRLF line ends become plain LF on
    // output.
    out << QString(result->GetS(QStringLiteral("text"))).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        << '\n';
    return 0;
}

// One line a glossary: id, pair ("de-en", as create takes it), name and entry count.
int Glossaries(const QStringList&, QTextStream& out, QTextStream& err)
{
    const std::unique_ptr<TQZDeepLConnector> connector = NewServiceConnector(err);
    if (!connector)
        return 2;
    const IJSONObject result = connector->GlossaryList();
    if (!result->GetB(QStringLiteral("success")))
        return reportGlossaryFailure(err, result, false);
    const TJSONArray* list = result->GetA(QStringLiteral("glossaries"));
    // A result without a "glossaries" array prints nothing and still exits with 0.
    for (int i = 0; list && i < list->Length(); ++i) {
        const IJSONObject glossary = list->At(i);
        // Elements that are not objects are skipped rather than printed as empty fields.
        if (!glossary || !glossary->IsObject())
            continue;
        out << glossary->GetS(QStringLiteral("glossary_id")) << '\t'
            << glossary->GetS(QStringLiteral("source_lang")) << '-'
            << glossary->GetS(QStringLiteral("target_lang")) << '\t' << glossary->GetS(QStringLiteral("name"))
            << '\t' << glossary->GetI(QStringLiteral("entry_count"));
        // A glossary the service has not finished building is marked on its line, after its entry
        // count.
        if (!glossary->GetB(QStringLiteral("ready")))
            out << QStringLiteral(" (\u231B processing)");
        out << '\n';
    }
    return 0;
}

int Entries(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::unique_ptr<TQZDeepLConnector> connector = NewServiceConnector(err);
    if (!connector)
        return 2;
    // GlossaryEntries fills this buffer; its bytes are printed as UTF-8 text.
    delphi::TMemoryStream entries;
    const IJSONObject result = connector->GlossaryEntries(arguments[0], entries);
    if (!result->GetB(QStringLiteral("success")))
        return reportGlossaryFailure(err, result, false);
    out << QString::fromUtf8(entries.Memory());
    // A newline is added only when the text is non-empty and lacks a final one, so an empty
    // glossary prints nothing at all.
    if (!entries.Memory().isEmpty() && !entries.Memory().endsWith('\n'))
        out << '\n';
    return 0;
}

// FILE holds "source<TAB>target" lines in UTF-8; empty lines are left out.
int Create(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // "de-en" gives ["de", "en"]; "de" gives one part and "pt-br-en" gives three, and both are
    // rejected with exit code 2.
    const QStringList pair = arguments[1].split(u'-');
    if (pair.size() != 2) {
        err << "mtdrv: the pair reads SOURCE-TARGET, as de-en\n";
        return 2;
    }
    // The file is read before any connector is made, so a bad path fails even when no key is set.
    QFile file(arguments[2]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "mtdrv: cannot read " << arguments[2] << '\n';
        return 1;
    }
    QString content = QString::fromUtf8(file.readAll());
    // A leading byte-order mark would otherwise become part of the first entry's source term.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    delphi::TStringList entries;
    // Splitting on LF and then dropping a trailing CR accepts both LF and CRLF files; blank lines,
    // including the one after a final newline, are not sent.
    for (QString line : content.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            entries.Add(line);
    }
    const std::unique_ptr<TQZDeepLConnector> connector = NewServiceConnector(err);
    if (!connector)
        return 2;
    // arguments[0] is the glossary name, and pair[0] and pair[1] are the source and target
    // languages.
    const IJSONObject result = connector->GlossaryCreate(arguments[0], pair[0], pair[1], entries);
    if (!result->GetB(QStringLiteral("success")))
        return reportGlossaryFailure(err, result, true);
    out << result->GetS(QStringLiteral("glossary_id")) << '\t' << result->GetI(QStringLiteral("entry_count"))
        << '\n';
    return 0;
}

// On success the command prints nothing, so only the exit code tells the outcome.
int Delete(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    const std::unique_ptr<TQZDeepLConnector> connector = NewServiceConnector(err);
    if (!connector)
        return 2;
    const IJSONObject result = connector->GlossaryDelete(arguments[0]);
    if (!result->GetB(QStringLiteral("success")))
        return reportGlossaryFailure(err, result, false);
    return 0;
}

const Command kGlossaryCommands[] = {
    {"languages", "", 0, 0, Languages}, {"glossaries", "", 0, 0, Glossaries},
    {"entries", "<id>", 1, 1, Entries}, {"create", "<name> <source-target> <tsv-file>", 3, 3, Create},
    {"delete", "<id>", 1, 1, Delete},
};

} // namespace

std::span<const Command> GlossaryCommands()
{
    return kGlossaryCommands;
}
