#pragma once

#include <QString>
#include <QStringList>

// The ".htm" and ".html" pages of a compiled help file in the file's own order, which the
// target lists of the link and hotspot dialogs offer; empty when the file cannot be read.
QStringList ChmTopicPages(const QString& AFileName);
