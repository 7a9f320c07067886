#pragma once

#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVSaveContext.h"

#include <QByteArray>
#include <QString>

namespace rv {

class TCustomRVData;

// Plain text of a document or a part: paragraphs end with CR LF, list paragraphs
// start with their marker's text, tables give one line per cell, horizontal lines
// a row of dashes lineWidth long. Text only leaves out what stands for items
// without text of their own.
QString SaveTextToString(const TCustomRVData& data, int lineWidth = 80, const TRVFRange& range = {},
                         bool textOnly = false);

// A complete HTML page (UTF-8) of a document or a part, with the text and
// paragraph styles as CSS classes (lengths in the document's units), links as
// anchors and list paragraphs as ordered or bulleted lists; pictures only where
// the options' saver stores them.
QByteArray SaveHTMLToBytes(const TCustomRVData& data, const QString& title, const TRVFRange& range = {},
                           const TRVHTMLSaveOptions& options = {});

// An RTF document of a document or a part, for the clipboard.
QByteArray SaveRTFToBytes(const TCustomRVData& data, const TRVFRange& range = {});

} // namespace rv
