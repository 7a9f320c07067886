#pragma once

#include "core/QZStringList.h"
#include "core/QZSystemRecords.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/IODeviceStream.h"
#include "core/delphi/MemoryStream.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

struct zip;
class TQZZipMemorySource;

// File modes of the archives the store opens (open flags of the platform's file streams).
constexpr quint16 kZipModeCreateExclusive = 0xFF10;    // the shadow copy
constexpr quint16 kZipModeCreateShareRead = 0xFF20;    // new project, save-as and rescue targets
constexpr quint16 kZipModeReadWriteShareRead = 0x0022; // an existing compressed project
constexpr quint16 kZipModeReadOnlyShareAll = 0x0040;   // the fallback that opens a project read-only

// The search attributes that match every kind of entry.
constexpr int kZipSearchAllEntries = 10431;

// No topic or picture comes near this; an entry declared larger is not read.
constexpr qint64 kQZMaxEntrySize = 256LL * 1024 * 1024;

// A zip archive held in memory as a whole and written back to its file in one piece at
// the end of a batch. Its own sorted name list (case-insensitive) stays usable while a
// batch is open, and entries added in a batch can be read back before it ends.
//
// Entry names are untrusted: an entry whose name is absolute, has a drive or UNC prefix,
// climbs with ".." or holds NUL is never listed and so cannot be read, renamed or found.
class TQZZipArchive
{
public:
    // Mode is a file mode above; a create mode (above 0xFEFF) starts an empty archive and
    // empties an existing file. An empty AFileName makes an archive without file. Raises
    // EFOpenError or EFCreateError when the file cannot be opened or made (also when
    // another instance writes it), EQZException when it holds no archive.
    TQZZipArchive(const QString& AFileName, quint16 Mode, bool AInMemory);
    ~TQZZipArchive();
    TQZZipArchive(const TQZZipArchive&) = delete;
    TQZZipArchive& operator=(const TQZZipArchive&) = delete;

    void CloseArchive();
    void ClearArchive();
    // Outside a batch every change is committed to the image at once; inside, changes wait
    // for the outermost EndUpdate, which commits them and writes the image to the file:
    // into a new file beside it that then takes its place, so that the file is at every
    // moment the old archive or the new one. A failed write asks the user; stopping raises
    // EAbort and leaves the file as it was.
    void BeginUpdate();
    void EndUpdate();
    // Ends a batch without writing: the outermost drops the changes of the batch.
    void CancelUpdate();

    // Refuses (EQZException) a name that may not come out of an archive again.
    void AddFromStream(const QString& FileName, delphi::TStream& Stream, delphi::TDateTime DateTime);
    // As AddFromStream, but an entry of the name in another letter case goes first.
    void ReplaceFromStream(const QString& FileName, delphi::TStream& Stream, delphi::TDateTime DateTime);
    // An unlisted name leaves the stream untouched; otherwise the stream ends at position 0.
    // An entry is read up to its declared size, and one declared above kQZMaxEntrySize is not
    // read at all: both raise EQZException, so that a crafted archive cannot exhaust memory.
    void ExtractToStream(const QString& FileName, delphi::TStream& Stream) const;
    bool ExistsFile(const QString& AFileName) const;
    void DeleteFile(const QString& FileName);
    void DeleteFiles(const QString& FileMask, int SearchAttr, const QString& ExclusionMask);
    void DeleteAllFiles();
    void RenameFile(const QString& OldName, const QString& NewName);
    void GetListOfFiles(delphi::TStrings& AFiles) const;
    // False, with AProperties as passed, for an unlisted name.
    bool GetFileProperties(const QString& AFileName, TQZFileProperties& AProperties) const;
    TQZFileProperties GetFilePropertiesFromDirItem(qint64 ADirItem) const;

    // The files directly inside the folder APath ("a/b/").
    void ReadDirectory(const QString& APath, delphi::TStrings& AList) const;
    // Whole names starting with APath; with AddTimeStamp as "name=date-time", or
    // "name=99999999" for an entry added in the open batch.
    void ReadDirectoryEx(const QString& APath, delphi::TStrings& AList, bool AddTimeStamp) const;
    // As ReadDirectoryEx, plus the names that match APath as a wildcard pattern.
    void ReadDirectoryWildcard(const QString& APath, delphi::TStrings& AList, bool AddTimeStamp) const;

    // Values of the ".metadata" entry; a damaged entry reads as empty or partial.
    QString GetMetaInformation(const QString& AName) const;
    void SetMetaInformation(const QString& AName, const QString& AValue);

    // These four act only on an archive created in memory.
    void MemoryLoadFromFile(const QString& AFileName);
    void MemoryLoadFromStream(delphi::TStream& AStream);
    void MemorySaveToFile(const QString& AFileName) const;
    void MemorySaveToStream(delphi::TStream& AStream) const;

    // Entries added in a batch are always readable; the store switches the mode around its
    // long batches.
    bool InsertMode() const { return FInsertMode; }
    void SetInsertMode(bool Value) { FInsertMode = Value; }
    // For reading encrypted entries; new entries are written unencrypted.
    void SetPassword(const QByteArray& Value);
    // The deflate level (1 fastest, 9 smallest) of entries added from now on; 0 leaves the
    // engine's default.
    void SetCompressionLevel(int Value) { FCompressionLevel = Value; }
    const QString& FileName() const { return FFileName; }
    // The system's message of the last failed write; empty after a good one.
    const QString& OsError() const { return FOsError; }
    quint32 CheckSum() const { return FCheckSum; }

private:
    struct TZipDeleter
    {
        void operator()(zip* Archive) const;
    };
    // An entry added in the open batch: the engine reads its bytes only when it commits.
    struct TPendingEntry
    {
        QByteArray Data;
        delphi::TDateTime Modified = 0;
    };

    static QString EntryName(const QString& AFileName);
    static bool IsAcceptableEntryName(const QString& AName);
    zip* Engine() const;
    void OpenEngine();
    void DiscardEngine();
    void ReplaceImage(QByteArray AImage);
    void Commit();
    void CommitOutsideBatch();
    void RebuildFileList();
    qint64 ListedIndex(const QString& AName) const;
    qint64 IndexAt(int ALine) const;
    void Unlist(qint64 AIndex, const QString& AName);
    QByteArray ReadEntry(qint64 AIndex) const;
    delphi::TDateTime EntryModified(qint64 AIndex) const;
    void ListEntries(const QString& APrefix, const QString& APattern, delphi::TStrings& AList,
                     bool AddTimeStamp) const;
    void ReadMetaList(delphi::TStrings& AList) const;

    // Saving (QZZipArchiveSave.cpp).
    // The file mode lets the archive write its file.
    bool WritesFile() const;
    void OpenFile(bool ATruncate);
    bool WriteImage();
    void WriteImageAsking();
    void FinishUpdate();

    QString FOsError;
    std::unique_ptr<TQZStringList> FFileList;
    bool FInsertMode = false;
    quint32 FCheckSum = 0;
    std::unique_ptr<delphi::TMemoryStream> FStreamData;
    std::unique_ptr<delphi::TIODeviceStream> FFileStream;
    quint16 FFileMode = 0;
    QString FFileName;
    bool FInMemory = false;
    QByteArray FPassword;
    int FCompressionLevel = 0;
    int FUpdateCount = 0;
    bool FModified = false;
    QHash<qint64, TPendingEntry> FPending;
    // The engine reads FStreamData's image through FMemorySource, which keeps the image
    // each commit writes.
    std::unique_ptr<TQZZipMemorySource> FMemorySource;
    std::unique_ptr<zip, TZipDeleter> FZip;
};

// One batch of an archive held open for as long as it lives, with insert mode on. End
// ends it and writes it; a batch left without End, by an exception, drops its changes.
// Either way the archive's batch count and insert mode come back.
class TQZZipArchiveBatch
{
public:
    explicit TQZZipArchiveBatch(TQZZipArchive& AArchive);
    ~TQZZipArchiveBatch();
    TQZZipArchiveBatch(const TQZZipArchiveBatch&) = delete;
    TQZZipArchiveBatch& operator=(const TQZZipArchiveBatch&) = delete;

    // Raises as EndUpdate does.
    void End();

private:
    TQZZipArchive& FArchive;
    bool FInsertMode;
    bool FEnded = false;
};
