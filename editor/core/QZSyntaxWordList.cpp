#include "editor/core/QZSyntaxWordList.h"

#include <algorithm>

namespace {

bool WordListLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

void TWordList::SetCaseSensitive(bool Value)
{
    SetField(FCaseSensitive, Value);
}

void TWordList::SetWords(const QStringList& Value)
{
    FWords = Value;
    std::stable_sort(FWords.begin(), FWords.end(), WordListLess);
    Changed();
}

bool TWordList::WordInList(const QString& S) const
{
    // The search ignores case and lands on the first of equal entries.
    const auto found = std::lower_bound(FWords.begin(), FWords.end(), S, WordListLess);
    const bool hit = found != FWords.end() && QString::compare(*found, S, Qt::CaseInsensitive) == 0;
    if (FCaseSensitive)
        return hit && *found == S;
    return hit || (found != FWords.end() && found->toUpper() == S.toUpper());
}

void TWordList::Assign(const TWordList& Source)
{
    AssignAppearance(Source);
    FCaseSensitive = Source.FCaseSensitive;
    FWords = Source.FWords;
    Changed();
}

TWordList* TWordLists::FindList(const QString& S) const
{
    for (const auto& item : FItems) {
        if (item->WordInList(S))
            return item.get();
    }
    return nullptr;
}
