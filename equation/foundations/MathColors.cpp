/*
 * Converts between the engine's colour value and ordinary #RRGGBB integers by swapping the red and
 * blue bytes. It also writes colours as LaTeX or HTML text and parses them back. Output tries
 * special words first, then named tables, then hexadecimal. Classic LaTeX output turns an unnamed
 * colour into a defined name and records its definition in ADefinitions. Parsing tries hexadecimal
 * forms, then keywords, then the name tables.
 */
#include "equation/foundations/MathColors.h"

namespace {

const TLatexColorRecord latexColorRows[] = {
#include "equation/foundations/tables/LatexColors.inc"
};
const TNamedColorRecord dvipsColorRows[] = {
#include "equation/foundations/tables/DvipsColors.inc"
};
const TNamedColorRecord htmlColorRows[] = {
#include "equation/foundations/tables/HtmlColors.inc"
};

// Swaps the low and third bytes and drops the top byte. Engine value 0x0000FF (red) becomes
// 0xFF0000.
quint32 MathColorToRgb(TMathColor color)
{
    const quint32 value = quint32(color);
    return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

int ColorHexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Exactly digits hexadecimal digits after "#"; each digit doubled in the short form.
bool ParseHexColor(const QString& text, int digits, TMathColor& color)
{
    // The length test comes first, so "#ABC" can only parse with digits 3 and "#AABBCC" only with
    // 6.
    if (text.size() != digits + 1 || text[0] != u'#')
        return false;
    quint32 value = 0;
    for (const QChar c : QStringView(text).mid(1)) {
        const int digit = ColorHexDigitValue(c.unicode());
        // A non-hex digit fails before AColor is written, so the caller's value stays as it was.
        if (digit < 0)
            return false;
        value = value << 4 | quint32(digit);
        // The short form shifts each digit in twice. "#1A3" gives 0x11AA33.
        if (digits == 3)
            value = value << 4 | quint32(digit);
    }
    color = RgbToMathColor(value);
    return true;
}

template <class Row>
bool FindNamed(std::span<const Row> rows, const QString& text, Qt::CaseSensitivity sensitivity,
               TMathColor& color)
{
    // The first row whose name compares equal under the given case rule wins. AColor is written
    // only on a match.
    for (const Row& row : rows)
        if (text.compare(QLatin1StringView(row.Name), sensitivity) == 0) {
            color = RgbToMathColor(row.Rgb);
            return true;
        }
    return false;
}

} // namespace

std::span<const TLatexColorRecord> LatexColorTable()
{
    return latexColorRows;
}

std::span<const TNamedColorRecord> DvipsColorTable()
{
    return dvipsColorRows;
}

std::span<const TNamedColorRecord> HtmlColorTable()
{
    return htmlColorRows;
}

TMathColor RgbToMathColor(quint32 ARgb)
{
    // The inverse byte swap of MathColorToRgb. 0xFF0000 from "#FF0000" becomes 0x0000FF.
    return TMathColor((ARgb & 0xFF) << 16 | (ARgb & 0xFF00) | (ARgb >> 16 & 0xFF));
}

QString ColorToHexDigits(TMathColor AColor)
{
    // Pads to six digits, then upper-cases. RGB 0xA0B gives "000A0B".
    return QStringLiteral("%1").arg(MathColorToRgb(AColor), 6, 16, QLatin1Char('0')).toUpper();
}

QString ColorToLatex(TMathColor AColor, bool AAllowTransparent, TLatexCompartibleMode AMode,
                     QStringList& ADefinitions)
{
    if (AMode == lcmNative && AColor == clMathDefault)
        return QStringLiteral("default");
    if (AMode == lcmNative && AColor == clMathNone && AAllowTransparent)
        return QStringLiteral("transparent");
    const quint32 rgb = MathColorToRgb(AColor);
    // Classic output may use only LaTeX rows flagged Classic. Other modes take any LaTeX row. The
    // first matching row wins.
    for (const TLatexColorRecord& row : latexColorRows)
        if (row.Rgb == rgb && (AMode != lcmClassic || row.Classic))
            return QString::fromLatin1(row.Name);
    // dvips names are used in every mode, and only when no LaTeX name fits.
    for (const TNamedColorRecord& row : dvipsColorRows)
        if (row.Rgb == rgb)
            return QString::fromLatin1(row.Name);
    const QString digits = ColorToHexDigits(AColor);
    if (AMode != lcmClassic)
        return u'#' + digits;
    // RGB 0x12AB34 gives the name "Color12AB34" and one \definecolor line. Later uses of the same
    // colour find that line already listed and reuse the name.
    const QString definition = QStringLiteral("\\definecolor{Color%1}{HTML}{%1}").arg(digits);
    if (!ADefinitions.contains(definition))
        ADefinitions.append(definition);
    return QStringLiteral("Color") + digits;
}

bool LatexStrToColor(const QString& AText, bool AAllowTransparent, TMathColor& AColor)
{
    // Only the six-digit form is accepted here.
    if (ParseHexColor(AText, 6, AColor))
        return true;
    if (AText.compare(QLatin1StringView("default"), Qt::CaseInsensitive) == 0) {
        AColor = clMathDefault;
        return true;
    }
    if (AAllowTransparent && AText.compare(QLatin1StringView("transparent"), Qt::CaseInsensitive) == 0) {
        AColor = clMathNone;
        return true;
    }
    // dvips is tried first with exact case. A text that is a dvips name therefore never reaches
    // the case-insensitive LaTeX search.
    return FindNamed(DvipsColorTable(), AText, Qt::CaseSensitive, AColor) ||
           FindNamed(LatexColorTable(), AText, Qt::CaseInsensitive, AColor);
}

QString ColorToHtml(TMathColor AColor, bool AAllowTransparent)
{
    // Has no "default" word; clMathDefault goes through the table and hex path like any value.
    if (AColor == clMathNone && AAllowTransparent)
        return QStringLiteral("transparent");
    const quint32 rgb = MathColorToRgb(AColor);
    for (const TNamedColorRecord& row : htmlColorRows)
        if (row.Rgb == rgb)
            return QString::fromLatin1(row.Name);
    return u'#' + ColorToHexDigits(AColor);
}

bool MathMLStrToColor(const QString& AText, bool AAllowTransparent, TMathColor& AColor)
{
    // At most one of the two parses can match, because ParseHexColor checks the length.
    if (ParseHexColor(AText, 6, AColor) || ParseHexColor(AText, 3, AColor))
        return true;
    if (AAllowTransparent && AText.compare(QLatin1StringView("transparent"), Qt::CaseInsensitive) == 0) {
        AColor = clMathNone;
        return true;
    }
    return FindNamed(HtmlColorTable(), AText, Qt::CaseInsensitive, AColor);
}
