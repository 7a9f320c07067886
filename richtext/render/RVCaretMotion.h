#pragma once

#include "richtext/render/RVCaretPlace.h"

namespace rv {

// Caret steps inside one document. Where two items of a paragraph meet, the end
// of the one and the start of the other are the same place, so a step skips it.
TRVCaretPlace NextCaretPlace(const TRVCaretPlace& place);
TRVCaretPlace PriorCaretPlace(const TRVCaretPlace& place);
// To the start of the next word, or of the current one; paragraph ends stop both.
TRVCaretPlace NextWordPlace(const TRVCaretPlace& place);
TRVCaretPlace PriorWordPlace(const TRVCaretPlace& place);
// The start and the end of the word (or run of blanks) around a place.
void WordBounds(const TRVCaretPlace& place, TRVCaretPlace& start, TRVCaretPlace& end);
TRVCaretPlace DocumentStartPlace(const TCustomRVData& data);
TRVCaretPlace DocumentEndPlace(const TCustomRVData& data);

} // namespace rv
