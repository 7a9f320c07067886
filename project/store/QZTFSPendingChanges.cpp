/*
 * Turns a commit into a pending Team Foundation Server change: an edit when the server item
 * exists, otherwise an add of the local file, and a delete for a deleted file.
 */
#include "project/store/QZTFSPendingChanges.h"

bool TFSRecordWritten(IQZTFSClient& AClient, const QString& ARelativeName)
{
    const QString serverName = AClient.ServerFileNameFromRelativeFileName(ARelativeName);
    if (AClient.ExistsFileItem(serverName))
        return AClient.EditFile(serverName);
    return AClient.AddFile(AClient.LocalFileNameFromRelativeFileName(ARelativeName));
}

bool TFSRecordDeleted(IQZTFSClient& AClient, const QString& AFullName)
{
    const QString serverName = AClient.ServerFileNameFromLocalFileName(AFullName);
    // An empty server name answers false without asking the client to delete anything.
    return !serverName.isEmpty() && AClient.DeleteFile(serverName);
}
