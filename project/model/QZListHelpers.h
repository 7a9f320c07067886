#pragma once

#include "project/model/QZFoldedNameSet.h"

#include <QHash>
#include <QSet>
#include <QString>

class TAnsiStrings;
class TQZStringList;
namespace delphi {
class TStrings;
class TStringList;
} // namespace delphi

// -1, 0 or 1; a text that is no decimal 64-bit number counts as 0.
int CompareInt64Text(const QString& A, const QString& B);
// A sort comparison for string lists by CompareInt64Text of two lines.
int CompareInt64ListItems(const delphi::TStrings& AList, int Index1, int Index2);
int CompareDoubles(double A, double B);
qint32 MinInt(qint32 A, qint32 B);

// A sorted list adds by its own duplicate rule; an unsorted one only text it lacks.
void AddUniqueToList(TQZStringList& AList, const QString& AText, void* AObject = nullptr);
void AddUniqueToList(delphi::TStrings& AList, const QString& AText, void* AObject = nullptr);
// The 8-bit form adds to a sorted list only when its search does not find the text.
void AddUniqueToList(TAnsiStrings& AList, const QByteArray& AText, void* AObject = nullptr);

void IncrementCount(QHash<QString, qint32>& ADictionary, const QString& AKey);

// Makes the list sorted without duplicates in one sort, as adding the lines one
// by one to a sorted list that ignores duplicates would, without its quadratic inserts.
void SortIgnoringDuplicates(delphi::TStringList& AList);

// Adds many lines the way AddUniqueToList does, but remembers the lines of an
// unsorted list, so that filling it stays linear. By name, a line counts as
// present when the list already has a line of its name.
class TQZUniqueAdder
{
public:
    enum TKeyKind
    {
        ByText,
        ByName
    };

    explicit TQZUniqueAdder(delphi::TStrings& AList, TKeyKind AKeyKind = ByText);
    // True when AText was added.
    bool Add(const QString& AText, void* AObject = nullptr);
    bool Contains(const QString& AKey) const;
    // Room for ACount more lines, so that adding a whole listing grows the memory once.
    void Reserve(qsizetype ACount);

private:
    QString KeyOf(const QString& AText) const;
    // False when the key was present already.
    bool Remember(const QString& AKey);

    delphi::TStrings& FList;
    TKeyKind FKeyKind;
    bool FSorted = false;
    bool FCaseSensitive = false;
    QSet<QString> FPresent;
    TQZFoldedNameSet FPresentFolded;
};

// The same for 8-bit lists: a sorted list adds only what its search does not find.
class TQZUniqueAnsiAdder
{
public:
    explicit TQZUniqueAnsiAdder(TAnsiStrings& AList);
    bool Add(const QByteArray& AText, void* AObject = nullptr);

private:
    // False when the text was present already.
    bool Remember(const QByteArray& AText);

    TAnsiStrings& FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    QSet<QString> FPresent;
    TQZFoldedNameSet FPresentFolded;
};
