#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>
#include <span>

// One name of a character: "alpha" is U+03B1. Supports holds the bits of the
// TLatexCompartibleMode values in which the name may be written.
struct TEntityRecord
{
    const char* Entity;
    char32_t Char;
    const char* Package;
    quint8 Supports;
};

// Whether a row's mode bits admit AMode; a mode above 7 never matches.
inline bool LatexModeSupported(quint8 ASupports, TLatexCompartibleMode AMode)
{
    return AMode < 8 && (ASupports >> AMode & 1) != 0;
}

// Adds APackage to APackages unless it is empty or already there.
void AddLatexPackage(QStringList& APackages, const char* APackage);

// The 1,669 rows in table order; the row number is the command's ordinal.
std::span<const TEntityRecord> EntityTable();

// The name of the first row with ACode that supports AMode, without backslash, or empty.
// A blank gives " ". In classic mode the row's package is added to APackages once.
QString FindEntityName(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages);
// The row FindEntityName names, or -1; the blank has no row here.
int FindEntityRow(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages);
// Row ARow's name with its backslash, made once per row for the per-character writers.
QString EntityCommand(int ARow);
// The character of row ARow; 0 outside the table.
char32_t GetEntityChar(int ARow);
