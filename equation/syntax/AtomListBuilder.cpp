/*
 * Turns the lexemes of a parsed group into math atoms. GetTopList starts GetList at depth 1, and
 * GetList walks the group's lexemes with a fresh stack state, checking the nesting depth before
 * each one and passing it to AddLexemeAtom. AddLexemeAtom asks the lexeme for an atom, applies the
 * stack's inherited properties to it, then appends it or attaches it as a script of the last atom.
 * The stack carries the script mode set by ^ and _, and the delimiter and break properties, which
 * are used by the next atom placed and then reset. Nested groups recurse through GetList at a
 * greater depth.
 */
#include "equation/syntax/AtomListBuilder.h"

#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/ParserLexemes.h"

void ApplyStackProperties(const TGroupStackProperties& Stack, TMathAtom& Atom)
{
    // Inherited style, colour, background, font, line colour and size go only to atoms added to
    // the list, not to scripts; each is set only where the atom still takes it from its parent.
    if (Stack.AddType == latAddList) {
        if (Atom.ParentStyle()) {
            Atom.SetParentStyle(Stack.ParentStyle);
            Atom.SetStyle(Stack.CurrentStyle);
        }
        if (Atom.ParentColor()) {
            Atom.SetParentColor(Stack.ParentColor);
            Atom.SetColor(Stack.CurrentColor);
        }
        if (Atom.ParentBackground()) {
            Atom.SetParentBackground(Stack.ParentBackground);
            Atom.SetBackground(Stack.CurrentBackground);
        }
        if (Atom.ParentFontname()) {
            // Setting a name makes it the atom's own, so the flag comes after it.
            Atom.SetFontname(Stack.CurrentFontname);
            Atom.SetParentFontname(Stack.ParentFontname);
        }
        if (!Stack.DefaultLineColor)
            Atom.SetLineColor(Stack.LineColor);
        if (!Stack.DefaultSize)
            Atom.TrySetAtomSize(Stack.CurrentSize, Stack.CurrentSizeEx);
    }
    // Variant and script alignment apply whether the atom is appended or attached as a script.
    if (Stack.CurrentTextVariant != mvDefault)
        Atom.TrySetVariant(Stack.CurrentTextVariant, false);
    Atom.SetAlignScripts(Stack.AlignScripts);
}

TMathAtomPtr UnwrapAtomList(std::unique_ptr<TMathAtomList> AList, bool AKeepEmpty, bool AExtractListStyle)
{
    // A single atom is taken out of the list; with AExtractListStyle set, it takes the list's
    // style along. An empty list gives nullptr unless AKeepEmpty is set.
    if (AList->Count() == 1)
        return AList->ExtractAtom(0, AExtractListStyle);
    if (AList->Count() == 0 && !AKeepEmpty)
        return nullptr;
    return AList;
}

int NextAtomDepth(const TGroupStackProperties& Stack)
{
    // From depth 3, a list atom is at depth 4 and a script at depth 5.
    return Stack.Depth + (Stack.AddType == latAddList ? 1 : 2);
}

TMathAtomPtr GroupToAtom(TParserGroup& AGroup, bool AKeepEmpty, const TGroupStackProperties& Stack)
{
    auto list = std::make_unique<TMathAtomList>();
    // The group's items sit one level below the atom they replace: at stack depth 3 in list mode,
    // they get depth 5.
    AGroup.GetList(*list, NextAtomDepth(Stack) + 1);
    return UnwrapAtomList(std::move(list), AKeepEmpty, true);
}

char32_t ReplaceEntityChar(bool AReplaceEntities, char32_t AChar)
{
    if (!AReplaceEntities)
        return AChar;
    switch (AChar) {
    case U'-':
        // Hyphen becomes minus sign, apostrophe becomes prime and asterisk becomes asterisk
        // operator; all other characters pass through.
        return U'\u2212';
    case U'\'':
        return U'\u2032';
    case U'*':
        return U'\u2217';
    default:
        return AChar;
    }
}

bool TParserSymbol::GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    if (FSymbol == u'^' || FSymbol == u'_') {
        // A second ^ or _ with no atom in between, as in "a^^b", is an error.
        if (Stack.AddType != latAddList)
            throw EMathParserException::CreateErrFmt(meAtomRequired, {QString::fromUcs4(&FSymbol, 1)},
                                                     Position());
        Stack.AddType = FSymbol == u'^' ? latSetSuperscript : latSetSubscript;
        // No atom is made; the mode is kept on the stack for the next lexeme.
        return false;
    }
    if (FSymbol == u'&') {
        Atom = std::make_unique<TMathSpaceAtom>(nullptr, mstAlignPoint, 0, true);
        return true;
    }
    if (FSymbol == u'.' && Stack.AddProperties.Contains(lapDelimiter) && Stack.AddType == latAddList) {
        // A written space, so that the writers give "\left." back.
        Atom = std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, 0, true);
        return true;
    }
    // A symbol with no owner replaces entities.
    const bool replace = Owner() ? Owner()->ReplaceEnitities() : true;
    Atom = CreateCharAtom(ReplaceEntityChar(replace, FSymbol));
    return Atom != nullptr;
}

bool TParserNumber::GetAtom(TGroupStackProperties& /*Stack*/, TMathAtomPtr& Atom)
{
    Atom = std::make_unique<TMathNumberAtom>(nullptr, FNumber, mvDefault);
    return true;
}

bool TParserCommand::GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    return ParserCommandHandler().GetAtom(*this, Stack, Atom);
}

bool TParserGroup::GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto list = std::make_unique<TMathAtomList>();
    GetList(*list, NextAtomDepth(Stack));
    // A nested group always stays a list atom, even with one item, unlike GroupToAtom.
    Atom = std::move(list);
    return true;
}

void TParserGroup::GetTopList(TMathAtomList& AList)
{
    GetList(AList, 1);
}

void AddLexemeAtom(TParserLexem& ALexeme, TGroupStackProperties& Stack, TMathAtomList& AList)
{
    TMathAtomPtr atom;
    // Returns before clearing AddProperties, so delimiter and break properties set by a lexeme
    // without an atom reach the next atom.
    if (!ALexeme.GetAtom(Stack, atom) || !atom)
        return;
    ApplyStackProperties(Stack, *atom);
    // Kept because atom is emptied by the moves below, and the delimiter and break steps still
    // need it.
    TMathAtom* placed = atom.get();
    if (Stack.AddType == latAddList) {
        AList.AddAtom(std::move(atom));
        // LastAtom becomes the base for any ^ or _ that follows.
        Stack.LastAtom = placed;
    } else {
        // A script with no base, as in "^2" at the start of a group, gets an empty list atom as
        // its base.
        if (!Stack.LastAtom) {
            auto base = std::make_unique<TMathAtomList>();
            ApplyStackProperties(Stack, *base);
            Stack.LastAtom = base.get();
            AList.AddAtom(std::move(base));
        }
        if (Stack.AddType == latSetSuperscript) {
            // "x^2^3" fails here, because LastAtom stays x after the first script.
            if (Stack.LastAtom->Superscript())
                throw EMathParserException::CreateErr(meAlreadyHaveSuperscript, ALexeme.Position());
            Stack.LastAtom->AddSuperscript(std::move(atom));
        } else {
            if (Stack.LastAtom->Subscript())
                throw EMathParserException::CreateErr(meAlreadyHaveSubscript, ALexeme.Position());
            Stack.LastAtom->AddSubscript(std::move(atom));
        }
        // LastAtom is not moved, so "x^2_3" attaches both scripts to x.
        Stack.AddType = latAddList;
    }
    if (Stack.AddProperties.Contains(lapDelimiter)) {
        switch (Stack.DelimiterSize) {
        case dstStretch:
            placed->SetStretchDelimiter(Stack.DelimiterClass);
            break;
        case dstMatch:
            placed->SetMatchDelimiter(Stack.DelimiterClass);
            break;
        case dstCustomSize:
            placed->SetCustomSizeDelimiter(Stack.OperatorSize, Stack.OperatorSizeEx, Stack.DelimiterClass);
            break;
        case dstNormal:
            break;
        }
        // The delimiter size applies to one atom only.
        Stack.DelimiterSize = dstNormal;
    }
    if (Stack.AddProperties.Contains(lapBreak)) {
        placed->SetBreakProp(Stack.BreakType, Stack.BreakStyle, Stack.BreakAlignAt);
        Stack.BreakType = lbtAuto;
        Stack.BreakStyle = lbsAuto;
    }
    Stack.AddProperties = {};
}

void TParserGroup::GetList(TMathAtomList& AList, int ADepth)
{
    // Each group starts from default stack properties, so script mode and pending properties never
    // cross a group boundary.
    TGroupStackProperties stack = TGroupStackProperties::Default();
    stack.CurrentList = &AList;
    stack.Depth = ADepth;
    for (const TParserLexemPtr& lexeme : FItems) {
        // Checked before every lexeme, so going too deep fails at the first item that would exceed
        // the limit.
        CheckAtomDepth(stack);
        AddLexemeAtom(*lexeme, stack, AList);
    }
}

void TParserGroup::CheckAtomDepth(const TGroupStackProperties& Stack) const
{
    // Too deep a nesting is reported as an invalid "{" at the group's position.
    if (NextAtomDepth(Stack) > MaxAtomNestingLevel)
        throw EMathParserException::CreateErrFmt(meInvalidChar, {QStringLiteral("{")}, Position());
}
