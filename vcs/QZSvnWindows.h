#pragma once

#include "vcs/QZSvnTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The windows of the Subversion client. vcs/ui installs them; without them (the headless
// tools) the client shows no status window, commits nothing through a dialog and cancels
// every prompt.

// The list of files a running operation touches ("SVN Status").
class IQZSvnStatusWindow
{
public:
    virtual ~IQZSvnStatusWindow() = default;
    virtual void AddFile(const QString& AFileName, const QString& AStatus, const QString& ARevision) = 0;
    // Replaces the status of the last row.
    virtual void SetStatus(const QString& AStatus) = 0;
    virtual void ShowStatusForm() = 0;
    virtual void UpdateDisplay() = 0;
    // Lets the last rows be read before the window goes.
    virtual void Finalize() = 0;

    // Counted by the client: the window lives while it is above zero.
    int UsageCount = 0;
};

// The files of a conflict, full paths; empty when the working copy does not name one.
struct TSvnConflictFiles
{
    QString Working;
    QString TheirsNew;
    QString BaseOld;
};

// What the commit dialog asks of the working copy; the client answers it.
class IQZSvnWorkingCopy
{
public:
    virtual ~IQZSvnWorkingCopy() = default;
    // The status kind of a file by its path relative to the working copy, "/"-separated;
    // with AReload the item is first read again from the working copy (not the server).
    // None when the item tree does not know the file.
    virtual std::optional<int> ItemStatus(const QString& ARelativePath, bool AReload) = 0;
    virtual TSvnConflictFiles ItemConflictFiles(const QString& ARelativePath) = 0;
    // Both throw std::runtime_error with Subversion's message.
    virtual void SvnRevert(const QString& AFile) = 0;
    virtual void SvnResolve(const QString& AFile, TSvnWcConflictChoice AChoice) = 0;
};

// The commit dialog ("Uncommitted and Unversioned Files").
class IQZSvnFileUpdateWindow
{
public:
    virtual ~IQZSvnFileUpdateWindow() = default;
    virtual void SetWorkingCopy(IQZSvnWorkingCopy* AClient, const QString& ABasePath) = 0;
    virtual void AddFile(const QString& AFileName) = 0;
    virtual void SelectAll() = 0;
    virtual void UnselectWithStatusKinds(TSvnStatusKinds AKinds) = 0;
    // Updates the selection menu and the buttons from the rows.
    virtual void EvalButtonState() = 0;
    // Brings the dialog to the front and shows it modally; true on OK.
    virtual bool Execute() = 0;
    // The full path and status kind of every checked row.
    virtual QList<QPair<QString, int>> GetSelectedFileList() const = 0;
    virtual QString CommentText() const = 0;
    virtual void SetErrorText(const QString& AText) = 0;
    virtual void RefreshAllItems() = 0;
};

struct TSvnCertInfo
{
    QString Hostname;
    QString Fingerprint;
    QString ValidFrom;
    QString ValidUntil;
    QString IssuerName;
};

// The prompts' answers come back in the same records; each prompt returns true on OK.
struct TSvnLoginPrompt
{
    QString Realm;
    QString UserName;
    QString Password;
    bool Save = false;
    // The user-name prompt: the same dialog without the password.
    bool UserNameOnly = false;
};

struct TSvnServerTrustPrompt
{
    QString Realm;
    TSvnCertInfo CertInfo;
    // libsvn's SVN_AUTH_SSL_* failure bits.
    quint32 Failures = 0;
    bool Save = false;
};

struct TSvnClientCertPrompt
{
    QString Realm;
    QString CertFileName;
    bool Save = false;
};

struct TSvnClientPasswordPrompt
{
    QString Realm;
    QString Password;
    bool Save = false;
};

struct TQZSvnWindows
{
    std::function<std::unique_ptr<IQZSvnStatusWindow>()> CreateStatusWindow;
    std::function<std::unique_ptr<IQZSvnFileUpdateWindow>()> CreateFileUpdateWindow;
    // The diff window over a text conflict, my file on the left: on OK the result is
    // saved over AMyFile and the answer is true; anything else leaves AMyFile untouched.
    std::function<bool(const QString& AMyFile, const QString& ATheirFile)> EditConflict;
    std::function<bool(TSvnLoginPrompt&)> LoginPrompt;
    std::function<bool(TSvnServerTrustPrompt&)> ServerTrustPrompt;
    std::function<bool(TSvnClientCertPrompt&)> ClientCertPrompt;
    std::function<bool(TSvnClientPasswordPrompt&)> ClientPasswordPrompt;
};

void SetSvnWindows(TQZSvnWindows AWindows);
const TQZSvnWindows& SvnWindows();
