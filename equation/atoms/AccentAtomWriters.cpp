/*
 * Turns an accent atom into LaTeX, MathML and OMML text. LaTeX wraps the base argument in the
 * accent command. MathML uses munder or mover holding an mo accent. OMML uses m:acc for ordinary
 * accents and m:groupChr for horizontal brackets. ToOMML handles a horizontal bracket with scripts
 * itself: it writes the scripts as limits around the BodyToOMML output and passes AInScript, so
 * the inner element leaves its control properties to the outer one.
 */
#include "equation/atoms/AccentAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathTextEscaping.h"

namespace {

// A zero code, meaning the atom has no accent, gives an empty string instead of a NUL character.
QString EscapedChar(char32_t ACode)
{
    return ACode == 0 ? QString() : EscapeXmlText(QString::fromUcs4(&ACode, 1));
}

} // namespace

// Without an accent the base stands alone, so every text written parses again.
QString TMathAccentAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                     QStringList& ADefines, QStringList& APackages)
{
    // The base is converted before the accent check, so its defines and packages are collected
    // even when no accent is written.
    const QString argument = AtomToLatexArg(Base(), AMode, ADefines, APackages);
    if (FAccent == 0)
        return argument;
    const QString text = AccentToLatex(FAccent, FStretch, AMode, APackages, ADefines, argument);
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathAccentAtom::BodyToMathML(bool /*ANeedGroupInRow*/, bool AOfficeStyle, bool AHref)
{
    const bool under = IsUnderAccent();
    // Under accents use munder with accentunder and the rest use mover with accent; the attribute
    // is false only for horizontal brackets.
    QString text = under ? QStringLiteral("<munder accentunder=\"") : QStringLiteral("<mover accent=\"");
    text += IsHorzBracket() ? QStringLiteral("false\"") : QStringLiteral("true\"");
    if (AHref)
        text += GetMathMLHref();
    text += QLatin1Char('>');
    // Both elements need a base, even an empty one.
    text += Base() ? AtomToMathMLStyled(Base(), true, AOfficeStyle) : QStringLiteral("<mrow></mrow>");
    // mstDefault and any other value leave the stretchy attribute out.
    switch (FStretch) {
    case mstStretch:
        text += QStringLiteral("<mo accent=\"true\" stretchy=\"true\">");
        break;
    case mstNoStretch:
        text += QStringLiteral("<mo accent=\"true\" stretchy=\"false\">");
        break;
    default:
        text += QStringLiteral("<mo accent=\"true\">");
        break;
    }
    // Office style writes the stored accent code; otherwise CombiningToSpacingAccent maps it
    // first.
    text += EscapedChar(AOfficeStyle ? FAccent : CombiningToSpacingAccent(FAccent));
    return text + QStringLiteral("</mo>") +
           (under ? QStringLiteral("</munder>") : QStringLiteral("</mover>"));
}

QString TMathAccentAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                    int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                    bool AInScript)
{
    // Inside a script the enclosing element written by ToOMML carries the control properties, so
    // none are repeated here.
    const QString ctrlPr =
        AInScript ? QString() : OMMLCtrlPr(ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    const QString base =
        QStringLiteral("<m:e>") +
        (Base() ? Base()->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble) : QString()) +
        QStringLiteral("</m:e>");
    const QString chr = QStringLiteral("<m:chr m:val=\"") + EscapedChar(FAccent) + QStringLiteral("\"/>");
    if (!IsHorzBracket())
        return QStringLiteral("<m:acc><m:accPr>") + chr + ctrlPr + QStringLiteral("</m:accPr>") + base +
               QStringLiteral("</m:acc>");
    // The pos and vertJc pair puts the bracket character below the base for an under bracket and
    // above it otherwise.
    const QString place = IsUnderAccent() ? QStringLiteral("<m:pos m:val=\"bot\"/><m:vertJc m:val=\"top\"/>")
                                          : QStringLiteral("<m:pos m:val=\"top\"/><m:vertJc m:val=\"bot\"/>");
    return QStringLiteral("<m:groupChr><m:groupChrPr>") + chr + place + ctrlPr +
           QStringLiteral("</m:groupChrPr>") + base + QStringLiteral("</m:groupChr>");
}

QString TMathAccentAtom::ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                                const QString& ADefaultFontname, int AFontsizeDouble)
{
    // The scripts of a horizontal bracket are the limits above and below it.
    if (!IsHorzBracket() || !HaveScripts())
        return TMathBaseAtom::ToOMML(AHelper, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble);
    const QString fontname = GetFontname(ADefaultFontname);
    TOMMLRunProperties run;
    GetOMMLRunProperties(run);
    QString argPr = OMMLArgPr(TOMMLArgSize{run.ParentStyle || run.StyleStep == 0, run.StyleStep});
    QString ctrlPr = OMMLCtrlPr(run, ATopAtom, fontname, AFontsizeDouble);
    const bool link = FProperties.Contains(mapHyperlink);

    QString result;
    // Inside an OMath argument without a hyperlink, the properties lead the result once and are
    // then cleared, so none of the elements below repeats them.
    if (AInsideOMathArg && !link) {
        result = argPr + ctrlPr;
        argPr.clear();
        ctrlPr.clear();
    }
    QString body;
    // Pre-scripts wrap the bracket body in m:sPre; the properties go inside its m:e only when no
    // post-script limit element will carry them.
    if (HavePreScripts()) {
        body = QStringLiteral("<m:sPre>") +
               OMMLArgumentElement(FPreSubscript, "sub", AHelper, fontname, AFontsizeDouble) +
               OMMLArgumentElement(FPreSuperscript, "sup", AHelper, fontname, AFontsizeDouble) +
               QStringLiteral("<m:e>") + (HavePostScripts() ? QString() : argPr + ctrlPr) +
               BodyToOMML(AHelper, run, AFontsizeDouble, fontname, false, true) +
               QStringLiteral("</m:e></m:sPre>");
    } else {
        // Without pre-scripts the body leaves out its own control properties whenever a limit
        // element will hold them.
        body = BodyToOMML(AHelper, run, AFontsizeDouble, fontname, false, HavePostScripts());
    }

    // With both scripts a limLow is nested inside a limUpp: the subscript becomes the lower limit
    // of the body and the superscript the upper limit of that pair.
    if (FSuperscript && FSubscript)
        result += QStringLiteral("<m:limUpp><m:limUppPr>") + ctrlPr + QStringLiteral("</m:limUppPr><m:e>") +
                  QStringLiteral("<m:limLow><m:e>") + argPr + body + QStringLiteral("</m:e>") +
                  OMMLArgumentElement(FSubscript, "lim", AHelper, fontname, AFontsizeDouble) +
                  QStringLiteral("</m:limLow></m:e>") +
                  OMMLArgumentElement(FSuperscript, "lim", AHelper, fontname, AFontsizeDouble) +
                  QStringLiteral("</m:limUpp>");
    else if (FSuperscript)
        result += QStringLiteral("<m:limUpp><m:limUppPr>") + ctrlPr + QStringLiteral("</m:limUppPr><m:e>") +
                  argPr + body + QStringLiteral("</m:e>") +
                  OMMLArgumentElement(FSuperscript, "lim", AHelper, fontname, AFontsizeDouble) +
                  QStringLiteral("</m:limUpp>");
    else if (FSubscript)
        result += QStringLiteral("<m:limLow><m:limLowPr>") + ctrlPr + QStringLiteral("</m:limLowPr><m:e>") +
                  argPr + body + QStringLiteral("</m:e>") +
                  OMMLArgumentElement(FSubscript, "lim", AHelper, fontname, AFontsizeDouble) +
                  QStringLiteral("</m:limLow>");
    else
        result += body;
    // The hyperlink wraps the whole construct, limits and pre-scripts included.
    return link ? WrapOMMLHyperlink(AHelper, result) : result;
}
