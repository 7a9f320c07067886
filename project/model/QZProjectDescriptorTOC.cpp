/*
 * Works on the project's tables of contents. FTOCList holds the roots with the main table first,
 * and lookups search either that table or every root. Temporary copies are made and freed, and
 * roots re-read from disk into FCopyTOCList are merged back into FTOCList, paired by index.
 * References into child namespaces are resolved to their stores and entries. Most operations that
 * take WithNamespaces repeat on every open child project.
 */
#include "project/model/QZLocation.h"
#include "project/model/QZProjectDescriptor.h"

#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonText.h"
#include "project/xml/QZFileItem.h"

#include <algorithm>

namespace {

// Mutes the descriptor's change marks while it builds what is no user change.
class ProjectUpdate
{
public:
    // BeginUpdate and EndUpdate stay paired even when the work in the scope throws.
    explicit ProjectUpdate(TQZProjectDescriptor& AProject) : FProject(AProject) { FProject.BeginUpdate(); }
    ~ProjectUpdate() { FProject.EndUpdate(); }
    ProjectUpdate(const ProjectUpdate&) = delete;
    ProjectUpdate& operator=(const ProjectUpdate&) = delete;

private:
    TQZProjectDescriptor& FProject;
};

} // namespace

TQZImageList& TQZProjectDescriptor::TOCImages()
{
    // The image list is created on first use, so it is never null here.
    if (!FTOCImages)
        FTOCImages = std::make_unique<TQZImageList>();
    return *FTOCImages;
}

void TQZProjectDescriptor::AssignTOCImages(const TQZImageList& AImages)
{
    // Going through TOCImages creates the list before the assignment when none exists yet.
    TOCImages() = AImages;
}

qint32 TQZProjectDescriptor::GetTOCCount()
{
    return TableOfContents()->GetTotalCountWithMerges();
}

std::vector<TQZTopicRef*> TQZProjectDescriptor::SearchRoots(bool ConsiderAllTOCs) const
{
    // Both ways need at least one root, since TableOfContents asserts on an empty list.
    if (ConsiderAllTOCs)
        return TOCRoots();
    return {TableOfContents()};
}

TQZTopicRef* TQZProjectDescriptor::FindTOCEntry(const QString& AID, bool ConsiderAllTOCs)
{
    // Roots are searched in list order, and the first match wins.
    for (TQZTopicRef* root : SearchRoots(ConsiderAllTOCs)) {
        if (TQZTopicRef* found = root->FindItemRecursive(AID.toUtf8()))
            return found;
    }
    return nullptr;
}

TQZTopicRef* TQZProjectDescriptor::FindTOCEntryByTopicID(const QString& ATopicID, TQZTopicDataTypes AFilter,
                                                         bool ConsiderAllTOCs)
{
    for (TQZTopicRef* root : SearchRoots(ConsiderAllTOCs)) {
        if (TQZTopicRef* found = root->FindItemByHRefRecursive(ATopicID, AFilter))
            return found;
    }
    return nullptr;
}

TQZTopicRef* TQZProjectDescriptor::FindTOCEntryByTopicIDEx(const QString& ATopicID, TQZTopicDataTypes AFilter,
                                                           TQZTopicRef* ATOC)
{
    return ATOC ? ATOC->FindItemByHRefRecursive(ATopicID, AFilter) : nullptr;
}

void TQZProjectDescriptor::FillTOCEntryListByTopicID(const QString& ATopicID, TQZTopicDataTypes AFilter,
                                                     bool ConsiderAllTOCs, delphi::TStrings& ATOCList)
{
    for (TQZTopicRef* root : SearchRoots(ConsiderAllTOCs)) {
        TQZTopicRef* found = root->FindItemByHRefRecursive(ATopicID, AFilter);
        if (!found)
            continue;
        // The check and the title come from the main reference, but the list stores the entry that
        // was found.
        TQZTopicRef* mainRef = found->GetMainRef();
        if (!mainRef->IsTOCEntry())
            continue;
        // Each root adds at most one line, titled "Table of Contents" when its main reference has
        // no title.
        const QString title =
            mainRef->Title().isEmpty() ? QStringLiteral("Table of Contents") : mainRef->Title();
        ATOCList.AddObject(title, found);
    }
}

TQZTopicRefArray TQZProjectDescriptor::GetTOCEntryArrayByTopicID(const QString& ATopicID)
{
    TQZTopicRefArray result;
    // Unlike the Find methods, this collects every match from every root.
    for (const auto& root : FTOCList)
        root->GetItemArrayByHRefRecursive(ATopicID, result);
    return result;
}

TQZTopicRef* TQZProjectDescriptor::VFindTOCEntry(const QString& AID)
{
    return TableOfContents()->VFindItemRecursive(AID, false);
}

TQZTopicRef* TQZProjectDescriptor::VFindTOCEntryByTopicID(const QString& ATopicID)
{
    return TableOfContents()->VFindItemRecursive(ATopicID, true);
}

TQZTopicRef* TQZProjectDescriptor::FindFirstNamespaceTOCEntry(const QString& ANamespaceName,
                                                              bool ConsiderAllTOCs)
{
    // The main table is searched first; when all tables are allowed, the loop searches every root,
    // the main one included.
    if (TQZTopicRef* found = TableOfContents()->FindNamespaceRecursive(ANamespaceName))
        return found;
    if (!ConsiderAllTOCs)
        return nullptr;
    for (const auto& root : FTOCList) {
        if (TQZTopicRef* found = root->FindNamespaceRecursive(ANamespaceName))
            return found;
    }
    return nullptr;
}

QString TQZProjectDescriptor::GetDefaultTopicID(TQZTopicRef* AMainRef)
{
    // Fallback order: the given reference's main default topic, then the main table's default,
    // then the PROJECT/CONTENTS admin key. It returns empty when all three are empty.
    QString topicID = AMainRef ? AMainRef->GetMainRef()->DefaultTopic() : QString();
    if (topicID.isEmpty())
        topicID = TableOfContents()->DefaultTopic();
    if (topicID.isEmpty())
        topicID = GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("CONTENTS"), QString());
    return topicID;
}

void TQZProjectDescriptor::TempCreateTOCCopy(qint64 AID, bool WithNamespaces)
{
    {
        // The copy is made with change marks muted, and the scope closes before children run their
        // own copies.
        ProjectUpdate update(*this);
        // The result of FindEntryByID is used without a check, so AID must name a root in
        // FTOCList.
        FTempTOC = FindEntryByID(FTOCList, AID)->CreateCopy(true, true);
        FTempTOC->SetTempResolveKind(qzrkTempTOC);
    }
    if (!WithNamespaces)
        return;
    // Children are asked with ID 0, not with this project's ID.
    for (TQZProjectDescriptor* child : OpenChildProjects())
        child->TempCreateTOCCopy(0, true);
}

void TQZProjectDescriptor::TempFreeCopy(bool WithNamespaces)
{
    FTempTOC.reset();
    if (!WithNamespaces)
        return;
    for (TQZProjectDescriptor* child : OpenChildProjects())
        child->TempFreeCopy(true);
}

void TQZProjectDescriptor::RereadTOC(int ATOCIndex, bool WithNamespaces)
{
    // -1 re-reads as many roots as the copy list holds.
    if (ATOCIndex == -1) {
        for (int index = 0; index < int(FCopyTOCList.size()); ++index)
            RereadOneTOC(index);
    } else {
        RereadOneTOC(ATOCIndex);
    }
    if (!WithNamespaces)
        return;
    for (TQZProjectDescriptor* child : OpenChildProjects())
        child->RereadTOC(-1, true);
}

void TQZProjectDescriptor::RereadOneTOC(int ATOCIndex)
{
    // An index outside either list does nothing.
    if (ATOCIndex < 0 || ATOCIndex >= int(FCopyTOCList.size()) || ATOCIndex >= int(FTOCList.size()))
        return;
    // The disk copy is searched from its main reference, and the live root's nodes are walked.
    TQZTopicRef* disk = FCopyTOCList[size_t(ATOCIndex)]->GetMainRef();
    TQZTopicRef* root = FTOCList[size_t(ATOCIndex)].get();
    for (TQZTopicRef* node : root->GetItemArrayRecursive()) {
        // Only child nodes are merged; other node kinds stay as they are.
        if (node->InternalKind() != qzikChild)
            continue;
        TQZTopicRef* read = disk->FindID(node->ID());
        if (!read)
            continue;
        // Persistent data is taken only when the disk node is newer.
        if (read->Modified() > node->Modified())
            node->AssignPersistentData(*read);
        // For an added topic reference, a file already in deleted state is dropped and its cached
        // topic info is cleared.
        if (read->TopicClass() == qztcTopicRef && read->TempModificationMode() == qzmmAdded) {
            TQZFileItem* file = FNSEnv->FindFile(BackslashesToSlashes(TopicIDToFileName(read->HRef())));
            if (file && file->GetFileStatus() == qzfsDeleted)
                file->DeleteSelf();
            ClearTopicInfoByTopicID(read->HRef());
        }
        // ID sets differing only in case are left as they are.
        if (node->IDSet().compare(read->IDSet(), Qt::CaseInsensitive) != 0)
            node->SetIDSet(read->IDSet());
        // Navigation references on both sides lose their cached link, so it is resolved again.
        if (node->TopicClass() == qztcNavRef && read->TopicClass() == qztcNavRef) {
            node->ClearLinkedTopicRef();
            read->ClearLinkedTopicRef();
        }
    }
    // After the merge, the user changes of the whole tree are cleared.
    root->ClearUserChanges(true);
}

void TQZProjectDescriptor::ClearTOCIDSets(bool WithNamespaces)
{
    for (const auto& root : FTOCList)
        root->ClearIDSets();
    if (!WithNamespaces)
        return;
    for (TQZProjectDescriptor* child : OpenChildProjects())
        child->ClearTOCIDSets(true);
}

void TQZProjectDescriptor::EvaluateResettedTOCIDs()
{
    for (TQZTopicRef* node : TableOfContents()->GetItemArrayRecursive()) {
        // Conflicting nodes mark their source modified so the reset IDs get saved.
        if (node->TempConflict() && node->XMLSource())
            node->XMLSource()->SetModified(true);
    }
}

std::vector<TQZTopicRef*> TQZProjectDescriptor::MergedChildTOCs(TQZResolveKind AKind)
{
    std::vector<TQZTopicRef*> roots;
    for (TQZProjectDescriptor* child : OpenChildProjects()) {
        // Children without a tree of the requested kind, such as one with no temporary copy, are
        // left out.
        if (TQZTopicRef* root = child->MainTOCOf(AKind))
            roots.push_back(root);
    }
    return roots;
}

// A child that is named but not open yet opens here.
TQZNamespaceItem* TQZProjectDescriptor::NamespaceOfReference(const QString& AHRef)
{
    TQZNamespaceItem* item = FNamespaces->FindItem(LocationMediaType(AHRef));
    if (item)
        item->DAL();
    return item;
}

IQZProjectStore* TQZProjectDescriptor::ResolveDAL(const QString& AHRef)
{
    TQZNamespaceItem* item = NamespaceOfReference(AHRef);
    // Null when the reference names no namespace or its store is not open.
    return item ? item->OpenedDAL() : nullptr;
}

// A title that no table of contents of the child has gives its first one.
TQZTopicRef* TQZProjectDescriptor::ResolveTopicRef(const QString& AHRef)
{
    TQZNamespaceItem* item = NamespaceOfReference(AHRef);
    TQZProjectDescriptor* child = item ? item->OpenedProject() : nullptr;
    return child ? FindEntryByTitle(child->TOCList(), LocationPath(AHRef)) : nullptr;
}

TQZTopicRef* TQZProjectDescriptor::ResolveTopicRefEx(const QString& AHRef, TQZResolveKind AResolveKind)
{
    TQZNamespaceItem* item = NamespaceOfReference(AHRef);
    TQZProjectDescriptor* child = item ? item->OpenedProject() : nullptr;
    TQZTopicRef* root = child ? child->MainTOCOf(AResolveKind) : nullptr;
    if (!root)
        return nullptr;
    const QString path = LocationPath(AHRef);
    if (TQZTopicRef* found = root->FindItemRecursive(path.toUtf8()))
        return found;
    // A path naming no entry still resolves when it is "root", giving the table itself.
    return IsSameText(path, QStringLiteral("root")) ? root : nullptr;
}

TQZTopicRef* TQZProjectDescriptor::AppendTOC(std::unique_ptr<TQZTopicRef> ATOC)
{
    FTOCList.push_back(std::move(ATOC));
    return FTOCList.back().get();
}

std::unique_ptr<TQZTopicRef> TQZProjectDescriptor::ExtractTOC(const TQZTopicRef* ATOC)
{
    // Roots are matched by identity, not by name or ID.
    const auto found =
        std::find_if(FTOCList.begin(), FTOCList.end(),
                     [ATOC](const std::unique_ptr<TQZTopicRef>& AEntry) { return AEntry.get() == ATOC; });
    if (found == FTOCList.end())
        return nullptr;
    // Ownership moves to the caller, and the roots after it shift down by one, which changes how
    // RereadTOC pairs indexes with the copy list.
    std::unique_ptr<TQZTopicRef> toc = std::move(*found);
    FTOCList.erase(found);
    return toc;
}
