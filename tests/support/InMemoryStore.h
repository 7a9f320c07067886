#pragma once

#include "project/store/QZDataAbstractionLayer.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

// A project store over files in memory, for tests of the file-access hub, the project
// descriptor and the store base. It binds its handlers to any hub (ApplyAccessMethods),
// keeps stored files by name, records the calls it gets and fails the calls a test names.
// Registered under the media type "TEST", it opens the projects of the registered world.
class InMemoryStore : public TQZDataAbstractionLayer
{
public:
    // The handlers a hub gets and what writing does.
    enum TAccess
    {
        // Reading alone (read, exists, properties, file info), as the descriptor of a project
        // that is only read; checksums are 0 and a file info other than the checksum is empty.
        Reading,
        // Reading and writing, renaming, deleting and listing straight in Files.
        WriteThrough,
        // Every handler; writes wait in Working until a commit brings them to Files, and
        // checksums follow the content.
        WorkingCopy
    };

    // The projects the stores of a test can open, by full file name, each with the function
    // that fills a freshly opened project (none leaves it empty).
    struct TWorld
    {
        QMap<QString, std::function<void(TQZProjectDescriptor&)>> Projects;
        // Projects that exist but cannot be read: opening raises.
        QSet<QString> Unreadable;
        QStringList Opened;
    };

    static inline const QString kProjectFile = QStringLiteral("/work/project/project.qzxp");

    // A store without a project; it opens the projects of the registered world.
    InMemoryStore();
    // With AWorld the store opens projects and merged children from it and completes relative
    // locators against its project file; without one it opens no child and completes none.
    explicit InMemoryStore(TAccess AAccess, const QString& AProjectFile = QString(),
                           std::shared_ptr<TWorld> AWorld = nullptr);

    static QString MediaType() { return QStringLiteral("TEST"); }
    static bool CanOpenLocation(const QString& ALocation);
    // The world of the stores the registry makes; tests reset it.
    static std::shared_ptr<TWorld>& RegisteredWorld();
    static void Register();
    static quint32 CheckSumOf(const QByteArray& AContent);

    // Stored files and files written but not committed, by name.
    QMap<QString, QByteArray> Files;
    QMap<QString, QByteArray> Working;
    // One line per handler call ("read a.xml", "rename a.xml b.xml" …); file-info queries
    // and notifications only with RecordQueries; the notifications the hubs sent.
    QStringList Log;
    bool RecordQueries = false;
    QList<TQZNotificationType> HubNotifications;
    int BoundHubs = 0;
    // Answers of the file infos and of ProjectCanModify.
    bool CanWrite = true;
    QSet<QString> LockedByOthers;
    // Fault seam: the named calls fail with qzrcError.
    QSet<QString> FailRead;
    QSet<QString> FailWrite;
    QSet<QString> FailRename;

    void SetProjectName(const QString& AName) { FProjectName = AName; }
    void SetProjectOpenFlags(TQZProjectOpenFlags AFlags) { FProjectOpenFlags = AFlags; }
    void SetDirty(bool Value) { FDirty = Value; }
    bool Dirty() const { return FDirty; }
    bool DirtyNeedBackup() const { return FDirtyNeedBackup; }
    void SetSVNVersioned(bool Value) { FIsSVNVersioned = Value; }

    TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) override;
    TQZResultCode ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                              const QString& ARescueFileName) override;
    TQZResultCode ProjectClose() override { return qzrcOk; }
    TQZProjectState ProjectState() override { return FProjectState; }
    void ProjectModify(bool Value) override;
    bool ProjectDirty() override { return FDirty; }
    bool ProjectCanModify() const override;
    // Nothing in memory is under version control.
    bool SupportsVCS() override { return false; }
    bool SvnIsOnline() override { return false; }
    bool TFSIsOnline() override { return false; }
    void SetError(const QString& AErrorText) override { FLastError = AErrorText; }
    QString CompleteLocator(const QString& ALocator) override;
    std::unique_ptr<IQZProjectStore> OpenStoreForLocation(const QString& ALocation,
                                                          TQZProjectOpenFlags AOpenFlags) override;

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

protected:
    bool GetIsSVNVersioned() const override { return FIsSVNVersioned; }

private:
    TAccess FAccess = WorkingCopy;
    std::shared_ptr<TWorld> FWorld;
};

// Where the tests' master project and its child project lie in the in-memory world.
inline const QString kMasterProjectFile = QStringLiteral("/work/project/project.qzxp");
inline const QString kChildProjectFile = QStringLiteral("/work/project/child/child.qzxp");
