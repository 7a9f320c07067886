#include "editor/core/QZSyntaxCustomStyle.h"

template <class T> static void SetStyleField(T& AField, const T& Value, bool& AChanged)
{
    AChanged = !(AField == Value);
    if (AChanged)
        AField = Value;
}

void TCustomStyle::SetCaption(const QString& Value)
{
    bool changed;
    SetStyleField(FCaption, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetCustomColor(bool Value)
{
    bool changed;
    SetStyleField(FCustomColor, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetColor(rv::TColor Value)
{
    bool changed;
    SetStyleField(FColor, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetCustomStyle(bool Value)
{
    bool changed;
    SetStyleField(FCustomStyle, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetStyle(rv::TFontStyles Value)
{
    bool changed;
    SetStyleField(FStyle, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetText(QString& AField, const QString& Value)
{
    const QString stored = Value == QStringLiteral("#13") ? QStringLiteral("\r") : Value;
    bool changed;
    SetStyleField(AField, stored, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetBeginText(const QString& Value)
{
    SetText(FBeginText, Value);
}

void TCustomStyle::SetEndText(const QString& Value)
{
    SetText(FEndText, Value);
}

void TCustomStyle::SetIgnoreChar(const QString& Value)
{
    bool changed;
    SetStyleField(FIgnoreChar, Value.left(1), changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetSwitchable(bool Value)
{
    bool changed;
    SetStyleField(FSwitchable, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetLineStartOnly(bool Value)
{
    bool changed;
    SetStyleField(FLineStartOnly, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::SetIgnoreLeadingBlanks(bool Value)
{
    bool changed;
    SetStyleField(FIgnoreLeadingBlanks, Value, changed);
    if (changed)
        Changed();
}

void TCustomStyle::Assign(const TCustomStyle& Source)
{
    FCaption = Source.FCaption;
    FCustomColor = Source.FCustomColor;
    FColor = Source.FColor;
    FCustomStyle = Source.FCustomStyle;
    FStyle = Source.FStyle;
    FBeginText = Source.FBeginText;
    FEndText = Source.FEndText;
    FIgnoreChar = Source.FIgnoreChar;
    FSwitchable = Source.FSwitchable;
    FLineStartOnly = Source.FLineStartOnly;
    FIgnoreLeadingBlanks = Source.FIgnoreLeadingBlanks;
    Changed();
}

void TCustomStyle::PrepareFont(const QFont& AEditorFont)
{
    FFont = PrepareSyntaxFont(AEditorFont, FCustomColor, FColor, FCustomStyle, FStyle);
}

void TCustomStyle::Changed()
{
    if (FOnChange)
        FOnChange();
}

TCustomStyle* TCustomStyles::FindStyle(const QString& S) const
{
    if (S.isEmpty())
        return nullptr;
    for (const auto& item : FItems) {
        if (!item->BeginText().isEmpty() && S.startsWith(item->BeginText()))
            return item.get();
    }
    return nullptr;
}
