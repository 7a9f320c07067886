#pragma once

#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVSelection.h"

#include <QString>
#include <memory>

class QMimeData;

namespace rv {

class TCustomRVData;

// Our own clipboard type: the document stream of what was copied, styles included.
extern const QString RVClipboardMimeType;

// A selection of a document as a stream range; false when it holds nothing.
bool SelectionRange(const TCustomRVData& data, const TRVSelection& selection, TRVFRange& range);
// The clipboard form of a part of a document: the stream and its plain text.
std::unique_ptr<QMimeData> CreateClipboardData(const TCustomRVData& data, const TRVFRange& range);

} // namespace rv
