/*
 * Setters of one custom style report only real changes through SetField. FindStyle picks the style
 * that opens at a position of the text.
 */
#include "editor/core/QZSyntaxCustomStyle.h"

void TCustomStyle::SetText(QString& AField, const QString& Value)
{
    // Only the exact text "#13" is converted; "a#13" is stored as given.
    const QString stored = Value == QStringLiteral("#13") ? QStringLiteral("\r") : Value;
    SetField(AField, stored);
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
    // Keeps only the first character; an empty value clears it.
    SetField(FIgnoreChar, Value.left(1));
}

void TCustomStyle::SetSwitchable(bool Value)
{
    SetField(FSwitchable, Value);
}

void TCustomStyle::SetLineStartOnly(bool Value)
{
    SetField(FLineStartOnly, Value);
}

void TCustomStyle::SetIgnoreLeadingBlanks(bool Value)
{
    SetField(FIgnoreLeadingBlanks, Value);
}

void TCustomStyle::Assign(const TCustomStyle& Source)
{
    AssignAppearance(Source);
    FBeginText = Source.FBeginText;
    FEndText = Source.FEndText;
    FIgnoreChar = Source.FIgnoreChar;
    FSwitchable = Source.FSwitchable;
    FLineStartOnly = Source.FLineStartOnly;
    FIgnoreLeadingBlanks = Source.FIgnoreLeadingBlanks;
    // Reports once, even when the source held the same values.
    Changed();
}

TCustomStyle* TCustomStyles::FindStyle(QStringView S) const
{
    if (S.isEmpty())
        return nullptr;
    // List order decides: with "/" listed before "//", the text "//x" opens "/".
    for (const auto& item : FItems) {
        if (!item->BeginText().isEmpty() && S.startsWith(item->BeginText()))
            return item.get();
    }
    return nullptr;
}
