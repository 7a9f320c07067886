/*
 * Builds CompositeFormulaCount formulas by recursion from level 0 down to CompositeFormulaDepth,
 * where a subscripted letter sits. Each level wraps the inner text, by level modulo 4, in an
 * accent, a \left...\right fence, a radical or a fraction.
 */
#include "bench/eqsvg/CompositeFormula.h"

namespace {

constexpr QStringView Letters = u"abcdxyz";

QString Accent(int AIndex, const QString& ABase)
{
    static constexpr QStringView accents[] = {u"hat", u"widehat", u"tilde", u"bar", u"vec", u"widetilde"};
    return u'\\' + accents[AIndex % 6].toString() + u'{' + ABase + u'}';
}

QString Fence(int AIndex, const QString& ABody)
{
    static constexpr QStringView opening[] = {u"(", u"[", u"\\{", u"|"};
    static constexpr QStringView closing[] = {u")", u"]", u"\\}", u"|"};
    // The opening and closing delimiters are picked by the same index, so they always pair.
    return QStringLiteral("\\left%1 %2 \\right%3").arg(opening[AIndex % 4], ABody, closing[AIndex % 4]);
}

QString Radical(int AIndex, const QString& ARadicand)
{
    return AIndex % 3 == 0 ? QStringLiteral("\\sqrt[3]{%1}").arg(ARadicand)
                           : QStringLiteral("\\sqrt{%1}").arg(ARadicand);
}

QString Fraction(int AIndex, const QString& APart)
{
    const QChar other = Letters.at(AIndex % Letters.size());
    // Even indices put the part over a letter; odd ones put the letter plus 1 over the part.
    return AIndex % 2 == 0 ? QStringLiteral("\\frac{%1}{%2}").arg(APart, other)
                           : QStringLiteral("\\frac{%1+1}{%2}").arg(other, APart);
}

// The composite from ALevel (0: the outermost accent) down to the letter.
QString Composite(int AIndex, int ALevel)
{
    if (ALevel == CompositeFormulaDepth)
        return QStringLiteral("%1_{%2}").arg(Letters.at(AIndex % Letters.size())).arg(AIndex);
    // The inner call gets AIndex + ALevel, so indices grow down the levels: from i, levels 1, 2
    // and 3 get i, i + 1 and i + 3.
    const QString inner = Composite(AIndex + ALevel, ALevel + 1);
    switch (ALevel % 4) {
    case 0:
        return Accent(AIndex, inner);
    case 1:
        return Fence(AIndex, inner);
    case 2:
        return Radical(AIndex, inner);
    default:
        return Fraction(AIndex, inner);
    }
}

} // namespace

QStringList CompositeFormulas()
{
    QStringList formulas;
    for (int i = 0; i < CompositeFormulaCount; ++i)
        formulas << Composite(i, 0);
    return formulas;
}
