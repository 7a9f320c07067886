/*
 * Build steps for commands that yield no atom: each changes TGroupStackProperties (style, variant,
 * font name, size, colours, list and script alignment), changes the last atom built (limits,
 * stretch), or marks a delimiter or break property as pending for the next atom. Each returns
 * false and leaves Atom untouched. OrdValue picks the new value, with negative ordinals meaning
 * inherit or a cramped or uncramped form, and some ordinals packing two values by hundreds. Only
 * colours read an argument here; the rest rely on the common checks or on ReadBreakAlignOption.
 */
#include "equation/atoms/AtomList.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// Commands that change the running list state or wait for the next atom: they build no atom.

namespace {

// Negative ordinals that name something other than a value of the enum.
constexpr qint32 DefaultStyleOrdinal = -1;
constexpr qint32 CrampedOrdinal = -2;
constexpr qint32 ParentAlignOrdinal = -1;
constexpr qint32 DefaultSizeOrdinal = -1;

bool ChangeStyle(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    const qint32 ordinal = ACommand.OrdValue();
    // Only -1 inherits the parent's style; it leaves CurrentStyle as it is.
    Stack.ParentStyle = ordinal == DefaultStyleOrdinal;
    if (ordinal >= 0) {
        Stack.CurrentStyle = TMathStyle(ordinal);
    } else if (ordinal != DefaultStyleOrdinal) {
        // The cramped form of a style is the odd one beside it.
        const int uncramped = Stack.CurrentStyle & ~1;
        // E.g. CurrentStyle 4 with ordinal -2 gives 4 | 1 = 5, while any other negative ordinal
        // except -1 gives 4.
        Stack.CurrentStyle = TMathStyle(ordinal == CrampedOrdinal ? uncramped | 1 : uncramped);
    }
    // False tells the caller no atom was built.
    return false;
}

bool SetTextStyle(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    Stack.CurrentTextVariant = TMathVariant(ACommand.OrdValue());
    return false;
}

bool SetFontname(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    const QString name = ACommand.Params().first().Text.trimmed();
    // "default" in any case inherits and keeps the current font name.
    Stack.ParentFontname = name.compare(u"default", Qt::CaseInsensitive) == 0;
    if (!Stack.ParentFontname)
        Stack.CurrentFontname = name;
    return false;
}

bool SetMathSize(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    // -1 inherits the default size and keeps CurrentSize.
    Stack.DefaultSize = ACommand.OrdValue() == DefaultSizeOrdinal;
    if (!Stack.DefaultSize)
        Stack.CurrentSize = TMathSize(ACommand.OrdValue());
    return false;
}

bool SetMathSizeEx(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    // Only a first size of dimension type counts; anything else changes nothing.
    if (ACommand.Sizes().isEmpty() || ACommand.Sizes().first().SizeType != sztDimension)
        return false;
    const TTeXSize& size = ACommand.Sizes().first();
    Stack.DefaultSize = false;
    Stack.CurrentSize = msCustom;
    Stack.CurrentSizeEx = TMathSizeEx::GetSizeEx(size.Value, size.Dimension);
    return false;
}

void ReadColor(TParserCommand& ACommand)
{
    const TParserParam& param = ACommand.Params().first();
    ACommand.Values().Color = ReadColorParam(param.Text, ACommand.Type() == mftPageColor, param.Position);
}

bool SetColor(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    const TMathColor color = ACommand.Values().Color;
    // The default colour is still stored; the flag marks it as inherited.
    const bool byDefault = color == clMathDefault;
    switch (ACommand.Type()) {
    case mftPageColor:
        Stack.ParentBackground = byDefault;
        Stack.CurrentBackground = color;
        break;
    case mftLineColor:
        // Ordinal 1 is a matrix-only form of this command and fails elsewhere.
        if (ACommand.OrdValue() == 1)
            throw EMathParserException::CreateErr(meMatrixCommandOusideMatrix, ACommand.Position());
        Stack.DefaultLineColor = byDefault;
        Stack.LineColor = color;
        break;
    default:
        Stack.ParentColor = byDefault;
        Stack.CurrentColor = color;
        break;
    }
    return false;
}

bool SetListAlign(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    const bool inherit = ACommand.OrdValue() == ParentAlignOrdinal;
    // The inherit flag is set on the current list whichever ordinal is given.
    Stack.CurrentList->SetParentAlign(inherit);
    if (!inherit)
        Stack.CurrentList->SetAlign(TAtomAlign(ACommand.OrdValue()));
    return false;
}

bool SetScriptsAlign(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    // Only ordinal 1 turns script alignment on; any other value turns it off.
    Stack.AlignScripts = ACommand.OrdValue() == 1;
    return false;
}

bool SetLimitsPos(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    // With no previous atom the command is silently dropped.
    if (Stack.LastAtom)
        Stack.LastAtom->SetLimits(TMathLimitsPosition(ACommand.OrdValue()));
    return false;
}

bool SetStretch(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    if (Stack.LastAtom)
        Stack.LastAtom->SetStretch(TMathStretchType(ACommand.OrdValue()));
    return false;
}

// A delimiter property belongs to the atom that follows, never to a script of it.
void CheckNoPendingScript(const TParserCommand& ACommand, const TGroupStackProperties& Stack,
                          TMathErrorId AError)
{
    // Any add type other than latAddList means a script is still waiting for its atom.
    if (Stack.AddType != latAddList)
        throw EMathParserException::CreateErr(AError, ACommand.Position());
}

bool SetPendingDelimiter(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    CheckNoPendingScript(ACommand, Stack, meAtomRequiredDelimFound);
    Stack.AddProperties.Include(lapDelimiter);
    Stack.DelimiterSize = ACommand.Type() == mftMarchDelimiter ? dstMatch : dstStretch;
    Stack.DelimiterClass = TDelimiterClass(ACommand.OrdValue());
    return false;
}

bool SetPendingLargeDelimiter(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    CheckNoPendingScript(ACommand, Stack, meAtomRequiredDelimFound);
    Stack.AddProperties.Include(lapDelimiter);
    Stack.DelimiterSize = dstCustomSize;
    // The ordinal packs class and size: 203 gives class 3 and operator size 2. The empty custom
    // size clears one left from an earlier sized delimiter.
    Stack.DelimiterClass = TDelimiterClass(ACommand.OrdValue() % 100);
    Stack.OperatorSize = TOperatorSize(ACommand.OrdValue() / 100);
    Stack.OperatorSizeEx = TTeXSize::Empty();
    return false;
}

bool SetPendingSizedDelimiter(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    // Checked before the pending-script check, so a missing size wins.
    if (ACommand.Sizes().isEmpty())
        throw EMathParserException::CreateErr(meAtomRequiredDelimFound, ACommand.Position());
    CheckNoPendingScript(ACommand, Stack, meAtomRequiredDelimFound);
    Stack.AddProperties.Include(lapDelimiter);
    Stack.DelimiterSize = dstCustomSize;
    Stack.DelimiterClass = TDelimiterClass(ACommand.OrdValue());
    Stack.OperatorSize = osCustom;
    Stack.OperatorSizeEx = ACommand.Sizes().first();
    return false;
}

bool SetPendingBreak(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/)
{
    CheckNoPendingScript(ACommand, Stack, meAtomRequiredBreakPropFound);
    Stack.AddProperties.Include(lapBreak);
    // Same packing: 112 gives break type 12 and style 1.
    Stack.BreakType = TLineBreakType(ACommand.OrdValue() % 100);
    Stack.BreakStyle = TLineBreakStyle(ACommand.OrdValue() / 100);
    // Without an align-at value the previous one stays.
    if (ACommand.Values().BreakAlignAt)
        Stack.BreakAlignAt = *ACommand.Values().BreakAlignAt;
    return false;
}

// Accepted and ignored.
bool ChangeNothing(TParserCommand& /*ACommand*/, TGroupStackProperties& /*Stack*/, TMathAtomPtr& /*Atom*/)
{
    return false;
}

} // namespace

void AddStateCommandRules(TCommandKindRules& ARules)
{
    ARules[mftStyleChange] = {NoArguments, ChangeStyle};
    ARules[mftSetTextStyle] = {NoArguments, SetTextStyle};
    ARules[mftFontname] = {NoArguments, SetFontname};
    ARules[mftMathSize] = {NoArguments, SetMathSize};
    ARules[mftMathSizeEx] = {NoArguments, SetMathSizeEx};
    // The three colour kinds share both steps; SetColor tells them apart by Type().
    for (TMathFunctionType kind : {mftColor, mftPageColor, mftLineColor})
        ARules[kind] = {ReadColor, SetColor};
    ARules[mftAlign] = {NoArguments, SetListAlign};
    ARules[mftSciptsAlign] = {NoArguments, SetScriptsAlign};
    ARules[mftLimitsPos] = {NoArguments, SetLimitsPos};
    ARules[mftStretch] = {NoArguments, SetStretch};
    ARules[mftDelimiter] = {NoArguments, SetPendingDelimiter};
    ARules[mftMarchDelimiter] = {NoArguments, SetPendingDelimiter};
    ARules[mftLargeDelimiter] = {NoArguments, SetPendingLargeDelimiter};
    ARules[mftLargeDelimiterEx] = {NoArguments, SetPendingSizedDelimiter};
    ARules[mftBreakProp] = {ReadBreakAlignOption, SetPendingBreak};
    for (TMathFunctionType kind : {mftSizeEntity, mftRelativeEntity, mftIgnored})
        ARules[kind] = {NoArguments, ChangeNothing};
}
