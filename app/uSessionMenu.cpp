/*
 * Builds the compare tree's context menu and keeps its actions in step with the focus and
 * selection. CreateTreeMenu creates the actions once and wires each to a handler. Each time the
 * menu is about to show, UpdateSessionActions asks the shared ::UpdateSessionActions function for
 * visible, enabled and checked states and applies them. The handlers act on the focused node and
 * current side, or on the selected nodes, through the session model FModel, then repaint the tree
 * viewport. Translation flags can also be toggled from the keyboard and by a single click on a
 * flag column.
 */
#include "app/uSession.h"

#include "core/QZStrUtils.h"
#include "project/model/QZTopicRef.h"
#include "session/CompareTreeModel.h"
#include "session/ExternalFile.h"
#include "session/SessionActions.h"
#include "shell/QZUserRegSettings.h"

#include <QMenu>
#include <QTreeView>

namespace {

// Copies all three flags of one computed state onto an action.
void apply(QAction* AAction, const TSessionActionState& AState)
{
    AAction->setVisible(AState.Visible);
    AAction->setEnabled(AState.Enabled);
    AAction->setChecked(AState.Checked);
}

} // namespace

void TFrmSession::CreateTreeMenu()
{
    popTree = new QMenu(treeCompare);
    popTree->setObjectName(QStringLiteral("popTree"));
    popCopyRight = popTree->addAction(QStringLiteral("Copy to &Right 🡺"));
    // Each copy action's data holds its direction: 1 for right and -1 for left.
    popCopyRight->setData(1);
    popCopyLeft = popTree->addAction(QStringLiteral("🡸 Copy to &Left"));
    popCopyLeft->setData(-1);
    popDelete = popTree->addAction(QStringLiteral("&Delete"));
    popSelectChildren = popTree->addAction(QStringLiteral("Select with Children"), this,
                                           &TFrmSession::popSelectChildrenClick);
    popOpenExternal =
        popTree->addAction(QStringLiteral("Open External"), this, &TFrmSession::popOpenExternalClick);
    popTree->addSeparator();
    popTranslateFlag = popTree->addAction(QStringLiteral("Translation required"));
    popTranslateComplete = popTree->addAction(QStringLiteral("Complete (protected)"));
    // Both flag actions share popTranslateFlagClick, and the lambda passes the action so the
    // handler can tell the translate flag from the complete flag.
    for (QAction* flag : {popTranslateFlag, popTranslateComplete}) {
        flag->setCheckable(true);
        connect(flag, &QAction::triggered, this, [this, flag] { popTranslateFlagClick(flag); });
    }
    popTree->addSeparator();
    popGotoTopic = popTree->addAction(QStringLiteral("Go to Topic"), this, &TFrmSession::popGotoTopicClick);
    popGotoTOC =
        popTree->addAction(QStringLiteral("Locate Topic in TOC"), this, &TFrmSession::popGotoTOCClick);
    popExpandNodes = popTree->addMenu(QStringLiteral("Expand Nodes"));
    popExpandNodesSection = popExpandNodes->addAction(QStringLiteral("Entire Section"));
    popExpandNodesSelected = popExpandNodes->addAction(QStringLiteral("Selected Nodes"));
    popExpandNodesTranslate = popExpandNodes->addAction(QStringLiteral("Nodes to Translate"));
    popExpandNodesNotEqual = popExpandNodes->addAction(QStringLiteral("Nodes with Differences"));
    popCollapseNodes = popTree->addAction(QStringLiteral("Collapse Nodes"));
    // ExpandCollapseNodesClick switches on each action's tag: 0 for the section, 1 for selected
    // nodes, 2 for nodes to translate and 3 for nodes with differences. Collapse has -1 and falls
    // into the default branch.
    const std::pair<QAction*, int> expansions[] = {{popExpandNodesSection, 0},
                                                   {popExpandNodesSelected, 1},
                                                   {popExpandNodesTranslate, 2},
                                                   {popExpandNodesNotEqual, 3},
                                                   {popCollapseNodes, -1}};
    for (const auto& [action, tag] : expansions) {
        action->setData(tag);
        // The lambda captures a copy of the tag, because a structured binding cannot be captured
        // directly before C++20.
        connect(action, &QAction::triggered, this, [this, tag = tag] { ExpandCollapseNodesClick(tag); });
    }
    popTree->addSeparator();
    popSync = popTree->addAction(QStringLiteral("Synchronize..."));
    popBulktranslate =
        popTree->addAction(QStringLiteral("Bulk Translate..."), this, &TFrmSession::btnTranslateClick);
    // States are recomputed just before each showing, so the menu matches the focus and selection
    // at that moment.
    connect(popTree, &QMenu::aboutToShow, this, [this] { UpdateSessionActions(popTree); });
}

void TFrmSession::UpdateSessionActions(QObject* ASender)
{
    std::vector<const TCompareNode*> selected;
    for (const TCompareNode* node : GetSelectedNodes(false, -1))
        selected.push_back(node);
    // Passing ASender == popTree tells the shared function that the states are for the context
    // menu.
    const TSessionActionStates states =
        ::UpdateSessionActions(FModel, CurrentSide(), FocusedNode(), selected, ASender == popTree);
    apply(popCopyRight, states.CopyRight);
    apply(popCopyLeft, states.CopyLeft);
    apply(popDelete, states.Delete);
    apply(popOpenExternal, states.OpenExternal);
    apply(popTranslateFlag, states.TranslateFlag);
    apply(popTranslateComplete, states.TranslateComplete);
    // Some actions take only one flag from the shared states. Bulk Translate and Synchronize get
    // their enabled state from checks made here.
    popExpandNodesSelected->setEnabled(states.ExpandNodesSelected.Enabled);
    popGotoTopic->setVisible(states.GotoTopic.Visible);
    popGotoTOC->setVisible(states.GotoTOC.Visible);
    popSync->setVisible(states.Sync.Visible);
    popBulktranslate->setEnabled(CanBulkTranslate());
    // Synchronize needs at least two columns and a right side that can be modified.
    popSync->setEnabled(ColumnCount() > 1 && FModel.CanModify(FModel.RightSide()));
}

void TFrmSession::popTranslateFlagClick(QAction* ASender)
{
    // Every selected node is processed, because any is or-ed after each call. ASender picks the
    // translate flag or the complete flag, and the action's new checked state is the value
    // written.
    const bool changed = [&] {
        bool any = false;
        for (TCompareNode* node : GetSelectedNodes(false, -1))
            any |= FModel.SetTranslateFlag(ASender == popTranslateFlag, ASender->isChecked(), CurrentSide(),
                                           AllNodeTypes(), node, false);
        return any;
    }();
    // UpdateControls runs only when at least one node changed; the repaint and refocus happen
    // either way.
    if (changed)
        UpdateControls(true, true);
    treeCompare->viewport()->update();
    treeCompare->setFocus();
}

// Recomputes the states first, so a disabled flag action is not toggled. It then flips the check
// by hand and calls the click handler the way a menu click would.
void TFrmSession::ToggleTranslateFlag(bool TypeTranslate)
{
    UpdateSessionActions(popTree);
    if (!TypeTranslate || !popTranslateFlag->isEnabled())
        return;
    popTranslateFlag->setChecked(!popTranslateFlag->isChecked());
    popTranslateFlagClick(popTranslateFlag);
}

void TFrmSession::treeCompareColumnClick(int AColumn, Qt::KeyboardModifiers AShift)
{
    // A click with Shift, Ctrl or Alt never toggles a flag.
    if (AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    // Only place 4 of each six-column side group, that is columns 4, 10 and 16, toggles.
    if (AColumn != 4 && AColumn != 10 && AColumn != 16)
        return;
    const int side = CurrentSide();
    TCompareNode* node = FocusedNode();
    // Needs a focused node, a side that can be modified and the user setting for single-click
    // toggling.
    if (!node || !FModel.CanModify(side) || !UserSettings || !UserSettings->ProjectTranslateToggleSingleClick)
        return;
    // A completed entry is protected against the single click.
    if (node->Data.Complete[size_t(side)])
        return;
    // Inverts the translate flag on the focused node alone, limited to that node's own type.
    if (FModel.SetTranslateFlag(true, !node->Data.Translate[size_t(side)], side,
                                TNodeTypes{node->Data.NodeType}, node, false))
        UpdateControls(true, true);
    treeCompare->viewport()->update();
    treeCompare->setFocus();
}

void TFrmSession::ExpandCollapseNodesClick(int ATag)
{
    const TCompareTree& tree = FModel.Tree();
    TCompareNode* focused = FocusedNode();
    switch (ATag) {
    // Tag 0 expands the focused node's whole section, found through its root, or every top-level
    // root when nothing has focus.
    case 0:
        if (focused) {
            SetExpanded(FModel.GetRootNode(focused), true, true);
        } else {
            // NextSkippingChildren steps from root to root without visiting descendants.
            for (TCompareNode* root = tree.First(); root; root = tree.NextSkippingChildren(root))
                SetExpanded(root, true, true);
        }
        break;
    case 1:
        for (TCompareNode* node : GetSelectedNodes(false, -1))
            SetExpanded(node, true, true);
        break;
    // Tags 2 and 3 walk every node and open the path to each match while leaving the match itself
    // collapsed. Tag 2 matches nodes flagged for translation on any side, and tag 3 matches nodes
    // that are not equal.
    case 2:
    case 3:
        for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
            const TTreeData& data = node->Data;
            const bool wanted = ATag == 3 ? !data.IsEqual
                                          : std::find(data.Translate.begin(), data.Translate.end(), true) !=
                                                data.Translate.end();
            if (wanted)
                ExpandAncestors(node);
        }
        break;
    // Any other tag collapses. With a focused node, the selection first moves to that node's root,
    // and then the root is collapsed.
    default:
        if (!focused) {
            for (TCompareNode* root = tree.First(); root; root = tree.NextSkippingChildren(root))
                SetExpanded(root, false, true);
            break;
        }
        SelectNode(FModel.GetRootNode(focused));
        SetExpanded(FModel.GetRootNode(focused), false, true);
        break;
    }
    treeCompare->viewport()->update();
}

void TFrmSession::popGotoTopicClick()
{
    const TCompareNode* focused = FocusedNode();
    // Acts only when the focused node's data on the current side is a topic reference.
    if (const TQZTopicRef* item = focused ? focused->Data.DataInfoAs<TQZTopicRef>(CurrentSide()) : nullptr)
        GotoTopic(item->HRef());
}

void TFrmSession::popGotoTOCClick()
{
    const TCompareNode* focused = FocusedNode();
    const int side = CurrentSide();
    // The TOC lookup uses the title of the node's internal file on the current side, so the entry
    // must be present there.
    if (focused && focused->Data.Present(side))
        GotoTOC(ExtractFileTitle(focused->Data.InternalFilename[size_t(side)], true));
}

void TFrmSession::popSelectChildrenClick()
{
    // Called only for its side effect: with IncludeChildren true, the children are expanded and
    // selected, and the returned list is dropped.
    GetSelectedNodes(true, -1);
}

void TFrmSession::popOpenExternalClick()
{
    const TCompareNode* focused = FocusedNode();
    const int side = CurrentSide();
    // With no focused node, an empty file name is passed to OpenExternal.
    OpenExternal(this, focused ? ExternalFileName(focused->Data, side, GetDAL(side)) : QString());
}
