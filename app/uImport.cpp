/*
 * Runs the import of a translation package into one side of a session. TFrmImport adds two things
 * to the package dialog: a read-only check taken from the project store, and a file chooser
 * limited to ZIP and .qzxp files. DoImport asks for a side and saves it, stores the flag choice in
 * the session options, and imports. It then has the views reread the tree and hands the report to
 * the dialog's common finishing step.
 */
#include "app/uImport.h"

#include "app/uMain.h"
#include "app/uSession.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/PackageSteps.h"
#include "session/QZSessionNode.h"
#include "session/SessionImport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

TFrmImport::TFrmImport(QWidget* AParent)
    : TPackageDialog(
          AParent, QStringLiteral("Import Translation Package"), QStringLiteral("Import File:"),
          QStringLiteral("Remove \"T\" translate flag from imported entries"),
          QStringLiteral("<p>Choose a translation package (either ZIP or unzipped) that came back "
                         "from the translation agency.</p>"
                         "<p>The current project must be saved before the import. The changes stay "
                         "temporary until you save the project: closing the session without saving "
                         "reverts them.</p>"))
{
    setObjectName(QStringLiteral("FrmImport"));
}

void TFrmImport::Init(TQZDataAbstractionLayer& ADAL)
{
    // FReadOnly is set before the base Init runs, so that Init already works with the target's
    // state.
    FReadOnly = !ADAL.ProjectCanModify();
    TPackageDialog::Init(ADAL);
}

void TFrmImport::UpdateControls()
{
    const QString file = edFilename->text();
    // Only the extension is checked, in any case: "Pack.ZIP" counts and "pack.zip.bak" does not.
    // OK also needs the file to exist and the target to allow changes.
    const bool package = file.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ||
                         file.endsWith(QLatin1String(".qzxp"), Qt::CaseInsensitive);
    BtnOK->setEnabled(package && platform::fs::isFile(file) && !FReadOnly);
}

void TFrmImport::edFilenameElipsisClick()
{
    const QString file = QFileDialog::getOpenFileName(
        this, windowTitle(), edFilename->text(),
        QStringLiteral("All import files (*.zip *.qzxp);;ZIP Archives (*.zip);;Quorvel Projects (*.qzxp)"));
    if (!file.isEmpty())
        edFilename->setText(file);
}

void DoImport(TFrmMain& AMain, TFrmSession& ASession)
{
    TFrmImport dialog(&AMain);
    const int side = dialog.Ask(ASession);
    // A negative side ends the import with nothing saved, changed or reported.
    if (side < 0)
        return;
    TSessionModel& model = ASession.Model();
    // The side is saved before anything is imported. If the save fails, nothing else happens, and
    // the session options stay as they were.
    if (!SaveSideForPackage(model, side))
        return;
    // The choice holds for the session's later edits as well.
    if (TSessionNode* entry = ASession.FSessionNode) {
        // The options live in a signed 32-bit field and go through the unsigned bits of
        // TSessionOptions and back. Only coRemoveTranslateOnEdit changes, to the checkbox state.
        TSessionOptions options = TSessionOptions::FromBits(quint32(entry->Options));
        options.SetIncluded(coRemoveTranslateOnEdit, dialog.cbOption->isChecked());
        entry->Options = qint32(options.Bits());
    }
    QString report;
    // The report is filled whether the import succeeds or not. Finish gets both the report and the
    // result, so a failed import is still reported.
    const bool imported = ImportTranslationPackage(model, side, dialog.edFilename->text(),
                                                   dialog.cbOption->isChecked(), report);
    // The views read the changed entries again.
    model.BeginTreeUpdate();
    model.EndTreeUpdate();
    TPackageDialog::Finish(AMain, ASession, report, imported);
}
