#pragma once

#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/QZXMLSourceEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The style sheet of one project file on its own: read with the files the
// project file includes, and written back in the project XML's layout inside
// a reduced skeleton (helpproject, config, styleclasses).
class TQZStyleSheetDocument
{
public:
    TQZStyleSheetDocument();

    // Included names are taken relative to the project file's folder and may not leave it.
    void ReadFile(const QString& AProjectFile);
    // Rebuilds the XML of every source that holds part of the style sheet.
    void BuildXML();
    // Name and bytes (UTF-8 with byte-order mark) of each source written by
    // BuildXML, the project file first; included sources carry their include name.
    QList<std::pair<QString, QByteArray>> Documents() const;

    TQZXMLSourceEnvironment& Environment() { return FEnvironment; }
    TQZStyleClassCollection& Styles() { return FStyles; }
    TQZStyleClassCollection& TableStyles() { return FTableStyles; }
    TQZStyleClassCollection& ImageStyles() { return FImageStyles; }

private:
    void CollectDocuments(TQZXMLSource* ASource, QList<std::pair<QString, QByteArray>>& AResult) const;

    TQZXMLSourceEnvironment FEnvironment;
    TQZStyleClassCollection FStyles;
    TQZStyleClassCollection FTableStyles;
    TQZStyleClassCollection FImageStyles;
};
