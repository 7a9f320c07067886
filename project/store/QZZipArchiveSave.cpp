#include "project/store/QZZipArchive.h"

#include "core/QZFileUtils.h"
#include "core/QZHooks.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/FileStream.h"
#include "platform/filelock/FileLock.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/ReplacementFile.h"

#include <QFile>
#include <QScopeGuard>
#include <cerrno>

namespace {
const QString kSaveCaption = QStringLiteral("Error on saving Archive");
const QString kWriteFailedText = QStringLiteral(
    "The file \"%s\" could not be saved to filesystem: \r\n\r\n%s\r\n\r\nWhat do you want to do?");
const QString kModifiedText = QStringLiteral(
    "The file \"%s\" has been modified since last save or load operation\r\n\r\nWhat do you want to do?");

const QStringList& SaveButtons()
{
    static const QStringList buttons = {QStringLiteral("Try to save again"),
                                        QStringLiteral("Stop saving and choose another location")};
    return buttons;
}

[[noreturn]] void RaiseOpenFailure(const QString& AFileName, bool ACreate, const QString& AReason)
{
    if (ACreate)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, AReason));
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, AReason));
}

QString OpenFailureReason(const QString& AFileName, bool ACreate)
{
    const QString path = platform::fs::toSlashes(AFileName);
    if (ACreate) {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash > 0 && !platform::fs::isDirectory(path.left(slash)))
            return QStringLiteral("The system cannot find the path specified.");
        return QStringLiteral("Access is denied.");
    }
    if (!platform::fs::exists(path))
        return QStringLiteral("The system cannot find the file specified.");
    return QStringLiteral("Access is denied.");
}

} // namespace

// A writer takes the file's write lock before anything is cut, so another instance's
// archive is never emptied; a reader that lets everyone write takes none.
void TQZZipArchive::OpenFile(bool ATruncate)
{
    const bool create = FFileMode > 0xFEFF;
    const bool writing = WritesFile();
    QIODevice::OpenMode mode = writing ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!create)
        mode |= QIODevice::ExistingOnly;
    std::unique_ptr<QFile> file = platform::fs::openFile(FFileName, mode);
    if (!file)
        RaiseOpenFailure(FFileName, create, OpenFailureReason(FFileName, create));
    platform::filelock::LockError lockError;
    if (writing && !platform::filelock::lockOpenFileForWriting(file->handle(), lockError))
        RaiseOpenFailure(FFileName, create, lockError.message);
    if (ATruncate && !file->resize(0))
        RaiseOpenFailure(FFileName, create, file->errorString());
    FFileStream = std::make_unique<delphi::TIODeviceStream>(std::move(file));
}

void TQZZipArchive::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    FOsError.clear();
    const auto finish = qScopeGuard([this] { FinishUpdate(); });
    Commit();
    if (!FFileName.isEmpty() && FZip)
        WriteImageAsking();
}

void TQZZipArchive::FinishUpdate()
{
    RebuildFileList();
}

// The new archive takes the place of the old one only once it is whole on the disk; from
// then on the archive keeps the new file open, with its write lock.
bool TQZZipArchive::WritesFile() const
{
    return FFileMode > 0xFEFF || (FFileMode & 3) != delphi::fmOpenRead;
}

bool TQZZipArchive::WriteImage()
{
    if (!WritesFile()) {
        FOsError = qt_error_string(EACCES);
        return false;
    }
    platform::fs::ReplacementFile replacement(FFileName);
    if (!replacement.open() || !replacement.write(FStreamData->Memory()) || !replacement.commit()) {
        FOsError = replacement.errorString();
        return false;
    }
    FFileStream = std::make_unique<delphi::TIODeviceStream>(replacement.takeFile());
    // The image just written is the file's content: no need to read it back.
    const std::optional<QDateTime> written = platform::fs::lastModified(FFileName);
    FCheckSum = written ? GetDataCheckSum(FStreamData->Memory(), delphi::FromQDateTime(*written)) : 0;
    FOsError.clear();
    return true;
}

// Only "Try to save again" goes on. Any other answer, also a closed dialog or no user
// interface at all, stops with a silent abort, so the loop never runs unattended.
void TQZZipArchive::WriteImageAsking()
{
    while (!WriteImage()) {
        if (DoAskQuestionFmt(this, QZKindWarning, kSaveCaption, SaveButtons(), kWriteFailedText,
                             {FFileName, FOsError}) != 1)
            throw EAbort();
        const quint32 diskCheckSum = GetFileCheckSum(FFileName);
        if (diskCheckSum != 0 && diskCheckSum != FCheckSum &&
            DoAskQuestionFmt(this, QZKindWarning, kSaveCaption, SaveButtons(), kModifiedText, {FFileName}) !=
                1)
            throw EAbort();
    }
}
