#pragma once

#include "editor/core/QZSyntaxFont.h"
#include "editor/core/QZSyntaxItems.h"

#include <QString>
#include <functional>

// A span opened by BeginText and closed by EndText, such as a string or a comment.
class TCustomStyle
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
    // The three characters "#13" are stored as one CR.
    const QString& BeginText() const { return FBeginText; }
    void SetBeginText(const QString& Value);
    const QString& EndText() const { return FEndText; }
    void SetEndText(const QString& Value);
    // An end text after an odd number of these does not close the style; at most one
    // character.
    const QString& IgnoreChar() const { return FIgnoreChar; }
    void SetIgnoreChar(const QString& Value);
    bool Switchable() const { return FSwitchable; }
    void SetSwitchable(bool Value);
    bool LineStartOnly() const { return FLineStartOnly; }
    void SetLineStartOnly(bool Value);
    // With LineStartOnly: blanks may stand before the style on its line.
    bool IgnoreLeadingBlanks() const { return FIgnoreLeadingBlanks; }
    void SetIgnoreLeadingBlanks(bool Value);

    void Assign(const TCustomStyle& Source);

    const TSyntaxFont& Font() const { return FFont; }
    void PrepareFont(const QFont& AEditorFont);
    void SetOnChange(TChangeEvent Value) { FOnChange = std::move(Value); }

private:
    void Changed();
    void SetText(QString& AField, const QString& Value);

    QString FCaption;
    bool FCustomColor = true;
    rv::TColor FColor = rv::RGBColor(128, 0, 0);
    bool FCustomStyle = false;
    rv::TFontStyles FStyle;
    QString FBeginText;
    QString FEndText;
    QString FIgnoreChar;
    bool FSwitchable = false;
    bool FLineStartOnly = false;
    bool FIgnoreLeadingBlanks = false;
    TSyntaxFont FFont;
    TChangeEvent FOnChange;
};

// The custom styles of one colouring; a change of any style reports through OnChange.
class TCustomStyles : public TSyntaxItems<TCustomStyle>
{
public:
    // The first style whose BeginText starts S; null when none. Styles without a BeginText
    // never open.
    TCustomStyle* FindStyle(const QString& S) const;
};
