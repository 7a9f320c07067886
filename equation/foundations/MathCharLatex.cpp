/*
 * Turns characters, accents and named operators into LaTeX text for the modes of
 * TLatexCompartibleMode. A character is written as itself when it is plain ASCII, otherwise by an
 * entity name from the tables, and as a last resort by its code point in the mode's own syntax.
 * When a character appears in an atom class other than its own, the text is wrapped in the class
 * command so the class is kept. APackages and ADefinitions are passed through to the lookups, and
 * classic accents also append to ADefinitions.
 */
#include "equation/foundations/MathCharLatex.h"

#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathEntities.h"
#include "equation/foundations/MathLatexTexts.h"

#include <algorithm>
#include <vector>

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

// At least four upper-case hexadecimal digits.
QString CharCodeDigits(char32_t code)
{
    char16_t digits[8];
    int count = 0;
    // The loop runs until the code is used up and at least four digits exist: 0x41 gives "0041"
    // and 0x1D400 gives "1D400". Eight slots hold any 32-bit code.
    for (; code != 0 || count < 4; code >>= 4)
        digits[count++] = u"0123456789ABCDEF"[code & 0xF];
    std::reverse(digits, digits + count);
    return QString(reinterpret_cast<const QChar*>(digits), count);
}

// The character by its code point, in the form each mode reads.
QString CharCodeForm(char32_t code, TLatexCompartibleMode mode)
{
    switch (mode) {
    case lcmNative:
        return QStringLiteral("\\code{x") + CharCodeDigits(code) + u'}';
    case lcmClassic:
        return QStringLiteral("\\symbol{\"") + CharCodeDigits(code) + u'}';
    default:
        return QStringLiteral("\\unicode{x") + CharCodeDigits(code) + u'}';
    }
}

bool WrittenByName(char32_t code)
{
    // Everything outside ASCII, and the ASCII characters LaTeX treats specially, needs a command;
    // the rest are copied as they are.
    return code >= 0x80 || IsLatexSpecialChar(code);
}

// A character that is not written by name stands for itself. ASCII is most of what is
// written, so its texts are made once.
QString PlainCharText(char32_t code)
{
    static const std::vector<QString> asciiTexts = [] {
        std::vector<QString> built;
        for (char16_t c = 0; c < 0x80; ++c)
            built.emplace_back(QChar(c));
        return built;
    }();
    // Callers must check WrittenByName first, since the table has only 128 entries.
    Q_ASSERT(!WrittenByName(code));
    return asciiTexts[code];
}

QString InClassCommand(TMathAtomClass atomClass, const QString& text)
{
    const QString command = AtomClassToLatex(atomClass);
    // An empty class command means the class needs no wrapping.
    return command.isEmpty() ? text : command + u'{' + text + u'}';
}

} // namespace

QString CharToLatex(char32_t ACode, TMathAtomClass AClass, TLatexCompartibleMode AMode,
                    QStringList& APackages)
{
    // The requested class differs from the character's own, so the class must show in the output.
    if (AClass != GetCharAtomClass(ACode)) {
        const QString entity = FindClassEntityName(ACode, AClass, AMode);
        if (!entity.isEmpty())
            return u'\\' + entity;
        return InClassCommand(AClass,
                              WrittenByName(ACode) ? CharCodeForm(ACode, AMode) : PlainCharText(ACode));
    }
    // MathJax gets a plain hyphen for U+2212, the minus sign.
    if (AMode == lcmMathJax && ACode == 0x2212)
        return QStringLiteral("-");
    if (!WrittenByName(ACode))
        return PlainCharText(ACode);
    // The blank is the command backslash-blank in every mode.
    if (ACode == U' ')
        return QStringLiteral("\\ ");
    if (const int row = FindEntityRow(ACode, AMode, APackages); row >= 0)
        return EntityCommand(row);
    // Native and ordinary-class output use the bare code form; other classes wrap it in the class
    // command so the class is kept.
    if (AMode == lcmNative || AClass == macOrd)
        return CharCodeForm(ACode, AMode);
    return AtomClassToLatex(AClass) + u'{' + CharCodeForm(ACode, AMode) + u'}';
}

QString CodePointToLatex(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    if (!WrittenByName(ACode))
        return PlainCharText(ACode);
    if (ACode == U' ')
        return QStringLiteral("\\ ");
    const int row = FindEntityRow(ACode, AMode, APackages);
    return row < 0 ? CharCodeForm(ACode, AMode) : EntityCommand(row);
}

QString AccentToLatex(char32_t AAccent, TMathStretchType AStretch, TLatexCompartibleMode AMode,
                      QStringList& APackages, QStringList& ADefinitions, const QString& ABaseText)
{
    // A name made for this exact stretch type wins. Only then is a name for the accent alone
    // tried, with the native stretch suffix added after the base.
    const QString exact = FindAccentNameEx(AAccent, AStretch, AMode, APackages);
    if (!exact.isEmpty())
        return u'\\' + exact + ABaseText;
    const QString nativeStretch = AMode == lcmNative ? StretchTypeToLatex(AStretch) : QString();
    const QString anyStretch = FindAccentName(AAccent, AMode, APackages);
    if (!anyStretch.isEmpty())
        return u'\\' + anyStretch + ABaseText + nativeStretch;
    switch (AMode) {
    case lcmNative:
        return QStringLiteral("\\mathaccent[x") + CharCodeDigits(AAccent) + u']' + ABaseText + nativeStretch;
    case lcmClassic: {
        // Classic mode defines one command per accent code and records the definition once,
        // however many accents use it.
        const QString command = QStringLiteral("\\accent") + NumberToLetters(AAccent);
        const QString definition = QStringLiteral("\\newcommand{%1}[0]{\\Umathaccent\"7\"0\"%2}")
                                       .arg(command, CharCodeDigits(AAccent));
        if (!ADefinitions.contains(definition))
            ADefinitions.append(definition);
        return command + ABaseText;
    }
    default:
        // MathJax writes the base followed by the accent's code point.
        return ABaseText + CharCodeForm(AAccent, lcmMathJax);
    }
}

QString MathOperatorToLatex(TMathOperator AOperator, TLatexCompartibleMode AMode)
{
    // User-defined operators return just the command, with no argument.
    if (AOperator == moUserDefined)
        return QStringLiteral("\\operatorname");
    // Operator values index the table from one, so the value equal to the table size is the last
    // row, and larger values give an empty string.
    if (AOperator > std::size(operatorNameRows))
        return {};
    const TOperatorNameRecord& row = operatorNameRows[AOperator - 1];
    // Outside native mode, a non-empty standard spelling replaces a command that standard LaTeX
    // lacks.
    if (AMode != lcmNative && *row.StandardSpelling)
        return QStringLiteral("\\operatorname{") + QLatin1StringView(row.StandardSpelling) + u'}';
    return u'\\' + QLatin1StringView(row.Name);
}
