/*
 * Turns gathered text and formats into items of the document. Runs of one character format and
 * link become text items, and tabs become tab items. A paragraph opens on its first content, with
 * a list marker first when its format names a list; table paragraphs go to the builder's current
 * cell until a paragraph outside the table finishes the table. Character, paragraph and list
 * formats map to styles of the document through caches keyed by format, so each distinct format is
 * looked up or added once per reading. FParaStart, FNextBreaks and FParaMarkerOnly are set on
 * opening a paragraph and on line breaks, cleared by AddItem, and decide the item options and when
 * an empty text item is needed.
 */
#include "richtext/model/RVRTFParser.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"

#include <climits>

namespace rv {
namespace {

// The marker text of a level: the first character counts the characters that follow,
// of which codes 0 to 8 stand for the numbers of those levels.
QString LevelFormat(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QString format;
    // Only the counted characters after the first are read, and a level code c becomes the
    // placeholder %c:s; a count of 2 followed by code 0 and '.' gives "%0:s.".
    for (const QChar c : QStringView(text).mid(1, text.at(0).unicode())) {
        if (c.unicode() < 9)
            format += QLatin1Char('%') + QString::number(c.unicode()) + QStringLiteral(":s");
        else
            format += c;
    }
    return format;
}

// Formats 0 to 4 and 22 map to numbered kinds. Any other format is a bullet, and a Unicode bullet
// when some character of the marker text lies above 0xFF.
TRVListType ListTypeOf(int format, const QString& text)
{
    switch (format) {
    case 0:
    case 22:
        return rvlstDecimal;
    case 1:
        return rvlstUpperRoman;
    case 2:
        return rvlstLowerRoman;
    case 3:
        return rvlstUpperAlpha;
    case 4:
        return rvlstLowerAlpha;
    default:
        break;
    }
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return rvlstUnicodeBullet;
    return rvlstBullet;
}

} // namespace

// Converts twips to the style's units by giving DevicePixelsToUnits a resolution of TwipsPerInch.
int TRVRTFParser::Units(int twips) const
{
    return DevicePixelsToUnits(twips, TwipsPerInch, &FStyle);
}

// Splits the text at tabs. Each stretch joins the current run, and each tab flushes the run and
// adds a tab item in the group's character style.
void TRVRTFParser::AppendBody(QStringView chars)
{
    while (!chars.isEmpty()) {
        const qsizetype tab = chars.indexOf(QLatin1Char('\t'));
        const QStringView part = chars.left(tab < 0 ? chars.size() : tab);
        const TGroup& group = Group();
        if (!part.isEmpty()) {
            // A run holds one character format and one link, so text that differs in either ends
            // the run before it.
            if (!FRun.isEmpty() && (!(FRunFormat == group.Char) || FRunLink != group.Link))
                FlushRun();
            // The paragraph opens on its first text. Opening may first finish a table that this
            // paragraph lies outside of.
            if (!FParaOpen)
                OpenParagraph();
            // An empty run takes its format and link from the current group.
            if (FRun.isEmpty()) {
                FRunFormat = group.Char;
                FRunLink = group.Link;
            }
            FRun += part;
        }
        if (tab < 0)
            return;
        // The run is flushed so that the tab item follows the text before it.
        FlushRun();
        if (!FParaOpen)
            OpenParagraph();
        auto item = std::make_unique<TRVTabItemInfo>();
        item->TextStyleNo = TextStyle(group.Char);
        AddItem(std::move(item));
        // The text after the tab is handled in the next pass. For example, "a\tb" gives run "a",
        // then a tab item, then run "b", which stays pending in FRun.
        chars = chars.mid(tab + 1);
    }
}

// Text of a run with a link gets the link as its tag. The hyperlink callback may change the style,
// tag and text, but its style is kept only when it is the index of an existing text style.
void TRVRTFParser::FlushRun()
{
    if (FRun.isEmpty())
        return;
    QString text = std::exchange(FRun, QString());
    int styleNo = TextStyle(FRunFormat);
    QString tag;
    if (!FRunLink.isEmpty()) {
        tag = FRunLink;
        int linkStyle = styleNo;
        if (FReadHyperlink)
            FReadHyperlink(FRunLink, linkStyle, tag, text);
        if (linkStyle >= 0 && linkStyle < FStyle.TextStyles().Count())
            styleNo = linkStyle;
    }
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->Tag = tag;
    // Every text item made here is marked as Unicode text.
    item->ItemOptions.Include(rvioUnicode);
    AddItem(std::move(item));
}

TCustomRVData& TRVRTFParser::Target()
{
    // Items of a table paragraph go to the builder's current cell; all others go to the document.
    return FParaInTable ? FTable.CurrentCell() : FData;
}

void TRVRTFParser::AddItem(std::unique_ptr<TCustomRVItemInfo> item)
{
    // The first item after a paragraph opens starts that paragraph. Later items carry
    // rvioSameAsPrev, and an item right after a line break carries rvioBR. Adding any item clears
    // FParaMarkerOnly, so OpenParagraph sets it again after adding the marker.
    item->ParaNo = FParaNo;
    FParaMarkerOnly = false;
    if (!std::exchange(FParaStart, false))
        item->ItemOptions.Include(rvioSameAsPrev);
    if (std::exchange(FNextBreaks, false))
        item->ItemOptions.Include(rvioBR);
    Target().AddItem(std::move(item));
}

void TRVRTFParser::OpenParagraph()
{
    const TRVRTFParaFormat& para = Group().Para;
    // A paragraph outside the table while rows are still gathering finishes the table first, so
    // the table item comes before this paragraph in the document.
    if (!para.InTable && FTable.Active())
        FinishTable();
    FParaOpen = true;
    FParaStart = true;
    FNextBreaks = false;
    FParaInTable = para.InTable;
    FParaNo = ParaStyle(para);
    // A list format adds a marker item as the paragraph's first item, and the paragraph counts as
    // marker-only until more arrives.
    int level = 0;
    const int listNo = ListStyle(para, level);
    if (listNo >= 0) {
        auto marker = std::make_unique<TRVMarkerItemInfo>();
        marker->ListNo = listNo;
        marker->Level = level;
        AddItem(std::move(marker));
        FParaMarkerOnly = true;
    }
}

void TRVRTFParser::EndParagraph()
{
    FlushRun();
    // A paragraph end with nothing before it still opens a paragraph, so an empty paragraph is
    // kept.
    if (!FParaOpen)
        OpenParagraph();
    // A paragraph with no item, one ending right after a line break, or one holding only its
    // marker gets an empty text item in the group's style, so the paragraph or last line holds an
    // item.
    if (FParaStart || FNextBreaks || FParaMarkerOnly)
        AddItem(std::make_unique<TRVTextItemInfo>(TextStyle(Group().Char)));
    FParaOpen = false;
}

void TRVRTFParser::LineBreak()
{
    // The break is carried to the next added item through FNextBreaks. A break at paragraph start
    // or right after another break first adds an empty text item, so two breaks in a row give an
    // empty line.
    FlushRun();
    if (!FParaOpen)
        OpenParagraph();
    if (FParaStart || FNextBreaks)
        AddItem(std::make_unique<TRVTextItemInfo>(TextStyle(Group().Char)));
    FNextBreaks = true;
}

void TRVRTFParser::EndCell()
{
    if (FParaOpen && FParaInTable)
        EndParagraph();
    // When the builder refuses another cell the result becomes rvrtfTableTooLarge, while this call
    // still returns normally.
    if (!FTable.NextCell())
        FResult = rvrtfTableTooLarge;
}

bool TRVRTFParser::EndRow()
{
    if (FParaOpen && FParaInTable)
        EndParagraph();
    // A refused row sets rvrtfTableTooLarge and returns false to ControlWord's caller.
    if (FTable.EndRow(FRowDefinition))
        return true;
    FResult = rvrtfTableTooLarge;
    return false;
}

void TRVRTFParser::FinishTable()
{
    if (FParaOpen && FParaInTable) {
        EndParagraph();
    }
    // The table is built with a plain paragraph style and the text style of the default font. It
    // is added to the document itself, never to a cell, and an empty build adds nothing.
    TRVRTFParaFormat plain;
    TRVRTFCharFormat text;
    text.Font = FDefaultFont;
    std::unique_ptr<TRVTableItemInfo> table = FTable.Build(FData, TextStyle(text), ParaStyle(plain));
    if (table)
        FData.AddItem(std::move(table));
    // The next paragraph opens anew outside the table.
    FParaOpen = false;
    FParaInTable = false;
}

// Maps a character format to a text style, reusing an equal existing style or adding one, and
// caches the answer per format.
int TRVRTFParser::TextStyle(const TRVRTFCharFormat& format)
{
    if (const auto found = FTextStyles.constFind(format); found != FTextStyles.cend())
        return found.value();
    TFontInfo font;
    auto entry = FFonts.find(format.Font);
    // An unknown font falls back to the default font and then to Times New Roman. A font charset
    // of 0 leaves the style's charset at its default.
    if (entry == FFonts.end())
        entry = FFonts.find(FDefaultFont);
    font.FontName = entry != FFonts.end() ? entry->second.Name : QStringLiteral("Times New Roman");
    if (entry != FFonts.end() && entry->second.Charset != 0)
        font.Charset = entry->second.Charset;
    // The size is halved and rounded up, so 21 gives 11.
    font.Size = (format.Size + 1) / 2;
    if (format.Bold)
        font.Style.Include(fsBold);
    if (format.Italic)
        font.Style.Include(fsItalic);
    if (format.Underline)
        font.Style.Include(fsUnderline);
    if (format.Strike)
        font.Style.Include(fsStrikeOut);
    if (format.AllCaps)
        font.StyleEx.Include(rvfsAllCaps);
    font.Hidden = format.Hidden;
    font.SubSuperScriptType = format.Script < 0   ? rvsssSubscript
                              : format.Script > 0 ? rvsssSuperScript
                                                  : rvsssNormal;
    // Colour index 0 and indexes outside the colour table give clNone. A text colour of clNone
    // keeps the font's own colour, while the back colour is set even to clNone.
    const auto colour = [this](int index) {
        return index > 0 && index < int(FColors.size()) ? FColors[std::size_t(index)] : clNone;
    };
    if (format.Color > 0 && colour(format.Color) != clNone)
        font.Color = colour(format.Color);
    font.BackColor = colour(format.BackColor);
    int styleNo = FStyle.TextStyles().IndexOf(font);
    if (styleNo < 0)
        styleNo = FStyle.AddNewTextStyle(font);
    FTextStyles.insert(format, styleNo);
    return styleNo;
}

int TRVRTFParser::ParaStyle(const TRVRTFParaFormat& format)
{
    // Cached by the format's style key, so formats with equal keys share one paragraph style.
    const auto key = format.StyleKey();
    if (const auto found = FParaStyles.find(key); found != FParaStyles.end())
        return found->second;
    TParaInfo para;
    // Alignment values outside 0 to 4 are clamped into that range.
    para.Alignment = TRVAlignment(std::clamp(format.Alignment, 0, 4));
    para.LeftIndent = Units(format.LeftIndent);
    para.RightIndent = Units(format.RightIndent);
    para.FirstIndent = Units(format.FirstIndent);
    para.SpaceBefore = Units(format.SpaceBefore);
    para.SpaceAfter = Units(format.SpaceAfter);
    // With the multiple flag, spacing in 240ths of a line becomes percent: 360 gives 150, and the
    // result is never below 1. Otherwise a positive value is a minimum line height and a negative
    // one an exact height, both in twips.
    if (format.LineSpacing != 0 && format.LineMultiple) {
        para.LineSpacing = std::max(1, format.LineSpacing * 100 / 240);
    } else if (format.LineSpacing > 0) {
        para.LineSpacingType = rvlsLineHeightAtLeast;
        para.LineSpacing = Units(format.LineSpacing);
    } else if (format.LineSpacing < 0) {
        para.LineSpacingType = rvlsLineHeightExact;
        para.LineSpacing = Units(-format.LineSpacing);
    }
    if (format.KeepTogether)
        para.Options.Include(rvpaoKeepLinesTogether);
    if (format.KeepWithNext)
        para.Options.Include(rvpaoKeepWithNext);
    int paraNo = FStyle.ParaStyles().IndexOf(para);
    if (paraNo < 0)
        paraNo = FStyle.ParaStyles().AddNewStyle(para);
    FParaStyles.emplace(key, paraNo);
    return paraNo;
}

int TRVRTFParser::ListStyle(const TRVRTFParaFormat& format, int& level)
{
    // Returns -1 when the paragraph has no list. Otherwise it returns the list style index and
    // sets level to the paragraph's level within that style.
    TRVListInfo info;
    if (format.ListOverride > 0) {
        // The style is cached per override number. On a hit, the level is clamped to that style's
        // level count just as on a fresh build.
        const auto cached = FListStyles.find(format.ListOverride);
        if (cached != FListStyles.end()) {
            const int levels = int(FStyle.ListStyles()[cached->second].Levels.size());
            level = std::clamp(format.ListLevel, 0, std::max(0, levels - 1));
            return cached->second;
        }
        const auto id = FOverrides.find(format.ListOverride);
        // The override number maps to its list id through the override table, or is taken as a
        // list id itself when no override of that number was read.
        const auto list = FLists.find(id == FOverrides.end() ? format.ListOverride : id->second);
        if (list == FLists.end() || list->second.Levels.empty())
            return -1;
        info = ListOf(list->second);
        level = std::clamp(format.ListLevel, 0, int(info.Levels.size()) - 1);
    } else if (format.HasOldList) {
        info = OldListOf(format);
        // An old-style list has as many levels as its level number, and the paragraph sits at the
        // last of them.
        level = int(info.Levels.size()) - 1;
    } else {
        return -1;
    }
    int listNo = FStyle.ListStyles().IndexOf(info);
    if (listNo < 0)
        listNo = FStyle.ListStyles().AddNewStyle(info);
    if (format.ListOverride > 0)
        FListStyles.emplace(format.ListOverride, listNo);
    return listNo;
}

void TRVRTFParser::FinishLevel(TRVListLevel& level, int start, int fontNo, int leftIndent,
                               int firstIndent) const
{
    // The 8-bit format string is the Latin-1 form of the wide one.
    level.FormatString = level.FormatStringW.toLatin1();
    level.StartFrom = start;
    if (const auto font = FFonts.find(fontNo); font != FFonts.end()) {
        level.Font.Name = font->second.Name;
        level.Font.Charset = font->second.Charset == 0 ? DefaultCharset : font->second.Charset;
    }
    // The marker sits at left plus first indent, never left of 0. Left 720 and first -360 give a
    // marker at 360 twips before conversion.
    level.FirstIndent = 0;
    level.LeftIndent = Units(leftIndent);
    level.MarkerIndent = Units(std::max(0, leftIndent + firstIndent));
}

TRVListInfo TRVRTFParser::ListOf(const TList& list)
{
    TRVListInfo info;
    for (const TListLevel& source : list.Levels) {
        TRVListLevel level;
        level.FormatStringW = LevelFormat(source.Text);
        level.ListType = ListTypeOf(source.Format, level.FormatStringW);
        FinishLevel(level, source.Start, source.Font, source.LeftIndent, source.FirstIndent);
        info.Levels.push_back(level);
        // At most nine levels are taken.
        if (info.Levels.size() >= 9)
            break;
    }
    return info;
}

TRVListInfo TRVRTFParser::OldListOf(const TRVRTFParaFormat& format)
{
    const TRVRTFOldList& old = format.OldList;
    TRVListInfo info;
    const int levels = std::max(1, old.Level);
    for (int number = 0; number < levels; ++number) {
        TRVListLevel level;
        // A kind below 0 is a bullet whose marker text is the before and after text. Format 23
        // reaches ListTypeOf's default, so the type is a bullet or a Unicode bullet depending on
        // that text.
        if (old.Kind < 0) {
            level.FormatStringW = old.Before + old.After;
            level.ListType = ListTypeOf(23, level.FormatStringW);
        } else {
            static const int formats[] = {0, 1, 2, 3, 4};
            // Each numbered level gets its own placeholder, so before "(" and after ")" give
            // "(%0:s)" at level 0.
            level.ListType = ListTypeOf(formats[std::clamp(old.Kind, 0, 4)], QString());
            level.FormatStringW =
                old.Before + QLatin1Char('%') + QString::number(number) + QStringLiteral(":s") + old.After;
        }
        FinishLevel(level, old.Start, old.Font, format.LeftIndent, format.FirstIndent);
        info.Levels.push_back(level);
    }
    return info;
}

void TRVRTFParser::StartFieldResult()
{
    // The result group's link is cleared first, then set from the innermost field instruction when
    // that instruction is a hyperlink.
    Group().Link.clear();
    if (FFields.empty())
        return;
    // HYPERLINK "target" with \l "anchor"; other switches take one argument each.
    QStringList arguments;
    const QString& instruction = FFields.back();
    qsizetype pos = 0;
    // Splits the instruction into arguments at spaces. A quoted argument runs to the next quote,
    // or to the end when no quote follows.
    while (pos < instruction.size()) {
        while (pos < instruction.size() && instruction.at(pos).isSpace())
            ++pos;
        if (pos >= instruction.size())
            break;
        QString argument;
        if (instruction.at(pos) == QLatin1Char('"')) {
            const qsizetype end = instruction.indexOf(QLatin1Char('"'), pos + 1);
            argument = instruction.mid(pos + 1, end < 0 ? -1 : end - pos - 1);
            pos = end < 0 ? instruction.size() : end + 1;
        } else {
            const qsizetype start = pos;
            while (pos < instruction.size() && !instruction.at(pos).isSpace())
                ++pos;
            argument = instruction.mid(start, pos - start);
        }
        arguments.append(argument);
    }
    if (arguments.isEmpty() ||
        arguments.front().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return;
    QString target;
    QString anchor;
    // The first argument that is neither a switch nor a switch's argument becomes the target.
    // Switches other than \m, \n and \h skip the argument after them, and the argument of \l is
    // the anchor; target x with anchor y gives "x#y".
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument.startsWith(QLatin1Char('\\'))) {
            const bool takesArgument = argument != QLatin1String("\\m") && argument != QLatin1String("\\n") &&
                                       argument != QLatin1String("\\h");
            if (argument == QLatin1String("\\l") && index + 1 < arguments.size())
                anchor = arguments.at(index + 1);
            if (takesArgument)
                ++index;
        } else if (target.isEmpty()) {
            target = argument;
        }
    }
    Group().Link = anchor.isEmpty() ? target : target + QLatin1Char('#') + anchor;
}

} // namespace rv
