#include "editor/core/QZSyntaxWordList.h"

#include <algorithm>

namespace {

bool WordListLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

void TWordList::SetCaption(const QString& Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        Changed();
    }
}

void TWordList::SetCustomColor(bool Value)
{
    if (FCustomColor != Value) {
        FCustomColor = Value;
        Changed();
    }
}

void TWordList::SetColor(rv::TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        Changed();
    }
}

void TWordList::SetCustomStyle(bool Value)
{
    if (FCustomStyle != Value) {
        FCustomStyle = Value;
        Changed();
    }
}

void TWordList::SetStyle(rv::TFontStyles Value)
{
    if (!(FStyle == Value)) {
        FStyle = Value;
        Changed();
    }
}

void TWordList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive != Value) {
        FCaseSensitive = Value;
        Changed();
    }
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
    FCaption = Source.FCaption;
    FCustomColor = Source.FCustomColor;
    FColor = Source.FColor;
    FCustomStyle = Source.FCustomStyle;
    FStyle = Source.FStyle;
    FCaseSensitive = Source.FCaseSensitive;
    FWords = Source.FWords;
    Changed();
}

void TWordList::PrepareFont(const QFont& AEditorFont)
{
    FFont = PrepareSyntaxFont(AEditorFont, FCustomColor, FColor, FCustomStyle, FStyle);
}

void TWordList::Changed()
{
    if (FOnChange)
        FOnChange();
}

TWordList* TWordLists::FindList(const QString& S) const
{
    for (const auto& item : FItems) {
        if (item->WordInList(S))
            return item.get();
    }
    return nullptr;
}
