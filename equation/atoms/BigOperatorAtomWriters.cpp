/*
 * Writes a big operator atom's body as LaTeX, MathML, plain text and OMML. The LaTeX and MathML
 * writers emit the operator character together with its limits placement and stretch settings.
 * FunctionToOMML instead builds a whole n-ary element: the operator's properties, both script
 * slots and the argument atom that follows it. This makes the operator and its operand one OMML
 * structure. BodyToText supplies the single character that the OMML writer escapes into the chr
 * attribute.
 */
#include "equation/atoms/BigOperatorAtom.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathTextEscaping.h"

QString TMathBigOpAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                    QStringList& APackages)
{
    // The character is written as an operator-class symbol in the requested mode, and CharToLatex
    // may add packages it needs to APackages.
    QString text = CharToLatex(FOperator, macOp, AMode, APackages);
    // Natively the setting is written without scripts too, so that it reads back.
    if (HaveScripts() || AMode == lcmNative)
        text += LimitsPosToLatex(FLimits);
    // The stretch setting is written only in native mode; every other mode drops it.
    if (AMode == lcmNative)
        text += StretchTypeToLatex(FStretch);
    return TokenLatexEnding(*this, text, ANeedGroupBraces, AMode);
}

QString TMathBigOpAtom::BodyToMathML(bool, bool, bool AHref)
{
    QString text = QStringLiteral("<mo ") + AtomClassToMathMLAttr(macOp);
    // mstDefault adds no stretchy attribute, so the renderer's operator dictionary decides.
    if (FStretch == mstStretch)
        text += QStringLiteral(" stretchy=\"true\"");
    else if (FStretch == mstNoStretch)
        text += QStringLiteral(" stretchy=\"false\"");
    // largeop is set on every big operator, whatever its stretch or limits.
    text += QStringLiteral(" largeop=\"true\"");
    // Limits set by hand never move, whatever the dictionary says of the character.
    if (FLimits != mlpDefault)
        text += QStringLiteral(" movablelimits=\"false\"");
    else if (DefaultLimitsOver())
        text += QStringLiteral(" movablelimits=\"true\"");
    // The link attribute is added only when the caller asks for it.
    if (AHref)
        text += GetMathMLHref();
    return text + QLatin1Char('>') + TokenCharToMathML(FOperator) + QStringLiteral("</mo>");
}

QString TMathBigOpAtom::BodyToText()
{
    // A zero code point means no operator and gives an empty string rather than a NUL character.
    return FOperator ? QString::fromUcs4(&FOperator, 1) : QString();
}

QString TMathBigOpAtom::FunctionToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg,
                                       TMathAtom* AArgument, int AFontsizeDouble,
                                       const QString& ADefaultFontname, bool ATopAtom)
{
    const QString fontname = GetFontname(ADefaultFontname);
    TOMMLRunProperties run;
    GetOMMLRunProperties(run);
    // prefixFirst decides where the control properties go. If true, the argument size comes before
    // the element and the control properties after it; otherwise the control properties sit inside
    // naryPr.
    const bool prefixFirst = OmmlPrefixFirst(AInsideOMathArg);
    QString text = prefixFirst ? OmmlArgumentSize(run) : QString();
    text += QStringLiteral("<m:nary><m:naryPr><m:chr m:val=\"") + EscapeXmlText(BodyToText()) +
            QStringLiteral("\"/>");
    // Only limits resolved to over become undOvr; every other resolved position becomes subSup.
    text += GetActualLimits() == mlpOver ? QStringLiteral("<m:limLoc m:val=\"undOvr\"/>")
                                         : QStringLiteral("<m:limLoc m:val=\"subSup\"/>");
    if (FStretch == mstStretch)
        text += QStringLiteral("<m:grow m:val=\"1\"/>");
    else if (FStretch == mstNoStretch)
        text += QStringLiteral("<m:grow m:val=\"0\"/>");
    // A missing script is marked hidden, while its empty element is still written below.
    if (!FSubscript)
        text += QStringLiteral("<m:subHide m:val=\"1\"/>");
    if (!FSuperscript)
        text += QStringLiteral("<m:supHide m:val=\"1\"/>");
    if (!prefixFirst)
        text += OMMLCtrlPr(run, ATopAtom, fontname, AFontsizeDouble);
    text += QStringLiteral("</m:naryPr>");
    // The schema asks for both limits even when they are hidden.
    text += OMMLArgumentElement(FSubscript, "sub", AHelper, fontname, AFontsizeDouble);
    text += OMMLArgumentElement(FSuperscript, "sup", AHelper, fontname, AFontsizeDouble);
    text += QStringLiteral("<m:e>");
    // With no argument, the m:e element is still written, empty.
    if (AArgument)
        text += AArgument->ToOMML(AHelper, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
    text += QStringLiteral("</m:e></m:nary>");
    if (prefixFirst)
        text += OMMLCtrlPr(run, ATopAtom, fontname, AFontsizeDouble);
    // The finished element is wrapped as a hyperlink by WrapOMMLHyperlink.
    return WrapOMMLHyperlink(AHelper, text);
}
