#pragma once

namespace rv {

class TCustomRVData;

// Removes the styles no item of the document (cells included) uses and
// renumbers the items and the styles' next-style references. Style 0 of text
// and paragraph styles always stays: new text falls back to it.
void DeleteUnusedStyles(TCustomRVData& data, bool textStyles, bool paraStyles, bool listStyles);

} // namespace rv
