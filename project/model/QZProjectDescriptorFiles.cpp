/*
 * Locates, renames, copies and lists a project's files across layers: an overload project
 * consulted first, then the descriptor's own FProjectFiles entries, and for the V-prefixed lookups
 * the open child projects after that. File content lives in FNSEnv items found by slash-separated
 * names, while FProjectFiles entries carry file types, directories and per-file build assignments.
 * FileRename keeps both sides in step by renaming the content item, moving the build assignment
 * from the old name to the new one and deleting the stale file. List fills append the overload's
 * names before the descriptor's own.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/BRKAnsiStrings.h"
#include "core/QZStrUtils.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExceptions.h"

namespace {

// Recurses through the whole source tree; each source's FilePath gets backslashes and is appended
// directly to AProjectFolder without inserting a separator.
void AddSourceFolders(const TQZXMLSource& ASource, const QString& AProjectFolder, TQZStringList& AList)
{
    AList.Add(AProjectFolder + QString(ASource.FilePath()).replace(u'/', u'\\'));
    for (int i = 0; i < ASource.Count(); ++i)
        AddSourceFolders(*ASource.Items(i), AProjectFolder, AList);
}

} // namespace

IQZFile* TQZProjectDescriptor::FileGetExisting(const QString& AFileName) const
{
    // An empty name returns nullptr without searching; other names are converted to forward
    // slashes before the FNSEnv lookup.
    if (AFileName.isEmpty())
        return nullptr;
    return FNSEnv->FindFile(BackslashesToSlashes(AFileName));
}

TQZResultCode TQZProjectDescriptor::FileCreate(const QString& AFileName, IQZFile*& AFile)
{
    AFile = FileGet(AFileName);
    if (!AFile)
        return qzrcError;
    // An existing file counts as created without checking whether it can be modified.
    if (AFile->GetFileExists())
        return qzrcOk;
    // The store answers whether it can write as a Boolean; as a result code
    // "true" would read as a failure.
    return AFile->CanModify();
}

QString TQZProjectDescriptor::BaggageFileName(const QString& ABaggageName) const
{
    // A known baggage entry gives its directory joined to the name with a backslash; otherwise the
    // default is "baggage/<name>", e.g. logo.png becomes baggage/logo.png.
    if (TQZProjectFileItem* entry = FProjectFiles->FindExistingName(ABaggageName, {qzpftBaggage}, false))
        return ConcatTrimmedWithSeparator(entry->FileDir(), ABaggageName, QStringLiteral("\\"));
    return QStringLiteral("baggage/%1").arg(ABaggageName);
}

IQZFile* TQZProjectDescriptor::GetBaggageFile(const QString& AFileName)
{
    // An entry of any file type matching the name is preferred over the baggage folder path.
    if (TQZProjectFileItem* entry = FProjectFiles->FindExistingFile(AFileName, AllProjectFileTypes()))
        return entry->GetFileItemOfFileName(AFileName);
    return FileGet(BaggageFileName(AFileName));
}

TQZProjectFileItem* TQZProjectDescriptor::FindExistingFile(const QString& AFileName,
                                                           TQZProjectFileTypes AFilter)
{
    if (TQZProjectDescriptor* overload = OverloadProject()) {
        if (TQZProjectFileItem* entry = overload->FindExistingFile(AFileName, AFilter))
            return entry;
    }
    return FProjectFiles->FindExistingFile(AFileName, AFilter);
}

TQZProjectFileItem* TQZProjectDescriptor::FindExistingName(const QString& AName, TQZProjectFileTypes AFilter,
                                                           bool WithoutExtension)
{
    if (TQZProjectDescriptor* overload = OverloadProject()) {
        if (TQZProjectFileItem* entry = overload->FindExistingName(AName, AFilter, WithoutExtension))
            return entry;
    }
    return FProjectFiles->FindExistingName(AName, AFilter, WithoutExtension);
}

TQZProjectFileItem* TQZProjectDescriptor::FindBaggage(const QString& ABaggageFile)
{
    return FindExistingFile(ABaggageFile, {qzpftBaggage});
}

bool TQZProjectDescriptor::ProjectFileExists(const QString& AFileName)
{
    // Searches all file types with WithoutExtension set, and goes through FindExistingName, so the
    // overload is consulted too.
    return FindExistingName(AFileName, AllProjectFileTypes(), true) != nullptr;
}

bool TQZProjectDescriptor::IsBaggageFile(const QString& AFileName)
{
    if (TQZProjectDescriptor* overload = OverloadProject(); overload && overload->IsBaggageFile(AFileName))
        return true;
    // The overload receives the full AFileName, but the own entries are searched only with its
    // file-name part from ExtractFileNameEx.
    return FProjectFiles->FindExistingFile(ExtractFileNameEx(AFileName), {qzpftBaggage}) != nullptr;
}

IQZProjectStore* TQZProjectDescriptor::EvaluateDALOfFile(const QString& AFileName,
                                                         TQZProjectFileTypes AFilter)
{
    if (TQZProjectDescriptor* overload = OverloadProject()) {
        if (IQZProjectStore* store = overload->EvaluateDALOfFile(AFileName, AFilter))
            return store;
    }
    // Returns this descriptor's FStore when one of its own entries matches, so the caller gets the
    // store of whichever layer holds the file.
    return FProjectFiles->FindExistingFile(AFileName, AFilter) ? FStore : nullptr;
}

TQZProjectFileItem* TQZProjectDescriptor::VFindTopic(const QString& ATopicID)
{
    // Search order is overload, own topics, then each open child recursively; the first hit wins.
    if (TQZProjectDescriptor* overload = OverloadProject()) {
        if (TQZProjectFileItem* entry = overload->VFindTopic(ATopicID))
            return entry;
    }
    if (TQZProjectFileItem* entry = FindTopic(ATopicID))
        return entry;
    for (TQZProjectDescriptor* child : OpenChildProjects()) {
        if (TQZProjectFileItem* entry = child->VFindTopic(ATopicID))
            return entry;
    }
    return nullptr;
}

TQZProjectFileItem* TQZProjectDescriptor::VFindBaggage(const QString& ABaggageFile)
{
    if (TQZProjectDescriptor* overload = OverloadProject()) {
        if (TQZProjectFileItem* entry = overload->VFindBaggage(ABaggageFile))
            return entry;
    }
    if (TQZProjectFileItem* entry = FindBaggage(ABaggageFile))
        return entry;
    for (TQZProjectDescriptor* child : OpenChildProjects()) {
        if (TQZProjectFileItem* entry = child->VFindBaggage(ABaggageFile))
            return entry;
    }
    return nullptr;
}

bool TQZProjectDescriptor::VFindProjectFile(const QString& AFileName, IQZProjectStore*& ADAL)
{
    // ADAL is set to this descriptor's FStore even when ProjectFileExists matched through the
    // overload; it is left unchanged when nothing is found.
    if (ProjectFileExists(AFileName)) {
        ADAL = FStore;
        return true;
    }
    for (TQZProjectDescriptor* child : OpenChildProjects()) {
        if (child->VFindProjectFile(AFileName, ADAL))
            return true;
    }
    return false;
}

TQZResultCode TQZProjectDescriptor::FileRename(const QString& AOldFileName, const QString& ANewFileName)
{
    // Only an exactly equal name is a no-op; a change in letter case alone continues as a rename.
    if (AOldFileName == ANewFileName)
        return qzrcOk;
    TQZFileItem* item = FNSEnv->FindFile(BackslashesToSlashes(AOldFileName));
    // Lookups ignore letter case: for a case-only rename the item of the new
    // name is the renamed item itself and must neither be freed nor deleted.
    TQZFileItem* holder = FNSEnv->FindFile(BackslashesToSlashes(ANewFileName));
    const bool caseOnly = holder && holder == item;
    // Another item already holding the new name is deleted so the rename replaces it; this runs
    // before the check on item, so it happens even when the old item is missing.
    if (holder && !caseOnly)
        holder->DeleteSelf();
    if (!item)
        return qzrcError;

    const QString oldPart = ExtractFileNameEx(AOldFileName);
    TQZProjectFileItem* oldEntry = FProjectFiles->FindMatchingFile(AOldFileName, AllProjectFileTypes());
    // The build assignment is read before the rename moves anything; without a matching entry the
    // file is treated as belonging to kAllBuilds.
    const QString build = oldEntry ? oldEntry->GetBuildOfFileName(oldPart) : kAllBuilds;
    // The item refuses a rename that would lose the content and leaves
    // everything as it was; the build assignment is dropped only after.
    try {
        item->SetFileName(BackslashesToSlashes(ANewFileName));
    } catch (const EQZXMLSourceException&) {
        return qzrcError;
    }
    // Records the previous name on the renamed item.
    item->SetOldFileName(AOldFileName);
    if (oldEntry) {
        oldEntry->DeleteBuildOfFileName(oldPart);
        // Topic entries also lose the topic information stored under the old name.
        if (oldEntry->FileType() == qzpftTopic)
            ClearTopicInfoByFileName(AOldFileName);
    }
    // For a case-only rename the old and new names reach the same file, so deleting the old one
    // would destroy the renamed content.
    if (!caseOnly) {
        IQZFile* oldFile = FileGet(AOldFileName);
        if (!oldFile)
            return qzrcError;
        oldFile->DeleteFile();
    }

    // Only an exact, non-wildcard entry for the old name is removed; a wildcard entry stays
    // because it can still cover other files.
    if (TQZProjectFileItem* exact = FProjectFiles->FindItem(AOldFileName); exact && !exact->IsWildcard())
        FProjectFiles->RemoveItem(AOldFileName);
    const QString newPart = ExtractFileNameEx(ANewFileName);
    // The entry matching the new name, wildcard or not, records an add change and receives the
    // build captured earlier.
    if (TQZProjectFileItem* entry = FProjectFiles->FindMatchingFile(ANewFileName, AllProjectFileTypes())) {
        entry->CacheChange(ANewFileName, qzcoAdd);
        entry->SetBuildOfFileName(newPart, build);
    }
    // The change check is turned off and the checksum reloaded after the rename, before topic ID
    // counts move from the old name to the new one.
    item->SetCheckChanged(false);
    item->ReloadCheckSum(0);
    ChangeTopicIDForCount(AOldFileName, ANewFileName);
    return qzrcOk;
}

TQZResultCode TQZProjectDescriptor::FileSetCase(const QString& AFileName)
{
    const QString name = BackslashesToSlashes(AFileName);
    TQZFileItem* item = FNSEnv->FindFile(name);
    // Fails when no item exists or its stored name already has exactly this spelling.
    if (!item || item->GetFileName() == name)
        return qzrcError;
    item->SetFileName(name);
    // The matching entry's build assignments are also switched to the new spelling.
    if (TQZProjectFileItem* entry = FProjectFiles->FindMatchingFile(AFileName, AllProjectFileTypes()))
        entry->SetFileNameCaseToBuilds(ExtractFileNameEx(AFileName));
    return qzrcOk;
}

TQZResultCode TQZProjectDescriptor::CopyFilesTo(TQZProjectDescriptor& ADest,
                                                const std::function<void(int, int)>& AProgress)
{
    TQZStringList names;
    // Only this descriptor's own entries are copied, with paths; the overload's files are not
    // included.
    FProjectFiles->AssignFileListW(names, AllProjectFileTypes(), true);
    // Progress is reported once as (0, total) and then as (i, total) after each written file, so
    // the last call reports total minus one.
    AProgress(0, names.Count());
    TQZResultCode result = qzrcOk;
    for (int i = 0; i < names.Count(); ++i) {
        IQZFile* source = FileGet(names[i]);
        std::unique_ptr<delphi::TStream> data;
        // A source that cannot be read aborts the whole copy at once, whereas a target failure is
        // only recorded and the loop moves on to the next file.
        if (!source || source->GetDataStream(data, qzrmVirtualized) != qzrcOk || !data)
            return qzrcError;
        IQZFile* target = ADest.FileGet(names[i]);
        if (!target) {
            result = qzrcError;
            continue;
        }
        // The source timestamp is set on the target and also passed to WriteDataStream.
        target->SetLastModified(source->GetLastModified());
        // Rewinds so the write starts at the first byte whatever position GetDataStream left
        // behind.
        data->SetPosition(0);
        if (target->WriteDataStream(*data, source->GetLastModified()) != qzrcOk)
            result = qzrcError;
        AProgress(i, names.Count());
    }
    return result;
}

void TQZProjectDescriptor::ClearDeleteFileEntries()
{
    // Walks downward so a DeleteSelf that removes an item from FNSEnv does not shift the indexes
    // still to be visited.
    for (int i = FNSEnv->FileCount() - 1; i >= 0; --i) {
        TQZFileItem* item = FNSEnv->Files(i);
        if (item->GetFileStatus() == qzfsDeleted)
            item->DeleteSelf();
    }
}

void TQZProjectDescriptor::AssignFileList(TAnsiStrings& AList, TQZProjectFileTypes AFilter, bool WithPath)
{
    // The overload's entries land in AList ahead of this descriptor's own entries.
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->AssignFileList(AList, AFilter, WithPath);
    FProjectFiles->AssignFileList(AList, AFilter, WithPath);
}

void TQZProjectDescriptor::AssignFileList(delphi::TStrings& AList, TQZProjectFileTypes AFilter, bool WithPath)
{
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->AssignFileList(AList, AFilter, WithPath);
    FProjectFiles->AssignFileList(AList, AFilter, WithPath);
}

void TQZProjectDescriptor::AssignFileListW(TQZStringList& AList, TQZProjectFileTypes AFilter, bool WithPath)
{
    AssignFileList(static_cast<delphi::TStrings&>(AList), AFilter, WithPath);
}

void TQZProjectDescriptor::AssignKeyList(TAnsiStrings& AList, TQZProjectFileTypes AFilter)
{
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->AssignKeyList(AList, AFilter);
    FProjectFiles->AssignKeyList(AList, AFilter);
}

void TQZProjectDescriptor::AssignKeyList(delphi::TStrings& AList, TQZProjectFileTypes AFilter)
{
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->AssignKeyList(AList, AFilter);
    FProjectFiles->AssignKeyList(AList, AFilter);
}

void TQZProjectDescriptor::AssignKeyListW(TQZStringList& AList, TQZProjectFileTypes AFilter)
{
    AssignKeyList(static_cast<delphi::TStrings&>(AList), AFilter);
}

void TQZProjectDescriptor::AssignKeyList2W(delphi::TStrings& AList, TQZProjectFileTypes AFilter)
{
    // A sorted list that ignores duplicates merges keys shared by the overload and this descriptor
    // into one sorted copy, and only then replaces AList's content.
    const std::unique_ptr<TQZStringList> keys = TQZStringList::CreateSorted();
    keys->SetDuplicates(delphi::dupIgnore);
    AssignKeyListW(*keys, AFilter);
    AList.Assign(*keys);
}

void TQZProjectDescriptor::AssignKeyListCount(TQZStringList& AList, TQZProjectFileTypes AFilter)
{
    // Counts come only from this descriptor's own entries, without the overload.
    FProjectFiles->AssignKeyListCount(AList, AFilter);
}

void TQZProjectDescriptor::AssignTopicIDCounts(QHash<QString, qint32>& ADictionary,
                                               TQZProjectFileTypes AFilter)
{
    FProjectFiles->AssignTopicIDCounts(ADictionary, AFilter);
}

qint32 TQZProjectDescriptor::GetFileCount()
{
    qint32 count = 0;
    for (int i = 0; i < FProjectFiles->Count(); ++i)
        count += FProjectFiles->GetItem(i)->LoadFileListToCache(false);
    for (TQZProjectDescriptor* child : OpenChildProjects())
        count += child->GetFileCount();
    return count;
}

QString TQZProjectDescriptor::GetPathList() const
{
    // Without a store the path list is empty.
    if (!FStore)
        return QString();
    // The sorted, duplicate-ignoring list means the project folder, the source folders and entry
    // directories that share a path appear only once in the returned text.
    const std::unique_ptr<TQZStringList> folders = TQZStringList::CreateSorted();
    folders->SetDuplicates(delphi::dupIgnore);
    const QString projectFolder = ExtractFilePathEx(ProjectName());
    folders->Add(projectFolder);
    AddSourceFolders(*MainXMLSource(), projectFolder, *folders);
    for (int i = 0; i < FProjectFiles->Count(); ++i)
        folders->Add(projectFolder +
                     QString(FProjectFiles->GetItem(i)->FileDir() + u'\\').replace(u'/', u'\\'));
    return folders->Text();
}
