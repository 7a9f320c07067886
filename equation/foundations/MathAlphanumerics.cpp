/*
 * Maps between plain characters and their styled forms in the mathematical alphanumeric block and
 * the letterlike symbols. Decomposition finds the plain base and variant of a styled code point,
 * and composition does the reverse. Composition consults the letterlike table first because those
 * characters stand in for holes in the block's Latin runs. Each run table gives a variant's first
 * code point, and a base's index within its alphabet (Latin 0..51, Greek 0..57, digits 0..9) is
 * added to it. ApplyMathVariantToString walks UTF-16 text code point by code point through
 * GetCodePointAt and re-encodes each composed result.
 */
#include "equation/foundations/MathAlphanumerics.h"

#include <algorithm>
#include <iterator>

namespace {

// The 58 Greek positions of each Greek run of the block, in Unicode's order.
constexpr char32_t mathGreekOrder[] = {
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398, 0x0399, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039E, 0x039F, 0x03A0, 0x03A1, 0x03F4, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8,
    0x03A9, 0x2207, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8, 0x03B9, 0x03BA,
    0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, 0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6,
    0x03C7, 0x03C8, 0x03C9, 0x2202, 0x03F5, 0x03D1, 0x03F0, 0x03D5, 0x03F1, 0x03D6,
};

// First is the styled form of the alphabet's first member; the other members follow at their
// alphabet index.
struct TAlphanumericRun
{
    char32_t First;
    TMathVariant Variant;
};

// Runs of 52 Latin letters (A-Z, a-z).
constexpr TAlphanumericRun latinRuns[] = {
    {0x1D400, mvBold},          {0x1D434, mvItalic},          {0x1D468, mvBoldItalic},
    {0x1D49C, mvScript},        {0x1D4D0, mvBoldScript},      {0x1D504, mvFraktur},
    {0x1D538, mvDoubleStruck},  {0x1D56C, mvBoldFraktur},     {0x1D5A0, mvSansSerif},
    {0x1D5D4, mvBoldSansSerif}, {0x1D608, mvSansSerifItalic}, {0x1D63C, mvSansSerifBoldItalic},
    {0x1D670, mvMonospace},
};
// Runs of the 58 Greek positions.
constexpr TAlphanumericRun greekRuns[] = {
    {0x1D6A8, mvBold},
    {0x1D6E2, mvItalic},
    {0x1D71C, mvBoldItalic},
    {0x1D756, mvBoldSansSerif},
    {0x1D790, mvSansSerifBoldItalic},
};
// Runs of the ten digits.
constexpr TAlphanumericRun digitRuns[] = {
    {0x1D7CE, mvBold},          {0x1D7D8, mvDoubleStruck}, {0x1D7E2, mvSansSerif},
    {0x1D7EC, mvBoldSansSerif}, {0x1D7F6, mvMonospace},
};

// Char is the styled code point, Base the plain character it styles in Variant.
struct TLetterlikeRecord
{
    char32_t Char;
    char32_t Base;
    TMathVariant Variant;
};

// The characters Unicode placed outside the block: its holes are unassigned.
constexpr TLetterlikeRecord letterlikeRows[] = {
    {0x210E, 'h', mvItalic},          {0x212C, 'B', mvScript},          {0x2130, 'E', mvScript},
    {0x2131, 'F', mvScript},          {0x210B, 'H', mvScript},          {0x2110, 'I', mvScript},
    {0x2112, 'L', mvScript},          {0x2133, 'M', mvScript},          {0x211B, 'R', mvScript},
    {0x212F, 'e', mvScript},          {0x210A, 'g', mvScript},          {0x2134, 'o', mvScript},
    {0x212D, 'C', mvFraktur},         {0x210C, 'H', mvFraktur},         {0x2111, 'I', mvFraktur},
    {0x211C, 'R', mvFraktur},         {0x2128, 'Z', mvFraktur},         {0x2102, 'C', mvDoubleStruck},
    {0x210D, 'H', mvDoubleStruck},    {0x2115, 'N', mvDoubleStruck},    {0x2119, 'P', mvDoubleStruck},
    {0x211A, 'Q', mvDoubleStruck},    {0x211D, 'R', mvDoubleStruck},    {0x2124, 'Z', mvDoubleStruck},
    {0x213C, 0x03C0, mvDoubleStruck}, {0x213D, 0x03B3, mvDoubleStruck}, {0x213E, 0x0393, mvDoubleStruck},
    {0x213F, 0x03A0, mvDoubleStruck}, {0x2140, 0x03A3, mvDoubleStruck},
};

constexpr char32_t dotlessI = 0x0131;
constexpr char32_t dotlessJ = 0x0237;

// Yields the offset within any Latin run: A..Z give 0..25 and a..z give 26..51, so 'c' gives 28;
// any other code gives -1.
int LatinIndex(char32_t code)
{
    if (code >= 'A' && code <= 'Z')
        return int(code - 'A');
    if (code >= 'a' && code <= 'z')
        return int(code - 'a') + 26;
    return -1;
}

// Expects 0..51, the range that LatinIndex and the Latin run offsets produce.
char32_t LatinBase(int index)
{
    return index < 26 ? char32_t('A' + index) : char32_t('a' + index - 26);
}

// Searches mathGreekOrder linearly; the position is the offset within every Greek run, so U+03B1
// sits at 26.
int GreekIndex(char32_t code)
{
    const auto found = std::find(std::begin(mathGreekOrder), std::end(mathGreekOrder), code);
    return found == std::end(mathGreekOrder) ? -1 : int(found - std::begin(mathGreekOrder));
}

// Both fields must match because one base appears under several variants, e.g. 'H' as script,
// fraktur and double-struck.
const TLetterlikeRecord* LetterlikeOf(char32_t base, TMathVariant variant)
{
    for (const TLetterlikeRecord& row : letterlikeRows)
        if (row.Base == base && row.Variant == variant)
            return &row;
    return nullptr;
}

// Finds the Latin run that holds the code, then asks whether a letterlike row replaces that slot.
// U+1D455 is slot 33 ('h') of the italic run, which U+210E takes.
bool IsLetterlikeHole(char32_t code)
{
    for (const TAlphanumericRun& run : latinRuns)
        if (code >= run.First && code < run.First + 52)
            return LetterlikeOf(LatinBase(int(code - run.First)), run.Variant) != nullptr;
    return false;
}

// A template lets the three run arrays of different lengths share one lookup. It returns nullptr
// when the alphabet lacks the style, e.g. digits have no italic.
template <std::size_t N>
const TAlphanumericRun* RunOf(const TAlphanumericRun (&runs)[N], TMathVariant variant)
{
    for (const TAlphanumericRun& run : runs)
        if (run.Variant == variant)
            return &run;
    return nullptr;
}

} // namespace

// AUnits is 2 only for a high surrogate followed by a low one. A position out of range returns 0
// with AUnits 1, so a caller's loop still advances. A lone surrogate comes back as its own unit
// value.
char32_t GetCodePointAt(QStringView AText, qsizetype APosition, int& AUnits)
{
    AUnits = 1;
    if (APosition < 0 || APosition >= AText.size())
        return 0;
    const QChar unit = AText[APosition];
    if (unit.isHighSurrogate() && APosition + 1 < AText.size() && AText[APosition + 1].isLowSurrogate()) {
        AUnits = 2;
        return QChar::surrogateToUcs4(unit, AText[APosition + 1]);
    }
    return unit.unicode();
}

// True for digits, Latin letters, the capital and small Greek ranges and the listed extras, which
// are the plain characters the block has styled forms of.
bool HasMathVariantForms(char32_t ACode)
{
    if ((ACode >= '0' && ACode <= '9') || LatinIndex(ACode) >= 0)
        return true;
    if ((ACode >= 0x0391 && ACode <= 0x03A9) || (ACode >= 0x03B1 && ACode <= 0x03C9))
        return true;
    switch (ACode) {
    case 0x0131:
    case 0x0237:
    case 0x03D1:
    case 0x03D5:
    case 0x03D6:
    case 0x03DC:
    case 0x03DD:
    case 0x03F0:
    case 0x03F1:
    case 0x03F4:
    case 0x03F5:
    case 0x2202:
    case 0x2207:
        return true;
    default:
        return false;
    }
}

// Latin letters, small Greek and the listed small extras default to italic; digits, capital Greek
// and U+2202, U+2207 and U+03F4 stay normal.
TMathVariant GetDefaultCharVariant(char32_t ACode)
{
    if (LatinIndex(ACode) >= 0 || (ACode >= 0x03B1 && ACode <= 0x03C9))
        return mvItalic;
    switch (ACode) {
    case 0x0131:
    case 0x0237:
    case 0x03D1:
    case 0x03D5:
    case 0x03D6:
    case 0x03DC:
    case 0x03DD:
    case 0x03F0:
    case 0x03F1:
    case 0x03F5:
        return mvItalic;
    default:
        return mvNormal;
    }
}

// A plain character with styled forms decomposes to itself with mvDefault. A letterlike symbol
// decomposes through its row: U+2102 gives 'C' with mvDoubleStruck. Anything else returns false
// with ABase 0.
bool DecomposeLetterlikeChar(char32_t ACode, char32_t& ABase, TMathVariant& AVariant)
{
    ABase = 0;
    AVariant = mvDefault;
    if (HasMathVariantForms(ACode)) {
        ABase = ACode;
        return true;
    }
    for (const TLetterlikeRecord& row : letterlikeRows)
        if (row.Char == ACode) {
            ABase = row.Base;
            AVariant = row.Variant;
            return true;
        }
    return false;
}

// A hole in a Latin run returns false, since its letterlike character is the encoding; U+1D41A,
// slot 26 of the bold run, gives 'a' bold. The checks then cover the italic dotless pair, the
// Greek runs, the bold pair U+1D7CA/B and the digit runs; U+1D6C2 is slot 26 of the bold Greek
// run, so alpha bold.
bool DecomposeMathAlphanumeric(char32_t ACode, char32_t& ABase, TMathVariant& AVariant)
{
    for (const TAlphanumericRun& run : latinRuns)
        if (ACode >= run.First && ACode < run.First + 52) {
            if (IsLetterlikeHole(ACode))
                return false;
            ABase = LatinBase(int(ACode - run.First));
            AVariant = run.Variant;
            return true;
        }
    if (ACode == 0x1D6A4 || ACode == 0x1D6A5) {
        ABase = ACode == 0x1D6A4 ? dotlessI : dotlessJ;
        AVariant = mvItalic;
        return true;
    }
    for (const TAlphanumericRun& run : greekRuns)
        if (ACode >= run.First && ACode < run.First + std::size(mathGreekOrder)) {
            ABase = mathGreekOrder[ACode - run.First];
            AVariant = run.Variant;
            return true;
        }
    if (ACode == 0x1D7CA || ACode == 0x1D7CB) {
        ABase = ACode == 0x1D7CA ? 0x03DC : 0x03DD;
        AVariant = mvBold;
        return true;
    }
    for (const TAlphanumericRun& run : digitRuns)
        if (ACode >= run.First && ACode < run.First + 10) {
            ABase = char32_t('0' + (ACode - run.First));
            AVariant = run.Variant;
            return true;
        }
    return false;
}

// A base/variant pair that falls into a hole resolves through the letterlike row first, so 'h'
// italic yields U+210E rather than the hole's slot. A base with no run for the variant comes back
// unchanged: '5' italic finds no digit run and gives '5'.
char32_t ComposeMathChar(char32_t ABase, TMathVariant AVariant)
{
    if (AVariant == mvDefault || AVariant == mvDefaultBold || AVariant == mvNormal)
        return ABase;
    if (const TLetterlikeRecord* letterlike = LetterlikeOf(ABase, AVariant))
        return letterlike->Char;
    if (const int latin = LatinIndex(ABase); latin >= 0) {
        const TAlphanumericRun* run = RunOf(latinRuns, AVariant);
        return run ? run->First + char32_t(latin) : ABase;
    }
    if (ABase >= '0' && ABase <= '9') {
        const TAlphanumericRun* run = RunOf(digitRuns, AVariant);
        return run ? run->First + (ABase - '0') : ABase;
    }
    if (const int greek = GreekIndex(ABase); greek >= 0) {
        const TAlphanumericRun* run = RunOf(greekRuns, AVariant);
        return run ? run->First + char32_t(greek) : ABase;
    }
    if ((ABase == dotlessI || ABase == dotlessJ) && AVariant == mvItalic)
        return ABase == dotlessI ? 0x1D6A4 : 0x1D6A5;
    if ((ABase == 0x03DC || ABase == 0x03DD) && AVariant == mvBold)
        return ABase == 0x03DC ? 0x1D7CA : 0x1D7CB;
    return ABase;
}

// Characters without a styled form pass through. Composed results above U+FFFF become surrogate
// pairs, so "x" in italic grows to two units and the reserve is only a lower bound.
QString ApplyMathVariantToString(QStringView AText, TMathVariant AVariant)
{
    QString result;
    result.reserve(AText.size());
    for (qsizetype position = 0; position < AText.size();) {
        int units = 1;
        const char32_t code = GetCodePointAt(AText, position, units);
        const char32_t composed = ComposeMathChar(code, AVariant);
        // A lone surrogate from the input composes to itself and is written back as one unit.
        if (QChar::requiresSurrogates(composed)) {
            result += QChar(QChar::highSurrogate(composed));
            result += QChar(QChar::lowSurrogate(composed));
        } else {
            result += QChar(char16_t(composed));
        }
        position += units;
    }
    return result;
}

// Only the first UTF-16 unit is tested, so text starting with a styled letter from the block,
// which begins with a surrogate, gives false.
bool StartsWithLatinLetter(QStringView AText)
{
    return !AText.isEmpty() && LatinIndex(AText[0].unicode()) >= 0;
}
