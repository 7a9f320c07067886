/*
 * Reads MathML token elements (mi, mn, mo, mtext, ms, mspace) and mstyle into atoms, through
 * readers that AddTokenElementReaders registers by element name. Each token reader first tries the
 * mglyph form, then takes the normalised text from TokenContent, builds an atom and finishes it
 * with the element's attributes and token style. Readers get AProperties by value, so what one
 * element reads stays in its own copy and its children's. An mo gives one atom per code point,
 * merging the operator dictionary with explicit attributes, and ReadOperatorInfo gives the same
 * merged view of a single-character mo. An mstyle reads every inheritable attribute group before
 * its children, then sets link, colours and style only on atoms that still take them from their
 * owner.
 */
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/TextAtom.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/syntax/MathMLAttributeValues.h"
#include "equation/syntax/MathMLElementReaders.h"
#include "equation/syntax/MathMLParser.h"
#include "equation/syntax/MathMLTeXClass.h"

#include <cmath>
#include <optional>

namespace {

// A trailing selector after one character does not make an mi a name, and mo skips it like the
// invisible operators.
constexpr char32_t VariationSelector = 0xFE00;

// The mglyph form of a token: its alt text, or an empty custom space. The token's own and
// inherited attributes do not reach it.
bool ReadGlyph(const QDomElement& ANode, TMathAtomPtr& AAtom)
{
    // The token must hold exactly one element, and it must be mglyph; firstChildElement skips
    // text, so text beside the glyph is not checked here.
    const QDomElement glyph = ANode.firstChildElement();
    if (glyph.isNull() || !glyph.nextSiblingElement().isNull() || !IsMathMLElementNamed(glyph, u"mglyph"))
        return false;
    QString alt;
    // A missing or empty alt gives a zero-width custom space instead of text.
    if (GetMathMLAttribute(glyph, QStringLiteral("alt"), alt) && !alt.isEmpty())
        AAtom = std::make_unique<TMathTextAtom>(nullptr, alt);
    else
        AAtom = std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, 0, true);
    return true;
}

// A token that is an mglyph appends the glyph's atom and is done.
bool AppendGlyph(const QDomElement& ANode, std::vector<TMathAtomPtr>& AAtoms)
{
    TMathAtomPtr glyph;
    if (!ReadGlyph(ANode, glyph))
        return false;
    AAtoms.push_back(std::move(glyph));
    return true;
}

// The text of a token whose children are text alone; anything else in between (a comment,
// say) leaves it without text.
bool TokenText(const QDomElement& ANode, QString& AText)
{
    AText.clear();
    for (QDomNode child = ANode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isText())
            return false;
        AText += child.nodeValue();
    }
    // Normalisation runs once on the joined text, so text split over several nodes is treated as
    // one string.
    AText = NormalizeAttributeValue(AText);
    return true;
}

// The normalised text of a token without element children; error 38 otherwise.
QString TokenContent(const QDomElement& ANode)
{
    // Mixed content also fails TokenText, so the text comes back empty.
    if (!ANode.firstChildElement().isNull())
        RaiseMathMLError(meMathMLChildrensInTokenTag);
    QString text;
    if (!TokenText(ANode, text))
        text.clear();
    return text;
}

// The element's own link and colours, then its own and inherited variant and size.
TMathAtomPtr FinishToken(const QDomElement& ANode, TMStyleProperties& AProperties, TMathAtomPtr AAtom)
{
    // Style is read into AProperties before it is applied, so the element's own variant and size
    // override the inherited ones.
    TMathMLParser::ApplyAtomAttributes(ANode, AAtom.get());
    TMathMLParser::ReadTokenStyle(ANode, AProperties);
    TMathMLParser::ApplyTokenStyle(AAtom.get(), AProperties);
    return AAtom;
}

// otPostfixIgnore, the form for no known place in a row, falls to the default and gives no
// delimiter side.
TDelimiterClass FormDelimiterClass(TMathMLOperatorType AForm)
{
    switch (AForm) {
    case otPrefix:
        return dcLeft;
    case otPostfix:
        return dcRight;
    case otInfix:
        return dcMiddle;
    default:
        return dcNotDefine;
    }
}

TLineBreakStyle BreakStyle(TMathMLLineBreakStyle AStyle)
{
    switch (AStyle) {
    case mbsBefore:
        return lbsBefore;
    case mbsAfter:
        return lbsAfter;
    case mbsDuplicate:
        return lbsDuplicate;
    default:
        return lbsAuto;
    }
}

// goodbreak and badbreak both become a soft break; which of the two was asked for is not kept.
TLineBreakType BreakType(const TMStyleProperties& AProperties)
{
    if (!AProperties.SetLineBreakType)
        return lbtAuto;
    switch (AProperties.LineBreakType) {
    case mbtNewLine:
        return lbtNewLine;
    case mbtNoBreak:
        return lbtNoBreak;
    case mbtGoodBreak:
    case mbtBadBreak:
        return lbtSoftBreak;
    default:
        return lbtAuto;
    }
}

void SetBreakProperties(TMathAtom& AAtom, const TMStyleProperties& AProperties)
{
    TLineBreakStyle style = lbsAuto;
    if (AProperties.SetLineBreakStyle) {
        // linebreakstyle="infixlinebreakstyle" defers to an inherited infixlinebreakstyle; without
        // one the style stays auto.
        if (AProperties.LineBreakStyle != mbsInfixStyle)
            style = BreakStyle(AProperties.LineBreakStyle);
        else if (AProperties.SetInfixLineBreakStyle)
            style = BreakStyle(AProperties.InfixLineBreakStyle);
    }
    AAtom.SetBreakProp(BreakType(AProperties), style, 0);
}

// A break space for newline, goodbreak and badbreak; ADefault otherwise.
TMathSpaceType BreakSpaceType(const TMStyleProperties& AProperties, bool& AIsBreak)
{
    // AIsBreak tells the caller whether the returned type is a break; nobreak, auto or no
    // linebreak at all give mstCustom with AIsBreak false.
    AIsBreak = false;
    if (!AProperties.SetLineBreakType)
        return mstCustom;
    switch (AProperties.LineBreakType) {
    case mbtNewLine:
        AIsBreak = true;
        return mstBreak;
    case mbtGoodBreak:
    case mbtBadBreak:
        AIsBreak = true;
        return mstSoftBreak;
    default:
        return mstCustom;
    }
}

// A name of several letters is a function with its own limits: the script elements around it
// say where they go. Upright is how every function name is drawn, so "normal" asks for nothing.
TMathAtomPtr FunctionNameAtom(const QDomElement& ANode, TMStyleProperties& AProperties, const QString& AName)
{
    std::unique_ptr<TMathFuncOpAtom> function = TMathFuncOpAtom::CreateWithName(nullptr, AName);
    TMathMLParser::ApplyAtomAttributes(ANode, function.get());
    TMathMLParser::ReadTokenStyle(ANode, AProperties);
    // Clearing the flag on this copy keeps ApplyTokenStyle from setting a normal variant on the
    // name.
    if (AProperties.SetMathVariant && AProperties.MathVariant == mvNormal)
        AProperties.SetMathVariant = false;
    TMathMLParser::ApplyTokenStyle(function.get(), AProperties);
    return function;
}

void ReadMi(TMathMLParser&, const QDomElement& ANode, TMStyleProperties AProperties, TMathMLOperatorType,
            std::vector<TMathAtomPtr>& AAtoms)
{
    if (AppendGlyph(ANode, AAtoms))
        return;
    TMathAtomPtr atom;
    const QString text = TokenContent(ANode);
    // An empty mi adds nothing, so its attributes are lost with it.
    if (text.isEmpty())
        return;
    const QList<uint> codes = text.toUcs4();
    // One code point, optionally followed by the selector, is a single character: "x" becomes a
    // character atom, while "sin" has three code points and becomes a function name. The selector
    // itself is dropped.
    if (codes.size() == 1 || (codes.size() == 2 && codes[1] == VariationSelector)) {
        if (IsSpaceChar(codes[0]))
            atom = CreateSpaceCharAtom(codes[0]);
        else
            atom = CreateCharAtom(codes[0]);
    } else {
        // FunctionNameAtom applies the attributes and style itself, so FinishToken is skipped.
        AppendAtom(AAtoms, FunctionNameAtom(ANode, AProperties, text));
        return;
    }
    AppendAtom(AAtoms, FinishToken(ANode, AProperties, std::move(atom)));
}

void ReadMn(TMathMLParser&, const QDomElement& ANode, TMStyleProperties AProperties, TMathMLOperatorType,
            std::vector<TMathAtomPtr>& AAtoms)
{
    if (AppendGlyph(ANode, AAtoms))
        return;
    const QString text = TokenContent(ANode);
    if (text.isEmpty())
        return;
    // The whole text stays one number atom, so "3.14" is not split into digits.
    AppendAtom(AAtoms, FinishToken(ANode, AProperties, std::make_unique<TMathNumberAtom>(nullptr, text)));
}

constexpr QChar NoBreakSpace(0x00A0);

// Token text loses its blanks at either end, so a text's own blanks there come as no-break
// spaces; they are blanks again.
QString EdgeBlanks(QString AText)
{
    for (qsizetype i = 0; i < AText.size() && AText[i] == NoBreakSpace; ++i)
        AText[i] = u' ';
    for (qsizetype i = AText.size() - 1; i >= 0 && AText[i] == NoBreakSpace; --i)
        AText[i] = u' ';
    return AText;
}

void ReadMText(TMathMLParser&, const QDomElement& ANode, TMStyleProperties AProperties, TMathMLOperatorType,
               std::vector<TMathAtomPtr>& AAtoms)
{
    if (AppendGlyph(ANode, AAtoms))
        return;
    TMathAtomPtr atom;
    const QString text = TokenContent(ANode);
    // A text that is exactly one of these spaces becomes a space atom. The no-break space is
    // tested before EdgeBlanks, which would otherwise turn it into a plain blank.
    if (text == NoBreakSpace)
        atom = std::make_unique<TMathSpaceAtom>(nullptr, mstNormal, 0, true);
    else if (text == u"\u2007")
        atom = std::make_unique<TMathSpaceAtom>(nullptr, mstFigure, 0, true);
    else if (text == u"\u2008")
        atom = std::make_unique<TMathSpaceAtom>(nullptr, mstPunct, 0, true);
    else
        atom = std::make_unique<TMathTextAtom>(nullptr, EdgeBlanks(text));
    AppendAtom(AAtoms, FinishToken(ANode, AProperties, std::move(atom)));
}

void ReadMs(TMathMLParser&, const QDomElement& ANode, TMStyleProperties AProperties, TMathMLOperatorType,
            std::vector<TMathAtomPtr>& AAtoms)
{
    if (AppendGlyph(ANode, AAtoms))
        return;
    const QString text = TokenContent(ANode);
    // Quotes are read after the text; an unset side defaults to a straight double quote, so
    // lquote="«" alone gives «text". An empty ms still gets both quotes.
    TMathMLParser::ReadQuotes(ANode, AProperties);
    const QString left = AProperties.SetLQuote ? AProperties.LQuote : QStringLiteral("\"");
    const QString right = AProperties.SetRQuote ? AProperties.RQuote : QStringLiteral("\"");
    AppendAtom(AAtoms, FinishToken(ANode, AProperties,
                                   std::make_unique<TMathTextAtom>(nullptr, left + text + right)));
}

// A width of whole mu, in em or as a named space, is a custom space, any other a kern.
TMathAtomPtr HorizontalSpace(const TTeXSize& AWidth)
{
    // An em is counted as 18 mu: 0.5em is 9 mu and gives a custom space of 9, while 0.25em is 4.5
    // mu and gives a kern. The 1E6 bound keeps the int conversion in range.
    if (AWidth.SizeType == sztDimension && (AWidth.Dimension == sdEm || AWidth.Dimension == sdMu)) {
        const double mu = AWidth.Dimension == sdEm ? AWidth.Value * 18 : AWidth.Value;
        double whole = 0;
        if (std::fabs(std::modf(mu, &whole)) <= 1E-16 && std::fabs(whole) <= 1E6)
            return std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, int(whole), true);
    }
    return std::make_unique<TMathKernAtom>(nullptr, AWidth);
}

void ReadMSpace(TMathMLParser&, const QDomElement& ANode, TMStyleProperties AProperties, TMathMLOperatorType,
                std::vector<TMathAtomPtr>& AAtoms)
{
    if (!ANode.firstChildElement().isNull())
        RaiseMathMLError(meMathMLChildrensInTokenTag);
    TMathMLParser::ReadSpaceAttributes(ANode, AProperties);
    const TTeXSize width = AProperties.SetWidth ? AProperties.Width : TTeXSize::Empty();
    const TTeXSize height = AProperties.SetHeight ? AProperties.Height : TTeXSize::Empty();
    const TTeXSize depth = AProperties.SetDepth ? AProperties.Depth : TTeXSize::Empty();
    bool isBreak = false;
    const TMathSpaceType breakType = BreakSpaceType(AProperties, isBreak);
    TMathAtomPtr atom;
    // A break linebreak wins over the dimensions, so the width is ignored.
    if (isBreak) {
        atom = std::make_unique<TMathSpaceAtom>(nullptr, breakType, 0, true);
    } else if (height.IsZero() && depth.IsZero()) {
        atom = HorizontalSpace(width);
    } else {
        // Any height or depth gives an invisible rule, which keeps all three dimensions and
        // reserves vertical room.
        auto rule = std::make_unique<TMathRuleAtom>(nullptr);
        rule->SetNormalRule(false);
        rule->SetVisible(false);
        rule->SetWidth(width);
        rule->SetHeight(height);
        rule->SetDepth(depth);
        atom = std::move(rule);
    }
    AppendAtom(AAtoms, FinishToken(ANode, AProperties, std::move(atom)));
}

// Two, three and four apostrophes are the double, triple and quadruple prime.
QString ReplacePrimes(const QString& AText)
{
    // Only exact matches are replaced; one apostrophe or five stay as they are.
    if (AText == u"''")
        return QStringLiteral("\u2033");
    if (AText == u"'''")
        return QStringLiteral("\u2034");
    if (AText == u"''''")
        return QStringLiteral("\u2057");
    return AText;
}

bool IsInvisibleOperator(char32_t ACode)
{
    // U+2061 to U+2064 are the invisible function application, times, separator and plus; mo drops
    // them, so an mo of nothing else yields no atoms.
    return (ACode >= 0x2061 && ACode <= 0x2064) || ACode == VariationSelector;
}

// The dictionary's properties of one operator with the given attributes over them.
struct TOperatorProperties
{
    bool Fence = false;
    bool Separator = false;
    bool Stretchy = false;
    bool Symmetric = false;
    bool LargeOp = false;
    bool MovableLimits = false;
    bool Accent = false;
};

TOperatorProperties OperatorProperties(const TMathMLOperatorFlags& AFlags,
                                       const TMStyleProperties& AProperties)
{
    // Dictionary flags come first; each attribute that was set overrides only its own flag.
    TOperatorProperties result{AFlags.Contains(mofFence),    AFlags.Contains(mofSeparator),
                               AFlags.Contains(mofStretchy), AFlags.Contains(mofSymmetric),
                               AFlags.Contains(mofLargeOp),  AFlags.Contains(mofMovableLimits),
                               AFlags.Contains(mofAccent)};
    if (AProperties.SetFence)
        result.Fence = AProperties.Fence;
    if (AProperties.SetSeparator)
        result.Separator = AProperties.Separator;
    if (AProperties.SetStretchy)
        result.Stretchy = AProperties.Stretchy;
    if (AProperties.SetSymmetric)
        result.Symmetric = AProperties.Symmetric;
    if (AProperties.SetLargeOp)
        result.LargeOp = AProperties.LargeOp;
    if (AProperties.SetMoveableLimits)
        result.MovableLimits = AProperties.MoveableLimits;
    if (AProperties.SetAccent)
        result.Accent = AProperties.Accent;
    return result;
}

// The big operator of an mo: limits that cannot move stay after it. Where only the dictionary
// says so, an operator that puts them after by itself keeps its default, which draws the same.
TMathAtomPtr BigOperatorAtom(char32_t ACode, const TOperatorProperties& AOperator,
                             const TMStyleProperties& AProperties)
{
    auto bigOperator = std::make_unique<TMathBigOpAtom>(nullptr, ACode);
    if (!AOperator.MovableLimits && (AProperties.SetMoveableLimits || bigOperator->DefaultLimitsOver()))
        bigOperator->SetLimits(mlpAfter);
    // Without a stretchy attribute the big operator keeps its own stretch default.
    if (AProperties.SetStretchy)
        bigOperator->SetStretch(AProperties.Stretchy ? mstStretch : mstNoStretch);
    return bigOperator;
}

// The engine's own MathML names a delimiter's side by its form alone; elsewhere the place in
// the row gives it.
TDelimiterClass OperatorDelimiterClass(TMathMLOperatorType APosition, const TMStyleProperties& AProperties,
                                       bool AOwnClass, bool& AStretches)
{
    // An own class always stretches, and only a form attribute gives a side. Elsewhere a known row
    // place also stretches: a "(" at the start of a row comes as otPrefix and gives a stretching
    // left delimiter.
    if (AOwnClass) {
        AStretches = true;
        return FormDelimiterClass(AProperties.SetForm ? AProperties.Form : otPostfixIgnore);
    }
    AStretches = AProperties.SetForm || APosition != otPostfixIgnore;
    return FormDelimiterClass(AProperties.SetForm ? AProperties.Form : APosition);
}

// AClass is the mo's own mme-texclass, when it has one.
TMathAtomPtr OperatorAtom(char32_t ACode, TMathMLOperatorType APosition, const TOperatorProperties& AOperator,
                          const TMStyleProperties& AProperties, const std::optional<TMathAtomClass>& AClass)
{
    if (IsSpaceChar(ACode)) {
        TMathAtomPtr space = CreateSpaceCharAtom(ACode);
        // CreateSpaceCharAtom can give null, which ReadMo skips.
        if (space && AProperties.SetForm)
            space->SetStretchDelimiter(FormDelimiterClass(AProperties.Form));
        return space;
    }
    const TMathAtomClass charClass = GetCharAtomClass(ACode);
    // A class of its own other than op makes a large operator's character a plain one.
    if ((charClass == macOp || AOperator.LargeOp) && (!AClass || *AClass == macOp))
        return BigOperatorAtom(ACode, AOperator, AProperties);
    TMathAtomPtr atom =
        AClass && *AClass != charClass ? CreateCharAtomOfClass(ACode, *AClass) : CreateCharAtom(ACode);
    bool stretches = false;
    const TDelimiterClass delimiter =
        OperatorDelimiterClass(APosition, AProperties, AClass.has_value(), stretches);
    // Accents never stretch; a symmetric operator stretches about the axis, any other matches its
    // delimiter.
    if (stretches && !AOperator.Accent && AOperator.Stretchy) {
        if (AOperator.Symmetric)
            atom->SetStretchDelimiter(delimiter);
        else
            atom->SetMatchDelimiter(delimiter);
    }
    // minsize wins over maxsize, and maxsize="infinity" sets no custom size.
    if (AProperties.SetMinSize)
        atom->SetCustomSizeDelimiter(AProperties.MinSize.DetectOperatorSize(), AProperties.MinSize,
                                     delimiter);
    else if (AProperties.SetMaxSize && !AProperties.MaxInfty)
        atom->SetCustomSizeDelimiter(AProperties.MaxSize.DetectOperatorSize(), AProperties.MaxSize,
                                     delimiter);
    return atom;
}

void ReadMo(TMathMLParser&, const QDomElement& ANode, TMStyleProperties AProperties,
            TMathMLOperatorType AForm, std::vector<TMathAtomPtr>& AAtoms)
{
    // Unlike the other readers, mo replaces whatever AAtoms held instead of appending.
    AAtoms.clear();
    TMathAtomPtr glyph;
    if (ReadGlyph(ANode, glyph)) {
        AAtoms.push_back(std::move(glyph));
        return;
    }
    // Primes are replaced first, so "''" becomes one double-prime atom.
    const QString text = ReplacePrimes(TokenContent(ANode));
    // Attributes are read before the empty check so that an empty mo still gets its form and line
    // break.
    TMathMLParser::ReadTokenStyle(ANode, AProperties);
    TMathMLParser::ReadOperatorAttributes(ANode, AProperties);
    if (text.isEmpty()) {
        bool isBreak = false;
        // An empty mo becomes a space: a break space for a break linebreak, otherwise a custom
        // space.
        auto space = std::make_unique<TMathSpaceAtom>(nullptr, BreakSpaceType(AProperties, isBreak), 0, true);
        if (AProperties.SetForm)
            space->SetStretchDelimiter(FormDelimiterClass(AProperties.Form));
        AAtoms.push_back(std::move(space));
    } else {
        // An infix place in the row gives way to the first non-infix dictionary entry found, and
        // that form then stays for the rest of the text because position is no longer infix.
        TMathMLOperatorType position = AForm;
        std::optional<TMathAtomClass> ownClass;
        if (TMathAtomClass texClass = macOrd; ReadMathMLTeXClass(ANode, texClass))
            ownClass = texClass;
        bool breakSet = false;
        for (const uint code : text.toUcs4()) {
            char32_t codePoint = code;
            if (IsInvisibleOperator(codePoint))
                continue;
            // MapOperatorChar may change the code point in place before the dictionary lookup.
            MapOperatorChar(codePoint);
            TMathMLOperatorType entryForm = otInfix;
            TMathMLOperatorFlags flags;
            if (FindOperator(codePoint, entryForm, flags) && position == otInfix && entryForm != otInfix)
                position = entryForm;
            TMathAtomPtr atom = OperatorAtom(codePoint, position, OperatorProperties(flags, AProperties),
                                             AProperties, ownClass);
            if (!atom)
                continue;
            // Break properties go on the first atom only; breakSet is set after the first atom
            // whether or not any break attribute was given.
            if (!breakSet && (AProperties.SetLineBreakType || AProperties.SetLineBreakStyle))
                SetBreakProperties(*atom, AProperties);
            breakSet = true;
            AAtoms.push_back(std::move(atom));
        }
    }
    // Every atom of the mo, spaces included, gets the element's attributes and style; the glyph
    // path returned before this.
    for (const TMathAtomPtr& atom : AAtoms) {
        TMathMLParser::ApplyAtomAttributes(ANode, atom.get());
        TMathMLParser::ApplyTokenStyle(atom.get(), AProperties);
    }
}

// Indexed by scriptlevel 0 to 2.
constexpr TMathStyle LevelStyles[] = {msTextStyle, msScriptStyle, msScriptScriptStyle};

void ReadMStyle(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    // Every attribute group is read into this copy so the children inherit it.
    TMathMLParser::ReadInfixLineBreakStyle(ANode, AProperties);
    TMathMLParser::ReadTokenStyle(ANode, AProperties);
    TMathMLParser::ReadQuotes(ANode, AProperties);
    TMathMLParser::ReadOperatorAttributes(ANode, AProperties);
    TMathMLParser::ReadSpaceAttributes(ANode, AProperties);
    TMathMLParser::ReadFenceAttributes(ANode, AProperties);
    TMathMLParser::ReadAccentAttributes(ANode, AProperties);
    TMathMLParser::ReadFractionAttributes(ANode, AProperties);
    TMathMLParser::ReadNotation(ANode, AProperties);
    TMathMLParser::ReadSelection(ANode, AProperties);
    TMathMLParser::ReadTableAttributes(ANode, AProperties);
    std::vector<TMathAtomPtr> atoms;
    AParser.ReadStyledChildren(ANode, AProperties, atoms);
    // An mstyle with no atoms contributes nothing.
    if (atoms.empty())
        return;

    // displaystyle true gives display style, else the level decides; a level beyond 2 only
    // stops the atoms taking their style from their owner.
    bool styleSet = false;
    bool display = false;
    int level = 0;
    QString value;
    // displaystyle="true" wins over scriptlevel; displaystyle="false" with no valid level gives
    // text style through level 0, and with scriptlevel="1" gives script style.
    if (GetMathMLAttribute(ANode, QStringLiteral("displaystyle"), value)) {
        styleSet = true;
        display = StrToMathMLBoolean(value);
    }
    bool levelOk = false;
    // A level that is not an integer is ignored as if absent.
    if (GetMathMLAttribute(ANode, QStringLiteral("scriptlevel"), value)) {
        const int given = value.toInt(&levelOk);
        if (levelOk) {
            styleSet = true;
            level = given;
        }
    }
    QString href;
    const bool hasHref = GetMathMLAttribute(ANode, QStringLiteral("href"), href);
    QString color;
    const bool hasColor = GetMathMLAttribute(ANode, QStringLiteral("mathcolor"), color);
    QString background;
    const bool hasBackground = GetMathMLAttribute(ANode, QStringLiteral("mathbackground"), background);
    for (TMathAtomPtr& atom : atoms) {
        // An atom that already has its own hyperlink keeps it.
        if (hasHref && !atom->Properties().Contains(mapHyperlink))
            atom->SetHyperlink(href);
        TMathColor parsed = 0;
        // The colour is parsed for each atom that still takes its owner's colour, and an invalid
        // value raises an error there.
        if (hasColor && atom->ParentColor()) {
            if (!MathMLStrToColor(color, false, parsed))
                RaiseMathMLError(meMathMLInvalidColor, {color});
            atom->SetParentColor(false);
            atom->SetColor(parsed);
        }
        if (hasBackground && atom->ParentBackground()) {
            if (!MathMLStrToColor(background, true, parsed))
                RaiseMathMLError(meMathMLInvalidColor, {background});
            atom->SetParentBackground(false);
            atom->SetBackground(parsed);
        }
        // A valid level outside 0 to 2 clears the parent style without setting one, so the atom
        // keeps its current style.
        if (styleSet) {
            atom->SetParentStyle(false);
            if (display)
                atom->SetStyle(msDisplayStyle);
            else if (level >= 0 && level <= 2)
                atom->SetStyle(LevelStyles[level]);
        }
        AAtoms.push_back(std::move(atom));
    }
}

} // namespace

// Merged dictionary and attribute properties of an mo holding one code point; false for anything
// else, with ACodePoint left 0. Unlike ReadMo, the text goes through neither ReplacePrimes nor
// MapOperatorChar, so "''" gives false.
bool TMathMLParser::ReadOperatorInfo(const QDomNode& ANode, const TMStyleProperties& AProperties,
                                     TMathMLOperatorInfo& AInfo, char32_t& ACodePoint)
{
    ACodePoint = 0;
    if (!IsMathMLElementNamed(ANode, u"mo"))
        return false;
    const QDomElement element = ANode.toElement();
    TMStyleProperties properties = AProperties;
    ReadTokenStyle(element, properties);
    ReadOperatorAttributes(element, properties);
    QString text;
    if (!element.firstChildElement().isNull() || !TokenText(element, text))
        return false;
    const QList<uint> codes = text.toUcs4();
    if (codes.size() != 1)
        return false;
    ACodePoint = codes.front();
    TMathMLOperatorType form = otInfix;
    TMathMLOperatorFlags flags;
    // The lookup's result is not checked; a character missing from the dictionary leaves the flags
    // as constructed.
    FindOperator(ACodePoint, form, flags);
    AInfo = TMathMLOperatorInfo{};
    AInfo.Fence = properties.SetFence ? properties.Fence : flags.Contains(mofFence);
    AInfo.Separator = properties.SetSeparator ? properties.Separator : flags.Contains(mofSeparator);
    // The ByDefault fields record that the attribute was absent, so callers can tell a dictionary
    // value from a given one.
    AInfo.StretchyByDefault = !properties.SetStretchy;
    AInfo.Stretchy = properties.SetStretchy ? properties.Stretchy : flags.Contains(mofStretchy);
    AInfo.Symmetric = properties.SetSymmetric ? properties.Symmetric : flags.Contains(mofSymmetric);
    AInfo.LargeOp = properties.SetLargeOp ? properties.LargeOp : flags.Contains(mofLargeOp);
    AInfo.MovableLimits =
        properties.SetMoveableLimits ? properties.MoveableLimits : flags.Contains(mofMovableLimits);
    AInfo.AccentByDefault = !properties.SetAccent;
    AInfo.Accent = properties.SetAccent ? properties.Accent : flags.Contains(mofAccent);
    return true;
}

// mstyle is registered with the tokens because its reader lives here, though it holds children.
void AddTokenElementReaders(TMathMLElementReaders& AReaders)
{
    AReaders.insert(QStringLiteral("mi"), ReadMi);
    AReaders.insert(QStringLiteral("mn"), ReadMn);
    AReaders.insert(QStringLiteral("mo"), ReadMo);
    AReaders.insert(QStringLiteral("mtext"), ReadMText);
    AReaders.insert(QStringLiteral("ms"), ReadMs);
    AReaders.insert(QStringLiteral("mspace"), ReadMSpace);
    AReaders.insert(QStringLiteral("mstyle"), ReadMStyle);
}
