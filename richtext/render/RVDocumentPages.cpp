/*
 * Splits a laid-out document into pages and prints them. PaginateDocument walks paragraphs and
 * their lines in order, keeping a list of page tops that starts at 0 and only grows.
 * RenderDocumentPages lays the document out at the device's resolution and page width, then
 * paginates it. It paints each requested page as the document shifted up by that page's top and
 * clipped to the band down to the next top.
 */
#include "richtext/render/RVDocumentPages.h"

#include "gfx/ScreenDPI.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVParaLayout.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVPictureCache.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace rv {

std::vector<int> PaginateDocument(const TRVLayout& layout, const TCustomRVData& data, int pageHeight)
{
    std::vector<int> tops{0};
    const TRVDataLayout* dataLayout = layout.DataLayout(data);
    // Without a layout for this document, or with no page height, there is a single page starting
    // at 0.
    if (!dataLayout || pageHeight <= 0)
        return tops;
    for (int index = 0; index < dataLayout->ParagraphCount(); ++index) {
        const TRVParagraphPlace place = dataLayout->Paragraph(index);
        if (!place.Layout)
            continue;
        // A page-break paragraph opens a page only when its top lies below the current page's top,
        // so a break on the first paragraph adds no empty page.
        if (place.Top > tops.back() &&
            data.GetItem(place.FirstItemNo).ItemOptions.Contains(rvioPageBreakBefore))
            tops.push_back(place.Top);
        for (const TRVLineInfo& line : place.Layout->Lines()) {
            int top = place.Top + line.Top;
            const int bottom = place.Top + line.Bottom();
            // A line crossing the page bottom opens a page at its own top unless it already starts
            // the page; a line still taller than a page is then cut every pageHeight. For example,
            // with a page of 100 and tops {0}, a line from 90 to 250 gives tops 0, 90 and 190.
            if (bottom - tops.back() > pageHeight && top > tops.back())
                tops.push_back(top);
            while (bottom - tops.back() > pageHeight) {
                top = tops.back() + pageHeight;
                tops.push_back(top);
            }
        }
    }
    return tops;
}

bool RenderDocumentPages(TCustomRVData& data, TRVStyle& style, QPagedPaintDevice& device, int firstPage,
                         int lastPage, TRVMetafileCommentSink* comments)
{
    // Paged devices draw at one resolution both ways.
    const int resolution = device.logicalDpiX();
    const QRect page = device.pageLayout().paintRectPixels(resolution);
    TRVPaintOptions options = RenderedLook();
    options.Printing = true;
    options.ScreenAndDevice = {ScreenPixelsPerInch(), ScreenPixelsPerInch(), resolution, resolution};
    options.Comments = comments;
    TRVLayout layout(data, style);
    layout.SetPixelsPerInch(resolution);
    layout.SetScreenAndDevice(options.ScreenAndDevice, {rvdwcsPrinting});
    layout.Format(page.width());
    const std::vector<int> tops = PaginateDocument(layout, data, page.height());
    // Page numbers are clamped to 1 through the page count. A first page beyond the count leaves
    // the loop empty.
    const int first = std::max(1, firstPage);
    const int last = lastPage > 0 ? std::min(lastPage, int(tops.size())) : int(tops.size());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    TRVPictureCache pictures;
    for (int pageNo = first; pageNo <= last; ++pageNo) {
        if (pageNo > first)
            device.newPage();
        const std::size_t index = std::size_t(pageNo - 1);
        // The last page runs down to the document's height.
        const int bottom = index + 1 < tops.size() ? tops[index + 1] : layout.DocumentHeight();
        RenderDocument(painter, data, layout, style, pictures, QPoint(0, -tops[index]),
                       QRect(0, tops[index], page.width(), bottom - tops[index]), options);
    }
    return painter.end();
}

} // namespace rv
