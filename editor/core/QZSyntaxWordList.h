#pragma once

#include "editor/core/QZSyntaxAppearance.h"
#include "editor/core/QZSyntaxItems.h"

#include <QStringList>

// A named list of words drawn in one colour and style.
class TWordList : public TSyntaxAppearance
{
public:
    TWordList() : TSyntaxAppearance(rv::RGBColor(0, 0, 255)) {}

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // Kept sorted without regard to case; duplicates stay.
    const QStringList& Words() const { return FWords; }
    void SetWords(const QStringList& Value);

    bool WordInList(QStringView S) const;
    void Assign(const TWordList& Source);

private:
    bool FCaseSensitive = true;
    QStringList FWords;
};

// The word lists of one colouring; a change of any list reports through OnChange.
class TWordLists : public TSyntaxItems<TWordList>
{
public:
    // The first list that holds S; null when none.
    TWordList* FindList(QStringView S) const;
};
