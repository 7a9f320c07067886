/*
 * Reads style text into a TFontInfo and writes one back as style text. FontReader takes each known
 * declaration in text order from ForEachDeclaration, sets the font field, and collects the
 * properties named in FMarked, which then replaces ModifiedProperties. FontWriter writes only
 * properties marked in ModifiedProperties, skipping values equal to their default unless
 * AWriteDefaults is set. It builds the text in a stack buffer and turns it into a QString once.
 * ListLevelToStyleText builds the text of a list marker font directly and converts it to ANSI.
 */
#include "project/styles/QZFontStyleText.h"

#include "core/QZStrUtils.h"
#include "project/styles/QZAttrParser.h"
#include "project/styles/QZStyleColors.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"
#include "richtext/model/RVUnits.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>

using namespace rv;

namespace {

// Changes only the fields the declarations name; every other field of the wrapped font keeps its
// value.
class FontReader
{
public:
    explicit FontReader(TFontInfo& AFontInfo) : FFont(AFontInfo) {}

    void Apply(quint32 ATagID, QStringView AValue);
    const TRVFontInfoProperties& Marked() const { return FMarked; }

private:
    void ApplyFontName(QStringView AValue);
    void ApplyStyle(TFontStyle AStyle, bool AOn, TRVFontInfoProperty AProperty);
    void ApplyDecorations(const QByteArray& AValue);
    void MarkDecoration(bool AOn, bool AWasOn, TRVFontInfoProperty AProperty);
    void ApplyVerticalAlign(const QByteArray& AValue);

    TFontInfo& FFont;
    TRVFontInfoProperties FMarked;
};

void FontReader::Apply(quint32 ATagID, QStringView AValue)
{
    // The value is converted to code page bytes once, and those bytes stay valid for the whole
    // switch.
    const TQZDeclarationBytes bytes(AValue);
    const QByteArray& value = bytes.Bytes();
    switch (ATagID) {
    case xa::BackgroundColor:
        // "transparent" means no color; any other text goes to StrToColorDef with the current back
        // color as its fallback.
        FFont.BackColor = SameKeyword(value, "transparent") ? clNone : StrToColorDef(value, FFont.BackColor);
        FMarked.Include(rvfiBackColor);
        return;
    case xa::FontFamily:
        ApplyFontName(AValue);
        return;
    case xa::FontSize:
        // The size is marked only when the result is not 0, so an unreadable size on a font of
        // size 0 stays unmarked.
        FFont.Size = ParsePointSizeDef(value, FFont.Size);
        if (FFont.Size != 0)
            FMarked.Include(rvfiSize);
        return;
    case xa::FontWeight:
        // Any value other than the keyword "bold" clears bold, so "700" turns it off; font-style
        // works the same way with "italic".
        ApplyStyle(fsBold, SameKeyword(value, "bold"), rvfiBold);
        return;
    case xa::FontStyle:
        ApplyStyle(fsItalic, SameKeyword(value, "italic"), rvfiItalic);
        return;
    case xa::TextDecoration:
        ApplyDecorations(value);
        return;
    case xa::TextTransform:
        FFont.StyleEx.SetIncluded(rvfsAllCaps, SameKeyword(value, "uppercase"));
        FMarked.Include(rvfiAllCaps);
        return;
    case xa::VerticalAlign:
        ApplyVerticalAlign(value);
        return;
    case xa::Color:
        FFont.Color = StrToColorDef(value, FFont.Color);
        FMarked.Include(rvfiColor);
        return;
    case xa::LetterSpacing:
        // Letter spacing is read in pixels (0 when unreadable) and stored in units.
        FFont.CharSpacing = PixelsToUnits(ParseIntDef(value, 0));
        FMarked.Include(rvfiCharSpacing);
        return;
    case xa::LetterScaling:
        // A scaling percent is rounded to a whole number; when unreadable it falls back to 100.
        FFont.CharScale = RoundToInt(ParsePercentDef(value, 100));
        FMarked.Include(rvfiCharScale);
        return;
    default:
        return;
    }
}

void FontReader::ApplyFontName(QStringView AValue)
{
    // Quotes are removed and one leading '@' is dropped. An empty name is still stored but not
    // marked.
    QString name = UnquoteValue(AValue.toString());
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    FFont.FontName = name;
    if (!name.isEmpty())
        FMarked.Include(rvfiFontName);
}

void FontReader::ApplyStyle(TFontStyle AStyle, bool AOn, TRVFontInfoProperty AProperty)
{
    FFont.Style.SetIncluded(AStyle, AOn);
    FMarked.Include(AProperty);
}

// Each blank-separated word is a decoration of its own, so the writer's
// combined value ("underline line-through") reads back whole.
void FontReader::ApplyDecorations(const QByteArray& AValue)
{
    // simplified() collapses runs of blanks, so splitting on a single space yields just the words.
    const QList<QByteArray> words = AValue.simplified().split(' ');
    const auto named = [&words](const char* AKeyword) {
        return std::any_of(words.begin(), words.end(),
                           [AKeyword](const QByteArray& AWord) { return SameKeyword(AWord, AKeyword); });
    };
    const bool underline = named("underline");
    const bool strikeOut = named("line-through");
    const bool overline = named("overline");
    // Marks are taken before the style changes, so a decoration that was on and is now cleared is
    // still marked. A font with underline given "line-through" marks both underline and strikeout.
    MarkDecoration(underline, FFont.Style.Contains(fsUnderline), rvfiUnderline);
    MarkDecoration(strikeOut, FFont.Style.Contains(fsStrikeOut), rvfiStrikeout);
    MarkDecoration(overline, FFont.StyleEx.Contains(rvfsOverline), rvfiOverline);
    FFont.Style.SetIncluded(fsUnderline, underline);
    FFont.Style.SetIncluded(fsStrikeOut, strikeOut);
    FFont.StyleEx.SetIncluded(rvfsOverline, overline);
    // "none" marks underline even when no decoration was on, so the clearing is recorded.
    if (SameKeyword(AValue, "none"))
        FMarked.Include(rvfiUnderline);
}

// A decoration is marked when it is set now or was set before.
void FontReader::MarkDecoration(bool AOn, bool AWasOn, TRVFontInfoProperty AProperty)
{
    if (AOn || AWasOn)
        FMarked.Include(AProperty);
}

void FontReader::ApplyVerticalAlign(const QByteArray& AValue)
{
    // "super" gives a shift of 40 and "sub" one of -40; any other value resets it to 0. The shift
    // is marked in every case.
    if (SameKeyword(AValue, "super"))
        FFont.VShift = 40;
    else if (SameKeyword(AValue, "sub"))
        FFont.VShift = -40;
    else
        FFont.VShift = 0;
    FMarked.Include(rvfiVShift);
}

class FontWriter
{
public:
    FontWriter(const TFontInfo& AFontInfo, bool AWriteDefaults) : FFont(AFontInfo), FDefaults(AWriteDefaults)
    {}

    void Write();
    // Result copies the buffer into a new QString; Write must run before it.
    QString Result() const { return QString(reinterpret_cast<const QChar*>(FText.data()), FText.size()); }

private:
    bool Marked(TRVFontInfoProperty AProperty) const { return FFont.ModifiedProperties.Contains(AProperty); }
    // A marked property is written when its value is not the default, or always with defaults.
    bool Shown(bool AMarked, bool ANotDefault) const { return AMarked && (ANotDefault || FDefaults); }
    // The text grows on the stack and becomes a string once: appending to a QString
    // costs a call per piece.
    void Append(QLatin1StringView AText)
    {
        for (const char ch : AText)
            FText.append(uchar(ch));
    }
    void Start(const char* AName)
    {
        Append(QLatin1StringView(AName));
        FText.append(u':');
    }
    void End() { Append(QLatin1StringView("; ")); }
    void Add(const char* AName, const char* AValue)
    {
        Start(AName);
        Append(QLatin1StringView(AValue));
        End();
    }
    void AddNumber(const char* AName, int AValue, const char* AUnit)
    {
        Start(AName);
        char digits[16];
        // An int needs at most 11 characters, so the 16-character buffer always holds it.
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, AValue);
        Append(QLatin1StringView(digits, end.ptr - digits));
        Append(QLatin1StringView(AUnit));
        End();
    }
    void AddColor(const char* AName, TColor AColor)
    {
        Start(AName);
        char text[kCSSColorLength];
        // The color text is appended at exactly kCSSColorLength characters, so WriteCSSColor must
        // fill that many.
        WriteCSSColor(AColor, text);
        Append(QLatin1StringView(text, kCSSColorLength));
        End();
    }
    void AppendFontName(const QString& AName);
    void WriteDecorations();
    void WriteVerticalAlign();

    const TFontInfo& FFont;
    bool FDefaults;
    QVarLengthArray<char16_t, 320> FText;
};

QString QuotedFontName(const QString& AName)
{
    // Only names with a blank get single quotes: Times New Roman becomes 'Times New Roman'.
    return AName.contains(u' ') ? u'\'' + AName + u'\'' : AName;
}

void FontWriter::AppendFontName(const QString& AName)
{
    const bool quoted = AName.contains(u' ');
    if (quoted)
        FText.append(u'\'');
    FText.append(reinterpret_cast<const char16_t*>(AName.constData()), AName.size());
    if (quoted)
        FText.append(u'\'');
}

void FontWriter::Write()
{
    const bool bold = FFont.Style.Contains(fsBold);
    const bool italic = FFont.Style.Contains(fsItalic);
    const bool allCaps = FFont.StyleEx.Contains(rvfsAllCaps);
    // Name and size are written whenever marked, with no default check.
    if (Marked(rvfiFontName)) {
        Start("font-family");
        AppendFontName(FFont.FontName);
        End();
    }
    if (Marked(rvfiSize))
        AddNumber("font-size", FFont.Size, "pt");
    if (Shown(Marked(rvfiBold), bold))
        Add("font-weight", bold ? "bold" : "normal");
    if (Shown(Marked(rvfiItalic), italic))
        Add("font-style", italic ? "italic" : "normal");
    WriteDecorations();
    if (Shown(Marked(rvfiAllCaps), allCaps))
        Add("text-transform", allCaps ? "uppercase" : "none");
    WriteVerticalAlign();
    // This branch writes clNone only when defaults are on, and then it writes an empty value:
    // "color:; ".
    if (Shown(Marked(rvfiColor), FFont.Color != clNone)) {
        if (FFont.Color == clNone)
            Add("color", "");
        else
            AddColor("color", FFont.Color);
    }
    if (Shown(Marked(rvfiBackColor), FFont.BackColor != clNone)) {
        if (FFont.BackColor == clNone)
            Add("background-color", "transparent");
        else
            AddColor("background-color", FFont.BackColor);
    }
    // A spacing of 0 is written as "normal" only with defaults on; other values go back to pixels.
    if (Shown(Marked(rvfiCharSpacing), FFont.CharSpacing != 0)) {
        if (FFont.CharSpacing == 0)
            Add("letter-spacing", "normal");
        else
            AddNumber("letter-spacing", UnitsToPixels(FFont.CharSpacing), "px");
    }
    // With defaults on, a scale of 100 still gives "letter-scaling:100%; ".
    if (Shown(Marked(rvfiCharScale), FFont.CharScale != 100))
        AddNumber("letter-scaling", FFont.CharScale, "%");
}

void FontWriter::WriteDecorations()
{
    const bool underline = FFont.Style.Contains(fsUnderline);
    const bool strikeOut = FFont.Style.Contains(fsStrikeOut);
    const bool overline = FFont.StyleEx.Contains(rvfsOverline);
    const bool any = underline || strikeOut || overline;
    const bool marked = Marked(rvfiUnderline) || Marked(rvfiStrikeout) || Marked(rvfiOverline);
    // Any of the three decoration marks is enough to write all three, as one declaration.
    if (!Shown(marked, any))
        return;
    Start("text-decoration");
    // "none" appears only when no decoration is on. Words are joined by single blanks, so
    // underline plus overline gives "underline overline".
    if (!any)
        Append(QLatin1StringView("none"));
    const char* separator = "";
    for (const auto& [on, word] : {std::pair{underline, "underline"}, std::pair{strikeOut, "line-through"},
                                   std::pair{overline, "overline"}}) {
        if (on) {
            Append(QLatin1StringView(separator));
            Append(QLatin1StringView(word));
            separator = " ";
        }
    }
    End();
}

void FontWriter::WriteVerticalAlign()
{
    const bool marked = Marked(rvfiVShift) || Marked(rvfiSubSuperScriptType);
    if (!Shown(marked, FFont.VShift != 0 || FFont.SubSuperScriptType != rvsssNormal))
        return;
    const char* position = "baseline";
    // The sub/superscript type takes precedence over VShift, so a subscript with VShift 10 writes
    // "sub". "baseline" is written only when both are neutral and defaults are on.
    if (FFont.SubSuperScriptType == rvsssSubscript)
        position = "sub";
    else if (FFont.SubSuperScriptType == rvsssSuperScript)
        position = "super";
    else if (FFont.VShift > 0)
        position = "super";
    else if (FFont.VShift < 0)
        position = "sub";
    Add("vertical-align", position);
}

} // namespace

void StyleTextToFontInfo(QStringView AStyleText, TFontInfo& AFontInfo)
{
    FontReader reader(AFontInfo);
    // Declarations apply in text order, so a later one for the same property overrides an earlier
    // one.
    ForEachDeclaration(AStyleText,
                       [&reader](quint32 ATagID, QStringView AValue) { reader.Apply(ATagID, AValue); });
    // The marked set replaces ModifiedProperties whole, so marks from before the call are lost.
    AFontInfo.ModifiedProperties = reader.Marked();
}

void FontInfoToStyleText(const TFontInfo& AFontInfo, bool AWriteDefaults, QString& AResult)
{
    FontWriter writer(AFontInfo, AWriteDefaults);
    writer.Write();
    AResult = writer.Result();
}

void ListLevelToStyleText(const TRVListLevel& ALevel, QByteArray& AResult)
{
    const TRVMarkerFont& font = ALevel.Font;
    // Family and size are always written; bold, italic, decorations and color only when set. The
    // text then goes to ANSI through UnicodeToAnsi.
    QString text = QLatin1String("font-family:") + QuotedFontName(font.Name) + QLatin1String("; ") +
                   QLatin1String("font-size:") + QString::number(font.Size) + QLatin1String("pt; ");
    if (font.Style.Contains(fsBold))
        text += QLatin1String("font-weight:bold; ");
    if (font.Style.Contains(fsItalic))
        text += QLatin1String("font-style:italic; ");
    QStringList decorations;
    if (font.Style.Contains(fsUnderline))
        decorations.append(QStringLiteral("underline"));
    if (font.Style.Contains(fsStrikeOut))
        decorations.append(QStringLiteral("line-through"));
    if (!decorations.isEmpty())
        text += QLatin1String("text-decoration:") + decorations.join(u' ') + QLatin1String("; ");
    if (font.Color != clNone)
        text +=
            QLatin1String("color:") + QString::fromLatin1(ColorToCSSText(font.Color)) + QLatin1String("; ");
    AResult = UnicodeToAnsi(text);
}
