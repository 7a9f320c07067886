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
// RTF beside it for other programs.
extern const QString RTFMimeType;

// The name under which copies of selected table cells go in place of our own type; while
// none is registered (the default) they go under our own type like any other copy.
void RegisterTableClipboardFormat(const QString& name);
const QString& TableClipboardFormat();
// The document stream a clipboard offers: our own type, else a copy of table cells.
QByteArray ClipboardDocumentStream(const QMimeData& mime);

// The clipboard form of a part of a document: the stream, its plain text, RTF and HTML.
std::unique_ptr<QMimeData> CreateClipboardData(const TCustomRVData& data, const TRVFRange& range);

} // namespace rv
