/*
 * Prints a document with RenderDocumentPages, passing the printer's from and to pages only when a
 * page range was chosen.
 */
#include "richtext/view/RVPrint.h"

#include "richtext/render/RVDocumentPages.h"

#include <QPrinter>

namespace rv {

bool PrintDocument(TCustomRVData& data, TRVStyle& style, QPrinter& printer)
{
    if (printer.printRange() != QPrinter::PageRange)
        return RenderDocumentPages(data, style, printer);
    return RenderDocumentPages(data, style, printer, printer.fromPage(), printer.toPage());
}

} // namespace rv
