#include "richtext/model/RVExport.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include <algorithm>

namespace rv {
namespace {

QString CssColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(rgb), 2, 16, QLatin1Char('0'));
}

// A font name cannot close the quote or the style sheet it stands in.
QString CssFontName(const QString& name)
{
    QString safe;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            safe += c;
    return safe;
}

QString TextStyleCss(const TFontInfo& style)
{
    QString css = QStringLiteral("font-family: '%1'; font-size: %2pt;")
                      .arg(CssFontName(style.FontName))
                      .arg(style.Size);
    if (style.Style.Contains(fsBold))
        css += QStringLiteral(" font-weight: bold;");
    if (style.Style.Contains(fsItalic))
        css += QStringLiteral(" font-style: italic;");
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
    if (style.Color != clNone)
        css += QStringLiteral(" color: %1;").arg(CssColor(style.Color));
    if (style.BackColor != clNone)
        css += QStringLiteral(" background-color: %1;").arg(CssColor(style.BackColor));
    if (style.SubSuperScriptType == rvsssSubscript)
        css += QStringLiteral(" vertical-align: sub;");
    if (style.SubSuperScriptType == rvsssSuperScript)
        css += QStringLiteral(" vertical-align: super;");
    return css;
}

QString ParaStyleCss(const TParaInfo& style)
{
    static const char* const alignments[] = {"left", "right", "center", "justify", "justify"};
    QString css = QStringLiteral("text-align: %1; text-indent: %2px; margin: %3px %4px %5px %6px;")
                      .arg(QLatin1String(alignments[style.Alignment]))
                      .arg(style.FirstIndent)
                      .arg(style.SpaceBefore)
                      .arg(style.RightIndent)
                      .arg(style.SpaceAfter)
                      .arg(style.LeftIndent);
    if (style.Background.Color != clNone)
        css += QStringLiteral(" background-color: %1;").arg(CssColor(style.Background.Color));
    if (style.Options.Contains(rvpaoNoWrap))
        css += QStringLiteral(" white-space: nowrap;");
    return css;
}

QString StyleSheet(const TRVStyle& styles)
{
    QString css;
    for (int index = 0; index < styles.TextStyles().Count(); ++index)
        css += QStringLiteral(".rvts%1 { %2 }\n").arg(index).arg(TextStyleCss(styles.TextStyles()[index]));
    for (int index = 0; index < styles.ParaStyles().Count(); ++index)
        css += QStringLiteral(".rvps%1 { %2 }\n").arg(index).arg(ParaStyleCss(styles.ParaStyles()[index]));
    return css;
}

QString DocumentBody(const TCustomRVData& data, const TRVFRange& range);

QString TableHtml(const TRVTableItemInfo& table)
{
    QString html = QStringLiteral("<table");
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
            if (!cell)
                continue;
            html += QStringLiteral("<td");
            if (cell->ColSpan > 1)
                html += QStringLiteral(" colspan=\"%1\"").arg(cell->ColSpan);
            if (cell->RowSpan > 1)
                html += QStringLiteral(" rowspan=\"%1\"").arg(cell->RowSpan);
            if (cell->Color != clNone)
                html += QStringLiteral(" style=\"background-color: %1\"").arg(CssColor(cell->Color));
            html += QStringLiteral(">") + DocumentBody(*cell, TRVFRange{}) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString ItemHtml(const TRVExportItem& entry)
{
    if (entry.Item.IsText())
        return QStringLiteral("<span class=\"rvts%1\">%2</span>")
            .arg(entry.Item.StyleNo)
            .arg(entry.Text.toHtmlEscaped());
    if (const auto* table = dynamic_cast<const TRVTableItemInfo*>(&entry.Item))
        return TableHtml(*table);
    switch (entry.Item.StyleNo) {
    case rvsBreak:
        return QStringLiteral("<hr>");
    case rvsTab:
        return QStringLiteral("<span style=\"white-space: pre\">\t</span>");
    case rvsListMarker:
        return QString();
    default:
        return entry.Item.AsHTML();
    }
}

QString DocumentBody(const TCustomRVData& data, const TRVFRange& range)
{
    QString html;
    bool open = false;
    ForEachExportItem(data, range, [&](const TRVExportItem& entry) {
        if (entry.ParaStart) {
            if (open)
                html += QStringLiteral("</p>\n");
            html += QStringLiteral("<p class=\"rvps%1\">").arg(entry.Item.ParaNo);
            open = true;
        }
        html += ItemHtml(entry);
    });
    if (open)
        html += QStringLiteral("</p>\n");
    return html;
}

} // namespace

QByteArray SaveHTMLToBytes(const TCustomRVData& data, const QString& title, const TRVFRange& range)
{
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
            .arg(title.toHtmlEscaped());
    if (const TRVStyle* styles = data.GetRVStyle())
        html += QStringLiteral("<style type=\"text/css\">\n") + StyleSheet(*styles) +
                QStringLiteral("</style>\n");
    html += QStringLiteral("</head>\n<body>\n") + DocumentBody(data, range) +
            QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace rv
