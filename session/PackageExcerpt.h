#pragma once

#include "project/xml/XmlDocument.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TQZTopicRef;

// The XML of a translation package: the excerpt project, which keeps only the style classes
// and what is exported, and one flat map per table of contents that has exported items.
class TPackageExcerpt
{
public:
    // Reads the project file's XML and strips it to the excerpt's frame; false when it holds
    // no element.
    bool Load(const QByteArray& AProjectXml);

    // A "file" entry for the folder of exported topics ("topics/"), once per folder.
    void AddTopicFolder(const QString& AFolder);
    void AddVariable(const QString& AName, const QString& AType, const QString& AValue);
    // The ID's dotted parts name the groups, the last part the value.
    void AddConfigString(const QString& AID, const QString& AValue);
    // Appends the item, without its children, to the map of that table-of-contents file.
    void AddTocItem(const QString& AMapFileName, const TQZTopicRef& AItem);

    // The maps in their order, "table_of_contents.xml" first, each as its file name and XML.
    std::vector<std::pair<QString, QByteArray>> Maps() const;
    // The excerpt project, with one include per map; call once, after the last addition.
    QByteArray ProjectXml();

private:
    struct TMap
    {
        QString FileName;
        std::unique_ptr<xml::Document> Document;
    };
    TMap& MapOf(const QString& AFileName);

    xml::Document FProject;
    xml::Element* FConfig = nullptr;
    xml::Element* FVariables = nullptr;
    xml::Element* FProjectFiles = nullptr;
    std::vector<TMap> FMaps;
};
