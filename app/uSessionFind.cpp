// The session's side of the application's find window.
#include "app/uFind.h"
#include "app/uSession.h"

#include <QPointer>

void TFrmSession::FindText(bool AShowDlg, bool ARepeat)
{
    TFrmFind* dialog = TFrmFind::Instance();
    const bool show = AShowDlg || !dialog;
    if (!dialog)
        dialog = &TFrmFind::CreateInstance(this);
    // The window serves whichever session used it last, and none once that one is gone.
    dialog->FOnFind = [session = QPointer<TFrmSession>(this)] {
        if (session)
            session->dlgFindFind();
    };
    if (show) {
        dialog->close();
        dialog->FOptions.Exclude(frFindNext);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    SelectNode(FindNextNode(FModel, dialog->Request(CurrentSide()), FocusedNode(), ARepeat));
}

void TFrmSession::dlgFindFind()
{
    FindText(false, true);
}
