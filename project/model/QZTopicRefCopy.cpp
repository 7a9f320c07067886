/*
 * Copies node data between existing nodes and builds new nodes, alone or with their subtrees.
 * AssignPersistentData copies the stored attributes, AssignData adds identity, project and binding
 * on top, and CompareAndCopyFrom applies the same attributes through the setters. The Create*
 * functions construct a fresh node, run AssignData and recurse through Add; they differ in ID
 * choice, in the dummy flag and, for CreateTopicDuplicate, in writing a copy of each topic file
 * into the destination project, renamed on collision. FlattenItems moves every descendant up to be
 * a direct child in preorder.
 */
#include "project/model/QZTopicRef.h"

#include "core/QZSystemHelpers.h"
#include "core/delphi/Stream.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZTopicFileHelpers.h"

namespace {

// Copies text and translate flag but keeps the target's own change handler.
void CopyCaption(TQZCaption& ATarget, const TQZCaption& ASource)
{
    const TQZChangeNotify own = ATarget.OnChangeNotify();
    ATarget.AssignData(ASource);
    ATarget.SetOnChangeNotify(own);
}

} // namespace

void TQZTopicRef::AssignPersistentData(const TQZTopicRef& ASource)
{
    FTopicClass = ASource.FTopicClass;
    FTopicType = ASource.FTopicType;
    FInternalKind = ASource.FInternalKind;
    FCreated = ASource.FCreated;
    FModified = ASource.FModified;
    FBuild = ASource.FBuild;
    CopyCaption(FCaption, ASource.FCaption);
    FHRef = ASource.FHRef;
    FIcon = ASource.FIcon;
    FDomain = ASource.FDomain;
    FAnchor = ASource.FAnchor;
    FTarget = ASource.FTarget;
}

void TQZTopicRef::AssignData(const TQZTopicRef& ASource, bool AssignSource)
{
    // Name and ID are filled only when empty or zero, so the Create* functions keep the ones their
    // constructor set.
    if (FName.isEmpty())
        FName = ASource.FName;
    if (AssignSource)
        FXMLSource = ASource.FXMLSource;
    FProject = ASource.FProject;
    if (FID == 0)
        FID = ASource.FID;
    AssignPersistentData(ASource);
    FIDSet = ASource.FIDSet;
    FTempModificationMode = ASource.FTempModificationMode;
    if (!FDAL)
        FDAL = ASource.FDAL;
}

void TQZTopicRef::CompareAndCopyFrom(const TQZTopicRef& ASourceRef)
{
    // Goes through the setters, unlike AssignPersistentData, so any work they do on a change runs;
    // FInternalKind is written directly.
    SetTopicClass(ASourceRef.FTopicClass);
    SetTopicType(ASourceRef.FTopicType);
    FInternalKind = ASourceRef.FInternalKind;
    SetCreated(ASourceRef.FCreated);
    SetModified(ASourceRef.FModified);
    SetBuild(ASourceRef.FBuild);
    SetCaption(ASourceRef.FCaption.Value(), ASourceRef.FCaption.Translate());
    SetHRef(ASourceRef.FHRef);
    SetIcon(ASourceRef.FIcon);
    SetDomain(ASourceRef.FDomain);
    SetAnchor(ASourceRef.FAnchor);
    SetTarget(ASourceRef.FTarget);
}

std::unique_ptr<TQZTopicRef> TQZTopicRef::CreateCopy(bool WithChildren, bool IdenticalID) const
{
    // IdenticalID true keeps FID so the copy matches the original by ID, as RebuildFrom needs;
    // false draws a new one. In both cases the name is the decimal text of the chosen ID.
    const qint64 id = IdenticalID ? FID : NewUniqueInt64();
    auto copy = std::make_unique<TQZTopicRef>(QByteArray::number(id), id, FTopicType);
    // Copied separately because AssignData leaves FTempChanges alone.
    copy->FTempChanges = FTempChanges;
    copy->AssignData(*this, true);
    if (!WithChildren)
        return copy;
    for (const auto& item : FItems)
        copy->Add(item->CreateCopy(true, IdenticalID));
    return copy;
}

std::unique_ptr<TQZTopicRef> TQZTopicRef::CreateDummyCopy(bool WithChildren) const
{
    auto copy = std::make_unique<TQZTopicRef>(QByteArray::number(FID), FID, FTopicType);
    copy->FDummy = true;
    // The XML source is not taken over; name and ID already match the original.
    copy->AssignData(*this, false);
    if (!WithChildren)
        return copy;
    for (const auto& item : FItems)
        copy->Add(item->CreateDummyCopy(true));
    return copy;
}

void TQZTopicRef::DuplicateTopicFile(IQZProjectHost* ADestProject, QString& ANewTopicID, int& ANumber) const
{
    std::unique_ptr<delphi::TStream> stream;
    // Without a project or a readable stream nothing is written, and the caller keeps FHRef and
    // number 0.
    if (!FProject || ReadTopicFileStream(FProject, FHRef, stream) != qzrcOk || !stream)
        return;
    ANewTopicID = FHRef;
    // Finds the first free numbered ID: href intro with intro and intro_2 taken gives ANumber 3
    // and ID intro_3.
    if (ADestProject->TopicExists(ANewTopicID)) {
        ANumber = 2;
        while (ADestProject->TopicExists(FHRef + QLatin1Char('_') + QString::number(ANumber)))
            ++ANumber;
        ANewTopicID = FHRef + QLatin1Char('_') + QString::number(ANumber);
    }
    WriteNewProjectFile(*ADestProject, ADestProject->TopicIDToFileName(ANewTopicID), qzpftTopic, *stream);
}

std::unique_ptr<TQZTopicRef> TQZTopicRef::CreateTopicDuplicate(bool WithChildren, bool IdenticalID,
                                                               IQZProjectHost* ADestProject,
                                                               TQZXMLSource* ADestSource)
{
    QString newTopicID = FHRef;
    int number = 0;
    if (FTopicClass == qztcTopicRef && !FHRef.isEmpty() && ADestProject)
        DuplicateTopicFile(ADestProject, newTopicID, number);
    const qint64 id = IdenticalID ? FID : NewUniqueInt64();
    auto copy = std::make_unique<TQZTopicRef>(QByteArray::number(id), id, FTopicType);
    // Set before AssignData, whose false argument leaves this destination source in place.
    copy->SetXMLSource(ADestSource);
    copy->AssignData(*this, false);
    // A renumbered copy also gets the number on its caption, so Intro becomes Intro 3.
    if (number > 0)
        copy->FCaption.SetValue(FCaption.Value() + QLatin1Char(' ') + QString::number(number));
    // Overrides the project and DAL that AssignData just copied from the original.
    copy->FDAL = ADestProject ? ADestProject->DAL() : nullptr;
    copy->FProject = ADestProject;
    copy->FHRef = newTopicID;
    if (!WithChildren)
        return copy;
    for (const auto& item : FItems)
        copy->Add(item->CreateTopicDuplicate(true, IdenticalID, ADestProject, ADestSource));
    return copy;
}

void TQZTopicRef::FlattenItems()
{
    TQZTopicRefList flat;
    // Preorder: a node is appended before its own descendants, so A(B(C),D) flattens to B, C, D.
    const std::function<void(TQZTopicRef&)> takeChildren = [&](TQZTopicRef& node) {
        while (node.Count() > 0) {
            std::unique_ptr<TQZTopicRef> child = node.Extract(node.GetItem(0));
            // The reference is taken before the move empties child; the object itself stays put
            // inside flat.
            TQZTopicRef& taken = *child;
            flat.push_back(std::move(child));
            takeChildren(taken);
        }
    };
    takeChildren(*this);
    for (auto& node : flat)
        Add(std::move(node));
    SourceModified();
}
