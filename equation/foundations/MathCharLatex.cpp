#include "equation/foundations/MathCharLatex.h"

#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathEntities.h"
#include "equation/foundations/MathLatexTexts.h"

namespace {

struct TOperatorNameRecord
{
    const char* Name;
    // The text of "\operatorname{...}" where standard LaTeX lacks the command, else empty.
    const char* StandardSpelling;
};
const TOperatorNameRecord operatorNameRows[] = {
#include "equation/foundations/tables/OperatorNames.inc"
};

QString CodeDigits(char32_t code)
{
    return QStringLiteral("%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
}

// The character by its code point, in the form each mode reads.
QString CharCodeForm(char32_t code, TLatexCompartibleMode mode)
{
    switch (mode) {
    case lcmNative:
        return QStringLiteral("\\code{x") + CodeDigits(code) + u'}';
    case lcmClassic:
        return QStringLiteral("\\symbol{\"") + CodeDigits(code) + u'}';
    default:
        return QStringLiteral("\\unicode{x") + CodeDigits(code) + u'}';
    }
}

QString CharText(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

bool WrittenByName(char32_t code)
{
    return code >= 0x80 || IsLatexSpecialChar(code);
}

QString InClassCommand(TMathAtomClass atomClass, const QString& text)
{
    const QString command = AtomClassToLatex(atomClass);
    return command.isEmpty() ? text : command + u'{' + text + u'}';
}

} // namespace

QString CharToLatex(char32_t ACode, TMathAtomClass AClass, TLatexCompartibleMode AMode,
                    QStringList& APackages)
{
    if (AClass != GetCharAtomClass(ACode)) {
        const QString entity = FindClassEntityName(ACode, AClass, AMode);
        if (!entity.isEmpty())
            return u'\\' + entity;
        return InClassCommand(AClass, WrittenByName(ACode) ? CharCodeForm(ACode, AMode) : CharText(ACode));
    }
    if (AMode == lcmMathJax && ACode == 0x2212)
        return QStringLiteral("-");
    if (!WrittenByName(ACode))
        return CharText(ACode);
    const QString entity = FindEntityName(ACode, AMode, APackages);
    if (!entity.isEmpty())
        return u'\\' + entity;
    if (AMode == lcmNative || AClass == macOrd)
        return CharCodeForm(ACode, AMode);
    return AtomClassToLatex(AClass) + u'{' + CharCodeForm(ACode, AMode) + u'}';
}

QString CodePointToLatex(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    if (!WrittenByName(ACode))
        return CharText(ACode);
    const QString entity = FindEntityName(ACode, AMode, APackages);
    return entity.isEmpty() ? CharCodeForm(ACode, AMode) : u'\\' + entity;
}

QString AccentToLatex(char32_t AAccent, TMathStretchType AStretch, TLatexCompartibleMode AMode,
                      QStringList& APackages, QStringList& ADefinitions, const QString& ABaseText)
{
    const QString exact = FindAccentNameEx(AAccent, AStretch, AMode, APackages);
    if (!exact.isEmpty())
        return u'\\' + exact + ABaseText;
    const QString nativeStretch = AMode == lcmNative ? StretchTypeToLatex(AStretch) : QString();
    const QString anyStretch = FindAccentName(AAccent, AMode, APackages);
    if (!anyStretch.isEmpty())
        return u'\\' + anyStretch + ABaseText + nativeStretch;
    switch (AMode) {
    case lcmNative:
        return QStringLiteral("\\mathaccent[x") + CodeDigits(AAccent) + u']' + ABaseText + nativeStretch;
    case lcmClassic: {
        const QString command = QStringLiteral("\\accent") + NumberToLetters(AAccent);
        const QString definition =
            QStringLiteral("\\newcommand{%1}[0]{\\Umathaccent\"7\"0\"%2}").arg(command, CodeDigits(AAccent));
        if (!ADefinitions.contains(definition))
            ADefinitions.append(definition);
        return command + ABaseText;
    }
    default:
        return ABaseText + CharCodeForm(AAccent, lcmMathJax);
    }
}

QString MathOperatorToLatex(TMathOperator AOperator, TLatexCompartibleMode AMode)
{
    if (AOperator == moUserDefined)
        return QStringLiteral("\\operatorname");
    if (AOperator > std::size(operatorNameRows))
        return {};
    const TOperatorNameRecord& row = operatorNameRows[AOperator - 1];
    if (AMode != lcmNative && *row.StandardSpelling)
        return QStringLiteral("\\operatorname{") + QLatin1StringView(row.StandardSpelling) + u'}';
    return u'\\' + QLatin1StringView(row.Name);
}
