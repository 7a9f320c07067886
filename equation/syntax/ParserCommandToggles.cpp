#include "equation/atoms/ToggleAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// "\toggle[n]{a}{b}...\endtoggle": alternatives of which the n-th is shown first.

namespace {

// Rules for the toggle command. The read step checks the optional start index, then turns every
// parameter into a group. The build step adds one alternative per group, in order, and selects the
// optional index after converting it to zero-based.
void ReadToggle(TParserCommand& ACommand)
{
    // The option must read as an integer of at least 1, or mePositiveNumberRequired is raised at
    // the option.
    if (ACommand.OptionPosition() != 0)
        ACommand.SetOrdValue(
            ReadIntegerParam(ACommand.Optional(), ACommand.OptionPosition(), 1, mePositiveNumberRequired));
    AddParamGroups(ACommand);
}

bool BuildToggle(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto toggle = std::make_unique<TMathToggleAtom>();
    for (const auto& group : ACommand.Groups())
        toggle->AddAtom(GroupToAtom(*group, true, Stack));
    if (ACommand.OptionPosition() != 0)
        toggle->SetSelection(ACommand.OrdValue() - 1);
    Atom = std::move(toggle);
    return true;
}

} // namespace

void AddToggleCommandRules(TCommandKindRules& ARules)
{
    ARules[mftToggle] = {ReadToggle, BuildToggle};
}
