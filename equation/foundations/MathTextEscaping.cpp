/*
 * Text helpers for writing equations out: LaTeX escaping that depends on the compatibility mode,
 * XML escaping with entities and numeric references, removal of one outer brace pair, a
 * case-insensitive prefix test, and a check for LaTeX that already opens one of a fixed list of
 * starred display environments. The functions keep no state and build each result in a fresh
 * string.
 */
#include "equation/foundations/MathTextEscaping.h"

#include "core/delphi/SameText.h"

QString EscapeLatexText(const QString& AText, TLatexCompartibleMode AMode)
{
    const bool classic = AMode == lcmClassic;
    QString escaped;
    escaped.reserve(AText.size());
    for (const QChar c : AText) {
        // Dollar and braces get a backslash in every mode, the percent sign in all modes but
        // MathJax, and #, & and _ only in classic mode.
        switch (c.unicode()) {
        case u'$':
        case u'{':
        case u'}':
            escaped += QLatin1Char('\\');
            break;
        case u'%':
            if (AMode != lcmMathJax)
                escaped += QLatin1Char('\\');
            break;
        case u'#':
        case u'&':
        case u'_':
            if (classic)
                escaped += QLatin1Char('\\');
            break;
        case u'^':
            // The continue skips the raw character at the end of the loop, so classic "^" becomes
            // exactly "\^{}"; other modes keep "^" as it is.
            if (classic) {
                escaped += QLatin1String("\\^{}");
                continue;
            }
            break;
        case u'~':
            if (classic) {
                escaped += QLatin1String("\\~{}");
                continue;
            }
            break;
        case u'\\':
            // Outside classic mode a backslash is simply doubled.
            escaped += classic ? QLatin1String("\\textbackslash{}") : QLatin1String("\\\\");
            continue;
        default:
            break;
        }
        escaped += c;
    }
    return escaped;
}

QString EscapeXmlText(const QString& AText)
{
    QString escaped;
    escaped.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // A surrogate pair is one code point; a lone surrogate is written as its code unit.
        char32_t value = AText[i].unicode();
        // Both halves of a pair are consumed here: i moves past the low surrogate and value holds
        // the combined code point.
        if (AText[i].isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate()) {
            value = QChar::surrogateToUcs4(AText[i], AText[i + 1]);
            ++i;
        }
        switch (value) {
        case U'"':
            escaped += QLatin1String("&quot;");
            continue;
        case U'&':
            escaped += QLatin1String("&amp;");
            continue;
        case U'\'':
            escaped += QLatin1String("&apos;");
            continue;
        case U'<':
            escaped += QLatin1String("&lt;");
            continue;
        case U'>':
            escaped += QLatin1String("&gt;");
            continue;
        case 0:
            continue;
        default:
            break;
        }
        // Printable ASCII and 0x7F stay as they are; others become uppercase hex padded to two
        // digits, so a tab gives "&#x09;", "é" gives "&#xE9;" and U+1F600 gives "&#x1F600;".
        if (value >= 0x20 && value <= 0x7F)
            escaped += QChar(char16_t(value));
        else
            escaped += QLatin1String("&#x") + QString::number(value, 16).toUpper().rightJustified(2, u'0') +
                       QLatin1Char(';');
    }
    return escaped;
}

QString StripOuterBraces(const QString& AText)
{
    if (AText.size() >= 2 && AText.front() == u'{' && AText.back() == u'}')
        return AText.mid(1, AText.size() - 2);
    return AText;
}

bool StartsWithText(const QString& APrefix, const QString& AText)
{
    // The length check keeps a prefix longer than the text from matching; only the first
    // APrefix.size() characters are compared.
    return AText.size() >= APrefix.size() &&
           delphi::SameText(QStringView(AText).left(APrefix.size()), APrefix);
}

bool NeedsMathEnvironment(const QString& ALatex)
{
    // Matched only at the very start of the text, without skipping whitespace; case is ignored
    // through StartsWithText.
    static constexpr const char* ownEnvironments[] = {"\\begin{gather*}", "\\begin{multline*}",
                                                      "\\begin{eqnarray*}", "\\begin{align*}",
                                                      "\\begin{alignat*}"};
    for (const char* environment : ownEnvironments)
        if (StartsWithText(QString::fromLatin1(environment), ALatex))
            return false;
    return true;
}
