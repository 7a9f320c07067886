#pragma once

#include <vector>

class QPagedPaintDevice;

namespace rv {

class TCustomRVData;
class TRVLayout;
class TRVMetafileCommentSink;
class TRVStyle;

// Where each page starts in a laid-out document: pages end before the line that
// would cross their bottom and before a paragraph marked to start a page; a block
// higher than a page is cut at the page's bottom.
std::vector<int> PaginateDocument(const TRVLayout& layout, const TCustomRVData& data, int pageHeight);

// Prints a document on the pages of a paged device (a PDF writer, a printer), laid
// out at the width of a page's printable area and at the device's resolution;
// items go through their print paths. Only pages firstPage to lastPage (counted
// from 1) are drawn; a lastPage of 0 goes to the end. Items leave their comment
// records in comments when given. False when the device cannot start.
bool RenderDocumentPages(TCustomRVData& data, TRVStyle& style, QPagedPaintDevice& device, int firstPage = 1,
                         int lastPage = 0, TRVMetafileCommentSink* comments = nullptr);

} // namespace rv
