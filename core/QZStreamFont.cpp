/*
 * Builds the property tables of fonts and wide line lists and reports changes to owners through
 * OnChange. Each font field read from a record passes through a setter that assigns it and then
 * calls OnChange, so reading a font fires it once per stored field, while Assign and SetSize fire
 * it once.
 */
#include "core/QZStreamFont.h"

#include "core/delphi/Rounding.h"

namespace {

constexpr int FontPixelsPerInch = 96;

// Turns a pointer to a TStreamFont field into a table entry; ints and enumerations travel as
// qint64.
template <class V>
TStreamProperty FontProperty(const char* AName, TStreamPropertyKind AKind, V TStreamFont::*AField,
                             std::optional<qint64> ADefault = std::nullopt, QByteArrayList ANames = {})
{
    return StreamProperty<TStreamFont, V>(
        AName, AKind, [AField](const TStreamFont& AFont) { return AFont.*AField; },
        [AField](TStreamFont& AFont, V AValue) {
            AFont.*AField = AValue;
            if (AFont.OnChange)
                AFont.OnChange();
        },
        ADefault, std::move(ANames));
}

} // namespace

const TStreamProperties& TStreamFont::StreamProperties() const
{
    using Kind = TStreamPropertyKind;
    // Table order is stream order. Orientation, Pitch and Quality are left out at their defaults;
    // Name only when empty; Charset, Color, Height and Style are always written, Style even with
    // no bit set.
    static const TStreamProperties properties = {
        FontProperty("Charset", Kind::Charset, &TStreamFont::Charset),
        FontProperty("Color", Kind::Color, &TStreamFont::Color),
        FontProperty("Height", Kind::Integer, &TStreamFont::Height),
        FontProperty("Name", Kind::WideString, &TStreamFont::Name),
        FontProperty("Orientation", Kind::Integer, &TStreamFont::Orientation, 0),
        FontProperty("Pitch", Kind::Enumeration, &TStreamFont::Pitch, fpDefault,
                     {"fpDefault", "fpVariable", "fpFixed"}),
        FontProperty("Style", Kind::Set, &TStreamFont::Style, std::nullopt,
                     {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}),
        FontProperty("Quality", Kind::Enumeration, &TStreamFont::Quality, fqDefault,
                     {"fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased", "fqClearType",
                      "fqClearTypeNatural"}),
    };
    return properties;
}

bool TStreamFont::operator==(const TStreamFont& AOther) const
{
    return Charset == AOther.Charset && Color == AOther.Color && Height == AOther.Height &&
           Name == AOther.Name && Orientation == AOther.Orientation && Pitch == AOther.Pitch &&
           Style == AOther.Style && Quality == AOther.Quality;
}

int TStreamFont::Size() const
{
    // A negative height is a character height in pixels: -16 gives 16*72/96 = 12 points.
    return -delphi::MulDiv(Height, 72, FontPixelsPerInch);
}

void TStreamFont::SetSize(int APoints)
{
    // The reverse: 12 points gives -(12*96/72) = -16.
    Height = -delphi::MulDiv(APoints, FontPixelsPerInch, 72);
    Changed();
}

void TStreamFont::Assign(const TStreamFont& ASource)
{
    Charset = ASource.Charset;
    Color = ASource.Color;
    Height = ASource.Height;
    Name = ASource.Name;
    Orientation = ASource.Orientation;
    Pitch = ASource.Pitch;
    Style = ASource.Style;
    Quality = ASource.Quality;
    Changed();
}

void TStreamFont::Changed()
{
    if (OnChange)
        OnChange();
}

const TStreamProperties& TStreamWideStrings::StreamProperties() const
{
    using Kind = TStreamPropertyKind;
    // All four entries share this getter and setter, so whichever form appears last in a record
    // sets Lines.
    const auto get = [](const TStreamWideStrings& AStrings) {
        return AStrings.Lines;
    };
    const auto set = [](TStreamWideStrings& AStrings, QStringList ALines) {
        AStrings.SetLines(ALines);
    };
    // Only "WideStrings" is written; the other forms are read.
    const auto lines = [&](const char* AName, Kind AKind) {
        TStreamProperty property = StreamProperty<TStreamWideStrings, QStringList>(AName, AKind, get, set);
        property.Published = false;
        // Every entry is unpublished, and only "WideStrings" read as wide text is stored.
        property.Stored = AKind == Kind::WideLines && qstrcmp(AName, "WideStrings") == 0;
        return property;
    };
    static const TStreamProperties properties = {
        lines("WideStrings", Kind::WideLines),
        lines("Strings", Kind::WideLines),
        lines("WideStringsW", Kind::WideLinesUTF8),
        lines("WideStrings_UTF7", Kind::WideLinesUTF7),
    };
    return properties;
}

void TStreamWideStrings::SetLines(const QStringList& ALines)
{
    Lines = ALines;
    if (OnChange)
        OnChange();
}
