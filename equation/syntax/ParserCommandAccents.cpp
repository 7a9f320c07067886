/*
 * Registers two accent command kinds, each as a pair of an argument reader and an atom builder
 * keyed by command type. The reader runs first and leaves on the command an ordinal and one parsed
 * group. The builder then turns that group into the accent's base. For the plain kind the ordinal
 * picks the accent character and stretch from tables; for the math kind the ordinal is the
 * character code itself.
 */
#include "equation/atoms/AccentAtom.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that put an accent over or under their formula.

namespace {

constexpr char32_t DefaultMathAccent = 0x0300;

void ReadMathAccent(TParserCommand& ACommand)
{
    // Without an option the default code is kept. With an option, the text must read as a
    // character code, or the error points at the option.
    qint32 code = DefaultMathAccent;
    if (ACommand.OptionPosition() != 0 && !TryReadCharacterCode(ACommand.Optional(), code))
        throw EMathParserException::CreateErrFmt(meInvalidCode, {ACommand.Optional()},
                                                 ACommand.OptionPosition());
    ACommand.SetOrdValue(code);
    // Only parameter 0 becomes a group, and the builders read it as Groups().front().
    AddParamGroup(ACommand, 0);
}

bool BuildAccent(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    // One ordinal feeds both table lookups, so the accent character and its stretch always match.
    auto accent = std::make_unique<TMathAccentAtom>(nullptr, GetAccentChar(ACommand.OrdValue()));
    accent->SetStretch(GetAccentStretch(ACommand.OrdValue()));
    accent->AddBase(GroupToAtom(*ACommand.Groups().front(), true, Stack));
    Atom = std::move(accent);
    return true;
}

bool BuildMathAccent(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    // The code that ReadMathAccent already checked as a character is used directly, and no stretch
    // is set.
    auto accent = std::make_unique<TMathAccentAtom>(nullptr, char32_t(ACommand.OrdValue()));
    accent->AddBase(GroupToAtom(*ACommand.Groups().front(), true, Stack));
    Atom = std::move(accent);
    return true;
}

} // namespace

void AddAccentCommandRules(TCommandKindRules& ARules)
{
    ARules[mftAccent] = {AddParamGroups, BuildAccent};
    ARules[mftMathAccent] = {ReadMathAccent, BuildMathAccent};
}
