/*
 * Removes one node's entry from one side's project and clears it from that side of the compare
 * tree. DoDeleteSide first calls SetTranslateFlag on the node and then picks a routine by kind.
 * TOC files and items delete their children last to first before themselves. Files go through the
 * store, after which emptied parent folders are cleared. Styles, builds, statuses, variables and
 * help contexts are removed from the project descriptor. A string item is blanked but keeps its
 * node, and a search-path entry saves the remaining entries before it is cleared.
 */
#include "session/SessionEntryCopy.h"

#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZPropertyItem.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZProjectBookmarks.h"
#include "project/styles/QZStyleClass.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/QZXMLSource.h"
#include "session/SessionModel.h"

namespace {

// Statuses that DoDeleteSide never removes, matched by ID without regard to case.
const QStringList kBuiltInStates = {QStringLiteral("Out Of Date"), QStringLiteral("Needs Review"),
                                    QStringLiteral("Under Construction")};

// Children go last to first, so the indices of those still to come stay valid.
bool DeleteChildren(TSessionModel& ASession, TCompareNode* ANode, int ASide)
{
    for (int index = ANode->ChildCount() - 1; index >= 0; --index) {
        // The first child that cannot be deleted stops the loop, and the parent stays.
        if (!DoDeleteSide(ASession, ANode->Child(index), ASide))
            return false;
    }
    return true;
}

void Clear(TSessionModel& ASession, TCompareNode* ANode, int ASide)
{
    ASession.ClearTree(ASide, TNodeTypes({ANode->Data.NodeType}), ANode);
}

// Folders of the kind that have no entry left on the side are cleared, up the chain.
void ClearEmptyFolders(TSessionModel& ASession, TNodeHandle AFolder, int ASide, TNodeType AFolderKind)
{
    // Resolved by handle because clearing can remove nodes; the parent's handle is taken before
    // each clear for the same reason.
    TCompareNode* folder = ASession.Tree().Node(AFolder);
    // Stops at the first folder that still holds an entry on the side, at a node of another kind,
    // or when the lookup finds no node.
    while (folder && folder->Data.NodeType == AFolderKind) {
        bool empty = true;
        // A folder counts as empty when none of its children is present on the side.
        for (int index = 0; empty && index < folder->ChildCount(); ++index)
            empty = !folder->Child(index)->Data.Present(ASide);
        if (!empty)
            return;
        const TNodeHandle parent = folder->Parent() ? folder->Parent()->Handle() : 0;
        ASession.ClearTree(ASide, TNodeTypes({AFolderKind}), folder);
        folder = ASession.Tree().Node(parent);
    }
}

bool DeleteTocFile(TSessionModel& ASession, TCompareNode* ANode, int ASide, TQZProjectDescriptor& AProject)
{
    if (!DeleteChildren(ASession, ANode, ASide))
        return false;
    TQZTopicRef* root = ANode->Data.DataInfoAs<TQZTopicRef>(ASide);
    // The main table of contents is only emptied, never removed.
    if (!root || root->IsInMainTOC())
        return true;
    TQZXMLSource* source = root->XMLSource();
    // ExtractTOC hands the root back as an owned pointer, which is freed when this function
    // returns.
    std::unique_ptr<TQZTopicRef> removed = AProject.ExtractTOC(root);
    if (!removed)
        return true;
    // Both the map's own source and the main source are marked modified.
    if (source)
        source->SetModified(true);
    AProject.MainXMLSource()->SetModified(true);
    Clear(ASession, ANode, ASide);
    return true;
}

bool DeleteTocItem(TSessionModel& ASession, TCompareNode* ANode, int ASide)
{
    // An item absent on the side needs nothing and counts as deleted.
    if (!ANode->Data.Present(ASide))
        return true;
    if (!DeleteChildren(ASession, ANode, ASide))
        return false;
    TQZTopicRef* item = ANode->Data.DataInfoAs<TQZTopicRef>(ASide);
    // The caption is remembered under "side-ID" before the item goes; side 1 and ID 42 give
    // "1-42".
    ASession.TempDeletedTOCCaptions.SetValues(QString::number(ASide) + u'-' + ANode->Data.ID,
                                              ANode->Data.Caption[size_t(ASide)]);
    item->SourceModified();
    item->DeleteSelf();
    Clear(ASession, ANode, ASide);
    return true;
}

bool DeleteFile(TSessionModel& ASession, TCompareNode* ANode, int ASide, TQZDataAbstractionLayer& AStore)
{
    const TTreeData data = ANode->Data;
    const bool topic = data.NodeType == ntTopicFile;
    const QString& fileName = data.InternalFilename[size_t(ASide)];
    // A failed delete in the store leaves the node and its folders as they are.
    if (AStore.DeleteProjectFile(fileName) != qzrcOk)
        return false;
    // The folder's handle is taken before Clear, which may remove this node.
    const TNodeHandle folder = ANode->Parent() ? ANode->Parent()->Handle() : 0;
    if (topic) {
        // The topic ID is the file title of the stored name; its bookmark and duplicate record are
        // removed with it.
        const QString topicID = ExtractFileTitle(ExtractFileNameEx(fileName), true);
        DeleteProjectBookmark(AStore, topicID);
        AStore.Project().GetTopicInfoByTopicID(topicID, true);
        AStore.Project().TempRemoveTopicIDFromDuplicates(topicID);
    }
    Clear(ASession, ANode, ASide);
    ClearEmptyFolders(ASession, folder, ASide, topic ? ntTopicFolder : ntBaggageFolder);
    return true;
}

void DeleteStyle(const TTreeData& AData, int ASide, TQZProjectDescriptor& AProject)
{
    const TQZStyleClassItem* style = AData.DataInfoAs<TQZStyleClassItem>(ASide);
    if (!style)
        return;
    TQZStyleClassCollection& styles = style->IsTableStyle()   ? AProject.TableStyles()
                                      : style->IsImageStyle() ? AProject.ImageStyles()
                                                              : AProject.Styles();
    styles.RemoveItem(style->Name());
}

void DeleteBuild(const TTreeData& AData, TQZProjectDescriptor& AProject)
{
    delphi::TStringList builds;
    builds.SetText(AProject.GetCustomBuilds());
    // A build the list does not hold leaves the project unchanged.
    const int index = builds.IndexOfName(AData.ID);
    if (index < 0)
        return;
    builds.Delete(index);
    AProject.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("CUSTOMBUILDS"), builds.Text());
}

void DeleteStringValue(TCompareNode* ANode, int ASide, TQZProjectDescriptor& AProject)
{
    TTreeData& data = ANode->Data;
    const auto side = size_t(ASide);
    // Example: ID "Section.Key" empties key "Key" in group "Section", and the node's caption
    // becomes "Key = ".
    AProject.SetAdminKey(StringItemGroup(data.ID), StringItemName(data.ID).trimmed(), QString());
    data.Datastring[side].clear();
    data.Caption[side] = StringItemName(data.ID) + QStringLiteral(" = ");
    // The node stays in the tree, shown as changed and not to be translated.
    data.Modified[side] = true;
    data.Translate[side] = false;
}

} // namespace

bool DoDeleteSide(TSessionModel& ASession, TCompareNode* ANode, int ASide)
{
    TQZDataAbstractionLayer* store = ASession.GetDAL(ASide);
    if (!store || !ANode)
        return false;
    const TTreeData data = ANode->Data;
    // Runs before any kind-specific removal, while the node is still in the tree.
    ASession.SetTranslateFlag(true, false, ASide, TNodeTypes({data.NodeType}), ANode, false);
    TQZProjectDescriptor& project = store->Project();
    switch (data.NodeType) {
    case ntTocFile:
        return DeleteTocFile(ASession, ANode, ASide, project);
    case ntTocItem:
        return DeleteTocItem(ASession, ANode, ASide);
    case ntTopicFile:
    case ntBaggageFile:
        return DeleteFile(ASession, ANode, ASide, *store);
    case ntStyleItem:
        DeleteStyle(data, ASide, project);
        break;
    case ntBuildItem:
        DeleteBuild(data, project);
        break;
    case ntStatusItem:
        // Built-in states stay, count as deleted, and their node is not cleared.
        if (kBuiltInStates.contains(data.ID, Qt::CaseInsensitive))
            return true;
        project.Properties().RemoveItem(QStringLiteral("project.topicstatus.") + data.ID);
        project.PrepareStatusList();
        break;
    case ntPathItem:
        // The remaining entries are written while the node still has its place.
        ANode->Data.Datastring[size_t(ASide)].clear();
        ASession.SaveSearchPathEntries(ANode, ASide);
        Clear(ASession, ANode, ASide);
        return true;
    case ntVariableItem:
        project.Variables().RemoveItem(data.ID);
        break;
    case ntHelpContext:
        project.DeleteHelpContext(data.ID);
        break;
    case ntStringItem:
        DeleteStringValue(ANode, ASide, project);
        // A blanked string keeps its node, so Clear is skipped.
        store->ProjectModify(true);
        return true;
    default:
        return false;
    }
    // Shared tail for styles, builds, statuses, variables and help contexts.
    store->ProjectModify(true);
    Clear(ASession, ANode, ASide);
    return true;
}
