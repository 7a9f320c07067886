#pragma once

#include "project/store/IQZTFSClient.h"

// The pending change a commit records: an edit of a file the cache knows, else an add of
// the local file. ARelativeName is the stored name below the project folder.
bool TFSRecordWritten(IQZTFSClient& AClient, const QString& ARelativeName);
// The pending delete a commit of a deleted file records.
bool TFSRecordDeleted(IQZTFSClient& AClient, const QString& AFullName);
