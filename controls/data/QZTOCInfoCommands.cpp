/*
 * Decides which tree commands a table-of-contents entry offers and carries them out. The Can*
 * checks feed GetCommandEnabled, and CommandExecute consults it before it dispatches. The DoMove*
 * handlers wrap the entry in a temporary store and drop it through the destination's DoDrag, so
 * keyboard moves follow the same rules as mouse drops. UnbindFromParent, BindNodeInto and the copy
 * factories pass ownership of a detached reference through FDetachedRef. Version-control calls act
 * on the entry's topic file, or on every TOC XML file for the main entry.
 */
#include "controls/data/QZTOCInfo.h"

#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataSystem.h"
#include "controls/data/QZProjectDataInfos.h"
#include "core/QZFileInterfaces.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZVCSHelpers.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/xml/QZXMLSource.h"

namespace {

// Works depth first: each source's path and file name come before those of its nested sources.
void AddSourceFiles(const TQZXMLSource& ASource, QStringList& AFiles)
{
    AFiles << ASource.FilePath() + ASource.FileName();
    for (int i = 0; i < ASource.Count(); ++i)
        AddSourceFiles(*ASource.Items(i), AFiles);
}

} // namespace

bool TQZTOCInfo::CanInsertNew()
{
    return !FMainEntry && !FIsNavRefConnector && FTopicRef && FTopicRef->CanModifyTOC();
}

bool TQZTOCInfo::CanInsertAfter()
{
    return !FMainEntry && ProjectCanModify();
}

// Children may go under the main entry when the project may change, or under a modifiable
// reference, but never under a NavRef.
bool TQZTOCInfo::CanInsertChild()
{
    const bool modifiable = (FMainEntry && ProjectCanModify()) || (FTopicRef && FTopicRef->CanModifyTOC());
    return modifiable && (!FTopicRef || FTopicRef->TopicClass() != qztcNavRef);
}

bool TQZTOCInfo::CanMoveUp()
{
    return !FMainEntry && Modifiable() && FTopicRef->Index() > 0;
}

// With three siblings, indices 0 and 1 can move down and index 2 cannot.
bool TQZTOCInfo::CanMoveDown()
{
    return !FMainEntry && Modifiable() && FTopicRef->OwnedBy() &&
           FTopicRef->Index() < FTopicRef->OwnedBy()->Count() - 1;
}

// Moving left puts the entry below its owner, so the owner must not be the TOC root.
bool TQZTOCInfo::CanMoveLeft()
{
    return !FMainEntry && Modifiable() && FTopicRef->OwnedBy() && !FTopicRef->OwnedBy()->IsTOCEntry();
}

// DoMoveRight nests the entry into its previous sibling, so that sibling must exist and must not
// be a NavRef.
bool TQZTOCInfo::CanMoveRight()
{
    if (FMainEntry || !Modifiable() || FTopicRef->Index() <= 0)
        return false;
    const TQZTopicRef* previous = FTopicRef->GetPreviousSiblingReference();
    return previous && previous->TopicClass() != qztcNavRef;
}

bool TQZTOCInfo::CanSort(TQZSortOrder)
{
    return FTopicRef && FTopicRef->Count() > 0 && FTopicRef->CanModifyTOC();
}

// Reuses the drop path: the entry is wrapped in a temporary store, and the destination's DoDrag
// moves it under the current shift keys. If the destination has no info that can be found or
// loaded, nothing happens. Whatever the drop selects is then explored.
void TQZTOCInfo::MoveToReference(TQZTopicRef* ADestRef, TQZDropMode AMode)
{
    TQZTOCInfo* destination = FindOrLoadTopicRefDataInfo(ADestRef);
    if (!destination)
        return;
    const std::unique_ptr<TQZDataInfoStore> store = CreateSelfStore(this);
    TQZDataInfo* selected = nullptr;
    destination->DoDrag(store.get(), selected, KeyboardShiftState(), AMode);
    if (selected)
        ExploreDataInfo(selected, nullptr, 0);
}

void TQZTOCInfo::DoMoveUp(void*)
{
    MoveToReference(FTopicRef->GetPreviousSiblingReference(), qzdmAbove);
}

void TQZTOCInfo::DoMoveDown(void*)
{
    MoveToReference(FTopicRef->GetNextSiblingReference(), qzdmBelow);
}

void TQZTOCInfo::DoMoveLeft(void*)
{
    MoveToReference(FTopicRef->OwnedBy(), qzdmBelow);
}

// A childless previous sibling receives the entry as its only child. Otherwise the entry goes
// below that sibling's last child and becomes its new last child.
void TQZTOCInfo::DoMoveRight(void*)
{
    TQZTopicRef* previous = FTopicRef->GetPreviousSiblingReference();
    if (!previous || previous->TopicClass() == qztcNavRef)
        return;
    if (previous->Count() == 0)
        MoveToReference(previous, qzdmOnNode);
    else
        MoveToReference(previous->GetLastChildReference(), qzdmBelow);
}

// The reference is sorted and marked modified before the child infos are rebuilt, so the tree
// already shows the new order when the notification goes out.
void TQZTOCInfo::DoSortAscending(void*)
{
    FTopicRef->Sort(qzsoAscending);
    FTopicRef->SourceModified();
    RebuildSubDataFromItem(false, false);
    RefreshAll(nmSortSequenceChanged, nullptr);
}

void TQZTOCInfo::DoSortDescending(void*)
{
    FTopicRef->Sort(qzsoDescending);
    FTopicRef->SourceModified();
    RebuildSubDataFromItem(false, false);
    RefreshAll(nmSortSequenceChanged, nullptr);
}

bool TQZTOCInfo::GetCommandEnabled(TQZDataInfoCommand Command)
{
    switch (Command) {
    case qzcExplore:
        return true;
    case qzcDelete:
        return Permissions().Contains(pmDelete);
    case qzcInsertNew:
        return CanInsertNew();
    case qzcInsertAfter:
        return CanInsertAfter();
    case qzcInsertChild:
        return CanInsertChild();
    case qzcMoveUp:
        return CanMoveUp();
    case qzcMoveLeft:
        return CanMoveLeft();
    case qzcMoveDown:
        return CanMoveDown();
    case qzcMoveRight:
        return CanMoveRight();
    default:
        return VCSCommandIndex(Command) >= 0 && CanVCSCommand(Command);
    }
}

TQZDataInfoCommandSet TQZTOCInfo::CommandEnumerate()
{
    return ExploreAndVCSCommands([this](TQZDataInfoCommand ACommand) { return CanVCSCommand(ACommand); });
}

// The enabled check is repeated so that an unavailable command returns false. Enabled commands
// that have no case here and are not version-control commands raise EQZDataSystemException.
bool TQZTOCInfo::CommandExecute(TQZDataInfoCommand Command)
{
    if (!GetCommandEnabled(Command))
        return false;
    switch (Command) {
    case qzcExplore:
        ExploreDataInfo(this, nullptr, 0);
        return true;
    case qzcDelete:
        Delete(nullptr, 0);
        return true;
    case qzcMoveUp:
        DoMoveUp(nullptr);
        return true;
    case qzcMoveLeft:
        DoMoveLeft(nullptr);
        return true;
    case qzcMoveDown:
        DoMoveDown(nullptr);
        return true;
    case qzcMoveRight:
        DoMoveRight(nullptr);
        return true;
    default:
        if (VCSCommandIndex(Command) >= 0)
            return DoVCSCommand(Command);
        throw EQZDataSystemException(QStringLiteral("Unknown command has been invoked."));
    }
}

// The main entry and entries without a reference are not deleted. The href is captured and the
// removal announced while the reference is still attached. The owner then deletes the child at its
// index, which is read before FTopicRef is cleared. Lock and Unlock bracket the whole sequence.
bool TQZTOCInfo::Delete(void*, int)
{
    if (FMainEntry || !FTopicRef)
        return false;
    Lock();
    TQZTopicRef* owner = FTopicRef->OwnedBy();
    const QString topic = FTopicRef->HRef();
    FTopicRef->SourceModified();
    if (owner)
        owner->SourceModified();
    RefreshAll(nmRemoved, nullptr);
    if (owner)
        owner->Delete(FTopicRef->Index());
    FTopicRef = nullptr;
    if (DAL())
        Project().ClearTopicInfoByTopicID(topic);
    Unlock();
    return true;
}

// When the reference has an owner, the owner is marked changed and the reference is extracted into
// FDetachedRef. FDetachedRef owns it until BindNodeInto hands it to a new owner.
void TQZTOCInfo::UnbindFromParent(void* AData)
{
    RemoveFromParents(true);
    RefreshAll(nmRemoved, AData);
    TQZTopicRef* owner = FTopicRef ? FTopicRef->OwnedBy() : nullptr;
    if (!owner)
        return;
    owner->ChangedByUser(qzctChildMoved);
    owner->SourceModified();
    FDetachedRef = owner->Extract(FTopicRef);
}

// A reference held in FDetachedRef is passed on together with its ownership; otherwise the
// reference held only by pointer is bound.
void TQZTOCInfo::BindNodeInto(TQZTopicRef* AOwner, int AIndex, TQZXMLSource* ASource)
{
    if (FDetachedRef)
        AOwner->BindChildTopicRef(std::move(FDetachedRef), AIndex, ASource);
    else
        AOwner->BindChildTopicRef(FTopicRef, AIndex, ASource);
}

// With WithTopicSource set, the topic source is also duplicated into the destination project;
// otherwise only the reference tree is copied. The info takes the raw pointer before FDetachedRef
// takes ownership, so the reference stays alive until it is bound. Returns null when there is no
// reference, no destination layer or no successful copy.
std::unique_ptr<TQZTOCInfo> TQZTOCInfo::CreateCopySource(TQZDataAbstractionLayer* ADestDAL,
                                                         TQZXMLSource* ADestSource, bool WithTopicSource)
{
    if (!FTopicRef || !ADestDAL)
        return nullptr;
    std::unique_ptr<TQZTopicRef> node =
        WithTopicSource ? FTopicRef->CreateTopicDuplicate(true, false, &ADestDAL->Project(), ADestSource)
                        : FTopicRef->CreateCopy(true, false);
    if (!node)
        return nullptr;
    auto copy = CreateEx<TQZTOCInfo>(ADestDAL, dmData);
    copy->SetTopicRef(node.get());
    copy->FDetachedRef = std::move(node);
    copy->FIsNavRefConnector = copy->FTopicRef->TopicClass() == qztcNavRef;
    copy->RebuildSubDataFromItem(true, false);
    return copy;
}

std::unique_ptr<TQZDataInfo> TQZTOCInfo::CreateCopy()
{
    if (!FTopicRef)
        return nullptr;
    std::unique_ptr<TQZTopicRef> node = FTopicRef->CreateCopy(true, false);
    auto copy = CreateEx<TQZTOCInfo>(DAL(), DisplayMode());
    copy->Assign(*this);
    copy->SetTopicRef(node.get());
    copy->FDetachedRef = std::move(node);
    copy->FIsNavRefConnector = FIsNavRefConnector;
    copy->RebuildSubDataFromItem(true, false);
    return copy;
}

// Without version-control support the result is empty. The main entry, or an entry with no
// reference, lists every TOC XML file joined by semicolons; other entries give their topic file
// name.
QString TQZTOCInfo::GetVCSFileNames()
{
    if (!DAL() || !DAL()->SupportsVCS())
        return QString();
    if (FMainEntry || !FTopicRef) {
        QStringList files;
        if (const TQZXMLSource* source = Project().GetTOCXMLSource())
            AddSourceFiles(*source, files);
        return files.join(QLatin1Char(';'));
    }
    const IQZFile* file = TopicFile();
    return file ? file->GetFileName() : QString();
}

// A topic entry reads its cached info, optionally clearing it and the layer's status first. The
// main entry checks only the first listed file: from "a.xml;b.xml", section 0 gives "a.xml".
TQZSCCQueryStatus TQZTOCInfo::GetVCSStatus(bool RefreshStatus)
{
    if (FTopicRef && !FMainEntry) {
        TQZTopicInfoCacheEntry* info = TopicInfo();
        if (!info)
            return TQZSCCQueryStatus::FromBits(1);
        if (RefreshStatus) {
            DAL()->VCSClearStatus(Project().TopicIDToFileName(TopicName()));
            info->ClearVCSInfo();
        }
        return info->GetVCSStatus();
    }
    if (FMainEntry && DAL()) {
        const QString tocFile = GetVCSFileNames().section(QLatin1Char(';'), 0, 0);
        if (RefreshStatus)
            DAL()->VCSClearStatus(tocFile);
        return DAL()->VCSStatus(tocFile);
    }
    return TQZSCCQueryStatus::FromBits(1);
}

// Unlike the other status getters, this clears a topic's Subversion info on every call.
TQZSvnFileStatus TQZTOCInfo::GetSvnStatus()
{
    if (FTopicRef && !FMainEntry) {
        TQZTopicInfoCacheEntry* info = TopicInfo();
        if (!info)
            return svnStatusUnversioned;
        info->ClearSvnInfo();
        return info->GetSvnStatus();
    }
    if (FMainEntry && DAL())
        return DAL()->SvnStatus(GetVCSFileNames().section(QLatin1Char(';'), 0, 0));
    return svnStatusUnversioned;
}

TQZTFSChangeTypes TQZTOCInfo::GetTFSChangeType(bool RefreshStatus)
{
    if (FTopicRef && !FMainEntry) {
        TQZTopicInfoCacheEntry* info = TopicInfo();
        if (!info)
            return {ctUnversionized};
        if (RefreshStatus)
            info->ClearTFSInfo();
        return info->GetTFSChangeType();
    }
    if (FMainEntry && DAL())
        return DAL()->TFSFileStatus(GetVCSFileNames().section(QLatin1Char(';'), 0, 0));
    return {ctUnversionized};
}

// Status is fetched with refresh on, so each enable check queries version control anew. The main
// entry cannot get a file, and the first four operation indices are offered only when the layer
// checks files out manually.
bool TQZTOCInfo::CanVCSCommand(TQZDataInfoCommand ACommand)
{
    const int index = VCSCommandIndex(ACommand);
    if (index < 0 || FIsNavRefConnector || !DAL() || !DAL()->SupportsVCS())
        return false;
    if (ACommand == qzcVCSGetFile && FMainEntry)
        return false;
    if (index < 4 && !DAL()->VCSManuallyCheckOut())
        return false;
    return VCSOperationAllowed(GetVCSStatus(true), TQZVCSOperation(index));
}

// The operation runs on the whole semicolon-joined list. Getting a topic's file also reverts its
// in-memory changes and broadcasts a reload. Afterwards the cached topic info is dropped so that
// later reads see the new state.
bool TQZTOCInfo::DoVCSCommand(TQZDataInfoCommand ACommand)
{
    const int index = VCSCommandIndex(ACommand);
    const QString files = GetVCSFileNames();
    if (index < 0 || files.isEmpty() || DAL()->VCSOperation(files, TQZVCSOperation(index)) != qzrcOk)
        return false;
    if (ACommand == qzcVCSGetFile && !FMainEntry) {
        IQZFile* file = TopicFile();
        if (file && file->RevertChanges() == qzrcOk)
            RefreshAll(nmReload, reinterpret_cast<void*>(qintptr(-1)));
    }
    if (FTopicRef)
        Project().ClearTopicInfoByTopicID(FTopicRef->HRef());
    return true;
}
