// The session's swap and time-stamp commands and the header's language buttons.
#include "app/uResetTimestamp.h"
#include "app/uSession.h"
#include "core/delphi/TryFinally.h"
#include "session/QZSessionNode.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

void TFrmSession::ConnectSideCommands()
{
    // Each language button's lambda binds its own side index, since the clicked signal carries no
    // side.
    connect(btnSwap, &QToolButton::clicked, this, &TFrmSession::btnSwapClick);
    for (int side = 0; side < TSessionModel::kSides; ++side)
        connect(btnLang[size_t(side)], &QPushButton::clicked, this, [this, side] { btnLangClick(side); });
}

// With three columns the older master stays on the left.
void TFrmSession::btnSwapClick()
{
    if (ColumnCount() == 3)
        SwapSides(1, 2);
    else
        SwapSides(0, 1);
}

void TFrmSession::SwapSides(int FromSide, int ToSide)
{
    // If pending edits cannot be stored, nothing is swapped.
    if (!StorePendingEdits())
        return;
    FModel.SwapSides(FromSide, ToSide);
    treeCompare->viewport()->update();
    if (FSessionNode) {
        // An entry whose older master is hidden names one file more than the session shows.
        const int hidden = std::max(int(FSessionNode->Files.size()) - ColumnCount(), 0);
        const auto swapEntries = [FromSide, ToSide, hidden](auto& AList) {
            // The bounds check skips any list too short to hold both entries.
            if (hidden + std::max(FromSide, ToSide) < AList.size())
                AList.swapItemsAt(hidden + FromSide, hidden + ToSide);
        };
        swapEntries(FSessionNode->Files);
        swapEntries(FSessionNode->Readonly);
    }
    InitEditors();
    UpdateControls(true, true);
    FocusChanged();
}

void TFrmSession::ResetTimestamps()
{
    TFrmResetTimestamp dialog(this);
    dialog.Init(*this);
    // The options are taken before edits are stored. A cancelled dialog or edits that cannot be
    // stored leave the timestamps unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TResetTimestampOptions options = dialog.Options();
    if (!StorePendingEdits())
        return;
    // The repaint, reload and control update run even if the reset throws.
    delphi::TryFinally([&] { ::ResetTimestamps(FModel, options); },
                       [this] {
                           treeCompare->viewport()->update();
                           LoadTreeData(FocusedNode(), CurrentSide());
                           UpdateControls(true, true);
                       });
}
