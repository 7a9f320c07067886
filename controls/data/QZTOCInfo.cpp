/*
 * Binds one table-of-contents node to a data entry and keeps the entry's children, permissions,
 * default-topic flag and filter visibility in step with that node. A navigation-reference
 * connector shows the children of the node it resolves to, and those children are bound to the
 * store of the child project. BuildSubData fills the children once, while RebuildSubDataFromItem
 * later reorders, adds and removes them to match the node. FILTER and REREAD broadcasts update
 * visibility and permissions. The topic accessors return empty or null when no node is set.
 */
#include "controls/data/QZTOCInfo.h"

#include "controls/data/QZDataSystem.h"
#include "controls/data/QZProjectDataInfos.h"
#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

// Image indices are looked up by name once, at construction; the open and closed folder use the
// same image.
TQZTOCInfo::TQZTOCInfo()
    : FImageIndex3(DataInfoImageIndex(QStringLiteral("TopicRefDocument"))),
      FOverlayIndex(DataInfoImageIndex(QStringLiteral("ChildOverlay"))),
      FImageIndexConnector(DataInfoImageIndex(QStringLiteral("NodeGreen"))),
      FImageIndexConnectorError(DataInfoImageIndex(QStringLiteral("NodeGreenError"))),
      FSelectedIndex3(DataInfoImageIndex(QStringLiteral("TopicRefDocument")))
{
    FImageIndex2 = DataInfoImageIndex(QStringLiteral("TopicRefClosed"));
    FSelectedIndex2 = DataInfoImageIndex(QStringLiteral("TopicRefOpen"));
    FFolderOpen = DataInfoImageIndex(QStringLiteral("TableOfContents"));
    FFolderClosed = FFolderOpen;
}

TQZTOCInfo::~TQZTOCInfo() = default;

bool TQZTOCInfo::IsTOCEntry() const
{
    return FTopicRef && FTopicRef->IsTOCEntry();
}

// FTopicRef is assigned first, because the permission, bookmark and default-topic updates all read
// it.
void TQZTOCInfo::SetTopicRef(TQZTopicRef* Value)
{
    FTopicRef = Value;
    ApplyPermissions(true);
    BookmarkChanged();
    UpdateDefaultTopic();
}

// Write and Delete are granted or removed together. Granting them requires that this is not the
// main entry, that the project can be modified, that a node is set and is not a TOC-entry node,
// and that the TOC can be modified when ACheckTOC is set. A topic-type node also needs a
// modifiable topic.
void TQZTOCInfo::ApplyPermissions(bool ACheckTOC)
{
    const bool writable = !FMainEntry && ProjectCanModify() && FTopicRef && !FTopicRef->IsTOCEntry() &&
                          (!ACheckTOC || FTopicRef->CanModifyTOC()) &&
                          (FTopicRef->TopicType() != qztcTopic || FTopicRef->CanModifyTopic());
    const TQZPermissions change{pmWrite, pmDelete};
    SetPermissions(writable ? Permissions() + change : Permissions() - change);
}

// Unlike SetTopicRef, this refresh skips the CanModifyTOC check.
void TQZTOCInfo::UpdatePermissions()
{
    ApplyPermissions(false);
}

// The HRef is compared case-insensitively with the main node's default topic, and an empty HRef is
// never the default. The return value reports a change, so going from false to true returns true.
bool TQZTOCInfo::UpdateDefaultTopic()
{
    const bool before = FTempIsDefault;
    FTempIsDefault =
        FTopicRef && !FTopicRef->HRef().isEmpty() && !FTopicRef->IsTOCEntry() &&
        FTopicRef->GetMainRef()->DefaultTopic().compare(FTopicRef->HRef(), Qt::CaseInsensitive) == 0;
    return before != FTempIsDefault;
}

void TQZTOCInfo::UpdateBookmark()
{
    SetBookmark(TOCBookmark(FTopicRef));
}

void TQZTOCInfo::ProjectReleased()
{
    FTopicRef = nullptr;
}

bool TQZTOCInfo::Modifiable() const
{
    return ProjectCanModify() && FTopicRef && FTopicRef->CanModifyTOC();
}

// Connectors have no topic info of their own; ARefresh is passed on to the project's cache.
TQZTopicInfoCacheEntry* TQZTOCInfo::TopicInfo(bool ARefresh) const
{
    if (!DAL() || !FTopicRef || FTopicRef->HRef().isEmpty() || FIsNavRefConnector)
        return nullptr;
    return Project().GetTopicInfoByTopicID(FTopicRef->HRef(), ARefresh);
}

// Walks through all ancestors and returns the nearest connector, or null when there is none.
TQZTOCInfo* TQZTOCInfo::GetParentNavRef() const
{
    for (TQZDataInfo* parent = FirstParent(); parent; parent = parent->FirstParent()) {
        auto* entry = dynamic_cast<TQZTOCInfo*>(parent);
        if (entry && entry->FIsNavRefConnector)
            return entry;
    }
    return nullptr;
}

// Any node that is not a navigation reference is its own source. A navigation reference resolves
// through its project by HRef, and gives null when it has no project.
TQZTopicRef* TQZTOCInfo::SourceNode() const
{
    if (!FTopicRef || FTopicRef->TopicClass() != qztcNavRef)
        return FTopicRef;
    return FTopicRef->Project() ? FTopicRef->Project()->ResolveTopicRef(FTopicRef->HRef()) : nullptr;
}

// The new entry inherits the filter command, and its visibility is evaluated at once. A
// navigation-reference node marks the entry as a connector. With AutoResolveNavRef set, the
// reference is resolved here, and SourceNode resolves it again when the children are built.
std::unique_ptr<TQZTOCInfo> TQZTOCInfo::CreateEntry(TQZTopicRef* AItem, bool AutoResolveNavRef, int)
{
    auto entry = CreateEx<TQZTOCInfo>(DAL(), dmData);
    entry->SetTopicRef(AItem);
    entry->FFilterCommand = FFilterCommand;
    entry->FVisible = entry->EvaluateFilter(FFilterCommand);
    if (AItem && AItem->TopicClass() == qztcNavRef) {
        entry->FIsNavRefConnector = true;
        if (AutoResolveNavRef && AItem->Project())
            AItem->Project()->ResolveTopicRef(AItem->HRef());
    }
    return entry;
}

TQZDataInfo* TQZTOCInfo::AddEntry(TQZTopicRef* ANode, int AIndex, TQZDataAbstractionLayer* AStore)
{
    TQZDataInfo* added = _AddDI(CreateEntry(ANode, true, AIndex), AIndex);
    // Entries under a navigation reference belong to the merged child project.
    if (AStore)
        static_cast<TQZTOCInfo*>(added)->SetDAL(AStore);
    return added;
}

void TQZTOCInfo::BuildSubData(bool)
{
    TQZTopicRef* source = SourceNode();
    if (!source)
        return;
    // Only a connector passes on the source's store, so its children belong to the child project.
    TQZDataAbstractionLayer* store = FIsNavRefConnector ? source->DAL() : nullptr;
    for (int i = 0; i < source->Count(); ++i)
        AddEntry(source->GetItem(i), -1, store);
}

// For each position i, the children from i onward are searched for an entry showing node i. A
// match found further on moves to i, and a missing entry is inserted at i. Example: children [A,
// B, C] with node children [B, A]: at i=0, B moves from 1 to 0, giving [B, A, C]; at i=1, A is
// already in place; then C is removed as surplus.
void TQZTOCInfo::RebuildSubDataFromItem(bool Recursive, bool DoRefresh)
{
    TQZTopicRef* source = SourceNode();
    TQZDataAbstractionLayer* store = source && FIsNavRefConnector ? source->DAL() : nullptr;
    const int expected = source ? source->Count() : 0;
    for (int i = 0; i < expected; ++i) {
        TQZTopicRef* node = source->GetItem(i);
        int current = -1;
        for (int c = i; c < GetSubDataCount(); ++c) {
            auto* child = dynamic_cast<TQZTOCInfo*>(GetSubData(c));
            if (child && child->FTopicRef == node) {
                current = c;
                break;
            }
        }
        if (current > i)
            MoveChild(current, i, false);
        else if (current < 0)
            AddEntry(node, i, store);
    }
    LockChildren();
    // Surplus children are removed from the end while the children are locked.
    while (GetSubDataCount() > expected) {
        TQZDataInfo* surplus = GetSubData(expected);
        surplus->RemoveParent(this);
        InternalRemoveDataInfo(surplus);
    }
    UnlockChildren();
    if (DoRefresh)
        RefreshAll(nmSortSequenceChanged, nullptr);
    if (!Recursive)
        return;
    // Recursion only enters children whose data was already read, so subtrees that were never read
    // stay unbuilt.
    for (TQZDataInfo* child : DataList()) {
        auto* entry = dynamic_cast<TQZTOCInfo*>(child);
        if (entry && entry->FDataRead)
            entry->RebuildSubDataFromItem(true, DoRefresh);
    }
}

// The build value comes from the node and the status comes from cached topic info; either is empty
// when its source is missing.
bool TQZTOCInfo::EvaluateFilter(const QString& ACommand) const
{
    return PassesFilterCommand(
        ACommand,
        [this]() -> std::optional<QString> {
            if (FTopicRef)
                return FTopicRef->Build();
            return std::nullopt;
        },
        [this]() -> std::optional<QString> {
            if (TQZTopicInfoCacheEntry* info = TopicInfo())
                return info->GetTopicStatus();
            return std::nullopt;
        });
}

void TQZTOCInfo::BroadcastCMD(TQZDataInfo* ASender, const QString& ACommand, void* AData)
{
    TQZProjectBaseInfo::BroadcastCMD(ASender, ACommand, AData);
    if (!DAL())
        return;
    // The first six characters, upper-cased, select the command. FILTER applies only when AData is
    // this store's master store, and REREAD only when AData is this store.
    const QString keyword = ACommand.left(6).toUpper();
    if (keyword == QLatin1String("FILTER") && AData == DAL()->MasterDAL()) {
        if (FTopicRef) {
            const bool visible = EvaluateFilter(ACommand);
            if (visible != FVisible) {
                FVisible = visible;
                RefreshAll(nmStatusChanged, nullptr);
            }
        }
        // The command is stored even without a node, so entries created later through CreateEntry
        // inherit it.
        FFilterCommand = ACommand;
    } else if (keyword == QLatin1String("REREAD") && AData == DAL()) {
        UpdatePermissions();
        RefreshAll(nmStatusChanged, nullptr);
    }
}

void TQZTOCInfo::ReloadData()
{
    if (FTopicRef) {
        // Cached topic info is refreshed before permissions and the base reload run.
        TopicInfo(true);
        UpdatePermissions();
    }
    TQZProjectBaseInfo::ReloadData();
}

TQZXMLSource* TQZTOCInfo::GetXMLSource()
{
    // Only the main entry exposes the table of contents' XML source.
    return FMainEntry && DAL() ? Project().GetTOCXMLSource() : nullptr;
}

QString TQZTOCInfo::TopicLink()
{
    if (!FTopicRef)
        return QString();
    QString link = FTopicRef->HRef();
    // The anchor, target and domain are joined to the HRef in this order, with "#", ">" and "@" as
    // separators.
    for (const auto& [separator, part] : {std::pair{QStringLiteral("#"), FTopicRef->Anchor()},
                                          std::pair{QStringLiteral(">"), FTopicRef->Target()},
                                          std::pair{QStringLiteral("@"), FTopicRef->Domain()}})
        link = ConcatWithSeparator(link, part, separator);
    return link;
}

QString TQZTOCInfo::TopicCaption()
{
    return FTopicRef ? FTopicRef->Caption().Value() : QString();
}

QString TQZTOCInfo::TopicName()
{
    // Connectors have no topic name, so TopicFile gives null for them.
    return FIsNavRefConnector || !FTopicRef ? QString() : FTopicRef->HRef();
}

IQZFile* TQZTOCInfo::TopicFile()
{
    if (!DAL() || TopicName().isEmpty())
        return nullptr;
    // The topic ID is mapped to a file name through the project, and that file is then fetched.
    return Project().FileGet(Project().TopicIDToFileName(TopicName()));
}
