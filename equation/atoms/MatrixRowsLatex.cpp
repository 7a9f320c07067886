#include "equation/atoms/MatrixRows.h"
#include "equation/atoms/AtomList.h"

#include "equation/foundations/MathTextEscaping.h"

namespace {

QString MatrixRowBreak(const TTeXSize& AExtraSpace, TLatexCompartibleMode AMode)
{
    if (AExtraSpace.IsDefault())
        return QStringLiteral("\\\\ ");
    TTeXSize size = AExtraSpace;
    size.ConvertTo(AMode);
    return QStringLiteral("\\\\[") + size.ToLatex() + QStringLiteral("] ");
}

// Native text keeps every row alignment; LaTeX has shoves only in multline, and there not
// towards the side the first or the last line already takes.
QString MatrixShove(TAtomAlign AAlign, TLatexCompartibleMode AMode, bool AFirstRow, bool ALastRow,
                    bool AMultline)
{
    const bool left = AAlign == aaLeft && (AMultline ? !AFirstRow : AMode == lcmNative);
    const bool right = AAlign == aaRight && (AMultline ? !ALastRow : AMode == lcmNative);
    if (left)
        return QStringLiteral("\\shoveleft");
    if (right)
        return QStringLiteral("\\shoveright");
    return {};
}

// A cell list stands without braces of its own, so that the cell boundary keeps the spacing
// of its first and last atom; scripts or links on the list need the braces, and an empty list
// keeps "{}" so that it reads back as an empty group rather than no cell.
QString MatrixCellLatex(TMathAtom& ACell, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages)
{
    if (!ACell.IsAtomList())
        return ACell.ToLatex(false, AMode, ADefines, APackages);
    const bool decorated = ACell.HaveScripts() || !ACell.Properties().IsEmpty() ||
                           (!ACell.ParentBackground() && ACell.Background() != clMathNone);
    if (decorated || static_cast<TMathAtomList&>(ACell).Count() == 0)
        return ACell.GetLatexWithScripts(AMode, ADefines, APackages);
    return StripOuterBraces(ACell.BodyToLatex(true, AMode, ADefines, APackages));
}

} // namespace

QString TMathMatrixRow::ToLatex(TLatexCompartibleMode AMode, TMathProperties& AState,
                                const TTeXSize& ANextExtraSpace, bool ALast, bool AFirstRow, bool ALastRow,
                                bool AMultline, QStringList& ADefines, QStringList& APackages)
{
    const QString shove = MatrixShove(FRowAlign, AMode, AFirstRow, ALastRow, AMultline);
    const bool braced = !shove.isEmpty() && AMode == lcmClassic;
    QString text;
    if (!shove.isEmpty())
        text = shove + (braced ? QLatin1Char('{') : QLatin1Char(' '));
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(" & ");
        TMathAtom* cell = FColumns[i].get();
        if (!cell)
            continue;
        AState.ParentAlign = true;
        const QString changes = cell->GetLatexPropertyChanges(AMode, ADefines, AState, APackages);
        if (!changes.isEmpty())
            text += changes + QLatin1Char(' ');
        text += MatrixCellLatex(*cell, AMode, ADefines, APackages);
    }
    if (braced)
        text += QLatin1Char('}');
    if (!ALast)
        text += MatrixRowBreak(ANextExtraSpace, AMode);
    return text;
}

QString TMathMatrixLine::ToLatex(TLatexCompartibleMode AMode, TMathProperties& /*AState*/,
                                 const TTeXSize& ANextExtraSpace, bool ALast, bool /*AFirstRow*/,
                                 bool /*ALastRow*/, bool /*AMultline*/, QStringList& ADefines,
                                 QStringList& /*APackages*/)
{
    if (FLineType == mlsNoLine)
        return {};
    const bool native = AMode == lcmNative;
    QString text;
    if (native && HasCustomLineStyle()) {
        text = FLineType == mlsDashLine  ? QStringLiteral("\\hdashlinex")
               : FLineType == mlsDotLine ? QStringLiteral("\\hdotlinex")
                                         : QStringLiteral("\\hlinex");
        if (!FParentLineColor)
            text += QLatin1Char('[') + ColorToLatex(FLineColor, false, AMode, ADefines) + QLatin1Char(']');
        text += QLatin1Char('{') + FLineThickness.ToLatex() + QStringLiteral("} ");
    } else if (FLineType == mlsDashLine && AMode != lcmClassic) {
        text = QStringLiteral("\\hdashline ");
    } else if (FLineType == mlsDotLine && native) {
        text = QStringLiteral("\\hdotline ");
    } else {
        text = QStringLiteral("\\hline ");
    }
    // The space above the next row follows the rule's own command.
    if (!ALast && !ANextExtraSpace.IsDefault())
        text += MatrixRowBreak(ANextExtraSpace, AMode);
    return text;
}
