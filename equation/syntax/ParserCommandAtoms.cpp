/*
 * Registers command kinds that each yield one atom: characters from tables or codes, placeholders,
 * operators, prescripts, rules and style choices. Kinds without arguments use NoArguments and
 * build from the ordinal alone. The other kinds first read dimensions, codes or groups, and their
 * builders index Sizes and Groups in the order the readers filled them. A builder that returns
 * false made no atom.
 */
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/atoms/PlaceholderAtom.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/StyleChoiceAtom.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathEntities.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that stand for one atom built from their arguments.

namespace {

constexpr qint32 OperatorNameOrdinal = 0;
constexpr qint32 VisibleRuleOrdinal = 1;

bool BuildEntity(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    // Success depends on CreateCharAtom; a null atom is reported as false.
    Atom = CreateCharAtom(GetEntityChar(ACommand.OrdValue()));
    return Atom != nullptr;
}

bool BuildClassEntity(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    // The ordinal indexes the class entity table directly. Each record pairs a character with the
    // atom class it is set in.
    const TClassEntityRecord& entry = ClassEntityTable()[size_t(ACommand.OrdValue())];
    Atom = CreateCharAtomOfClass(entry.Char, entry.AtomClass);
    return Atom != nullptr;
}

void ReadCode(TParserCommand& ACommand)
{
    const TParserParam& param = ACommand.Params().first();
    qint32 code = 0;
    // The single parameter must be a character code, and the error quotes it at its position.
    if (!TryReadCharacterCode(param.Text, code))
        throw EMathParserException::CreateErrFmt(meInvalidCode, {param.Text}, param.Position);
    ACommand.SetOrdValue(code);
}

bool BuildCode(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom = CreateCharAtom(char32_t(ACommand.OrdValue()));
    return Atom != nullptr;
}

bool BuildPlaceholder(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    // Ordinal 0 gives a forced-visible placeholder and 1 a hidden one. Ordinal 2 gives a root
    // placeholder that is also forced visible.
    static const TMathPlaceholderOptions optionsByOrdinal[] = {
        {mpoForceVisible}, {mpoHidden}, {mpoRoot, mpoForceVisible}};
    Atom = std::make_unique<TMathPlaceholderAtom>(nullptr, optionsByOrdinal[ACommand.OrdValue()]);
    return true;
}

bool BuildOperator(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    // Ordinal 0 is a user-defined operator whose name is the first parameter's text, left
    // unparsed. Any other ordinal is taken as an operator constant.
    if (ACommand.OrdValue() == OperatorNameOrdinal)
        Atom = std::make_unique<TMathFuncOpAtom>(nullptr, moUserDefined, ACommand.Params().first().Text);
    else
        Atom = std::make_unique<TMathFuncOpAtom>(nullptr, TMathOperator(ACommand.OrdValue()));
    return true;
}

void ReadPreScript(TParserCommand& ACommand)
{
    // An "a" in the option turns off shared alignment of the prescripts, and other letters are
    // rejected by ReadOptionLetters.
    if (ACommand.OptionPosition() != 0 && ReadOptionLetters(ACommand, QStringLiteral("a")).startsWith(u'a'))
        ACommand.Values().SamePreAlign = false;
    AddParamGroups(ACommand);
}

bool BuildPreScript(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    const auto& groups = ACommand.Groups();
    // Group 2 is the base, and groups 0 and 1 are the pre-superscript and pre-subscript. The false
    // flag lets an empty script come back null, so it is skipped instead of attached empty; the
    // base is kept even when empty.
    TMathAtomPtr base = GroupToAtom(*groups[2], true, Stack);
    if (TMathAtomPtr superscript = GroupToAtom(*groups[0], false, Stack))
        base->AddPreSuperscript(std::move(superscript));
    if (TMathAtomPtr subscript = GroupToAtom(*groups[1], false, Stack))
        base->AddPreSubscript(std::move(subscript));
    if (!ACommand.Values().SamePreAlign)
        base->SetSamePreAlign(false);
    Atom = std::move(base);
    return true;
}

void ReadDimensionParams(TParserCommand& ACommand)
{
    // Every parameter is a dimension that may name a size, appended in order.
    for (const TParserParam& param : ACommand.Params())
        AddDimensionParam(ACommand, param.Text, param.Position, {.Size = true});
}

// Width and height, then the raise when the option gave one.
void ReadRule(TParserCommand& ACommand)
{
    // Sizes 0 and 1 are the width and height; an option, when given, becomes size 2.
    ReadDimensionParams(ACommand);
    if (ACommand.OptionPosition() != 0)
        AddDimensionParam(ACommand, ACommand.Optional(), ACommand.OptionPosition(), {.Size = true});
}

bool BuildRule(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    const QList<TTeXSize>& sizes = ACommand.Sizes();
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(sizes[0]);
    rule->SetHeight(sizes[1]);
    // A third size exists only when the option was given, so otherwise the raise keeps the atom's
    // own value.
    if (sizes.size() > 2)
        rule->SetRaiseH(sizes[2]);
    Atom = std::move(rule);
    return true;
}

bool BuildAdvancedRule(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    const QList<TTeXSize>& sizes = ACommand.Sizes();
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(sizes[0]);
    rule->SetHeight(sizes[1]);
    rule->SetDepth(sizes[2]);
    // Ordinal 1 gives a visible rule, and any other ordinal an invisible one.
    rule->SetVisible(ACommand.OrdValue() == VisibleRuleOrdinal);
    Atom = std::move(rule);
    return true;
}

bool BuildMathChoice(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    const auto& groups = ACommand.Groups();
    auto choice = std::make_unique<TMathChoiceAtom>();
    // Groups 0 to 3 fill the display, text, script and scriptscript variants in that order, and
    // each is kept even when empty.
    choice->AddDisplay(GroupToAtom(*groups[0], true, Stack));
    choice->AddText(GroupToAtom(*groups[1], true, Stack));
    choice->AddScript(GroupToAtom(*groups[2], true, Stack));
    choice->AddScriptScript(GroupToAtom(*groups[3], true, Stack));
    Atom = std::move(choice);
    return true;
}

} // namespace

void AddAtomCommandRules(TCommandKindRules& ARules)
{
    // NoArguments does nothing, so these kinds depend only on the shape check.
    ARules[mftEntity] = {NoArguments, BuildEntity};
    ARules[mftClassEntity] = {NoArguments, BuildClassEntity};
    ARules[mftCode] = {ReadCode, BuildCode};
    ARules[mftPlaceholder] = {NoArguments, BuildPlaceholder};
    ARules[mftOperator] = {NoArguments, BuildOperator};
    ARules[mftPreScript] = {ReadPreScript, BuildPreScript};
    ARules[mftRule] = {ReadRule, BuildRule};
    ARules[mftAdvRule] = {ReadDimensionParams, BuildAdvancedRule};
    ARules[mftMathChoice] = {AddParamGroups, BuildMathChoice};
}
