/*
 * Describes how each template property maps onto a field of a font or paragraph style. Each row
 * pairs a template index with a style property and two lambdas that read the field as text and
 * write it back from text. TemplateText and RawFromTemplate then convert lengths between document
 * units and pixels, and pick one side's bit out of the template's side mask. FontRows and ParaRows
 * build their tables on the first call and return the same vectors afterwards.
 */
#include "project/styles/QZRVStyleRows.h"

#include "core/delphi/FloatText.h"
#include "richtext/model/RVUnits.h"

using namespace rv;

namespace {

// Booleans are stored as "1" and "0".
QString BoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
// Only exactly "1" counts as true; "true" or "2" are false.
bool IsOne(const QString& text)
{
    return text == QLatin1String("1");
}
// Text that is not an integer reads as 0.
int IntOf(const QString& text)
{
    return delphi::StrToIntDef(text, 0);
}
QString IntText(int value)
{
    return delphi::IntToStr(value);
}

// Sets or clears one member of a set according to on.
template <class TSet, class TMember> void Toggle(TSet& set, TMember member, bool on)
{
    if (on)
        set.Include(member);
    else
        set.Exclude(member);
}

// An integer or enumeration field of the style itself.
template <class TProperty, class TStyle, class TField>
TQZStyleRow<TStyle, TProperty> FieldRow(int index, TProperty property, TField TStyle::*field,
                                        bool length = false)
{
    // The field is read and written through int, so enumerations and colors travel as their
    // integer value.
    return {index, property, [field](const TStyle& s) { return IntText(int(s.*field)); },
            [field](TStyle& s, const QString& v) { s.*field = TField(IntOf(v)); }, length};
}

// An integer or enumeration field of a paragraph's border or background.
template <class TPart, class TField>
TQZParaRow BorderRow(int index, TRVParaInfoProperty property, TPart TParaInfo::*part, TField TPart::*field,
                     bool length = false)
{
    // Marks the row as part of the border group; the row reaches a field nested one level down,
    // such as p.Border.Width.
    return {index,
            property,
            [part, field](const TParaInfo& p) { return IntText(int(p.*part.*field)); },
            [part, field](TParaInfo& p, const QString& v) { p.*part.*field = TField(IntOf(v)); },
            length,
            -1,
            true};
}

TQZFontRow FontStyleRow(int index, TRVFontInfoProperty property, TFontStyle style)
{
    return {index, property, [style](const TFontInfo& f) { return BoolText(f.Style.Contains(style)); },
            [style](TFontInfo& f, const QString& v) {
                Toggle(f.Style, style, IsOne(v));
            }};
}

TQZFontRow StyleExRow(int index, TRVFontInfoProperty property, TRVFontStyleEx style)
{
    return {index, property, [style](const TFontInfo& f) { return BoolText(f.StyleEx.Contains(style)); },
            [style](TFontInfo& f, const QString& v) {
                Toggle(f.StyleEx, style, IsOne(v));
            }};
}

// The font name is passed through unchanged, with no length conversion.
TQZFontRow FontNameRow()
{
    const auto read = [](const TFontInfo& f) {
        return f.FontName;
    };
    const auto write = [](TFontInfo& f, const QString& v) {
        f.FontName = v;
    };
    return {TQZRVStyleTemplate::piFontname, rvfiFontName, read, write};
}

TQZParaRow OptionRow(int index, TRVParaInfoProperty property, TRVParaOption option)
{
    return {index, property, [option](const TParaInfo& p) { return BoolText(p.Options.Contains(option)); },
            [option](TParaInfo& p, const QString& v) {
                Toggle(p.Options, option, IsOne(v));
            }};
}

TQZParaRow OffsetRow(TRVParaInfoProperty property, int TRVRect::*side)
{
    // All four offset rows share the single BorderOffset index, so one template value, in pixels,
    // sets the offset of every side.
    return {TQZRVStyleTemplate::piBorderOffset,
            property,
            [side](const TParaInfo& p) { return IntText(p.Border.BorderOffsets.*side); },
            [side](TParaInfo& p, const QString& v) { p.Border.BorderOffsets.*side = IntOf(v); },
            true,
            -1,
            true};
}

TQZParaRow SideRow(TRVParaInfoProperty property, bool TRVBooleanRect::*side, int bit)
{
    // All four side rows share the BorderSides index; each row reads its own bit of that value.
    return {TQZRVStyleTemplate::piBorderSides,
            property,
            [side](const TParaInfo& p) { return BoolText(p.Border.VisibleBorders.*side); },
            [side](TParaInfo& p, const QString& v) { p.Border.VisibleBorders.*side = IsOne(v); },
            false,
            bit,
            true};
}

} // namespace

template <class TStyle, class TProperty>
QString TQZStyleRow<TStyle, TProperty>::TemplateText(const TStyle& AStyle) const
{
    // Length rows turn the field's units into pixels, so a width held in units is shown as
    // UnitsToPixels of it; other rows return the raw text.
    const QString raw = Read(AStyle);
    return Length ? IntText(UnitsToPixels(IntOf(raw))) : raw;
}

template <class TStyle, class TProperty>
QString TQZStyleRow<TStyle, TProperty>::RawFromTemplate(const QString& ATemplateText) const
{
    // Example: a sides mask of "5" gives "1" for bit 0 (left), "0" for bit 1 (top) and "1" for bit
    // 2 (right).
    if (SideBit >= 0)
        return BoolText((IntOf(ATemplateText) >> SideBit) & 1);
    return Length ? IntText(PixelsToUnits(IntOf(ATemplateText))) : ATemplateText;
}

// The member functions are defined here, so both row types are instantiated explicitly for other
// files to link against.
template struct TQZStyleRow<TFontInfo, TRVFontInfoProperty>;
template struct TQZStyleRow<TParaInfo, TRVParaInfoProperty>;

const std::vector<TQZFontRow>& FontRows()
{
    using T = TQZRVStyleTemplate;
    // Built on the first call and kept for the rest of the program.
    static const std::vector<TQZFontRow> rows = {
        FontNameRow(),
        FieldRow(T::piSize, rvfiSize, &TFontInfo::Size),
        FieldRow(T::piCharset, rvfiCharset, &TFontInfo::Charset),
        FontStyleRow(T::piBold, rvfiBold, fsBold),
        FontStyleRow(T::piItalic, rvfiItalic, fsItalic),
        FontStyleRow(T::piUnderline, rvfiUnderline, fsUnderline),
        FontStyleRow(T::piStrikeOut, rvfiStrikeout, fsStrikeOut),
        FieldRow(T::piVShift, rvfiVShift, &TFontInfo::VShift),
        FieldRow(T::piColor, rvfiColor, &TFontInfo::Color),
        FieldRow(T::piBackColor, rvfiBackColor, &TFontInfo::BackColor),
        StyleExRow(T::piAllCaps, rvfiAllCaps, rvfsAllCaps),
        FieldRow(T::piCharscale, rvfiCharScale, &TFontInfo::CharScale),
        FieldRow(T::piCharspacing, rvfiCharSpacing, &TFontInfo::CharSpacing, true),
    };
    return rows;
}

const std::vector<TQZParaRow>& ParaRows()
{
    using T = TQZRVStyleTemplate;
    // The tab row is not a length row, because its text already carries positions in pixels.
    static const std::vector<TQZParaRow> rows = {
        FieldRow(T::piLeftIndent, rvpiLeftIndent, &TParaInfo::LeftIndent, true),
        FieldRow(T::piFirstIndent, rvpiFirstIndent, &TParaInfo::FirstIndent, true),
        FieldRow(T::piRightIndent, rvpiRightIndent, &TParaInfo::RightIndent, true),
        {T::piTabs, rvpiTabs, [](const TParaInfo& p) { return TabsToTemplateText(p.Tabs); },
         [](TParaInfo& p, const QString& v) {
             TemplateTextToTabs(v, p.Tabs);
         }},
        FieldRow(T::piSpaceBefore, rvpiSpaceBefore, &TParaInfo::SpaceBefore, true),
        FieldRow(T::piSpaceAfter, rvpiSpaceAfter, &TParaInfo::SpaceAfter, true),
        FieldRow(T::piAlignment, rvpiAlignment, &TParaInfo::Alignment),
        FieldRow(T::piLineSpacing, rvpiLineSpacing, &TParaInfo::LineSpacing),
        OptionRow(T::piNoWrap, rvpiNoWrap, rvpaoNoWrap),
        OptionRow(T::piKeepLinesTogether, rvpiKeepLinesTogether, rvpaoKeepLinesTogether),
        OptionRow(T::piKeepWithNext, rvpiKeepWithNext, rvpaoKeepWithNext),
        BorderRow(T::piParaColor, rvpiBackground_Color, &TParaInfo::Background, &TRVBackgroundRect::Color),
        BorderRow(T::piBorderStyle, rvpiBorder_Style, &TParaInfo::Border, &TRVBorder::Style),
        BorderRow(T::piBorderColor, rvpiBorder_Color, &TParaInfo::Border, &TRVBorder::Color),
        BorderRow(T::piBorderWidth, rvpiBorder_Width, &TParaInfo::Border, &TRVBorder::Width, true),
        OffsetRow(rvpiBorder_BO_Left, &TRVRect::Left),
        OffsetRow(rvpiBorder_BO_Top, &TRVRect::Top),
        OffsetRow(rvpiBorder_BO_Right, &TRVRect::Right),
        OffsetRow(rvpiBorder_BO_Bottom, &TRVRect::Bottom),
        SideRow(rvpiBorder_Vis_Left, &TRVBooleanRect::Left, 0),
        SideRow(rvpiBorder_Vis_Top, &TRVBooleanRect::Top, 1),
        SideRow(rvpiBorder_Vis_Right, &TRVBooleanRect::Right, 2),
        SideRow(rvpiBorder_Vis_Bottom, &TRVBooleanRect::Bottom, 3),
    };
    return rows;
}

QString TabsToTemplateText(const TRVTabInfos& ATabs)
{
    QStringList entries;
    for (int i = 0; i < ATabs.Count(); ++i) {
        const TRVTabInfo& tab = ATabs[i];
        // Example: a right tab at 20 pixels with leader "." becomes "20,a,." where a is the
        // alignment's integer value.
        entries.append(IntText(UnitsToPixels(tab.Position)) + QLatin1Char(',') + IntText(tab.Align) +
                       QLatin1Char(',') + tab.Leader);
    }
    return entries.join(QLatin1Char('\t'));
}

// Entries without a position of at least one pixel are skipped.
void TemplateTextToTabs(const QString& AText, TRVTabInfos& ATabs)
{
    // The list is replaced; text with no valid entry leaves it empty.
    ATabs.Clear();
    for (const QString& entry : AText.split(QLatin1Char('\t'))) {
        const int firstComma = entry.indexOf(QLatin1Char(','));
        if (firstComma < 0)
            continue;
        const int position = IntOf(entry.left(firstComma));
        // The position is still in pixels here and is checked before conversion to units.
        if (position < 1)
            continue;
        const QString rest = entry.mid(firstComma + 1);
        const int secondComma = rest.indexOf(QLatin1Char(','));
        // Only the first two commas split an entry, so the leader may itself contain commas.
        const QString align = secondComma < 0 ? rest : rest.left(secondComma);
        const QString leader = secondComma < 0 ? QString() : rest.mid(secondComma + 1);
        // Example: "20,2,-" adds a stop at 20 pixels converted to units, with alignment value 2
        // and leader "-".
        ATabs.Add(PixelsToUnits(position), TRVTabAlign(IntOf(align)), leader);
    }
}
