/*
 * Builds the long formula in passes. Each pass opens up to DeepFormulaDepth braces, each followed
 * by a term and an operator, then writes one more term and closes them all, so a full pass uses 31
 * terms.
 */
#include "bench/eqparse/DeepFormula.h"

namespace {

constexpr QStringView Letters = u"abcdefghkmnpqrstuvwxyz";

QString Term(int AIndex)
{
    // Two entities in every 50 terms; KaTeX reads them as symbols, not as macros.
    if (AIndex % 50 == 17)
        return QStringLiteral("\\alpha_{%1}").arg(AIndex % 10);
    if (AIndex % 50 == 42)
        return QStringLiteral("\\omega^{%1}").arg(AIndex % 10);
    const QString letter = Letters.at(AIndex % Letters.size());
    switch (AIndex % 8) {
    case 1:
        return letter + QStringLiteral("_{i}");
    case 2:
        return letter + QStringLiteral("^{2}");
    case 3:
        return letter + QStringLiteral("_{k}^{n+1}");
    case 4:
        return letter + QStringLiteral("_{%1}").arg(AIndex % 100);
    case 5:
        return letter + u'\'';
    case 6:
        return letter + QStringLiteral("_{j}^{3}");
    case 7:
        return QStringLiteral("(%1+1)^{2}").arg(letter);
    default:
        return letter;
    }
}

QStringView Operator(int AIndex)
{
    static constexpr QStringView operators[] = {u"+", u" - ", u" = ", u"+", u" < ", u"-"};
    return operators[AIndex % 6];
}

} // namespace

QString DeepFormula()
{
    QString text;
    int term = 0;
    while (term < DeepFormulaTerms) {
        if (term > 0)
            text += Operator(term);
        int open = 0;
        // Stopping when one term remains keeps a term inside the innermost brace; the last pass,
        // from term 1984, opens only 15.
        while (open < DeepFormulaDepth && term + 1 < DeepFormulaTerms) {
            text += u'{';
            text += Term(term);
            text += Operator(term);
            ++term;
            ++open;
        }
        text += Term(term++);
        text += QString(open, u'}');
    }
    return text;
}
