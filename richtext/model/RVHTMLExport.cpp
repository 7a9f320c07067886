/*
 * Writes a data range as one UTF-8 HTML page: first a style sheet with one class per text style
 * (rvts) and per paragraph style (rvps), then the body. THTMLWriter walks the export items and
 * opens a p or li at each paragraph start. It keeps a stack of open ol and ul elements that
 * follows the list levels of the markers. Tables recurse into each cell's data through
 * DocumentBody. Links come from item tags, or from the caller's LinkTarget callback when one is
 * set.
 */
#include "richtext/model/RVExport.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"

#include <algorithm>

namespace rv {
namespace {

QString CssColor(TColor color)
{
    // After ColorToRGB each channel prints as two lowercase hex digits, e.g. red 255, green 8,
    // blue 0 gives #ff0800.
    const TColor rgb = ColorToRGB(color);
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(rgb), 2, 16, QLatin1Char('0'));
}

// A font name cannot close the quote or the style sheet it stands in.
QString CssFontName(const QString& name)
{
    // Keeps only letters, digits, blanks, hyphens and underscores, e.g. "Times'; }" becomes "Times
    // ".
    QString safe;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            safe += c;
    return safe;
}

QString TextStyleCss(const TFontInfo& style)
{
    // Size goes out unchanged as points.
    QString css = QStringLiteral("font-family: '%1'; font-size: %2pt;")
                      .arg(CssFontName(style.FontName))
                      .arg(style.Size);
    if (style.Style.Contains(fsBold))
        css += QStringLiteral(" font-weight: bold;");
    if (style.Style.Contains(fsItalic))
        css += QStringLiteral(" font-style: italic;");
    // All decorations are joined into one text-decoration property, because in CSS a later
    // declaration of the same property would replace an earlier one.
    QStringList decorations;
    if (style.Style.Contains(fsUnderline))
        decorations << QStringLiteral("underline");
    if (style.Style.Contains(fsStrikeOut))
        decorations << QStringLiteral("line-through");
    if (style.StyleEx.Contains(rvfsOverline))
        decorations << QStringLiteral("overline");
    if (!decorations.isEmpty())
        css += QStringLiteral(" text-decoration: %1;").arg(decorations.join(QLatin1Char(' ')));
    if (style.StyleEx.Contains(rvfsAllCaps))
        css += QStringLiteral(" text-transform: uppercase;");
    // A clNone color writes no rule, so the text keeps the color it inherits.
    if (style.Color != clNone)
        css += QStringLiteral(" color: %1;").arg(CssColor(style.Color));
    if (style.BackColor != clNone)
        css += QStringLiteral(" background-color: %1;").arg(CssColor(style.BackColor));
    // Normal script writes no vertical-align.
    if (style.SubSuperScriptType == rvsssSubscript)
        css += QStringLiteral(" vertical-align: sub;");
    if (style.SubSuperScriptType == rvsssSuperScript)
        css += QStringLiteral(" vertical-align: super;");
    return css;
}

// A length of the style settings in the document's own unit: points for twips,
// else CSS pixels.
QString CssLength(int units, const TRVStyle& styles)
{
    // Twips are 20 to the point, e.g. 360 twips gives 18pt; other units become pixels at 96 per
    // inch.
    if (GlobalUnits() == rvuTwips)
        return QString::number(units / 20.0) + QStringLiteral("pt");
    return QString::number(UnitsToDevicePixels(units, 96, &styles)) + QStringLiteral("px");
}

QString ParaStyleCss(const TParaInfo& style, const TRVStyle& styles)
{
    // Indexed by Alignment. The last two entries both map to justify, so an alignment beyond the
    // fifth would read outside the array.
    static const char* const alignments[] = {"left", "right", "center", "justify", "justify"};
    // CSS margin runs top, right, bottom, left, hence SpaceBefore, RightIndent, SpaceAfter,
    // LeftIndent.
    QString css = QStringLiteral("text-align: %1; text-indent: %2; margin: %3 %4 %5 %6;")
                      .arg(QLatin1String(alignments[style.Alignment]))
                      .arg(CssLength(style.FirstIndent, styles))
                      .arg(CssLength(style.SpaceBefore, styles))
                      .arg(CssLength(style.RightIndent, styles))
                      .arg(CssLength(style.SpaceAfter, styles))
                      .arg(CssLength(style.LeftIndent, styles));
    if (style.Background.Color != clNone)
        css += QStringLiteral(" background-color: %1;").arg(CssColor(style.Background.Color));
    if (style.Options.Contains(rvpaoNoWrap))
        css += QStringLiteral(" white-space: nowrap;");
    return css;
}

// Class numbers are the style indexes that TextHtml and DocumentBody put into the class
// attributes.
QString StyleSheet(const TRVStyle& styles)
{
    QString css;
    for (int index = 0; index < styles.TextStyles().Count(); ++index)
        css += QStringLiteral(".rvts%1 { %2 }\n").arg(index).arg(TextStyleCss(styles.TextStyles()[index]));
    for (int index = 0; index < styles.ParaStyles().Count(); ++index)
        css += QStringLiteral(".rvps%1 { %2 }\n")
                   .arg(index)
                   .arg(ParaStyleCss(styles.ParaStyles()[index], styles));
    return css;
}

class THTMLWriter
{
public:
    THTMLWriter(const TRVStyle* styles, const TRVHTMLSaveOptions& options)
        : FStyles(styles), FOptions(options)
    {}

    QString DocumentBody(const TCustomRVData& data, const TRVFRange& range)
    {
        // Numbering runs before the walk, because Lists reads each marker's Counter.
        if (FStyles)
            NumberListMarkers(data, *FStyles);
        QString html;
        // The lists open around the paragraph, outermost first.
        std::vector<const TRVListLevel*> lists;
        // Holds the closing tag of the open paragraph; it is empty before the first paragraph, so
        // the first paragraph start closes nothing.
        QString closeParagraph;
        ForEachExportItem(data, range, [&](const TRVExportItem& entry) {
            if (entry.ParaStart) {
                html += closeParagraph;
                // Only a marker item that starts a paragraph makes a list item; with no level
                // found, the paragraph stays a plain p.
                const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&entry.Item);
                const TRVListLevel* level = marker && FStyles ? MarkerLevel(*FStyles, *marker) : nullptr;
                // Lists run before the new tag, so the previous paragraph's lists close first.
                html += Lists(lists, marker, level);
                html += QStringLiteral("<%1 class=\"rvps%2\">")
                            .arg(level ? QStringLiteral("li") : QStringLiteral("p"))
                            .arg(entry.Item.ParaNo);
                closeParagraph = level ? QStringLiteral("</li>\n") : QStringLiteral("</p>\n");
            }
            html += ItemHtml(data, entry);
        });
        html += closeParagraph;
        // Depth 0 closes every list still open once the walk is done.
        html += Lists(lists, nullptr, nullptr);
        return html;
    }

private:
    // Closes and opens lists until they lead to the marker's level (none for a
    // paragraph outside lists).
    QString Lists(std::vector<const TRVListLevel*>& lists, const TRVMarkerItemInfo* marker,
                  const TRVListLevel* level)
    {
        QString html;
        std::size_t depth = 0;
        const TRVListLevel* levels = nullptr;
        if (level) {
            // The level must point into its list style's Levels vector. Then the pointer
            // difference gives its index, e.g. the third level gives depth 3.
            levels = FStyles->ListStyles()[marker->ListNo].Levels.data();
            depth = std::size_t(level - levels) + 1;
        }
        // Lists of another list style close; those of the same style and level stay
        // but for a marker that starts its level's numbering again.
        std::size_t kept = 0;
        // Open lists are matched by pointer identity, so a level of another list style never
        // counts as kept.
        while (kept < lists.size() && kept < depth && lists[kept] == levels + kept)
            ++kept;
        // E.g. an open stack of levels 0 and 1 and a marker at level 1 with Reset: kept falls from
        // 2 to 1, so level 1 closes and reopens with its new start.
        if (kept == depth && depth > 0 && marker->Reset)
            --kept;
        while (lists.size() > kept) {
            html += IsNumberedLevel(*lists.back()) ? QStringLiteral("</ol>\n") : QStringLiteral("</ul>\n");
            lists.pop_back();
        }
        // Outer levels opened here start from StartFrom; only the innermost one uses the marker's
        // Counter.
        while (lists.size() < depth) {
            const TRVListLevel& open = levels[lists.size()];
            html += IsNumberedLevel(open)
                        ? OrderedList(open, lists.size() + 1 == depth ? marker->Counter : open.StartFrom)
                        : QStringLiteral("<ul>\n");
            lists.push_back(&open);
        }
        return html;
    }

    static QString OrderedList(const TRVListLevel& level, int start)
    {
        QString type;
        // Only the alpha and roman types set a type attribute; other numbered levels get the
        // browser's default numbering.
        switch (level.ListType) {
        case rvlstLowerAlpha:
            type = QStringLiteral(" type=\"a\"");
            break;
        case rvlstUpperAlpha:
            type = QStringLiteral(" type=\"A\"");
            break;
        case rvlstLowerRoman:
            type = QStringLiteral(" type=\"i\"");
            break;
        case rvlstUpperRoman:
            type = QStringLiteral(" type=\"I\"");
            break;
        default:
            break;
        }
        // The start attribute is left out when numbering begins at 1.
        const QString from = start != 1 ? QStringLiteral(" start=\"%1\"").arg(start) : QString();
        return QStringLiteral("<ol%1%2>\n").arg(type, from);
    }

    QString TableHtml(const TRVTableItemInfo& table)
    {
        QString html = QStringLiteral("<table");
        // A negative BestWidth is a percentage, e.g. -50 gives width: 50%; other widths write no
        // width. Negative spacing is written as 0.
        if (table.BestWidth < 0)
            html += QStringLiteral(" style=\"width: %1%\"").arg(-table.BestWidth);
        html += QStringLiteral(" cellpadding=\"%1\" cellspacing=\"%2\" border=\"%3\">\n")
                    .arg(table.CellPadding)
                    .arg(std::max(table.CellHSpacing, 0))
                    .arg(table.BorderWidth);
        for (int row = 0; row < table.RowCount(); ++row) {
            html += QStringLiteral("<tr>");
            for (int col = 0; col < table.ColCount(); ++col) {
                const TRVTableCellData* cell = table.Cells(row, col);
                // Positions where Cells gives null write no td.
                if (!cell)
                    continue;
                html += QStringLiteral("<td");
                if (cell->ColSpan > 1)
                    html += QStringLiteral(" colspan=\"%1\"").arg(cell->ColSpan);
                if (cell->RowSpan > 1)
                    html += QStringLiteral(" rowspan=\"%1\"").arg(cell->RowSpan);
                if (cell->Color != clNone)
                    html += QStringLiteral(" style=\"background-color: %1\"").arg(CssColor(cell->Color));
                // Each cell renders through a fresh DocumentBody call with a default range; its
                // local list stack and closing tag keep the cell's lists apart from those of the
                // outer text.
                html += QStringLiteral(">") + DocumentBody(*cell, TRVFRange{}) + QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>\n");
        }
        return html + QStringLiteral("</table>\n");
    }

    QString TextHtml(const TCustomRVData& data, const TRVExportItem& entry)
    {
        // The text is HTML-escaped, so its markup characters show as text.
        const QString span = QStringLiteral("<span class=\"rvts%1\">%2</span>")
                                 .arg(entry.Item.StyleNo)
                                 .arg(entry.Text.toHtmlEscaped());
        if (entry.Item.Tag.isEmpty())
            return span;
        // The callback may map the tag to another address, or return empty to leave the text
        // without a link.
        const QString target = FOptions.LinkTarget ? FOptions.LinkTarget(data, entry.ItemNo) : entry.Item.Tag;
        if (target.isEmpty())
            return span;
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), span);
    }

    // Text is checked first, then tables, then the special style numbers; any other item writes
    // itself through AsHTML.
    QString ItemHtml(const TCustomRVData& data, const TRVExportItem& entry)
    {
        if (entry.Item.IsText())
            return TextHtml(data, entry);
        if (const auto* table = dynamic_cast<const TRVTableItemInfo*>(&entry.Item))
            return TableHtml(*table);
        switch (entry.Item.StyleNo) {
        case rvsBreak:
            return QStringLiteral("<hr>");
        case rvsTab:
            return QStringLiteral("<span style=\"white-space: pre\">\t</span>");
        case rvsListMarker:
            // A marker writes nothing, because the li inside its list element carries the number.
            return QString();
        default: {
            TRVHTMLSaveContext context;
            context.Data = &data;
            context.ItemNo = entry.ItemNo;
            context.SavePicture = FOptions.SavePicture;
            return entry.Item.AsHTML(context);
        }
        }
    }

    const TRVStyle* FStyles;
    const TRVHTMLSaveOptions& FOptions;
};

} // namespace

// The title is escaped. The style sheet is written only when the data has a style, so without one
// the rvts and rvps classes match no rules. The result is UTF-8, as the meta tag declares.
QByteArray SaveHTMLToBytes(const TCustomRVData& data, const QString& title, const TRVFRange& range,
                           const TRVHTMLSaveOptions& options)
{
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
            .arg(title.toHtmlEscaped());
    const TRVStyle* styles = data.GetRVStyle();
    if (styles)
        html += QStringLiteral("<style type=\"text/css\">\n") + StyleSheet(*styles) +
                QStringLiteral("</style>\n");
    html += QStringLiteral("</head>\n<body>\n") + THTMLWriter(styles, options).DocumentBody(data, range) +
            QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace rv
