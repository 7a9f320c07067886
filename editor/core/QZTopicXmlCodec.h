#pragma once

#include <QByteArray>
#include <QString>

namespace delphi {
class TStream;
class TStrings;
}
class TQZDataAbstractionLayer;
class TQZTopicDocument;
struct TQZXmlTopicRecord;

// The editors' traffic with the topic XML converter. AStore (may be null) lends its
// project's style names.

// Reads a topic file into the record and its header (none when null) and text documents;
// false with the reason when the file cannot be read or parses with an error.
bool ReadTopicXml(delphi::TStream& AStream, TQZXmlTopicRecord& ARecord, TQZDataAbstractionLayer* AStore,
                  QString& AError);
// What a side does to a document it has read: normalized, its links checked and the
// project's text, table and image styles applied.
void ApplyProjectLooks(TQZTopicDocument& ADocument, const delphi::TStrings& AStyles,
                       const delphi::TStrings& ATableStyles, const delphi::TStrings& AImageStyles);
// Writes the record as a complete topic file into AStream, the header always exported;
// false with the reason when it cannot.
bool WriteTopicXml(delphi::TStream& AStream, const TQZXmlTopicRecord& ARecord, const QString& ASchema,
                   TQZDataAbstractionLayer* AStore, QString& AError);
// The compact topic XML of a document, trimmed; empty when it cannot be written.
QString TopicXmlOfDocument(TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore);
// Topic XML read into the document, its style names taken from the project; false when
// it cannot be read.
bool ReadTopicXmlInto(const QByteArray& AXML, TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore);
// HTML converted through the work document into a document stream; empty when it cannot.
QByteArray ImportHtmlAsRVF(const QString& AHTML, TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore);
