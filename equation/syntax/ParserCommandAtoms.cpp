#include "equation/atoms/AtomFactory.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathEntities.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that stand for one atom built from their arguments.

namespace {

bool BuildEntity(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom = CreateCharAtom(GetEntityChar(ACommand.OrdValue()));
    return Atom != nullptr;
}

bool BuildClassEntity(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    const TClassEntityRecord& entry = ClassEntityTable()[size_t(ACommand.OrdValue())];
    Atom = CreateCharAtomOfClass(entry.Char, entry.AtomClass);
    return Atom != nullptr;
}

} // namespace

void AddAtomCommandRules(TCommandKindRules& ARules)
{
    ARules[mftEntity] = {NoArguments, BuildEntity};
    ARules[mftClassEntity] = {NoArguments, BuildClassEntity};
}
