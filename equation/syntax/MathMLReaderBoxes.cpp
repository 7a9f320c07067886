/*
 * Reads the MathML layout elements mpadded, menclose and maction into atoms and registers their
 * readers by element name. Each reader takes the parser, the element and the inherited style,
 * reads the element's children as a single atom, builds one atom around it, finishes that atom
 * with the element's link, colours and token style, and appends it to the row. mpadded maps its
 * five lengths onto the most specific adjuster it can (overlap, smash, move, raise or lower, or
 * flags on a phantom) and otherwise falls back to a general resize box. menclose maps its notation
 * onto a boxed atom, a square root or the borders of a table, and maction becomes a toggle, a
 * tooltip, a status line or plain content.
 */
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "equation/atoms/BoxedAtom.h"
#include "equation/atoms/SqrtAtom.h"
#include "equation/atoms/TextAtom.h"
#include "equation/atoms/ToggleAtom.h"
#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/syntax/MathMLAttributeValues.h"
#include "equation/syntax/MathMLElementReaders.h"
#include "equation/syntax/MathMLParser.h"
#include "equation/syntax/MathMLReaderTables.h"

#include <algorithm>

namespace {

// Common step of every layout reader: the element's own link and colours, then the inherited
// variant and size.
TMathAtomPtr FinishBoxAtom(const QDomElement& ANode, TMathAtomPtr AAtom, const TMStyleProperties& AProperties)
{
    TMathMLParser::ApplyAtomAttributes(ANode, AAtom.get());
    // ReadChildren gives null for an element without element children, so the token style is set
    // only where there is an atom; AppendAtom then drops the null.
    if (AAtom)
        TMathMLParser::ApplyTokenStyle(AAtom.get(), AProperties);
    return AAtom;
}

TMathAtomPtr ReadBoxContent(TMathMLParser& AParser, const QDomElement& ANode,
                            const TMStyleProperties& AProperties)
{
    // Whether the children were gathered into a new list is not needed here; callers only want the
    // one atom or null.
    bool builtList = false;
    return AParser.ReadChildren(ANode, AProperties, builtList);
}

// The five lengths of an mpadded; a size not given stays default.
struct TPaddedSizes
{
    TTeXSize Width = TTeXSize::Default();
    TTeXSize Height = TTeXSize::Default();
    TTeXSize Depth = TTeXSize::Default();
    TTeXSize LSpace = TTeXSize::Default();
    TTeXSize VOffset = TTeXSize::Default();
};

TPaddedSizes ReadPaddedSizes(const QDomElement& ANode)
{
    TPaddedSizes sizes;
    // Each name is paired with the field it fills, so one loop handles all five; an absent
    // attribute leaves its field at Default, which the wrappers below tell apart from an explicit
    // zero.
    const std::pair<const char*, TTeXSize*> attributes[] = {{"width", &sizes.Width},
                                                            {"height", &sizes.Height},
                                                            {"depth", &sizes.Depth},
                                                            {"lspace", &sizes.LSpace},
                                                            {"voffset", &sizes.VOffset}};
    for (const auto& [name, size] : attributes) {
        const QString attribute = QLatin1String(name);
        QString value;
        if (!GetMathMLAttribute(ANode, attribute, value))
            continue;
        TMathMLSize parsed;
        // A value StrToPaddedSize rejects raises the invalid-value error with the attribute name
        // and its text, which ends the whole conversion.
        if (!StrToPaddedSize(value, parsed))
            RaiseMathMLError(meMathMLInvalidAttrValue, {attribute, value});
        *size = parsed.ToTeXSize(true, false, false, mcBaseLineHeight);
    }
    return sizes;
}

bool IsFreePaddedSize(const TTeXSize& ASize)
{
    // Default and zero both leave the box as it is for the choice of adjuster, so either counts as
    // free.
    return ASize.IsDefault() || ASize.IsZero();
}

// A shift's sign gives its direction; the distance itself is a plain length.
TTeXSize PaddedShiftDistance(TTeXSize ASize, bool ANegate)
{
    // Example: a voffset with Value -2 moves down; negated and made exact it becomes a distance of
    // 2, so the move atom always gets a plain positive length.
    if (ANegate)
        ASize.Value = -ASize.Value;
    ASize.ValueType = mvtExact;
    return ASize;
}

TMathAtomPtr OverlapWrapper(const TPaddedSizes& ASizes, bool& AResize)
{
    const TTeXSize& lspace = ASizes.LSpace;
    if (IsFreePaddedSize(lspace))
        return std::make_unique<TMathOverlapAtom>(nullptr, otRight);
    if (lspace.IsEqual(TTeXSize::GetRelative(-0.5, rsWidth)))
        return std::make_unique<TMathOverlapAtom>(nullptr, otCenter);
    if (lspace.IsEqual(TTeXSize::GetRelative(-1, rsWidth)))
        return std::make_unique<TMathOverlapAtom>(nullptr, otLeft);
    // Any other lspace cannot be an overlap; AResize tells PaddedWrapper to skip the smash and
    // move checks and build a resize box.
    AResize = true;
    return nullptr;
}

TMathAtomPtr SmashOrShiftWrapper(const TPaddedSizes& S)
{
    const bool shiftFree = IsFreePaddedSize(S.LSpace) && IsFreePaddedSize(S.VOffset);
    // A smash needs an untouched width and no shift: height and depth both 0 smash fully, while a
    // zero on one side with the other side untouched smashes that side only.
    if (S.Width.IsDefault() && shiftFree) {
        if (S.Height.IsZero() && S.Depth.IsZero())
            return std::make_unique<TMathSmashAtom>(nullptr, stFull);
        if (S.Height.IsZero() && S.Depth.IsDefault())
            return std::make_unique<TMathSmashAtom>(nullptr, stHeight);
        if (S.Depth.IsZero() && S.Height.IsDefault())
            return std::make_unique<TMathSmashAtom>(nullptr, stDepth);
    }
    const bool unsized = S.Width.IsDefault() && S.Height.IsDefault() && S.Depth.IsDefault();
    // Only lspace given: its sign picks right or left and its magnitude is the distance, e.g.
    // lspace -3 gives a move left by 3. ReadMPadded has already returned when both shifts are
    // free, so lspace here is an explicit non-zero value.
    if (unsized && IsFreePaddedSize(S.VOffset) && !S.LSpace.IsZero()) {
        const bool right = S.LSpace.Value > 0;
        return std::make_unique<TMathMoveCommandAtom>(nullptr, right ? mtRight : mtLeft,
                                                      PaddedShiftDistance(S.LSpace, !right));
    }
    // The same for voffset alone: a positive value moves up, a negative one down.
    if (unsized && IsFreePaddedSize(S.LSpace) && !S.VOffset.IsZero()) {
        const bool up = S.VOffset.Value > 0;
        return std::make_unique<TMathMoveCommandAtom>(nullptr, up ? mtUp : mtDown,
                                                      PaddedShiftDistance(S.VOffset, !up));
    }
    // A given, non-zero size written as a signed increment rather than an absolute length.
    const auto signedSize = [](const TTeXSize& ASize) {
        return !ASize.IsDefault() && !ASize.IsZero() && ASize.ValueType == mvtIncrement;
    };
    // The raise/lower pattern: width untouched, no horizontal shift, and height, voffset and depth
    // negated all equal as IsEqual compares them.
    if (S.Width.IsDefault() && IsFreePaddedSize(S.LSpace) && signedSize(S.Height) && signedSize(S.Depth) &&
        !IsFreePaddedSize(S.VOffset) && S.Height.IsEqual(S.VOffset) &&
        S.Height.IsEqual(PaddedShiftDistance(S.Depth, true))) {
        // Raising uses the height's magnitude; lowering uses depth, which is positive here because
        // height is negative.
        if (S.Height.Value > 0)
            return std::make_unique<TMathRaiseLowerAtom>(nullptr, stRaise,
                                                         PaddedShiftDistance(S.Height, false));
        return std::make_unique<TMathRaiseLowerAtom>(nullptr, stLower, PaddedShiftDistance(S.Depth, false));
    }
    // Null sends PaddedWrapper to the general resize box.
    return nullptr;
}

// The most specific adjuster for the sizes; the resized box when none fits.
TMathAtomPtr PaddedWrapper(const TPaddedSizes& S)
{
    bool resize = false;
    TMathAtomPtr wrapper;
    // The overlap check runs first, and only for a zero width with height, depth and voffset
    // untouched.
    if (S.Width.IsZero() && S.Height.IsDefault() && S.Depth.IsDefault() && IsFreePaddedSize(S.VOffset))
        wrapper = OverlapWrapper(S, resize);
    if (!wrapper && !resize)
        wrapper = SmashOrShiftWrapper(S);
    if (wrapper)
        return wrapper;
    // No adjuster fits: the resize box keeps all five sizes, defaults included.
    return std::make_unique<TMathResizeBoxAtom>(nullptr, S.Width, S.Height, S.Depth, S.LSpace, S.VOffset);
}

void ReadMPadded(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                 TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    // The sizes are read, and any bad value raised, before any child is parsed.
    const TPaddedSizes sizes = ReadPaddedSizes(ANode);
    // Zero shifts alone change nothing, like no attribute at all: their moves would have no
    // distance to write.
    const bool unsized = sizes.Width.IsDefault() && sizes.Height.IsDefault() && sizes.Depth.IsDefault();
    if (unsized && IsFreePaddedSize(sizes.LSpace) && IsFreePaddedSize(sizes.VOffset)) {
        AppendAtom(AAtoms, FinishBoxAtom(ANode, ReadBoxContent(AParser, ANode, AProperties), AProperties));
        return;
    }
    // The wrapper is built before the content is known and is dropped again when the phantom case
    // below applies.
    TMathAtomPtr wrapper = PaddedWrapper(sizes);
    TMathAtomPtr content = ReadBoxContent(AParser, ANode, AProperties);
    // Content that is itself a phantom atom can take zeroed width, height or depth as its own
    // flags instead of a wrapper.
    auto* phantom = dynamic_cast<TMathPhantomAtom*>(content.get());
    const bool allFree = IsFreePaddedSize(sizes.Width) && IsFreePaddedSize(sizes.Height) &&
                         IsFreePaddedSize(sizes.Depth) && IsFreePaddedSize(sizes.LSpace) &&
                         IsFreePaddedSize(sizes.VOffset);
    // Since the early return was not taken, allFree means at least one of width, height and depth
    // is an explicit zero, so the phantom gets at least one flag; e.g. height 0 alone gives
    // ptHeight.
    if (phantom && allFree) {
        TPhantomTypes types;
        if (sizes.Width.IsZero())
            types.Include(ptWidth);
        if (sizes.Height.IsZero())
            types.Include(ptHeight);
        if (sizes.Depth.IsZero())
            types.Include(ptDepth);
        phantom->SetPhantomTypes(types);
        AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(content), AProperties));
        return;
    }
    // In every other case the content becomes the base of the chosen wrapper.
    static_cast<TMathBaseAtom&>(*wrapper).AddBase(std::move(content));
    AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(wrapper), AProperties));
}

// Notation words naming an arrow the way the boxed atom's writer does, "updiagonalstrike
// updiagonalarrow northeastarrow", draw one arrow: that strike is the arrow's shaft.
TBoxedSides NotationSides(const QString& ANotation, bool& ARadical)
{
    TBoxedSides sides = StrToNotation(ANotation, ARadical);
    const QStringList words = SplitAttributeValue(ANotation);
    const auto count = [&words](QLatin1String AWord) {
        return std::count_if(words.begin(), words.end(), [AWord](const QString& AText) {
            return AText.compare(AWord, Qt::CaseInsensitive) == 0;
        });
    };
    // Words are compared case-insensitively; a second updiagonalstrike asks for a strike besides
    // the arrow, so the strike side stays.
    if (count(QLatin1String("updiagonalarrow")) > 0 && count(QLatin1String("northeastarrow")) > 0 &&
        count(QLatin1String("updiagonalstrike")) == 1)
        sides.Exclude(bsStrikeBLTR);
    return sides;
}

// The matrix writer draws partial borders of a table as an menclose of the sides around it.
bool IsTableBorderWrapper(const QDomElement& ANode, TBoxedSides ASides, bool ARadical)
{
    // Only plain left, right, top and bottom sides qualify; a radical, an empty set of sides or
    // any other side makes an ordinary enclosure.
    if (ARadical || ASides.IsEmpty() || !(ASides - TBoxedSides{bsLeft, bsRight, bsTop, bsBottom}).IsEmpty())
        return false;
    const QList<QDomElement> children = MathMLChildElements(ANode);
    // The enclosure must also hold exactly one element child, and that child must be an mtable.
    return children.size() == 1 && IsMathMLElementNamed(children.front(), u"mtable");
}

void ReadMEnclose(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                  TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    TMStyleProperties properties = AProperties;
    TMathMLParser::ReadNotation(ANode, properties);
    // Without a notation attribute the enclosure is longdiv, the MathML default.
    if (!properties.SetNotation) {
        auto boxed = std::make_unique<TMathBoxedAtom>(nullptr, TBoxedSides{bsLongdiv});
        // The content is read with the inherited style, not with the copy carrying this element's
        // notation; that copy is used only to finish the outer atom.
        boxed->AddBase(ReadBoxContent(AParser, ANode, AProperties));
        AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(boxed), properties));
        return;
    }
    bool radical = false;
    const TBoxedSides sides = NotationSides(properties.NotationText, radical);
    if (IsTableBorderWrapper(ANode, sides, radical)) {
        // The table itself becomes the atom, with the sides passed as its borders, so no boxed
        // atom is made.
        TMathAtomPtr matrix =
            ReadMathMLTable(AParser, MathMLChildElements(ANode).front(), AProperties, sides);
        AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(matrix), properties));
        return;
    }
    if (!radical) {
        auto boxed = std::make_unique<TMathBoxedAtom>(nullptr, sides);
        boxed->AddBase(ReadBoxContent(AParser, ANode, AProperties));
        AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(boxed), properties));
        return;
    }
    // A radical notation gives a square root; any further sides become a box inside the root
    // around the content.
    auto root = std::make_unique<TMathSqrtAtom>(nullptr);
    if (sides.IsEmpty()) {
        root->AddValue(ReadBoxContent(AParser, ANode, AProperties));
    } else {
        auto boxed = std::make_unique<TMathBoxedAtom>(nullptr, sides);
        boxed->AddBase(ReadBoxContent(AParser, ANode, AProperties));
        root->AddValue(std::move(boxed));
    }
    AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(root), properties));
}

TMathAtomPtr ReadActionToggle(TMathMLParser& AParser, const QDomElement& ANode,
                              const TMStyleProperties& AInherited, const TMStyleProperties& AProperties)
{
    auto toggle = std::make_unique<TMathToggleAtom>(nullptr);
    // Each child is one alternative; a child that yields nothing is left out, so positions count
    // only the alternatives kept.
    for (const QDomElement& child : MathMLChildElements(ANode)) {
        if (TMathAtomPtr alternative = AParser.ParseElement(child, AInherited, true))
            toggle->AddAtom(std::move(alternative));
    }
    // MathML counts the alternatives from 1.
    if (AProperties.SetSelection)
        toggle->SetSelection(AProperties.Selection - 1);
    return toggle;
}

// The first child carries the second as its status line or tooltip.
TMathAtomPtr ReadMessageAction(TMathMLParser& AParser, const QDomElement& ANode,
                               const TMStyleProperties& AInherited, bool ATooltip)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    // Anything other than exactly two element children raises the child-count error.
    CheckMathMLChildCount(ANode, children, 2);
    // The first child is parsed without AllowNil, so there is always an atom to carry the message;
    // the message may be null, and then the first child is returned unchanged.
    TMathAtomPtr result = AParser.ParseElement(children[0], AInherited, false);
    TMathAtomPtr message = AParser.ParseElement(children[1], AInherited, true);
    if (!message)
        return result;
    // A text message is stored as plain text for either kind.
    if (const auto* text = dynamic_cast<const TMathTextAtom*>(message.get())) {
        if (ATooltip)
            result->SetTooltip(text->Text());
        else
            result->SetStatusLine(text->Text());
        return result;
    }
    if (ATooltip) {
        // Other math shown as a tooltip is kept as math.
        result->AddTooltipMath(std::move(message));
        return result;
    }
    QStringList defines;
    QStringList packages;
    // A status line holds only text, so other math is written out as its LaTeX argument; the
    // defines and packages collected while writing are dropped.
    result->SetStatusLine(AtomToLatexArg(message.get(), lcmNative, defines, packages));
    return result;
}

void ReadMAction(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                 TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    TMStyleProperties properties = AProperties;
    TMathMLParser::ReadSelection(ANode, properties);
    QString actionType;
    // An absent actiontype leaves the string empty and falls to the last branch, as does any
    // unknown type, giving the children as plain content.
    GetMathMLAttribute(ANode, QStringLiteral("actiontype"), actionType);
    TMathAtomPtr result;
    if (actionType.compare(QLatin1String("toggle"), Qt::CaseInsensitive) == 0)
        result = ReadActionToggle(AParser, ANode, AProperties, properties);
    else if (actionType.compare(QLatin1String("statusline"), Qt::CaseInsensitive) == 0)
        result = ReadMessageAction(AParser, ANode, AProperties, false);
    else if (actionType.compare(QLatin1String("tooltip"), Qt::CaseInsensitive) == 0)
        result = ReadMessageAction(AParser, ANode, AProperties, true);
    else
        result = ReadBoxContent(AParser, ANode, AProperties);
    AppendAtom(AAtoms, FinishBoxAtom(ANode, std::move(result), properties));
}

} // namespace

void AddBoxElementReaders(TMathMLElementReaders& AReaders)
{
    // Each reader takes the parser, the element, the inherited style, the operator form (unused by
    // these three) and the row to append to.
    AReaders.insert(QStringLiteral("mpadded"), &ReadMPadded);
    AReaders.insert(QStringLiteral("menclose"), &ReadMEnclose);
    AReaders.insert(QStringLiteral("maction"), &ReadMAction);
}
