/*
 * Text helpers for the LaTeX writers. They map atom classes and stretch types to commands, test
 * characters that LaTeX treats specially, and spell numbers in letters.
 */
#include "equation/foundations/MathLatexTexts.h"

QString AtomClassToLatex(TMathAtomClass AClass)
{
    // Indexed by the class value. Empty entries, and values past the end, give no command.
    static const char* const texts[] = {"\\mathord",   "\\mathop", "\\mathbin",   "\\mathrel",
                                        "\\mathopen",  "",         "\\mathclose", "\\mathpunct",
                                        "\\mathinner", ""};
    return AClass < std::size(texts) ? QString::fromLatin1(texts[AClass]) : QString();
}

QString StretchTypeToLatex(TMathStretchType AStretch)
{
    switch (AStretch) {
    case mstStretch:
        return QStringLiteral("\\stretch");
    case mstNoStretch:
        return QStringLiteral("\\nostretch");
    default:
        return {};
    }
}

bool IsLatexSpecialChar(char32_t ACode)
{
    switch (ACode) {
    case ' ':
    case '#':
    case '$':
    case '%':
    case '&':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '_':
    case '{':
    case '}':
    case '~':
        return true;
    default:
        return false;
    }
}

QString NumberToLetters(qint64 ANumber)
{
    QString letters;
    // Least significant letter first, each prepended. For 27: 27 % 26 is 1 ("b") and 27 / 26 is 1
    // ("b"), giving "bb". Zero and negative numbers give empty text.
    for (; ANumber > 0; ANumber /= 26)
        letters.prepend(QChar(u'a' + int(ANumber % 26)));
    return letters;
}
