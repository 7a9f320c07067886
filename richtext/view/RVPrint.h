#pragma once

#include <vector>

class QPrinter;

namespace rv {

class TCustomRVData;
class TRVLayout;
class TRVStyle;

// Where each page starts in a laid-out document: pages end before the line that
// would cross their bottom and before a paragraph marked to start a page; a block
// higher than a page is cut at the page's bottom.
std::vector<int> PaginateDocument(const TRVLayout& layout, const TCustomRVData& data, int pageHeight);

// Prints a document on the printer's pages, laid out at their width and at the
// printer's resolution. False when the printer cannot start.
bool PrintDocument(TCustomRVData& data, TRVStyle& style, QPrinter& printer);

} // namespace rv
