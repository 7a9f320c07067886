#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextStream>
#include <utility>

// Named documents as a command writes them.
using DocumentList = QList<std::pair<QString, QByteArray>>;

// The first document goes to the named file, each further one beside it under
// its own name; a name that would leave that folder is refused. 0 or 1 as exit code.
int WriteDocumentsToFiles(const DocumentList& documents, const QString& target, QTextStream& err);
