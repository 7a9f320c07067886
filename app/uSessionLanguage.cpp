// The language button above a side: the project's language and character set.
#include "app/uChangeLanguage.h"
#include "app/uSession.h"
#include "core/QZCharsets.h"
#include "core/QZLanguages.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QPushButton>

namespace {

// The PROJECT group's administrative keys hold the project's language and character set; the reads
// and writes below use the same group and key names.
const QString kProjectGroup = QStringLiteral("PROJECT");
const QString kLCID = QStringLiteral("LCID");
const QString kCharset = QStringLiteral("CHARSET");

} // namespace

void TFrmSession::btnLangClick(int ASide)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        return;
    TQZProjectDescriptor& project = store->Project();
    TFrmChangeLanguage dialog(this);
    // The dialog opens even when the project cannot be modified, but then its OK button is
    // disabled.
    dialog.BtnOK->setEnabled(store->ProjectCanModify());
    dialog.SelectLanguage(GetLanguageLCID(project.GetAdminKey(kProjectGroup, kLCID, QString())));
    dialog.SelectCharset(CharsetIdentToValue(project.GetAdminKey(kProjectGroup, kCharset, QString()), -1));
    const QPushButton* button = btnLang[size_t(ASide)];
    // Places the dialog just below the clicked button's bottom-left corner, in global screen
    // coordinates.
    dialog.move(button->mapToGlobal(QPoint(0, button->height())));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Both keys are written between BeginUpdate and EndUpdate; after that the project is marked
    // modified and the controls refresh.
    store->BeginUpdate();
    project.SetAdminKey(kProjectGroup, kLCID, GetLanguageCode(dialog.SelectedLCID()));
    // An identifier the list does not know stays as the project has it.
    if (dialog.SelectedCharset() >= 0)
        project.SetAdminKey(kProjectGroup, kCharset, CharsetValueToIdent(dialog.SelectedCharset()));
    store->EndUpdate();
    store->ProjectModify(true);
    UpdateControls(true, true);
}
