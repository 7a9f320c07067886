/*
 * Turns rich-view items into line-based text dumps. QuotedVisibleText makes control characters and
 * quotes visible, so each value stays on one line. ObjectItemDump writes a summary line for any
 * item. When the item carries a link object, it adds one line for each property and picture, and
 * equations also get MathItemDump's lines.
 */
#include "tools/objedit/ObjectItemDump.h"

#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZPictureList.h"
#include "topic/QZRVUnits.h"

#include <QTextStream>

QString QuotedVisibleText(const QString& AText)
{
    QString visible = AText;
    // For example, the text say "hi" followed by a newline becomes "say \"hi\"\n", with the quotes
    // around it.
    visible.replace(QChar(0x1B), QStringLiteral("\\e"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + visible + QLatin1Char('"');
}

namespace {

// An equation's values as the item keeps them; a colour only when one is set.
QString MathItemDump(const TQZLink& ALink)
{
    QString text;
    QTextStream out(&text);
    QString expression = ALink.mathExpression();
    // Only CR and LF are escaped here, and the expression is not quoted.
    expression.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out << "math expression " << expression << "\n";
    out << "math font " << ALink.mathFontName() << "\n";
    out << "math size " << ALink.mathFontSize() << "\n";
    if (!ALink.mathTextColor().isEmpty())
        out << "math color " << ALink.mathTextColor() << "\n";
    return text;
}

} // namespace

QString ObjectItemDump(rv::TCustomRVItemInfo& AItem)
{
    QString text;
    QTextStream out(&text);
    TQZLinkRef ref(AItem);
    TQZLink* link = ref.Link();
    // The visible text comes from the link object when there is one, and otherwise from the item
    // itself.
    out << "item text=" << QuotedVisibleText(link ? link->Text : AItem.GetText())
        << " tag=" << QuotedVisibleText(AItem.Tag) << " kind=" << int(ref.ObjectType())
        << " look=" << int(ref.ObjectDisplay()) << " data=" << QuotedVisibleText(ref.DataString()) << "\n";
    // Items without a link object get only the summary line.
    if (!link)
        return text;
    out << "id " << QuotedVisibleText(link->ID()) << "\n";
    out << "title " << QuotedVisibleText(link->Title()) << "\n";
    out << "valign " << int(link->VAlign) << "\n";
    // The zoom as stored and as the picture dialog shows it: a picture scaled to the page width
    // keeps its percentage there, while its drawn zoom follows the page.
    out << "zoom " << (link->FlexWidth > 0 ? link->FlexWidth : link->PictureZoom) << "\n";
    out << "flex " << link->FlexWidth << "\n";
    const QMargins padding = link->Padding();
    // Stored padding is converted to pixels and printed in the order top, right, bottom, left.
    out << "padding " << RVUnitsToPixels(padding.top()) << " " << RVUnitsToPixels(padding.right()) << " "
        << RVUnitsToPixels(padding.bottom()) << " " << RVUnitsToPixels(padding.left()) << "\n";
    out << "hotspots " << (link->Hotspots ? int(link->Hotspots->size()) : 0) << "\n";
    for (int index = 0; link->Pictures && index < link->Pictures->Count(); ++index) {
        const QString name = link->Pictures->Names(index);
        // Picture names with no file behind them are skipped.
        if (link->PictureFile(name).isEmpty())
            continue;
        out << "pic " << name << "=" << link->PictureFile(name) << "\n";
    }
    if (link->ObjectType() == otMathObject)
        out << MathItemDump(*link);
    return text;
}
