#include "equation/atoms/FractionAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// The fraction commands and the explicit form that the infix commands and \genfrac become.

namespace {

constexpr int CommonFracThickness = 0;
constexpr int CommonFracStyle = 1;
constexpr int CommonFracNumerator = 2;
constexpr int CommonFracDenominator = 3;

TMathAtomPtr MakeFraction(TParserCommand& ACommand, TGroupStackProperties& Stack, TFractionType AType,
                          const TTeXSize& ARuleThick)
{
    auto fraction = std::make_unique<TMathFracAtom>(nullptr, AType);
    fraction->SetRuleThick(ARuleThick);
    fraction->AddNominator(GroupToAtom(*ACommand.Groups()[0], true, Stack));
    fraction->AddDenominator(GroupToAtom(*ACommand.Groups()[1], true, Stack));
    return fraction;
}

bool BuildFraction(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    Atom = MakeFraction(ACommand, Stack, TFractionType(ACommand.OrdValue()), TTeXSize::Default());
    return true;
}

// An empty thickness keeps the font's rule; an empty style is the normal one.
void ReadCommonFrac(TParserCommand& ACommand)
{
    const TParserParam& thickness = ACommand.Params()[CommonFracThickness];
    if (thickness.Text.trimmed().isEmpty())
        ACommand.Sizes().append(TTeXSize::Default());
    else
        AddDimensionParam(ACommand, thickness.Text, thickness.Position, {.Size = true, .Default = true});
    const TParserParam& style = ACommand.Params()[CommonFracStyle];
    if (!style.Text.trimmed().isEmpty())
        ReadIntegerParam(style.Text, style.Position, 0, mePositiveNumberRequired);
    AddParamGroup(ACommand, CommonFracNumerator);
    AddParamGroup(ACommand, CommonFracDenominator);
}

// The style digits of the explicit form: 0 display, 2 tiny, anything else (or none) normal.
// A zero thickness makes a stack, any other a fraction with that rule.
bool BuildCommonFrac(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    const TTeXSize thickness = ACommand.Sizes().value(0, TTeXSize::Default());
    qint32 style = 1;
    if (ACommand.Params().size() > CommonFracStyle &&
        !TryReadInteger(ACommand.Params()[CommonFracStyle].Text, style))
        style = 1;
    if (thickness.IsZero()) {
        const TFractionType type = style == 0 ? ftDisplayStack : style == 2 ? ftTinyStack : ftStack;
        Atom = MakeFraction(ACommand, Stack, type, TTeXSize::Default());
    } else {
        const TFractionType type = style == 0 ? ftDisplayFraction : style == 2 ? ftTinyFraction : ftFraction;
        Atom = MakeFraction(ACommand, Stack, type, thickness);
    }
    return true;
}

} // namespace

void AddFractionCommandRules(TCommandKindRules& ARules)
{
    ARules[mftFrac] = {AddParamGroups, BuildFraction};
    ARules[mftCommonFrac] = {ReadCommonFrac, BuildCommonFrac};
}
