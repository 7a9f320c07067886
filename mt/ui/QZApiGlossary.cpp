/*
 * Turns the service's glossary-list JSON into TApiGlossary records and builds the texts the UI
 * shows for them: the language pair, the list text made from it, and the multi-line details.
 * ApiGlossariesFromList sorts the records by that same list text, so a list filled in vector order
 * appears sorted.
 */
#include "mt/ui/QZApiGlossary.h"

#include "core/delphi/Exceptions.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

#include <algorithm>

namespace {

// Only the first ten characters of the creation time are converted. Any text that JSONStrToDate
// rejects with EConvertError gives 0, which Created treats as "no date".
delphi::TDateTime apiGlossaryCreated(const QString& ACreationTime)
{
    try {
        return JSONStrToDate(ACreationTime.left(10));
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

QString ApiGlossaryLanguagePair(const TApiGlossary& AGlossary)
{
    return AGlossary.Source_Lang + kApiGlossaryArrow + AGlossary.Target_Lang;
}

QString ApiGlossaryListText(const TApiGlossary& AGlossary)
{
    return ApiGlossaryLanguagePair(AGlossary) + QStringLiteral("   ") + AGlossary.Name;
}

std::vector<TApiGlossary> ApiGlossariesFromList(const IJSONObject& AListResult)
{
    std::vector<TApiGlossary> glossaries;
    // A null result or a missing "glossaries" array gives an empty vector. The loop also skips
    // items that are null or are not objects.
    const TJSONArray* items = AListResult ? AListResult->GetA(QStringLiteral("glossaries")) : nullptr;
    for (int i = 0; items && i < items->Length(); ++i) {
        const IJSONObject item = items->At(i);
        if (!item || !item->IsObject())
            continue;
        TApiGlossary glossary;
        glossary.ID = item->GetS(QStringLiteral("glossary_id"));
        glossary.Name = item->GetS(QStringLiteral("name"));
        glossary.Ready = item->GetB(QStringLiteral("ready"));
        glossary.Source_Lang = item->GetS(QStringLiteral("source_lang")).toUpper();
        glossary.Target_Lang = item->GetS(QStringLiteral("target_lang")).toUpper();
        glossary.Created = apiGlossaryCreated(item->GetS(QStringLiteral("creation_time")));
        glossary.EntryCount = int(item->GetI(QStringLiteral("entry_count")));
        glossaries.push_back(glossary);
    }
    // The sort compares the list text case-insensitively, so "de 🡒 en   a" and "DE 🡒 EN   A" count
    // as equal, and stable_sort keeps such ties in the service's order.
    std::stable_sort(glossaries.begin(), glossaries.end(), [](const TApiGlossary& a, const TApiGlossary& b) {
        return ApiGlossaryListText(a).compare(ApiGlossaryListText(b), Qt::CaseInsensitive) < 0;
    });
    return glossaries;
}

QString ApiGlossaryDetails(const TApiGlossary& AGlossary)
{
    QStringList lines{QStringLiteral("Name: %1").arg(AGlossary.Name),
                      QStringLiteral("ID: %1").arg(AGlossary.ID),
                      QStringLiteral("Language: %1").arg(ApiGlossaryLanguagePair(AGlossary)),
                      QStringLiteral("Created: %1").arg(delphi::DateToStr(AGlossary.Created)),
                      QStringLiteral("Entries: %1").arg(AGlossary.EntryCount)};
    // A glossary that is not ready gets one more line, which makes the details six lines instead
    // of five.
    if (!AGlossary.Ready)
        lines << QStringLiteral("(\u231B Not ready, currently being processed by DeepL)");
    return lines.join(u'\n');
}
