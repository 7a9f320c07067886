#pragma once

#include "tools/driver/CommandDriver.h"

class TQZTopicDocument;
class TQZXML;
struct TQZXmlTopicRecord;
namespace rv {
class TCustomRVData;
}

std::span<const Command> DocumentCommands();
std::span<const Command> ExportCommands();
std::span<const Command> ImportCommands();
std::span<const Command> LayoutCommands();
std::span<const Command> RenderCommands();
std::span<const Command> SampleCommands();
std::span<const Command> StyleCommands();
std::span<const Command> TagCommands();
std::span<const Command> XmlCommands();

// One line per item: style, paragraph, options, text, tag and link properties; cells indented.
void DumpItems(rv::TCustomRVData& data, const QString& indent, QTextStream& out);

// Control characters as \e (ESC), \r, \n and \t, so a tag or a text fits one line.
QString VisibleText(const QString& text);
// The visible text in double quotes.
QString QuotedVisible(const QString& text);
// The other way round, for values given on the command line.
QString TextOfVisible(const QString& text);

// A document stream file read into the document; a bad stream throws.
void LoadDocumentFile(TQZTopicDocument& document, const QString& fileName);
// False, with a message, when the file cannot be written.
bool SaveDocumentFile(const TQZTopicDocument& document, const QString& fileName, QTextStream& err);

// Reads a topic of a project and writes it to stdout as the topic editor does: through the
// project's store, with the project's style names, its styles applied after reading, the project's
// topic version and the schema path of the topic's place, stamped now by this user.
int ProjectTopicRoundtrip(const QString& topicFile, const QString& projectFile, QTextStream& err);

// A topic file read with its read errors on stderr; false after any.
bool ReadTopicFile(TQZXML& converter, TQZXmlTopicRecord& record, const QString& fileName, QTextStream& err);
