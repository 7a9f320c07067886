#pragma once

#include "project/store/QZStoreMedium.h"

class TQZZipArchive;

// A compressed project: one archive that holds the project XML as "project.qzxp", the
// stored files under their names with "/" and the history copies below "__history/". A
// save rewrites the archive once, into a new file beside it that takes its place only
// when it is whole.
class TQZArchiveMedium : public TQZStoreMedium
{
public:
    TQZArchiveMedium(TQZXmlDAL& AStore, const QString& AProjectFile);
    ~TQZArchiveMedium() override;

    TQZXmlProjectFileType FileType() const override { return qzpftZipBased; }
    QString MainFileName() const override;

    void Create() override;
    // A read-only project opens the archive for reading only, so that it keeps no other
    // instance from writing; a writable one falls back to that when another holds it.
    bool Open(bool AReadOnly) override;
    void RemoveLeftovers() override;

    bool KeepsCheckSums() const override { return false; }
    bool ReadOnlyUnderDropbox() const override { return false; }
    bool CanSupportVCS() const override { return false; }
    bool StopsAtFailedWrite() const override { return false; }

    bool Exists(const QString& AName) const override;
    std::unique_ptr<delphi::TMemoryStream> Read(const QString& AName, quint32* ACheckSum) override;
    void Properties(const QString& AName, TQZFileProperties& AProperties) const override;
    void ReadList(const QString& AMask, TQZStringList& AList, TQZErrorHandler& AError) const override;
    quint32 CheckSum(const QString&) override { return 0; }
    bool CanWrite(IQZFile&) override { return true; }
    QString WriteDenyReason(IQZFile&) override { return QStringLiteral("Unknown reason"); }
    bool LockedByOther(const QString&) override { return false; }
    TQZResultCode SetLockState(const QString&, TQZFileLockState) override { return qzrcOk; }

    void Write(const QString& AName, const QByteArray& AData, delphi::TDateTime AModified) override;
    TQZResultCode Commit(IQZFile& AFile) override;
    std::unique_ptr<TQZMediumBatch> BeginBatch() override;
    void KeepPreviousVersions() override;

    QString HistoryBasePath() const override;
    void HistoryList(const QString& AFileName, TQZStringList& AList) const override;
    void HistoryCompleteList(TQZStringList& AList) const override;
    QStringList HistoryEntries(TQZErrorHandler& AError) const override;

private:
    // Raises when the archive is closed.
    TQZZipArchive& Archive() const;
    void OpenArchive(quint16 AMode);
    void MakeHistoryCopy(IQZFile& AFile);
    void PruneHistory(const QString& APrefix);
    void RenameHistory(const QString& AOldPrefix, const QString& ANewPrefix);
    void DeleteHistory(const QString& APrefix);

    std::unique_ptr<TQZZipArchive> FArchive;
};
