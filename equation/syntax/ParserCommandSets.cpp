#include "equation/atoms/SetAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that set a formula over or under a base, and \buildrel, which becomes \overset.

namespace {

constexpr int OversetOrdinal = 0;

// An empty over or under group sets nothing there; an empty base stays a placeholder.
bool BuildSet(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto set = std::make_unique<TMathSetAtom>();
    TMathAtomPtr decoration = GroupToAtom(*ACommand.Groups()[0], false, Stack);
    if (ACommand.OrdValue() == OversetOrdinal)
        set->AddOver(std::move(decoration));
    else
        set->AddUnder(std::move(decoration));
    set->AddBase(GroupToAtom(*ACommand.Groups()[1], true, Stack));
    Atom = std::move(set);
    return true;
}

bool BuildUnderOverSet(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto set = std::make_unique<TMathSetAtom>();
    set->AddUnder(GroupToAtom(*ACommand.Groups()[0], false, Stack));
    set->AddOver(GroupToAtom(*ACommand.Groups()[1], false, Stack));
    set->AddBase(GroupToAtom(*ACommand.Groups()[2], true, Stack));
    Atom = std::move(set);
    return true;
}

} // namespace

void AddSetCommandRules(TCommandKindRules& ARules)
{
    ARules[mftSet] = {AddParamGroups, BuildSet};
    ARules[mftSetEx] = {AddParamGroups, BuildUnderOverSet};
}
