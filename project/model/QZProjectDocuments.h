#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TQZProjectDescriptor;

// One XML document of a written project: its source's name and its bytes.
struct TQZProjectDocument
{
    QString Name;
    QByteArray Bytes;
};

// Rebuilds the project XML and returns every document it went into: the
// project file's first, then each included file in the order of the source tree.
QList<TQZProjectDocument> WriteProjectDocuments(TQZProjectDescriptor& AProject);
