#pragma once

class QPrinter;

namespace rv {

class TCustomRVData;
class TRVStyle;

// Prints a document on the printer's pages, laid out at their width and at the
// printer's resolution; of the pages a print dialog asked for only. False when the
// printer cannot start.
bool PrintDocument(TCustomRVData& data, TRVStyle& style, QPrinter& printer);

} // namespace rv
