/*
 * Keeps each word list sorted without regard to case so that WordInList can find a word by binary
 * search, then applies the list's case rule to the entry it lands on. TWordLists asks its lists in
 * order and returns the first one that holds the word.
 */
#include "editor/core/QZSyntaxWordList.h"

#include <algorithm>

namespace {

bool WordListLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool IsAsciiWord(QStringView AWord)
{
    return std::all_of(AWord.begin(), AWord.end(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

void TWordList::SetCaseSensitive(bool Value)
{
    SetField(FCaseSensitive, Value);
}

void TWordList::SetWords(const QStringList& Value)
{
    FWords = Value;
    // stable_sort keeps entries that are equal apart from case in their given order, and the
    // binary search in WordInList depends on the list being sorted by this same rule.
    std::stable_sort(FWords.begin(), FWords.end(), WordListLess);
    Changed();
}

bool TWordList::WordInList(QStringView S) const
{
    // The search ignores case and lands on the first of equal entries.
    const auto found = std::lower_bound(FWords.begin(), FWords.end(), S, [](const QString& a, QStringView b) {
        return QStringView(a).compare(b, Qt::CaseInsensitive) < 0;
    });
    const bool hit = found != FWords.end() && QStringView(*found).compare(S, Qt::CaseInsensitive) == 0;
    // A case-sensitive list needs the exact text of the entry the search landed on.
    if (FCaseSensitive)
        return hit && *found == S;
    // With no hit and the search past the last entry, there is no entry left to compare.
    if (hit || found == FWords.end())
        return hit;
    // Upper case and case folding differ only beyond ASCII (a dotless i, say).
    return !(IsAsciiWord(S) && IsAsciiWord(*found)) && found->toUpper() == S.toString().toUpper();
}

void TWordList::Assign(const TWordList& Source)
{
    AssignAppearance(Source);
    FCaseSensitive = Source.FCaseSensitive;
    FWords = Source.FWords;
    Changed();
}

TWordList* TWordLists::FindList(QStringView S) const
{
    for (const auto& item : FItems) {
        if (item->WordInList(S))
            return item.get();
    }
    return nullptr;
}
