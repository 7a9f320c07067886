/*
 * Forwards each file operation to the event bound for it, through one helper that raises
 * EQZXMLSourceException when that event is empty; the event's result is returned unchanged.
 * Notification differs: with no event bound it is quietly skipped. Assign copies the bindings from
 * another instance.
 */
#include "project/xml/QZFileAccess.h"

#include "project/xml/QZXmlExceptions.h"

namespace {

// Returns a reference to the stored event, so the call runs on it without copying the callable; an
// empty event throws before anything is called.
template <typename Event> const Event& bound(const Event& event, const char* message)
{
    if (!event)
        throw EQZXMLSourceException(QString::fromLatin1(message));
    return event;
}

} // namespace

void TQZFileAccess::Assign(const TQZFileAccess& Source)
{
    // Each event is copied, so both instances then hold their own copies of the same callables and
    // share whatever those captured by pointer or reference.
    FOnFileAccessFileInfo = Source.FOnFileAccessFileInfo;
    FOnFileAccessCommit = Source.FOnFileAccessCommit;
    FOnFileAccessDelete = Source.FOnFileAccessDelete;
    FOnFileAccessExists = Source.FOnFileAccessExists;
    FOnFileAccessRead = Source.FOnFileAccessRead;
    FOnFileAccessWrite = Source.FOnFileAccessWrite;
    FOnFileAccessRename = Source.FOnFileAccessRename;
    FOnFileAccessRevert = Source.FOnFileAccessRevert;
    FOnFileAccessProperties = Source.FOnFileAccessProperties;
    FOnFileAccessReadList = Source.FOnFileAccessReadList;
    FOnFileAccessSetLockState = Source.FOnFileAccessSetLockState;
    FOnFileNotification = Source.FOnFileNotification;
}

TQZResultCode TQZFileAccess::AccessRead(const QString& AFileName, IQZFile* AFile,
                                        TQZProjectOpenFlags OpenFlags,
                                        std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                        TQZAccessReadMode AMode)
{
    // AStream and AFileCheckSum are handed to the event by reference, so whatever it assigns
    // reaches the caller.
    return bound(FOnFileAccessRead, "OnFileAccessRead is not defined.")(AFileName, AFile, OpenFlags, AStream,
                                                                        AFileCheckSum, AMode);
}

TQZResultCode TQZFileAccess::AccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                         delphi::TDateTime AModified)
{
    return bound(FOnFileAccessWrite, "OnFileAccessWrite is not defined.")(AFile, AStream, AModified);
}

bool TQZFileAccess::AccessExists(const QString& AFileName)
{
    // Unbound, this throws rather than reporting the file as missing.
    return bound(FOnFileAccessExists, "OnFileAccessExists is not defined.")(AFileName);
}

delphi::Variant TQZFileAccess::AccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo)
{
    return bound(FOnFileAccessFileInfo, "OnFileAccessFileInfo is not defined.")(AFile, AInfo);
}

TQZResultCode TQZFileAccess::AccessDelete(IQZFile* AFile)
{
    return bound(FOnFileAccessDelete, "AccessDelete is not defined.")(AFile);
}

TQZResultCode TQZFileAccess::AccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options)
{
    return bound(FOnFileAccessCommit, "OnFileAccessCommit is not defined.")(AFile, Options);
}

TQZResultCode TQZFileAccess::AccessRevert(IQZFile* AFile)
{
    return bound(FOnFileAccessRevert, "AccessRevert is not defined.")(AFile);
}

TQZResultCode TQZFileAccess::AccessRename(const QString& AOldFileName, const QString& ANewFileName)
{
    return bound(FOnFileAccessRename, "AccessRename is not defined.")(AOldFileName, ANewFileName);
}

TQZResultCode TQZFileAccess::AccessProperties(const QString& AFileName, TQZFileProperties& AProperties)
{
    return bound(FOnFileAccessProperties, "AccessProperties is not defined.")(AFileName, AProperties);
}

TQZResultCode TQZFileAccess::AccessReadList(const QString& AFileName, TQZStringList& AList)
{
    return bound(FOnFileAccessReadList, "AccessReadList is not defined.")(AFileName, AList);
}

TQZResultCode TQZFileAccess::AccessSetLockState(const QString& AFileName, TQZFileLockState ALockState)
{
    return bound(FOnFileAccessSetLockState, "AccessSetLockState is not defined.")(AFileName, ALockState);
}

void TQZFileAccess::DoNotification(TQZNotificationType AType, const TQZNotificationParams& AParams,
                                   TQZNotificationResult& AResult)
{
    // Unlike the other operations, an unbound notification neither throws nor touches AResult.
    if (!FOnFileNotification)
        return;
    // The event gets its own copy of the parameters rather than the caller's object.
    const TQZNotificationParams copy = AParams;
    // AResult is overwritten with whatever the event returns.
    AResult = FOnFileNotification(AType, copy);
}
