#pragma once

#include "core/delphi/DateTime.h"

#include <QByteArray>
#include <QString>

namespace delphi {
class TStream;
}
class TQZDataAbstractionLayer;
class TQZTopicDocument;

// The plain fields of a topic file; lists are lines joined by CR LF (variables: id, tab,
// value; meta entries: name, tab, value).
struct TQZTopicFields
{
    QString Title;
    QString TopicClass;
    QString Template;
    QString Status;
    QString TopicVariables;
    QString HelpKeywords;
    QString HelpAKeywords;
    QString Meta;
};

// The editors' traffic with the topic XML converter. AStore (may be null) lends its
// project's style names.

// Reads a topic file into its header (none when null) and text documents; false with the
// reason when the file cannot be read or parses with an error.
bool ReadTopicXml(delphi::TStream& AStream, TQZTopicDocument* AHeader, TQZTopicDocument& AText,
                  TQZTopicFields& AFields, TQZDataAbstractionLayer* AStore, QString& AError);
// Writes a complete topic file into AStream; false with the reason when it cannot.
bool WriteTopicXml(delphi::TStream& AStream, const TQZTopicFields& AFields, TQZTopicDocument& AHeader,
                   TQZTopicDocument& AText, const QString& ASchema, delphi::TDateTime AModified,
                   TQZDataAbstractionLayer* AStore, QString& AError);
// The compact topic XML of a document, trimmed; empty when it cannot be written.
QString TopicXmlOfDocument(TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore);
// Topic XML read into the document, its style names taken from the project; false when
// it cannot be read.
bool ReadTopicXmlInto(const QByteArray& AXML, TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore);
// HTML converted through the work document into a document stream; empty when it cannot.
QByteArray ImportHtmlAsRVF(const QString& AHTML, TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore);
