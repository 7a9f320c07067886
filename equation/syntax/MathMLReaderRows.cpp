/*
 * Reads MathML row-like layout elements into equation atoms: mrow, semantics, mfenced, mfrac,
 * msqrt, mroot, mphantom and merror. AddRowElementReaders registers each reader under its element
 * name. Each reader builds its atom from the children, through the parser's ReadChildren or
 * ParseElement, then applies the element's own settings, calls FinishLayoutAtom and hands the atom
 * to AppendAtom. mrow first tries a fenced table, then a three-part linear fraction, then a
 * TeX-class or centring box around the row. mfenced either keeps one fenced atom or expands into
 * plain delimiter atoms, depending on the parser's ReadFenced setting.
 */
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "equation/atoms/FencedAtom.h"
#include "equation/atoms/FractionAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/SqrtAtom.h"
#include "equation/syntax/MathMLLayoutReading.h"
#include "equation/syntax/MathMLReaderTables.h"
#include "equation/syntax/MathMLTeXClass.h"

namespace {

// The children the reader knows: annotations of a semantics element are left out.
QList<QDomElement> KnownChildElements(const QDomElement& ANode)
{
    QList<QDomElement> known;
    for (const QDomElement& child : MathMLChildElements(ANode)) {
        bool isSpace = false;
        // The space flag is ignored; only whether the element belongs to the vocabulary decides
        // whether it counts.
        if (TMathMLParser::IsMathMLElement(child, isSpace))
            known.append(child);
    }
    return known;
}

// A row of exactly a, "/" and b is the linear fraction a/b: the engine writes it so.
TMathAtomPtr RowAsLinearFraction(const QDomElement& ANode, const TMStyleProperties& AProperties,
                                 TMathAtomPtr ARow)
{
    // The static_cast is valid only because the caller passes ARow here only when ReadChildren
    // reported that it built a list.
    auto* list = static_cast<TMathAtomList*>(ARow.get());
    const QList<QDomElement> children = KnownChildElements(ANode);
    // Both counts must be three so that the middle element lines up with the middle atom; if
    // either differs, the row comes back unchanged.
    if (list->Count() != 3 || children.size() != 3)
        return ARow;
    TMathMLOperatorInfo info;
    char32_t codePoint = 0;
    // The middle child must read as an operator whose code point is '/'. A row of a, -, b stays a
    // plain list.
    if (!TMathMLParser::ReadOperatorInfo(children[1], AProperties, info, codePoint) || codePoint != U'/')
        return ARow;
    auto fraction = std::make_unique<TMathFracAtom>(nullptr, ftLinearFraction);
    // The denominator is taken from position 2 before the numerator from position 0, because
    // taking the higher position first leaves the lower one where it was. The '/' atom stays in
    // the list, which is released when ARow goes out of scope.
    fraction->AddDenominator(list->ExtractAtom(2, false));
    fraction->AddNominator(list->ExtractAtom(0, false));
    return fraction;
}

// A row the engine's writer marked with a TeX class, or as vertically centred, reads back as
// the box that spaces or centres it so.
TMathAtomPtr ClassedRow(const QDomElement& ANode, TMathAtomPtr ARow)
{
    std::unique_ptr<TMathBaseAtom> box;
    TMathAtomClass atomClass = macOrd;
    // A TeX class wins over centring: a row marked both ways becomes a special-class box only.
    if (ReadMathMLTeXClass(ANode, atomClass))
        box = std::make_unique<TMathSpecialClassAtom>(nullptr, atomClass);
    else if (IsMathMLVCenterRow(ANode))
        box = std::make_unique<TMathVCenterAtom>(nullptr);
    else
        return ARow;
    box->AddBase(std::move(ARow));
    return box;
}

// mrow and semantics: annotations are not in the vocabulary, so only the presentation
// children count.
void ReadMRow(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
              TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    // A fenced table carries the row's class itself.
    TMathAtomPtr atom = ReadMathMLFencedTable(AParser, ANode, AProperties);
    // The child and class handling below runs only when no fenced table was found, so a fenced
    // table is never turned into a linear fraction or wrapped again.
    if (!atom) {
        bool builtList = false;
        atom = AParser.ReadChildren(ANode, AProperties, builtList);
        // An mrow with nothing readable still yields an empty list rather than no atom.
        if (!atom)
            atom = std::make_unique<TMathAtomList>();
        else if (builtList)
            atom = RowAsLinearFraction(ANode, AProperties, std::move(atom));
        // A linear fraction made from the row is wrapped as well, becoming the base of the class
        // box.
        atom = ClassedRow(ANode, std::move(atom));
    }
    FinishLayoutAtom(ANode, atom.get(), AProperties);
    AppendAtom(AAtoms, std::move(atom));
}

// The first code point of an open or close value; 0 for an empty one.
char32_t FenceDelimiter(const QString& AValue)
{
    const QList<uint> codePoints = AValue.toUcs4();
    // toUcs4 makes a character outside the basic plane count as one code point. For example, "[]"
    // gives '[', and any further characters are ignored.
    return codePoints.isEmpty() ? 0 : char32_t(codePoints.first());
}

// An empty delimiter keeps its place as a space of no width.
TMathAtomPtr ExpandedFence(char32_t ADelimiter, TDelimiterClass AClass)
{
    // A zero delimiter becomes a custom space of size 0, so the list still has an atom at each end
    // to carry the stretch class.
    TMathAtomPtr atom = ADelimiter ? CreateCharAtom(ADelimiter)
                                   : std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, 0, true);
    atom->SetStretchDelimiter(AClass);
    return atom;
}

// The fence as plain delimiter, separator and item atoms of a list.
TMathAtomPtr ExpandFenced(TMathMLParser& AParser, const QDomElement& ANode,
                          const TMStyleProperties& AProperties, char32_t ALeft, char32_t ARight,
                          const std::vector<char32_t>& ASeparators)
{
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtom(ExpandedFence(ALeft, dcLeft));
    std::size_t separatorIndex = 0;
    bool first = true;
    for (const QDomElement& child : MathMLChildElements(ANode)) {
        std::vector<TMathAtomPtr> atoms;
        bool recognised = false;
        AParser.ParseNode(child, AProperties, atoms, recognised, otInfix);
        // A child that is unrecognised or yields no atoms is skipped and uses up no separator, so
        // separators fall only between items that exist.
        if (!recognised || atoms.empty())
            continue;
        if (!first) {
            if (!ASeparators.empty()) {
                TMathAtomPtr separator =
                    CreateCharAtom(ASeparators[std::min(separatorIndex, ASeparators.size() - 1)]);
                separator->SetStretchDelimiter(dcMiddle);
                list->AddAtom(std::move(separator));
            }
            ++separatorIndex;
        }
        first = false;
        list->AddAtoms(std::move(atoms));
    }
    list->AddAtom(ExpandedFence(ARight, dcRight));
    return list;
}

void ReadMFenced(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                 TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    // Fence attributes go into a copy. The children below get AProperties, so this element's open,
    // close and separators do not reach nested elements.
    TMStyleProperties own = AProperties;
    TMathMLParser::ReadFenceAttributes(ANode, own);
    // Only an absent attribute takes the default: an empty one means no delimiter.
    const char32_t left = FenceDelimiter(own.SetOpen ? own.Open : QStringLiteral("("));
    const char32_t right = FenceDelimiter(own.SetClose ? own.Close : QStringLiteral(")"));
    std::vector<char32_t> separators;
    // Each code point of the value is one separator, in order. The absent/empty rule applies here
    // too: an empty value gives no separators.
    for (const uint codePoint : (own.SetSeparators ? own.Separators : QStringLiteral(",")).toUcs4())
        separators.push_back(char32_t(codePoint));

    TMathAtomPtr atom;
    // The fenced atom adds every child through ParseElement. The expanded list keeps only children
    // that produced atoms.
    if (AParser.ReadFenced()) {
        auto fenced = std::make_unique<TMathFencedAtom>();
        fenced->SetLeftDelimiter(left);
        fenced->SetRightDelimiter(right);
        fenced->SetSeparators(std::move(separators));
        fenced->SetDelimiterSize(dstStretch);
        for (const QDomElement& child : MathMLChildElements(ANode))
            fenced->AddAtom(AParser.ParseElement(child, AProperties, false));
        atom = std::move(fenced);
    } else {
        atom = ExpandFenced(AParser, ANode, AProperties, left, right, separators);
    }
    FinishLayoutAtom(ANode, atom.get(), own);
    AppendAtom(AAtoms, std::move(atom));
}

void ReadMFrac(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
               TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    // Indexing children[0] and children[1] below relies on this check for exactly two children.
    CheckMathMLChildCount(ANode, children, 2);
    TMStyleProperties own = AProperties;
    TMathMLParser::ReadFractionAttributes(ANode, own);

    auto fraction = std::make_unique<TMathFracAtom>();
    // A zero thickness turns the fraction into a stack with no rule rather than storing a zero
    // rule; any other value sets the rule thickness.
    if (own.SetLineThickness) {
        if (own.LineThickness.IsZero())
            fraction->SetFractionType(ftStack);
        else
            fraction->SetRuleThick(own.LineThickness);
    }
    // Bevelled wins over a zero thickness, which then keeps the default rule.
    if (own.SetBevelled && own.Bevelled)
        fraction->SetFractionType(ftSkewedFraction);
    // Both parts get AProperties rather than own, so fraction attributes do not pass into a nested
    // mfrac.
    fraction->AddNominator(AParser.ParseElement(children[0], AProperties, true));
    fraction->AddDenominator(AParser.ParseElement(children[1], AProperties, true));
    // Clearing parent alignment lets numalign take effect; the alignment is applied only when the
    // numerator exists.
    if (TMathAtom* numerator = fraction->Nominator(); numerator && own.SetNumAlign) {
        numerator->SetParentAlign(false);
        numerator->SetAlign(own.NumAlign);
    }
    if (TMathAtom* denominator = fraction->Denominator(); denominator && own.SetDenomAlign) {
        denominator->SetParentAlign(false);
        denominator->SetAlign(own.DenomAlign);
    }
    FinishLayoutAtom(ANode, fraction.get(), own);
    AppendAtom(AAtoms, std::move(fraction));
}

void ReadMSqrt(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
               TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    auto radical = std::make_unique<TMathSqrtAtom>();
    bool builtList = false;
    // Any number of children form the radicand as one row; builtList is not consulted.
    radical->AddValue(AParser.ReadChildren(ANode, AProperties, builtList));
    FinishLayoutAtom(ANode, radical.get(), AProperties);
    AppendAtom(AAtoms, std::move(radical));
}

void ReadMRoot(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
               TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    CheckMathMLChildCount(ANode, children, 2);
    auto radical = std::make_unique<TMathSqrtAtom>();
    // MathML puts the base first and the index second.
    radical->AddValue(AParser.ParseElement(children[0], AProperties, true));
    // An empty index still keeps the degree slot.
    radical->AddDegree(AParser.ParseElement(children[1], AProperties, false));
    FinishLayoutAtom(ANode, radical.get(), AProperties);
    AppendAtom(AAtoms, std::move(radical));
}

void ReadMPhantom(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                  TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    auto phantom = std::make_unique<TMathPhantomAtom>();
    bool builtList = false;
    // As in msqrt, all children together form the hidden base.
    phantom->AddBase(AParser.ReadChildren(ANode, AProperties, builtList));
    FinishLayoutAtom(ANode, phantom.get(), AProperties);
    AppendAtom(AAtoms, std::move(phantom));
}

// The content itself is recoloured; the element's own colours, applied last, win.
void ReadMError(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    bool builtList = false;
    TMathAtomPtr atom = AParser.ReadChildren(ANode, AProperties, builtList);
    // An empty merror still gets an atom to carry the error colours.
    if (!atom)
        atom = std::make_unique<TMathAtomList>();
    // Turning off inheritance before setting each colour keeps the error colours from following
    // the enclosing element.
    atom->SetParentColorEx(false);
    atom->SetColorEx(AParser.ErrorTextColor());
    atom->SetParentBackground(false);
    atom->SetBackground(AParser.ErrorBackground());
    FinishLayoutAtom(ANode, atom.get(), AProperties);
    AppendAtom(AAtoms, std::move(atom));
}

} // namespace

void AddRowElementReaders(TMathMLElementReaders& AReaders)
{
    AReaders.insert(QStringLiteral("mrow"), &ReadMRow);
    // semantics shares the mrow reader, because KnownChildElements drops its annotations.
    AReaders.insert(QStringLiteral("semantics"), &ReadMRow);
    AReaders.insert(QStringLiteral("mfenced"), &ReadMFenced);
    AReaders.insert(QStringLiteral("mfrac"), &ReadMFrac);
    AReaders.insert(QStringLiteral("msqrt"), &ReadMSqrt);
    AReaders.insert(QStringLiteral("mroot"), &ReadMRoot);
    AReaders.insert(QStringLiteral("mphantom"), &ReadMPhantom);
    AReaders.insert(QStringLiteral("merror"), &ReadMError);
}
