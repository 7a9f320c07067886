#pragma once

#include "core/delphi/StringList.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// The languages offered for a project and for machine translation: lines of
// "code=display name" with the locale ID (LCID) attached, sorted by name.
class TQZLanguageTable
{
public:
    using TNameSource = std::function<QString(quint32 ALCID)>;

    // Fills the table from the fixed list; a language the source does not name is left out.
    explicit TQZLanguageTable(const TNameSource& ANames);

    // Adds the line for one pair when the name source names the language.
    void AddLanguage(const QString& ACode, quint32 ALCID);

    // Empty when neither the LCID nor its primary language is in the table.
    QString LCIDToLanguageCode(quint32 ALCID) const;
    // 1033 when the code is in no form in the table.
    quint32 LanguageCodeToLCID(const QString& ACode) const;
    // Appends each display name, in table order, with the LCID attached.
    void FillLanguageList(delphi::TStrings& AList) const;

    int Count() const { return FLines.Count(); }
    QString Code(int Index) const { return FLines.Names(Index); }
    QString Name(int Index) const { return FLines.ValueFromIndex(Index); }
    quint32 LCID(int Index) const;

private:
    void Build();
    int IndexOfCode(const QString& ACode) const;
    int IndexOfLCID(quint32 ALCID) const;

    TNameSource FNames;
    delphi::TStringList FLines;
};

// The process-wide table, built on first use from the program's locale data.
const TQZLanguageTable& LanguageTable();

QString LCIDToLanguageCode(quint32 ALCID);
QString GetLanguageCode(quint32 ALCID);
quint32 LanguageCodeToLCID(const QString& ACode);
// The current locale's LCID for an empty code.
quint32 GetLanguageLCID(const QString& ACode);
void FillLanguageList(delphi::TStrings& AList);
// Compares the display names of two "code=name" lines without regard to case.
int CompareLanguageNames(const delphi::TStrings& AList, int AIndex1, int AIndex2);
