// The session's copy, delete and synchronize commands.
#include "app/uConfirm.h"
#include "app/uMain.h"
#include "app/uSession.h"
#include "app/uSynchronize.h"
#include "core/delphi/Format.h"
#include "core/delphi/TryFinally.h"
#include "editor/topic/uTopicEditor.h"
#include "session/SessionEntryCommands.h"
#include "session/SessionSync.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>

namespace {

// True when any node is a style item; the copy and delete commands pass this on, so the topic
// editor binds its frames again and takes up the styles.
bool HasStyleNodes(const std::vector<TCompareNode*>& ANodes)
{
    return std::any_of(ANodes.begin(), ANodes.end(),
                       [](const TCompareNode* ANode) { return ANode->Data.NodeType == ntStyleItem; });
}

} // namespace

void TFrmSession::ConnectEntryCommands()
{
    // The two copy entries carry an offset in their data, which is added to the current side. For
    // example, data 1 with current side 1 copies from side 1 to side 2.
    for (QAction* action : {popCopyRight, popCopyLeft}) {
        connect(action, &QAction::triggered, this, [this, action] {
            CopySide(CurrentSide(), CurrentSide() + action->data().toInt(), QStringLiteral("menu"));
        });
    }
    // The toolbar's "Copy" reads its offset from the button's "Tag" property instead, and also
    // reports itself as "menu".
    connect(btnCopy, &QToolButton::clicked, this, [this] {
        const int side = CurrentSide();
        CopySide(side, side + btnCopy->property("Tag").toInt(), QStringLiteral("menu"));
    });
    connect(popDelete, &QAction::triggered, this, &TFrmSession::popDeleteClick);
    connect(btnSync, &QToolButton::clicked, this, &TFrmSession::btnSyncClick);
    connect(popSync, &QAction::triggered, this, &TFrmSession::btnSyncClick);
}

void TFrmSession::CopySide(int ASourceSide, int ATargetSide, const QString&)
{
    if (!CanCopySide(FModel, ASourceSide, ATargetSide))
        return;
    // With children included and -1, every selected node present on any side is expanded and its
    // descendants join, so the count in the question includes them.
    const std::vector<TCompareNode*> nodes = GetSelectedNodes(true, -1);
    // The options come from the session's list entry, or are empty while the main window has not
    // set it.
    TSessionOptions options = TSessionOptions::FromBits(quint32(FSessionNode ? FSessionNode->Options : 0));
    TFrmConfirm dialog(this);
    dialog.Init(ckCopy, CurrentSide(), ColumnCount(), options,
                delphi::Format(QStringLiteral("Copy %d selected entries to the %s pane?"),
                               {int(nodes.size()), PaneName(ATargetSide, ColumnCount())}));
    // Both warnings are checked for every node: a newer and protected target shows both.
    bool newer = false;
    bool protectedTarget = false;
    for (const TCompareNode* node : nodes) {
        newer = newer || TargetIsNewer(node->Data, ASourceSide, ATargetSide);
        protectedTarget = protectedTarget || node->Data.Complete[size_t(ATargetSide)];
    }
    dialog.Warning(dialog.pnlWarnNewer, newer);
    dialog.Warning(dialog.pnlWarnProtected, protectedTarget);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // copyOptions gets only the checked boxes. options keeps the session's other options and has
    // these two replaced by the boxes' states, so an unchecked "Overwrite" clears an earlier
    // coOverwrite.
    TSessionOptions copyOptions;
    for (const auto& [box, option] : {std::pair{dialog.cbOverwrite, coOverwrite},
                                      std::pair{dialog.cbApplyTranslate, coApplyTranslateOnCopy}}) {
        options.Exclude(option);
        if (box->isChecked()) {
            options.Include(option);
            copyOptions.Include(option);
        }
    }
    if (FSessionNode)
        FSessionNode->Options = qint32(options.Bits());
    // The choice also becomes the default for sessions, even without a list entry.
    DefaultSessionOptions = qint32(options.Bits());
    // Edits are stored only after the dialog is accepted. A failed store cancels the copy, but the
    // options are already kept.
    if (!StorePendingEdits())
        return;
    const bool styles = HasStyleNodes(nodes);
    CopyNodes(FModel, nodes, ASourceSide, ATargetSide, copyOptions);
    // The editors reload on the target side, where the entries changed.
    AfterEntryCommand(ATargetSide, styles);
}

void TFrmSession::popDeleteClick()
{
    DeleteSide(CurrentSide(), QStringLiteral("menu"));
}

void TFrmSession::DeleteSide(int ASide, const QString&)
{
    if (!CanDeleteSide(FModel, ASide))
        return;
    // With ASide, only selected nodes present on that side are expanded and contribute
    // descendants.
    const std::vector<TCompareNode*> nodes = GetSelectedNodes(true, ASide);
    // When no node exists on the side there is nothing to delete, so no dialog appears.
    if (std::none_of(nodes.begin(), nodes.end(),
                     [ASide](const TCompareNode* ANode) { return ANode->Data.Present(ASide); }))
        return;
    TFrmConfirm dialog(this);
    dialog.Init(ckDelete, CurrentSide(), ColumnCount(), {},
                delphi::Format(QStringLiteral("Delete %d selected entries from the %s pane?"),
                               {int(nodes.size()), PaneName(ASide, ColumnCount())}));
    // The short-circuit stores pending edits only after "Yes".
    if (dialog.exec() != QDialog::Accepted || !StorePendingEdits())
        return;
    const bool styles = HasStyleNodes(nodes);
    DeleteNodes(FModel, nodes, ASide);
    AfterEntryCommand(ASide, styles);
}

void TFrmSession::btnSyncClick()
{
    // The translation is the last side. With one side or none, target is below 1 and there is
    // nothing to synchronize into.
    const int target = ColumnCount() - 1;
    if (target < 1 || !FModel.CanModify(target))
        return;
    // The translation becomes the current side before the dialog, so Init and the reload
    // afterwards both use it.
    SetCurrentSide(target);
    TFrmSynchronize dialog(this);
    TSessionOptions options = TSessionOptions::FromBits(quint32(FSessionNode ? FSessionNode->Options : 0));
    dialog.Init(CurrentSide(), ColumnCount(), options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    options = dialog.ApplyCurrentOptions(options);
    if (FSessionNode)
        FSessionNode->Options = qint32(options.Bits());
    if (!StorePendingEdits())
        return;
    QString report;
    // TryFinally runs the second part even when Synchronize throws, so the main window still shows
    // whatever report was written and the editors reload.
    delphi::TryFinally([&] { Synchronize(FModel, options, report); },
                       [this, &report, &options] {
                           if (TFrmMain* main = MainForm()) {
                               main->Report(this, report, true);
                               main->ShowReport(true);
                           }
                           AfterEntryCommand(CurrentSide(), options.Contains(coSyncStyles));
                       });
}

void TFrmSession::AfterEntryCommand(int ASide, bool AStylesChanged)
{
    if (AStylesChanged && FTopicEditor)
        FTopicEditor->SetEditorMustInit(true);
    // Forgets the last focused node, then loads the focused node for ASide and refreshes the
    // buttons and the header with its marks of unsaved changes.
    FLastNodeFocused = 0;
    LoadTreeData(FocusedNode(), ASide);
    UpdateControls(true, true);
}
