/*
 * Declares abstract interfaces for stored files, for a file-access hub that routes file operations
 * to std::function handlers, and for project property items, together with the handler signatures.
 * The hub holds one handler per operation, exposed through Get/Set pairs, and offers an Access
 * method per handler with the same parameters. IQZFile pointers are what those handlers receive.
 * None of the interfaces is reference-counted; ownership lies with the list or tree named in each
 * class comment.
 */
#pragma once

#include "core/QZSystemRecords.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace delphi {
// Forward declarations are enough, since this header uses these types only through references,
// pointers or unique_ptr.
class TStream;
class TMemoryStream;
class TStrings;
} // namespace delphi

class TQZStringList;
// Declared ahead because the handler types below take IQZFile* before the class is defined.
class IQZFile;

// The events of a file-access hub; the project store supplies them.
using TQZFileAccessRead = std::function<TQZResultCode(
    const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags OpenFlags,
    std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum, TQZAccessReadMode AMode)>;
using TQZFileAccessWrite =
    std::function<TQZResultCode(IQZFile* AFile, delphi::TStream& AStream, delphi::TDateTime AModified)>;
using TQZFileAccessExists = std::function<bool(const QString& AFileName)>;
using TQZFileAccessFileInfo = std::function<delphi::Variant(IQZFile* AFile, TQZFileInfoType AInfo)>;
using TQZFileAccessDelete = std::function<TQZResultCode(IQZFile* AFile)>;
using TQZFileAccessCommit = std::function<TQZResultCode(IQZFile* AFile, TQZAccessCommitOptions Options)>;
using TQZFileAccessRename =
    std::function<TQZResultCode(const QString& AOldFileName, const QString& ANewFileName)>;
using TQZFileAccessRevert = std::function<TQZResultCode(IQZFile* AFile)>;
using TQZFileAccessProperties =
    std::function<TQZResultCode(const QString& AFileName, TQZFileProperties& AProperties)>;
// The file name is a mask.
using TQZFileAccessReadList = std::function<TQZResultCode(const QString& AFileName, TQZStringList& AList)>;
using TQZFileAccessSetLockState =
    std::function<TQZResultCode(const QString& AFileName, TQZFileLockState ALockState)>;
using TQZFileNotification =
    std::function<TQZNotificationResult(TQZNotificationType AType, const TQZNotificationParams& AParams)>;

// One open stored file. Not reference-counted: its file list owns it, and a
// pointer is valid while the item stays in the list.
class IQZFile
{
public:
    // Virtual, so that deleting through an IQZFile pointer destroys the full object.
    virtual ~IQZFile() = default;

    virtual QString GetFileName() const = 0;
    virtual void SetFileName(const QString& Value) = 0;
    virtual TQZFileStatus GetFileStatus() const = 0;
    virtual void SetFileStatus(TQZFileStatus Value) = 0;
    virtual bool GetModified() const = 0;
    virtual void SetModified(bool Value) = 0;
    // Non-const, so an implementation may consult storage or change state while answering.
    virtual bool GetFileExists() = 0;
    virtual bool GetPhysicalFileExists() = 0;
    virtual delphi::TDateTime GetLastModified() = 0;
    virtual void SetLastModified(delphi::TDateTime Value) = 0;
    // Returned by value, so editing the result changes nothing until it is passed to
    // SetFileProperties.
    virtual TQZFileProperties GetFileProperties() const = 0;
    virtual void SetFileProperties(const TQZFileProperties& Value) = 0;
    virtual bool GetCheckChanged() const = 0;
    virtual void SetCheckChanged(bool Value) = 0;
    virtual bool GetIsProjectFile() const = 0;
    virtual void SetIsProjectFile(bool Value) = 0;
    virtual QString GetOldFileName() const = 0;
    virtual void SetOldFileName(const QString& Value) = 0;
    virtual QString GetNewFileName() const = 0;
    virtual void SetNewFileName(const QString& Value) = 0;
    virtual TQZSvnFileStatus GetSvnStatus() const = 0;
    virtual void SetSvnStatus(TQZSvnFileStatus Value) = 0;
    virtual void UpdateFileProperties() = 0;
    // Locking reports a TQZResultCode, while FileIsLocked answers with a plain bool.
    virtual TQZResultCode LockFile() = 0;
    virtual TQZResultCode UnlockFile() = 0;
    virtual bool FileIsLocked() = 0;
    virtual bool SourceFileChanged() = 0;
    virtual QString GetWriteDenyReason() = 0;
    // The stream belongs to the caller.
    virtual TQZResultCode GetDataStream(std::unique_ptr<delphi::TStream>& AStream,
                                        TQZAccessReadMode AMode) = 0;
    // Unlike GetDataStream, these take a stream by reference, so no ownership passes in either
    // direction.
    virtual TQZResultCode ReadDataStream(delphi::TStream& AStream, TQZAccessReadMode AMode) = 0;
    virtual TQZResultCode WriteDataStream(delphi::TStream& AStream, delphi::TDateTime AModified) = 0;
    virtual TQZResultCode DeleteFile() = 0;
    virtual TQZResultCode CanModify() = 0;
    virtual TQZResultCode StartModify() = 0;
    virtual TQZResultCode CommitFile() = 0;
    virtual TQZResultCode RevertChanges() = 0;
    // Returned by reference, so the caller does not own this stream or the string list and must
    // not delete them.
    virtual delphi::TMemoryStream& TemporaryData() = 0;
    virtual delphi::TStrings& TemporaryVariables() = 0;
    virtual void ReloadCheckSum(quint32 ThisCheckSum) = 0;
    // Unsigned 32-bit, the same type that AccessRead and the read handler fill through
    // AFileCheckSum.
    virtual quint32 CheckSum() const = 0;
    // Takes a salt and yields a signed 32-bit value, a different type from CheckSum.
    virtual qint32 GetContentHash(qint32 ASalt) = 0;
};

// The file-access hub. Not reference-counted: its XML source owns it.
class IQZFileAccess
{
public:
    // Virtual, so deletion through an IQZFileAccess pointer runs the derived destructor.
    virtual ~IQZFileAccess() = default;

    // Each getter returns its handler by value, so the caller holds its own copy of the
    // std::function.
    virtual TQZFileAccessFileInfo GetOnFileAccessFileInfo() const = 0;
    virtual TQZFileAccessCommit GetOnFileAccessCommit() const = 0;
    virtual TQZFileAccessDelete GetOnFileAccessDelete() const = 0;
    virtual TQZFileAccessExists GetOnFileAccessExists() const = 0;
    virtual TQZFileAccessRead GetOnFileAccessRead() const = 0;
    virtual TQZFileAccessWrite GetOnFileAccessWrite() const = 0;
    virtual TQZFileAccessRename GetOnFileAccessRename() const = 0;
    virtual TQZFileAccessRevert GetOnFileAccessRevert() const = 0;
    virtual TQZFileAccessProperties GetOnFileAccessProperties() const = 0;
    virtual TQZFileAccessReadList GetOnFileAccessReadList() const = 0;
    virtual TQZFileAccessSetLockState GetOnFileAccessSetLockState() const = 0;
    virtual TQZFileNotification GetOnFileNotification() const = 0;

    // One setter for each getter above, with the same event type.
    virtual void SetOnFileAccessFileInfo(const TQZFileAccessFileInfo& Value) = 0;
    virtual void SetOnFileAccessCommit(const TQZFileAccessCommit& Value) = 0;
    virtual void SetOnFileAccessDelete(const TQZFileAccessDelete& Value) = 0;
    virtual void SetOnFileAccessExists(const TQZFileAccessExists& Value) = 0;
    virtual void SetOnFileAccessRead(const TQZFileAccessRead& Value) = 0;
    virtual void SetOnFileAccessWrite(const TQZFileAccessWrite& Value) = 0;
    virtual void SetOnFileAccessRename(const TQZFileAccessRename& Value) = 0;
    virtual void SetOnFileAccessRevert(const TQZFileAccessRevert& Value) = 0;
    virtual void SetOnFileAccessProperties(const TQZFileAccessProperties& Value) = 0;
    virtual void SetOnFileAccessReadList(const TQZFileAccessReadList& Value) = 0;
    virtual void SetOnFileAccessSetLockState(const TQZFileAccessSetLockState& Value) = 0;
    virtual void SetOnFileNotification(const TQZFileNotification& Value) = 0;

    // AStream is an out parameter whose unique_ptr lets the callee hand back a stream the caller
    // then owns; AFileCheckSum is filled through its reference.
    virtual TQZResultCode AccessRead(const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags OpenFlags,
                                     std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                     TQZAccessReadMode AMode) = 0;
    // The stream is taken by reference, with the modification time passed alongside.
    virtual TQZResultCode AccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                      delphi::TDateTime AModified) = 0;
    // AccessExists returns a bool and AccessFileInfo a Variant; every other Access call reports a
    // TQZResultCode.
    virtual bool AccessExists(const QString& AFileName) = 0;
    virtual delphi::Variant AccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo) = 0;
    virtual TQZResultCode AccessDelete(IQZFile* AFile) = 0;
    virtual TQZResultCode AccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options) = 0;
    virtual TQZResultCode AccessRevert(IQZFile* AFile) = 0;
    // Rename, properties, list and lock state take file names rather than an IQZFile*.
    virtual TQZResultCode AccessRename(const QString& AOldFileName, const QString& ANewFileName) = 0;
    // AProperties is a non-const reference that the call fills.
    virtual TQZResultCode AccessProperties(const QString& AFileName, TQZFileProperties& AProperties) = 0;
    // AList is filled through its reference.
    virtual TQZResultCode AccessReadList(const QString& AFileName, TQZStringList& AList) = 0;
    virtual TQZResultCode AccessSetLockState(const QString& AFileName, TQZFileLockState ALockState) = 0;
    // Without a handler the result keeps what the caller put in.
    virtual void DoNotification(TQZNotificationType AType, const TQZNotificationParams& AParams,
                                TQZNotificationResult& AResult) = 0;
};

// A project property or config value. Not reference-counted: the property
// tree owns it.
class IQZPropertyItem
{
public:
    // Virtual, so deletion through an IQZPropertyItem pointer runs the derived destructor.
    virtual ~IQZPropertyItem() = default;

    // Child items are reached by index, together with GetCount.
    virtual IQZPropertyItem* GetItem(int Index) = 0;
    virtual int GetCount() const = 0;
    virtual TQZDataClass GetDataClass() const = 0;
    virtual QString GetDefaultValue() const = 0;
    virtual QString GetLanguage() const = 0;
    virtual QString GetName() const = 0;
    virtual bool GetTranslate() const = 0;
    virtual QString GetValue() const = 0;
    virtual void SetDataClass(TQZDataClass Value) = 0;
    virtual void SetDefaultValue(const QString& Value) = 0;
    virtual void SetLanguage(const QString& Value) = 0;
    virtual void SetName(const QString& Value) = 0;
    virtual void SetTranslate(bool Value) = 0;
    virtual void SetValue(const QString& Value) = 0;
    // GetOverloaded and GetReadOnly have no setters in this interface.
    virtual bool GetOverloaded() const = 0;
    virtual bool GetReadOnly() const = 0;
    virtual bool GetIsCDATA() const = 0;
    virtual void SetIsCDATA(bool Value) = 0;
    // Reads and writes values by name through this pair, beside the fixed properties above.
    virtual QString GetNamedValue(const QString& Name) const = 0;
    virtual void SetNamedValue(const QString& Name, const QString& Value) = 0;
    virtual void SetChangedFlag(bool AFlag, bool ARecursive) = 0;
    virtual void Clear() = 0;
};
