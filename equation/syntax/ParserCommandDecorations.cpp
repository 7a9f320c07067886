/*
 * Registers the bar, boxed and cancel commands. Each reader parses only the first parameter into a
 * group, and the builder wraps it in a bar or boxed atom. For cancel the notation set comes from
 * the ordinal; for boxed it comes from the option letters.
 */
#include "equation/atoms/BarAtom.h"
#include "equation/atoms/BoxedAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that draw rules over, under, around or across their formula.

namespace {

constexpr qint32 UnderlineOrdinal = 1;

void ReadFormula(TParserCommand& ACommand)
{
    AddParamGroup(ACommand, 0);
}

bool BuildBar(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    // Ordinal 1 draws the bar under the formula, and every other ordinal draws it over.
    auto bar = std::make_unique<TMathBarAtom>(nullptr, ACommand.OrdValue() == UnderlineOrdinal ? btUnderbar
                                                                                               : btOverbar);
    bar->AddBase(GroupToAtom(*ACommand.Groups().front(), true, Stack));
    Atom = std::move(bar);
    return true;
}

// The option's letters, checked here, name the notations; the atom takes them from the option.
void ReadBoxedArguments(TParserCommand& ACommand)
{
    // The letters are checked while reading, so a bad letter fails here at its position. The
    // result is discarded, and BuildBoxed reads the letters again.
    if (ACommand.OptionPosition() != 0)
        ReadOptionLetters(ACommand, BoxedOptionLetters());
    AddParamGroup(ACommand, 0);
}

bool BuildBoxed(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    // With no option all four sides are drawn. An option starts from an empty set and adds only
    // the sides it names.
    TBoxedSides sides = BoxedFourSides;
    if (ACommand.OptionPosition() != 0) {
        sides = TBoxedSides();
        for (const QChar letter : ReadOptionLetters(ACommand, BoxedOptionLetters())) {
            TBoxedSide side;
            // Allowed letters that do not map to a side are skipped.
            if (BoxedSideFromChar(letter, side))
                sides.Include(side);
        }
    }
    auto boxed = std::make_unique<TMathBoxedAtom>(nullptr, sides);
    boxed->AddBase(GroupToAtom(*ACommand.Groups().front(), true, Stack));
    Atom = std::move(boxed);
    return true;
}

// The ordinal is the notation set.
bool BuildCancel(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    // The ordinal's bits are taken unchanged as the notation set.
    auto boxed =
        std::make_unique<TMathBoxedAtom>(nullptr, TBoxedSides::FromBits(quint32(ACommand.OrdValue())));
    boxed->AddBase(GroupToAtom(*ACommand.Groups().front(), true, Stack));
    Atom = std::move(boxed);
    return true;
}

} // namespace

void AddDecorationCommandRules(TCommandKindRules& ARules)
{
    ARules[mftBar] = {ReadFormula, BuildBar};
    ARules[mftBoxed] = {ReadBoxedArguments, BuildBoxed};
    ARules[mftCancel] = {ReadFormula, BuildCancel};
}
