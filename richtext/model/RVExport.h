#pragma once

#include "richtext/model/RVFDocument.h"

#include <QByteArray>
#include <QString>

namespace rv {

class TCustomRVData;

// Plain text of a document or a part: paragraphs end with CR LF, tables give
// one line per cell, horizontal lines a row of dashes lineWidth long.
QString SaveTextToString(const TCustomRVData& data, int lineWidth = 80, const TRVFRange& range = {});

// A complete HTML page (UTF-8) of a document or a part, with the text and
// paragraph styles as CSS classes; pictures are left out.
QByteArray SaveHTMLToBytes(const TCustomRVData& data, const QString& title, const TRVFRange& range = {});

// An RTF document of a document or a part, for the clipboard.
QByteArray SaveRTFToBytes(const TCustomRVData& data, const TRVFRange& range = {});

} // namespace rv
