#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>
#include <span>

// What the engine knows of a character alone: its TeX class, the sets it belongs to,
// its accent forms and the names it has as class entity, accent or stretchy arrow.

struct TCharClassRecord
{
    char32_t Char;
    TMathAtomClass AtomClass;
};

struct TClassEntityRecord
{
    const char* Entity;
    char32_t Char;
    TMathAtomClass AtomClass;
    quint8 Supports;
};

struct TAccentRecord
{
    const char* Entity;
    char32_t Char;
    TMathStretchType Stretch;
    quint8 Supports;
};

// Stretchy arrows over text; rows of the entity kind.
struct TStretchStackRecord
{
    const char* Entity;
    char32_t Char;
    const char* Package;
    quint8 Supports;
};

// The constant rows behind the look-ups, in table order.
std::span<const TCharClassRecord> CharClassTable();
std::span<const char32_t> OperatorCharTable();
std::span<const TClassEntityRecord> ClassEntityTable();
std::span<const TAccentRecord> AccentTable();
std::span<const TStretchStackRecord> StretchStackTable();

// The class of the dictionary; macOrd for a character it does not list.
TMathAtomClass GetCharAtomClass(char32_t ACode);

bool IsOperatorChar(char32_t ACode);
bool IsLimitsOperatorChar(char32_t ACode);
// The delimiters TeX accepts after \left, \big and their kin.
bool IsLatexDelimiterChar(char32_t ACode);
bool IsOverAccentChar(char32_t ACode);
bool IsUnderAccentChar(char32_t ACode);
bool IsHorzBracketChar(char32_t ACode);

// A combining mark's spacing character; any other character comes back unchanged.
char32_t CombiningToSpacingAccent(char32_t ACode);
// A spacing character's combining form above (AOver) or below; 0 when it has none.
char32_t SpacingToCombiningAccent(char32_t ACode, bool AOver);

// Every name search takes the first matching row in table order and returns the name
// without backslash, or empty; classic mode adds the row's package to APackages once.
QString FindClassEntityName(char32_t ACode, TMathAtomClass AClass, TLatexCompartibleMode AMode);
// The character of class entity row ARow with its class in AClass; 0 outside (AClass untouched).
char32_t GetClassEntityChar(int ARow, TMathAtomClass& AClass);
QString FindAccentName(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages);
QString FindAccentNameEx(char32_t ACode, TMathStretchType AStretch, TLatexCompartibleMode AMode,
                         QStringList& APackages);
char32_t GetAccentChar(int ARow);
TMathStretchType GetAccentStretch(int ARow);
QString StretchStackCharToLatex(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages);
// The first arrow row's name whatever the mode; otherwise "xarrow" and the code point in letters.
QString GetStretchStackCommand(char32_t ACode);
char32_t GetStretchStackChar(int ARow);
bool IsStretchStackChar(char32_t ACode);
