/*
 * String-list helpers: a 64-bit comparison of numeric text, a double comparison, adds that skip
 * text already present, and a one-pass sort that drops duplicates. The two adder classes inspect
 * the list once, at construction, for whether it is sorted and case sensitive. For an unsorted
 * list they remember every present key in a set, so each later Add is a set lookup instead of a
 * scan. For a sorted list they leave the duplicate test to the list. The sets know only lines that
 * were present at construction or added through Add.
 */
#include "project/model/QZListHelpers.h"

#include "core/BRKAnsiStrings.h"
#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/delphi/FloatText.h"

namespace {

const delphi::TStringList* asStringList(const delphi::TStrings& AList)
{
    // Null for any list that is not a TStringList, which then counts as unsorted.
    return dynamic_cast<const delphi::TStringList*>(&AList);
}

bool isSorted(const delphi::TStrings& AList)
{
    const delphi::TStringList* list = asStringList(AList);
    return list && list->Sorted();
}

} // namespace

int CompareInt64Text(const QString& A, const QString& B)
{
    // Text that does not parse, such as "12a" or an empty string, becomes 0 and so compares equal
    // to "0".
    const qint64 a = delphi::StrToInt64Def(A, 0);
    const qint64 b = delphi::StrToInt64Def(B, 0);
    // Compares instead of subtracting, since a - b can overflow for values near the 64-bit limits.
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareInt64ListItems(const delphi::TStrings& AList, int Index1, int Index2)
{
    return CompareInt64Text(AList[Index1], AList[Index2]);
}

int CompareDoubles(double A, double B)
{
    return A < B ? -1 : (A > B ? 1 : 0);
}

qint32 MinInt(qint32 A, qint32 B)
{
    return A < B ? A : B;
}

void AddUniqueToList(delphi::TStrings& AList, const QString& AText, void* AObject)
{
    // An unsorted list is scanned with IndexOf, so each add costs linear time; TQZUniqueAdder
    // avoids this when adding many lines.
    if (isSorted(AList) || AList.IndexOf(AText) < 0)
        AList.AddObject(AText, AObject);
}

void AddUniqueToList(TQZStringList& AList, const QString& AText, void* AObject)
{
    AddUniqueToList(static_cast<delphi::TStrings&>(AList), AText, AObject);
}

void AddUniqueToList(TAnsiStrings& AList, const QByteArray& AText, void* AObject)
{
    const auto* sorted = dynamic_cast<const TAnsiStringList*>(&AList);
    if (sorted && sorted->Sorted()) {
        int index = 0;
        // The index output of Find is unused; only whether the text was found matters.
        if (!sorted->Find(AText, index))
            AList.AddObject(AText, AObject);
        return;
    }
    if (AList.IndexOf(AText) < 0)
        AList.AddObject(AText, AObject);
}

void IncrementCount(QHash<QString, qint32>& ADictionary, const QString& AKey)
{
    // operator[] inserts a missing key as 0 first, so a new key ends at 1.
    ++ADictionary[AKey];
}

void SortIgnoringDuplicates(delphi::TStringList& AList)
{
    // Sorting first puts equal lines next to each other, so one backward pass over neighbouring
    // pairs finds every duplicate.
    AList.SetSorted(true);
    // Each line is fetched once: the earlier of a pair is the later of the next.
    QString later = AList.Count() > 0 ? AList[AList.Count() - 1] : QString();
    // Walking from the end means Delete(i) never shifts a line not yet visited; for a, b, b, c the
    // pass at i=2 finds b equal to b and removes index 2, leaving a, b, c.
    for (int i = AList.Count() - 1; i > 0; --i) {
        QString earlier = AList[i - 1];
        // CompareStrings follows the list's own case rule, so in a case-insensitive list "A" and
        // "a" count as duplicates and the later one is removed.
        if (AList.CompareStrings(later, earlier) == 0)
            AList.Delete(i);
        later = std::move(earlier);
    }
    // Set only after the duplicates are gone, so later adds that match an existing line are
    // dropped.
    AList.SetDuplicates(delphi::dupIgnore);
}

TQZUniqueAdder::TQZUniqueAdder(delphi::TStrings& AList, TKeyKind AKeyKind) : FList(AList), FKeyKind(AKeyKind)
{
    const delphi::TStringList* list = asStringList(AList);
    // Only a whole-text key can rely on the sorted list's own search; a name key needs the set
    // even for a sorted list.
    FSorted = list && list->Sorted() && AKeyKind == ByText;
    // A list that is not a TStringList counts as case insensitive.
    FCaseSensitive = list && list->CaseSensitive();
    if (FSorted)
        return;
    // Seeds the set with every present key; duplicates already in the list collapse into one
    // entry.
    for (int i = 0; i < AList.Count(); ++i)
        Remember(KeyOf(AList[i]));
}

QString TQZUniqueAdder::KeyOf(const QString& AText) const
{
    // By name, "Key=Value" gives "Key" and "=x" gives an empty key; a line without "=" is its own
    // key.
    const qsizetype equals = FKeyKind == ByName ? AText.indexOf(QLatin1Char('=')) : -1;
    return equals < 0 ? AText : AText.left(equals);
}

bool TQZUniqueAdder::Remember(const QString& AKey)
{
    if (!FCaseSensitive)
        return FPresentFolded.Insert(AKey);
    // Comparing the size before and after tells whether the key was new, since QSet::insert does
    // not report it.
    const qsizetype before = FPresent.size();
    FPresent.insert(AKey);
    return FPresent.size() != before;
}

bool TQZUniqueAdder::Contains(const QString& AKey) const
{
    // The sorted case happens only with whole-text keys, so IndexOf on the list answers directly.
    if (FSorted)
        return FList.IndexOf(AKey) >= 0;
    const QString key = KeyOf(AKey);
    return FCaseSensitive ? FPresent.contains(key) : FPresentFolded.Contains(key);
}

void TQZUniqueAdder::Reserve(qsizetype ACount)
{
    // A sorted list keeps no set, so there is nothing to reserve.
    if (FSorted)
        return;
    if (FCaseSensitive)
        FPresent.reserve(FPresent.size() + ACount);
    else
        FPresentFolded.Reserve(FPresentFolded.Count() + ACount);
}

bool TQZUniqueAdder::Add(const QString& AText, void* AObject)
{
    if (FSorted) {
        // The list decides; an unchanged count shows it rejected the line, as a list that ignores
        // duplicates does for a repeat.
        const int before = FList.Count();
        FList.AddObject(AText, AObject);
        return FList.Count() != before;
    }
    // The key is recorded first, so a line whose key is already known never reaches the list.
    if (!Remember(KeyOf(AText)))
        return false;
    FList.AddObject(AText, AObject);
    return true;
}

TQZUniqueAnsiAdder::TQZUniqueAnsiAdder(TAnsiStrings& AList) : FList(AList)
{
    const auto* list = dynamic_cast<const TAnsiStringList*>(&AList);
    // Unlike TQZUniqueAdder there is no name key; the whole text is always compared.
    FSorted = list && list->Sorted();
    FCaseSensitive = list && list->CaseSensitive();
    if (FSorted)
        return;
    for (int i = 0; i < AList.Count(); ++i)
        Remember(AList[i]);
}

bool TQZUniqueAnsiAdder::Remember(const QByteArray& AText)
{
    // Texts are converted to Unicode before they are remembered, so the sets compare the converted
    // text.
    const QString text = AnsiToUnicode(AText);
    if (!FCaseSensitive)
        return FPresentFolded.Insert(text);
    const qsizetype before = FPresent.size();
    FPresent.insert(text);
    return FPresent.size() != before;
}

bool TQZUniqueAnsiAdder::Add(const QByteArray& AText, void* AObject)
{
    if (FSorted) {
        const int before = FList.Count();
        // The sorted path adds only when Find misses, and the count shows whether it did.
        AddUniqueToList(FList, AText, AObject);
        return FList.Count() != before;
    }
    if (!Remember(AText))
        return false;
    FList.AddObject(AText, AObject);
    return true;
}
