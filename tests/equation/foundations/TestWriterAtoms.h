#pragma once

// A token kind for the writer tests: its body is its text in every form.

#include "equation/foundations/MathAtom.h"

#include <memory>

class TTestTokenAtom : public TMathAtom
{
public:
    explicit TTestTokenAtom(const QString& AText = {}, TMathAtom* AOwner = nullptr)
        : TMathAtom(AOwner), Text(AText)
    {}
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        return std::make_unique<TTestTokenAtom>(Text, AOwner);
    }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    // Braced when asked, as a row of items would be.
    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode, QStringList&, QStringList&) override
    {
        return ANeedGroupBraces && !Text.isEmpty() ? QLatin1Char('{') + Text + QLatin1Char('}') : Text;
    }
    QString BodyToMathML(bool, bool, bool AHref) override
    {
        return Text.isEmpty() ? QString()
                              : QStringLiteral("<mi") + (AHref ? GetMathMLHref() : QString()) +
                                    QLatin1Char('>') + Text + QStringLiteral("</mi>");
    }
    QString BodyToText() override { return Text; }
    QString GetTokenText() const override { return Text; }

    QString Text;
};

inline std::unique_ptr<TTestTokenAtom> Token(const QString& AText)
{
    return std::make_unique<TTestTokenAtom>(AText);
}

// The token with the scripts given as texts; empty texts leave a slot free.
inline std::unique_ptr<TTestTokenAtom> TokenWithScripts(const QString& AText, const QString& ASub,
                                                        const QString& ASup, const QString& APreSub = {},
                                                        const QString& APreSup = {})
{
    auto atom = Token(AText);
    if (!ASub.isEmpty())
        atom->AddSubscript(Token(ASub));
    if (!ASup.isEmpty())
        atom->AddSuperscript(Token(ASup));
    if (!APreSub.isEmpty())
        atom->AddPreSubscript(Token(APreSub));
    if (!APreSup.isEmpty())
        atom->AddPreSuperscript(Token(APreSup));
    return atom;
}

