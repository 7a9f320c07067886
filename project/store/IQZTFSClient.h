#pragma once

#include "core/QZErrorHandler.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>
#include <optional>

// The Team Foundation Server client as a folder project's store drives it: offline, from
// the folder's settings and file cache. Server names are "$/Project/..." with "/"; local
// names are full names below the folder. A failed call answers false (or an empty name)
// with the reason in ErrorHandler.
class IQZTFSClient
{
public:
    virtual ~IQZTFSClient() = default;

    virtual void SetCanShowMessages(bool AValue) = 0;
    // Forgets settings, project and files.
    virtual void Clear() = 0;
    // Reads the folder's settings and file cache without connecting.
    virtual bool OpenSettingsOffline(const QString& ALocalPath) = 0;
    virtual bool Connected() const = 0;
    virtual bool Offline() const = 0;
    // "$/" and the active project's name; empty without one.
    virtual QString ProjectIdentifier() const = 0;
    // The pending change of a server name; none when the file cache does not know the name.
    virtual std::optional<TQZTFSChangeTypes> FileChange(const QString& AServerName) const = 0;
    virtual bool ExistsFileItem(const QString& AServerName) const = 0;

    virtual QString ServerFileNameFromRelativeFileName(const QString& AFileName) const = 0;
    // Empty, with the reason in ErrorHandler, for a name outside the local path.
    virtual QString ServerFileNameFromLocalFileName(const QString& AFileName) = 0;
    virtual QString LocalFileNameFromRelativeFileName(const QString& AFileName) const = 0;

    // Pending changes, kept in the file cache until SaveFileCache.
    virtual bool AddFile(const QString& ALocalFileName) = 0;
    virtual bool EditFile(const QString& AServerName) = 0;
    virtual bool DeleteFile(const QString& AServerName) = 0;
    virtual bool SaveFileCache() = 0;

    virtual QString Collection() const = 0;
    virtual QString URI() const = 0;
    virtual const TQZErrorHandler& ErrorHandler() const = 0;
};
