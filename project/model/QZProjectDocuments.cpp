/*
 * Rebuilds a project's XML and returns the bytes of each source written in that build, taken depth
 * first from the main source.
 */
#include "project/model/QZProjectDocuments.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"

namespace {

void CollectDocuments(TQZXMLSource& ASource, QList<TQZProjectDocument>& ADocuments)
{
    // Sources not in use or without a writer add nothing, but their children are still visited.
    if (ASource.InUse() && ASource.XMLWriter())
        ADocuments.append({ASource.Name(), ASource.XMLWriter()->AsBytes(true)});
    for (int i = 0; i < ASource.Count(); ++i)
        CollectDocuments(*ASource.Items(i), ADocuments);
}

} // namespace

QList<TQZProjectDocument> WriteProjectDocuments(TQZProjectDescriptor& AProject)
{
    AProject.ClearProjectXML();
    AProject.CreateProjectXML();
    QList<TQZProjectDocument> documents;
    CollectDocuments(*AProject.MainXMLSource(), documents);
    return documents;
}
