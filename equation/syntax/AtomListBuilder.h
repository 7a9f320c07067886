#pragma once

#include "core/QZSet.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/TeXSize.h"

#include <memory>

class TMathAtomList;
class TParserGroup;
class TParserLexem;

enum TListAddType : quint8
{
    latAddList,
    latSetSuperscript,
    latSetSubscript,
};

enum TListAddProperty : quint8
{
    lapDelimiter,
    lapBreak,
};
using TListAddProperties = TQZSet<TListAddProperty, lapBreak + 1>;

// The running state of one list being built: what new atoms are given, where the next atom
// goes, and the delimiter or break property waiting for it.
struct TGroupStackProperties
{
    bool ParentStyle = true;
    TMathStyle CurrentStyle = msDisplayStyle;
    bool ParentColor = true;
    TMathColor CurrentColor = 0;
    bool ParentBackground = true;
    TMathColor CurrentBackground = clMathNone;
    bool ParentFontname = true;
    TMathFontName CurrentFontname;
    bool DefaultLineColor = true;
    TMathColor LineColor = 0;
    bool DefaultSize = true;
    TMathSize CurrentSize = msNormal;
    TMathSizeEx CurrentSizeEx = TMathSizeEx::GetSizeEx(1, sdEm);
    TMathVariant CurrentTextVariant = mvDefault;
    bool AlignScripts = false;
    TMathAtomList* CurrentList = nullptr;
    // How deep CurrentList lies in the atom tree; the top list is 1.
    int Depth = 1;
    TMathAtom* LastAtom = nullptr;
    TListAddType AddType = latAddList;
    TListAddProperties AddProperties;
    TDelimiterSizeType DelimiterSize = dstNormal;
    TDelimiterClass DelimiterClass = dcNotDefine;
    TOperatorSize OperatorSize = osNormal;
    TTeXSize OperatorSizeEx;
    TLineBreakType BreakType = lbtAuto;
    TLineBreakStyle BreakStyle = lbsAuto;
    int BreakAlignAt = 0;

    static TGroupStackProperties Default() { return {}; }
};

// Gives a new atom the state's settings; a script inherits from its base instead.
void ApplyStackProperties(const TGroupStackProperties& Stack, TMathAtom& Atom);
// One atom comes out of its list, an empty list gives null unless AKeepEmpty, a longer one stays.
TMathAtomPtr UnwrapAtomList(std::unique_ptr<TMathAtomList> AList, bool AKeepEmpty, bool AExtractListStyle);
// The depth of an atom added next under Stack, and of a child list of that atom.
int NextAtomDepth(const TGroupStackProperties& Stack);
// An argument group of the atom added next, as one atom: mandatory arguments keep an empty
// group as an empty list.
TMathAtomPtr GroupToAtom(TParserGroup& AGroup, bool AKeepEmpty, const TGroupStackProperties& Stack);
// Builds the lexeme's atom into AList under the state: a list item, or the script of the
// last atom, given any pending delimiter or break property.
void AddLexemeAtom(TParserLexem& ALexeme, TGroupStackProperties& Stack, TMathAtomList& AList);
// With entity replacement "-", "'" and "*" become the minus sign, the prime and the asterisk operator.
char32_t ReplaceEntityChar(bool AReplaceEntities, char32_t AChar);
