#include "richtext/view/RVPrint.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVParaLayout.h"
#include "richtext/view/RVDocumentPainter.h"
#include "richtext/view/RVPictureCache.h"

#include <QPainter>
#include <QPrinter>

namespace rv {

std::vector<int> PaginateDocument(const TRVLayout& layout, const TCustomRVData& data, int pageHeight)
{
    std::vector<int> tops{0};
    const TRVDataLayout* dataLayout = layout.DataLayout(data);
    if (!dataLayout || pageHeight <= 0)
        return tops;
    for (int index = 0; index < dataLayout->ParagraphCount(); ++index) {
        const TRVParagraphPlace place = dataLayout->Paragraph(index);
        if (!place.Layout)
            continue;
        if (place.Top > tops.back() &&
            data.GetItem(place.FirstItemNo).ItemOptions.Contains(rvioPageBreakBefore))
            tops.push_back(place.Top);
        for (const TRVLineInfo& line : place.Layout->Lines()) {
            int top = place.Top + line.Top;
            const int bottom = place.Top + line.Bottom();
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

bool PrintDocument(TCustomRVData& data, TRVStyle& style, QPrinter& printer)
{
    const int resolution = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(resolution);
    TRVLayout layout(data, style);
    layout.SetPixelsPerInch(resolution);
    layout.Format(page.width());
    const std::vector<int> tops = PaginateDocument(layout, data, page.height());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    TRVPictureCache pictures;
    TRVPaintOptions options;
    options.Focused = false;
    options.PageBreaks = false;
    for (std::size_t index = 0; index < tops.size(); ++index) {
        if (index > 0)
            printer.newPage();
        const int bottom = index + 1 < tops.size() ? tops[index + 1] : layout.DocumentHeight();
        TRVDocumentPainter documentPainter(painter, layout, style, pictures, options);
        documentPainter.Paint(data, QPoint(0, -tops[index]), QRect(0, 0, page.width(), bottom - tops[index]));
    }
    return painter.end();
}

} // namespace rv
