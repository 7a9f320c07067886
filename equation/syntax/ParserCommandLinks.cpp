#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that give their formula a link, a status line text or a tooltip.

namespace {

constexpr qint32 MathTooltipOrdinal = 0;

// The first parameter is text; only the formula after it is parsed.
void ReadFormulaAfterText(TParserCommand& ACommand)
{
    AddParamGroup(ACommand, 1);
}

QString DecodedParam(const TParserCommand& ACommand, int AIndex)
{
    return TParserChar::DecodeText(ACommand.Params()[AIndex].Text);
}

bool BuildHyperlink(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    Atom = GroupToAtom(*ACommand.Groups().front(), true, Stack);
    Atom->SetHyperlink(DecodedParam(ACommand, 0));
    return true;
}

bool BuildStatusLine(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    Atom = GroupToAtom(*ACommand.Groups().front(), true, Stack);
    Atom->SetStatusLine(DecodedParam(ACommand, 0));
    return true;
}

// The formula comes first; a formula tip is parsed too, a text tip stays text.
void ReadTooltip(TParserCommand& ACommand)
{
    AddParamGroup(ACommand, 0);
    if (ACommand.OrdValue() == MathTooltipOrdinal)
        AddParamGroup(ACommand, 1);
}

bool BuildTooltip(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    Atom = GroupToAtom(*ACommand.Groups()[0], true, Stack);
    if (ACommand.OrdValue() == MathTooltipOrdinal)
        Atom->AddTooltipMath(GroupToAtom(*ACommand.Groups()[1], true, Stack));
    else
        Atom->SetTooltip(DecodedParam(ACommand, 1));
    return true;
}

} // namespace

void AddLinkCommandRules(TCommandKindRules& ARules)
{
    ARules[mftHRef] = {ReadFormulaAfterText, BuildHyperlink};
    ARules[mftStatusLine] = {ReadFormulaAfterText, BuildStatusLine};
    ARules[mftTooltip] = {ReadTooltip, BuildTooltip};
}
