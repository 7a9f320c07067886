/*
 * Writes an atom list as a MathML row. BodyToMathML gathers raw item pointers and hands them to
 * WriteListMathMLRow. That function writes a lone item through WriteSingleMathMLItem and several
 * items inside an mrow when a row or link is needed. Style changes between items open mstyle
 * elements, which are closed at the end or before any element that is written as a whole. In
 * office style, delimiter pairs are first folded into mfenced text, and functions are grouped with
 * the item after them.
 */
#include "equation/atoms/AtomList.h"

#include "equation/atoms/AtomListDelimiters.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/AtomOmmlWriter.h"

#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace {

// Hyperlink property number of the common properties.
constexpr int ListHyperlinkProperty = 7;

// Lends an item the row's hyperlink while it is written, then gives its own state back.
class TListLentHyperlink
{
public:
    TListLentHyperlink(TMathAtom& AAtom, const QString& AHyperlink) : FAtom(AAtom)
    {
        // Keeps the item's own hyperlink bytes and whether it took the value from its parent, so
        // the destructor can put both back.
        FSaved = FAtom.GetCommonProperty(ListHyperlinkProperty, FSavedParent);
        FAtom.SetHyperlink(AHyperlink);
    }
    ~TListLentHyperlink() { FAtom.SetCommonProperty(ListHyperlinkProperty, FSavedParent, 3, FSaved); }
    // Not copyable, since each copy would restore the saved state again.
    TListLentHyperlink(const TListLentHyperlink&) = delete;
    TListLentHyperlink& operator=(const TListLentHyperlink&) = delete;

private:
    TMathAtom& FAtom;
    QByteArray FSaved;
    bool FSavedParent = true;
};

QString ListMStyleClosings(const std::map<TMathPropertiesType, QString>& AOpenStyles)
{
    // One closing tag for each style element that the property changes opened.
    return QStringLiteral("</mstyle>").repeated(qsizetype(AOpenStyles.size()));
}

QString WriteSingleMathMLItem(TMathAtom& AAtom, bool AWrap, const QString& AHrefAttr,
                              const QString& AHyperlink, bool AHrefHere, bool AOfficeStyle)
{
    // An item with its own hyperlink gets an mrow carrying the href attribute passed in. Any other
    // item borrows the row's hyperlink for as long as lent lives, that is, until this function
    // returns.
    const bool wrapper = AHrefHere && AAtom.Properties().Contains(mapHyperlink);
    std::optional<TListLentHyperlink> lent;
    if (AHrefHere && !wrapper)
        lent.emplace(AAtom, AHyperlink);
    TMathProperties state = TMathProperties::Default();
    std::map<TMathPropertiesType, QString> openStyles;
    QString text = wrapper ? QStringLiteral("<mrow") + AHrefAttr + QLatin1Char('>') : QString();
    text += AAtom.GetMathMLPropertyChanges(state, openStyles);
    // An mstyle or the link wrapper already makes the one element a caller may need.
    text += AAtom.ToMathML(AWrap && openStyles.empty() && !wrapper, AOfficeStyle);
    text += ListMStyleClosings(openStyles);
    if (wrapper)
        text += QStringLiteral("</mrow>");
    return text;
}

QString WriteListMathMLRow(std::vector<TMathAtom*> AAtoms, bool AWrap, const QString& AHrefAttr,
                           const QString& AHyperlink, bool AHrefHere, bool AOfficeStyle)
{
    if (AAtoms.size() == 1)
        return WriteSingleMathMLItem(*AAtoms.front(), AWrap, AHrefAttr, AHyperlink, AHrefHere, AOfficeStyle);
    // Two or more items get an mrow only when a group is wanted or the href goes here.
    const bool opened = AWrap || AHrefHere;
    QString text;
    if (opened)
        text = QStringLiteral("<mrow") + (AHrefHere ? AHrefAttr : QString()) + QLatin1Char('>');
    std::vector<TMathAtomPtr> folded;
    if (AOfficeStyle)
        FoldMathMLFences(AAtoms, folded, [](std::vector<TMathAtom*> ARun) {
            // Runs inside a pair are written as wrapped rows of their own, in office style and
            // without href.
            return WriteListMathMLRow(std::move(ARun), true, {}, {}, false, true);
        });
    TMathProperties state = TMathProperties::Default();
    std::map<TMathPropertiesType, QString> openStyles;
    const QString applyFunction = QStringLiteral("<mo>&#x2061;</mo>");
    for (auto it = AAtoms.begin(); it != AAtoms.end(); ++it) {
        TMathAtom* atom = *it;
        if (AOfficeStyle && dynamic_cast<TMathOOMLDelimitersAtom*>(atom)) {
            // A folded pair's text is complete markup, so open styles are closed and the state is
            // reset before it.
            text += ListMStyleClosings(std::exchange(openStyles, {}));
            state = TMathProperties::Default();
            text += atom->ToMathML(false, true);
            continue;
        }
        const bool namedFunction = dynamic_cast<TMathFuncOpAtom*>(atom) != nullptr;
        // Office style groups a function with the item it applies to.
        if (AOfficeStyle && dynamic_cast<TMathFunctionAtom*>(atom)) {
            text += ListMStyleClosings(std::exchange(openStyles, {}));
            state = TMathProperties::Default();
            text += QStringLiteral("<mrow>") + AtomToMathMLStyled(atom, true, true);
            if (namedFunction)
                text += applyFunction;
            // The next item is used up here as the function's argument. For [f, x, +, y] with f a
            // named function this gives <mrow>, f, the apply-function mo, <mrow>x</mrow>, </mrow>,
            // then + and y. A function at the row's end gets no argument row.
            if (std::next(it) != AAtoms.end())
                text += QStringLiteral("<mrow>") + AtomToMathMLStyled(*++it, true, true) +
                        QStringLiteral("</mrow>");
            text += QStringLiteral("</mrow>");
            continue;
        }
        text += atom->GetMathMLPropertyChanges(state, openStyles);
        text += atom->ToMathML(false, AOfficeStyle);
        // Outside office style a named function is still followed by the apply-function operator,
        // but it is not grouped with its argument.
        if (namedFunction)
            text += applyFunction;
    }
    text += ListMStyleClosings(openStyles);
    if (opened)
        text += QStringLiteral("</mrow>");
    return text;
}

} // namespace

QString TMathAtomList::BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHrefHere)
{
    const QString hrefAttr = AHrefHere ? GetMathMLHref() : QString();
    if (FList.empty()) {
        // An empty list writes nothing unless a row is wanted or the href goes here; in that case
        // it writes an empty mrow.
        if (!ANeedGroupInRow && !AHrefHere)
            return {};
        return QStringLiteral("<mrow") + hrefAttr + QStringLiteral("></mrow>");
    }
    // The row's hyperlink is lent to items only when the list has that property set.
    const QString hyperlink = FProperties.Contains(mapHyperlink) ? FHyperlink : QString();
    std::vector<TMathAtom*> atoms;
    for (const TMathAtomPtr& atom : FList)
        atoms.push_back(atom.get());
    // A list of two or more items is always wrapped in a row.
    return WriteListMathMLRow(std::move(atoms), ANeedGroupInRow || FList.size() >= 2, hrefAttr, hyperlink,
                              AHrefHere, AOfficeStyle);
}
