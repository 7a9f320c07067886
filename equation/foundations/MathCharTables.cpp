/*
 * Holds the constant character tables and answers every per-character question from them. Two
 * look-ups build an index on first use: a class vector indexed by code point and a sorted operator
 * list. The other set tests and conversions scan their rows in order. Name searches return the
 * first row that matches the character (and the class or stretch where asked) and whose Supports
 * allows the mode. The span accessors hand the raw rows to other code, which reads each row by its
 * position.
 */
#include "equation/foundations/MathCharTables.h"

#include "equation/foundations/MathEntities.h"
#include "equation/foundations/MathLatexTexts.h"

#include <algorithm>
#include <vector>

namespace {

const TCharClassRecord charClassRows[] = {
#include "equation/foundations/tables/CharClasses.inc"
};
const char32_t operatorCharRows[] = {
#include "equation/foundations/tables/OperatorChars.inc"
};
const char32_t limitsOperatorRows[] = {
#include "equation/foundations/tables/LimitsOperatorChars.inc"
};
const char32_t latexDelimiterRows[] = {
#include "equation/foundations/tables/LatexDelimiterChars.inc"
};
const char32_t overAccentRows[] = {
#include "equation/foundations/tables/OverAccentChars.inc"
};
const char32_t underAccentRows[] = {
#include "equation/foundations/tables/UnderAccentChars.inc"
};
const char32_t horzBracketRows[] = {
#include "equation/foundations/tables/HorzBracketChars.inc"
};

struct TCombiningToSpacing
{
    char32_t Combining;
    char32_t Spacing;
};
const TCombiningToSpacing combiningToSpacingRows[] = {
#include "equation/foundations/tables/CombiningToSpacing.inc"
};

struct TSpacingToCombining
{
    char32_t Spacing;
    char32_t Over;
    char32_t Under;
};
const TSpacingToCombining spacingToCombiningRows[] = {
#include "equation/foundations/tables/SpacingToCombining.inc"
};

const TClassEntityRecord classEntityRows[] = {
#include "equation/foundations/tables/ClassEntities.inc"
};
const TAccentRecord accentRows[] = {
#include "equation/foundations/tables/Accents.inc"
};
const TStretchStackRecord stretchStackRows[] = {
#include "equation/foundations/tables/StretchStacks.inc"
};

// The dictionary of classes, held as one class per code point up to the highest listed.
const std::vector<TMathAtomClass>& CharClassDictionary()
{
    // Built once on first call; static local initialisation is thread-safe, so concurrent first
    // calls build it only once.
    static const std::vector<TMathAtomClass> dictionary = [] {
        // The vector is sized by the largest code point listed, not by the number of rows. If the
        // highest Char is 100, it holds 101 entries and index 100 is valid.
        const char32_t highest = std::max_element(std::begin(charClassRows), std::end(charClassRows),
                                                  [](const TCharClassRecord& a, const TCharClassRecord& b) {
                                                      return a.Char < b.Char;
                                                  })
                                     ->Char;
        // Every code point the rows do not name keeps macOrd.
        std::vector<TMathAtomClass> built(highest + 1, macOrd);
        // A code point listed twice keeps the class of its last row.
        for (const TCharClassRecord& record : charClassRows)
            built[record.Char] = record.AtomClass;
        return built;
    }();
    return dictionary;
}

// Operator characters as a sorted, duplicate-free list; membership is all the rows say.
const std::vector<char32_t>& OperatorCharIndex()
{
    // Sorting and removing repeats here lets IsOperatorChar use binary search. A code listed twice
    // in the rows is still one entry.
    static const std::vector<char32_t> index = [] {
        std::vector<char32_t> sorted(std::begin(operatorCharRows), std::end(operatorCharRows));
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        return sorted;
    }();
    return index;
}

// A linear scan of the raw rows, with no index, on every call.
template <std::size_t N> bool ListedIn(const char32_t (&rows)[N], char32_t code)
{
    return std::find(std::begin(rows), std::end(rows), code) != std::end(rows);
}

// Rows are tried in table order, and the first one that both matches and supports the mode wins. A
// row that matches but lacks the mode is passed over. nullptr when none qualifies, which callers
// turn into an empty name.
template <class Row, class Match>
const Row* FirstSupportingRow(std::span<const Row> rows, TLatexCompartibleMode mode, Match match)
{
    for (const Row& row : rows)
        if (match(row) && LatexModeSupported(row.Supports, mode))
            return &row;
    return nullptr;
}

// A row without an entity name gives an empty string.
QString EntityNameText(const char* entity)
{
    return entity ? QString::fromLatin1(entity) : QString();
}

} // namespace

std::span<const TCharClassRecord> CharClassTable()
{
    return charClassRows;
}

std::span<const char32_t> OperatorCharTable()
{
    return operatorCharRows;
}

std::span<const TClassEntityRecord> ClassEntityTable()
{
    return classEntityRows;
}

std::span<const TAccentRecord> AccentTable()
{
    return accentRows;
}

std::span<const TStretchStackRecord> StretchStackTable()
{
    return stretchStackRows;
}

TMathAtomClass GetCharAtomClass(char32_t ACode)
{
    const auto& dictionary = CharClassDictionary();
    // Codes above the dictionary's range get macOrd, just like unlisted codes inside it.
    return ACode < dictionary.size() ? dictionary[ACode] : macOrd;
}

bool IsOperatorChar(char32_t ACode)
{
    const auto& index = OperatorCharIndex();
    // Correct only because OperatorCharIndex is sorted.
    return std::binary_search(index.begin(), index.end(), ACode);
}

bool IsLimitsOperatorChar(char32_t ACode)
{
    return ListedIn(limitsOperatorRows, ACode);
}

bool IsLatexDelimiterChar(char32_t ACode)
{
    return ListedIn(latexDelimiterRows, ACode);
}

bool IsOverAccentChar(char32_t ACode)
{
    return ListedIn(overAccentRows, ACode);
}

bool IsUnderAccentChar(char32_t ACode)
{
    return ListedIn(underAccentRows, ACode);
}

bool IsHorzBracketChar(char32_t ACode)
{
    return ListedIn(horzBracketRows, ACode);
}

char32_t CombiningToSpacingAccent(char32_t ACode)
{
    // The first row with this combining mark wins.
    for (const TCombiningToSpacing& row : combiningToSpacingRows)
        if (row.Combining == ACode)
            return row.Spacing;
    return ACode;
}

char32_t SpacingToCombiningAccent(char32_t ACode, bool AOver)
{
    // Picks the Over or Under column of the first row for this spacing character.
    for (const TSpacingToCombining& row : spacingToCombiningRows)
        if (row.Spacing == ACode)
            return AOver ? row.Over : row.Under;
    return 0;
}

// The class must match as well, since one character can have rows under several classes.
QString FindClassEntityName(char32_t ACode, TMathAtomClass AClass, TLatexCompartibleMode AMode)
{
    const TClassEntityRecord* row =
        FirstSupportingRow(ClassEntityTable(), AMode, [&](const TClassEntityRecord& record) {
            return record.Char == ACode && record.AtomClass == AClass;
        });
    return row ? EntityNameText(row->Entity) : QString();
}

char32_t GetClassEntityChar(int ARow, TMathAtomClass& AClass)
{
    // AClass is written only for a valid row.
    if (ARow < 0 || ARow >= int(std::size(classEntityRows)))
        return 0;
    AClass = classEntityRows[ARow].AtomClass;
    return classEntityRows[ARow].Char;
}

QString FindAccentName(char32_t ACode, TLatexCompartibleMode AMode, QStringList&)
{
    // No accent row names a package, so there is nothing to add.
    const TAccentRecord* row = FirstSupportingRow(
        AccentTable(), AMode, [&](const TAccentRecord& record) { return record.Char == ACode; });
    return row ? EntityNameText(row->Entity) : QString();
}

// Like FindAccentName, but a row must also have the requested stretch type.
QString FindAccentNameEx(char32_t ACode, TMathStretchType AStretch, TLatexCompartibleMode AMode, QStringList&)
{
    const TAccentRecord* row = FirstSupportingRow(AccentTable(), AMode, [&](const TAccentRecord& record) {
        return record.Char == ACode && record.Stretch == AStretch;
    });
    return row ? EntityNameText(row->Entity) : QString();
}

char32_t GetAccentChar(int ARow)
{
    // 0 outside the table.
    return ARow >= 0 && ARow < int(std::size(accentRows)) ? accentRows[ARow].Char : 0;
}

TMathStretchType GetAccentStretch(int ARow)
{
    // mstDefault outside the table.
    return ARow >= 0 && ARow < int(std::size(accentRows)) ? accentRows[ARow].Stretch : mstDefault;
}

QString StretchStackCharToLatex(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    const TStretchStackRecord* row = FirstSupportingRow(
        StretchStackTable(), AMode, [&](const TStretchStackRecord& record) { return record.Char == ACode; });
    // No qualifying row: empty result, and no package is added.
    if (!row)
        return {};
    // Only classic output collects the package. Other modes return the bare name.
    if (AMode == lcmClassic)
        AddLatexPackage(APackages, row->Package);
    return EntityNameText(row->Entity);
}

// Searches without a mode filter and never touches a package list.
QString GetStretchStackCommand(char32_t ACode)
{
    for (const TStretchStackRecord& row : stretchStackRows)
        if (row.Char == ACode)
            return EntityNameText(row.Entity);
    return QStringLiteral("xarrow") + NumberToLetters(ACode);
}

char32_t GetStretchStackChar(int ARow)
{
    return ARow >= 0 && ARow < int(std::size(stretchStackRows)) ? stretchStackRows[ARow].Char : 0;
}

// Membership ignores Supports: a listed character counts even when no mode supports it.
bool IsStretchStackChar(char32_t ACode)
{
    return std::any_of(std::begin(stretchStackRows), std::end(stretchStackRows),
                       [&](const TStretchStackRecord& row) { return row.Char == ACode; });
}
