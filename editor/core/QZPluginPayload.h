#pragma once

#include "core/QZSet.h"

#include <QByteArray>
#include <QString>

class IQZDataInfoNode;
class TJSONObject;
class TQZDataAbstractionLayer;
class TQZTopicDocument;

// The representations of a rich-text selection an editor payload carries.
enum TQZPluginSelectionFormat
{
    psfText,
    psfHTML,
    psfXML,
    psfRVF
};
using TQZPluginSelectionFormats = TQZSet<TQZPluginSelectionFormat, 4>;

// The "format" text of a selection query: names separated by "," or ";", text alone when
// none is known.
TQZPluginSelectionFormats ParsePluginFormats(const QString& AFormat);

// The payloads of a topic document's selection. Conversions load the selection into
// AWork, a document of the caller's that is never shown; AStore (may be null) lends its
// project's style names.

// The selection's kind and bounds, the representations asked for and whether the document
// is read-only.
void PutTopicSelection(TJSONObject& APayload, TQZTopicDocument& ADocument, TQZPluginSelectionFormats AFormats,
                       TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore);
// The selection as HTML without pictures; empty for an empty selection.
QString TopicSelectionHTML(TQZTopicDocument& ADocument, TQZTopicDocument& AWork);
// The selection as compact topic XML, a line break after each "<br/>"; empty for an empty
// selection.
QString TopicSelectionXML(TQZTopicDocument& ADocument, TQZTopicDocument& AWork,
                          TQZDataAbstractionLayer* AStore);
// The selection's document stream in Base64.
QString TopicSelectionRV(TQZTopicDocument& ADocument);
// Topic XML read through AWork as a document stream; empty when it cannot be read.
QByteArray TopicXmlAsRVF(const QString& AXML, TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore);

// An entered data-info node: a table-of-contents node offers its text, editable when its
// first column is.
void PutDataInfoSelection(TJSONObject& APayload, const IQZDataInfoNode& ANode);
