/*
 * Opens the file device behind TFileStream: the mode picks either creating the file or opening an
 * existing one. A failure raises EFCreateError or EFOpenError, whose text adds a reason chosen by
 * checking the file system after the failure.
 */
#include "core/delphi/FileStream.h"

#include "platform/fs/FileSystem.h"

namespace delphi {

namespace {

// The reasons the platform's system messages give for the usual failures.
QString openFailureReason(const QString& fileName)
{
    if (!platform::fs::exists(fileName))
        return QStringLiteral("The system cannot find the file specified.");
    return QStringLiteral("Access is denied.");
}

QString createFailureReason(const QString& fileName)
{
    const QString path = platform::fs::toSlashes(fileName);
    const qsizetype slash = path.lastIndexOf(u'/');
    // The check needs slash > 0, so a name with no folder, or one directly under the root, always
    // reports access denied.
    if (slash > 0 && !platform::fs::isDirectory(path.left(slash)))
        return QStringLiteral("The system cannot find the path specified.");
    return QStringLiteral("Access is denied.");
}

std::unique_ptr<QIODevice> createFile(const QString& fileName)
{
    auto file = platform::fs::openFile(fileName, QIODevice::ReadWrite | QIODevice::Truncate);
    if (!file)
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, createFailureReason(fileName)));
    return file;
}

// Qt truncates a file opened write-only, so writing opens it read-write.
std::unique_ptr<QIODevice> openExistingFile(const QString& fileName, quint16 mode)
{
    std::unique_ptr<QFile> file;
    // The low two bits pick the access; the value 3 matches no case, leaves the file null and
    // raises EFOpenError.
    switch (mode & 3) {
    case fmOpenRead:
        file = platform::fs::openFile(fileName, QIODevice::ReadOnly);
        break;
    case fmOpenWrite:
    case fmOpenReadWrite:
        file = platform::fs::openFile(fileName, QIODevice::ReadWrite | QIODevice::ExistingOnly);
        break;
    }
    if (!file)
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, openFailureReason(fileName)));
    return file;
}

std::unique_ptr<QIODevice> openFileDevice(const QString& fileName, quint16 mode)
{
    // fmCreate fills the whole high byte, so a mode creates only when all those bits are set.
    // Share flags in the low byte do not count, so 0xFF10 still creates.
    if ((mode & fmCreate) == fmCreate)
        return createFile(fileName);
    return openExistingFile(fileName, mode);
}

} // namespace

// The device opens in the base initializer, so a failure throws before FFileName is set and no
// stream exists.
TFileStream::TFileStream(const QString& fileName, quint16 mode)
    : TIODeviceStream(openFileDevice(fileName, mode)), FFileName(fileName)
{}

} // namespace delphi
