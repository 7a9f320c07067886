#include "core/QZExternalAsyncHelper.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "project/store/QZTFSPendingChanges.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZXmlDAL.h"

void TQZXmlDAL::TFSReadVersionizedState()
{
    FIsTFSVersioned = false;
    const QString folder = ExtractFileDirEx(FProjectName);
    TQZVersionControlServices& services = VersionControlServices();
    if (VcsActive() || IsSVNVersioned() || folder.isEmpty() || !services.IsDirectoryUnderTFS(folder))
        return;
    if (IQZExternalAsyncHelper* helper = ExternalAsyncHelper())
        helper->SetActiveProgressLabel(QStringLiteral("Connecting to TFS"));
    if (!FTFSClient) {
        FTFSClient = services.CreateTFSClient();
        if (!FTFSClient)
            return;
        FTFSClient->SetCanShowMessages(true);
    }
    FTFSClient->Clear();
    FIsTFSVersioned = FTFSClient->OpenSettingsOffline(folder);
}

// The client knows stored names below the project folder, with "/".
QString TQZXmlDAL::TFSRelativeName(const QString& AFileName) const
{
    QString name = AFileName;
    name.replace(u'\\', u'/');
    const QString folder = IncludeTrailingSlash(ExtractFileDirEx(FProjectName));
    if (name.startsWith(folder))
        name = name.mid(folder.size());
    return name;
}

TQZTFSChangeTypes TQZXmlDAL::TFSFileStatus(const QString& AFileName)
{
    IQZTFSClient* client = TFSClient();
    if (!client || !(client->Connected() || client->Offline()))
        return TQZDataAbstractionLayer::TFSFileStatus(AFileName);
    QString name = TFSRelativeName(AFileName);
    if (!name.startsWith(u'/'))
        name.prepend(u'/');
    return client->FileChange(client->ProjectIdentifier() + name)
        .value_or(TQZTFSChangeTypes{ctUnversionized});
}

QString TQZXmlDAL::TFSGetURI()
{
    return FTFSClient ? FTFSClient->URI() : QString();
}

QString TQZXmlDAL::TFSGetCollection()
{
    return FTFSClient ? FTFSClient->Collection() : QString();
}

// The server's answer does not decide the commit: a file the cache never knew stays
// deleted on disk, and the client keeps the reason.
void TQZXmlDAL::TFSCommitWritten(const QString& AFullName)
{
    if (IQZTFSClient* client = TFSClient())
        TFSRecordWritten(*client, TFSRelativeName(AFullName));
}

void TQZXmlDAL::TFSCommitDeleted(const QString& AFullName)
{
    if (IQZTFSClient* client = TFSClient())
        TFSRecordDeleted(*client, AFullName);
}

// Pending changes live only in the cache file; losing them is told, but the files are written.
void TQZXmlDAL::TFSSaveFileCache()
{
    IQZTFSClient* client = TFSClient();
    if (!client || client->SaveFileCache())
        return;
    DoLogMessage(
        this, QZKindWarning,
        QStringLiteral("The TFS file cache could not be saved: %1").arg(client->ErrorHandler().ExceptionText),
        0, 0);
}
