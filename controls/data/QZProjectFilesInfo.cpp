/*
 * Turns a project's files into a tree of TQZProjectFilesInfo nodes whose FDisplayType marks each
 * node as a root, a folder for a wildcard project-files entry, or a file entry. BuildSubData fills
 * a node's children once. RebuildSubDataFromItem later brings them back in line with the project
 * by moving, inserting and removing children, and both take the wanted names from
 * ExpectedChildren. Children copy the parent's filter command when they are created, and later
 * FILTER and REREAD broadcasts for the node's store update visibility and permissions. The
 * bookmarks of roots and folders depend on display type, entry and filter, so setters and
 * factories call UpdateBookmark after changing them.
 */
#include "controls/data/QZProjectFilesInfo.h"

#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZDataSystem.h"
#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

// Image indexes are copied from the shared slots. A new node is a read-only root captioned
// "Project Files" until setters or the factories change it.
TQZProjectFilesInfo::TQZProjectFilesInfo()
{
    const TQZProjectImageSlots& slots = ProjectImageSlots();
    FTopicIndex = slots.TopicFile;
    FBaggageIndex = slots.BaggageFile;
    FFolderClosedTopicIndex = slots.FolderClosedTopic;
    FFolderClosedBaggageIndex = slots.FolderClosedBaggage;
    FFolderOpenTopicIndex = slots.FolderOpenTopic;
    FFolderOpenBaggageIndex = slots.FolderOpenBaggage;
    SetCaption(QStringLiteral("Project Files"));
    SetPermissions({pmRead});
}

TQZProjectFilesInfo::~TQZProjectFilesInfo()
{
    FProjectFileItem = nullptr;
}

void TQZProjectFilesInfo::SetDisplayType(TQZProjectFilesDisplayType Value)
{
    FDisplayType = Value;
    UpdateBookmark();
}

void TQZProjectFilesInfo::SetProjectFileItem(TQZProjectFileItem* Value)
{
    FProjectFileItem = Value;
    UpdateBookmark();
}

// Value indexes the folder-kind names directly, so it must be one of the three filter enumerators;
// pffTopicFiles, for example, picks "FolderOpen Topic" and "FolderClosed Topic". The bookmark is
// rebuilt because a root's bookmark carries the filter.
void TQZProjectFilesInfo::SetProjectFileFilter(TQZProjectFilesTypeFilter Value)
{
    FProjectFileFilter = Value;
    static const char* const folders[] = {"Documents", "Topic", "Baggage"};
    const QString kind = QString::fromLatin1(folders[Value]);
    FFolderOpen = DataInfoImageIndex(QStringLiteral("FolderOpen ") + kind);
    FFolderClosed = DataInfoImageIndex(QStringLiteral("FolderClosed ") + kind);
    UpdateBookmark();
}

void TQZProjectFilesInfo::SetCaption(const QString& Value)
{
    FCaption = Value;
    SetTreeText(Value);
}

// With the filter pffAll, a folder whose entry holds topics reports pffTopicFiles and any other
// entry type reports pffBaggageFiles; roots and file entries report pffAll.
TQZProjectFilesTypeFilter TQZProjectFilesInfo::FolderKind() const
{
    if (FProjectFileFilter != pffAll)
        return FProjectFileFilter;
    if (FDisplayType == pdtFolder && FProjectFileItem)
        return FProjectFileItem->FileType() == qzpftTopic ? pffTopicFiles : pffBaggageFiles;
    return pffAll;
}

QString TQZProjectFilesInfo::FullFileName() const
{
    return FDisplayType == pdtFile ? FFolderName + QLatin1Char('/') + FFileName : QString();
}

bool TQZProjectFilesInfo::IsTopicFileEntry() const
{
    return FDisplayType == pdtFile && FProjectFileItem && FProjectFileItem->FileType() == qzpftTopic;
}

// Roots and folders register under the same bookmarks that the find routines of the project data
// infos rebuild; file entries use the base-class bookmark.
void TQZProjectFilesInfo::UpdateBookmark()
{
    if (FDisplayType == pdtRoot || FDisplayType == pdtFolder)
        SetBookmark(ProjectFilesFolderBookmark(DAL(), FProjectFileItem, FDisplayType, FProjectFileFilter));
    else
        TQZProjectBaseInfo::UpdateBookmark();
}

bool TQZProjectFilesInfo::PassesFileType(const TQZProjectFileItem& AItem) const
{
    switch (FProjectFileFilter) {
    case pffTopicFiles:
        return AItem.FileType() == qzpftTopic;
    case pffBaggageFiles:
        return AItem.FileType() == qzpftBaggage;
    default:
        return true;
    }
}

// A root lists each project-files entry that passes the filter, named by the entry's FileName. A
// folder lists its entry's file names in sorted order, each paired with the folder's own entry.
// File entries, virtual folders and folders without an entry expect no children.
QList<std::pair<QString, TQZProjectFileItem*>> TQZProjectFilesInfo::ExpectedChildren()
{
    QList<std::pair<QString, TQZProjectFileItem*>> expected;
    if (FDisplayType == pdtRoot) {
        TQZProjectFileCollection& files = Project().ProjectFiles();
        for (int i = 0; i < files.Count(); ++i) {
            TQZProjectFileItem* entry = files.ItemsAs<TQZProjectFileItem>(i);
            if (PassesFileType(*entry))
                expected.append({entry->FileName(), entry});
        }
    } else if (FDisplayType == pdtFolder && FProjectFileItem) {
        const std::unique_ptr<TQZStringList> names = TQZStringList::CreateSorted();
        FProjectFileItem->AddFilesToListW(*names, false);
        for (const QString& name : *names)
            expected.append({name, FProjectFileItem});
    }
    return expected;
}

// AReread is ignored. A root gets one child per entry through CreateFolder. A folder fills only in
// structure mode and only when it has an entry, with a busy cursor shown while its files are read.
void TQZProjectFilesInfo::BuildSubData(bool)
{
    if (FDisplayType == pdtRoot) {
        for (const auto& [name, entry] : ExpectedChildren())
            (void)_AddDI(CreateFolder(entry->FileDir(), name, entry), -1);
        return;
    }
    if (FDisplayType != pdtFolder || DisplayMode() != dmStructure || !FProjectFileItem)
        return;
    const TQZBusyCursor busy;
    const QList<std::pair<QString, TQZProjectFileItem*>> files = ExpectedChildren();
    for (int i = 0; i < files.size(); ++i) {
        // The folder's listing is read for the first file only.
        FProjectFileItem->SetLockRebuildFileList(i > 0);
        (void)_AddDI(CreateEntry(FProjectFileItem->FileDir(), files[i].first, FProjectFileItem), -1);
    }
    // Unlocked after the loop, so later calls on the entry rebuild its file list again.
    FProjectFileItem->SetLockRebuildFileList(false);
}

// A non-wildcard entry names a single file, so its node becomes a file entry and is checked for a
// missing file. A wildcard or absent entry becomes a folder shown in structure mode. Bookmark and
// permissions are set last because both depend on the display type.
std::unique_ptr<TQZProjectFilesInfo>
TQZProjectFilesInfo::CreateFolder(const QString& APath, const QString& AFolderName, TQZProjectFileItem* AItem)
{
    auto folder = CreateEx<TQZProjectFilesInfo>(DAL(), dmData);
    folder->FFileName = AFolderName;
    folder->FFolderName = APath;
    folder->FFilterCommand = FFilterCommand;
    folder->FProjectFileItem = AItem;
    if (AItem && !AItem->IsWildcard()) {
        folder->FDisplayType = pdtFile;
        folder->FFileItem = AItem->GetFileItemOfFileName(AFolderName);
        folder->EvalBrokenLink();
    } else {
        folder->FDisplayType = pdtFolder;
        folder->SetDisplayMode(dmStructure);
    }
    folder->UpdateBookmark();
    folder->UpdatePermissions();
    return folder;
}

// The name is stripped of any path before it is used for the file-item lookup and the filter.
// Visibility is evaluated against the parent's filter command, so a new entry follows the filter
// already in force.
std::unique_ptr<TQZProjectFilesInfo>
TQZProjectFilesInfo::CreateEntry(const QString& APath, const QString& AFileName, TQZProjectFileItem* AItem)
{
    auto entry = CreateEx<TQZProjectFilesInfo>(DAL(), dmData);
    entry->FDisplayType = pdtFile;
    entry->FFileName = ExtractFileNameEx(AFileName);
    entry->FFolderName = APath;
    entry->FProjectFileItem = AItem;
    entry->UpdateBookmark();
    entry->FFileItem = AItem ? AItem->GetFileItemOfFileName(entry->FFileName) : nullptr;
    entry->EvalBrokenLink();
    entry->FFilterCommand = FFilterCommand;
    entry->FVisible = entry->EvaluateFilter(FFilterCommand);
    entry->UpdatePermissions();
    return entry;
}

// A node without a project-files entry is never broken. A node with one is broken when no file
// item was found for its name or that file does not exist.
void TQZProjectFilesInfo::EvalBrokenLink()
{
    FBrokenFile = FProjectFileItem && (!FFileItem || !FFileItem->GetFileExists());
}

// Matches children to the expected list position by position, by name and ignoring case. With
// children a, c, b and expected a, b: a stays at 0, b is found at 2 and moved to 1, and c, now
// surplus at index 2, is removed. A missing name is created at its index, as a file entry under a
// folder or through CreateFolder under a root.
void TQZProjectFilesInfo::RebuildSubDataFromItem(bool ARecursive, bool ADoRefresh)
{
    if (FDisplayType != pdtRoot && FDisplayType != pdtFolder)
        return;
    const QList<std::pair<QString, TQZProjectFileItem*>> expected = ExpectedChildren();
    for (int i = 0; i < expected.size(); ++i) {
        const auto& [name, entry] = expected[i];
        int current = -1;
        // The search starts at i because the positions before i already hold their expected
        // children.
        for (int c = i; c < GetSubDataCount(); ++c) {
            auto* child = dynamic_cast<TQZProjectFilesInfo*>(GetSubData(c));
            if (child && child->FFileName.compare(name, Qt::CaseInsensitive) == 0) {
                current = c;
                break;
            }
        }
        if (current > i)
            MoveChild(current, i, false);
        else if (current < 0 && FDisplayType == pdtFolder)
            (void)_AddDI(CreateEntry(entry->FileDir(), name, entry), i);
        else if (current < 0)
            (void)_AddDI(CreateFolder(entry->FileDir(), name, entry), i);
    }
    while (GetSubDataCount() > expected.size()) {
        TQZDataInfo* surplus = GetSubData(int(expected.size()));
        surplus->RefreshAll(nmRemoved, nullptr);
        // Its parent drops it on nmRemoved; a parent that keeps its children still must.
        if (GetSubData(int(expected.size())) == surplus)
            InternalRemoveDataInfo(surplus);
    }
    if (ADoRefresh)
        RefreshAll(nmSortSequenceChanged, nullptr);
    if (!ARecursive)
        return;
    // Recursion reaches the children that survived or were just created, and it stays recursive at
    // every level below.
    for (TQZDataInfo* child : DataList()) {
        if (auto* files = dynamic_cast<TQZProjectFilesInfo*>(child))
            files->RebuildSubDataFromItem(true, ADoRefresh);
    }
}

// Roots and virtual folders are always read-only. Other nodes first drop write and delete and
// regain them only when the project can be modified; a file entry also needs its file item to
// report qzrcOk.
void TQZProjectFilesInfo::UpdatePermissions()
{
    if (FDisplayType == pdtRoot || FDisplayType == pdtVirtualFolder) {
        SetPermissions({pmRead});
        return;
    }
    TQZPermissions permissions = Permissions() - TQZPermissions{pmWrite, pmDelete};
    if (FDisplayType == pdtFolder) {
        if (ProjectCanModify())
            permissions = permissions + TQZPermissions{pmWrite, pmDelete};
        // Backslashes become slashes before the comparison, so "Topics\*.xml" matches too. A
        // folder for either default pattern, or one without an entry, never gets delete
        // permission.
        const QString href = FProjectFileItem ? BackslashesToSlashes(FProjectFileItem->Href()) : QString();
        if (!FProjectFileItem || href.compare(QLatin1String("topics/*.xml"), Qt::CaseInsensitive) == 0 ||
            href.compare(QLatin1String("baggage/*.*"), Qt::CaseInsensitive) == 0)
            permissions.Exclude(pmDelete);
    } else if (ProjectCanModify() && FFileItem && FFileItem->CanModify() == qzrcOk) {
        permissions = permissions + TQZPermissions{pmWrite, pmDelete};
    }
    SetPermissions(permissions);
}

// After this, EvalBrokenLink and UpdatePermissions see neither an entry nor a file.
void TQZProjectFilesInfo::ProjectReleased()
{
    FProjectFileItem = nullptr;
    FFileItem = nullptr;
}

// The lookup uses the folder-and-name path from FullFileName; anything but a topic file entry with
// a store gets null.
TQZTopicInfoCacheEntry* TQZProjectFilesInfo::TopicInfo(bool ARefresh)
{
    if (!DAL() || !IsTopicFileEntry())
        return nullptr;
    return Project().GetTopicInfoByFileName(FullFileName(), ARefresh);
}

// The build and status callbacks run only when the filter kind needs them. A node without an entry
// reports an empty build rather than none. A node that fails still passes when any descendant
// passes, so a folder stays visible while one of its files matches.
bool TQZProjectFilesInfo::EvaluateFilter(const QString& ACommand)
{
    const bool passes = PassesFilterCommand(
        ACommand,
        [this]() -> std::optional<QString> {
            return FProjectFileItem ? FProjectFileItem->GetBuildOfFileName(FFileName) : QString();
        },
        [this]() -> std::optional<QString> {
            if (TQZTopicInfoCacheEntry* info = TopicInfo())
                return info->GetTopicStatus();
            return std::nullopt;
        });
    if (passes)
        return true;
    for (TQZDataInfo* child : DataList()) {
        auto* files = dynamic_cast<TQZProjectFilesInfo*>(child);
        if (files && files->EvaluateFilter(ACommand))
            return true;
    }
    return false;
}

// The base class handles the command first. A node reacts only when AData is its own store, so a
// broadcast for one project leaves nodes of other projects alone.
void TQZProjectFilesInfo::BroadcastCMD(TQZDataInfo* ASender, const QString& ACommand, void* AData)
{
    TQZProjectBaseInfo::BroadcastCMD(ASender, ACommand, AData);
    if (!DAL() || AData != DAL())
        return;
    const QString keyword = ACommand.left(6).toUpper();
    if (keyword == QLatin1String("FILTER")) {
        // Only topic and baggage file nodes change visibility, and a refresh is sent only when
        // visibility actually flips.
        const TQZDataInfoType kind = GetDataInfoType();
        if (kind == ditTopicFileInfo || kind == ditBaggageFileInfo) {
            const bool visible = EvaluateFilter(ACommand);
            if (visible != FVisible) {
                FVisible = visible;
                RefreshAll(nmStatusChanged, nullptr);
            }
        }
        // Every node stores the command, so children created later by CreateEntry and CreateFolder
        // inherit it.
        FFilterCommand = ACommand;
    } else if (keyword == QLatin1String("REREAD")) {
        UpdatePermissions();
        RefreshAll(nmStatusChanged, nullptr);
    }
}

void TQZProjectFilesInfo::ReloadData()
{
    // File entries refresh their topic cache entry and broken state before permissions are
    // recomputed and the base reload runs; the cache entry returned here is not used.
    if (FDisplayType == pdtFile) {
        TopicInfo(true);
        EvalBrokenLink();
    }
    UpdatePermissions();
    TQZProjectBaseInfo::ReloadData();
}

QString TQZProjectFilesInfo::TopicLink()
{
    return ExtractFileTitle(FFileName, true);
}

QString TQZProjectFilesInfo::TopicCaption()
{
    if (!DAL() || FFileName.isEmpty())
        return QString();
    return Project().GetTopicInfoByTopicID(TopicLink(), false)->GetTopicTitle();
}

bool TQZProjectFilesInfo::IsTopicFile()
{
    return FDisplayType == pdtFile;
}

// Only data-mode nodes report a topic name; folders in structure mode give an empty one.
QString TQZProjectFilesInfo::TopicName()
{
    return DisplayMode() == dmData ? TopicLink() : QString();
}

// With an entry, the file is found by topic ID within that entry. Without one, the project maps
// the topic ID to a file name and fetches that file, and without a store the result is null.
IQZFile* TQZProjectFilesInfo::TopicFile()
{
    if (FProjectFileItem)
        return FProjectFileItem->GetFileItemOfName(TopicLink());
    if (!DAL())
        return nullptr;
    return Project().FileGet(Project().TopicIDToFileName(TopicLink()));
}
