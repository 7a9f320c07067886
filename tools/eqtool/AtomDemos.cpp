#include "tools/eqtool/AtomDemos.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/PlaceholderAtom.h"
#include "equation/atoms/SpaceAtoms.h"

namespace {

// An atom with the common data only: what every kind writes before its own fields.
class TDemoBaseAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TDemoBaseAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("atm"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
};

TMathAtomPtr DemoNumber(const char* ADigits)
{
    return std::make_unique<TMathNumberAtom>(nullptr, QString::fromLatin1(ADigits));
}

// x and y with the font's spaces and some of mu between.
TMathAtomPtr DemoSpaces()
{
    auto row = std::make_unique<TMathAtomList>();
    row->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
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

} // namespace

QStringList AtomDemoNames()
{
    return {QStringLiteral("base"),        QStringLiteral("red-x"),      QStringLiteral("x-squared"),
            QStringLiteral("scripts"),     QStringLiteral("prescripts"), QStringLiteral("spaces"),
            QStringLiteral("placeholder"), QStringLiteral("number-12")};
}

TMathAtomPtr BuildAtomDemo(const QString& AName)
{
    if (AName == QLatin1String("base"))
        return std::make_unique<TDemoBaseAtom>();
    if (AName == QLatin1String("red-x")) {
        auto atom = std::make_unique<TDemoBaseAtom>();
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
    return nullptr;
}
