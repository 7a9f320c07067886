/*
 * Writes the bar atom as LaTeX, MathML and OMML. Each writer picks its over or under form from the
 * bar type and writes the base as the element's single argument.
 */
#include "equation/atoms/BarAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"

QString TMathBarAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                  QStringList& APackages)
{
    const QString command =
        FBarType == btOverbar ? QStringLiteral("\\overline") : QStringLiteral("\\underline");
    const QString text = command + AtomToLatexArg(Base(), AMode, ADefines, APackages);
    // The braces surround the whole command, not only its argument, and are added only when the
    // caller asks for a group.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathBarAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    // The href attribute is added only when AHref is set.
    const QString href = AHref ? GetMathMLHref() : QString();
    // An empty base still fills the first place of the two-place element.
    QString base = AtomToMathMLStyled(Base(), true, AOfficeStyle);
    if (base.isEmpty())
        base = QStringLiteral("<mrow></mrow>");
    // An overbar becomes mover with a macron mark (U+00AF); an underbar becomes munder with a low
    // line (U+005F). Both are marked as not accents.
    if (FBarType == btOverbar)
        return QStringLiteral("<mover accent=\"false\"") + href + QLatin1Char('>') + base +
               QStringLiteral("<mo accent=\"false\">&#xAF;</mo></mover>");
    return QStringLiteral("<munder accentunder=\"false\"") + href + QLatin1Char('>') + base +
           QStringLiteral("<mo accent=\"false\">&#x5F;</mo></munder>");
}

QString TMathBarAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                 int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                 bool AInScript)
{
    // OMML gives the side through m:pos, with "top" for an overbar and "bot" for an underbar.
    QString text = QStringLiteral("<m:bar><m:barPr><m:pos m:val=\"") +
                   (FBarType == btOverbar ? QStringLiteral("top") : QStringLiteral("bot")) +
                   QStringLiteral("\"/>");
    // Control properties are left out when the bar is written inside a script.
    if (!AInScript)
        text += OMMLCtrlPr(ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    text += QStringLiteral("</m:barPr><m:e>");
    // Without a base, m:e stays empty but the element is still written; the base is written as the
    // content of an OMML argument.
    if (TMathAtom* base = Base())
        text += base->ToOMML(AHelper, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
    return text + QStringLiteral("</m:e></m:bar>");
}
