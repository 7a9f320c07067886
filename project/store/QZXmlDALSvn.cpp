/*
 * Binds a file-based project to a Subversion working copy and routes commit, update, checkout and
 * per-file status through a client that is created once and then reused. SvnInitialize and
 * SvnTestFolder set FIsSVNVersioned and FSvnURL from the project's folder. Most other steps do
 * nothing unless Subversion is supported and SvnIsOnline holds. Network steps run inside SvnRun,
 * which turns a failure into a stored error plus a warning and ends quietly on a cancel. The
 * client reports each file's state as a numeric kind; that kind is mapped to TQZSvnFileStatus, and
 * it decides whether a written or deleted file is added, reverted or deleted.
 */
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZXmlDAL.h"

namespace {

// The %s slots are filled by delphi::Format in SvnRun; the first always takes the name from
// SvnServerName.
const QString kServerNotAvailable = QStringLiteral(
    "The SVN Server \"%s\" is currently not available. Please check your network connections and try again.");
const QString kCommunicationFailed =
    QStringLiteral("The communication to the SVN Server \"%s\" failed:\r\n\r\n%s");

// Subversion's working-copy status kinds, numbered as the client library numbers them.
constexpr int kKindNone = 1;
constexpr int kKindUnversioned = 2;
constexpr int kKindAdded = 4;
constexpr int kKindIgnored = 11;
constexpr int kKindObstructed = 12;
constexpr int kKindExternal = 13;
constexpr int kKindIncomplete = 14;

// This is asked on every call, so each Svn method follows the services' current answer rather than
// a value stored at open.
bool SvnSupported()
{
    return VersionControlServices().SvnSupported();
}

// The kinds from "none" to "ignored" run in the order of our states; the three after them
// have none of their own and take the nearest one.
TQZSvnFileStatus FileStatusOfKind(int AKind)
{
    // Kinds 1 to 11 map by offset; for example, kind 4 gives svnStatusNone + 3. Kinds 12 to 14 go
    // through the switch, and any other value, such as 0 or 15, gives svnStatusNone.
    if (AKind >= kKindNone && AKind <= kKindIgnored)
        return TQZSvnFileStatus(svnStatusNone + (AKind - kKindNone));
    switch (AKind) {
    case kKindObstructed:
        return svnStatusConflicted;
    case kKindExternal:
        return svnStatusNormal;
    case kKindIncomplete:
        return svnStatusMissing;
    default:
        return svnStatusNone;
    }
}

} // namespace

// The flag alone is not enough: SvnTestFolder may have set it while support was still available.
bool TQZXmlDAL::GetIsSVNVersioned() const
{
    return FIsSVNVersioned && SvnSupported();
}

// When creation returns null, nothing is stored, so the next call tries again. When Subversion is
// unsupported, null is returned and an existing client is left as it is.
IQZSvnClient* TQZXmlDAL::SvnClient()
{
    if (!SvnSupported())
        return nullptr;
    if (!FSvnClient) {
        FSvnClient = VersionControlServices().CreateSvnClient();
        if (FSvnClient)
            FSvnClient->SetCanShowMessages(true);
    }
    return FSvnClient.get();
}

// The state is reset first, so every early return leaves the project unversioned. A versioned
// folder whose repository lookup gives an empty URL also counts as unversioned.
void TQZXmlDAL::SvnTestFolder()
{
    FIsSVNVersioned = false;
    FSvnURL.clear();
    IQZSvnClient* client = SvnClient();
    if (!client || FileType() != qzpftFileBased)
        return;
    const QString folder = ExtractFileDirEx(FProjectName);
    if (!client->SvnIsPathVersioned(folder))
        return;
    FSvnURL = client->SvnFindRepository(folder);
    FIsSVNVersioned = !FSvnURL.isEmpty();
}

// The order matters: the client's own initialization, then the folder test, then the client's
// path, and only then the refresh that SvnBuildStatusItems asks for.
void TQZXmlDAL::SvnInitialize()
{
    FIsSVNVersioned = false;
    FSvnURL.clear();
    IQZSvnClient* client = SvnClient();
    if (!client || !client->SvnInitialize())
        return;
    SvnTestFolder();
    if (!FIsSVNVersioned)
        return;
    client->SetSvnPath(ExtractFileDirEx(FProjectName));
    SvnBuildStatusItems();
}

// The client object is kept for reuse; only its path is cleared.
void TQZXmlDAL::SvnUnbind()
{
    FIsSVNVersioned = false;
    FSvnURL.clear();
    if (FSvnClient)
        FSvnClient->SetSvnPath(QString());
}

void TQZXmlDAL::SvnBuildStatusItems()
{
    if (SvnIsOnline())
        FSvnClient->SvnRefreshItems();
}

QString TQZXmlDAL::SvnGetURL()
{
    // A URL found earlier is hidden once support goes away.
    return SvnSupported() ? FSvnURL : QString();
}

// The folder is tested again, so the status window opens only for a project that is versioned now.
// SvnTestFolder sets the flag only after it has obtained the client.
void TQZXmlDAL::SvnStartMessages(bool AShowImmediate)
{
    SvnTestFolder();
    if (FIsSVNVersioned)
        FSvnClient->StartStatusForm(AShowImmediate);
}

// The window closes whatever the test finds, so that none stays open.
void TQZXmlDAL::SvnEndMessages()
{
    SvnTestFolder();
    if (IQZSvnClient* client = SvnClient())
        client->StopStatusForm();
}

void TQZXmlDAL::SvnShowMessage(const QString& AMessage)
{
    if (SvnSupported() && FSvnClient)
        FSvnClient->ShowStatusFormMessage(AMessage);
}

// The repository address for the messages; ours when the client cannot tell it.
QString TQZXmlDAL::SvnServerName(IQZSvnClient& AClient)
{
    // Any std::exception from the client falls back to the URL found by SvnTestFolder.
    try {
        return AClient.SvnGetRepositoryPath();
    } catch (const std::exception&) {
        return FSvnURL;
    }
}

// With ACheckServer set, an unreachable server yields the warning and AStep never runs. A cancel
// is caught before the general handler, so it sets no error and shows nothing.
void TQZXmlDAL::SvnRun(bool ACheckServer, const std::function<void(IQZSvnClient&)>& AStep)
{
    IQZSvnClient* client = SvnClient();
    if (!client)
        return;
    QString warning;
    try {
        if (ACheckServer && !client->IsServerAvailable())
            warning = delphi::Format(kServerNotAvailable, {SvnServerName(*client)});
        else
            AStep(*client);
    } catch (const platform::svn::ESvnCancelled&) {
        return;
    } catch (const std::exception& e) {
        warning = delphi::Format(kCommunicationFailed, {SvnServerName(*client), QString::fromUtf8(e.what())});
    }
    if (warning.isEmpty())
        return;
    // The warning is both stored as the error and shown to the user.
    SetError(warning);
    DoShowMessage(this, QZKindWarning, warning);
}

void TQZXmlDAL::SvnCommitProject()
{
    if (!SvnIsOnline())
        return;
    // Unversioned files are handled before the check-in. The status items are rebuilt afterwards
    // even when SvnRun reported a failure.
    SvnRun(true, [this](IQZSvnClient& AClient) {
        AClient.CheckForUnversionizedFiles(true, true);
        AClient.SvnCheckin(ExtractFileDirEx(FProjectName), QString(), true);
    });
    SvnBuildStatusItems();
}

void TQZXmlDAL::SvnUpdateProject()
{
    if (!SvnIsOnline())
        return;
    // An update does not ask whether the server is available first.
    SvnRun(false, [this](IQZSvnClient& AClient) { AClient.SvnUpdate(ExtractFileDirEx(FProjectName), true); });
    SvnBuildStatusItems();
}

void TQZXmlDAL::SvnCheckoutProject()
{
    // A checkout is not gated by SvnIsOnline; it fetches FSvnURL into the project's folder.
    SvnRun(true, [this](IQZSvnClient& AClient) {
        AClient.SvnCheckout(FSvnURL, ExtractFileDirEx(FProjectName));
        AClient.CheckForUnversionizedFiles(true, true);
    });
}

// The client lists files by their names relative to the working copy, with "/".
std::optional<int> TQZXmlDAL::SvnItemKind(const QString& AFileName)
{
    // When the name starts with the project folder plus a slash, ignoring case, that prefix is
    // cut. For example, folder "/work/proj/" and "/Work/Proj/topics/a.xml" give "topics/a.xml";
    // any other name is passed whole.
    QString name = AFileName;
    name.replace(u'\\', u'/');
    const QString folder = IncludeTrailingSlash(ExtractFileDirEx(FProjectName));
    if (name.startsWith(folder, Qt::CaseInsensitive))
        name = name.mid(folder.size());
    return FSvnClient->ItemStatus(name, true);
}

TQZSvnFileStatus TQZXmlDAL::SvnStatus(const QString& PathName)
{
    // When offline, every file reports unversioned. A file the client does not list at all counts
    // as normal.
    if (!SvnIsOnline())
        return svnStatusUnversioned;
    const std::optional<int> kind = SvnItemKind(PathName);
    return kind ? FileStatusOfKind(*kind) : svnStatusNormal;
}

void TQZXmlDAL::SvnCommitWritten(const QString& AFullName)
{
    const std::optional<int> kind = SvnItemKind(AFullName);
    // Only files the client does not know, or reports as none or unversioned, are scheduled for
    // adding; versioned files need nothing here.
    if (!kind || *kind == kKindNone || *kind == kKindUnversioned)
        FSvnClient->SvnAdd(AFullName, false);
}

void TQZXmlDAL::SvnCommitDeleted(const QString& AFullName)
{
    const std::optional<int> kind = SvnItemKind(AFullName);
    // Unknown, unversioned and ignored files need nothing. A file that was only added, never
    // committed, is reverted out of the working copy instead of being scheduled for deletion.
    if (!kind || *kind == kKindNone || *kind == kKindUnversioned || *kind == kKindIgnored)
        return;
    if (*kind == kKindAdded)
        FSvnClient->SvnRevert(AFullName);
    else
        FSvnClient->SvnDelete(AFullName, false);
}
