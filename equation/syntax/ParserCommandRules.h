#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathCommandRegistry.h"

#include <array>

class TParserCommand;
struct TGroupStackProperties;

// What one kind of command does: ParseArguments runs after the checks common to every
// command, GetAtom when the lists are built. A kind without a rule cannot be used yet.
struct TCommandKindRule
{
    void (*ParseArguments)(TParserCommand& ACommand) = nullptr;
    bool (*GetAtom)(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom) = nullptr;
};

using TCommandKindRules = std::array<TCommandKindRule, mftUnknown + 1>;

// Each family of command kinds adds its rules.
void AddStateCommandRules(TCommandKindRules& ARules);
void AddSpaceCommandRules(TCommandKindRules& ARules);
void AddAtomCommandRules(TCommandKindRules& ARules);
void AddTextCommandRules(TCommandKindRules& ARules);
void AddLinkCommandRules(TCommandKindRules& ARules);
void AddFractionCommandRules(TCommandKindRules& ARules);
void AddAccentCommandRules(TCommandKindRules& ARules);
void AddStretchStackCommandRules(TCommandKindRules& ARules);
void AddMacroCommandRules(TCommandKindRules& ARules);
void AddFencedCommandRules(TCommandKindRules& ARules);
void AddToggleCommandRules(TCommandKindRules& ARules);
void AddRadicalCommandRules(TCommandKindRules& ARules);
void AddDecorationCommandRules(TCommandKindRules& ARules);
void AddAdjusterCommandRules(TCommandKindRules& ARules);
void AddSetCommandRules(TCommandKindRules& ARules);
void AddMatrixCommandRules(TCommandKindRules& ARules);

const TCommandKindRules& CommandKindRules();

// Arguments that need nothing beyond the common checks.
void NoArguments(TParserCommand& ACommand);
