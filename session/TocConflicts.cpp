/*
 * Runs the resolution of one table of contents. InitializeTempCopy makes a working copy and clears
 * its conflict texts. LoadCompareTOC can auto-merge the disk copy into that working copy, then
 * loads the working copy into Tree1 and the disk copy into Tree2. GetHasConflicts or
 * ApplyLocalTree then merge the working structure into the project's table and free the working
 * copy. Restore and RestoreAll move rows from the main tree into the local one. The destructor
 * frees any working copy still left, so the session owns it from InitializeTempCopy on.
 */
#include "session/TocConflicts.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTOCList.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QSet>

namespace {

// Walks, depth first, the child tables merged into a project's working table and stops at the
// first conflict it finds. AVisited holds every project already entered, so a project reached
// twice, or through a cycle of child projects, is searched once and the walk ends.
bool ChildProjectHasConflicts(IQZProjectHost* AProject, QSet<IQZProjectHost*>& AVisited)
{
    if (!AProject || AVisited.contains(AProject))
        return false;
    AVisited.insert(AProject);
    for (TQZTopicRef* root : AProject->MergedChildTOCs(qzrkTempTOC)) {
        // The entry's own project is searched as well, so a conflict at any depth counts.
        if (root->TempConflict() || ChildProjectHasConflicts(root->Project(), AVisited))
            return true;
    }
    return false;
}

} // namespace

TTocConflicts::TTocConflicts(TQZDataAbstractionLayer& ADAL) : FDAL(ADAL) {}

TTocConflicts::~TTocConflicts()
{
    FDAL.Project().TempFreeCopy(true);
}

bool TTocConflicts::LocalReadOnly() const
{
    return !FDAL.ProjectCanModify();
}

void TTocConflicts::InitializeTempCopy(qint64 AID)
{
    TQZProjectDescriptor& project = FDAL.Project();
    project.TempCreateTOCCopy(AID, true);
    FTOCID = AID;
    // The result is used without a null test, so AID must name an entry of the project's TOCList.
    TQZTopicRef* toc = FindEntryByID(project.TOCList(), AID);
    toc->SetTempConflictText(QString());
    project.TempTOC()->SetTempConflictText(QString());
    // An untitled table gets a fixed fallback title.
    FTitle = toc->Title().isEmpty() ? QStringLiteral("Table of Contents") : toc->Title();
}

void TTocConflicts::LoadCompareTOC(bool ADoAutoMerge, qint64 AIDOfTOC, bool DoCompareTrees)
{
    TQZProjectDescriptor& project = FDAL.Project();
    // Without a copy of the disk list there is no main version: Tree2 loads null and the
    // auto-merge is skipped.
    TQZTopicRef* main =
        project.CopyOfTOCList().empty() ? nullptr : FindEntryByID(project.CopyOfTOCList(), AIDOfTOC);
    if (ADoAutoMerge && main && project.TempTOC()) {
        project.BeginUpdate();
        project.TempTOC()->AutoMergeWith(main);
        project.EndUpdate();
    }
    Tree1.LoadTOC(project.TempTOC(), qzrkTempTOC);
    Tree2.LoadTOC(main, qzrkTOCCopy);
    if (DoCompareTrees)
        CompareTrees(Tree1, Tree2);
}

bool TTocConflicts::GetHasConflicts(bool DoCopyOnNoConflicts, qint64 AIDOfTOC)
{
    TQZProjectDescriptor& project = FDAL.Project();
    QSet<IQZProjectHost*> visited;
    // A conflict on the working table itself skips the walk through child projects.
    const bool conflicts = (project.TempTOC() && project.TempTOC()->TempConflict()) ||
                           ChildProjectHasConflicts(&project, visited);
    // Without conflicts the working copy is merged into the table and freed at once; with
    // conflicts it stays for the user to resolve.
    if (!conflicts && DoCopyOnNoConflicts)
        ApplyStructure(FindEntryByID(project.TOCList(), AIDOfTOC));
    return conflicts;
}

void TTocConflicts::Restore(TTocConflictRow* ARow)
{
    RestoreRowWithChildren(Tree1, Tree2, ARow);
}

void TTocConflicts::RestoreAll()
{
    RestoreAllRows(Tree1, Tree2);
}

void TTocConflicts::ApplyLocalTree()
{
    TQZProjectDescriptor& project = FDAL.Project();
    TQZTopicRef* workingCopy = project.TempTOC();
    const TTocConflictRow* root = Tree1.Root();
    if (!workingCopy || !root)
        return;
    project.BeginUpdate();
    // Every existing item of the working copy goes into its reuse pool, so rows whose IDs match
    // get the same objects back instead of copies; ClearReusables then drops whatever was not
    // taken.
    workingCopy->AddToReusables(workingCopy, true);
    Rebuild(*workingCopy, *root, *workingCopy);
    workingCopy->ClearReusables();
    // The rows point at items that the rebuild may have freed.
    Tree1.Clear();
    Tree2.Clear();
    // FTOCID is the table given to InitializeTempCopy; ApplyStructure frees the working copy, so
    // it has to come after the rebuild.
    ApplyStructure(FindEntryByID(project.TOCList(), FTOCID));
    project.EndUpdate();
}

void TTocConflicts::Rebuild(TQZTopicRef& AParent, const TTocConflictRow& ARow, TQZTopicRef& AReuseOwner)
{
    // Appends one child to AParent for each row that has an item, in row order: a reusable with
    // the row's ID from AReuseOwner, or else a fresh copy of the row's item.
    for (const auto& row : ARow.Children) {
        if (!row->Item)
            continue;
        std::unique_ptr<TQZTopicRef> node(AReuseOwner.FindReusable(row->ID, true));
        if (!node)
            node = row->Item->CreateCopy(false, true);
        // Binding at Count() appends, so the children keep the order of the rows.
        TQZTopicRef* bound = AParent.BindChildTopicRef(std::move(node), AParent.Count(), nullptr);
        if (bound->TopicClass() != qztcNavRef) {
            Rebuild(*bound, *row, AReuseOwner);
            continue;
        }
        // The rows below a navigation reference are the items of the table it names.
        TQZTopicRef* target =
            bound->Project() ? bound->Project()->ResolveTopicRefEx(bound->HRef(), qzrkTempTOC) : nullptr;
        if (!target)
            continue;
        // The named table gets its own reuse pool, so its rows take back its own items and not
        // those of the outer table.
        target->AddToReusables(target, true);
        Rebuild(*target, *row, *target);
        target->ClearReusables();
    }
}

void TTocConflicts::ApplyStructure(TQZTopicRef* ATarget)
{
    TQZProjectDescriptor& project = FDAL.Project();
    // Without a target nothing is merged, but the working copy is freed all the same.
    if (ATarget) {
        ATarget->PreserveSourceNames();
        ATarget->AutoMergeStructureFrom(project.TempTOC());
    }
    project.TempFreeCopy(true);
}
