#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One installed font file as fontconfig lists it.
struct TFontFileRef
{
    QString Family; // the first family name of the file
    QString File;
    int Index = 0; // face index inside a collection
};

// The file of an installed family, matched exactly and without regard to case against
// every family name a file carries; of several styles the upright regular one. Never a
// substitute: an unknown family gives nothing.
std::optional<TFontFileRef> FindFontFile(const QString& AFamily);

// Every installed font file with its first family name, in fontconfig's order.
std::vector<TFontFileRef> ListFontFiles();

// The stored default math font, and the installed families that stand in for it, in order
// of preference, where it is not installed.
QString DefaultMathFontName();
QStringList DefaultMathFontSubstitutes();
