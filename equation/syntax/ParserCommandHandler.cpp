/*
 * Dispatches parser commands by kind through a table of rule pairs, which is filled once from
 * every group of command rules. ParseInline checks a command's general shape and then runs its
 * kind's argument reader. GetAtom later runs the kind's builder on the same command. A kind that
 * lacks either function is reported as a command not usable here. An installed handler takes the
 * place of the default one for callers of ParserCommandHandler.
 */
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/FunctionScannerSignature.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

namespace {

TParserCommandHandler DefaultParserCommandHandler;
TParserCommandHandler* InstalledParserCommandHandler = nullptr;

// What every command must satisfy before its kind looks at its arguments.
void CheckCommandShape(const TParserCommand& ACommand)
{
    // Unknown commands and stray end markers fail before any signature lookup.
    switch (ACommand.Type()) {
    case mftUnknown:
        throw EMathParserException::CreateErrFmt(meInvalidFunction, {ACommand.Name()}, ACommand.Position());
    case mftEndToggle:
        throw EMathParserException::CreateErr(meEndToggleFound, ACommand.Position());
    case mftEndFenced:
        throw EMathParserException::CreateErr(meEndFencedFound, ACommand.Position());
    default:
        break;
    }
    // The scanner gave an environment the option and parameters its name allows; a "\begin"
    // without a name has neither.
    if (ACommand.Type() == mftEnvBegin && !ACommand.Params().isEmpty())
        return;
    const TCommandSignature signature = GetCommandSignature(ACommand.Name());
    // An option is an error unless the name's signature allows one.
    if (ACommand.OptionPosition() != 0 && !signature.AllowOption)
        throw EMathParserException::CreateErrFmt(meNoOptionsInFunction, {ACommand.Name()},
                                                 ACommand.Position());
    // Commands with an unlimited number of parameters skip the count check.
    if (signature.ParameterCount == UnlimitedParameters)
        return;
    const int found = int(ACommand.Params().size());
    // The error reports the count found, the count expected and the command's name.
    if (found != signature.ParameterCount)
        throw EMathParserException::CreateErrFmt(
            meInvalidParameters, {found, signature.ParameterCount, ACommand.Name()}, ACommand.Position());
}

TCommandKindRules MakeCommandKindRules()
{
    TCommandKindRules rules;
    AddStateCommandRules(rules);
    AddSpaceCommandRules(rules);
    AddAtomCommandRules(rules);
    AddTextCommandRules(rules);
    AddLinkCommandRules(rules);
    AddFractionCommandRules(rules);
    AddAccentCommandRules(rules);
    AddStretchStackCommandRules(rules);
    AddMacroCommandRules(rules);
    AddFencedCommandRules(rules);
    AddToggleCommandRules(rules);
    AddRadicalCommandRules(rules);
    AddDecorationCommandRules(rules);
    AddAdjusterCommandRules(rules);
    AddSetCommandRules(rules);
    AddMatrixCommandRules(rules);
    return rules;
}

[[noreturn]] void RaiseNotUsableHere(const TParserCommand& ACommand)
{
    throw EMathParserException::CreateErrFmt(meIllegalFunction, {ACommand.Name()}, ACommand.Position());
}

} // namespace

const TCommandKindRules& CommandKindRules()
{
    // The table is built on first use and then shared by every handler.
    static const TCommandKindRules rules = MakeCommandKindRules();
    return rules;
}

void NoArguments(TParserCommand& /*ACommand*/) {}

void TParserCommandHandler::ParseInline(TParserCommand& ACommand)
{
    CheckCommandShape(ACommand);
    // The table is indexed by command type, and a kind that no group registered has empty
    // functions.
    const TCommandKindRule& rule = CommandKindRules()[ACommand.Type()];
    if (!rule.ParseArguments)
        RaiseNotUsableHere(ACommand);
    rule.ParseArguments(ACommand);
}

bool TParserCommandHandler::GetAtom(TParserCommand& ACommand, TGroupStackProperties& Stack,
                                    TMathAtomPtr& Atom)
{
    const TCommandKindRule& rule = CommandKindRules()[ACommand.Type()];
    // No shape check is done here. ParseInline must have run first, since builders read the groups
    // and sizes that the reader added.
    if (!rule.GetAtom)
        RaiseNotUsableHere(ACommand);
    return rule.GetAtom(ACommand, Stack, Atom);
}

void SetParserCommandHandler(TParserCommandHandler* AHandler)
{
    // Passing null brings back the default handler. The installed handler is not owned here.
    InstalledParserCommandHandler = AHandler;
}

TParserCommandHandler& ParserCommandHandler()
{
    return InstalledParserCommandHandler ? *InstalledParserCommandHandler : DefaultParserCommandHandler;
}
