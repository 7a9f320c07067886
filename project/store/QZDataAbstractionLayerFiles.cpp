/*
 * Wraps the project descriptor's file operations for the store: each method passes the name to the
 * descriptor or its project-file list and turns a null item into qzrcError. The methods that
 * remove data also call the store's FileAccessDelete handler, so a concrete store must fill it.
 * Both baggage readers go through ExtractBaggageFileItem first. CopyFilesTo wraps the descriptor's
 * copy in the destination's copy mode and reports its progress as notifications on this store.
 */
#include "project/store/QZDataAbstractionLayer.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDALRegistry.h"

namespace {

// Clears the destination's copy mode however the copy ends.
class TQZCopyModeScope
{
public:
    explicit TQZCopyModeScope(TQZDataAbstractionLayer& ADAL) : FDAL(ADAL) { FDAL.SetCopyMode(true); }
    ~TQZCopyModeScope() { FDAL.SetCopyMode(false); }
    // Not copyable, so exactly one destructor clears the mode for each constructor that set it.
    TQZCopyModeScope(const TQZCopyModeScope&) = delete;
    TQZCopyModeScope& operator=(const TQZCopyModeScope&) = delete;

private:
    TQZDataAbstractionLayer& FDAL;
};

} // namespace

TQZResultCode TQZDataAbstractionLayer::FileCreate(const QString& AFileName, IQZFile*& AFile)
{
    // Cleared before the call, so AFile holds no earlier value whatever the descriptor does with
    // it.
    AFile = nullptr;
    return FProject->FileCreate(AFileName, AFile);
}

TQZResultCode TQZDataAbstractionLayer::FileGet(const QString& AFileName, IQZFile*& AFile)
{
    AFile = FProject->FileGet(AFileName);
    // The code depends only on whether an item came back; the name itself is not checked here.
    return AFile ? qzrcOk : qzrcError;
}

TQZResultCode TQZDataAbstractionLayer::FileGetExisting(const QString& AFileName, IQZFile*& AFile)
{
    AFile = FProject->FileGetExisting(AFileName);
    return AFile ? qzrcOk : qzrcError;
}

void TQZDataAbstractionLayer::FileModify(const QString& AFileName)
{
    // A name for which the descriptor returns no item is silently ignored.
    if (IQZFile* file = FProject->FileGet(AFileName))
        file->SetModified(true);
}

TQZResultCode TQZDataAbstractionLayer::FileDelete(const QString& AFileName)
{
    // An empty name counts as already deleted and succeeds without touching the descriptor.
    if (AFileName.isEmpty())
        return qzrcOk;
    IQZFile* file = FProject->FileGet(AFileName);
    if (!file)
        return qzrcError;
    // Topic information is cleared only when the matching project-file entry is a topic; entries
    // of other types keep theirs.
    TQZProjectFileItem* entry = FProject->ProjectFiles().FindMatchingFile(AFileName, AllProjectFileTypes());
    if (entry && entry->FileType() == qzpftTopic)
        FProject->ClearTopicInfoByFileName(AFileName);
    // The store's delete marks the file for the next commit; its answer does not change the result.
    FileAccessDelete(file);
    // Runs after the store's delete, so the topic ID count is dropped even when that delete
    // reported an error.
    FProject->RemoveTopicIDForCount(AFileName);
    return qzrcOk;
}

TQZResultCode TQZDataAbstractionLayer::FileRename(const QString& AOldFileName, const QString& ANewFileName)
{
    return FProject->FileRename(AOldFileName, ANewFileName);
}

TQZResultCode TQZDataAbstractionLayer::FileSetCase(const QString& AFileName)
{
    return FProject->FileSetCase(AFileName);
}

void TQZDataAbstractionLayer::UpdateProjectFileList()
{
    FProject->ProjectFiles().LoadFileListToCache();
}

TQZResultCode TQZDataAbstractionLayer::ExtractBaggageFileItem(const QString& AFileName, IQZFile*& AItem)
{
    AItem = nullptr;
    // Only baggage entries are searched, so a topic with the same name gives qzrcError; the file
    // item is then taken from the entry by the same name.
    if (TQZProjectFileItem* entry =
            FProject->ProjectFiles().FindExistingName(AFileName, {qzpftBaggage}, false))
        AItem = entry->GetFileItemOfName(AFileName);
    return AItem ? qzrcOk : qzrcError;
}

TQZResultCode TQZDataAbstractionLayer::ReadBaggageFileStream(const QString& AFileName,
                                                             std::unique_ptr<delphi::TStream>& AStream)
{
    // Reset first, so a failed look-up leaves AStream empty rather than still holding an earlier
    // stream.
    AStream.reset();
    IQZFile* item = nullptr;
    if (ExtractBaggageFileItem(AFileName, item) != qzrcOk)
        return qzrcError;
    // Reached only with a non-null item, since ExtractBaggageFileItem answers qzrcOk only when it
    // found one.
    return item->GetDataStream(AStream, qzrmVirtualized);
}

TQZResultCode TQZDataAbstractionLayer::ExtractBaggageFileToStream(const QString& AFileName,
                                                                  delphi::TStream& AStream)
{
    IQZFile* item = nullptr;
    if (ExtractBaggageFileItem(AFileName, item) != qzrcOk)
        return qzrcError;
    // Unlike ReadBaggageFileStream this fills the caller's stream, which is left untouched when
    // the look-up fails.
    return item->ReadDataStream(AStream, qzrmVirtualized);
}

TQZResultCode TQZDataAbstractionLayer::CopyFilesTo(TQZDataAbstractionLayer& ADestDAL)
{
    // Held for the whole call, so ADestDAL leaves copy mode even when the descriptor's copy
    // throws.
    const TQZCopyModeScope copyMode(ADestDAL);
    DoSimpleNotification(QStringLiteral("prepare internal file list"));
    // The callback turns each copy step into a progress notification on this store, e.g. index 3
    // of count 40 becomes position 3 of maximum 40.
    return FProject->CopyFilesTo(ADestDAL.Project(), [this](int AIndex, int ACount) {
        DoProgressNotification(QStringLiteral("copiing files"), AIndex, ACount);
    });
}

TQZResultCode TQZDataAbstractionLayer::DeleteProjectFile(const QString& AFileName)
{
    TQZProjectFileItem* entry = FProject->ProjectFiles().FindExistingFile(AFileName, AllProjectFileTypes());
    if (!entry)
        return qzrcError;
    IQZFile* file = FProject->FileGetExisting(AFileName);
    if (!file)
        return qzrcError;
    // StartModify must succeed before anything is removed; on failure the user gets a warning with
    // the file's write-deny reason and nothing changes.
    if (file->StartModify() != qzrcOk) {
        DoShowMessage(this, QZKindWarning,
                      delphi::Format(QStringLiteral("File \"%s\" could not be deleted. Reason: %s"),
                                     {AFileName, file->GetWriteDenyReason()}));
        return qzrcError;
    }
    // The build is removed under the bare name from ExtractFileNameEx, while the file item was
    // looked up by the full name.
    entry->DeleteBuildOfFileName(ExtractFileNameEx(AFileName));
    const TQZResultCode result = FileAccessDelete(file);
    // The project is marked modified whatever FileAccessDelete answers, since the build entry is
    // already removed; that answer becomes the result.
    ProjectModify(true);
    return result;
}

std::unique_ptr<IQZProjectStore> TQZDataAbstractionLayer::OpenStoreForLocation(const QString& ALocation,
                                                                               TQZProjectOpenFlags AOpenFlags)
{
    // A null store is returned as is, without copying run-time settings.
    std::unique_ptr<TQZDataAbstractionLayer> store = OpenDALForLocation(ALocation, AOpenFlags, FPassword);
    if (store)
        store->RuntimeEnv().Assign(FRuntimeEnv);
    return store;
}
