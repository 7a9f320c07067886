#pragma once

#include "editor/core/QZSyntaxFont.h"
#include "editor/core/QZSyntaxItems.h"

#include <QStringList>
#include <functional>

// A named list of words drawn in one colour and style.
class TWordList
{
public:
    using TChangeEvent = std::function<void()>;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool CustomColor() const { return FCustomColor; }
    void SetCustomColor(bool Value);
    rv::TColor Color() const { return FColor; }
    void SetColor(rv::TColor Value);
    bool CustomStyle() const { return FCustomStyle; }
    void SetCustomStyle(bool Value);
    rv::TFontStyles Style() const { return FStyle; }
    void SetStyle(rv::TFontStyles Value);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // Kept sorted without regard to case; duplicates stay.
    const QStringList& Words() const { return FWords; }
    void SetWords(const QStringList& Value);

    bool WordInList(const QString& S) const;
    void Assign(const TWordList& Source);

    const TSyntaxFont& Font() const { return FFont; }
    void PrepareFont(const QFont& AEditorFont);
    void SetOnChange(TChangeEvent Value) { FOnChange = std::move(Value); }

private:
    void Changed();

    QString FCaption;
    bool FCustomColor = true;
    rv::TColor FColor = rv::RGBColor(0, 0, 255);
    bool FCustomStyle = false;
    rv::TFontStyles FStyle;
    bool FCaseSensitive = true;
    QStringList FWords;
    TSyntaxFont FFont;
    TChangeEvent FOnChange;
};

// The word lists of one colouring; a change of any list reports through OnChange.
class TWordLists : public TSyntaxItems<TWordList>
{
public:
    // The first list that holds S; null when none.
    TWordList* FindList(const QString& S) const;
};
