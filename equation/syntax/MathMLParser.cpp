/*
 * Turns a parsed MathML DOM into a tree of math atoms. ParseDocument checks the math root, reads
 * its inherited attributes and passes the children to ReadChildren, which sends each node through
 * ParseNode. ParseNode finds the element's reader in the shared table, and readers call back into
 * ParseElement, ReadChildren or ReadStyledChildren for their own children, so the walk is
 * recursive and FDepth counts the nesting. PlacedChildren gives each child its prefix, infix or
 * postfix place for mo. The attribute helpers normalize values and put href, colors, mathvariant
 * and mathsize on atoms; errors are thrown as EMathMLException.
 */
#include "equation/syntax/MathMLParser.h"

#include "equation/foundations/MathColors.h"
#include "equation/syntax/MathMLDocument.h"
#include "equation/syntax/MathMLElementReaders.h"
#include "equation/syntax/MathMLEntities.h"

#include <algorithm>
#include <array>

namespace {

// Only these names count as MathML elements when PlacedChildren numbers the children; mspace is
// listed here but then set apart through AIsSpace.
constexpr std::array<QStringView, 26> MathMLVocabulary{
    u"mi",      u"mn",       u"mo",     u"mtext", u"ms",         u"mspace",        u"mstyle",  u"mrow",
    u"mfenced", u"mfrac",    u"msqrt",  u"mroot", u"mphantom",   u"menclose",      u"maction", u"msub",
    u"msup",    u"msubsup",  u"munder", u"mover", u"munderover", u"mmultiscripts", u"mpadded", u"merror",
    u"mtable",  u"semantics"};

// A node with no namespace counts as MathML, and so does one whose URI equals MathMLNamespace when
// case is ignored.
bool InMathMLNamespace(const QDomNode& ANode)
{
    const QString uri = ANode.namespaceURI();
    // The exact spelling first: folding the case of every character is the slow path.
    return uri.isEmpty() || uri == MathMLNamespace ||
           (uri.size() == MathMLNamespace.size() && uri.compare(MathMLNamespace, Qt::CaseInsensitive) == 0);
}

// The local name of a node read with namespace processing, else its name as written.
QString ElementName(const QDomNode& ANode)
{
    const QString local = ANode.localName();
    return local.isEmpty() ? ANode.nodeName() : local;
}

// With AOnlyInherited, a color is set only on an atom that still takes its parent's color, so a
// color already on the atom wins. An invalid value throws before that color is set, and each color
// that is set clears its inherit flag.
void ApplyColor(const QDomElement& ANode, TMathAtom& AAtom, bool AOnlyInherited)
{
    QString value;
    TMathColor color = 0;
    if (GetMathMLAttribute(ANode, QStringLiteral("mathcolor"), value) &&
        (!AOnlyInherited || AAtom.ParentColorEx())) {
        if (!MathMLStrToColor(value, false, color))
            RaiseMathMLError(meMathMLInvalidColor, {value});
        AAtom.SetParentColorEx(false);
        AAtom.SetColorEx(color);
    }
    if (GetMathMLAttribute(ANode, QStringLiteral("mathbackground"), value) &&
        (!AOnlyInherited || AAtom.ParentBackground())) {
        if (!MathMLStrToColor(value, true, color))
            RaiseMathMLError(meMathMLInvalidColor, {value});
        AAtom.SetParentBackground(false);
        AAtom.SetBackground(color);
    }
}

// The child nodes of an element with each one's place among the counted ones; only mo looks
// at the place.
struct TPlacedChild
{
    QDomNode Node;
    TMathMLOperatorType Position = otInfix;
};

// Only counted children get a place; non-element nodes and mspace stay in the list as infix. For
// example, an mrow of mo, mi, mo gives prefix, infix, postfix, and a lone mo gets ASingle.
std::vector<TPlacedChild> PlacedChildren(const QDomNode& ANode, TMathMLOperatorType ASingle)
{
    std::vector<TPlacedChild> children;
    size_t first = 0;
    size_t last = 0;
    size_t counted = 0;
    for (QDomNode child = ANode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        bool isSpace = false;
        if (TMathMLParser::IsMathMLElement(child, isSpace) && !isSpace) {
            // first and last are read before the push below, so they hold this child's own index.
            if (counted++ == 0)
                first = children.size();
            last = children.size();
        }
        children.push_back({child});
    }
    if (counted == 1) {
        children[first].Position = ASingle;
    } else if (counted > 1) {
        children[first].Position = otPrefix;
        children[last].Position = otPostfix;
    }
    return children;
}

} // namespace

EMathMLException::EMathMLException(TMathErrorId ACode, const QString& AText)
    : EMathException(AText), FCode(ACode)
{}

// Always throws; the message is the error's text filled in with AArgs.
void RaiseMathMLError(TMathErrorId ACode, delphi::FormatArgs AArgs)
{
    throw EMathMLException(ACode, FormatMathErrorText(ACode, AArgs));
}

bool IsMathMLElementNamed(const QDomNode& ANode, QStringView AName)
{
    // nodeName may carry a prefix, as in "m:math", so the local name is tried as well.
    return ANode.isElement() && InMathMLNamespace(ANode) &&
           (ANode.nodeName() == AName || ANode.localName() == AName);
}

bool GetMathMLAttribute(const QDomElement& ANode, const QString& AName, QString& AValue)
{
    if (!ANode.hasAttributes())
        return false;
    // The document holds MathML attributes without namespace: a look-up by name finds them.
    if (!ANode.hasAttribute(AName))
        return false;
    // Callers always get the normalized value, never the raw attribute text.
    AValue = NormalizeAttributeValue(ANode.attribute(AName));
    return true;
}

// Collects every element child, whatever its namespace or name; text and comment nodes are
// skipped.
QList<QDomElement> MathMLChildElements(const QDomNode& ANode)
{
    QList<QDomElement> elements;
    for (QDomElement child = ANode.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        elements.append(child);
    return elements;
}

// Raises with the required count, the actual count and the element's name as its arguments.
void CheckMathMLChildCount(const QDomElement& ANode, const QList<QDomElement>& AChildren, int ARequired)
{
    if (AChildren.size() != ARequired)
        RaiseMathMLError(meMathMLInvalidChildrensCount, {ARequired, int(AChildren.size()), ANode.nodeName()});
}

// An atom that already has scripts on the side about to be attached is put in a list of its own,
// so the new scripts go on that list. A null atom, or one without such scripts, is returned
// unchanged.
TMathAtomPtr WrapScriptedBase(TMathAtomPtr AAtom, bool APost, bool APre)
{
    if (!AAtom || !((APost && AAtom->HavePostScripts()) || (APre && AAtom->HavePreScripts())))
        return AAtom;
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtom(std::move(AAtom));
    return list;
}

void AppendAtoms(std::vector<TMathAtomPtr>& ADest, std::vector<TMathAtomPtr> ASource)
{
    for (TMathAtomPtr& atom : ASource)
        ADest.push_back(std::move(atom));
}

void AppendAtom(std::vector<TMathAtomPtr>& ADest, TMathAtomPtr AAtom)
{
    if (AAtom)
        ADest.push_back(std::move(AAtom));
}

TMathMLParser::TMathMLParser() = default;

// Starts afresh on each call and either returns true or throws, never false. A math root with no
// content is an error unless FAllowEmptyMathML is set.
bool TMathMLParser::ParseDocument(const QDomDocument& ADocument)
{
    FMainAtom.reset();
    FDepth = 0;
    const QDomElement root = ADocument.documentElement();
    if (root.isNull())
        RaiseMathMLError(meMathMLInvalidRoot, {QString()});
    if (!IsMathMLElementNamed(root, u"math"))
        RaiseMathMLError(meMathMLInvalidRoot, {root.nodeName()});
    QString display;
    // Only display="block", in any case, makes the formula displayed; an absent or any other value
    // keeps it inline.
    FDisplayInline = !GetMathMLAttribute(root, QStringLiteral("display"), display) ||
                     display.compare(u"block", Qt::CaseInsensitive) != 0;
    TMStyleProperties properties = TMStyleProperties::Default();
    ReadInheritedAttributes(root, properties);
    bool builtList = false;
    TMathAtomPtr body = ReadChildren(root, properties, builtList);
    if (!body && !FAllowEmptyMathML)
        RaiseMathMLError(meMathMLEmpty);
    std::unique_ptr<TMathAtomList> main;
    auto* list = dynamic_cast<TMathAtomList*>(body.get());
    // The body itself becomes the main list when ReadChildren built it from several atoms, or when
    // a single child's list has no scripts; a single scripted list is wrapped so its scripts stay
    // on it. Calling release before reset hands over ownership without deleting the list twice.
    if (list && (builtList || !list->HaveScripts())) {
        body.release();
        main.reset(list);
    } else {
        main = std::make_unique<TMathAtomList>();
        if (body)
            main->AddAtom(std::move(body));
    }
    // The root's href and colors go on the main list once that list is final.
    ApplyAtomAttributes(root, main.get());
    FMainAtom = std::move(main);
    return true;
}

std::unique_ptr<TMathAtomList> TMathMLParser::ExtractList()
{
    return std::move(FMainAtom);
}

// Needs a parsed document that has not yet been extracted; FMainAtom is moved out and left empty.
std::vector<TMathAtomPtr> TMathMLParser::ExtractAtoms(bool APrepareForEdit, bool AFindFenced)
{
    std::unique_ptr<TMathAtomList> list = std::move(FMainAtom);
    return list->ExtractAllAtoms(APrepareForEdit, AFindFenced);
}

void TMathMLParser::ReplaceEntities(QString& ADocument)
{
    ReplaceMathMLEntities(ADocument);
}

bool TMathMLParser::IsMathMLElement(const QDomNode& ANode, bool& AIsSpace)
{
    AIsSpace = false;
    if (!ANode.isElement() || !InMathMLNamespace(ANode))
        return false;
    const QString name = ElementName(ANode);
    if (std::find(MathMLVocabulary.begin(), MathMLVocabulary.end(), name) == MathMLVocabulary.end())
        return false;
    AIsSpace = name == u"mspace";
    return true;
}

// AAtoms is cleared first. A node that is not an element, such as text or a comment, counts as
// recognised and yields nothing. An element outside the MathML namespace, or one with no reader,
// is not recognised.
void TMathMLParser::ParseNode(const QDomNode& ANode, const TMStyleProperties& AProperties,
                              std::vector<TMathAtomPtr>& AAtoms, bool& ARecognised, TMathMLOperatorType AForm)
{
    AAtoms.clear();
    ARecognised = true;
    if (!ANode.isElement())
        return;
    const TMathMLElementReaders& readers = MathMLElementReaders();
    const auto reader = InMathMLNamespace(ANode) ? readers.constFind(ElementName(ANode)) : readers.constEnd();
    if (reader == readers.constEnd()) {
        ARecognised = false;
        return;
    }
    // Past MathMLMaxDepth nested readers, the element is refused with the unknown-tag error. The
    // catch undoes the increment before rethrowing, so FDepth keeps matching the readers still
    // running.
    if (FDepth >= MathMLMaxDepth)
        RaiseMathMLError(meMathMLUnknownTag, {ANode.nodeName()});
    ++FDepth;
    try {
        (*reader)(*this, ANode.toElement(), AProperties, AForm, AAtoms);
    } catch (...) {
        --FDepth;
        throw;
    }
    --FDepth;
}

TMathAtomPtr TMathMLParser::ParseElement(const QDomNode& ANode, const TMStyleProperties& AProperties,
                                         bool AAllowNil)
{
    std::vector<TMathAtomPtr> atoms;
    bool recognised = false;
    // Uses otPostfixIgnore as the form. Unknown elements throw here, while ReadChildren skips
    // them.
    ParseNode(ANode, AProperties, atoms, recognised, otPostfixIgnore);
    if (!recognised)
        RaiseMathMLError(meMathMLUnknownTag, {ANode.nodeName()});
    // No atoms give null only when AAllowNil is set; otherwise an empty list stands for the
    // element. Several atoms are gathered into one list.
    if (atoms.empty())
        return AAllowNil ? nullptr : std::make_unique<TMathAtomList>();
    if (atoms.size() == 1)
        return std::move(atoms.front());
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtoms(std::move(atoms));
    return list;
}

TMathAtomPtr TMathMLParser::ReadChildren(const QDomNode& ANode, const TMStyleProperties& AProperties,
                                         bool& ABuiltList)
{
    ABuiltList = false;
    TMathAtomPtr result;
    std::unique_ptr<TMathAtomList> list;
    std::vector<TMathAtomPtr> atoms;
    // A single atom from the first child that yields anything is kept bare. As soon as a second
    // atom arrives, from that child or a later one, a list is made with the first atom at its head
    // and ABuiltList is set. For example, mi then mo gives a list of two, while mi alone gives the
    // mi atom itself.
    for (const TPlacedChild& child : PlacedChildren(ANode, otPostfixIgnore)) {
        bool recognised = false;
        ParseNode(child.Node, AProperties, atoms, recognised, child.Position);
        if (!recognised || atoms.empty())
            continue;
        if (!list && !result && atoms.size() == 1) {
            result = std::move(atoms.front());
            continue;
        }
        if (!list) {
            list = std::make_unique<TMathAtomList>();
            ABuiltList = true;
            if (result)
                list->AddAtom(std::move(result));
        }
        list->AddAtoms(std::move(atoms));
        atoms.clear();
    }
    if (list)
        return list;
    return result;
}

void TMathMLParser::ReadStyledChildren(const QDomNode& ANode, const TMStyleProperties& AProperties,
                                       std::vector<TMathAtomPtr>& AAtoms)
{
    std::vector<TMathAtomPtr> atoms;
    // Works like ReadChildren, except that a lone counted child gets otPostfix, unrecognised
    // children are dropped, and atoms are appended to AAtoms without clearing it.
    for (const TPlacedChild& child : PlacedChildren(ANode, otPostfix)) {
        bool recognised = false;
        ParseNode(child.Node, AProperties, atoms, recognised, child.Position);
        if (recognised)
            AppendAtoms(AAtoms, std::move(atoms));
        atoms.clear();
    }
}

void TMathMLParser::ApplyAtomAttributes(const QDomElement& ANode, TMathAtom* AAtom)
{
    if (!AAtom)
        return;
    QString href;
    if (GetMathMLAttribute(ANode, QStringLiteral("href"), href))
        AAtom->SetHyperlink(href);
    ApplyColor(ANode, *AAtom, false);
}

// Unlike ApplyAtomAttributes, href is set only when the atom has none yet, and colors only where
// the atom still inherits them.
void TMathMLParser::ApplyInheritedAtomAttributes(const QDomElement& ANode, TMathAtom* AAtom)
{
    if (!AAtom)
        return;
    QString href;
    if (!AAtom->Properties().Contains(mapHyperlink) &&
        GetMathMLAttribute(ANode, QStringLiteral("href"), href))
        AAtom->SetHyperlink(href);
    ApplyColor(ANode, *AAtom, true);
}

// Only properties marked as set are applied; the others leave the atom's variant and size
// unchanged.
void TMathMLParser::ApplyTokenStyle(TMathAtom* AAtom, const TMStyleProperties& AProperties)
{
    if (!AAtom)
        return;
    if (AProperties.SetMathVariant)
        AAtom->SetVariant(AProperties.MathVariant);
    if (AProperties.SetMathSize)
        AAtom->SetAtomSize(AProperties.MathSize, AProperties.MathSizeEx);
}
