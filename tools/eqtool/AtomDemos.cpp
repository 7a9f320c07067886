/*
 * Builds the small atom trees that eqtool's --demo prints, one for each name in AtomDemoNames.
 * Helpers make letters, numbers, operators, rules and rows with no owner. BuildAtomDemo compares
 * the name against each demo in turn and returns the tree as one owned pointer, or null for a name
 * it does not know. Rows are TMathAtomList objects fed by AddAtom with moved unique pointers, so
 * each atom ends up owned by exactly one row or parent.
 */
#include "tools/eqtool/AtomDemos.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/PlaceholderAtom.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/StyleChoiceAtom.h"

namespace {

// An atom with the common data only: what every kind writes before its own fields.
class TDemoBaseAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    // A fresh atom of the same kind under AOwner, so a NewAtom-then-Assign copy of a demo base
    // atom stays a TDemoBaseAtom.
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TDemoBaseAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("atm"); }
    // Every side gives the ordinary class, whatever index is asked.
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
};

TMathAtomPtr DemoNumber(const char* ADigits)
{
    // The digits are read as Latin-1, so plain ASCII digit strings such as "12" are what belongs
    // here.
    return std::make_unique<TMathNumberAtom>(nullptr, QString::fromLatin1(ADigits));
}

// x and y with the font's spaces and some of mu between.
TMathAtomPtr DemoSpaces()
{
    auto row = std::make_unique<TMathAtomList>();
    row->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    // Each named space type is given a size of 0; only the mstCustom spaces below carry a mu
    // count.
    for (const TMathSpaceType type : {mstNormal, mstFigure, mstPunct})
        row->AddAtom(std::make_unique<TMathSpaceAtom>(nullptr, type, 0, true));
    for (const int mu : {3, 4, 5, 18})
        row->AddAtom(std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, mu, true));
    row->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'y'));
    return row;
}

// x with the given scripts, each a number.
TMathAtomPtr DemoLetterWithScripts(const char* ASub, const char* ASup, const char* APreSub,
                                   const char* APreSup)
{
    auto letter = std::make_unique<TMathAlphaAtom>(nullptr, U'x');
    // A null string leaves that script out; e.g. x-squared passes only ASup = "2" and gets x with
    // a single superscript 2.
    if (ASub)
        letter->AddSubscript(DemoNumber(ASub));
    if (ASup)
        letter->AddSuperscript(DemoNumber(ASup));
    if (APreSub)
        letter->AddPreSubscript(DemoNumber(APreSub));
    if (APreSup)
        letter->AddPreSuperscript(DemoNumber(APreSup));
    return letter;
}

TMathAtomPtr DemoLetter(char32_t ALetter)
{
    return std::make_unique<TMathAlphaAtom>(nullptr, ALetter);
}

TMathAtomPtr DemoOperator(char32_t AValue, TMathAtomClass AClass)
{
    return std::make_unique<TMathOperatorAtom>(nullptr, AValue, AClass);
}

template <class... TAtoms> TMathAtomPtr DemoRow(TAtoms... AAtoms)
{
    auto row = std::make_unique<TMathAtomList>();
    (row->AddAtom(std::move(AAtoms)), ...);
    return row;
}

// A "\Rule" of the given size in points.
TMathAtomPtr DemoRule(double AWidth, double AHeight, double ADepth)
{
    // Each dimension is converted from points on its own, so the three values keep the order
    // width, height, depth.
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(TTeXSize::GetSize(AWidth, sdPoint));
    rule->SetHeight(TTeXSize::GetSize(AHeight, sdPoint));
    rule->SetDepth(TTeXSize::GetSize(ADepth, sdPoint));
    return rule;
}

// \left( around a rule box \right).
TMathAtomPtr DemoLeftRight()
{
    // Marking the brackets as left and right stretch delimiters pairs them around the rule between
    // them, as \left and \right do.
    auto open = std::make_unique<TMathOperatorAtom>(nullptr, U'(', macOpen);
    open->SetStretchDelimiter(dcLeft);
    auto close = std::make_unique<TMathOperatorAtom>(nullptr, U')', macClose);
    close->SetStretchDelimiter(dcRight);
    return DemoRow(std::move(open), DemoRule(6, 24, 9), std::move(close));
}

// A sum from i=1 to n of x.
TMathAtomPtr DemoSumLimits()
{
    // The sigma is a big-operator atom, so the row i = 1 and the letter n attach to it as its
    // scripts and not to the x after it.
    auto sum = std::make_unique<TMathBigOpAtom>(nullptr, U'\u2211');
    sum->AddSubscript(DemoRow(DemoLetter(U'i'), DemoOperator(U'=', macRel), DemoNumber("1")));
    sum->AddSuperscript(DemoLetter(U'n'));
    return DemoRow(std::move(sum), DemoLetter(U'x'));
}

// A style choice of A, B, C, D as a base with a superscript choice.
TMathAtomPtr DemoChoice()
{
    // A lambda builds a new choice on each call, because one atom can be owned by only one parent;
    // it runs twice, once for the superscript and once for the row's first item.
    auto choice = [] {
        auto atom = std::make_unique<TMathChoiceAtom>();
        atom->AddDisplay(DemoLetter(U'A'));
        atom->AddText(DemoLetter(U'B'));
        atom->AddScript(DemoLetter(U'C'));
        atom->AddScriptScript(DemoLetter(U'D'));
        return atom;
    };
    auto base = DemoLetter(U'x');
    base->AddSuperscript(choice());
    return DemoRow(choice(), std::move(base));
}

// a + b, then a new line before "=", then c.
TMathAtomPtr DemoForcedBreak()
{
    auto equals = std::make_unique<TMathOperatorAtom>(nullptr, U'=', macRel);
    equals->SetBreakType(lbtNewLine);
    return DemoRow(DemoLetter(U'a'), DemoOperator(U'+', macBin), DemoLetter(U'b'), std::move(equals),
                   DemoLetter(U'c'));
}

} // namespace

QStringList AtomDemoNames()
{
    return {QStringLiteral("base"),        QStringLiteral("red-x"),      QStringLiteral("x-squared"),
            QStringLiteral("scripts"),     QStringLiteral("prescripts"), QStringLiteral("spaces"),
            QStringLiteral("placeholder"), QStringLiteral("number-12"),  QStringLiteral("left-right"),
            QStringLiteral("sum-limits"),  QStringLiteral("choice"),     QStringLiteral("forced-break"),
            QStringLiteral("huge-rule")};
}

TMathAtomPtr BuildAtomDemo(const QString& AName)
{
    if (AName == QLatin1String("base"))
        return std::make_unique<TDemoBaseAtom>();
    if (AName == QLatin1String("red-x")) {
        auto atom = std::make_unique<TDemoBaseAtom>();
        // The parent colour is switched off first, so the atom's own colour is the one it carries.
        atom->SetParentColor(false);
        atom->SetColor(0x0000FF);
        return atom;
    }
    if (AName == QLatin1String("x-squared"))
        return DemoLetterWithScripts(nullptr, "2", nullptr, nullptr);
    if (AName == QLatin1String("scripts"))
        return DemoLetterWithScripts("1", "2", nullptr, nullptr);
    if (AName == QLatin1String("prescripts"))
        return DemoLetterWithScripts(nullptr, nullptr, "1", "2");
    if (AName == QLatin1String("spaces"))
        return DemoSpaces();
    if (AName == QLatin1String("placeholder"))
        return std::make_unique<TMathPlaceholderAtom>();
    if (AName == QLatin1String("number-12"))
        return DemoNumber("12");
    if (AName == QLatin1String("left-right"))
        return DemoLeftRight();
    if (AName == QLatin1String("sum-limits"))
        return DemoSumLimits();
    if (AName == QLatin1String("choice"))
        return DemoChoice();
    if (AName == QLatin1String("forced-break"))
        return DemoForcedBreak();
    // Only width and height are set; depth keeps the rule's default. Wrapping the rule in a row
    // makes the layout form treat it as a list.
    if (AName == QLatin1String("huge-rule")) {
        // \rule{100000pt}{100000pt}: far beyond any picture.
        auto rule = std::make_unique<TMathRuleAtom>();
        rule->SetWidth(TTeXSize::GetSize(100000, sdPoint));
        rule->SetHeight(TTeXSize::GetSize(100000, sdPoint));
        return DemoRow(std::move(rule));
    }
    // Names not matched above give null. RunDemo checks the name against AtomDemoNames before
    // calling, so that list and these branches must name the same demos.
    return nullptr;
}
