#pragma once

namespace rv {
class TCustomRVData;
}

// Tidies a document after a conversion, its table cells included: items that fill their
// line and list markers start paragraphs, the items of a paragraph share its paragraph
// style, a list marker never ends a paragraph, empty text items go where they hold
// nothing, and neighbouring text items of one style and tag become one. Raw: the undo
// steps of the document go when anything changed.
void NormalizeRVData(rv::TCustomRVData& RVData);
