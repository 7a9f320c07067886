/*
 * Opens the compiled help file, collects the names that match the .html and .htm filter, closes
 * the file and returns the names.
 */
#include "editor/dialogs/QZChmTopicPages.h"

#include "core/delphi/StringList.h"
#include "formats/CHMReader.h"

QStringList ChmTopicPages(const QString& AFileName)
{
    QStringList pages;
    TCHMReader reader;
    if (!reader.OpenFile(AFileName))
        return pages;
    delphi::TStringList files;
    reader.FilterFiles(QStringLiteral(".html;.htm"), files);
    reader.CloseFile();
    for (const QString& file : files)
        pages.append(file);
    return pages;
}
