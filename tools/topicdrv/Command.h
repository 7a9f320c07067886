#pragma once

#include "tools/driver/CommandDriver.h"

class TQZTopicDocument;

std::span<const Command> DocumentCommands();
std::span<const Command> SampleCommands();
std::span<const Command> TagCommands();

// Control characters as \e (ESC), \r, \n and \t, so a tag or a text fits one line.
QString VisibleText(const QString& text);
// The other way round, for values given on the command line.
QString TextOfVisible(const QString& text);

// A document stream file read into the document; a bad stream throws.
void LoadDocumentFile(TQZTopicDocument& document, const QString& fileName);
// False, with a message, when the file cannot be written.
bool SaveDocumentFile(const TQZTopicDocument& document, const QString& fileName, QTextStream& err);
