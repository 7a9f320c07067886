/*
 * Writes a choice atom as LaTeX, MathML, OMML and plain text. LaTeX keeps all four alternatives as
 * arguments of "\mathchoice", and plain text joins the filled ones. MathML and OMML output only
 * the alternative that ActiveAtom selects for the current style. A scoped helper lends the
 * choice's hyperlink to that alternative while its MathML is written.
 */
#include "equation/atoms/StyleChoiceAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"

namespace {

// Lends a hyperlink to an atom for as long as it lives; the atom's own one comes back on
// every exit, exceptions included.
class TChoiceLentHyperlink
{
public:
    // The atom's own link is saved before it is overwritten. Copying is disabled so that the
    // restore in the destructor happens exactly once.
    TChoiceLentHyperlink(TMathAtom& AAtom, const QString& AHyperlink)
        : FAtom(AAtom), FSaved(AAtom.Hyperlink())
    {
        FAtom.SetHyperlink(AHyperlink);
    }
    ~TChoiceLentHyperlink() { FAtom.SetHyperlink(FSaved); }
    TChoiceLentHyperlink(const TChoiceLentHyperlink&) = delete;
    TChoiceLentHyperlink& operator=(const TChoiceLentHyperlink&) = delete;

private:
    TMathAtom& FAtom;
    QString FSaved;
};

} // namespace

QString TMathChoiceAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                     QStringList& ADefines, QStringList& APackages)
{
    QString text = QStringLiteral("\\mathchoice");
    for (TMathAtom* alternative : FAlternatives)
        text += AtomToLatexArg(alternative, AMode, ADefines, APackages);
    // For example, with group braces requested, the result is "{\mathchoice" followed by the four
    // arguments and a closing brace.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathChoiceAtom::BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref)
{
    TMathAtom* active = ActiveAtom();
    // With no active alternative, an empty mrow is written, still carrying the href when one is
    // requested.
    if (!active)
        return QStringLiteral("<mrow") + (AHref ? GetMathMLHref() : QString()) + QStringLiteral("></mrow>");
    if (!AHref)
        return AtomToMathMLStyled(active, ANeedGroupInRow, AOfficeStyle);
    // When the alternative already has a hyperlink of its own, the choice's link goes on an
    // enclosing mrow so that both survive.
    if (active->Properties().Contains(mapHyperlink))
        return QStringLiteral("<mrow") + GetMathMLHref() + QLatin1Char('>') +
               AtomToMathMLStyled(active, ANeedGroupInRow, AOfficeStyle) + QStringLiteral("</mrow>");
    // The lent link stays in place until the return value below has been built, and is restored
    // when the function exits.
    const TChoiceLentHyperlink lent(*active, Hyperlink());
    return AtomToMathMLStyled(active, ANeedGroupInRow, AOfficeStyle);
}

QString TMathChoiceAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties&,
                                    int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom, bool)
{
    TMathAtom* active = ActiveAtom();
    // The incoming run properties and script flag are not used. The active alternative writes
    // itself with false as its second argument.
    return active ? active->ToOMML(AHelper, false, ATopAtom, ADefaultFontname, AFontsizeDouble) : QString();
}

QString TMathChoiceAtom::BodyToText()
{
    QString text;
    // Empty slots add nothing. For example, filled slots "a" and "b" give "ab".
    for (TMathAtom* alternative : FAlternatives) {
        if (alternative)
            text += alternative->ToText();
    }
    return text;
}
