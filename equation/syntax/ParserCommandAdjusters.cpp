/*
 * Registers the command kinds that adjust layout. Each reader stores on the command what the
 * option or dimensions mean, as an ordinal or sizes, and parses parameters into groups. Each
 * builder creates the atom from that state, and WithFormula then gives it the last group as its
 * base. Readers run before builders, so builders index Sizes and Groups without checks.
 */
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that change how their formula counts in the layout: spacing classes, phantoms,
// smashes, centring, overlaps, shifts and padded boxes.

namespace {

// The formula of a one-parameter command, kept when empty.
TMathAtomPtr AdjusterFormula(TParserCommand& ACommand, TGroupStackProperties& Stack)
{
    // Taking the last group lets commands whose earlier parameters are dimensions still reach
    // their formula; with one parameter it is also the first. The true flag keeps an empty formula
    // as an atom.
    return GroupToAtom(*ACommand.Groups().back(), true, Stack);
}

// Shared tail of every builder here: attach the formula, hand ownership of the atom to Atom, and
// report success.
template <typename TAtom>
bool WithFormula(std::unique_ptr<TAtom> AAtom, TParserCommand& ACommand, TGroupStackProperties& Stack,
                 TMathAtomPtr& Atom)
{
    AAtom->AddBase(AdjusterFormula(ACommand, Stack));
    Atom = std::move(AAtom);
    return true;
}

bool BuildSpecialClass(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return WithFormula(std::make_unique<TMathSpecialClassAtom>(nullptr, TMathAtomClass(ACommand.OrdValue())),
                       ACommand, Stack, Atom);
}

// The ordinal is the set of zeroed dimensions.
bool BuildPhantom(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    // Only the low three bits are kept, so an ordinal of 9 gives the same set as 1.
    const auto types = TPhantomTypes::FromBits(quint32(ACommand.OrdValue()) & 7u);
    return WithFormula(std::make_unique<TMathPhantomAtom>(nullptr, types), ACommand, Stack, Atom);
}

// "[t]" smashes the height, "[b]" the depth, "[d]" or nothing both; the first letter counts.
void ReadSmash(TParserCommand& ACommand)
{
    // With no option, or an option naming neither t nor b, both height and depth are smashed.
    TSmashType type = stFull;
    if (ACommand.OptionPosition() != 0) {
        // Any letter outside t, b and d is an error at that letter. Only the first remaining
        // letter is inspected, so "[bt]" smashes the depth.
        const QString letters = ReadOptionLetters(ACommand, QStringLiteral("tbd"));
        if (letters.startsWith(u't'))
            type = stHeight;
        else if (letters.startsWith(u'b'))
            type = stDepth;
    }
    ACommand.SetOrdValue(type);
    AddParamGroups(ACommand);
}

bool BuildSmash(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return WithFormula(std::make_unique<TMathSmashAtom>(nullptr, TSmashType(ACommand.OrdValue())), ACommand,
                       Stack, Atom);
}

bool BuildVCenter(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return WithFormula(std::make_unique<TMathVCenterAtom>(), ACommand, Stack, Atom);
}

bool BuildOverlap(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return WithFormula(std::make_unique<TMathOverlapAtom>(nullptr, TOverlapType(ACommand.OrdValue())),
                       ACommand, Stack, Atom);
}

// The dimension after the name; none is no shift.
TTeXSize ShiftOf(const TParserCommand& ACommand)
{
    // A missing size yields Empty instead of failing, so a command with no dimension builds with
    // no shift.
    return ACommand.Sizes().value(0, TTeXSize::Empty());
}

bool BuildRaiseLower(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return WithFormula(
        std::make_unique<TMathRaiseLowerAtom>(nullptr, TShiftType(ACommand.OrdValue()), ShiftOf(ACommand)),
        ACommand, Stack, Atom);
}

bool BuildMove(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return WithFormula(
        std::make_unique<TMathMoveCommandAtom>(nullptr, TMoveType(ACommand.OrdValue()), ShiftOf(ACommand)),
        ACommand, Stack, Atom);
}

// The count of leading dimension parameters; the formula is the parameter at this index.
constexpr int PaddedBoxSizeCount = 5;

// Width, height, depth, left space and vertical offset, then the formula.
void ReadPaddedBox(TParserCommand& ACommand)
{
    // Parameters 0 to 4 are each read as a dimension that may be a size, relative or default, and
    // appended in order. Sizes()[0] to [4] therefore line up with the atom's constructor
    // arguments.
    for (int i = 0; i < PaddedBoxSizeCount; ++i) {
        const TParserParam& param = ACommand.Params()[i];
        AddDimensionParam(ACommand, param.Text, param.Position,
                          {.Size = true, .Relative = true, .Default = true});
    }
    // Parameter 5 is the formula, and as the last group it is what AdjusterFormula picks.
    AddParamGroup(ACommand, PaddedBoxSizeCount);
}

bool BuildPaddedBox(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    const QList<TTeXSize>& sizes = ACommand.Sizes();
    return WithFormula(
        std::make_unique<TMathResizeBoxAtom>(nullptr, sizes[0], sizes[1], sizes[2], sizes[3], sizes[4]),
        ACommand, Stack, Atom);
}

} // namespace

void AddAdjusterCommandRules(TCommandKindRules& ARules)
{
    // For kinds read with AddParamGroups every parameter becomes a group, and the builder uses the
    // last one.
    ARules[mftClassEntities] = {AddParamGroups, BuildSpecialClass};
    ARules[mftPhantom] = {AddParamGroups, BuildPhantom};
    ARules[mftSmash] = {ReadSmash, BuildSmash};
    ARules[mftVCenter] = {AddParamGroups, BuildVCenter};
    ARules[mftOverlap] = {AddParamGroups, BuildOverlap};
    ARules[mftRaiseLower] = {AddParamGroups, BuildRaiseLower};
    ARules[mftMove] = {AddParamGroups, BuildMove};
    ARules[mftPaddedBox] = {ReadPaddedBox, BuildPaddedBox};
}
