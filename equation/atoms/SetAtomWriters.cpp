/*
 * Writes the set atom as LaTeX, MathML, Office MathML and plain text. With no decorations each
 * writer falls back to the base alone, and otherwise it picks the over, under or combined
 * construct of its format. In Office MathML the combined case nests an under-limit inside an
 * over-limit.
 */
#include "equation/atoms/SetAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/AtomOmmlWriter.h"

namespace {

// The under and over elements need a base, even an empty one.
QString BaseMathML(TMathAtom* ABase, bool AOfficeStyle)
{
    const QString text = AtomToMathMLStyled(ABase, true, AOfficeStyle);
    // An empty base becomes an empty `mrow` so that the element still has its required first
    // child.
    return text.isEmpty() ? QStringLiteral("<mrow></mrow>") : text;
}

} // namespace

// The classic flavours know no \underoverset, so an \overset goes inside an \underset. Each
// argument keeps exactly one brace group: a second one would make a relation base ordinary.
QString TMathSetAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                  QStringList& APackages)
{
    const QString base = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // With neither decoration the base argument is returned by itself, and no group braces are
    // added.
    if (!FOver && !FUnder)
        return base;
    QString text;
    if (FOver && FUnder) {
        const QString under = AtomToLatexArg(FUnder, AMode, ADefines, APackages);
        const QString over = AtomToLatexArg(FOver, AMode, ADefines, APackages);
        if (AMode == lcmNative)
            text = QStringLiteral("\\underoverset") + under + over + base;
        else
            text = QStringLiteral("\\underset") + under + QStringLiteral("{\\overset") + over + base +
                   QLatin1Char('}');
    } else if (FOver) {
        text = QStringLiteral("\\overset") + AtomToLatexArg(FOver, AMode, ADefines, APackages) + base;
    } else {
        text = QStringLiteral("\\underset") + AtomToLatexArg(FUnder, AMode, ADefines, APackages) + base;
    }
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathSetAtom::BodyToMathML(bool /*ANeedGroupInRow*/, bool AOfficeStyle, bool AHref)
{
    const QString href = AHref ? GetMathMLHref() : QString();
    // A set with no decorations is still wrapped in an `mrow` so that the href has an element to
    // sit on.
    if (!FOver && !FUnder)
        return QStringLiteral("<mrow") + href + QLatin1Char('>') +
               AtomToMathMLStyled(Base(), true, AOfficeStyle) + QStringLiteral("</mrow>");
    const QString base = BaseMathML(Base(), AOfficeStyle);
    const QString over = AtomToMathMLStyled(FOver, true, AOfficeStyle);
    const QString under = AtomToMathMLStyled(FUnder, true, AOfficeStyle);
    // MathML's order for `munderover` is base, under, over. Setting both accent flags to false
    // lays the decorations out as limits rather than accents.
    if (FOver && FUnder)
        return QStringLiteral("<munderover accent=\"false\" accentunder=\"false\"") + href +
               QLatin1Char('>') + base + under + over + QStringLiteral("</munderover>");
    if (FOver)
        return QStringLiteral("<mover accent=\"false\"") + href + QLatin1Char('>') + base + over +
               QStringLiteral("</mover>");
    return QStringLiteral("<munder accentunder=\"false\"") + href + QLatin1Char('>') + base + under +
           QStringLiteral("</munder>");
}

QString TMathSetAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                 int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                 bool AInScript)
{
    // With no decorations the base is written as a top-level item, and an absent base gives empty
    // text.
    if (!FOver && !FUnder)
        return Base() ? Base()->ToOMML(AHelper, false, ATopAtom, ADefaultFontname, AFontsizeDouble)
                      : QString();
    // Control properties are left out inside scripts.
    const QString ctrlPr =
        AInScript ? QString() : OMMLCtrlPr(ARun, ATopAtom, GetFontname(ADefaultFontname), AFontsizeDouble);
    const QString base = OMMLArgumentElement(Base(), "e", AHelper, ADefaultFontname, AFontsizeDouble);
    // For both decorations, the under atom is first attached to the base in an `m:limLow`, and
    // that whole element becomes the base of an `m:limUpp` that carries the over atom.
    if (FOver && FUnder)
        return QStringLiteral("<m:limUpp><m:limUppPr>") + ctrlPr +
               QStringLiteral("</m:limUppPr><m:e><m:limLow>") + base +
               OMMLArgumentElement(FUnder, "lim", AHelper, ADefaultFontname, AFontsizeDouble) +
               QStringLiteral("</m:limLow></m:e>") +
               OMMLArgumentElement(FOver, "lim", AHelper, ADefaultFontname, AFontsizeDouble) +
               QStringLiteral("</m:limUpp>");
    if (FOver)
        return QStringLiteral("<m:limUpp><m:limUppPr>") + ctrlPr + QStringLiteral("</m:limUppPr>") + base +
               OMMLArgumentElement(FOver, "lim", AHelper, ADefaultFontname, AFontsizeDouble) +
               QStringLiteral("</m:limUpp>");
    return QStringLiteral("<m:limLow><m:limLowPr>") + ctrlPr + QStringLiteral("</m:limLowPr>") + base +
           OMMLArgumentElement(FUnder, "lim", AHelper, ADefaultFontname, AFontsizeDouble) +
           QStringLiteral("</m:limLow>");
}

QString TMathSetAtom::BodyToText()
{
    QString text;
    // Plain text reads the set from top to bottom: over, base, under.
    for (TMathAtom* child : {FOver, Base(), FUnder}) {
        if (child)
            text += child->ToText();
    }
    return text;
}
