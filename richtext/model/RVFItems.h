#pragma once

#include "richtext/model/RVFDocument.h"

namespace rv {

class TCustomRVData;
class TRVFWriter;
class TRVFReader;

// The item list of one document (a whole document or a cell) inside a stream:
// a count line, then each item's header line, its own lines and its sub-documents.
void WriteRVFItems(TRVFWriter& writer, const TCustomRVData& data, const TRVFRange& range);
// Appends the items read to the document.
void ReadRVFItems(TRVFReader& reader, TCustomRVData& data);
// Items read from a stream hear that they are loaded (AfterLoading) once they stand in the
// document they were read for, with its styles; the items of their cells too.
void NotifyItemsLoaded(TCustomRVData& data, int first, int count);

} // namespace rv
