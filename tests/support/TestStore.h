/*
 * Declares the test store. Static members give tests shared access to the in-memory files and to
 * the unreadable projects, and let a location be checked before any store exists. Instance members
 * expose the dirty flags, the versioned flag and the call log, so a test can check what the
 * program asked and how the project was marked.
 */
#pragma once

#include "project/store/QZDataAbstractionLayer.h"

#include <QMap>
#include <QSet>
#include <QStringList>

// A store over in-memory files, registered under the media type "TEST". It
// logs every file-access handler call and opens the projects that exist in Medium.
class TestStore : public TQZDataAbstractionLayer
{
public:
    static QString MediaType() { return QStringLiteral("TEST"); }
    // Only an exact key in Medium counts; Unreadable is not consulted, so an unreadable project
    // passes here and fails later in ProjectOpen.
    static bool CanOpenLocation(const QString& ALocation) { return Medium().contains(ALocation); }
    // Stored files by name, shared by every test store; tests reset it.
    static QMap<QString, QByteArray>& Medium();
    // Projects that exist but cannot be read.
    static QSet<QString>& Unreadable();
    static void Register();

    // One entry per file-access call in call order, e.g. "Exists a.xml" followed by "Read a.xml".
    QStringList Calls;

    // Unlike ProjectModify, this leaves the backup flag as it was.
    void SetDirty(bool Value) { FDirty = Value; }
    bool Dirty() const { return FDirty; }
    bool DirtyNeedBackup() const { return FDirtyNeedBackup; }
    // Read back through GetIsSVNVersioned.
    void SetSVNVersioned(bool Value) { FIsSVNVersioned = Value; }

    TQZResultCode ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                              const QString& ARescueFileName) override;
    TQZProjectState ProjectState() override { return FProjectState; }
    void ProjectModify(bool Value) override;
    bool ProjectDirty() override { return FDirty; }
    // Writable unless the flags given to ProjectOpen contained qzofReadOnly.
    bool ProjectCanModify() const override { return !FProjectOpenFlags.Contains(qzofReadOnly); }
    // The text is only kept in FLastError.
    void SetError(const QString& AErrorText) override { FLastError = AErrorText; }

    bool GetIsSVNVersioned() const override { return FIsSVNVersioned; }

    TQZResultCode FileAccessRead(const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags OpenFlags,
                                 std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                 TQZAccessReadMode AMode) override;
    bool FileAccessExists(const QString& AFileName) override;
    TQZResultCode FileAccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                  delphi::TDateTime AModified) override;
    delphi::Variant FileAccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo) override;
    TQZResultCode FileAccessDelete(IQZFile* AFile) override;
    TQZResultCode FileAccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options) override;
    TQZResultCode FileAccessRevert(IQZFile* AFile) override;
    TQZResultCode FileAccessRename(const QString& AOldFileName, const QString& ANewFileName) override;
    TQZResultCode FileAccessProperties(const QString& AFileName, TQZFileProperties& AProperties) override;
    TQZResultCode FileAccessReadList(const QString& AFileName, TQZStringList& AList) override;
    TQZResultCode FileAccessSetLockState(const QString& AFileName, TQZFileLockState ALockState) override;
    TQZNotificationResult FileAccessNotification(TQZNotificationType AType,
                                                 const TQZNotificationParams& AParams) override;
};
