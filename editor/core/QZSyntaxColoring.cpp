/*
 * Every setter goes through Store, which calls ColoringChange only when the value differs.
 * ColoringChange does nothing inside BeginUpdate/EndUpdate. Otherwise it rebuilds the symbol,
 * number and parenthesis fonts and each word list's and custom style's font from the editor font,
 * then calls OnChange.
 */
#include "editor/core/QZSyntaxColoring.h"

#include <cstdint>

TSyntaxColoring::TSyntaxColoring()
{
    // Item and collection changes also go through ColoringChange; the lambdas hold this.
    FWordLists.SetOnChange([this] { ColoringChange(); });
    FCustomStyles.SetOnChange([this] { ColoringChange(); });
}

template <class T> void TSyntaxColoring::Store(T& AField, const T& Value)
{
    if (!(AField == Value)) {
        AField = Value;
        ColoringChange();
    }
}

void TSyntaxColoring::SetEnabled(bool Value)
{
    Store(FEnabled, Value);
}

void TSyntaxColoring::SetSymbolColor(rv::TColor Value)
{
    Store(FSymbolColor, Value);
}

void TSyntaxColoring::SetSymbolStyle(rv::TFontStyles Value)
{
    Store(FSymbolStyle, Value);
}

void TSyntaxColoring::SetSymbolCustomStyle(bool Value)
{
    Store(FSymbolCustomStyle, Value);
}

void TSyntaxColoring::SetNumberColor(rv::TColor Value)
{
    Store(FNumberColor, Value);
}

void TSyntaxColoring::SetNumberStyle(rv::TFontStyles Value)
{
    Store(FNumberStyle, Value);
}

void TSyntaxColoring::SetNumberCustomStyle(bool Value)
{
    Store(FNumberCustomStyle, Value);
}

void TSyntaxColoring::SetParenthesisColors(const QStringList& Value)
{
    Store(FParenthesisColors, Value);
}

void TSyntaxColoring::SetParenthesisStyle(rv::TFontStyles Value)
{
    Store(FParenthesisStyle, Value);
}

void TSyntaxColoring::SetParenthesisCustomStyle(bool Value)
{
    Store(FParenthesisCustomStyle, Value);
}

void TSyntaxColoring::Assign(const TSyntaxColoring& Source)
{
    // The setters and collection assigns inside the update report nothing; EndUpdate refreshes
    // once, even when every value was already equal.
    BeginUpdate();
    SetEnabled(Source.FEnabled);
    SetSymbolColor(Source.FSymbolColor);
    SetSymbolStyle(Source.FSymbolStyle);
    SetSymbolCustomStyle(Source.FSymbolCustomStyle);
    SetNumberColor(Source.FNumberColor);
    SetNumberStyle(Source.FNumberStyle);
    SetNumberCustomStyle(Source.FNumberCustomStyle);
    FWordLists.Assign(Source.FWordLists);
    FCustomStyles.Assign(Source.FCustomStyles);
    SetParenthesisColors(Source.FParenthesisColors);
    SetParenthesisStyle(Source.FParenthesisStyle);
    SetParenthesisCustomStyle(Source.FParenthesisCustomStyle);
    EndUpdate();
}

void TSyntaxColoring::EndUpdate()
{
    // Only the outermost EndUpdate refreshes.
    if (--FUpdateDepth == 0)
        ColoringChange();
}

rv::TColor TSyntaxColoring::GetParenthesisColor(int Index) const
{
    if (FParenthesisColors.isEmpty() || Index < 0)
        return rv::clWindowText;
    // Index cycles through the list: with three colours, Index 4 uses entry 1.
    const QString entry = FParenthesisColors[Index % FParenthesisColors.size()].trimmed();
    bool ok = false;
    // A "$" prefix means hexadecimal, anything else decimal: "$FF" and "255" give the same colour.
    const qint64 value =
        entry.startsWith(u'$') ? entry.mid(1).toLongLong(&ok, 16) : entry.toLongLong(&ok, 10);
    // Negative values down to INT32_MIN are accepted and wrap to 32 bits, so "-1" gives
    // 0xFFFFFFFF.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return rv::clWindowText;
    return rv::TColor(quint32(value));
}

void TSyntaxColoring::ColoringChange()
{
    if (FUpdateDepth > 0)
        return;
    // These three always use their own colour; the parenthesis font takes entry 0's colour.
    FSymbolFont = PrepareSyntaxFont(FEditorFont, true, FSymbolColor, FSymbolCustomStyle, FSymbolStyle);
    FNumberFont = PrepareSyntaxFont(FEditorFont, true, FNumberColor, FNumberCustomStyle, FNumberStyle);
    FParenthesisFont = PrepareSyntaxFont(FEditorFont, true, GetParenthesisColor(0), FParenthesisCustomStyle,
                                         FParenthesisStyle);
    for (int i = 0; i < FWordLists.Count(); ++i)
        FWordLists.GetItem(i).PrepareFont(FEditorFont);
    for (int i = 0; i < FCustomStyles.Count(); ++i)
        FCustomStyles.GetItem(i).PrepareFont(FEditorFont);
    if (FOnChange)
        FOnChange();
}

void TSyntaxColoring::SetEditorFont(const QFont& Value)
{
    // No equality check, so each call rebuilds the fonts.
    FEditorFont = Value;
    ColoringChange();
}
