#pragma once

#include "editor/core/QZSyntaxAppearance.h"
#include "editor/core/QZSyntaxItems.h"

#include <QString>

// A span opened by BeginText and closed by EndText, such as a string or a comment.
class TCustomStyle : public TSyntaxAppearance
{
public:
    TCustomStyle() : TSyntaxAppearance(rv::RGBColor(128, 0, 0)) {}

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

private:
    void SetText(QString& AField, const QString& Value);

    QString FBeginText;
    QString FEndText;
    QString FIgnoreChar;
    bool FSwitchable = false;
    bool FLineStartOnly = false;
    bool FIgnoreLeadingBlanks = false;
};

// The custom styles of one colouring; a change of any style reports through OnChange.
class TCustomStyles : public TSyntaxItems<TCustomStyle>
{
public:
    // The first style whose BeginText starts S; null when none. Styles without a BeginText
    // never open.
    TCustomStyle* FindStyle(QStringView S) const;
};
