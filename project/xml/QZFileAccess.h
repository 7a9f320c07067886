/*
 * Declares the file-access object that implements IQZFileAccess by keeping one event per file
 * operation, exposed through overriding getters and setters, plus a back pointer to an XML source
 * set from outside. Binding happens through the setters or by Assign from an already bound
 * instance. Each Access override then calls its event, so behaviour comes wholly from what was
 * bound.
 */
#pragma once

#include "core/QZFileInterfaces.h"

// A forward declaration is enough, as only a pointer to it is kept.
class TQZXMLSource;

// The one indirection through which every stored file of a project is reached:
// one event per operation, bound by the project store. An unbound event raises
// EQZXMLSourceException naming it.
class TQZFileAccess : public IQZFileAccess
{
public:
    // The back pointer starts null, is never deleted here, and none of the Access methods read it.
    TQZXMLSource* XMLSource() const { return FXMLSource; }
    void SetXMLSource(TQZXMLSource* Value) { FXMLSource = Value; }

    // Copies the twelve events; the back reference stays.
    void Assign(const TQZFileAccess& Source);

    // Getters return the event by value, so a caller's copy keeps the old binding after a later
    // setter call.
    TQZFileAccessFileInfo GetOnFileAccessFileInfo() const override { return FOnFileAccessFileInfo; }
    TQZFileAccessCommit GetOnFileAccessCommit() const override { return FOnFileAccessCommit; }
    TQZFileAccessDelete GetOnFileAccessDelete() const override { return FOnFileAccessDelete; }
    TQZFileAccessExists GetOnFileAccessExists() const override { return FOnFileAccessExists; }
    TQZFileAccessRead GetOnFileAccessRead() const override { return FOnFileAccessRead; }
    TQZFileAccessWrite GetOnFileAccessWrite() const override { return FOnFileAccessWrite; }
    TQZFileAccessRename GetOnFileAccessRename() const override { return FOnFileAccessRename; }
    TQZFileAccessRevert GetOnFileAccessRevert() const override { return FOnFileAccessRevert; }
    TQZFileAccessProperties GetOnFileAccessProperties() const override { return FOnFileAccessProperties; }
    TQZFileAccessReadList GetOnFileAccessReadList() const override { return FOnFileAccessReadList; }
    TQZFileAccessSetLockState GetOnFileAccessSetLockState() const override
    {
        return FOnFileAccessSetLockState;
    }
    TQZFileNotification GetOnFileNotification() const override { return FOnFileNotification; }

    // Setting an empty event unbinds the operation: its Access call then throws, except
    // notification, which is skipped.
    void SetOnFileAccessFileInfo(const TQZFileAccessFileInfo& Value) override
    {
        FOnFileAccessFileInfo = Value;
    }
    void SetOnFileAccessCommit(const TQZFileAccessCommit& Value) override { FOnFileAccessCommit = Value; }
    void SetOnFileAccessDelete(const TQZFileAccessDelete& Value) override { FOnFileAccessDelete = Value; }
    void SetOnFileAccessExists(const TQZFileAccessExists& Value) override { FOnFileAccessExists = Value; }
    void SetOnFileAccessRead(const TQZFileAccessRead& Value) override { FOnFileAccessRead = Value; }
    void SetOnFileAccessWrite(const TQZFileAccessWrite& Value) override { FOnFileAccessWrite = Value; }
    void SetOnFileAccessRename(const TQZFileAccessRename& Value) override { FOnFileAccessRename = Value; }
    void SetOnFileAccessRevert(const TQZFileAccessRevert& Value) override { FOnFileAccessRevert = Value; }
    void SetOnFileAccessProperties(const TQZFileAccessProperties& Value) override
    {
        FOnFileAccessProperties = Value;
    }
    void SetOnFileAccessReadList(const TQZFileAccessReadList& Value) override
    {
        FOnFileAccessReadList = Value;
    }
    void SetOnFileAccessSetLockState(const TQZFileAccessSetLockState& Value) override
    {
        FOnFileAccessSetLockState = Value;
    }
    void SetOnFileNotification(const TQZFileNotification& Value) override { FOnFileNotification = Value; }

    // An unbound event surfaces as an exception, not as a result code, for each Access method
    // below, so callers see no TQZResultCode in that case.
    TQZResultCode AccessRead(const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags OpenFlags,
                             std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                             TQZAccessReadMode AMode) override;
    TQZResultCode AccessWrite(IQZFile* AFile, delphi::TStream& AStream, delphi::TDateTime AModified) override;
    bool AccessExists(const QString& AFileName) override;
    delphi::Variant AccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo) override;
    TQZResultCode AccessDelete(IQZFile* AFile) override;
    TQZResultCode AccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options) override;
    TQZResultCode AccessRevert(IQZFile* AFile) override;
    TQZResultCode AccessRename(const QString& AOldFileName, const QString& ANewFileName) override;
    TQZResultCode AccessProperties(const QString& AFileName, TQZFileProperties& AProperties) override;
    TQZResultCode AccessReadList(const QString& AFileName, TQZStringList& AList) override;
    TQZResultCode AccessSetLockState(const QString& AFileName, TQZFileLockState ALockState) override;
    // The only operation that may stay unbound.
    void DoNotification(TQZNotificationType AType, const TQZNotificationParams& AParams,
                        TQZNotificationResult& AResult) override;

private:
    // Not owned; the implicit destructor leaves the source alive.
    TQZXMLSource* FXMLSource = nullptr;
    // All twelve events start empty, so every Access call throws until the store binds it.
    TQZFileAccessFileInfo FOnFileAccessFileInfo;
    TQZFileAccessCommit FOnFileAccessCommit;
    TQZFileAccessDelete FOnFileAccessDelete;
    TQZFileAccessExists FOnFileAccessExists;
    TQZFileAccessRead FOnFileAccessRead;
    TQZFileAccessWrite FOnFileAccessWrite;
    TQZFileAccessRename FOnFileAccessRename;
    TQZFileAccessRevert FOnFileAccessRevert;
    TQZFileAccessProperties FOnFileAccessProperties;
    TQZFileAccessReadList FOnFileAccessReadList;
    TQZFileAccessSetLockState FOnFileAccessSetLockState;
    TQZFileNotification FOnFileNotification;
};
