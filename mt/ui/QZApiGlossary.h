#pragma once

#include "core/delphi/DateTime.h"
#include "core/json/JSONTypes.h"

#include <QString>
#include <vector>

// One glossary kept by the DeepL service for the account.
struct TApiGlossary
{
    QString ID;
    QString Name;
    bool Ready = false;
    // Upper-cased language codes.
    QString Source_Lang;
    QString Target_Lang;
    // The creation date; 0 when the service sent none that reads as a date.
    delphi::TDateTime Created = 0;
    int EntryCount = 0;
};

// " 🡒 " between the two language codes of a pair, as the service's pair list has it.
inline const QString kApiGlossaryArrow = QStringLiteral(" \U0001F852 ");

// "DE 🡒 EN": the glossary's language pair.
QString ApiGlossaryLanguagePair(const TApiGlossary& AGlossary);

// "DE 🡒 EN   Name": the text under which lists and choice boxes show the glossary.
QString ApiGlossaryListText(const TApiGlossary& AGlossary);

// The glossaries of a successful glossary-list result, sorted by their list text.
std::vector<TApiGlossary> ApiGlossariesFromList(const IJSONObject& AListResult);

// The lines that describe a glossary: name, ID, languages, creation date and entries, and
// a notice while the service still processes it.
QString ApiGlossaryDetails(const TApiGlossary& AGlossary);
