/*
 * Handles the per-side buttons of a session: save, close, refresh, open, and closing the whole
 * session. Sides are numbered by the model through LeftSide and RightSide. Most handlers check
 * that a side has a data layer from GetDAL before acting on it. Closing a side asks about unsaved
 * changes through CloseSide, then clears that side from the tree and reinitialises the editors.
 */
#include "app/uSession.h"

#include "app/uMain.h"
#include "controls/TQZOpenDialog.h"
#include "core/QZHooks.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QToolButton>

namespace {

// The answers of the question before one side closes.
enum
{
    // Answers are numbered from 1 in button order. Yes saves and No discards; Cancel or any other
    // answer aborts the close.
    kSave = 1,
    kDiscard = 2
};

} // namespace

void TFrmSession::btnSaveClick(QObject* ASender)
{
    // The focused entry's pending edits are stored first; if that fails, nothing is saved.
    if (const TCompareNode* focused = FocusedNode(); focused && !SaveTreeData(focused->Handle()))
        return;
    // Save All saves each side that is open.
    if (GetDAL(FModel.LeftSide()) && (ASender == btnSaveLeft || ASender == btnSaveAll))
        FModel.InternalSave(FModel.LeftSide());
    if (GetDAL(FModel.RightSide()) && (ASender == btnSaveRight || ASender == btnSaveAll))
        FModel.InternalSave(FModel.RightSide());
    UpdateControls(true, true);
    if (TFrmMain* main = MainForm())
        main->UpdateMainControls();
}

// Asks about the side's unsaved changes, saves or drops them and closes the side; false when
// the user cancelled or the save failed.
bool TFrmSession::CloseSide(int ASide, const QString& AQuestion)
{
    // The side must be open, and the callers check GetDAL before calling.
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (store->ProjectDirty()) {
        const int answer =
            DoAskQuestion(this, 0, QString(),
                          {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}, AQuestion);
        if (answer != kSave && answer != kDiscard)
            return false;
        if (answer == kSave && !FModel.SaveOrReport(ASide))
            return false;
    }
    // With no unsaved changes, the side closes without a question.
    return FModel.InternalClose(ASide);
}

void TFrmSession::btnCloseClick(QObject* ASender)
{
    int closed = -1;
    if (ASender == btnCloseLeft && GetDAL(FModel.LeftSide())) {
        if (!CloseSide(FModel.LeftSide(),
                       QStringLiteral("Left side has pending changes! Do you want to save the project?")))
            return;
        closed = FModel.LeftSide();
        // The older master of three goes with the master.
        if (FModel.LeftSide() == 1 && GetDAL(0))
            FModel.InternalClose(0);
    } else if (ASender == btnCloseRight && GetDAL(FModel.RightSide())) {
        if (!CloseSide(FModel.RightSide(),
                       QStringLiteral("Right side has pending changes! Do you want to save the project?")))
            return;
        closed = FModel.RightSide();
    }
    // closed stays -1 when the button's side was not open; then only the editors and controls
    // refresh.
    if (closed >= 0)
        FModel.ClearTree(closed, AllNodeTypes(), nullptr);
    InitEditors();
    UpdateControls(true, true);
}

// The main window frees this window only once this handler has returned.
void TFrmSession::btnCloseAllClick()
{
    if (TFrmMain* main = MainForm())
        main->CloseSession(main->SessionIndex(this));
}

void TFrmSession::btnRefreshClick(QObject* ASender)
{
    // Refreshing the left reloads side 0, and side 1 too when three columns show; either way the
    // tree is compared again.
    if (ASender == btnRefreshLeft) {
        UpdateSide(0);
        if (ColumnCount() == 3)
            UpdateSide(1);
    } else {
        UpdateSide(FModel.RightSide());
    }
    DoCompareTree(nullptr);
    UpdateControls(false, true);
}

void TFrmSession::btnOpenOneSideClick(QObject* ASender)
{
    // The open buttons only address sides 0 and 1.
    const int side = ASender == btnOpenLeft ? 0 : 1;
    // An open side is closed first without any question; if it will not close, nothing opens.
    if (GetDAL(side) && !FModel.InternalClose(side))
        return;
    TQZOpenDialog dialog(this);
    dialog.Filter = QStringLiteral("Quorvel Projects (*.qzxp)|*.qzxp");
    if (!dialog.Execute())
        return;
    // A cancelled dialog ends quietly, while a failed open reports the file name.
    if (!OpenProject(side, dialog.FileName, false))
        DoShowMessage(this, QZKindError, QStringLiteral("Cannot open project ") + dialog.FileName);
}
