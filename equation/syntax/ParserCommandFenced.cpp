/*
 * Builds a fenced row of items. The reader parses the option into a character list and every
 * parameter into a group. The builder applies that list to a new fenced atom and then adds each
 * group as an item, in order. In the list, the first character is the left delimiter, the second
 * the right, the third a separator class letter, and the rest the separators.
 */
#include "equation/atoms/FencedAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// "\fenced[option]{a}{b}...\endfenced": a row of items between delimiters, with separators.

namespace {

bool AtomClassFromChar(char32_t AChar, TMathAtomClass& AClass)
{
    // Case is ignored. Any letter not listed returns false and leaves AClass unchanged.
    switch (QChar::toLower(AChar)) {
    case U'b':
        AClass = macBin;
        return true;
    case U'c':
        AClass = macClose;
        return true;
    case U'd':
        AClass = macOrd;
        return true;
    case U'f':
        AClass = macFence;
        return true;
    case U'i':
        AClass = macInner;
        return true;
    case U'n':
        AClass = macPunct;
        return true;
    case U'o':
        AClass = macOpen;
        return true;
    case U'p':
        AClass = macOp;
        return true;
    case U'r':
        AClass = macRel;
        return true;
    case U's':
        AClass = macSpace;
        return true;
    default:
        return false;
    }
}

void ReadFenced(TParserCommand& ACommand)
{
    if (ACommand.OptionPosition() != 0)
        ACommand.Values().Characters = TParserGroup::ParseStringExpression(
            ACommand.Owner(), ACommand.Optional(), ACommand.OptionPosition() - 1);
    AddParamGroups(ACommand);
}

void ApplyFencedOption(TMathFencedAtom& AFenced, const QList<char32_t>& AOption)
{
    // A shorter option leaves the remaining settings at the atom's own values, so "()" sets only
    // the delimiters.
    if (AOption.size() > 0)
        AFenced.SetLeftDelimiter(DelimiterFromChar(AOption[0]));
    if (AOption.size() > 1)
        AFenced.SetRightDelimiter(DelimiterFromChar(AOption[1]));
    TMathAtomClass separatorClass = macFence;
    // An unknown class letter leaves the separator class unset. For example, "()n,;" gives
    // punctuation-class separators "," and ";".
    if (AOption.size() > 2 && AtomClassFromChar(AOption[2], separatorClass))
        AFenced.SetSeparatorClass(separatorClass);
    if (AOption.size() > 3) {
        std::vector<char32_t> separators;
        // "." and "0" become no separator, as they do for the delimiters.
        for (qsizetype i = 3; i < AOption.size(); ++i)
            separators.push_back(DelimiterFromChar(AOption[i]));
        AFenced.SetSeparators(std::move(separators));
    }
}

bool BuildFenced(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto fenced = std::make_unique<TMathFencedAtom>();
    ApplyFencedOption(*fenced, ACommand.Values().Characters);
    for (const auto& group : ACommand.Groups())
        fenced->AddAtom(GroupToAtom(*group, true, Stack));
    Atom = std::move(fenced);
    return true;
}

} // namespace

void AddFencedCommandRules(TCommandKindRules& ARules)
{
    ARules[mftFenced] = {ReadFenced, BuildFenced};
}
