#pragma once

#include "project/model/QZVersionControlTypes.h"

#include <QString>

// A project of a source-code-control provider over one local folder, as the store drives
// it. File arguments are one text, full names separated by new lines or ";"; a false
// answer leaves the reason in LastError.
class IQZVcsProject
{
public:
    virtual ~IQZVcsProject() = default;
    virtual bool OpenProject(const QString& AServer, const QString& AProject, const QString& AUserName,
                             const QString& AComment) = 0;
    virtual bool AddFiles(const QString& AFileDir, const QString& AComment) = 0;
    virtual bool CheckInFiles(const QString& AFileDir, const QString& AComment) = 0;
    virtual bool CheckoutFiles(const QString& AFileDir, const QString& AComment) = 0;
    virtual bool UnCheckoutFiles(const QString& AFileDir) = 0;
    virtual bool RemoveFiles(const QString& AFileDir, const QString& AComment) = 0;
    virtual bool GetFilesOptimized(const QString& AFileDir) = 0;
    virtual bool ShowDifferences(const QString& AFileName) = 0;
    virtual bool ShowHistory(const QString& AFileNames) = 0;
    // Only sfInvalid when the provider cannot tell.
    virtual TQZSCCQueryStatus GetFileStatus(const QString& AFileName) = 0;
    virtual bool FileExistsOnServer(const QString& AFileName) = 0;
    virtual void ClearFileStatusCache() = 0;
    virtual void ClearFileStatusCacheEntry(const QString& AFileName) = 0;
    virtual bool BeginBatch() = 0;
    virtual bool EndBatch() = 0;
    virtual bool InVCSOperation() const = 0;
    virtual QString Server() const = 0;
    virtual void SetServer(const QString& AValue) = 0;
    virtual void SetProjectName(const QString& AValue) = 0;
    virtual void SetUserName(const QString& AValue) = 0;
    virtual QString LastError() const = 0;
};

// One loaded provider with the projects it owns.
class IQZVcsProvider
{
public:
    virtual ~IQZVcsProvider() = default;
    // A new project over the folder, owned by the provider.
    virtual IQZVcsProject* AddProject(const QString& ADirectory) = 0;
    virtual void RemoveProject(const QString& ADirectory) = 0;
    virtual QString ProviderName() const = 0;
    virtual TQZProviderVendor ProviderVendor() const = 0;
    virtual QString LastError() const = 0;
};
