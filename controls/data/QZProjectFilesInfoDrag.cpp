/*
 * Handles deletion, drag-and-drop and version-control commands for entries of the project file
 * tree. Delete removes files through the data abstraction layer. ReleaseEntry then drops the
 * matching item from the project's file collection. AcceptDrag checks the drop target and the
 * whole dragged set, and AcceptOne decides for each file whether it is moved, copied or refused.
 * DoDrag renames files within one store, or writes copies into another store through
 * CreateCopySource, then adds the new entries to the target folder and rebuilds it. VCS commands
 * map through VCSCommandIndex to store operations and are allowed or refused by the file's current
 * status.
 */
#include "controls/data/QZProjectFilesInfo.h"

#include "controls/data/QZDataInfoStore.h"
#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Stream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicFileHelpers.h"
#include "project/model/QZVCSHelpers.h"
#include "project/store/QZDataAbstractionLayer.h"

// Views are told the entry is removed while FProjectFileItem is still set. Under the lock, both
// item pointers are cleared and then the item is deleted from the project's file collection.
void TQZProjectFilesInfo::ReleaseEntry()
{
    Lock();
    RefreshAll(nmRemoved, nullptr);
    if (FProjectFileItem && DAL()) {
        TQZProjectFileCollection& files = Project().ProjectFiles();
        // IndexOf may give a negative index when the item is no longer in the collection; then
        // only the pointers are cleared.
        const int index = files.IndexOf(FProjectFileItem);
        FProjectFileItem = nullptr;
        FFileItem = nullptr;
        if (index >= 0)
            files.Delete(index);
    }
    Unlock();
}

// Returns whether the entry was handled. The root is never deleted. A virtual folder only shows a
// message but still counts as handled. A folder deletes all of its files through its item and then
// releases itself. A file falls through to the store deletion below.
bool TQZProjectFilesInfo::Delete(void*, int)
{
    switch (FDisplayType) {
    case pdtRoot:
        return false;
    case pdtVirtualFolder:
        DoShowMessage(this, 0, QStringLiteral("not implemented."));
        return true;
    case pdtFolder:
        if (!FProjectFileItem || FProjectFileItem->DeleteAllFiles() != qzrcOk)
            return false;
        ReleaseEntry();
        return true;
    case pdtFile:
        break;
    }
    // The file is deleted in the store first, so a failed deletion leaves the tree unchanged.
    if (!DAL() || DAL()->FileDelete(FullFileName()) != qzrcOk)
        return false;
    // A non-wildcard item names just this file, so the item itself is dropped. A wildcard item
    // still covers other files, so only this entry is announced as removed.
    if (FProjectFileItem && !FProjectFileItem->IsWildcard())
        ReleaseEntry();
    else
        RefreshAll(nmRemoved, nullptr);
    return true;
}

// Only a file entry with a project file item can drop onto an entry that has an item. Files of
// different types are always refused. Within one store the result is a move, unless the file
// already lies in the target directory or the target's list already holds its name. Across stores
// the result is a copy. Example: a topic file from another project dropped on a topic folder gives
// qzamCopy, while a baggage file dropped there gives qzamNoDrag.
TQZAcceptMode TQZProjectFilesInfo::AcceptOne(TQZDataInfo* ADragged) const
{
    const auto* dragged = dynamic_cast<const TQZProjectFilesInfo*>(ADragged);
    if (!dragged || dragged->FDisplayType != pdtFile || !dragged->FProjectFileItem || !FProjectFileItem)
        return qzamNoDrag;
    const bool sameStore = dragged->DAL() == DAL();
    // Within one project a file cannot drop into the folder it already lies in.
    if (sameStore &&
        dragged->FProjectFileItem->FileDir().compare(FProjectFileItem->FileDir(), Qt::CaseInsensitive) == 0)
        return qzamNoDrag;
    if (dragged->FProjectFileItem->FileType() != FProjectFileItem->FileType())
        return qzamNoDrag;
    // The name clash is checked only within one store; a copy into another store gets a free
    // numbered name in CreateCopySource instead.
    if (sameStore && FProjectFileItem->FileExistsInFileList(dragged->FFileName, false))
        return qzamNoDrag;
    return sameStore ? qzamMove : qzamCopy;
}

// The target must be a folder, or a file dropped above or below a sibling that is not directly
// under a topic or baggage root. The checks then require write permission and a modifiable
// project. The store must hold only data infos of one kind. No dragged entry may be this entry,
// one of its parents or one of its descendants.
TQZAcceptMode TQZProjectFilesInfo::AcceptDrag(TQZDataInfoStore* ADIStore, const TShiftState&,
                                              TQZDropMode ADropMode)
{
    TQZDataInfo* parent = FirstParent();
    const bool rootParent = parent && (parent->GetDataInfoType() == ditTopicFilesInfo ||
                                       parent->GetDataInfoType() == ditBaggageFilesInfo);
    const bool fileBesideFiles =
        FDisplayType == pdtFile && (ADropMode == qzdmAbove || ADropMode == qzdmBelow) && !rootParent;
    if (FDisplayType != pdtFolder && !fileBesideFiles)
        return qzamNoDrag;
    if (!Permissions().Contains(pmWrite) || !ProjectCanModify() || !ADIStore || !ADIStore->HoldsDataInfos() ||
        !ADIStore->IsHomogeneous() || ADIStore->ContainsDataInfo(this) ||
        ADIStore->ContainsAnyDataInfo(GetParentArray()) || ADIStore->AnyDataInfoHasParent(this) ||
        !dynamic_cast<TQZProjectFilesInfo*>(ADIStore->FirstDataInfo()))
        return qzamNoDrag;
    // The result is the mode of the last entry checked. The loop stops at the first refusal, so
    // one unacceptable file rejects the whole drop; an empty array also leaves qzamNoDrag.
    TQZAcceptMode result = qzamNoDrag;
    for (TQZDataInfo* dragged : ADIStore->AsDataInfoArray(false)) {
        result = AcceptOne(dragged);
        if (result == qzamNoDrag)
            break;
    }
    return result;
}

bool TQZProjectFilesInfo::DoDrag(TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo,
                                 const TShiftState& Shift, TQZDropMode ADropMode)
{
    if (!FProjectFileItem || !DAL() || !ADIStore ||
        !dynamic_cast<TQZProjectFilesInfo*>(ADIStore->FirstDataInfo()))
        return false;
    // Files land in this entry when it is a folder; otherwise they go to the folder that holds
    // this entry's item in this store.
    TQZProjectFilesInfo* folder =
        FDisplayType == pdtFolder ? this : FindProjectFilesFolderDataInfo(DAL(), FProjectFileItem);
    // The mode is worked out again with the same rules as the drag-over check. With qzamNoDrag
    // neither branch below runs and nothing is placed.
    const TQZAcceptMode mode = AcceptDrag(ADIStore, Shift, ADropMode);
    TQZDataInfoStore selection;
    bool result = false;
    for (TQZDataInfo* item : ADIStore->AsDataInfoArray(false)) {
        auto* dragged = dynamic_cast<TQZProjectFilesInfo*>(item);
        if (!dragged || dragged->FDisplayType != pdtFile)
            continue;
        dragged->Lock();
        TQZDataInfo* placed = nullptr;
        if (mode == qzamCopy) {
            // CreateCopySource appends the file name directly to the path, so the directory is
            // passed with a trailing slash.
            std::unique_ptr<TQZProjectFilesInfo> copy =
                dragged->CreateCopySource(DAL(), IncludeTrailingSlash(FProjectFileItem->FileDir()),
                                          FProjectFileItem->XMLSource(), FProjectFileItem->FileType());
            if (copy && folder)
                placed = folder->_AddDI(std::move(copy), -1);
        } else if (mode == qzamMove) {
            const QString target = FProjectFileItem->FileDir() + QLatin1Char('/') + dragged->FFileName;
            // The tree changes only once the store has moved the file.
            if (DAL()->FileRename(dragged->FullFileName(), target) == qzrcOk) {
                // Views drop the old entry before the moved file gets a new entry under the
                // folder.
                dragged->RefreshAll(nmRemoved, reinterpret_cast<void*>(quintptr(1)));
                if (folder)
                    placed = folder->_AddDI(
                        CreateEntry(FProjectFileItem->FileDir(), dragged->FFileName, FProjectFileItem), -1);
            }
        }
        dragged->Unlock();
        // Files that failed to copy or move are skipped, so the result is true only if at least
        // one was placed. SelectDataInfo is set to the first placed entry only when the caller
        // passed null.
        if (!placed)
            continue;
        selection.AddDataInfo(placed);
        if (!SelectDataInfo)
            SelectDataInfo = placed;
        DAL()->ProjectModify(true);
        result = true;
    }
    // The folder is rebuilt once, after all drops, and then the new entries become the selection.
    if (folder)
        folder->RebuildSubDataFromItem(false, true);
    RefreshAll(nmSetSelection, &selection);
    return result;
}

// Reads the source file's virtualized data stream and writes it into the destination project under
// a free name. It then wraps the new file in a detached data-mode entry that keeps this entry's
// filter command. Returns null when either store is missing, the source cannot be read or the
// write fails.
std::unique_ptr<TQZProjectFilesInfo> TQZProjectFilesInfo::CreateCopySource(TQZDataAbstractionLayer* ADestDAL,
                                                                           const QString& ADestPath,
                                                                           TQZXMLSource*,
                                                                           TQZProjectFileType AFileType)
{
    if (!DAL() || !ADestDAL)
        return nullptr;
    IQZFile* source = Project().FileGetExisting(FullFileName());
    std::unique_ptr<delphi::TStream> stream;
    if (!source || source->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
        return nullptr;
    TQZProjectDescriptor& dest = ADestDAL->Project();
    QString target = ADestPath + FFileName;
    // Numbering starts at 2 and stops at the first name not found for this file type; for example,
    // with "intro.xml" taken, the next tries are "intro_2.xml" and then "intro_3.xml".
    for (int number = 2; dest.FindExistingFile(target, {AFileType}); ++number)
        target = ADestPath + InsertBeforeFileExt(FFileName, QLatin1Char('_') + QString::number(number));
    IQZFile* written = WriteNewProjectFile(dest, target, AFileType, *stream);
    if (!written)
        return nullptr;
    TQZProjectFileItem* entry = dest.FindExistingFile(target, {AFileType});
    auto copy = CreateEx<TQZProjectFilesInfo>(ADestDAL, dmData);
    copy->FDisplayType = pdtFile;
    copy->FFileName = ExtractFileNameEx(target);
    // When the new item cannot be found, the folder is taken from the target path itself.
    copy->FFolderName = entry ? entry->FileDir() : ExtractFileDirEx(target);
    copy->FProjectFileItem = entry;
    copy->FFileItem = written;
    copy->FFilterCommand = FFilterCommand;
    copy->UpdateBookmark();
    copy->FVisible = copy->EvaluateFilter(FFilterCommand);
    copy->UpdatePermissions();
    return copy;
}

// Only data-mode file entries with a file in a VCS-capable store query a real status; all other
// entries get a fixed status. RefreshStatus clears the cached status first, so VCSStatus fetches
// it anew.
TQZSCCQueryStatus TQZProjectFilesInfo::GetVCSStatus(bool RefreshStatus)
{
    if (DisplayMode() != dmData || FDisplayType != pdtFile || !DAL() || !DAL()->SupportsVCS() || !FFileItem)
        return TQZSCCQueryStatus::FromBits(1);
    if (RefreshStatus)
        DAL()->VCSClearStatus(FullFileName());
    return DAL()->VCSStatus(FullFileName());
}

// Commands without a VCS index are refused. The status is always refreshed before the operation is
// checked against it.
bool TQZProjectFilesInfo::CanVCSCommand(TQZDataInfoCommand ACommand)
{
    const int index = VCSCommandIndex(ACommand);
    if (index < 0 || DisplayMode() != dmData || FDisplayType != pdtFile || !DAL() || !DAL()->SupportsVCS() ||
        !FFileItem)
        return false;
    // Check-out, check-in, undo and get follow the manual check-out setting.
    if (index < 4 && !DAL()->VCSManuallyCheckOut())
        return false;
    return VCSOperationAllowed(GetVCSStatus(true), TQZVCSOperation(index));
}

bool TQZProjectFilesInfo::DoVCSCommand(TQZDataInfoCommand ACommand)
{
    const int index = VCSCommandIndex(ACommand);
    // Cached topic info for the file is cleared after a successful operation, so the title and
    // status are read again.
    if (index < 0 || !DAL() || DAL()->VCSOperation(FullFileName(), TQZVCSOperation(index)) != qzrcOk)
        return false;
    Project().ClearTopicInfoByFileName(FullFileName());
    return true;
}

TQZDataInfoCommandSet TQZProjectFilesInfo::CommandEnumerate()
{
    return ExploreAndVCSCommands([this](TQZDataInfoCommand ACommand) { return CanVCSCommand(ACommand); });
}

// Disabled commands return false. An enabled command that is not a VCS command raises an
// exception, since this entry carries out no other commands.
bool TQZProjectFilesInfo::CommandExecute(TQZDataInfoCommand Command)
{
    if (!GetCommandEnabled(Command))
        return false;
    if (VCSCommandIndex(Command) < 0)
        throw EQZDataSystemException(QStringLiteral("Unknown command has been invoked."));
    return DoVCSCommand(Command);
}
