/*
 * Keeps one stored project file's name, state and cached properties, and reaches its content and
 * store metadata only through the file access of the XML source it is bound to. Reads, writes,
 * locks and metadata queries go through Access, which asserts when the item has no source.
 * UpdateFileProperties, GetPhysicalFileExists, CommitFile and RevertChanges return quietly
 * instead. FFileCheckSum is the baseline that the store's current checksum is compared against: it
 * is taken when modification is cleared, when a virtualized read finds no unsaved changes, or by
 * ReloadCheckSum.
 */
#include "project/xml/QZFileItem.h"

#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/SmallBlockPool.h"
#include "core/delphi/StringList.h"
#include "project/xml/QZFileAccess.h"
#include "project/xml/QZHashLittle.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExceptions.h"

namespace {

// Every read in this file opens the stored file with these flags.
const TQZProjectOpenFlags kReadOnly{qzofReadOnly};

} // namespace

TQZFileItem::TQZFileItem(const QString& AFileName) : FFileName(AFileName) {}

// Items come from the small-block pool instead of the general heap, and the sized delete hands
// back the same size each block was taken with.
void* TQZFileItem::operator new(std::size_t size)
{
    return delphi::smallblocks::TakeObject(size);
}

void TQZFileItem::operator delete(void* item, std::size_t size) noexcept
{
    delphi::smallblocks::GiveObject(item, size);
}

TQZFileItem::~TQZFileItem() = default;

// Asked for seldom: made when asked rather than kept with every item.
QString TQZFileItem::ExtractedFileName() const
{
    return ExtractFileNameEx(FFileName);
}

TQZFileAccess& TQZFileItem::Access()
{
    // The message is only made for the failure: every read and write passes here.
    if (!FXMLSource)
        QZAssert(false, QStringLiteral("QZFileItem"),
                 QStringLiteral("XMLSource is not defined. class: TQZFileItem name: %1").arg(FFileName));
    return FXMLSource->FileAccess();
}

delphi::Variant TQZFileItem::FileInfo(TQZFileInfoType AInfo)
{
    // Every metadata query is answered by the store for this item, so it needs a bound source.
    return Access().AccessFileInfo(this, AInfo);
}

void TQZFileItem::SetXMLSource(TQZXMLSource* Value)
{
    // Binding reloads the cached properties from the new source; unbinding with null keeps the
    // last ones.
    FXMLSource = Value;
    if (Value)
        UpdateFileProperties();
}

void TQZFileItem::SetFileName(const QString& Value)
{
    // There are three cases. A change of letter case only, as Main.xml to main.xml, keeps the
    // stored file and the case-folded index entry and just updates the spelling. An item with no
    // name yet, as "" to a.xml, has nothing stored to move. Any other change, as a.xml to b.xml,
    // is a full Rename.
    if (FFileName.compare(Value, Qt::CaseInsensitive) == 0) {
        if (FFileName != Value) {
            FFileName = Value;
            if (FXMLSource)
                FXMLSource->SetFileNameCase(Value);
        }
    } else if (FFileName.isEmpty()) {
        FFileName = Value;
    } else {
        Rename(Value);
    }
    // Runs in every case, even when the name is unchanged; a Rename that throws skips it.
    UpdateFileProperties();
}

// A rename that cannot take the content along, or that the store refuses,
// raises and leaves the item, the indexes and the stored files as they were:
// writing the new name without the old content would lose it.
void TQZFileItem::Rename(const QString& Value)
{
    const QString oldName = FFileName;
    std::unique_ptr<delphi::TStream> content;
    // The content is read under the old name before anything changes, since the store no longer
    // knows that name after the rename.
    if (GetDataStream(content, qzrmVirtualized) != qzrcOk || !content) {
        throw EQZXMLSourceException(
            QStringLiteral("Cannot rename %1 to %2: the content could not be read.").arg(oldName, Value));
    }
    // The item's name and the source's index move first; if the store refuses, both are put back
    // in reverse order.
    FFileName = Value;
    FXMLSource->RenameFile(oldName, Value);
    if (Access().AccessRename(oldName, Value) != qzrcOk) {
        FXMLSource->RenameFile(Value, oldName);
        FFileName = oldName;
        throw EQZXMLSourceException(QStringLiteral("Cannot rename %1 to %2.").arg(oldName, Value));
    }
    // Marked modified before the write, so the written copy counts as an unsaved change. The
    // position is reset because reading may have left the stream at its end.
    SetModified(true);
    content->SetPosition(0);
    // The stored field FLastModified, not GetLastModified, goes with the moved content.
    WriteDataStream(*content, FLastModified);
}

void TQZFileItem::SetModified(bool Value)
{
    if (FModified == Value)
        return;
    FModified = Value;
    // Clearing the flag takes the store's current checksum as the new baseline for
    // SourceFileChanged; setting it keeps the old baseline.
    if (!Value)
        FFileCheckSum = quint32(FileInfo(qzitCheckSum).toInt64());
}

bool TQZFileItem::GetFileExists()
{
    // Asks the store by name and asserts without a source, whereas GetPhysicalFileExists asks per
    // item and returns false.
    return Access().AccessExists(FFileName);
}

bool TQZFileItem::GetPhysicalFileExists()
{
    if (!FXMLSource)
        return false;
    return FileInfo(qzitFileExists).toBool();
}

delphi::TDateTime TQZFileItem::GetLastModified()
{
    // Takes the later of the set time and the cached property, with 0 meaning unset. For example,
    // FLastModified 0 and FileModified 45000.5 give 45000.5, which is also kept in the field.
    if (FLastModified == 0 || FLastModified < FFileProperties.FileModified)
        FLastModified = FFileProperties.FileModified;
    return FLastModified;
}

void TQZFileItem::UpdateFileProperties()
{
    if (!FXMLSource || FFileName.isEmpty())
        return;
    // Goes to FileAccess directly so that an unbound or unnamed item is skipped rather than
    // asserted.
    FXMLSource->FileAccess().AccessProperties(FFileName, FFileProperties);
}

TQZResultCode TQZFileItem::LockFile()
{
    const TQZResultCode result = Access().AccessSetLockState(FFileName, qzlsLocked);
    // A held lock turns on change checking; unlocking does not turn it off.
    if (result == qzrcOk)
        FCheckChanged = true;
    return result;
}

TQZResultCode TQZFileItem::UnlockFile()
{
    return Access().AccessSetLockState(FFileName, qzlsUnLocked);
}

bool TQZFileItem::FileIsLocked()
{
    return FileInfo(qzitIsLocked).toBool();
}

bool TQZFileItem::SourceFileChanged()
{
    // The store's checksum is cut to 32 bits to compare with the baseline.
    return quint32(FileInfo(qzitCheckSum).toInt64()) != FFileCheckSum;
}

QString TQZFileItem::GetWriteDenyReason()
{
    return FileInfo(qzitWriteDenyInfo).toString();
}

TQZResultCode TQZFileItem::GetDataStream(std::unique_ptr<delphi::TStream>& AStream, TQZAccessReadMode AMode)
{
    // The baseline goes in and the store may return a new one. It is adopted only for a
    // virtualized read with no unsaved changes, so a modified item keeps the checksum it started
    // from.
    quint32 checkSum = FFileCheckSum;
    const TQZResultCode result = Access().AccessRead(FFileName, this, kReadOnly, AStream, checkSum, AMode);
    if (result == qzrcOk && AMode == qzrmVirtualized && !FModified)
        FFileCheckSum = checkSum;
    return result;
}

TQZResultCode TQZFileItem::ReadDataStream(delphi::TStream& AStream, TQZAccessReadMode AMode)
{
    std::unique_ptr<delphi::TStream> data;
    const TQZResultCode result = GetDataStream(data, AMode);
    // A failed read leaves AStream untouched; a successful read that gives no stream also returns
    // qzrcOk without writing.
    if (result != qzrcOk || !data)
        return result;
    // The whole content, shared rather than copied where both sides are memory streams.
    const qint64 position = AStream.Position();
    data->SetPosition(0);
    AStream.WriteBuffer(data->ReadAll());
    // The content is appended at the caller's position, which is then restored, so the caller
    // reads from the start of what was added.
    AStream.SetPosition(position);
    return qzrcOk;
}

TQZResultCode TQZFileItem::WriteDataStream(delphi::TStream& AStream, delphi::TDateTime AModified)
{
    const TQZResultCode result = Access().AccessWrite(this, AStream, AModified);
    // Properties are refreshed whether or not the write succeeded.
    UpdateFileProperties();
    return result;
}

TQZResultCode TQZFileItem::DeleteFile()
{
    return Access().AccessDelete(this);
}

TQZResultCode TQZFileItem::CanModify()
{
    return FileInfo(qzitCanWrite).toBool() ? qzrcOk : qzrcError;
}

TQZResultCode TQZFileItem::StartModify()
{
    TQZResultCode result = CanModify();
    // Only a file that already exists is locked. FCheckChanged is set there even when the lock
    // fails, and the lock's result is returned.
    if (result == qzrcOk && FileInfo(qzitFileExists).toBool()) {
        result = LockFile();
        FCheckChanged = true;
    }
    return result;
}

TQZResultCode TQZFileItem::CommitFile()
{
    if (!FXMLSource)
        return qzrcError;
    const TQZResultCode result = Access().AccessCommit(this, TQZAccessCommitOptions{qzcoWriteToMedia});
    // Success clears the modified flag, which through SetModified takes the committed checksum as
    // the baseline.
    if (result == qzrcOk)
        SetModified(false);
    return result;
}

TQZResultCode TQZFileItem::RevertChanges()
{
    if (!FXMLSource)
        return qzrcError;
    return Access().AccessRevert(this);
}

delphi::TMemoryStream& TQZFileItem::TemporaryData()
{
    // Made on first use and kept until the item is freed; TemporaryVariables works the same way.
    if (!FTempData)
        FTempData = std::make_unique<delphi::TMemoryStream>();
    return *FTempData;
}

delphi::TStrings& TQZFileItem::TemporaryVariables()
{
    if (!FTempVariables)
        FTempVariables = std::make_unique<delphi::TStringList>();
    return *FTempVariables;
}

void TQZFileItem::ReloadCheckSum(quint32 ThisCheckSum)
{
    if (!FXMLSource)
        return;
    // A nonzero checksum from the caller is taken as it is; 0 means ask the store.
    if (ThisCheckSum != 0) {
        FFileCheckSum = ThisCheckSum;
        return;
    }
    FFileCheckSum = quint32(FileInfo(qzitCheckSum).toInt64());
}

qint32 TQZFileItem::GetContentHash(qint32 ASalt)
{
    std::unique_ptr<delphi::TStream> content;
    // A local checksum starting at 0 keeps this read from touching the baseline.
    quint32 checkSum = 0;
    if (Access().AccessRead(FFileName, this, kReadOnly, content, checkSum, qzrmVirtualized) != qzrcOk ||
        !content)
        return 0;
    content->SetPosition(0);
    const QByteArray bytes = content->ReadAll();
    // A failed read and empty content both give 0, as a real hash can. The salt is reinterpreted
    // as unsigned, so -1 seeds with 4294967295.
    if (bytes.isEmpty())
        return 0;
    return qint32(HashLittle(bytes, quint32(ASalt)));
}

bool TQZFileItem::SourceFileAvailable()
{
    return FileInfo(qzitFileExists).toBool();
}

void TQZFileItem::DeleteSelf()
{
    // The list frees this item inside Remove, so nothing may use it after this call.
    if (FXMLSource)
        FXMLSource->Files().Remove(this);
}
