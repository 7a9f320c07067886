#include "tools/eqtool/AtomDemos.h"

#include "equation/foundations/AtomKindRegistry.h"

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

// A character atom of a registered kind, made as the readers make them.
TMathAtomPtr DemoToken(TMathAtomKind AKind, const QString& AText)
{
    TMathAtomPtr atom = CreateMathAtomOfKind(AKind);
    if (atom)
        atom->SetStringValue(AText);
    return atom;
}

// x with the given scripts, each a number; null when a kind is missing.
TMathAtomPtr DemoLetterWithScripts(const char* ASub, const char* ASup, const char* APreSub,
                                   const char* APreSup)
{
    TMathAtomPtr letter = DemoToken(makAlpha, QStringLiteral("x"));
    if (!letter)
        return nullptr;
    const struct
    {
        const char* text;
        void (TMathAtom::*add)(TMathAtomPtr);
    } scripts[] = {
        {ASub, &TMathAtom::AddSubscript},
        {ASup, &TMathAtom::AddSuperscript},
        {APreSub, &TMathAtom::AddPreSubscript},
        {APreSup, &TMathAtom::AddPreSuperscript},
    };
    for (const auto& script : scripts) {
        if (!script.text)
            continue;
        TMathAtomPtr number = DemoToken(makNumber, QString::fromLatin1(script.text));
        if (!number)
            return nullptr;
        (letter.get()->*script.add)(std::move(number));
    }
    return letter;
}

} // namespace

QStringList AtomDemoNames()
{
    return {QStringLiteral("base"),     QStringLiteral("red-x"),      QStringLiteral("x-squared"),
            QStringLiteral("scripts"),  QStringLiteral("prescripts"), QStringLiteral("placeholder"),
            QStringLiteral("number-12")};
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
    if (AName == QLatin1String("placeholder"))
        return CreateMathAtomOfKind(makPlaceholder);
    if (AName == QLatin1String("number-12"))
        return DemoToken(makNumber, QStringLiteral("12"));
    return nullptr;
}
