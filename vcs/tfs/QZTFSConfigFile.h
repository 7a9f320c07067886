#pragma once

#include "core/QZErrorHandler.h"

#include <QString>
#include <QStringList>

// The settings a bound folder keeps in ".tfs/.config": the server and collection it is
// bound to, the team project, and the workspace variables.
struct TQZTFSConfig
{
    // The name under which settings and credentials are filed ("ServerName").
    QString ConfigName;
    // From "ServerURI": host, the server's path (first segment) and the address without
    // the collection.
    QString ServerName;
    QString ServerPath;
    QString URI;
    QString Collection;
    QString ProjectName;
    // "Name=Value" lines of the section "TFS Variables".
    QStringList Variables;
};

// The settings file of a folder.
QString TFSConfigFileName(const QString& ADirectory);
// True when the folder's settings file names a server.
bool TFSConfigNamesServer(const QString& ADirectory);
// Reads the folder's settings; false with the reason in AError when the file is missing or
// lacks server, address, collection or project.
bool LoadTFSConfig(const QString& ADirectory, TQZTFSConfig& AConfig, TQZErrorHandler& AError);
