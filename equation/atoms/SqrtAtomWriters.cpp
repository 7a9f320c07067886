/*
 * Writes the radical out as LaTeX, MathML, OMML and plain text. Shifts count only when IsShiftSet
 * holds. In LaTeX they go into the optional argument even without a degree. In MathML they pad the
 * degree inside mroot and are dropped by msqrt. OMML and plain text do not write them. The local
 * helpers build the LaTeX shift commands and the MathML increment and attribute strings.
 */
#include "equation/atoms/SqrtAtom.h"

#include "equation/foundations/AtomLatexWriter.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathMLSize.h"

#include <cmath>

namespace {

// Builds a backslash, the command and the braced value, so leftroot and "3" give \leftroot{3}.
QString RootShiftLatex(const char* ACommand, const QString& AValue)
{
    return QLatin1Char('\\') + QLatin1String(ACommand) + QLatin1Char('{') + AValue + QLatin1Char('}');
}

// A native shift: the step command for a whole number of steps, which reads back to the same
// value, else the size command.
QString NativeRootShift(const char* ACommand, const TTeXSize& AShift)
{
    // Example: an exact 0.2 em gives 3.0 steps, and 3 / 15 equals 0.2 again, so the output is
    // \leftroot{3}. An exact 0.25 em gives 3.75 steps and falls through to \leftrootex with the
    // size's own LaTeX.
    const double steps = AShift.Value * TMathSqrtAtom::ShiftStepsPerEm;
    // The 1e9 bound keeps the rounded step count well inside qint64 before the conversion.
    const bool whole = AShift.SizeType == sztDimension && AShift.Dimension == sdEm &&
                       AShift.ValueType == mvtExact && std::abs(steps) < 1e9 && steps == std::round(steps) &&
                       std::round(steps) / TMathSqrtAtom::ShiftStepsPerEm == AShift.Value;
    if (whole)
        return RootShiftLatex(ACommand, QString::number(qint64(std::round(steps))));
    return RootShiftLatex((QByteArray(ACommand) + "ex").constData(), AShift.ToLatex());
}

// A shift as a padded-box increment: positive values widen or raise the degree's box.
QString ShiftIncrement(const TTeXSize& AShift)
{
    // The size is converted with mcAxisHeight as its reference constant, then retyped as an
    // increment before it is written.
    TMathMLSize size = TMathMLSize::FromTeXSize(AShift, false, mcAxisHeight);
    size.ValueType = mvtIncrement;
    return size.ToMathML(true);
}

// Produces name="value" with a leading space, ready to append after a tag name or another
// attribute.
QString MathMLAttribute(const char* AName, const QString& AValue)
{
    return QLatin1Char(' ') + QLatin1String(AName) + QStringLiteral("=\"") + AValue + QLatin1Char('"');
}

} // namespace

QString TMathSqrtAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                   QStringList& APackages)
{
    // The shifts are written without a degree too, where they still move the empty degree.
    QString option;
    // Native mode keeps the exact size where it can. Other modes round each shift to whole
    // fifteenths, so 0.25 em becomes \leftroot{4}.
    const bool native = AMode == lcmNative;
    if (IsShiftSet(FLeftShift))
        option += native ? NativeRootShift("leftroot", FLeftShift)
                         : RootShiftLatex("leftroot", QString::number(LeftShiftInt()));
    if (IsShiftSet(FUpShift))
        option += native ? NativeRootShift("uproot", FUpShift)
                         : RootShiftLatex("uproot", QString::number(UpShiftInt()));
    // Shifts come before the degree inside the brackets, and the brackets are left out when there
    // is neither a set shift nor a degree.
    if (FDegree)
        option += AtomToLatexArg(FDegree, AMode, ADefines, APackages);
    QString text = QStringLiteral("\\sqrt");
    if (!option.isEmpty())
        text += QLatin1Char('[') + option + QLatin1Char(']');
    text += AtomToLatexArg(FValue, AMode, ADefines, APackages);
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathSqrtAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    const QString href = AHref ? GetMathMLHref() : QString();
    QString radicand = AtomToMathMLStyled(FValue, true, AOfficeStyle);
    // Without a degree the radical becomes msqrt, and the shifts are not written at all.
    if (!FDegree)
        return QStringLiteral("<msqrt") + href + QLatin1Char('>') + radicand + QStringLiteral("</msqrt>");
    // mroot takes exactly two children, so a missing radicand stands as an empty row.
    if (radicand.isEmpty())
        radicand = QStringLiteral("<mrow></mrow>");
    QString degree = AtomToMathMLStyled(FDegree, true, AOfficeStyle);
    QString attributes;
    if (IsShiftSet(FLeftShift))
        attributes += MathMLAttribute("width", ShiftIncrement(FLeftShift));
    // The up shift both offsets the degree vertically and adds the same amount to its height.
    if (IsShiftSet(FUpShift)) {
        const QString up = ShiftIncrement(FUpShift);
        attributes += MathMLAttribute("voffset", up) + MathMLAttribute("height", up);
    }
    if (!attributes.isEmpty())
        degree = QStringLiteral("<mpadded") + attributes + QLatin1Char('>') + degree +
                 QStringLiteral("</mpadded>");
    return QStringLiteral("<mroot") + href + QLatin1Char('>') + radicand + degree +
           QStringLiteral("</mroot>");
}

QString TMathSqrtAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                  int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                  bool AInScript)
{
    // Control properties are left out when the radical sits inside a script.
    const QString control =
        AInScript ? QString() : OMMLCtrlPr(ARun, ATopAtom, GetFontname(ADefaultFontname), AFontsizeDouble);
    const auto child = [&](TMathAtom* AChild) {
        return AChild ? AChild->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble) : QString();
    };
    // The schema wants a degree element even when the degree is hidden.
    const QString degree = OMMLArgumentElement(FDegree, "deg", AHelper, ADefaultFontname, AFontsizeDouble);
    // With no degree, the degree element above is still written and is marked hidden here.
    const QString hide = FDegree ? QString() : QStringLiteral("<m:degHide m:val=\"1\"/>");
    return QStringLiteral("<m:rad><m:radPr>") + hide + control + QStringLiteral("</m:radPr>") + degree +
           QStringLiteral("<m:e>") + child(FValue) + QStringLiteral("</m:e></m:rad>");
}

QString TMathSqrtAtom::BodyToText()
{
    QString text;
    // Degree text, then radicand text, with nothing between them, so "3" and "x" give "3x"; empty
    // slots add nothing.
    for (TMathAtom* child : Children()) {
        if (child)
            text += child->ToText();
    }
    return text;
}
