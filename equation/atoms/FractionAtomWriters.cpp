/*
 * Exports a fraction to LaTeX, MathML, OMML and plain text, picking each format's element from the
 * kind predicates. LaTeX tries a command with an explicit thickness first, then the kind's command
 * table, then a zero-thickness stack, and last a slash between empty delimiters. MathML and OMML
 * each pick one element and mark tiny and display kinds with a size setting. Both always emit two
 * child slots, empty for a missing child.
 */
#include "equation/atoms/FractionAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/OmmlRunProperties.h"

namespace {

// The native command's own style digits: 0 display, 2 tiny, anything else normal.
QString NativeStyleDigit(const TMathFracAtom& AFraction)
{
    if (AFraction.IsDisplayKind())
        return QStringLiteral("0");
    return AFraction.IsTinyKind() ? QStringLiteral("2") : QStringLiteral("1");
}

// The style digits of amsmath's \genfrac: none follows the formula, 1 text, 0 display.
QString GenfracStyleDigit(const TMathFracAtom& AFraction)
{
    if (AFraction.IsDisplayKind())
        return QStringLiteral("0");
    return AFraction.IsTinyKind() ? QStringLiteral("1") : QString();
}

// Returns the attribute with a leading space, e.g. numalign and a left-aligned child give `
// numalign="left"`. A null child or any other alignment gives an empty string, so the default
// alignment writes nothing.
QString AlignAttribute(const char* AName, const TMathAtom* AChild)
{
    if (!AChild)
        return {};
    QString value;
    switch (AChild->GetActualAlign()) {
    case aaLeft:
        value = QStringLiteral("left");
        break;
    case aaCenter:
        value = QStringLiteral("center");
        break;
    case aaRight:
        value = QStringLiteral("right");
        break;
    default:
        return {};
    }
    return QLatin1Char(' ') + QLatin1String(AName) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// An mfrac needs both children, so a missing one is an empty row.
QString ChildMathML(TMathAtom* AChild, bool AOfficeStyle)
{
    const QString text = AtomToMathMLStyled(AChild, true, AOfficeStyle);
    return text.isEmpty() ? QStringLiteral("<mrow></mrow>") : text;
}

QString ChildOMML(TMathAtom* AChild, const char* AElement, const QString& AArgSize,
                  TOMMLDocumentWriterHelper* AHelper, int AFontsizeDouble, const QString& ADefaultFontname)
{
    // The size markup is added only for a child whose ParentStyle is set; the element itself is
    // written even when there is no child.
    QString text = QStringLiteral("<m:") + QLatin1String(AElement) + QLatin1Char('>');
    if (AChild) {
        if (AChild->ParentStyle())
            text += AArgSize;
        text += AChild->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble);
    }
    return text + QStringLiteral("</m:") + QLatin1String(AElement) + QLatin1Char('>');
}

} // namespace

QString TMathFracAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                   QStringList& APackages)
{
    // Both arguments are built once and used by every branch except the slash fallback, which
    // builds its own.
    const QString arguments = AtomToLatexArg(FNominator, AMode, ADefines, APackages) +
                              AtomToLatexArg(FDenominator, AMode, ADefines, APackages);
    QString text;
    // A custom thickness is honoured only for rule kinds; stacks and slash kinds with one take the
    // later branches.
    if (IsRuleKind() && !FRuleThick.IsDefault()) {
        TTeXSize thickness = FRuleThick;
        thickness.ConvertTo(AMode);
        // Native mode uses the 0, 1 or 2 digit of the kind; other modes use the genfrac digit,
        // which is empty for the normal kinds.
        if (AMode == lcmNative)
            text = QStringLiteral("\\commonfrac{") + thickness.ToLatex() + QStringLiteral("}{") +
                   NativeStyleDigit(*this) + QLatin1Char('}') + arguments;
        else
            text = QStringLiteral("\\genfrac..{") + thickness.ToLatex() + QStringLiteral("}{") +
                   GenfracStyleDigit(*this) + QLatin1Char('}') + arguments;
    } else if (const QString command = FractionTypeToLatex(FFractionType, AMode, APackages);
               !command.isEmpty()) {
        // A kind with a command in the table for this mode uses that command followed by both
        // arguments.
        text = command + arguments;
    } else if (IsStackKind()) {
        // A stack with no table command becomes a generalized fraction with zero thickness.
        text = QStringLiteral("\\genfrac..{0pt}{") + GenfracStyleDigit(*this) + QLatin1Char('}') + arguments;
    } else {
        // Any kind still left, e.g. a slash kind with no table command, becomes a middle slash
        // between empty delimiters.
        text = QStringLiteral("\\left. ") + AtomToLatexArg(FNominator, AMode, ADefines, APackages) +
               QStringLiteral(" \\middle/ ") + AtomToLatexArg(FDenominator, AMode, ADefines, APackages) +
               QStringLiteral(" \\right.");
    }
    // Braces are added only when the caller needs a group.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathFracAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    const QString href = AHref ? GetMathMLHref() : QString();
    const QString numerator = ChildMathML(FNominator, AOfficeStyle);
    const QString denominator = ChildMathML(FDenominator, AOfficeStyle);
    // The linear kind is a row with a slash operator, so none of the mfrac attributes apply to it.
    if (FFractionType == ftLinearFraction)
        return QStringLiteral("<mrow") + href + QLatin1Char('>') + numerator + QStringLiteral("<mo>/</mo>") +
               denominator + QStringLiteral("</mrow>");
    QString attributes;
    // At most one of these attributes is set; a stack's zero thickness wins over any custom
    // thickness.
    if (IsStackKind())
        attributes = QStringLiteral(" linethickness=\"0\"");
    else if (FFractionType == ftSkewedFraction)
        attributes = QStringLiteral(" bevelled=\"true\"");
    else if (!FRuleThick.IsDefault())
        attributes = QStringLiteral(" linethickness=\"") +
                     TMathMLSize::FromTeXSize(FRuleThick, true, mcFractionRuleThickness).ToMathML(false) +
                     QLatin1Char('"');
    // Alignment attributes are added for every mfrac kind, after the kind attribute.
    attributes += AlignAttribute("numalign", FNominator) + AlignAttribute("denomalign", FDenominator);
    const QString fraction = QStringLiteral("<mfrac") + attributes + href + QLatin1Char('>') + numerator +
                             denominator + QStringLiteral("</mfrac>");
    // Tiny kinds are wrapped in text style and display kinds in display style, so their size no
    // longer depends on the surrounding formula.
    if (IsTinyKind())
        return MathStyleToMStyleTag(msTextStyle) + fraction + QStringLiteral("</mstyle>");
    if (IsDisplayKind())
        return MathStyleToMStyleTag(msDisplayStyle) + fraction + QStringLiteral("</mstyle>");
    return fraction;
}

QString TMathFracAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                  int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                  bool AInScript)
{
    QString type = QStringLiteral("bar");
    // Rule kinds keep bar; the tiny and display kinds differ from the plain ones only by the argSz
    // of -1 or +1.
    if (IsStackKind())
        type = QStringLiteral("noBar");
    else if (FFractionType == ftSkewedFraction)
        type = QStringLiteral("skw");
    else if (FFractionType == ftLinearFraction)
        type = QStringLiteral("lin");
    QString argSize;
    if (IsTinyKind())
        argSize = QStringLiteral("<m:argPr><m:argSz m:val=\"-1\"/></m:argPr>");
    else if (IsDisplayKind())
        argSize = QStringLiteral("<m:argPr><m:argSz m:val=\"+1\"/></m:argPr>");
    QString text = QStringLiteral("<m:f><m:fPr><m:type m:val=\"") + type + QStringLiteral("\"/>");
    // Inside a script the control properties are left out.
    if (!AInScript)
        text += OMMLCtrlPr(ARun, ATopAtom, GetFontname(ADefaultFontname), AFontsizeDouble);
    return text + QStringLiteral("</m:fPr>") +
           ChildOMML(FNominator, "num", argSize, AHelper, AFontsizeDouble, ADefaultFontname) +
           ChildOMML(FDenominator, "den", argSize, AHelper, AFontsizeDouble, ADefaultFontname) +
           QStringLiteral("</m:f>");
}

QString TMathFracAtom::BodyToText()
{
    QString text;
    // The children's text is simply joined, so numerator 1 and denominator 2 give "12" with no
    // separator.
    for (TMathAtom* child : Children())
        text += child->ToText();
    return text;
}
