#pragma once

#include <QString>
#include <initializer_list>

class TQZProjectDescriptor;

// Reads a project file's text into the project; the text holds no includes.
void ReadProjectText(TQZProjectDescriptor& AProject, const QString& AText);
// A project file whose config holds AConfig.
QString ProjectWithConfig(const QString& AConfig);
// The lines joined as the writer ends them, by CR LF.
QString CrLfLines(std::initializer_list<const char*> ALines);
// Writes the project and answers one element of the project file, from its
// start tag to its end, with the indent its lines have there.
QString WrittenElement(TQZProjectDescriptor& AProject, const QString& AElement);
