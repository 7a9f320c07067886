/*
 * Reads single values from 8-bit style text and XML attributes. Numbers come from the leading run
 * of digits, minus signs and, for floats, points, read in place; an empty or failed run falls back
 * to a default or to 0. Keywords are compared by TextHashCI. The hashes of fixed keywords are kept
 * in function statics, so each is taken once. Common boolean spellings and plain ASCII colours
 * skip work that other text needs. A colour that is not a system name is read as three hex pairs,
 * with red in the low byte.
 */
#include "project/styles/QZStyleValues.h"

#include "core/QZTrim.h"
#include "core/delphi/FloatText.h"
#include "platform/codepage/CodePage.h"
#include "project/styles/QZStyleColors.h"
#include "project/styles/TextHashCI.h"
#include "project/xml/QZXmlVocabulary.h"
#include "richtext/model/RVUnits.h"

#include "core/delphi/Rounding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

// One system colour keyword and the index handed to SystemColor; several names share an index.
struct SystemColorName
{
    const char* Name;
    int Index;
};

constexpr std::array<SystemColorName, 28> kSystemColorNames = {{
    {"activeborder", 10},   {"activecaption", 2},    {"appworkspace", 12},
    {"background", 1},      {"buttonface", 15},      {"buttonhighlight", 20},
    {"buttonshadow", 16},   {"buttontext", 18},      {"captiontext", 9},
    {"graytext", 17},       {"highlight", 13},       {"highlighttext", 14},
    {"inactiveborder", 11}, {"inactivecaption", 3},  {"inactivecaptiontext", 19},
    {"infobackground", 24}, {"infotext", 23},        {"menu", 4},
    {"menutext", 7},        {"scrollbar", 0},        {"threeddarkshadow", 21},
    {"threedface", 15},     {"threedhighlight", 20}, {"threedlightshadow", 22},
    {"threedshadow", 16},   {"window", 5},           {"windowframe", 6},
    {"windowtext", 8},
}};

// A minus is accepted anywhere in the run, so "12-3" is one run of four bytes, which the integer
// readers then reject.
qsizetype RunLength(QByteArrayView AText, bool AWithPoint)
{
    qsizetype length = 0;
    while (length < AText.size()) {
        const char ch = AText.at(length);
        if (!delphi::IsAsciiDigit(ch) && ch != '-' && !(AWithPoint && ch == '.'))
            break;
        ++length;
    }
    return length;
}

// Characters AFirst and AFirst + 1 (1-based) as hexadecimal; 0 when missing or not hexadecimal.
template <class Text> int HexPair(const Text& AText, int AFirst)
{
    int value = 0;
    // At most two characters are read. A character that is not hexadecimal makes the pair 0, and a
    // text ending after the first digit leaves that one digit's value.
    for (qsizetype index = AFirst - 1; index < AText.size() && index < AFirst + 1; ++index) {
        const int digit = delphi::HexDigitValue(QChar(AText[index]).unicode());
        if (digit < 0)
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

// Up to nine digits after an optional minus, which cannot overflow; -1 for any other run.
int ShortDecimal(QByteArrayView ARun)
{
    const qsizetype first = ARun.startsWith('-') ? 1 : 0;
    const qsizetype digits = ARun.size() - first;
    // An empty run or a lone minus has no digits and gives -1. Nine digits reach at most
    // 999999999, below the int maximum, so the sum cannot overflow.
    if (digits < 1 || digits > 9)
        return -1;
    int value = 0;
    for (qsizetype index = first; index < ARun.size(); ++index) {
        if (!delphi::IsAsciiDigit(ARun[index]))
            return -1;
        value = value * 10 + (ARun[index] - '0');
    }
    return value;
}

// The leading run as an integer, read in place; a short one without a call into Qt.
bool LeadingInt(QByteArrayView AText, int& AValue)
{
    const QByteArrayView run = AText.first(RunLength(AText, false));
    // Example: "-42px" has the run "-42"; ShortDecimal gives 42 and the sign is put back, so
    // AValue becomes -42.
    if (const int magnitude = ShortDecimal(run); magnitude >= 0) {
        AValue = run.startsWith('-') ? -magnitude : magnitude;
        return true;
    }
    // Longer runs, and runs with a minus after the first byte, go to toInt. It fails on overflow
    // or a bad form, and AValue is then left unchanged.
    bool ok = false;
    const int value = run.toInt(&ok, 10);
    if (ok)
        AValue = value;
    return ok;
}

double LeadingFloat(QByteArrayView AText)
{
    bool ok = false;
    // A run that is no number, such as an empty one or "-.", gives 0 rather than a failure.
    const double value = AText.first(RunLength(AText, true)).toDouble(&ok);
    return ok ? value : 0;
}

// SameKeyword against every name, each hash taken once.
const std::array<quint32, kSystemColorNames.size()>& SystemColorHashes()
{
    // The lambda runs once, on the first call. hashes[i] belongs to kSystemColorNames[i], which
    // CSSColor relies on to map a matching hash back to its index.
    static const std::array<quint32, kSystemColorNames.size()> nameHashes = [] {
        std::array<quint32, kSystemColorNames.size()> hashes{};
        for (size_t i = 0; i < hashes.size(); ++i)
            hashes[i] = TextHashCI(QByteArrayView(kSystemColorNames[i].Name));
        return hashes;
    }();
    return nameHashes;
}

// AHash is that of the text's bytes in the ANSI code page.
template <class Text> rv::TColor CSSColor(quint32 AHash, const Text& AText)
{
    const std::array<quint32, kSystemColorNames.size()>& nameHashes = SystemColorHashes();
    for (size_t i = 0; i < nameHashes.size(); ++i) {
        if (nameHashes[i] == AHash)
            return SystemColor(kSystemColorNames[i].Index);
    }
    // No system name matched, so characters 2 to 7 are read as three pairs, the first going to the
    // low byte: "#1A2B3C" gives 0x1A | 0x2B << 8 | 0x3C << 16.
    return HexPair(AText, 2) | HexPair(AText, 4) << 8 | HexPair(AText, 6) << 16;
}

// The trimmed text from the first blank on; empty when there is no blank.
QByteArray AfterBlank(const QByteArray& AText, bool& AFound)
{
    const qsizetype blank = AText.indexOf(' ');
    AFound = blank >= 0;
    return AFound ? TrimControls(AText.mid(blank)) : QByteArray();
}

} // namespace

bool SameKeyword(QByteArrayView AText, QByteArrayView AKeyword)
{
    return TextHashCI(AText) == TextHashCI(AKeyword);
}

namespace {

// A keyword as written nearly always, without hashing.
std::optional<bool> SpelledBool(QByteArrayView AText)
{
    // "1" and "0" must match exactly. The words match in any letter case through IsKeywordAnyCase,
    // so "TRUE" and "No" return here without hashing.
    const QLatin1StringView text(AText);
    if (AText == "1" || IsKeywordAnyCase(text, QLatin1StringView("true")) ||
        IsKeywordAnyCase(text, QLatin1StringView("yes")))
        return true;
    if (AText == "0" || IsKeywordAnyCase(text, QLatin1StringView("false")) ||
        IsKeywordAnyCase(text, QLatin1StringView("no")))
        return false;
    return std::nullopt;
}

// SameKeyword against each keyword, the text hashed once.
std::optional<bool> HashedBool(QByteArrayView AText)
{
    static const quint32 trueHash = TextHashCI(QByteArrayView("true"));
    static const quint32 yesHash = TextHashCI(QByteArrayView("yes"));
    static const quint32 falseHash = TextHashCI(QByteArrayView("false"));
    static const quint32 noHash = TextHashCI(QByteArrayView("no"));
    const quint32 hash = TextHashCI(AText);
    if (hash == trueHash || hash == yesHash)
        return true;
    if (hash == falseHash || hash == noHash)
        return false;
    return std::nullopt;
}

} // namespace

bool StrToBoolDefXml(const QByteArray& AText, bool ADefault)
{
    // Text matched by the spelled check is never hashed.
    if (const std::optional<bool> spelled = SpelledBool(AText))
        return *spelled;
    // Other text still counts when it hashes like a keyword. The empty text, a missing
    // attribute, is hashed once.
    static const std::optional<bool> empty = HashedBool(QByteArrayView());
    const std::optional<bool> hashed = AText.isEmpty() ? empty : HashedBool(AText);
    return hashed.value_or(ADefault);
}

bool XmlStrIsTrue(const QByteArray& AText)
{
    return SameKeyword(AText, "true");
}

bool ParseLeadingInt(const QByteArray& AText, int& AValue, QByteArray& ARest)
{
    if (AText.isEmpty())
        return false;
    // ARest is set before the number is read, so it holds the text after the run even when the
    // function returns false. Example: "12px" gives 12 and "px".
    ARest = AText.mid(RunLength(AText, false));
    return LeadingInt(AText, AValue);
}

bool ParseLeadingFloat(const QByteArray& AText, double& AValue, QByteArray& ARest)
{
    if (AText.isEmpty())
        return false;
    ARest = AText.mid(RunLength(AText, true));
    // Unlike ParseLeadingInt, a failed run still sets AValue to 0 and returns true: "abc" gives 0
    // with ARest "abc".
    AValue = LeadingFloat(AText);
    return true;
}

int ParseIntDef(const QByteArray& AText, int ADefault)
{
    int value = ADefault;
    return !AText.isEmpty() && LeadingInt(AText, value) ? value : ADefault;
}

int AnsiStrToIntDef(const QByteArray& AText, int ADefault)
{
    // Unlike ParseIntDef, the bytes are first decoded from the ANSI code page, and the whole text
    // goes to delphi::StrToIntDef rather than only a leading run.
    return delphi::StrToIntDef(platform::codepage::toUnicode(AText, platform::codepage::ansiCodePage()),
                               ADefault);
}

double ParseFloatDef(const QByteArray& AText, double ADefault)
{
    // Only empty text gives the default; a non-empty text without a leading number, such as "abc",
    // reads as 0.
    return AText.isEmpty() ? ADefault : LeadingFloat(AText);
}

double ParsePercentDef(const QByteArray& AText, double ADefault)
{
    // The "%" may stand anywhere: "50%" reads 50, while "%50" reads 0 because its leading run is
    // empty.
    return AText.contains('%') ? ParseFloatDef(AText, ADefault) : ADefault;
}

int ParsePointSizeDef(const QByteArray& AText, int ADefault)
{
    // "PT" searched in the upper-cased bytes, without making them: no byte of the code page
    // but the two letters themselves upper-cases to an ASCII letter.
    const auto is = [](char AByte, char AUpper) {
        return AByte == AUpper || AByte == AUpper + ('a' - 'A');
    };
    bool found = false;
    // The loop stops at the first match and never reads past the last pair. "12pt" matches at
    // index 2 and gives 12; "pt" alone gives the default because its run holds no digits.
    for (qsizetype index = 0; index + 1 < AText.size() && !found; ++index)
        found = is(AText[index], 'P') && is(AText[index + 1], 'T');
    if (!found)
        return ADefault;
    return ParseIntDef(AText, ADefault);
}

rv::TColor StrToColorDef(const QByteArray& AText, rv::TColor ADefault)
{
    if (AText.isEmpty())
        return ADefault;
    // SameKeyword against "none" and the system colours, the text hashed once.
    static const quint32 noneHash = TextHashCI(QByteArrayView("none"));
    // The hash of the raw bytes serves both the "none" test and, for ASCII text, the system colour
    // lookup.
    const quint32 hash = TextHashCI(AText);
    if (hash == noneHash)
        return rv::clNone;
    // ASCII goes through the code page unchanged.
    if (std::all_of(AText.begin(), AText.end(), [](char AByte) { return uchar(AByte) < 0x80; }))
        return CSSColor(hash, QLatin1StringView(AText));
    // Text with a byte of 0x80 or above is decoded and read through StrToCSSColor, which hashes it
    // again after encoding it back.
    return StrToCSSColor(platform::codepage::toUnicode(AText, platform::codepage::ansiCodePage()));
}

rv::TColor StrToCSSColor(const QString& AText)
{
    // The name hash comes from ANSI-encoded bytes, like the cached hashes in SystemColorHashes,
    // while the hex pairs are read from the Unicode text.
    return CSSColor(TextHashCI(platform::codepage::fromUnicode(AText, platform::codepage::ansiCodePage())),
                    AText);
}

TQZRect StrToPaddingRect(const QByteArray& AText, const TQZRect& ADefault)
{
    TQZRect result = ADefault;
    if (AText.isEmpty())
        return result;
    // A single value sets all four sides, but only when positive; "0" or "-3" keep the default.
    const int all = ParseIntDef(AText, 0);
    if (all > 0)
        result = TQZRect{all, all, all, all};
    bool found = false;
    QByteArray rest = AfterBlank(AText, found);
    if (!found)
        return result;
    // The second value sets left and right, and a failed read (-1) leaves them alone. Example: "4
    // 8" sets all four sides to 4, then left and right to 8.
    const int horizontal = ParseIntDef(rest, -1);
    if (horizontal >= 0) {
        result.Left = horizontal;
        result.Right = horizontal;
    }
    rest = AfterBlank(rest, found);
    if (!found)
        return result;
    // A third value sets the bottom and a fourth sets the left again; a failed read of either
    // gives 0 rather than keeping the earlier value.
    result.Bottom = ParseIntDef(rest, 0);
    rest = AfterBlank(rest, found);
    if (found)
        result.Left = ParseIntDef(rest, 0);
    return result;
}

QString UnquoteValue(const QString& AText)
{
    QString result = AText;
    // Each end is checked on its own, so "'abc" loses its one apostrophe and a lone "'" becomes
    // empty.
    if (result.startsWith(u'\''))
        result.remove(0, 1);
    if (result.endsWith(u'\''))
        result.chop(1);
    return result;
}

QByteArray UnquoteValue(const QByteArray& AText)
{
    QByteArray result = AText;
    if (result.startsWith('\''))
        result.remove(0, 1);
    if (result.endsWith('\''))
        result.chop(1);
    return result;
}

QString WideStrDefault(const QString& AText, const QString& ADefault)
{
    return AText.isEmpty() ? ADefault : AText;
}

int RoundToInt(double AValue)
{
    // Symmetric, so that the readers may negate the result.
    const double limit = std::numeric_limits<int>::max();
    // The range is clamped to minus and plus the int maximum, not to the int minimum, so negating
    // any result stays in range; 3e10 gives 2147483647.
    const double limited = std::clamp(AValue, -limit, limit);
    return int(delphi::Round(limited));
}

TQZRect PixelRectToUnits(const TQZRect& ARect)
{
    return TQZRect{rv::PixelsToUnits(ARect.Left), rv::PixelsToUnits(ARect.Top),
                   rv::PixelsToUnits(ARect.Right), rv::PixelsToUnits(ARect.Bottom)};
}

int HideBorderSide(quint32 ATagID, const QByteArray& AValue, rv::TRVBooleanRect& ASides)
{
    // Each tag is paired with a member pointer of TRVBooleanRect, so one loop clears whichever
    // side the tag names.
    static constexpr std::array<std::pair<quint32, bool rv::TRVBooleanRect::*>, 4> sides = {{
        {xa::BorderLeft, &rv::TRVBooleanRect::Left},
        {xa::BorderTop, &rv::TRVBooleanRect::Top},
        {xa::BorderRight, &rv::TRVBooleanRect::Right},
        {xa::BorderBottom, &rv::TRVBooleanRect::Bottom},
    }};
    // The value is tested first, so a side tag with any value but "none" changes nothing and gives
    // -1; "none" on any other tag gives -1 too.
    if (!SameKeyword(AValue, "none"))
        return -1;
    for (int index = 0; index < int(sides.size()); ++index) {
        if (sides[index].first == ATagID) {
            ASides.*sides[index].second = false;
            return index;
        }
    }
    return -1;
}
