/*
 * Writes a rule atom as LaTeX and as MathML. A rule given by its raise becomes `\rule` with an
 * optional raise, and one given by its depth becomes `\Rule` or, when invisible, `\Space` with
 * width, height and depth arguments. In classic mode the matching `\newcommand` is added once to
 * the shared define list. In MathML every rule is an `mspace`. A raised rule is wrapped in an
 * `mpadded` that shifts it and moves its height and depth by the same amount.
 */
#include "equation/atoms/RuleAtom.h"

#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathMLSize.h"

namespace {

TTeXSize RuleSizeForLatex(TTeXSize ASize, TLatexCompartibleMode AMode)
{
    // The size arrives by value, so the conversion to the mode's units changes only this copy and
    // never the atom's field.
    ASize.ConvertTo(AMode);
    return ASize;
}

QString RuleLatexArg(const TTeXSize& ASize, TLatexCompartibleMode AMode)
{
    return QLatin1Char('{') + RuleSizeForLatex(ASize, AMode).ToLatex() + QLatin1Char('}');
}

TMathMLSize RuleMathMLSize(const TTeXSize& ASize)
{
    return TMathMLSize::FromTeXSize(ASize, false, mcBaseLineHeight);
}

// An mpadded length that moves by the size: the sign is always written.
QString RuleSignedMathML(TMathMLSize ASize, bool ANegate)
{
    // Negation serves the depth of a raised rule, which shrinks by the amount the height grows.
    if (ANegate)
        ASize.Value = -ASize.Value;
    QString text = ASize.ToMathML(true);
    // In `mpadded`, a length with a leading sign is added to the current value instead of
    // replacing it, so a positive shift needs its explicit '+'. A negative value already carries
    // its '-'.
    if (ASize.Value > 0 && !text.startsWith(QLatin1Char('+')))
        text.prepend(QLatin1Char('+'));
    return text;
}

} // namespace

QString TMathRuleAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                                   QStringList&)
{
    QString text;
    if (FNormalRule) {
        text = QStringLiteral("\\rule");
        // The optional raise argument is left out when it is zero, which is `\rule`'s own default.
        if (!FRaiseH.IsZero())
            text += QLatin1Char('[') + RuleSizeForLatex(FRaiseH, AMode).ToLatex() + QLatin1Char(']');
        text += RuleLatexArg(FWidth, AMode) + RuleLatexArg(FHeight, AMode);
    } else {
        if (AMode == lcmClassic) {
            const QString define =
                FVisible
                    ? QStringLiteral("\\newcommand{\\Rule}[3]{\\vrule width #1 height #2 depth #3\\relax}")
                    : QStringLiteral("\\newcommand{\\Space}[3]{\\hspace*{#1}\\vrule width 0pt height #2 "
                                     "depth #3\\relax}");
            // Many rules share one define list, and this check keeps the command defined only
            // once.
            if (!ADefines.contains(define))
                ADefines.append(define);
        }
        text = (FVisible ? QStringLiteral("\\Rule") : QStringLiteral("\\Space")) +
               RuleLatexArg(FWidth, AMode) + RuleLatexArg(FHeight, AMode) + RuleLatexArg(FDepth, AMode);
    }
    // With the braces the rule is passed as a single group, for example `{\rule{1em}{2pt}}`.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathRuleAtom::BodyToMathML(bool, bool, bool AHref)
{
    const QString href = AHref ? GetMathMLHref() : QString();
    const QString color = ColorToHtml(GetActualColor(), false);
    QString text = QStringLiteral("<mspace width=\"") + RuleMathMLSize(FWidth).ToMathML(false) +
                   QStringLiteral("\" height=\"") + RuleMathMLSize(FHeight).ToMathML(false);
    if (FNormalRule) {
        text += QStringLiteral("\" mathbackground=\"") + color + QLatin1Char('"') + href +
                QStringLiteral("></mspace>");
        // An unraised rule needs no padding and stays a bare `mspace`.
        if (FRaiseH.IsZero())
            return text;
        const TMathMLSize raise = RuleMathMLSize(FRaiseH);
        // A raise of 2pt gives voffset "+2pt", height "+2pt" and depth "-2pt". The bar moves up,
        // and its box follows it so that the surrounding layout sees it where it is drawn.
        return QStringLiteral("<mpadded voffset=\"") + RuleSignedMathML(raise, false) +
               QStringLiteral("\" height=\"") + RuleSignedMathML(raise, false) +
               QStringLiteral("\" depth=\"") + RuleSignedMathML(raise, true) + QStringLiteral("\">") + text +
               QStringLiteral("</mpadded>");
    }
    // A rule given by depth is written with an explicit depth instead of being padded. Only the
    // visible kind gets a background, so an invisible strut just takes up room.
    text += QStringLiteral("\" depth=\"") + RuleMathMLSize(FDepth).ToMathML(false) + QLatin1Char('"');
    if (FVisible)
        text += QStringLiteral(" mathbackground=\"") + color + QLatin1Char('"');
    return text + href + QStringLiteral("></mspace>");
}
