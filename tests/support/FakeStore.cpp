/*
 * Keeps a test's files in two maps, Medium for stored content and Working for content written but
 * not yet committed, and answers the hub's file-access callbacks from them. Bind installs lambdas
 * that capture this, so Bind must run before the hub is used, and the FakeStore must outlive those
 * callbacks. Most callbacks log a line to Log before acting. Writes land in Working, commits copy
 * Working into Medium, and reverts drop the Working copy. FailRead, FailWrite, FailRename and
 * LockedByOthers turn chosen names into errors.
 */
#include "tests/support/FakeStore.h"

#include "core/delphi/MemoryStream.h"
#include "project/xml/QZHashLittle.h"

quint32 FakeStore::CheckSumOf(const QByteArray& content)
{
    // ORing in the low bit makes every sum odd, so it is never 0. A virtualized read of a working
    // copy reports 0, so a stored file's sum cannot be mistaken for that case.
    return HashLittle(content, 7) | 1u;
}

void FakeStore::Bind(IQZFileAccess& hub)
{
    // The file and open-flags arguments are dropped; only the name, stream, sum and mode reach
    // Read.
    hub.SetOnFileAccessRead([this](const QString& name, IQZFile*, TQZProjectOpenFlags,
                                   std::unique_ptr<delphi::TStream>& stream, quint32& checkSum,
                                   TQZAccessReadMode mode) { return Read(name, stream, checkSum, mode); });
    hub.SetOnFileAccessWrite([this](IQZFile* file, delphi::TStream& stream, delphi::TDateTime modified) {
        return Write(file, stream, modified);
    });
    hub.SetOnFileAccessExists([this](const QString& name) {
        Log << QStringLiteral("exists ") + name;
        // A name counts as existing if it is either stored or only written.
        return Medium.contains(name) || Working.contains(name);
    });
    hub.SetOnFileAccessFileInfo([this](IQZFile* file, TQZFileInfoType info) { return FileInfo(file, info); });
    hub.SetOnFileAccessDelete([this](IQZFile* file) {
        Log << QStringLiteral("delete ") + file->GetFileName();
        // Removing the name from both maps drops the file whether or not it was committed; a
        // missing name is still answered with qzrcOk.
        Medium.remove(file->GetFileName());
        Working.remove(file->GetFileName());
        return qzrcOk;
    });
    hub.SetOnFileAccessCommit(
        [this](IQZFile* file, TQZAccessCommitOptions options) { return Commit(file, options); });
    hub.SetOnFileAccessRevert([this](IQZFile* file) {
        Log << QStringLiteral("revert ") + file->GetFileName();
        // Only the uncommitted content goes, so later reads fall back to Medium.
        Working.remove(file->GetFileName());
        return qzrcOk;
    });
    hub.SetOnFileAccessRename(
        [this](const QString& oldName, const QString& newName) { return Rename(oldName, newName); });
    hub.SetOnFileAccessProperties([this](const QString& name, TQZFileProperties& properties) {
        Log << QStringLiteral("properties ") + name;
        // The size is filled before the check, so a missing name gets FileSize 0 from the empty
        // default as well as qzrcError.
        properties.FileSize = quint32(Medium.value(name).size());
        return Medium.contains(name) ? qzrcOk : qzrcError;
    });
    // The list stays empty whatever the mask is; only the call is logged.
    hub.SetOnFileAccessReadList([this](const QString& mask, TQZStringList&) {
        Log << QStringLiteral("list ") + mask;
        return qzrcOk;
    });
    hub.SetOnFileAccessSetLockState([this](const QString& name, TQZFileLockState state) {
        Log << (state == qzlsLocked ? QStringLiteral("lock ") : QStringLiteral("unlock ")) + name;
        // Locking and unlocking answer alike: only a name in LockedByOthers fails.
        return LockedByOthers.contains(name) ? qzrcError : qzrcOk;
    });
    hub.SetOnFileNotification([this](TQZNotificationType type, const TQZNotificationParams&) {
        // Every notification type is recorded in order and reported as handled.
        Notifications << type;
        TQZNotificationResult result;
        result.Handled = true;
        return result;
    });
}

TQZResultCode FakeStore::Read(const QString& name, std::unique_ptr<delphi::TStream>& stream,
                              quint32& checkSum, TQZAccessReadMode mode)
{
    Log << QStringLiteral("read ") + name;
    // FailRead is checked before either map, so it wins even for a name that exists.
    if (FailRead.contains(name))
        return qzrcError;
    // Only virtualized reads see uncommitted content, and they get sum 0. Other modes, and names
    // without a Working copy, read Medium and get its CheckSumOf.
    if (mode == qzrmVirtualized && Working.contains(name)) {
        stream = std::make_unique<delphi::TMemoryStream>(Working.value(name));
        checkSum = 0;
        return qzrcOk;
    }
    if (!Medium.contains(name))
        return qzrcError;
    stream = std::make_unique<delphi::TMemoryStream>(Medium.value(name));
    checkSum = CheckSumOf(Medium.value(name));
    return qzrcOk;
}

TQZResultCode FakeStore::Write(IQZFile* file, delphi::TStream& stream, delphi::TDateTime modified)
{
    Log << QStringLiteral("write ") + file->GetFileName();
    if (FailWrite.contains(file->GetFileName()))
        return qzrcError;
    // Rewinding first makes ReadAll take the whole stream even when the caller left the position
    // at its end.
    stream.SetPosition(0);
    Working.insert(file->GetFileName(), stream.ReadAll());
    // A zero time is replaced by 46000.0. The file is then marked opened and modified on the
    // IQZFile itself, besides the bytes being stored.
    file->SetLastModified(modified == 0 ? 46000.0 : modified);
    file->SetFileStatus(qzfsOpened);
    file->SetModified(true);
    return qzrcOk;
}

delphi::Variant FakeStore::FileInfo(IQZFile* file, TQZFileInfoType info)
{
    const QString name = file->GetFileName();
    switch (info) {
    case qzitCanWrite:
        return CanWrite;
    case qzitIsLocked:
        return LockedByOthers.contains(name);
    case qzitCheckSum:
        // The sum is taken over Medium only, so it changes on commit, not on write; a name that is
        // not stored gives 0.
        return qint64(Medium.contains(name) ? CheckSumOf(Medium.value(name)) : 0);
    case qzitWriteDenyInfo:
        // An empty text means writing is allowed.
        return CanWrite ? QString() : QStringLiteral("read-only");
    case qzitFileExists:
        return Medium.contains(name);
    }
    // Any info type not handled above gets an empty Variant.
    return {};
}

TQZResultCode FakeStore::Rename(const QString& oldName, const QString& newName)
{
    Log << QStringLiteral("rename ") + oldName + QStringLiteral(" ") + newName;
    // FailRename blocks the whole rename. Otherwise each map moves its own entry and overwrites
    // any entry under newName. A name present only in Working still renames, and a name in neither
    // map still returns qzrcOk.
    if (FailRename.contains(oldName))
        return qzrcError;
    if (Medium.contains(oldName))
        Medium.insert(newName, Medium.take(oldName));
    if (Working.contains(oldName))
        Working.insert(newName, Working.take(oldName));
    return qzrcOk;
}

TQZResultCode FakeStore::Commit(IQZFile* file, TQZAccessCommitOptions options)
{
    const QString name = file->GetFileName();
    Log << QStringLiteral("commit ") + name;
    // qzcoWriteToMedia copies the working content to Medium and qzcoClearTempFile drops it. With
    // both options the copy comes first: Working {a: x} ends as Medium {a: x} and Working {}.
    if (options.Contains(qzcoWriteToMedia) && Working.contains(name))
        Medium.insert(name, Working.value(name));
    if (options.Contains(qzcoClearTempFile))
        Working.remove(name);
    return qzrcOk;
}
