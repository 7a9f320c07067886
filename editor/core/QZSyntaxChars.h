/*
 * Character classes for the syntax scanner, each comparing the UTF-16 code unit with fixed ASCII
 * ranges, so no locale or Unicode category is consulted. Word characters include "$", "_" and
 * digits. Number text may also hold "#", "+", "-" and ".".
 */
#pragma once

#include <QChar>

// The scanner's character classes; characters above 255 belong to none of them.
namespace syntax_chars {

inline bool IsDigitChar(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'$' || u == u'_' || IsDigitChar(c) || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

inline bool IsWordOrNumberChar(QChar c)
{
    return IsWordChar(c) || c == u'#' || c == u'+' || c == u'-' || c == u'.';
}

inline bool IsNumberStartChar(QChar c)
{
    // ".5" and "#1" can start a number; "+5" cannot, though "+" may continue one.
    return IsDigitChar(c) || c == u'#' || c == u'.';
}

inline bool IsHexDigitChar(QChar c)
{
    const char16_t u = c.unicode();
    return IsDigitChar(c) || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// Printable ASCII punctuation without "$", "_" and the backquote.
inline bool IsSymbolChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 33 && u <= 35) || (u >= 37 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 94) ||
           (u >= 123 && u <= 126);
}

inline bool IsParenthesisChar(QChar c)
{
    return c == u'(' || c == u')';
}

inline bool IsBlankChar(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace syntax_chars
