/*
 * Reads munder, mover and munderover into atoms and registers the three readers by element name.
 * Each reader lays the element's own accent flags and align over the inherited style, lets
 * ReadOneLimit or ReadBothLimits choose a form, then finishes the atom and appends it. The forms
 * are tried in a fixed order: a horizontally stretchy base operator becomes a stretch stack; a
 * function or a horizontal bracket base takes the scripts as its own scripts; a script that is a
 * one-character mo may make a bar or an accent; anything else becomes a set with the script under
 * or over the base. Several paths rebuild a one-character mo script from its character with
 * LimitCharAtom instead of parsing it.
 */
#include "equation/atoms/AccentAtom.h"
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/BarAtom.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/atoms/SetAtom.h"
#include "equation/atoms/StretchStackAtom.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/syntax/MathMLLayoutReading.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// munder and mover differ only in the side their script goes to.
enum class TLimitSide : quint8
{
    Under,
    Over,
};

// Script characters that turn munder or mover into a plain under- or overbar when the element does
// not make them an accent.
constexpr std::array<char32_t, 2> UnderBarChars{U'\u005F', U'\u0332'};
constexpr std::array<char32_t, 3> OverBarChars{U'\u00AF', U'\u0305', U'\u203E'};

bool IsLimitBarChar(char32_t ACode, TLimitSide ASide)
{
    if (ASide == TLimitSide::Under)
        return std::ranges::find(UnderBarChars, ACode) != UnderBarChars.end();
    return std::ranges::find(OverBarChars, ACode) != OverBarChars.end();
}

// The element's accent, accentunder and align over the inherited state; an absent accent or
// accentunder counts as true.
TMStyleProperties LimitElementProperties(const QDomElement& ANode, const TMStyleProperties& AInherited)
{
    TMStyleProperties own = AInherited;
    TMathMLParser::ReadAccentAttributes(ANode, own);
    // True here only allows an accent: ReadOneLimit and UnderOverAccent also need the script
    // operator to be an accent by dictionary or attribute.
    if (!own.SetAccent)
        own.Accent = true;
    if (!own.SetAccentUnder)
        own.AccentUnder = true;
    return own;
}

void ApplyScriptAlign(TMathAtom* AAtom, const TMStyleProperties& AProperties)
{
    // A null script (an empty child) or no align attribute leaves the script as it is; otherwise
    // it stops following its parent's alignment and takes the element's align.
    if (!AAtom || !AProperties.SetAlign)
        return;
    AAtom->SetParentAlign(false);
    AAtom->SetAlign(AProperties.Align);
}

// An operator that is drawn as the limit itself: its spacing form, as mo would read it.
TMathAtomPtr LimitCharAtom(char32_t ACode)
{
    // A combining mark is drawn in its spacing form and then mapped as an mo's character would be,
    // so the limit looks like a parsed operator.
    char32_t code = CombiningToSpacingAccent(ACode);
    MapOperatorChar(code);
    return CreateCharAtom(code);
}

// The combining mark of the side whose spacing form the writer put for it, or 0.
char32_t CombiningMarkWritten(char32_t ACode, bool AOver)
{
    // Scans the two combining-mark blocks for a mark whose spacing form is ACode and that belongs
    // on the requested side; the first hit wins.
    for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x0300, 0x036F}, {0x20D0, 0x20FF}}) {
        for (char32_t mark = first; mark <= last; ++mark) {
            if (CombiningToSpacingAccent(mark) == ACode &&
                (AOver ? IsOverAccentChar(mark) : IsUnderAccentChar(mark)))
                return mark;
        }
    }
    return 0;
}

// The combining form of a spacing accent character, or the character itself.
char32_t CombiningAccentChar(char32_t ACode, bool AOver)
{
    // The direct table is tried first, the reverse scan only when it has no entry, and the
    // character stays as it is when neither finds a mark.
    if (const char32_t combining = SpacingToCombiningAccent(ACode, AOver))
        return combining;
    const char32_t written = CombiningMarkWritten(ACode, AOver);
    return written ? written : ACode;
}

std::unique_ptr<TMathAccentAtom> CreateLimitAccent(char32_t AAccent, const TMathMLOperatorInfo& AInfo,
                                                   TMathAtomPtr ABase)
{
    auto accent = std::make_unique<TMathAccentAtom>(nullptr, AAccent);
    // A stretchy-by-default operator leaves the accent's own stretch rule; otherwise the
    // operator's stretchy value, from the dictionary or an attribute, is set explicitly.
    if (!AInfo.StretchyByDefault)
        accent->SetStretch(AInfo.Stretchy ? mstStretch : mstNoStretch);
    accent->AddBase(std::move(ABase));
    return accent;
}

// A movable base operator keeps the style's choice; any other has its limits above and below,
// as the element puts them.
void SetFunctionLimits(TMathAtom& AFunction, bool AMovableLimits)
{
    // AMovableLimits comes from the base's operator info, which the callers keep from
    // ReadStretchStackBase even when that returned false.
    AFunction.SetLimits(AMovableLimits ? mlpDefault : mlpOver);
}

void AddLimitScript(TMathAtom& AAtom, TLimitSide ASide, TMathAtomPtr AScript)
{
    if (ASide == TLimitSide::Under)
        AAtom.AddSubscript(std::move(AScript));
    else
        AAtom.AddSuperscript(std::move(AScript));
}

TMathAtomPtr CreateLimitSet(TMathAtomPtr ABase, TLimitSide ASide, TMathAtomPtr AScript,
                            const TMStyleProperties& AProperties)
{
    auto set = std::make_unique<TMathSetAtom>();
    set->AddBase(std::move(ABase));
    // Align is set on the script before ownership moves into the set.
    ApplyScriptAlign(AScript.get(), AProperties);
    if (ASide == TLimitSide::Under)
        set->AddUnder(std::move(AScript));
    else
        set->AddOver(std::move(AScript));
    return set;
}

// A base and its script as a set or limits: the base carries it as script or limit when it is
// a horizontal bracket or a function.
TMathAtomPtr AttachLimit(TMathAtomPtr ABase, TLimitSide ASide, TMathAtomPtr AScript,
                         const TMStyleProperties& AProperties)
{
    ApplyScriptAlign(AScript.get(), AProperties);
    // A base that already has post-scripts is first wrapped in a new list, so the limit becomes a
    // new script and does not replace an old one.
    TMathAtomPtr result = WrapScriptedBase(std::move(ABase), true, false);
    // Under goes to the subscript and over to the superscript.
    AddLimitScript(*result, ASide, std::move(AScript));
    return result;
}

bool IsHorzBracketAccent(const TMathAtom* AAtom)
{
    const auto* accent = dynamic_cast<const TMathAccentAtom*>(AAtom);
    return accent && accent->IsHorzBracket();
}

// The base mo as a horizontally stretched character (an arrow): the stack's character.
bool ReadStretchStackBase(const QDomElement& ABase, const TMStyleProperties& AProperties,
                          TMathMLOperatorInfo& AInfo, char32_t& ACode)
{
    // The base must be a one-character mo that is stretchy, not a large operator, and a character
    // IsStretchStackChar accepts.
    return TMathMLParser::ReadOperatorInfo(ABase, AProperties, AInfo, ACode) && !AInfo.LargeOp &&
           AInfo.Stretchy && IsStretchStackChar(ACode);
}

// munder and mover: a stretchy stack, a bar, an accent, the limits of a function or a set.
TMathAtomPtr ReadOneLimit(TMathMLParser& AParser, const QDomElement& ANode,
                          const TMStyleProperties& AInherited, const TMStyleProperties& AOwn,
                          TLimitSide ASide)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    CheckMathMLChildCount(ANode, children, 2);
    // accentAllowed is the flag of the side the script goes to: accentunder for munder, accent for
    // mover.
    const bool accentAllowed = ASide == TLimitSide::Under ? AOwn.AccentUnder : AOwn.Accent;
    const bool over = ASide == TLimitSide::Over;

    TMathMLOperatorInfo baseInfo;
    char32_t baseCode = 0;
    // A stretchy base operator takes the script over or under its stretched character.
    if (ReadStretchStackBase(children[0], AOwn, baseInfo, baseCode)) {
        auto stack = std::make_unique<TMathStretchStackAtom>(nullptr, baseCode);
        TMathAtomPtr script = AParser.ParseElement(children[1], AInherited, true);
        ApplyScriptAlign(script.get(), AOwn);
        if (over)
            stack->AddOver(std::move(script));
        else
            stack->AddUnder(std::move(script));
        return stack;
    }

    // The base is parsed without AllowNil, so it is never null; the script may be null.
    TMathAtomPtr base = AParser.ParseElement(children[0], AInherited, false);
    // A horizontal bracket base takes the script as its own script, whatever the script holds.
    if (IsHorzBracketAccent(base.get()))
        return AttachLimit(std::move(base), ASide, AParser.ParseElement(children[1], AInherited, true), AOwn);

    TMathMLOperatorInfo scriptInfo;
    char32_t scriptCode = 0;
    if (TMathMLParser::ReadOperatorInfo(children[1], AInherited, scriptInfo, scriptCode)) {
        const char32_t accentCode = CombiningAccentChar(scriptCode, over);
        // A bar character gives a bar unless the element allows an accent and the operator is
        // flagged as one; e.g. mover accent="false" over a bar character gives an overbar.
        if (!(accentAllowed && scriptInfo.Accent) && IsLimitBarChar(scriptCode, ASide)) {
            auto bar = std::make_unique<TMathBarAtom>(nullptr, over ? btOverbar : btUnderbar);
            bar->AddBase(std::move(base));
            return bar;
        }
        // A horizontal bracket becomes an accent even when the element does not allow accents.
        if (IsHorzBracketChar(accentCode)) {
            auto accent = std::make_unique<TMathAccentAtom>(nullptr, accentCode);
            accent->AddBase(std::move(base));
            return accent;
        }
        const bool accentChar = over ? IsOverAccentChar(accentCode) : IsUnderAccentChar(accentCode);
        // An accent needs all three: the element allows it, the dictionary or an attribute makes
        // the operator an accent, and the character belongs on this side.
        if (accentAllowed && (scriptInfo.AccentByDefault || scriptInfo.Accent) && accentChar)
            return CreateLimitAccent(accentCode, scriptInfo, std::move(base));
        // Otherwise a function base gets the operator's character as its limit, and any other base
        // a set.
        if (dynamic_cast<TMathFunctionAtom*>(base.get())) {
            SetFunctionLimits(*base, baseInfo.MovableLimits);
            return AttachLimit(std::move(base), ASide, LimitCharAtom(scriptCode), AOwn);
        }
        return CreateLimitSet(std::move(base), ASide, LimitCharAtom(scriptCode), AOwn);
    }

    // A script of any other kind is parsed as an element and may be null.
    TMathAtomPtr script = AParser.ParseElement(children[1], AInherited, true);
    if (dynamic_cast<TMathFunctionAtom*>(base.get())) {
        SetFunctionLimits(*base, baseInfo.MovableLimits);
        return AttachLimit(std::move(base), ASide, std::move(script), AOwn);
    }
    return CreateLimitSet(std::move(base), ASide, std::move(script), AOwn);
}

void ReadMUnder(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    // own carries the element's accent flags and align; the children are still parsed with the
    // inherited style.
    const TMStyleProperties own = LimitElementProperties(ANode, AProperties);
    TMathAtomPtr atom = ReadOneLimit(AParser, ANode, AProperties, own, TLimitSide::Under);
    FinishLayoutAtom(ANode, atom.get(), own);
    AppendAtom(AAtoms, std::move(atom));
}

void ReadMOver(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
               TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    const TMStyleProperties own = LimitElementProperties(ANode, AProperties);
    TMathAtomPtr atom = ReadOneLimit(AParser, ANode, AProperties, own, TLimitSide::Over);
    FinishLayoutAtom(ANode, atom.get(), own);
    AppendAtom(AAtoms, std::move(atom));
}

// A limit script that is a one-character operator, as munderover examines it.
struct TLimitOperator
{
    // Found is false when the script is not a one-character mo; Code and Info are then not used.
    bool Found = false;
    char32_t Code = 0;
    TMathMLOperatorInfo Info;
};

TLimitOperator ReadLimitOperator(const QDomElement& AScript, const TMStyleProperties& AProperties)
{
    TLimitOperator limit;
    limit.Found = TMathMLParser::ReadOperatorInfo(AScript, AProperties, limit.Info, limit.Code);
    return limit;
}

// The accent an munderover script makes of its base, or null.
std::unique_ptr<TMathAccentAtom> UnderOverAccent(const TLimitOperator& AScript, bool AAllowed, bool AOver,
                                                 TMathAtomPtr& ABase)
{
    // Nothing is made unless the script is a one-character mo, the element allows the accent on
    // that side, and the operator is an accent by dictionary or attribute.
    if (!AScript.Found || !AAllowed || !(AScript.Info.AccentByDefault || AScript.Info.Accent))
        return nullptr;
    const char32_t code = CombiningAccentChar(AScript.Code, AOver);
    // The character must also belong on the requested side once turned into its combining form.
    if (!(AOver ? IsOverAccentChar(code) : IsUnderAccentChar(code)))
        return nullptr;
    // Only here does ABase move into the accent, so after a null result the caller can try the
    // other side with the same base.
    return CreateLimitAccent(code, AScript.Info, std::move(ABase));
}

// A limit of munderover: the operator's own character when the script is a one-character
// operator, else the script parsed.
TMathAtomPtr UnderOverScript(TMathMLParser& AParser, const QDomElement& AScript,
                             const TMStyleProperties& AProperties, const TLimitOperator& AOperator)
{
    // A one-character operator is rebuilt from its character, as LimitCharAtom draws it, rather
    // than parsed.
    if (AOperator.Found)
        return LimitCharAtom(AOperator.Code);
    return AParser.ParseElement(AScript, AProperties, true);
}

TMathAtomPtr ReadBothLimits(TMathMLParser& AParser, const QDomElement& ANode,
                            const TMStyleProperties& AInherited, const TMStyleProperties& AOwn)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    // Exactly three element children: base, under script and over script, in that order.
    CheckMathMLChildCount(ANode, children, 3);
    const QDomElement& underNode = children[1];
    const QDomElement& overNode = children[2];

    TMathMLOperatorInfo baseInfo;
    char32_t baseCode = 0;
    // A stretchy base operator carries both scripts on its stack; align is applied after they are
    // added, through the stack's accessors.
    if (ReadStretchStackBase(children[0], AInherited, baseInfo, baseCode)) {
        auto stack = std::make_unique<TMathStretchStackAtom>(nullptr, baseCode);
        stack->AddUnder(AParser.ParseElement(underNode, AInherited, true));
        stack->AddOver(AParser.ParseElement(overNode, AInherited, true));
        ApplyScriptAlign(stack->Over(), AOwn);
        ApplyScriptAlign(stack->Under(), AOwn);
        return stack;
    }

    TMathAtomPtr base = AParser.ParseElement(children[0], AInherited, false);
    const bool function = dynamic_cast<TMathFunctionAtom*>(base.get()) != nullptr;
    // A function or a horizontal bracket takes under as subscript and over as superscript; here
    // the scripts are parsed as elements even when they are operators.
    if (function || IsHorzBracketAccent(base.get())) {
        if (function)
            SetFunctionLimits(*base, baseInfo.MovableLimits);
        TMathAtomPtr result = WrapScriptedBase(std::move(base), true, false);
        result->AddSubscript(AParser.ParseElement(underNode, AInherited, true));
        result->AddSuperscript(AParser.ParseElement(overNode, AInherited, true));
        ApplyScriptAlign(result->Subscript(), AOwn);
        ApplyScriptAlign(result->Superscript(), AOwn);
        return result;
    }

    const TLimitOperator under = ReadLimitOperator(underNode, AInherited);
    const TLimitOperator over = ReadLimitOperator(overNode, AInherited);
    // Neither script is a one-character mo: a plain set with both scripts parsed.
    if (!under.Found && !over.Found) {
        auto set = std::make_unique<TMathSetAtom>();
        set->AddBase(std::move(base));
        set->AddUnder(AParser.ParseElement(underNode, AInherited, true));
        set->AddOver(AParser.ParseElement(overNode, AInherited, true));
        ApplyScriptAlign(set->Over(), AOwn);
        ApplyScriptAlign(set->Under(), AOwn);
        return set;
    }

    bool overAccent = false;
    // Over is tried first, so when both sides make accents the under accent wraps the over accent,
    // which wraps the base.
    if (auto accent = UnderOverAccent(over, AOwn.Accent, true, base)) {
        base = std::move(accent);
        overAccent = true;
    }
    bool underAccent = false;
    if (auto accent = UnderOverAccent(under, AOwn.AccentUnder, false, base)) {
        base = std::move(accent);
        underAccent = true;
    }
    // Both sides became accents, so no limit is left to place.
    if (overAccent && underAccent)
        return base;
    if (overAccent || underAccent) {
        // The limit on the side without an accent.
        const TLimitSide side = overAccent ? TLimitSide::Under : TLimitSide::Over;
        const QDomElement& scriptNode = overAccent ? underNode : overNode;
        // If the accent made is a horizontal bracket, the remaining script becomes its script
        // rather than part of a set.
        if (IsHorzBracketAccent(base.get()))
            return AttachLimit(std::move(base), side, AParser.ParseElement(scriptNode, AInherited, true),
                               AOwn);
        // UnderOverScript gets the operator of the remaining side: under when over made the
        // accent, over otherwise.
        return CreateLimitSet(std::move(base), side,
                              UnderOverScript(AParser, scriptNode, AInherited, overAccent ? under : over),
                              AOwn);
    }
    // No accent on either side: a set whose scripts are rebuilt from their characters when they
    // are one-character operators and parsed otherwise.
    auto set = std::make_unique<TMathSetAtom>();
    set->AddBase(std::move(base));
    set->AddOver(UnderOverScript(AParser, overNode, AInherited, over));
    set->AddUnder(UnderOverScript(AParser, underNode, AInherited, under));
    ApplyScriptAlign(set->Over(), AOwn);
    ApplyScriptAlign(set->Under(), AOwn);
    return set;
}

void ReadMUnderOver(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                    TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    const TMStyleProperties own = LimitElementProperties(ANode, AProperties);
    // ReadBothLimits parses the children with the inherited style; own supplies the accent flags
    // and align and finishes the atom.
    TMathAtomPtr atom = ReadBothLimits(AParser, ANode, AProperties, own);
    FinishLayoutAtom(ANode, atom.get(), own);
    AppendAtom(AAtoms, std::move(atom));
}

} // namespace

void AddLimitElementReaders(TMathMLElementReaders& AReaders)
{
    // munder and mover share ReadOneLimit; munderover reads its three children through
    // ReadBothLimits.
    AReaders.insert(QStringLiteral("munder"), &ReadMUnder);
    AReaders.insert(QStringLiteral("mover"), &ReadMOver);
    AReaders.insert(QStringLiteral("munderover"), &ReadMUnderOver);
}
