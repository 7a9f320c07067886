/*
 * Decides whether dragged items may be dropped onto a table-of-contents entry, and carries out the
 * drop. AcceptDrag screens the store and hands the per-item verdict to AcceptDragged. DoDrag locks
 * the store and sends topic files to DropTopicFiles and TOC entries to DropEntries, which runs
 * AcceptDrag again before changing anything. Topic files become new references, copied in first
 * when they come from another project. TOC entries are moved by unbinding and rebinding their
 * references, or copied through CreateCopySource. The first placed item becomes the selection.
 */
#include "controls/data/QZTOCInfo.h"

#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataSystem.h"
#include "controls/data/QZProjectDataInfos.h"
#include "controls/data/QZProjectFilesInfo.h"
#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicFileHelpers.h"
#include "project/store/QZCopyTopicFile.h"
#include "project/store/QZDataAbstractionLayer.h"

namespace {

// Drops of this many entries and more report their progress.
constexpr int kProgressThreshold = 6;

// Yields the root reference of the entry's TOC, or null for anything that is not a TOC entry with
// a reference.
TQZTopicRef* MainRefOf(const TQZDataInfo* AInfo)
{
    const auto* entry = dynamic_cast<const TQZTOCInfo*>(AInfo);
    return entry && entry->TopicRef() ? entry->TopicRef()->GetMainRef() : nullptr;
}

// Whether consecutive dragged entries come from more than one table of contents.
bool SpansSeveralTOCs(const TQZDataInfoArray& ADragged)
{
    // Pairs where either side has no root are skipped. For a TOC entry, then a file, then an entry
    // of another TOC, both pairs are skipped and the result is false.
    for (std::size_t i = 1; i < ADragged.size(); ++i) {
        const TQZTopicRef* previous = MainRefOf(ADragged[i - 1]);
        const TQZTopicRef* current = MainRefOf(ADragged[i]);
        if (previous && current && previous != current)
            return true;
    }
    return false;
}

bool AllTopicFiles(const TQZDataInfoArray& ADragged)
{
    // An empty array counts as all topic files.
    return std::all_of(ADragged.begin(), ADragged.end(), [](TQZDataInfo* info) {
        const auto* file = dynamic_cast<const TQZProjectFilesInfo*>(info);
        return file && file->IsTopicFileEntry();
    });
}

// Locks a store and restores the cursor whatever way the drop ends.
class TDropGuard
{
public:
    explicit TDropGuard(TQZDataInfoStore& AStore) : FStore(AStore) { FStore.Lock(); }
    ~TDropGuard() { FStore.Unlock(); }
    TDropGuard(const TDropGuard&) = delete;
    TDropGuard& operator=(const TDropGuard&) = delete;

private:
    // FBusy is declared before FStore, so the busy cursor is set before the lock. Members are
    // destroyed after the destructor body runs, so the cursor is restored only after Unlock.
    TQZBusyCursor FBusy;
    TQZDataInfoStore& FStore;
};

} // namespace

TQZAcceptMode TQZTOCInfo::AcceptDrag(TQZDataInfoStore* ADIStore, const TShiftState& Shift,
                                     TQZDropMode ADropMode)
{
    if (!ADIStore || !ADIStore->HoldsDataInfos())
        return qzamNoDrag;
    const TQZDataInfoArray dragged = ADIStore->AsDataInfoArray(false);
    if (FMainEntry) {
        // The main entry accepts only drops onto itself whose first item is not from this TOC, or
        // drops made up entirely of topic files.
        const bool otherTOC = !SpansSeveralTOCs(dragged) && MainRefOf(dragged.front()) != MainRefOf(this);
        if (ADropMode != qzdmOnNode || !(otherTOC || AllTopicFiles(dragged)))
            return qzamNoDrag;
    }
    if (!ProjectCanModify() || (FTopicRef && !FTopicRef->CanModifyTOC()))
        return qzamNoDrag;
    // A connector cannot receive children, but items may still land above or below it.
    if (FIsNavRefConnector && ADropMode == qzdmOnNode)
        return qzamNoDrag;
    if (FMainEntry && (ADropMode == qzdmAbove || ADropMode == qzdmBelow)) {
        TQZDataInfo* parent = FirstParent();
        if (!parent || parent->GetDataInfoType() != ditTOCInfo)
            return qzamNoDrag;
    }
    // Dropping an entry onto itself or into its own subtree is refused. Homogeneity lets
    // AcceptDragged cast every item the same way.
    TQZDataInfoArray selfAndAncestors = GetParentArray();
    selfAndAncestors.push_back(this);
    if (!ADIStore->IsHomogeneous() || SpansSeveralTOCs(dragged) ||
        ADIStore->ContainsAnyDataInfo(selfAndAncestors))
        return qzamNoDrag;
    return AcceptDragged(*ADIStore, Shift);
}

// For TOC entries, all must share the first item's layer and none may be a main entry; connectors
// cannot leave their project. The last item's verdict is returned: within the same TOC the shift
// keys choose the move mode and may refuse, and any other target copies. Topic files link within
// the same project and copy across projects.
TQZAcceptMode TQZTOCInfo::AcceptDragged(TQZDataInfoStore& ADIStore, const TShiftState& Shift) const
{
    TQZAcceptMode result = qzamNoDrag;
    const TQZDataInfoArray dragged = ADIStore.AsDataInfoArray(false);
    if (dynamic_cast<TQZTOCInfo*>(dragged.front())) {
        const TQZDataAbstractionLayer* firstStore = static_cast<TQZTOCInfo*>(dragged.front())->DAL();
        for (TQZDataInfo* item : dragged) {
            const auto* entry = static_cast<const TQZTOCInfo*>(item);
            if (entry->DAL() != firstStore || entry->FMainEntry)
                return qzamNoDrag;
            const bool sameProject = entry->DAL() == DAL();
            if (entry->FIsNavRefConnector && !sameProject)
                return qzamNoDrag;
            const bool sameTOC = sameProject && MainRefOf(entry) == MainRefOf(this);
            result = sameTOC ? ShiftToAcceptMode(Shift, qzamMove) : qzamCopy;
            if (result == qzamNoDrag)
                return result;
        }
        return result;
    }
    for (TQZDataInfo* item : dragged) {
        const auto* file = dynamic_cast<const TQZProjectFilesInfo*>(item);
        if (!file || !file->IsTopicFileEntry())
            return qzamNoDrag;
        result = file->DAL() == DAL() ? qzamLink : qzamCopy;
    }
    return result;
}

// Topic files go to DropTopicFiles when the target is the main entry with an on-node drop, or any
// entry with a reference. TOC entries go to DropEntries, and anything else returns false. The
// guard keeps the store locked until return.
bool TQZTOCInfo::DoDrag(TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo, const TShiftState& Shift,
                        TQZDropMode ADropMode)
{
    if (!ADIStore || !ADIStore->HoldsDataInfos() || !DAL())
        return false;
    const TDropGuard guard(*ADIStore);
    const bool topicFiles = AllTopicFiles(ADIStore->AsDataInfoArray(false));
    if (topicFiles && (FMainEntry ? ADropMode == qzdmOnNode : FTopicRef != nullptr))
        return DropTopicFiles(*ADIStore, SelectDataInfo, ADropMode);
    if (dynamic_cast<TQZTOCInfo*>(ADIStore->FirstDataInfo()))
        return DropEntries(*ADIStore, SelectDataInfo, Shift, ADropMode);
    return false;
}

void TQZTOCInfo::Progress(int APosition, int AMaximum)
{
    DAL()->DoProgressNotification(QString(), APosition, AMaximum);
}

// Files already in this project are left as they are. Others are copied in, and the folder view
// that holds the copy is rebuilt so that the copy appears there.
void TQZTOCInfo::TakeTopicFile(TQZProjectFilesInfo& AFile)
{
    if (AFile.DAL() == DAL())
        return;
    CopyTopicFileToProject(*AFile.DAL(), *DAL(), AFile.FullFileName());
    TQZProjectFileItem* entry = Project().FindExistingFile(AFile.FullFileName(), {qzpftTopic, qzpftBaggage});
    if (TQZProjectFilesInfo* folder = entry ? FindProjectFilesFolderDataInfo(DAL(), entry) : nullptr)
        folder->RebuildSubDataFromItem(false, true);
}

TQZTopicRef* TQZTOCInfo::InsertTopicFileNode(TQZTopicRef* AOwner, int AIndex, const QString& ATopicID)
{
    // The new reference has an empty name and the topic id as its href. Its caption is the title
    // read from the file, or the id when that title is empty.
    TQZTopicRef* node = AOwner->InsertTopicRef(QByteArray(), AIndex, AOwner->XMLSource());
    node->SetHRef(ATopicID);
    const QString title = ReadTopicFileTitle(&Project(), ATopicID);
    node->Caption().SetValue(title.isEmpty() ? ATopicID : title);
    return node;
}

bool TQZTOCInfo::DropTopicFiles(TQZDataInfoStore& ADIStore, TQZDataInfo*& SelectDataInfo,
                                TQZDropMode ADropMode)
{
    const TQZDataInfoArray dragged = ADIStore.AsDataInfoArray(false);
    const int count = int(dragged.size());
    if (count >= kProgressThreshold)
        Progress(0, count);
    bool result = false;
    for (int i = 0; i < count; ++i) {
        auto& file = static_cast<TQZProjectFilesInfo&>(*dragged[std::size_t(i)]);
        TakeTopicFile(file);
        const QString topic = file.TopicLink();
        TQZDataInfo* placed = nullptr;
        TQZDataInfo* teller = this;
        // On the main entry or onto a node, the file becomes the last child. Otherwise it goes
        // beside this entry in its owner: with this entry at index 2, a drop below gives index 3
        // and a drop above gives index 2. If the owner has no info, the reference is inserted but
        // no info is placed or refreshed.
        if (FMainEntry || ADropMode == qzdmOnNode) {
            TQZTopicRef* node = InsertTopicFileNode(FTopicRef, FTopicRef->Count(), topic);
            placed = _AddDI(CreateEntry(node, true, -1), -1);
        } else if (TQZTopicRef* owner = FTopicRef->OwnedBy()) {
            const int index = FTopicRef->Index() + (ADropMode == qzdmBelow ? 1 : 0);
            TQZTopicRef* node = InsertTopicFileNode(owner, index, topic);
            TQZTOCInfo* ownerInfo = FindTopicRefDataInfo(owner);
            teller = ownerInfo;
            if (ownerInfo)
                placed = ownerInfo->_AddDI(CreateEntry(node, true, index), index);
        }
        if (teller)
            teller->RefreshAll(nmRefreshDisplay, nullptr);
        if (placed && !SelectDataInfo)
            SelectDataInfo = placed;
        DAL()->ProjectModify(true);
        Project().GetTopicInfoByTopicID(topic, true);
        result = true;
        if (count >= kProgressThreshold)
            Progress(i + 1, count);
    }
    if (count >= kProgressThreshold)
        Progress(0, 0);
    // Except on the main entry, the selection returns to the dragged file items.
    if (!FMainEntry)
        ADIStore.FirstDataInfo()->RefreshAll(nmSetSelection, &ADIStore);
    return result;
}

bool TQZTOCInfo::DropEntries(TQZDataInfoStore& ADIStore, TQZDataInfo*& SelectDataInfo,
                             const TShiftState& Shift, TQZDropMode ADropMode)
{
    // Acceptance is checked again, and only copy or move verdicts proceed.
    const TQZAcceptMode accepted = AcceptDrag(&ADIStore, Shift, ADropMode);
    if (accepted != qzamCopy && accepted != qzamMove)
        return false;
    bool copying = accepted == qzamCopy;
    std::unique_ptr<TQZDataInfoStore> collected = copying ? std::make_unique<TQZDataInfoStore>() : nullptr;
    // A TOC root that has no child infos yet reads them first.
    if (IsTOCEntry() && GetSubDataCount() == 0)
        ReadSubData(nullptr);
    const TQZDataInfoArray dragged = ADIStore.AsDataInfoArray(false);
    const int count = int(dragged.size());
    if (count >= kProgressThreshold)
        Progress(0, count);
    bool result = false;
    for (int i = 0; i < count; ++i) {
        auto* entry = static_cast<TQZTOCInfo*>(dragged[std::size_t(i)]);
        // Once an entry from another layer appears, the drop switches to copying for it and for
        // every later entry, and collects the copies so they can be selected.
        if (entry->DAL() != DAL() && !copying) {
            copying = true;
            collected = std::make_unique<TQZDataInfoStore>();
        }
        std::unique_ptr<TQZTOCInfo> copy;
        TQZTOCInfo* moving = entry;
        if (copying) {
            // Copies within the same TOC also duplicate the topic source, unless Shift and Ctrl
            // are both held.
            const bool withTopicSource =
                MainRefOf(entry) == MainRefOf(this) && !(Shift.Contains(ssShift) && Shift.Contains(ssCtrl));
            copy = entry->CreateCopySource(DAL(), FTopicRef->XMLSource(), withTopicSource);
            if (!copy)
                continue;
            if (copy->GetDataInfoType() == ditTOCIncludeInfo)
                Project().ResolveTopicRef(copy->FTopicRef->HRef());
            const QString copiedTopic = copy->FTopicRef->HRef();
            TQZProjectFileItem* file = Project().FindExistingName(copiedTopic, {qzpftTopic}, true);
            if (TQZProjectFilesInfo* folder = file ? FindProjectFilesFolderDataInfo(DAL(), file) : nullptr)
                folder->RebuildSubDataFromItem(false, true);
        } else {
            entry->FTopicRef->ChangedByUser(qzctSelfMoved);
            moving->Lock();
        }
        TQZDataInfo* placed = nullptr;
        if (ADropMode == qzdmAbove || ADropMode == qzdmBelow) {
            TQZTopicRef* owner = FTopicRef->OwnedBy();
            // Dropping an entry above its own next sibling under the same owner changes nothing:
            // with A before B, dragging A above B leaves A where it is.
            const bool nothingToDo = ADropMode == qzdmAbove && !copy &&
                                     owner == entry->FTopicRef->OwnedBy() &&
                                     entry->FTopicRef->GetNextSiblingReference() == FTopicRef;
            if (nothingToDo)
                placed = moving;
            else if (owner) {
                if (!copy)
                    moving->UnbindFromParent(reinterpret_cast<void*>(quintptr(2)));
                // Below the target, entry i goes to the target index plus i plus 1, so with the
                // target at 2 the entries land at 3, 4 and so on in drag order. Above the target,
                // each entry takes the target's current index.
                const int index = FTopicRef->Index() + (ADropMode == qzdmBelow ? i + 1 : 0);
                TQZTOCInfo* node = copy ? copy.get() : moving;
                node->BindNodeInto(owner, index, FTopicRef->XMLSource());
                owner->ChangedByUser(qzctChildAdded);
                auto* parentInfo = dynamic_cast<TQZTOCInfo*>(FirstParent());
                TQZTOCInfo* ownerInfo = parentInfo ? parentInfo : FindTopicRefDataInfoEx(owner);
                if (ownerInfo) {
                    placed =
                        copy ? ownerInfo->_AddDI(std::move(copy), index) : ownerInfo->_AddDI(moving, index);
                    ownerInfo->RefreshAll(nmRefreshDisplay, nullptr);
                }
            }
        } else if (ADropMode == qzdmOnNode) {
            if (!copy)
                moving->UnbindFromParent(reinterpret_cast<void*>(quintptr(2)));
            // Dropped onto a TOC root, the entries are appended at the end. Onto any other entry,
            // entry i takes child position i, so the entries become the first children in drag
            // order.
            const int index = IsTOCEntry() ? FTopicRef->Count() : i;
            TQZTOCInfo* node = copy ? copy.get() : moving;
            node->BindNodeInto(FTopicRef, index, FTopicRef->XMLSource());
            FTopicRef->ChangedByUser(qzctChildAdded);
            const int infoIndex = IsTOCEntry() ? -1 : i;
            placed = copy ? _AddDI(std::move(copy), infoIndex) : _AddDI(moving, infoIndex);
            RefreshAll(nmRefreshDisplay, nullptr);
        }
        if (!copying)
            moving->Unlock();
        if (count >= kProgressThreshold)
            Progress(i + 1, count);
        // Items that were not placed are not collected, not selected and do not count towards the
        // result.
        if (!placed)
            continue;
        if (collected)
            collected->AddDataInfo(placed);
        if (!SelectDataInfo)
            SelectDataInfo = placed;
        DAL()->ProjectModify(true);
        result = true;
    }
    if (count >= kProgressThreshold)
        Progress(0, 0);
    // Collected copies are selected, and moves select the dragged store. When copying placed
    // nothing, the selection is left alone.
    if (collected && collected->HoldsDataInfos()) {
        collected->FirstDataInfo()->RefreshAll(nmSetSelection, collected.get());
        collected->Clear();
    } else if (!collected) {
        ADIStore.FirstDataInfo()->RefreshAll(nmSetSelection, &ADIStore);
    }
    return result;
}
