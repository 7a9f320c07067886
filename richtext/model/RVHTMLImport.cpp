/*
 * Turns an HTML string into text items by letting QTextDocument parse it and walking its blocks
 * and fragments. Each fragment becomes one Unicode text item; the first in a block starts a
 * paragraph and the rest continue it. Link fragments take their href as tag and pass through
 * readHyperlink. The result is how far the item count grew.
 */
#include "richtext/model/RVHTMLImport.h"

#include "richtext/model/RVData.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace rv {

int ReadHTMLText(const QString& html, TCustomRVData& data, int styleNo, int paraNo,
                 const TRVReadHyperlink& readHyperlink)
{
    QTextDocument document;
    document.setHtml(html);
    const int before = data.ItemCount();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool paraStart = true;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            QString text = part.text();
            // A line break inside a block becomes a blank.
            text.replace(QChar::LineSeparator, QLatin1Char(' '));
            int itemStyle = styleNo;
            QString tag;
            if (part.charFormat().isAnchor() && !part.charFormat().anchorHref().isEmpty()) {
                tag = part.charFormat().anchorHref();
                if (readHyperlink)
                    readHyperlink(part.charFormat().anchorHref(), itemStyle, tag, text);
            }
            auto item = std::make_unique<TRVTextItemInfo>(itemStyle, text);
            item->ParaNo = paraNo;
            item->Tag = tag;
            item->ItemOptions.Include(rvioUnicode);
            if (!paraStart)
                item->ItemOptions.Include(rvioSameAsPrev);
            data.AddItem(std::move(item));
            paraStart = false;
        }
        // A block without fragments leaves paraStart true, so it still gets a paragraph of its own
        // as an empty line.
        if (paraStart)
            data.AddNL(QString(), styleNo, paraNo);
    }
    return data.ItemCount() - before;
}

} // namespace rv
