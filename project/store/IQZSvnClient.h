#pragma once

#include "platform/svn/SvnError.h"

#include <QString>
#include <optional>

// The Subversion client as a folder project's store drives it. The working-copy operations
// throw platform::svn::ESvnError when Subversion refuses, and ESvnCancelled when the user
// stopped them, which nobody reports; the others answer.
class IQZSvnClient
{
public:
    virtual ~IQZSvnClient() = default;

    // Off: no status window.
    virtual void SetCanShowMessages(bool AValue) = 0;
    // False (the reason in the client's error handler) when Subversion cannot be loaded.
    virtual bool SvnInitialize() = 0;
    // Never throws; false on any failure.
    virtual bool SvnIsPathVersioned(const QString& APath) = 0;
    // The repository address of a working-copy path; empty when it belongs to none.
    virtual QString SvnFindRepository(const QString& APath) = 0;
    virtual void SetSvnPath(const QString& APath) = 0;
    // The text status (Subversion's working-copy status kind) of a file by its path relative
    // to the working copy, "/"-separated, read again first when AReload is set; none when the
    // item tree does not know the file.
    virtual std::optional<int> ItemStatus(const QString& ARelativePath, bool AReload) = 0;
    virtual void SvnRefreshItems() = 0;

    virtual void SvnAdd(const QString& AFile, bool ACommit) = 0;
    virtual void SvnDelete(const QString& AFile, bool ACommit) = 0;
    virtual void SvnRevert(const QString& AFile) = 0;
    virtual void SvnCheckin(const QString& APath, const QString& ALogMessage, bool ARecurse) = 0;
    virtual void SvnUpdate(const QString& APath, bool ARecurse) = 0;
    virtual void SvnCheckout(const QString& AURL, const QString& ADestPath) = 0;
    // The commit dialog over the changed and the unversioned files.
    virtual void CheckForUnversionizedFiles(bool AVersioned, bool AUnversioned) = 0;

    // False with LastError set when the server does not answer.
    virtual bool IsServerAvailable() = 0;
    virtual QString LastError() const = 0;
    // The repository address of the working copy, for messages; throws.
    virtual QString SvnGetRepositoryPath() = 0;

    virtual void StartStatusForm(bool AShowImmediate) = 0;
    virtual void StopStatusForm() = 0;
    virtual void ShowStatusFormMessage(const QString& AMessage) = 0;
};
