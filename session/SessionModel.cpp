/*
 * Opens, saves, closes and re-reads the project stores of the session's sides and keeps the
 * compare tree in step with them. OpenProject builds a store through InternalOpenProject, which
 * may first offer a rescue copy, then loads the side's slots, its translation flags and the
 * comparison in that order. A save writes a dirty side's flags into the project before the project
 * itself, and a close moves the store into FClosedStores, so anything still pointing into it stays
 * valid until the session ends. UpdateSide re-reads a project through RereadChangedProject and
 * puts back the flags the reload would lose. Questions and messages go through the hooks with
 * Owner, and the window hears of changes through OnSidesChanged.
 */
#include "session/SessionModel.h"

#include "controls/data/QZProjectDataInfos.h"
#include "controls/data/QZTOCInfo.h"
#include "core/QZHooks.h"
#include "core/delphi/Format.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZRescueCopy.h"
#include "project/store/QZXmlDAL.h"
#include "session/CompareTreeModel.h"

namespace {

// The answers of the question before unsaved changes are lost.
enum
{
    // Matched against the answer of the Yes/No/Cancel question in CanClose: 1 saves, 2 discards,
    // and any other answer cancels.
    kSave = 1,
    kDiscard = 2
};

// The answers of a Yes/No question.
enum
{
    // Matched against the Yes/No question in OfferRescueCopy; any other answer takes neither
    // branch.
    kYes = 1,
    kNo = 2
};

} // namespace

// RereadConflicts starts out pointing at this session's own ConflictStep, so a re-read has a
// conflict step even when no caller sets one.
TSessionModel::TSessionModel()
    : RereadConflicts(&ConflictStep), FTreeModel(std::make_unique<TCompareTreeModel>(*this))
{}

TSessionModel::~TSessionModel() = default;

// Only the value 3 selects content comparison; 2 or any other count compares by time stamp. The
// tree is not compared again here.
void TSessionModel::SetColumnCount(int Value)
{
    FColumnCount = Value;
    FCompareFunc = Value == 3 ? cfContent : cfTimestamp;
}

TQZDataAbstractionLayer* TSessionModel::GetDAL(int AIndex) const
{
    // An index outside 0 to kSides-1, such as -1, gives null instead of reading past FDAL.
    return AIndex >= 0 && AIndex < kSides ? FDAL[size_t(AIndex)].get() : nullptr;
}

bool TSessionModel::CanModify(int ASide) const
{
    const TQZDataAbstractionLayer* store = GetDAL(ASide);
    return store && store->ProjectCanModify();
}

// ASide is used as an index without a check. The previous store is moved to FClosedStores rather
// than destroyed, so nodes and editors that still point into it do not dangle.
bool TSessionModel::OpenProject(int ASide, const QString& AFilename, bool AReadOnly)
{
    if (FDAL[size_t(ASide)])
        FClosedStores.push_back(std::move(FDAL[size_t(ASide)]));
    std::unique_ptr<TQZXmlDAL> store = InternalOpenProject(AFilename, AReadOnly, TListings::Keep);
    TQZXmlDAL* opened = store.get();
    FDAL[size_t(ASide)] = std::move(store);
    // A failed open leaves a null store here, and LoadTree with null only clears the side's slots.
    LoadTree(opened, ASide, AllNodeTypes());
    // The tree lists the folders the open just listed; later listings read the disk again.
    if (opened)
        opened->DropListings();
    // The flags go onto nodes present on the side, so they can only be loaded after LoadTree has
    // built those nodes.
    LoadTranslateFlags(ASide);
    // During a bulk change the comparison and the notice are left to whoever ends it.
    if (!FIsUpdating) {
        DoCompareTree(nullptr);
        if (OnSidesChanged)
            OnSidesChanged(true);
    }
    return FDAL[size_t(ASide)] != nullptr;
}

std::unique_ptr<TQZXmlDAL> TSessionModel::InternalOpenProject(const QString& AFilename, bool AReadOnly,
                                                              TListings AListings)
{
    auto store = std::make_unique<TQZXmlDAL>();
    // The open and the preparation steps all run inside one BeginUpdate/EndUpdate bracket of the
    // store.
    store->BeginUpdate();
    // The open, the counts below and the tree list the same folders.
    store->KeepListings();
    const TQZProjectOpenFlags flags = AReadOnly ? TQZProjectOpenFlags{qzofReadOnly} : TQZProjectOpenFlags{};
    // A read-only open never asks about a rescue copy, so it can neither restore nor delete one.
    const QString rescueFile = AReadOnly ? QString() : OfferRescueCopy(AFilename);
    if (store->ProjectOpen(AFilename, flags, rescueFile) != qzrcOk) {
        if (OnBeep)
            OnBeep();
        DoShowMessage(Owner, QZKindError, QStringLiteral("Cannot load ") + AFilename);
        return nullptr;
    }
    // The tree reads every topic and baggage file; the disk is read while it is built.
    if (AListings == TListings::Keep)
        store->ReadListedFilesAhead();
    TQZProjectDescriptor& project = store->Project();
    project.PrepareInternalStructure(false);
    project.PrepareInternalLists(false);
    project.PrepareNamespaces(false);
    project.InternalLoadDuplicateFileIDCounts();
    project.InternalCheckStyleParentage();
    // With Drop, listings end here and later listings read the disk again.
    if (AListings == TListings::Drop)
        store->DropListings();
    store->EndUpdate();
    return store;
}

// Unsaved work that a crash left behind is offered back before the project opens. Only an
// explicit No throws it away; without an answer it waits for the next open.
QString TSessionModel::OfferRescueCopy(const QString& AFilename) const
{
    const QString rescueFile = TQZRescueCopy::RegisteredFor(AFilename);
    if (rescueFile.isEmpty())
        return QString();
    const int answer = DoAskQuestionFmt(
        Owner, QZKindWarning, QString(), {QStringLiteral("Yes"), QStringLiteral("No")},
        QStringLiteral("The project file \"%s\" was not saved correctly last time you exited. Do you want to "
                       "restore the changes that were not saved?"),
        {AFilename});
    // Yes opens the project with the rescue copy; No deletes the copy; any other answer, such as a
    // closed dialog, keeps it registered.
    if (answer == kYes)
        return rescueFile;
    if (answer == kNo) {
        TQZRescueCopy copy;
        copy.Name(rescueFile);
        copy.Remove();
    }
    return QString();
}

bool TSessionModel::InternalSave(int ASide)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        return true;
    // Flags become admin keys of the project before ProjectSave, so they go to disk in the same
    // save; a clean project still holds the ones stored last time.
    if (store->ProjectDirty())
        SaveTranslateFlags(ASide);
    const bool saved = store->ProjectSave(true) == qzrcOk;
    if (saved)
        ShowSaved(ASide);
    // Runs whether or not the save worked; false tells the window that the stores themselves did
    // not change.
    if (OnSidesChanged)
        OnSidesChanged(false);
    return saved;
}

bool TSessionModel::SaveOrReport(int ASide)
{
    if (InternalSave(ASide))
        return true;
    const TQZDataAbstractionLayer* store = GetDAL(ASide);
    DoShowMessage(
        Owner, QZKindError,
        delphi::Format(QStringLiteral("Cannot save project %s"), {store ? store->ProjectName() : QString()}));
    return false;
}

bool TSessionModel::InternalClose(int ASide)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        return true;
    // When the close fails, the store and the tree stay as they were, but OnSidesChanged(true)
    // still fires.
    const bool closed = store->ProjectClose() == qzrcOk;
    if (closed) {
        // The store leaves FDAL first, so GetDAL reads the side as closed while the tree is
        // cleared and compared.
        CloseStore(ASide);
        LoadTree(nullptr, ASide, AllNodeTypes());
        DoCompareTree(nullptr);
    }
    if (OnSidesChanged)
        OnSidesChanged(true);
    return closed;
}

// The side reads as closed at once; the store itself lives on until the session ends.
void TSessionModel::CloseStore(int ASide)
{
    FClosedStores.push_back(std::move(FDAL[size_t(ASide)]));
}

bool TSessionModel::Modified() const
{
    // Only sides below FColumnCount count; with two columns that is sides 0 and 1.
    for (int side = 0; side < FColumnCount; ++side) {
        if (FDAL[size_t(side)] && FDAL[size_t(side)]->ProjectDirty())
            return true;
    }
    return false;
}

void TSessionModel::ShowSaved(int ASide)
{
    // Clears the modified mark of this side on every node, not only on those that were changed.
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        node->Data.Modified[size_t(ASide)] = false;
        // The tables of contents are written with the project: their rows show the new size and time.
        if (node->Data.NodeType == ntTocFile)
            UpdateFileRecord(node, ASide);
    }
    FTreeModel->CellsChanged();
}

bool TSessionModel::CanClose(const std::function<bool()>& AStorePendingEdits)
{
    if (!Modified())
        return true;
    const int answer = DoAskQuestion(
        Owner, 0, QString(), {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")},
        QStringLiteral(
            "Your changes to this session have not been saved yet. Do you want to save pending changes?"));
    if (answer == kSave) {
        if (AStorePendingEdits && !AStorePendingEdits())
            return false;
        // Without a word the close would just not happen after Yes.
        for (const int side : {LeftSide(), RightSide()}) {
            TQZDataAbstractionLayer* store = GetDAL(side);
            if (store && store->ProjectDirty() && !SaveOrReport(side))
                return false;
        }
        return true;
    }
    if (answer != kDiscard)
        return false;
    // A close that fails is ignored here; the answer No still gives true.
    for (int side = 0; side < FColumnCount; ++side)
        InternalClose(side);
    return true;
}

void TSessionModel::UpdateSide(int ASide)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        return;
    // The re-read may free what the slots of this side point to; nothing may read them until
    // the side is loaded again.
    const bool wasUpdating = FIsUpdating;
    FIsUpdating = true;
    // Entries of this side alone lose their nodes while the side is read again; their flags
    // come back from here.
    QHash<QString, std::pair<bool, bool>> flags;
    for (const TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        const TTreeData& data = node->Data;
        if (data.Present(ASide))
            flags.insert(FlagKey(data).toCaseFolded(),
                         {data.Translate[size_t(ASide)], data.Complete[size_t(ASide)]});
    }
    store->BeginUpdate();
    // The store's MasterDAL is re-read; the slots of ASide are then filled from the store itself.
    RereadChangedProject(*store->MasterDAL());
    LoadTree(store, ASide, AllNodeTypes());
    store->EndUpdate();
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        TTreeData& data = node->Data;
        const auto kept = flags.constFind(FlagKey(data).toCaseFolded());
        if (!data.Present(ASide) || kept == flags.cend())
            continue;
        data.Translate[size_t(ASide)] = kept->first;
        data.Complete[size_t(ASide)] = kept->second;
    }
    // Restores the earlier state rather than clearing it, so a bulk change that was already
    // running stays in force.
    FIsUpdating = wasUpdating;
}

bool TSessionModel::RereadChangedProject(TQZDataAbstractionLayer& AStore)
{
    TQZProjectDescriptor& project = AStore.Project();
    // Without an external change and for an unversioned store, only the file list and the file
    // data infos are refreshed.
    if (!AStore.ProjectExternalChanged(true) && !AStore.IsVersioned()) {
        AStore.UpdateProjectFileList();
        RebuildProjectFilesSubData(FindProjectDataInfo(&AStore), true, true);
        return true;
    }
    if (AStore.ProjectReread(true) != qzrcOk)
        return false;
    TQZXMLSource* mainSource = project.MainXMLSource();
    // The reread state is set only once ProjectReread has worked, and it is cleared again at the
    // end on both the accepted and the cancelled path.
    mainSource->SetStates(TQZXMLSourceStates{qzxsRereadProject});
    bool cancelled = false;
    for (int index = 0; index < int(project.TOCList().size()); ++index) {
        // A refused table of contents keeps its current content, but the tables after it are still
        // re-read; any refusal skips the rebuild below and makes the result false.
        if (!RereadConflicts->AcceptTOC(AStore, project.TOCList()[size_t(index)]->ID())) {
            cancelled = true;
            continue;
        }
        project.PrepareNamespaces(true);
        project.BeginUpdate();
        project.RereadTOC(index, false);
        project.EndUpdate();
    }
    if (!cancelled) {
        project.PrepareInternalStructure(true);
        project.PrepareInternalLists(true);
        project.InternalClearFileMods();
        project.TopicInfoCache().Clear();
        AStore.UpdateProjectFileList();
        mainSource->ClearCheckSums(false);
        RebuildProjectFilesSubData(FindProjectDataInfo(&AStore), true, true);
        for (const std::unique_ptr<TQZTopicRef>& toc : AStore.MasterDAL()->Project().TOCList()) {
            if (TQZTOCInfo* info = FindTopicRefDataInfo(toc.get()))
                info->RebuildSubDataFromItem(true, true);
        }
    }
    // The conflict text is read before ClearCopyOfTOCs runs, and it is shown only when every table
    // of contents was accepted.
    const QString conflicts =
        project.TableOfContents() ? project.TableOfContents()->TempConflictText() : QString();
    project.ClearCopyOfTOCs();
    if (!cancelled && !conflicts.isEmpty()) {
        DoShowMessage(
            Owner, 0,
            QStringLiteral("One or more modified chapters have been moved due to changes made by other "
                           "users!\\n\\nPlease note that your changes are not lost! The modified chapters "
                           "were moved to their new location in the table of contents.\\n\\n") +
                conflicts);
    }
    mainSource->SetStates({});
    return !cancelled;
}
