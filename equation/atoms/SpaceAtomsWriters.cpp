/*
 * Writes space and kern atoms as LaTeX and MathML. A space writes only when it is a command space.
 * LatexCommand picks the command from the space type and compatibility mode: native mode keeps the
 * program's own commands such as \break and \alignpoint, and the other modes substitute phantoms,
 * a LaTeX line break or nothing. In MathML, visible spaces become mtext characters, breaks become
 * mspace line-break hints and custom spaces become widths in mu. A zero-width space with a
 * delimiter class becomes an empty stretchy fence operator.
 */
#include "equation/atoms/SpaceAtoms.h"

#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathMLSize.h"

namespace {

QString SpaceLatexBraced(const QString& AText, bool ANeedGroupBraces)
{
    // Braces are added only when asked for and there is text, so an empty command never leaves a
    // bare {}.
    return ANeedGroupBraces && !AText.isEmpty() ? QLatin1Char('{') + AText + QLatin1Char('}') : AText;
}

// The "[n]" of a break that aligns at a marked position.
QString BreakAlignOption(int AAlignAt)
{
    // For example, 3 gives "[3]"; 0 or less gives nothing.
    return AAlignAt > 0 ? QLatin1Char('[') + QString::number(AAlignAt) + QLatin1Char(']') : QString();
}

QString MathMLSpaceWidth(const TTeXSize& ASize)
{
    // Both writers use this to turn a TeX size into an mspace width.
    return TMathMLSize::FromTeXSize(ASize, false, mcBaseLineHeight).ToMathML(false);
}

} // namespace

QString TMathSpaceAtom::LatexCommand(TLatexCompartibleMode AMode) const
{
    // Returns the bare command; BodyToLatex adds the delimiter-class prefix and the braces.
    const bool native = AMode == lcmNative;
    // Classic LaTeX ends a matrix row with "\\", so a break there would add a row.
    const QString newLine = AMode == lcmClassic && IsInMatrix() ? QString() : QStringLiteral("\\\\");
    switch (FSpaceType) {
    case mstNormal:
        return QStringLiteral("\\ ");
    case mstFigure:
        return native ? QStringLiteral("\\numsp") : QStringLiteral("\\phantom{0}");
    case mstPunct:
        return native ? QStringLiteral("\\punctsp") : QStringLiteral("\\phantom{.}");
    // Outside native mode an alignment point has no LaTeX form and writes nothing.
    case mstAlignPoint:
        return native ? QStringLiteral("\\alignpoint") : QString();
    case mstBreak:
        return native ? QStringLiteral("\\break") + BreakAlignOption(FSize) : newLine;
    case mstDisplayBreak:
        if (native)
            return QStringLiteral("\\displaybreak") + BreakAlignOption(FSize);
        // Outside native mode a display break becomes a line break only where the atom stands in
        // display style.
        return InDisplayStyle() ? newLine : QString();
    case mstSoftBreak:
        return native ? QStringLiteral("\\softbreak") + BreakAlignOption(FSize) : QString();
    case mstCustom:
        break;
    default:
        return {};
    }
    // A zero-width custom space with a delimiter class writes the class command followed by the
    // null delimiter '.'.
    if (FSize == 0 && FDelimiterClass != dcNotDefine)
        return GetDelimiterClassLatex(false) + QLatin1Char('.');
    // A named width is preferred. Any other width falls back to an explicit kern: an unnamed width
    // of 7 in classic mode gives "\mkern 7mu", and in other modes "\kern 7mu".
    const QString named = SpaceWidthToLatex(FSize, !native);
    if (!named.isEmpty())
        return named;
    return (AMode == lcmClassic ? QStringLiteral("\\mkern ") : QStringLiteral("\\kern ")) +
           QString::number(FSize) + QStringLiteral("mu");
}

QString TMathSpaceAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                    QStringList&)
{
    if (!FCommandSpace)
        return {};
    QString text = LatexCommand(AMode);
    // In native mode, every result with a nonzero FSize gets the delimiter-class command in front.
    // StartsWithLatinLetter tells GetDelimiterClassLatex whether the command text begins with a
    // letter.
    if (AMode == lcmNative && FSize != 0 && !text.isEmpty())
        text.prepend(GetDelimiterClassLatex(StartsWithLatinLetter(text)));
    return SpaceLatexBraced(text, ANeedGroupBraces);
}

QString TMathSpaceAtom::BodyToMathML(bool, bool, bool AHref)
{
    if (!FCommandSpace)
        return {};
    // The lambda wraps an entity in mtext with the optional href. The break forms are plain mspace
    // elements and carry no href.
    const QString href = AHref ? GetMathMLHref() : QString();
    const auto text = [&](const char* AEntity) {
        return QStringLiteral("<mtext") + href + QLatin1Char('>') + QLatin1String(AEntity) +
               QStringLiteral("</mtext>");
    };
    switch (FSpaceType) {
    case mstNormal:
        return text("&#xA0;");
    case mstFigure:
        return text("&#x2007;");
    case mstPunct:
        return text("&#x2008;");
    case mstSoftBreak:
        return QStringLiteral("<mspace linebreak=\"goodbreak\"></mspace>");
    case mstBreak:
    case mstDisplayBreak:
        return QStringLiteral("<mspace linebreak=\"newline\"></mspace>");
    case mstCustom:
        break;
    default:
        return {};
    }
    // A custom space of nonzero width, or one with no delimiter class, becomes an mspace in mu.
    // Only a zero-width space with a class reaches the fence below, where any class other than
    // left or middle writes as a closing fence.
    if (FSize != 0 || FDelimiterClass == dcNotDefine)
        return QStringLiteral("<mspace width=\"") + MathMLSpaceWidth(TTeXSize::GetSize(FSize, sdMu)) +
               QLatin1Char('"') + href + QStringLiteral("></mspace>");
    QString fence;
    switch (FDelimiterClass) {
    case dcLeft:
        fence = QStringLiteral("mme-texclass=\"open\" form=\"prefix\"");
        break;
    case dcMiddle:
        fence = QStringLiteral("mme-texclass=\"fence\" form=\"infix\"");
        break;
    default:
        fence = QStringLiteral("mme-texclass=\"close\" form=\"postfix\"");
        break;
    }
    return QStringLiteral("<mo ") + fence +
           QStringLiteral(" fence=\"true\" stretchy=\"true\" symmetric=\"true\"") + href +
           QStringLiteral("></mo>");
}

QString TMathKernAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                   QStringList&)
{
    // The size is first converted for the target mode. Only a mu dimension in classic mode uses
    // \mkern; every other case uses \kern.
    TTeXSize size = FSize;
    size.ConvertTo(AMode);
    const bool mu = size.SizeType == sztDimension && size.Dimension == sdMu;
    const QString command =
        AMode == lcmClassic && mu ? QStringLiteral("\\mkern ") : QStringLiteral("\\kern ");
    return SpaceLatexBraced(command + size.ToLatex(), ANeedGroupBraces);
}

QString TMathKernAtom::BodyToMathML(bool, bool, bool AHref)
{
    // Unlike the LaTeX writer, MathML uses the stored size without any mode conversion.
    return QStringLiteral("<mspace width=\"") + MathMLSpaceWidth(FSize) + QLatin1Char('"') +
           (AHref ? GetMathMLHref() : QString()) + QStringLiteral("></mspace>");
}
