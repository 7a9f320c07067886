#pragma once

#include "editor/core/QZSyntaxCustomStyle.h"
#include "editor/core/QZSyntaxWordList.h"

#include <QStringList>

// The colouring rules of one syntax-colouring editor. Every change prepares the token fonts
// from the editor's font and asks the editor, through OnChange, to colour its text again;
// changes between BeginUpdate and EndUpdate do so once.
class TSyntaxColoring
{
public:
    using TChangeEvent = std::function<void()>;

    TSyntaxColoring();
    TSyntaxColoring(const TSyntaxColoring&) = delete;
    TSyntaxColoring& operator=(const TSyntaxColoring&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    rv::TColor SymbolColor() const { return FSymbolColor; }
    void SetSymbolColor(rv::TColor Value);
    rv::TFontStyles SymbolStyle() const { return FSymbolStyle; }
    void SetSymbolStyle(rv::TFontStyles Value);
    bool SymbolCustomStyle() const { return FSymbolCustomStyle; }
    void SetSymbolCustomStyle(bool Value);
    rv::TColor NumberColor() const { return FNumberColor; }
    void SetNumberColor(rv::TColor Value);
    rv::TFontStyles NumberStyle() const { return FNumberStyle; }
    void SetNumberStyle(rv::TFontStyles Value);
    bool NumberCustomStyle() const { return FNumberCustomStyle; }
    void SetNumberCustomStyle(bool Value);
    TWordLists& WordLists() { return FWordLists; }
    const TWordLists& WordLists() const { return FWordLists; }
    TCustomStyles& CustomStyles() { return FCustomStyles; }
    const TCustomStyles& CustomStyles() const { return FCustomStyles; }
    // Colours by nesting level, as decimal or "$" hexadecimal integers.
    const QStringList& ParenthesisColors() const { return FParenthesisColors; }
    void SetParenthesisColors(const QStringList& Value);
    rv::TFontStyles ParenthesisStyle() const { return FParenthesisStyle; }
    void SetParenthesisStyle(rv::TFontStyles Value);
    bool ParenthesisCustomStyle() const { return FParenthesisCustomStyle; }
    void SetParenthesisCustomStyle(bool Value);

    void Assign(const TSyntaxColoring& Source);
    void BeginUpdate() { ++FUpdateDepth; }
    void EndUpdate();
    int UpdateDepth() const { return FUpdateDepth; }

    // The colour of an entry of ParenthesisColors, cycling by Index; clWindowText for a
    // negative Index, an empty list or an entry that is no integer.
    rv::TColor GetParenthesisColor(int Index) const;

    void ColoringChange();

    // The editor's font, from which the token fonts are prepared.
    void SetEditorFont(const QFont& Value);
    const QFont& EditorFont() const { return FEditorFont; }
    const TSyntaxFont& SymbolFont() const { return FSymbolFont; }
    const TSyntaxFont& NumberFont() const { return FNumberFont; }
    const TSyntaxFont& ParenthesisFont() const { return FParenthesisFont; }

    void SetOnChange(TChangeEvent Value) { FOnChange = std::move(Value); }

private:
    template <class T> void Store(T& AField, const T& Value);

    bool FEnabled = true;
    rv::TColor FSymbolColor = rv::RGBColor(128, 128, 0);
    rv::TFontStyles FSymbolStyle;
    bool FSymbolCustomStyle = false;
    rv::TColor FNumberColor = rv::RGBColor(0, 128, 0);
    rv::TFontStyles FNumberStyle;
    bool FNumberCustomStyle = false;
    TWordLists FWordLists;
    TCustomStyles FCustomStyles;
    QStringList FParenthesisColors{QStringLiteral("$000000")};
    rv::TFontStyles FParenthesisStyle;
    bool FParenthesisCustomStyle = false;
    int FUpdateDepth = 0;
    QFont FEditorFont;
    TSyntaxFont FSymbolFont;
    TSyntaxFont FNumberFont;
    TSyntaxFont FParenthesisFont;
    TChangeEvent FOnChange;
};
