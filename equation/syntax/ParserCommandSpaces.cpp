#include "equation/atoms/SpaceAtoms.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Spaces, kerns and forced breaks written as commands.

namespace {

// "\ ", "\space", "\numsp", "\punctsp" and "\alignpoint" name a kind of space; the others a width in mu.
constexpr qint32 FirstNamedSpaceOrdinal = 100;

bool BuildSpace(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    const qint32 ordinal = ACommand.OrdValue();
    if (ordinal >= FirstNamedSpaceOrdinal)
        Atom = std::make_unique<TMathSpaceAtom>(nullptr, TMathSpaceType(ordinal - FirstNamedSpaceOrdinal), 0,
                                                true);
    else
        Atom = std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, ordinal, true);
    return true;
}

bool BuildBreakSpace(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom = std::make_unique<TMathSpaceAtom>(nullptr, TMathSpaceType(ACommand.OrdValue()),
                                            ACommand.Values().BreakAlignAt.value_or(0), true);
    return true;
}

// "\\[n]" aligns the next line at n; "\\[2pt]" is a line gap, which only a matrix row uses.
void ReadLineEnd(TParserCommand& ACommand)
{
    if (ACommand.OptionPosition() == 0)
        return;
    qint32 alignAt = 0;
    if (TryReadInteger(ACommand.Optional(), alignAt) && alignAt >= 0)
        ACommand.Values().BreakAlignAt = alignAt;
    else
        // Size entities too: a row's extra space is written as a multiple of the baseline skip.
        AddDimensionParam(ACommand, ACommand.Optional(), ACommand.OptionPosition(), {.Size = true});
}

bool BuildLineEnd(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom =
        std::make_unique<TMathSpaceAtom>(nullptr, mstBreak, ACommand.Values().BreakAlignAt.value_or(0), true);
    return true;
}

bool BuildKern(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom = std::make_unique<TMathKernAtom>(nullptr, ACommand.Sizes().value(0, TTeXSize::Empty()));
    return true;
}

} // namespace

void AddSpaceCommandRules(TCommandKindRules& ARules)
{
    ARules[mftSpace] = {NoArguments, BuildSpace};
    ARules[mftBreakSpace] = {ReadBreakAlignOption, BuildBreakSpace};
    ARules[mftCaretReturn] = {ReadLineEnd, BuildLineEnd};
    ARules[mftKern] = {NoArguments, BuildKern};
}
