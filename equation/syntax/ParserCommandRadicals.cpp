#include "equation/atoms/SqrtAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

#include <limits>

// The radical and the commands that shift its degree.

namespace {

// The degree is written before the radicand, so it is parsed first.
void ReadRadical(TParserCommand& ACommand)
{
    SetOptionGroupFromText(ACommand);
    AddParamGroup(ACommand, 0);
}

bool BuildRadical(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto radical = std::make_unique<TMathSqrtAtom>();
    radical->AddValue(GroupToAtom(*ACommand.Groups().front(), true, Stack));
    if (TParserGroup* option = ACommand.OptionGroup()) {
        bool wasUpEx = false;
        bool wasLeftEx = false;
        TTeXSize up = TTeXSize::GetSize(0, sdEm);
        TTeXSize left = TTeXSize::GetSize(0, sdEm);
        option->ExtractRootShifts(wasUpEx, wasLeftEx, up, left);
        radical->SetUpShift(up);
        radical->SetLeftShift(left);
        radical->AddDegree(GroupToAtom(*option, false, Stack));
    }
    Atom = std::move(radical);
    return true;
}

// Shifts may be negative: they move the degree back.
void ReadShiftSteps(TParserCommand& ACommand)
{
    const TParserParam& param = ACommand.Params().first();
    ReadIntegerParam(param.Text, param.Position, std::numeric_limits<qint32>::min(), meNumberRequired);
}

// A shift that reaches the atoms stood outside the option of a radical, which takes them out.
bool RejectShift(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& /*Atom*/)
{
    throw EMathParserException::CreateErr(meRootShiftOusideRoot, ACommand.Position());
}

} // namespace

void AddRadicalCommandRules(TCommandKindRules& ARules)
{
    ARules[mftSqrt] = {ReadRadical, BuildRadical};
    ARules[mftSqrtShift] = {ReadShiftSteps, RejectShift};
    ARules[mftSqrtShiftEx] = {NoArguments, RejectShift};
}
