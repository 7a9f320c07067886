/*
 * Upper-case and case-insensitive comparison helpers that never change a string's length.
 */
#include "core/QZTextCase.h"

QString UpperCaseKeepingPositions(const QString& text)
{
    QString result = text;
    qsizetype i = 0;
    while (i < result.size()) {
        // A high surrogate counts as a pair only when a low surrogate follows; a lone surrogate is
        // handled as one unit.
        const bool pair =
            result.at(i).isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate();
        const char32_t codePoint =
            pair ? QChar::surrogateToUcs4(result.at(i), result.at(i + 1)) : result.at(i).unicode();
        const char32_t upper = QChar::toUpper(codePoint);
        const qsizetype width = pair ? 2 : 1;
        // When the upper case needs a different number of UTF-16 units than the original, the
        // character stays unchanged so later indices do not shift.
        if (QChar::requiresSurrogates(upper) == pair) {
            if (pair) {
                result[i] = QChar(QChar::highSurrogate(upper));
                result[i + 1] = QChar(QChar::lowSurrogate(upper));
            } else {
                result[i] = QChar(char16_t(upper));
            }
        }
        i += width;
    }
    return result;
}

QString UpperCaseAscii(const QString& text)
{
    QString result = text;
    for (QChar& character : result) {
        if (character >= u'a' && character <= u'z')
            character = QChar(character.unicode() - (u'a' - u'A'));
    }
    return result;
}

bool SameTextAscii(QStringView a, QStringView b)
{
    // Different lengths can never match, since only a to z are folded, one unit for one unit.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (LowerCaseAsciiUnit(a[i].unicode()) != LowerCaseAsciiUnit(b[i].unicode()))
            return false;
    }
    return true;
}
