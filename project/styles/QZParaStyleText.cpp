/*
 * Converts paragraph styles to and from CSS-like style text. StyleTextToParaInfo feeds each
 * declaration of the text to a ParaReader, which sets the matching TParaInfo field and records the
 * property in its marked set; that set then replaces the paragraph's ModifiedProperties.
 * ParaInfoToStyleText runs a ParaWriter, which emits a fixed sequence of "name:value; " pairs for
 * the modified properties only. Lengths are converted from pixels to document units on reading and
 * back to pixels on writing.
 */
#include "project/styles/QZParaStyleText.h"

#include "core/QZStrUtils.h"
#include "core/QZTrim.h"
#include "core/delphi/Format.h"
#include "platform/codepage/CodePage.h"
#include "project/styles/QZAttrParser.h"
#include "project/styles/QZStyleColors.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"
#include "richtext/model/RVUnits.h"

#include <algorithm>
#include <utility>

using namespace rv;

namespace {

// The four padding offsets, which a padding declaration sets and marks together.
const TRVParaInfoProperties kBorderOffsets{rvpiBorder_BO_Left, rvpiBorder_BO_Top, rvpiBorder_BO_Right,
                                           rvpiBorder_BO_Bottom};
// The four visible-side flags, which are all shown and marked whenever a border color, style or
// width is given.
const TRVParaInfoProperties kBorderSides{rvpiBorder_Vis_Left, rvpiBorder_Vis_Top, rvpiBorder_Vis_Right,
                                         rvpiBorder_Vis_Bottom};

// Applies one declaration at a time to the referenced paragraph, which must outlive the reader.
// Fields not named in the text keep their old values; only the marked set records what changed.
class ParaReader
{
public:
    explicit ParaReader(TParaInfo& AParaInfo) : FPara(AParaInfo) {}

    void Apply(quint32 ATagID, const QByteArray& AValue);
    const TRVParaInfoProperties& Marked() const { return FMarked; }

private:
    void ApplyTabs(const QByteArray& AValue);
    void AddTabStop(const QByteArray& AEntry);
    void ApplyBox(quint32 ATagID, const QByteArray& AValue);
    void ApplyOption(TRVParaOption AOption, bool AOn, TRVParaInfoProperty AProperty);
    void ApplyLineHeight(const QByteArray& AValue);
    void ApplyBorder(quint32 ATagID, const QByteArray& AValue);
    void ShowAllSides();

    TParaInfo& FPara;
    // Properties named so far; StyleTextToParaInfo copies this over ModifiedProperties after the
    // last declaration.
    TRVParaInfoProperties FMarked;
};

// A length in pixels turned into document units; text that fails to parse counts as 0.
int Length(const QByteArray& AValue)
{
    return PixelsToUnits(ParseIntDef(AValue, 0));
}

// The text up to the first blank, and the trimmed text after it.
std::pair<QByteArray, QByteArray> SplitWord(const QByteArray& AText)
{
    // For "20px right 'dot'" this gives "20px" and "right 'dot'"; with no blank the second part is
    // empty.
    const qsizetype blank = AText.indexOf(' ');
    if (blank < 0)
        return {AText, QByteArray()};
    return {AText.left(blank), TrimControls(AText.mid(blank))};
}

void ParaReader::Apply(quint32 ATagID, const QByteArray& AValue)
{
    switch (ATagID) {
    // One padding value sets all four border offsets, which is why WritePadding writes only the
    // left one.
    case xa::Padding: {
        const int offset = Length(AValue);
        FPara.Border.BorderOffsets = TRVRect{offset, offset, offset, offset};
        FMarked = FMarked + kBorderOffsets;
        return;
    }
    case xa::TextAlign:
        // Any keyword other than justify, right or center, including an unknown one, gives left
        // alignment.
        if (SameKeyword(AValue, "justify"))
            FPara.Alignment = rvaJustify;
        else if (SameKeyword(AValue, "right"))
            FPara.Alignment = rvaRight;
        else if (SameKeyword(AValue, "center"))
            FPara.Alignment = rvaCenter;
        else
            FPara.Alignment = rvaLeft;
        FMarked.Include(rvpiAlignment);
        return;
    case xa::LineHeight:
        ApplyLineHeight(AValue);
        return;
    case xa::BackgroundColor:
        // "transparent" clears the color; a color that fails to parse keeps the current one.
        FPara.Background.Color =
            SameKeyword(AValue, "transparent") ? clNone : StrToColorDef(AValue, FPara.Background.Color);
        FMarked.Include(rvpiBackground_Color);
        return;
    case xa::WhiteSpace:
        // Any value other than the option's keyword clears the option, yet the property is still
        // marked.
        ApplyOption(rvpaoNoWrap, SameKeyword(AValue, "nowrap"), rvpiNoWrap);
        return;
    case xa::PageBreakInside:
        ApplyOption(rvpaoKeepLinesTogether, SameKeyword(AValue, "avoid"), rvpiKeepLinesTogether);
        return;
    case xa::PageBreakAfter:
        ApplyOption(rvpaoKeepWithNext, SameKeyword(AValue, "avoid"), rvpiKeepWithNext);
        return;
    case xa::Tabstops:
        ApplyTabs(AValue);
        return;
    default:
        // Every other tag goes to both handlers: ApplyBox ignores tags it does not know, and
        // ApplyBorder passes any tag it does not handle to HideBorderSide.
        ApplyBox(ATagID, AValue);
        ApplyBorder(ATagID, AValue);
    }
}

void ParaReader::ApplyBox(quint32 ATagID, const QByteArray& AValue)
{
    switch (ATagID) {
    case xa::TextIndent:
        FPara.FirstIndent = Length(AValue);
        FMarked.Include(rvpiFirstIndent);
        return;
    case xa::MarginTop:
        // Vertical spacing is clamped to zero or more, while indents may stay negative.
        FPara.SpaceBefore = std::max(0, Length(AValue));
        FMarked.Include(rvpiSpaceBefore);
        return;
    case xa::MarginRight:
        FPara.RightIndent = Length(AValue);
        FMarked.Include(rvpiRightIndent);
        return;
    case xa::MarginBottom:
        FPara.SpaceAfter = std::max(0, Length(AValue));
        FMarked.Include(rvpiSpaceAfter);
        return;
    case xa::MarginLeft:
        FPara.LeftIndent = Length(AValue);
        FMarked.Include(rvpiLeftIndent);
        return;
    default:
        return;
    }
}

void ParaReader::ApplyOption(TRVParaOption AOption, bool AOn, TRVParaInfoProperty AProperty)
{
    if (AOn)
        FPara.Options.Include(AOption);
    else
        FPara.Options.Exclude(AOption);
    FMarked.Include(AProperty);
}

void ParaReader::ApplyLineHeight(const QByteArray& AValue)
{
    // A value containing px in any letter case is an absolute gap in units. Anything else is a
    // multiplier stored as a percentage, so "1.5" gives 150; values below 1, and values that fail
    // to parse, are raised to 100.
    if (platform::codepage::upperCase(AValue).contains("PX")) {
        FPara.LineSpacing = std::max(0, Length(AValue));
        FPara.LineSpacingType = rvlsSpaceBetween;
    } else {
        FPara.LineSpacing = std::max(100, RoundToInt(ParseFloatDef(AValue, 0) * 100));
        FPara.LineSpacingType = rvlsPercent;
    }
    FMarked.Include(rvpiLineSpacing);
}

void ParaReader::ApplyBorder(quint32 ATagID, const QByteArray& AValue)
{
    TRVBorder& border = FPara.Border;
    switch (ATagID) {
    case xa::Border:
        // Any value other than "none" gives a single border; the visible sides are left as they
        // are.
        border.Style = SameKeyword(AValue, "none") ? rvbNone : rvbSingle;
        FMarked.Include(rvpiBorder_Style);
        return;
    case xa::BorderColor:
        border.Color = StrToColorDef(AValue, border.Color);
        FMarked.Include(rvpiBorder_Color);
        // Color, style and width each make all four sides visible again, so a side hidden by an
        // earlier declaration shows once more. Side declarations only stick when they come after
        // these, which is the order the writer uses.
        ShowAllSides();
        return;
    case xa::BorderStyle: {
        static const std::pair<const char*, TRVBorderStyle> styles[] = {
            {"single", rvbSingle},
            {"double", rvbDouble},
            {"triple", rvbTriple},
            {"thick-inside", rvbThickInside},
            {"thick-outside", rvbThickOutside},
        };
        // An unknown keyword leaves the border at rvbNone.
        border.Style = rvbNone;
        for (const auto& [keyword, style] : styles) {
            if (SameKeyword(AValue, keyword))
                border.Style = style;
        }
        FMarked.Include(rvpiBorder_Style);
        ShowAllSides();
        return;
    }
    case xa::BorderWidth:
        border.Width = PixelsToUnits(ParseIntDef(AValue, 1));
        FMarked.Include(rvpiBorder_Width);
        ShowAllSides();
        return;
    default:
        break;
    }
    // HideBorderSide decides whether the tag hides a side. A non-negative result is taken as the
    // side's offset from rvpiBorder_Vis_Left, so the visible-side properties must run Left, Top,
    // Right, Bottom in that order.
    const int hidden = HideBorderSide(ATagID, AValue, border.VisibleBorders);
    if (hidden >= 0)
        FMarked.Include(TRVParaInfoProperty(rvpiBorder_Vis_Left + hidden));
}

void ParaReader::ShowAllSides()
{
    FPara.Border.VisibleBorders.SetAll(true);
    FMarked = FMarked + kBorderSides;
}

// Entries "position[px] [alignment] ['leader']" separated by ",".
void ParaReader::ApplyTabs(const QByteArray& AValue)
{
    // The tabs are replaced, not merged, and stay marked even when no entry survives, so "none" or
    // an empty value clears them.
    FPara.Tabs.Clear();
    FMarked.Include(rvpiTabs);
    QByteArray rest = AValue;
    // Example: "20px right, 40px" gives the entries "20px right" and "40px"; a trailing semicolon
    // on an entry is dropped.
    while (!TrimControls(rest).isEmpty()) {
        const qsizetype comma = rest.indexOf(',');
        QByteArray entry = comma < 0 ? rest : rest.left(comma);
        rest = comma < 0 ? QByteArray() : TrimControls(rest.mid(comma + 1));
        if (entry.endsWith(';'))
            entry.chop(1);
        AddTabStop(entry);
    }
}

void ParaReader::AddTabStop(const QByteArray& AEntry)
{
    auto [position, rest] = SplitWord(AEntry);
    // Entries whose position is under one unit after conversion, such as "none" or "0px", are
    // skipped.
    const int units = PixelsToUnits(AnsiStrToIntDef(TrimControls(position.replace("px", "")), 0));
    if (units < 1)
        return;
    const auto [alignment, leaderText] = SplitWord(rest);
    // Any alignment word other than right or center gives a left tab.
    TRVTabAlign align = rvtaLeft;
    if (SameKeyword(alignment, "right"))
        align = rvtaRight;
    else if (SameKeyword(alignment, "center"))
        align = rvtaCenter;
    const QByteArray leader = UnquoteValue(leaderText);
    FPara.Tabs.Add(units, align, SameKeyword(leader, "left") ? QString() : AnsiToUnicode(leader));
}

// Builds style text from a paragraph, emitting only properties in its ModifiedProperties. With
// FDefaults unset, values equal to their defaults (zero, left, no color, option off) are left out
// as well.
class ParaWriter
{
public:
    ParaWriter(const TParaInfo& AParaInfo, bool AWriteDefaults) : FPara(AParaInfo), FDefaults(AWriteDefaults)
    {}

    void Write(bool APageBreakBefore);
    const QString& Result() const { return FResult; }

private:
    bool Marked(TRVParaInfoProperty AProperty) const { return FPara.ModifiedProperties.Contains(AProperty); }
    bool AnyMarked(const TRVParaInfoProperties& AProperties) const
    {
        return !(FPara.ModifiedProperties * AProperties).IsEmpty();
    }
    void Add(const QString& AName, const QString& AValue)
    {
        // Each pair ends in "; ", so the result carries a trailing separator.
        FResult += AName + u':' + AValue + QLatin1String("; ");
    }
    void AddLength(bool AShow, const QString& AName, int AValue);
    void AddOption(TRVParaInfoProperty AProperty, TRVParaOption AOption, const QString& AName,
                   const QString& AOn, const QString& AOff);
    void WriteAlignment();
    void WriteLineHeight();
    void WriteBackground();
    void WriteBorder();
    void WritePadding();
    void WriteTabs();

    const TParaInfo& FPara;
    bool FDefaults;
    QString FResult;
};

// The order of calls fixes the order of the declarations. Border color, style and width come
// before the hidden sides, so the reader, which shows all sides again on those three, ends with
// the same sides hidden.
void ParaWriter::Write(bool APageBreakBefore)
{
    WriteAlignment();
    AddLength(Marked(rvpiFirstIndent), QStringLiteral("text-indent"), FPara.FirstIndent);
    AddLength(Marked(rvpiSpaceBefore), QStringLiteral("margin-top"), FPara.SpaceBefore);
    AddLength(Marked(rvpiRightIndent), QStringLiteral("margin-right"), FPara.RightIndent);
    AddLength(Marked(rvpiSpaceAfter), QStringLiteral("margin-bottom"), FPara.SpaceAfter);
    AddLength(Marked(rvpiLeftIndent), QStringLiteral("margin-left"), FPara.LeftIndent);
    WriteLineHeight();
    WriteBackground();
    AddOption(rvpiNoWrap, rvpaoNoWrap, QStringLiteral("white-space"), QStringLiteral("nowrap"),
              QStringLiteral("normal"));
    if (APageBreakBefore)
        Add(QStringLiteral("page-break-before"), QStringLiteral("always"));
    AddOption(rvpiKeepLinesTogether, rvpaoKeepLinesTogether, QStringLiteral("page-break-inside"),
              QStringLiteral("avoid"), QStringLiteral("auto"));
    AddOption(rvpiKeepWithNext, rvpaoKeepWithNext, QStringLiteral("page-break-after"),
              QStringLiteral("avoid"), QStringLiteral("auto"));
    WriteBorder();
    WritePadding();
    WriteTabs();
}

void ParaWriter::AddLength(bool AShow, const QString& AName, int AValue)
{
    // Example: a marked left indent of 0 is written as "margin-left:0px" only when FDefaults is
    // set.
    if (AShow && (AValue != 0 || FDefaults))
        Add(AName, QString::number(UnitsToPixels(AValue)) + QLatin1String("px"));
}

void ParaWriter::AddOption(TRVParaInfoProperty AProperty, TRVParaOption AOption, const QString& AName,
                           const QString& AOn, const QString& AOff)
{
    if (!Marked(AProperty))
        return;
    // The option's own keyword is written when the option is set; the off keyword is written only
    // with defaults.
    if (FPara.Options.Contains(AOption))
        Add(AName, AOn);
    else if (FDefaults)
        Add(AName, AOff);
}

void ParaWriter::WriteAlignment()
{
    if (!Marked(rvpiAlignment) || (FPara.Alignment == rvaLeft && !FDefaults))
        return;
    // rvaDistribute is written as justify and therefore reads back as rvaJustify.
    switch (FPara.Alignment) {
    case rvaLeft:
        Add(QStringLiteral("text-align"), QStringLiteral("left"));
        return;
    case rvaRight:
        Add(QStringLiteral("text-align"), QStringLiteral("right"));
        return;
    case rvaCenter:
        Add(QStringLiteral("text-align"), QStringLiteral("center"));
        return;
    case rvaJustify:
    case rvaDistribute:
        Add(QStringLiteral("text-align"), QStringLiteral("justify"));
        return;
    }
}

void ParaWriter::WriteLineHeight()
{
    // Only percentage spacing is written; spacing of any other type produces no line-height.
    if (!AnyMarked({rvpiLineSpacing, rvpiLineSpacingType}) || FPara.LineSpacingType != rvlsPercent)
        return;
    if (FPara.LineSpacing == 100 && !FDefaults)
        return;
    // Example: 150 gives a factor of 1.5, written as "1.50".
    const double factor = std::max(100, FPara.LineSpacing) / 100.0;
    Add(QStringLiteral("line-height"), delphi::Format(QStringLiteral("%4.2f"), {factor}));
}

void ParaWriter::WriteBackground()
{
    if (!Marked(rvpiBackground_Color) || (FPara.Background.Color == clNone && !FDefaults))
        return;
    // An empty CSS color text is written as transparent.
    const QByteArray color = ColorToCSSText(FPara.Background.Color);
    Add(QStringLiteral("background-color"),
        color.isEmpty() ? QStringLiteral("transparent") : QString::fromLatin1(color));
}

void ParaWriter::WriteBorder()
{
    // Width alone does not trigger border output; it is written only together with a marked side,
    // style or color.
    if (!AnyMarked(kBorderSides + TRVParaInfoProperties{rvpiBorder_Style, rvpiBorder_Color}))
        return;
    const TRVBorder& border = FPara.Border;
    // A border with no style or no color writes nothing but "border:none", and that only with
    // defaults.
    if (border.Style == rvbNone || border.Color == clNone) {
        if (FDefaults)
            Add(QStringLiteral("border"), QStringLiteral("none"));
        return;
    }
    // Indexed by the border style's value, so this order must follow TRVBorderStyle.
    static const char* const styleNames[] = {"none",   "single",       "double",
                                             "triple", "thick-inside", "thick-outside"};
    if (Marked(rvpiBorder_Color))
        Add(QStringLiteral("border-color"), QString::fromLatin1(ColorToCSSText(border.Color)));
    if (Marked(rvpiBorder_Style))
        Add(QStringLiteral("border-style"), QString::fromLatin1(styleNames[border.Style]));
    if (Marked(rvpiBorder_Width))
        Add(QStringLiteral("border-width"),
            QString::number(UnitsToPixels(border.Width)) + QLatin1String("px"));
    const std::pair<bool, const char*> sides[] = {
        {border.VisibleBorders.Top, "border-top"},
        {border.VisibleBorders.Right, "border-right"},
        {border.VisibleBorders.Bottom, "border-bottom"},
        {border.VisibleBorders.Left, "border-left"},
    };
    // Only hidden sides are written, as "border-top:none" and so on; visible sides are implied.
    for (const auto& [visible, name] : sides) {
        if (!visible)
            Add(QString::fromLatin1(name), QStringLiteral("none"));
    }
}

void ParaWriter::WritePadding()
{
    const TRVBorder& border = FPara.Border;
    const TRVBooleanRect& sides = border.VisibleBorders;
    // Padding is written only when some side of a styled border is drawn.
    const bool drawn = border.Style != rvbNone && (sides.Left || sides.Top || sides.Right || sides.Bottom);
    if (!drawn || !AnyMarked(kBorderOffsets))
        return;
    // All four offsets are written as one value, the left one; a zero is dropped unless defaults
    // are on.
    AddLength(true, QStringLiteral("padding"), border.BorderOffsets.Left);
}

void ParaWriter::WriteTabs()
{
    if (!Marked(rvpiTabs) || (FPara.Tabs.Count() == 0 && !FDefaults))
        return;
    // With defaults on, an empty tab list is written as "tabstops:none", which the reader turns
    // back into an empty list.
    if (FPara.Tabs.Count() == 0) {
        Add(QStringLiteral("tabstops"), QStringLiteral("none"));
        return;
    }
    // Indexed by the tab alignment's value, so this order must follow TRVTabAlign.
    static const char* const alignNames[] = {"left", "right", "center"};
    QStringList entries;
    for (int index = 0; index < FPara.Tabs.Count(); ++index) {
        const TRVTabInfo& tab = FPara.Tabs[index];
        QString entry;
        // A tab at position 0 is written with no position.
        if (tab.Position > 0)
            entry += QString::number(UnitsToPixels(tab.Position)) + QLatin1String("px ");
        entry += QString::fromLatin1(alignNames[tab.Align]) + u' ';
        if (!tab.Leader.isEmpty())
            entry += u'\'' + tab.Leader + u'\'';
        entries.append(entry);
    }
    // Every entry except the last is trimmed of its trailing blank before the entries are joined
    // with commas.
    for (qsizetype index = 0; index + 1 < entries.size(); ++index)
        entries[index] = TrimControls(entries[index]);
    Add(QStringLiteral("tabstops"), entries.join(u','));
}

} // namespace

void StyleTextToParaInfo(const QString& AStyleText, TParaInfo& AParaInfo)
{
    ParaReader reader(AParaInfo);
    // Each value is handed over as bytes, so the reader matches keywords and parses numbers on
    // single-byte text.
    ForEachDeclaration(AStyleText, [&reader](quint32 ATagID, QStringView AValue) {
        reader.Apply(ATagID, DeclarationBytes(AValue));
    });
    AParaInfo.ModifiedProperties = reader.Marked();
}

void ParaInfoToStyleText(const TParaInfo& AParaInfo, bool AWriteDefaults, bool APageBreakBefore,
                         QString& AResult)
{
    ParaWriter writer(AParaInfo, AWriteDefaults);
    writer.Write(APageBreakBefore);
    // AResult is overwritten, not appended to.
    AResult = writer.Result();
}
