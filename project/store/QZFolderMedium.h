#pragma once

#include "platform/fs/ConfinedFolder.h"
#include "platform/fs/ReadAhead.h"
#include "project/store/QZStoreMedium.h"

#include <QHash>

// A folder project: the project file with its stored files in the folders beside it and
// the history copies in "__history". Stored names reach the disk through the project
// folder, held open, so that reading a file costs one confined open and one read; the
// checksum that tells later whether the disk changed is taken from the bytes read. Files
// named for a read-ahead are read, and their checksums taken, on worker threads, and their
// facts come from that read.
class TQZFolderMedium : public TQZStoreMedium
{
public:
    TQZFolderMedium(TQZXmlDAL& AStore, const QString& AProjectFile);

    TQZXmlProjectFileType FileType() const override { return qzpftFileBased; }
    QString MainFileName() const override;

    void Create() override {}
    bool Open(bool) override { return true; }
    bool ProjectFileReadOnly() const override;
    void RemoveLeftovers() override;

    bool KeepsCheckSums() const override { return true; }
    bool ReadOnlyUnderDropbox() const override { return true; }
    bool CanSupportVCS() const override;
    bool StopsAtFailedWrite() const override { return true; }
    std::optional<QString> ExternalVersionControl() const override;
    bool SourcesChangedOutside(TQZXMLSource& AMainSource) const override;

    bool Exists(const QString& AName) const override;
    std::unique_ptr<delphi::TMemoryStream> Read(const QString& AName, quint32* ACheckSum) override;
    void Properties(const QString& AName, TQZFileProperties& AProperties) const override;
    void ReadList(const QString& AMask, TQZStringList& AList, TQZErrorHandler& AError) const override;
    bool ListsFoldedUniqueNames() const override { return true; }
    quint32 CheckSum(const QString& AName) override;
    bool CanReadAhead() const override { return true; }
    bool BeginReadAhead(const QStringList& ANames) override;
    void EndReadAhead() override;
    void KeepListings() override;
    void DropListings() override;
    bool CanWrite(IQZFile& AFile) override;
    QString WriteDenyReason(IQZFile& AFile) override;
    bool LockedByOther(const QString& AName) override;
    TQZResultCode SetLockState(const QString& AName, TQZFileLockState ALockState) override;

    void Write(const QString& AName, const QByteArray& AData, delphi::TDateTime AModified) override;
    TQZResultCode Commit(IQZFile& AFile) override;
    void MakeFolder(const QString& AName) override;

    QString HistoryBasePath() const override;
    void HistoryList(const QString& AFileName, TQZStringList& AList) const override;
    void HistoryCompleteList(TQZStringList& AList) const override;
    QStringList HistoryEntries(TQZErrorHandler& AError) const override;

private:
    // A stored name relative to the project folder: a relative name as it stands, a full
    // name in the project folder without the folder, nothing for any other full name.
    std::optional<QString> InsideName(const QString& AName) const;
    // The disk name of a stored name joined to the project folder, or empty when it would leave it.
    QString FullName(const QString& AName) const;
    // LockedByOther for a name FullName gave, so that one question resolves the name once.
    bool LockedByOtherAt(const QString& AFullName);
    // ACheckSum gets the checksum where a read-ahead took it already.
    std::optional<QByteArray> ReadDisk(const QString& AName, platform::fs::FileFacts& AFacts,
                                       std::optional<quint32>& ACheckSum) const;
    std::optional<platform::fs::FileFacts> Facts(const QString& AName) const;
    // Kept listings no longer tell what the disk holds once the medium changes it.
    void ForgetListings();
    // Where the relative stored name (with "/") is among those read ahead, -1 where not.
    qsizetype ReadAheadPosition(const QString& AEntry) const;
    // The history prefix of a stored name as a full name on the disk.
    QString DiskHistoryPrefix(const QString& AFileName) const;
    void MakeHistoryCopy(IQZFile& AFile, const QString& AFullName);
    TQZResultCode CommitDeletion(IQZFile& AFile, const QString& AFullName);
    TQZResultCode CommitContent(IQZFile& AFile, const QString& AFullName);
    bool IsOwnTarget(const QString& AFolder, const QString& ATarget) const;

    platform::fs::ConfinedFolder FFolder;
    std::unique_ptr<platform::fs::ReadAhead> FReadAhead;
    // A folder's file names and, by mask, the names that match it, unique in letter case.
    struct TKeptListing
    {
        QStringList Names;
        QHash<QString, QStringList> Matching;
    };
    // Each folder listed while listings are kept, by disk folder.
    mutable std::optional<QHash<QString, TKeptListing>> FKeptListings;
};
