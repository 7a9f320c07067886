/*
 * Turns text, paragraph and list styles into single lines of blank-separated tokens and back
 * again. Each writer builds its line field by field with TRVFLineBuilder. Its reader must take the
 * same fields in the same order from a TRVFLineParser, so adding or moving a field means changing
 * both sides together. Readers check enum values against their last enumerator and check counts
 * against fixed caps. A bad or missing token throws ERVFError from the parser, and the fields read
 * before it stay assigned. Sets travel as their bit masks.
 */
#include "richtext/model/RVFStyleStream.h"

#include "richtext/model/RVFStream.h"
#include "richtext/model/RVListInfo.h"
#include "richtext/model/RVParaInfo.h"

namespace rv {
namespace {

// A tab or level count above these caps throws ERVFError when read, so a damaged line cannot
// announce thousands of entries.
constexpr int MaxTabs = 1000;
constexpr int MaxListLevels = 100;

// A set goes out as its bit mask; ReadSet undoes the cast through quint64.
template <typename Set> qint64 SetBits(const Set& set)
{
    return qint64(set.Bits());
}

// The token must parse as a 64-bit integer, else the parser throws; FromBits rebuilds the set from
// the mask.
template <typename Set> Set ReadSet(TRVFLineParser& parser)
{
    return Set::FromBits(quint64(parser.Int64()));
}

// Accepts only 0 through the given last enumerator, so the enum must run without gaps from zero;
// e.g. ReadEnum(parser, rvsssSuperScript) accepts 0, 1 or 2 and throws on 3.
template <typename Enum> Enum ReadEnum(TRVFLineParser& parser, Enum last)
{
    return Enum(parser.Int(0, int(last)));
}

// Four tokens in the order left, top, right, bottom; ReadRect reads them back in that order with
// no range limit.
void WriteRect(TRVFLineBuilder& line, const TRVRect& rect)
{
    line.Int(rect.Left).Int(rect.Top).Int(rect.Right).Int(rect.Bottom);
}

void ReadRect(TRVFLineParser& parser, TRVRect& rect)
{
    rect.Left = parser.Int();
    rect.Top = parser.Int();
    rect.Right = parser.Int();
    rect.Bottom = parser.Int();
}

} // namespace

// The flags go out as 0 or 1; ReadBorderSides reads each with Bool, so any other value throws.
void WriteBorderSides(TRVFLineBuilder& line, const TRVBooleanRect& sides)
{
    line.Int(sides.Left).Int(sides.Top).Int(sides.Right).Int(sides.Bottom);
}

TRVBooleanRect ReadBorderSides(TRVFLineParser& parser)
{
    TRVBooleanRect sides;
    sides.Left = parser.Bool();
    sides.Top = parser.Bool();
    sides.Right = parser.Bool();
    sides.Bottom = parser.Bool();
    return sides;
}

// The field order here is the format: ReadTextStyleLine takes these 22 tokens in exactly this
// order. Enums and flags are written as their integer values, and colors as plain integers.
QByteArray TextStyleLine(const TFontInfo& style)
{
    return TRVFLineBuilder()
        .Str(style.StyleName)
        .Str(style.FontName)
        .Int(style.Size)
        .Int(style.Charset)
        .Int(SetBits(style.Style))
        .Int(SetBits(style.StyleEx))
        .Int(style.Color)
        .Int(style.BackColor)
        .Int(style.VShift)
        .Int(style.SubSuperScriptType)
        .Int(style.CharScale)
        .Int(style.CharSpacing)
        .Int(SetBits(style.Protection))
        .Int(style.BiDiMode)
        .Int(style.UnderlineType)
        .Int(style.UnderlineColor)
        .Int(style.Unicode)
        .Int(style.Jump)
        .Int(style.Hidden)
        .Int(style.Standard)
        .Int(style.NextStyleNo)
        .Int(SetBits(style.ModifiedProperties))
        .Line();
}

// The reader never checks AtEnd, so tokens after the last field are ignored.
void ReadTextStyleLine(const QByteArray& line, TFontInfo& style)
{
    TRVFLineParser parser(line);
    style.StyleName = parser.Str();
    style.FontName = parser.Str();
    // Size may be negative but must lie within ±10000; Charset must fit a byte.
    style.Size = parser.Int(-10000, 10000);
    style.Charset = parser.Int(0, 255);
    style.Style = ReadSet<TFontStyles>(parser);
    style.StyleEx = ReadSet<TRVFontStylesEx>(parser);
    style.Color = parser.Int();
    style.BackColor = parser.Int();
    style.VShift = parser.Int();
    // Each enum is capped at its last enumerator, e.g. rvsssSuperScript for the script type.
    style.SubSuperScriptType = ReadEnum(parser, rvsssSuperScript);
    // CharScale is a percentage and must lie from 1 to 10000, so zero is rejected.
    style.CharScale = parser.Int(1, 10000);
    style.CharSpacing = parser.Int();
    style.Protection = ReadSet<TRVProtectOptions>(parser);
    style.BiDiMode = ReadEnum(parser, rvbdRightToLeft);
    style.UnderlineType = ReadEnum(parser, rvutThickDashDotDotted);
    style.UnderlineColor = parser.Int();
    style.Unicode = parser.Bool();
    style.Jump = parser.Bool();
    style.Hidden = parser.Bool();
    style.Standard = parser.Bool();
    style.NextStyleNo = parser.Int();
    style.ModifiedProperties = ReadSet<TRVFontInfoProperties>(parser);
}

// Line layout: the name, alignment, indents, spacing and line spacing, options, then the
// background color and offsets. The border's style, widths, color, visible sides and offsets
// follow, then the bidi mode, outline level, next and default style numbers, standard flag and
// modified set. The tab count comes last, then three tokens per tab, so two tabs end the line with
// 2 and six more tokens.
QByteArray ParaStyleLine(const TParaInfo& style)
{
    TRVFLineBuilder line;
    line.Str(style.StyleName)
        .Int(style.Alignment)
        .Int(style.FirstIndent)
        .Int(style.LeftIndent)
        .Int(style.RightIndent)
        .Int(style.SpaceBefore)
        .Int(style.SpaceAfter)
        .Int(style.LineSpacing)
        .Int(style.LineSpacingType)
        .Int(SetBits(style.Options))
        .Int(style.Background.Color);
    WriteRect(line, style.Background.BorderOffsets);
    const TRVBorder& border = style.Border;
    line.Int(border.Style).Int(border.Width).Int(border.InternalWidth).Int(border.Color);
    WriteBorderSides(line, border.VisibleBorders);
    WriteRect(line, border.BorderOffsets);
    line.Int(style.BiDiMode)
        .Int(style.OutlineLevel)
        .Int(style.NextParaNo)
        .Int(style.DefStyleNo)
        .Int(style.Standard)
        .Int(SetBits(style.ModifiedProperties))
        .Int(style.Tabs.Count());
    // Each tab writes position, alignment and leader; the leader is an encoded string, so it stays
    // one token.
    for (int index = 0; index < style.Tabs.Count(); ++index)
        line.Int(style.Tabs[index].Position).Int(style.Tabs[index].Align).Str(style.Tabs[index].Leader);
    return line.Line();
}

// Mirrors ParaStyleLine token for token; any change of order there must be repeated here.
void ReadParaStyleLine(const QByteArray& line, TParaInfo& style)
{
    TRVFLineParser parser(line);
    style.StyleName = parser.Str();
    style.Alignment = ReadEnum(parser, rvaDistribute);
    style.FirstIndent = parser.Int();
    style.LeftIndent = parser.Int();
    style.RightIndent = parser.Int();
    style.SpaceBefore = parser.Int();
    style.SpaceAfter = parser.Int();
    style.LineSpacing = parser.Int();
    style.LineSpacingType = ReadEnum(parser, rvlsLineHeightExact);
    style.Options = ReadSet<TRVParaOptions>(parser);
    style.Background.Color = parser.Int();
    ReadRect(parser, style.Background.BorderOffsets);
    TRVBorder& border = style.Border;
    border.Style = ReadEnum(parser, rvbThickOutside);
    border.Width = parser.Int();
    border.InternalWidth = parser.Int();
    border.Color = parser.Int();
    border.VisibleBorders = ReadBorderSides(parser);
    ReadRect(parser, border.BorderOffsets);
    style.BiDiMode = ReadEnum(parser, rvbdRightToLeft);
    style.OutlineLevel = parser.Int();
    style.NextParaNo = parser.Int();
    style.DefStyleNo = parser.Int();
    style.Standard = parser.Bool();
    style.ModifiedProperties = ReadSet<TRVParaInfoProperties>(parser);
    // The old tabs are cleared first so the read tabs replace them rather than add to them; a
    // throw mid-list leaves only the tabs read so far.
    style.Tabs.Clear();
    const int tabCount = parser.Int(0, MaxTabs);
    for (int index = 0; index < tabCount; ++index) {
        const int position = parser.Int();
        const TRVTabAlign align = ReadEnum(parser, rvtaCenter);
        // The position and alignment are read into locals first because the order in which
        // function arguments are evaluated is unspecified; calling parser.Str() beside
        // parser.Int() in one argument list could read the tokens out of order.
        style.Tabs.Add(position, align, parser.Str());
    }
}

// Line layout: name, standard flag, level count, then 13 tokens per level. The byte format string
// is widened through Latin-1, one character per byte, so toLatin1 on reading restores the same
// bytes.
QByteArray ListStyleLine(const TRVListInfo& style)
{
    TRVFLineBuilder line;
    line.Str(style.StyleName).Int(style.Standard).Int(qint64(style.Levels.size()));
    for (const TRVListLevel& level : style.Levels) {
        line.Int(level.ListType)
            .Str(QString::fromLatin1(level.FormatString))
            .Str(level.FormatStringW)
            .Str(level.Font.Name)
            .Int(level.Font.Size)
            .Int(level.Font.Charset)
            .Int(SetBits(level.Font.Style))
            .Int(level.Font.Color)
            .Int(SetBits(level.Options))
            .Int(level.StartFrom)
            .Int(level.LeftIndent)
            .Int(level.FirstIndent)
            .Int(level.MarkerIndent);
    }
    return line.Line();
}

void ReadListStyleLine(const QByteArray& line, TRVListInfo& style)
{
    TRVFLineParser parser(line);
    style.StyleName = parser.Str();
    style.Standard = parser.Bool();
    // The count is read and checked before Levels is cleared, so an out-of-range count throws with
    // the old levels still intact.
    const int levelCount = parser.Int(0, MaxListLevels);
    style.Levels.clear();
    for (int index = 0; index < levelCount; ++index) {
        TRVListLevel level;
        level.ListType = ReadEnum(parser, rvlstUnicodeBullet);
        level.FormatString = parser.Str().toLatin1();
        level.FormatStringW = parser.Str();
        level.Font.Name = parser.Str();
        level.Font.Size = parser.Int(-10000, 10000);
        level.Font.Charset = parser.Int(0, 255);
        level.Font.Style = ReadSet<TFontStyles>(parser);
        level.Font.Color = parser.Int();
        level.Options = ReadSet<TRVListLevelOptions>(parser);
        level.StartFrom = parser.Int();
        level.LeftIndent = parser.Int();
        level.FirstIndent = parser.Int();
        level.MarkerIndent = parser.Int();
        // A level is appended only after all of its fields have parsed, so a throw mid-level keeps
        // just the complete levels before it.
        style.Levels.push_back(level);
    }
}

} // namespace rv
