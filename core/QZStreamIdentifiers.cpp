/*
 * Maps colour and font character-set values to their stored identifier names and back, using two
 * fixed tables of name/value pairs. NameOf and ValueOf scan a table in declaration order and
 * return nullopt when nothing matches, which callers take as the cue to store the plain integer.
 * The colour functions pass values through 32 bits so that negative system colours and their
 * unsigned table entries meet: ColorToIdent reads the value as unsigned, IdentToColor hands it
 * back signed.
 */
#include "core/QZStreamIdentifiers.h"

#include <span>

namespace {

// One identifier and the value it is stored for; both tables are scanned from first entry to last.
struct TNamedValue
{
    const char* name;
    qint64 value;
};

// Table entries built on this base stay unsigned 32-bit values here; IdentToColor turns them into
// the negative numbers callers work with.
constexpr qint64 SystemColorBase = 0xFF000000;

constexpr TNamedValue StreamColorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", SystemColorBase + 0},
    {"clBackground", SystemColorBase + 1},
    {"clActiveCaption", SystemColorBase + 2},
    {"clInactiveCaption", SystemColorBase + 3},
    {"clMenu", SystemColorBase + 4},
    {"clWindow", SystemColorBase + 5},
    {"clWindowFrame", SystemColorBase + 6},
    {"clMenuText", SystemColorBase + 7},
    {"clWindowText", SystemColorBase + 8},
    {"clCaptionText", SystemColorBase + 9},
    {"clActiveBorder", SystemColorBase + 10},
    {"clInactiveBorder", SystemColorBase + 11},
    {"clAppWorkSpace", SystemColorBase + 12},
    {"clHighlight", SystemColorBase + 13},
    {"clHighlightText", SystemColorBase + 14},
    {"clBtnFace", SystemColorBase + 15},
    {"clBtnShadow", SystemColorBase + 16},
    {"clGrayText", SystemColorBase + 17},
    {"clBtnText", SystemColorBase + 18},
    {"clInactiveCaptionText", SystemColorBase + 19},
    {"clBtnHighlight", SystemColorBase + 20},
    {"cl3DDkShadow", SystemColorBase + 21},
    {"cl3DLight", SystemColorBase + 22},
    {"clInfoText", SystemColorBase + 23},
    {"clInfoBk", SystemColorBase + 24},
    {"clHotLight", SystemColorBase + 26},
    {"clGradientActiveCaption", SystemColorBase + 27},
    {"clGradientInactiveCaption", SystemColorBase + 28},
    {"clMenuHighlight", SystemColorBase + 29},
    {"clMenuBar", SystemColorBase + 30},
};

constexpr TNamedValue StreamCharsetNames[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},      {"BALTIC_CHARSET", 186},  {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},  {"OEM_CHARSET", 255},
};

// Returns the first entry whose value matches, so a value listed twice would always yield the
// earlier name.
std::optional<QByteArray> NameOf(std::span<const TNamedValue> ATable, qint64 AValue)
{
    for (const TNamedValue& entry : ATable)
        if (entry.value == AValue)
            return QByteArray(entry.name);
    return std::nullopt;
}

// Identifiers compare without case, as the platform's reader does.
std::optional<qint64> ValueOf(std::span<const TNamedValue> ATable, const QByteArray& AName)
{
    for (const TNamedValue& entry : ATable)
        if (AName.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.value;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> ColorToIdent(qint64 AColor)
{
    // Example: AColor -16777211 becomes quint32 0xFF000005 and matches "clWindow"; a positive
    // 0x0000FF passes unchanged and finds "clRed".
    return NameOf(StreamColorNames, qint64(quint32(AColor)));
}

std::optional<qint64> IdentToColor(const QByteArray& AName)
{
    // Colours are signed 32-bit values; system colours are negative.
    const std::optional<qint64> color = ValueOf(StreamColorNames, AName);
    if (!color)
        return std::nullopt;
    // Example: "clWindow" gives 0xFF000005, which as qint32 is -16777211, the value ColorToIdent
    // accepts back; entries below 0x80000000, such as clDefault's 0x20000000, stay positive.
    return qint64(qint32(quint32(*color)));
}

std::optional<QByteArray> CharsetToIdent(qint64 ACharset)
{
    // Character sets are matched as given, with no 32-bit folding, so a negative or larger value
    // finds no name.
    return NameOf(StreamCharsetNames, ACharset);
}

std::optional<qint64> IdentToCharset(const QByteArray& AName)
{
    return ValueOf(StreamCharsetNames, AName);
}
