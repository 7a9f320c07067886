#pragma once

// Folder scans into string lists, the file checksum, history-copy housekeeping, the
// silent delete and the lookup of a name as the file system spells it. Stored names keep
// "\" as the subfolder delimiter; the disk is reached through platform::fs.

#include "core/QZErrorHandler.h"
#include "core/delphi/DateTime.h"

#include <QString>
#include <functional>

namespace delphi {
class TStrings;
}

// Called once per file found: (folder of the file, file name, size, last-write local date-time).
using TtlFTScanNotify =
    std::function<void(const QString& AFolder, const QString& AFileName, quint32 ASize, double ATime)>;

struct TtlScanDirParams
{
    delphi::TStrings* Files = nullptr;
    bool Recursive = false;
    bool Absolute = false;
    bool Time = false;
    bool Size = false;
    TtlFTScanNotify ScanNotify;
};

// One file met by a folder walk.
struct TQZScanHit
{
    QString Folder;       // base folder plus relative subfolder, ending in a delimiter
    QString RelativeName; // relative subfolder plus name
    QString Name;
};

// Walks ABaseDir (ending in a delimiter) once per mask of the ";"-separated AMaskList and
// calls AVisit once per file, however many masks it matches. The result is the errno of
// the top-level search, 0 when it found nothing to report.
int WalkScanDir(const QString& ABaseDir, const QString& AMaskList, bool ARecursive,
                const std::function<void(const TQZScanHit&)>& AVisit);

void ScanDirFiles(const QString& ADir, const QString& AMask, delphi::TStrings* AFiles, bool ARecursive,
                  bool AAbsolute, TQZErrorHandler& AError);
void ScanDirFilesEx(const QString& ADir, const QString& AMask, delphi::TStrings* AFiles, bool ARecursive,
                    bool AAbsolute, bool ATime, bool ASize, TQZErrorHandler& AError);
void ScanDirWithParams(const QString& ADir, const QString& AMask, const TtlScanDirParams& AParams,
                       TQZErrorHandler& AError);

// The last-write time folded with the file's image checksum; 0 for an empty name or any failure.
quint32 GetFileCheckSum(const QString& AFileName);
// What GetFileCheckSum answers for a file of this content and last-write time, for a
// caller that has read the file already.
quint32 GetDataCheckSum(const QByteArray& AData, delphi::TDateTime AModified);

// Compare the numbers after the "=" of two lines; text that is no number counts as 0.
int CompareNumericValues(const delphi::TStrings& AList, int AIndex1, int AIndex2);
int CompareNumericValuesDesc(const delphi::TStrings& AList, int AIndex1, int AIndex2);

// AMask is a folder and a name mask, e.g. "...\__history\topic.xml.~*". Each returns false
// when a file could not be deleted or moved.
bool PruneHistoryFiles(const QString& AMask, int AKeepCount);
bool DeleteHistoryFiles(const QString& AMask);
bool RenameHistoryFiles(const QString& AMask, const QString& AOldPattern, const QString& ANewPattern);

QString FindFirstFileName(const QString& AMask);

// Shell operation codes; only FO_DELETE is carried out, the others report ENOTSUP.
enum : unsigned
{
    FO_MOVE = 1,
    FO_COPY = 2,
    FO_DELETE = 3,
    FO_RENAME = 4
};
// Shell flags, kept for callers; every operation here is silent and never uses a recycle bin.
enum : unsigned
{
    FOF_SILENT = 0x4,
    FOF_NOCONFIRMATION = 0x10,
    FOF_NOERRORUI = 0x400
};

// 0 on success, else an errno value.
int ShellFileOperation(unsigned AFunc, const QString& AFrom, const QString& ATo, unsigned AFlags);
bool ShellDeleteFile(const QString& AFileName);
