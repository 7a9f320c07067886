#pragma once

#include "core/QZStringList.h"
#include "core/QZSystemEnums.h"
#include "core/QZSystemRecords.h"
#include "core/delphi/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace delphi {
class TMemoryStream;
}

class IQZFile;
struct TQZErrorHandler;
class TQZXmlDAL;
class TQZXMLSource;

// Commits made between the start of a batch and its End reach the medium together; a
// batch left without End is dropped.
class TQZMediumBatch
{
public:
    virtual ~TQZMediumBatch() = default;
    // Raises when the medium cannot take the batch.
    virtual void End() {}
};

// Where the store keeps the project: a folder beside its project file, or one archive.
// The store chooses its medium once, when it creates, opens or moves a project
// (MakeStoreMedium); everything that depends on the kind of project is answered here.
// Names are the store's stored names, with "\" or "/".
class TQZStoreMedium
{
public:
    TQZStoreMedium(TQZXmlDAL& AStore, const QString& AProjectFile);
    virtual ~TQZStoreMedium();
    TQZStoreMedium(const TQZStoreMedium&) = delete;
    TQZStoreMedium& operator=(const TQZStoreMedium&) = delete;

    virtual TQZXmlProjectFileType FileType() const = 0;
    const QString& ProjectFile() const { return FProjectFile; }
    // The project file's folder, with a trailing separator.
    const QString& ProjectPath() const { return FProjectPath; }
    // The name of the project XML on the medium.
    virtual QString MainFileName() const = 0;

    // Makes the medium of a new project, or opens the one of an existing project, for
    // reading only with AReadOnly; raises when it cannot. Open answers false when the
    // medium could be opened for reading only though writing was asked for.
    virtual void Create() = 0;
    virtual bool Open(bool AReadOnly) = 0;
    // The project file itself refuses writes.
    virtual bool ProjectFileReadOnly() const { return false; }
    // Removes the files that saves left behind when they were cut short; those of a save
    // still at work, in this or another instance, stay.
    virtual void RemoveLeftovers() = 0;

    // What the store does differently on this medium.
    // Files are compared with the disk by checksums, which the rescue copy keeps too.
    virtual bool KeepsCheckSums() const = 0;
    // A project under Dropbox control is opened read-only.
    virtual bool ReadOnlyUnderDropbox() const = 0;
    virtual bool CanSupportVCS() const = 0;
    // A save-as stops at the first file that it cannot write.
    virtual bool StopsAtFailedWrite() const = 0;
    // The project folder is under an external version-control tool: the tool's code.
    virtual std::optional<QString> ExternalVersionControl() const { return std::nullopt; }
    virtual bool SourcesChangedOutside(TQZXMLSource& AMainSource) const;

    // Stored files on the medium.
    virtual bool Exists(const QString& AName) const = 0;
    // The content, or null with the reason as the store's last error; ACheckSum, when
    // given, gets the checksum that the file has on the medium (0 where none is kept).
    virtual std::unique_ptr<delphi::TMemoryStream> Read(const QString& AName, quint32* ACheckSum) = 0;
    // Leaves AProperties as they are for a file the medium does not have.
    virtual void Properties(const QString& AName, TQZFileProperties& AProperties) const = 0;
    // Adds the bare names in the mask's folder; a failure goes into AError. A folder keeps
    // an earlier failure there, so that one run over several folders sees every failure.
    virtual void ReadList(const QString& AMask, TQZStringList& AList, TQZErrorHandler& AError) const = 0;
    // Whether ReadList adds no two names that differ in letter case only, keeping the last.
    virtual bool ListsFoldedUniqueNames() const { return false; }
    virtual quint32 CheckSum(const QString& AName) = 0;
    // Whether BeginReadAhead reads ahead, so that no caller names the files for nothing.
    virtual bool CanReadAhead() const { return false; }
    // Reads the named files ahead, to serve Read, Exists and Properties from until
    // EndReadAhead; false where the medium does not.
    virtual bool BeginReadAhead(const QStringList& ANames)
    {
        Q_UNUSED(ANames);
        return false;
    }
    virtual void EndReadAhead() {}
    // While kept, each folder is listed from the disk once and its listing served again to
    // ReadList, until DropListings or a change through the medium; for one operation only.
    virtual void KeepListings() {}
    virtual void DropListings() {}
    virtual bool CanWrite(IQZFile& AFile) = 0;
    virtual QString WriteDenyReason(IQZFile& AFile) = 0;
    virtual bool LockedByOther(const QString& AName) = 0;
    virtual TQZResultCode SetLockState(const QString& AName, TQZFileLockState ALockState) = 0;

    // Writing. Write puts data straight onto the medium (copy mode, save-as targets) and
    // raises when it cannot; Commit brings one changed file of the store to the medium.
    virtual void Write(const QString& AName, const QByteArray& AData, delphi::TDateTime AModified) = 0;
    virtual TQZResultCode Commit(IQZFile& AFile) = 0;
    virtual std::unique_ptr<TQZMediumBatch> BeginBatch();
    // Keeps what the medium holds of the files a save will overwrite, for their history copies.
    virtual void KeepPreviousVersions() {}
    // A save-as makes the folders of a folder target.
    virtual void MakeFolder(const QString& AName) { Q_UNUSED(AName); }

    // History copies.
    virtual QString HistoryBasePath() const = 0;
    // The copies of one file as "name=time" lines.
    virtual void HistoryList(const QString& AFileName, TQZStringList& AList) const = 0;
    virtual void HistoryCompleteList(TQZStringList& AList) const = 0;
    // The stored names of every copy, for a save-as; a listing failure goes into AError.
    virtual QStringList HistoryEntries(TQZErrorHandler& AError) const = 0;

protected:
    // The name below the project folder with "/", without the folder for a full name inside it.
    QString RelativeName(const QString& AName) const;
    // The part of a copy's name up to and including ".~", below the history folder.
    QString HistoryPrefix(const QString& AFileName) const;

    TQZXmlDAL& FStore;

private:
    QString FProjectFile;
    QString FProjectPath;
};

// The kind of project a new project file, or a save-as target, gets: AFileType, or for
// qzpftUnknown the extension of the name.
TQZXmlProjectFileType ProjectFileTypeOf(const QString& AFileName, TQZXmlProjectFileType AFileType);
// The medium of that kind for the project file; null for a kind the store cannot keep.
std::unique_ptr<TQZStoreMedium> MakeStoreMedium(TQZXmlDAL& AStore, TQZXmlProjectFileType AFileType,
                                                const QString& AProjectFile);
// Whether a project moved from one medium to the other keeps its kind.
bool SameKindOfMedium(const TQZStoreMedium& AOne, const TQZStoreMedium& AOther);
// The medium of a store that holds no project: a folder project without a file.
std::unique_ptr<TQZStoreMedium> MakeEmptyStoreMedium(TQZXmlDAL& AStore);
