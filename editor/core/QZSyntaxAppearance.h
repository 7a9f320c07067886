#pragma once

#include "editor/core/QZSyntaxFont.h"

#include <QString>
#include <functional>

// What a word list and a custom style share: a caption, an optional own colour and font
// style, the font prepared from them, and the report of every change.
class TSyntaxAppearance
{
public:
    using TChangeEvent = std::function<void()>;

    explicit TSyntaxAppearance(rv::TColor ADefaultColor) : FColor(ADefaultColor) {}

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { SetField(FCaption, Value); }
    bool CustomColor() const { return FCustomColor; }
    void SetCustomColor(bool Value) { SetField(FCustomColor, Value); }
    rv::TColor Color() const { return FColor; }
    void SetColor(rv::TColor Value) { SetField(FColor, Value); }
    bool CustomStyle() const { return FCustomStyle; }
    void SetCustomStyle(bool Value) { SetField(FCustomStyle, Value); }
    rv::TFontStyles Style() const { return FStyle; }
    void SetStyle(rv::TFontStyles Value) { SetField(FStyle, Value); }

    const TSyntaxFont& Font() const { return FFont; }
    void PrepareFont(const QFont& AEditorFont)
    {
        FFont = PrepareSyntaxFont(AEditorFont, FCustomColor, FColor, FCustomStyle, FStyle);
    }
    void SetOnChange(TChangeEvent Value) { FOnChange = std::move(Value); }

protected:
    // Copies the shared fields without reporting; the caller reports once.
    void AssignAppearance(const TSyntaxAppearance& Source)
    {
        FCaption = Source.FCaption;
        FCustomColor = Source.FCustomColor;
        FColor = Source.FColor;
        FCustomStyle = Source.FCustomStyle;
        FStyle = Source.FStyle;
    }
    // Stores a new value and reports it; an equal one changes nothing.
    template <class T> void SetField(T& AField, const T& Value)
    {
        if (AField == Value)
            return;
        AField = Value;
        Changed();
    }
    void Changed()
    {
        if (FOnChange)
            FOnChange();
    }

private:
    QString FCaption;
    bool FCustomColor = true;
    rv::TColor FColor;
    bool FCustomStyle = false;
    rv::TFontStyles FStyle;
    TSyntaxFont FFont;
    TChangeEvent FOnChange;
};
