/*
 * Registers the read and build steps of two stretch-stack command kinds. The read step runs first
 * and turns the option and the parameters into groups; for the Ex kind it also stores the
 * character code from the option in OrdValue. The build step then turns those groups into a
 * TMathStretchStackAtom, with an under atom and an over atom. The plain kind maps OrdValue through
 * GetStretchStackChar, while the Ex kind uses OrdValue itself as the character code.
 */
#include "equation/atoms/StretchStackAtom.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// The stretchy arrows with atoms over and under them.

namespace {

// The character code the Ex kind uses when the command has no option.
constexpr char32_t DefaultStretchChar = 0x2192;

// A stack without a character is written with the code 0, which names no character but must
// read back.
bool IsNoCharacterCode(const QString& AText)
{
    const QString text = AText.trimmed();
    bool ok = false;
    qint32 value = -1;
    // The text "x" or "X" followed by hex digits is read in base 16, so "x0" gives 0. A lone "x"
    // is too short for this branch and falls to the decimal reader, which does not give ok for it.
    if (text.size() > 1 && (text.front() == u'x' || text.front() == u'X'))
        value = qint32(text.mid(1).toLongLong(&ok, 16));
    else
        ok = TryReadInteger(text, value);
    // Only a value that parses and equals zero counts; "00" and "x000" both do.
    return ok && value == 0;
}

// The under atom is the option, written first, so it is parsed first.
void ReadStretchStack(TParserCommand& ACommand)
{
    SetOptionGroupFromText(ACommand);
    AddParamGroup(ACommand, 0);
}

bool BuildStretchStack(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto stack = std::make_unique<TMathStretchStackAtom>(nullptr, GetStretchStackChar(ACommand.OrdValue()));
    // The under atom is added only when an option was written.
    if (TParserGroup* option = ACommand.OptionGroup())
        stack->AddUnder(GroupToAtom(*option, false, Stack));
    // This relies on ReadStretchStack having added the one parameter group, which becomes the over
    // atom.
    stack->AddOver(GroupToAtom(*ACommand.Groups().front(), false, Stack));
    Atom = std::move(stack);
    return true;
}

void ReadStretchStackEx(TParserCommand& ACommand)
{
    qint32 code = DefaultStretchChar;
    // An option position of 0 means no option, so the default code stays. When the character-code
    // reader refuses the option, only a written zero is let through, as "no character". Anything
    // else raises meInvalidCode at the option's position.
    if (ACommand.OptionPosition() != 0 && !TryReadCharacterCode(ACommand.Optional(), code)) {
        if (!IsNoCharacterCode(ACommand.Optional()))
            throw EMathParserException::CreateErrFmt(meInvalidCode, {ACommand.Optional()},
                                                     ACommand.OptionPosition());
        code = 0;
    }
    ACommand.SetOrdValue(code);
    AddParamGroups(ACommand);
}

bool BuildStretchStackEx(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto stack = std::make_unique<TMathStretchStackAtom>(nullptr, char32_t(ACommand.OrdValue()));
    // The first parameter group is the under atom and the second is the over atom. The command
    // must have at least two groups.
    stack->AddUnder(GroupToAtom(*ACommand.Groups()[0], false, Stack));
    stack->AddOver(GroupToAtom(*ACommand.Groups()[1], false, Stack));
    Atom = std::move(stack);
    return true;
}

} // namespace

void AddStretchStackCommandRules(TCommandKindRules& ARules)
{
    ARules[mftStretchStack] = {ReadStretchStack, BuildStretchStack};
    ARules[mftStretchStackEx] = {ReadStretchStackEx, BuildStretchStackEx};
}
