/*
 * Rules for write-style and verb commands. A write-style command whose OrdValue is
 * PlainTextOrdinal keeps its first parameter as raw text and becomes a text atom. Any other
 * OrdValue has its parameter parsed as a group, and that OrdValue is set as the variant on the
 * atom built from it. A verb adds no groups and makes a monospace text atom from its raw first
 * parameter.
 */
#include "equation/atoms/TextAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that write text, or write their formula in one alphabet.

namespace {

// "\text", "\hbox" and "\mbox" take their argument as text, not as a formula.
constexpr qint32 PlainTextOrdinal = -1;

void ReadWriteStyle(TParserCommand& ACommand)
{
    // Plain text gets no group, so its argument is never parsed as a formula; the build step reads
    // Params() instead.
    if (ACommand.OrdValue() != PlainTextOrdinal)
        AddParamGroup(ACommand, 0);
}

bool BuildWriteStyle(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    if (ACommand.OrdValue() == PlainTextOrdinal) {
        Atom =
            std::make_unique<TMathTextAtom>(nullptr, TParserChar::DecodeText(ACommand.Params().first().Text));
        return true;
    }
    Atom = GroupToAtom(*ACommand.Groups().front(), true, Stack);
    // For the styled form, OrdValue is the variant number itself.
    Atom->TrySetVariant(TMathVariant(ACommand.OrdValue()), true);
    return true;
}

bool BuildVerb(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom = std::make_unique<TMathTextAtom>(nullptr, ACommand.Params().first().Text,
                                           TMathTextOptions{mtoUseVariant}, mvMonospace);
    return true;
}

} // namespace

void AddTextCommandRules(TCommandKindRules& ARules)
{
    ARules[mftWriteStyle] = {ReadWriteStyle, BuildWriteStyle};
    ARules[mftVerb] = {NoArguments, BuildVerb};
}
