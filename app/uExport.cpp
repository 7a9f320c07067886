/*
 * Defines the export dialog as a TPackageDialog with its own captions, which accepts only a .zip
 * output file. DoExport runs the dialog for a session and writes the translation package from the
 * side the dialog returns. It then reports the result and shows the written file in the file
 * manager.
 */
#include "app/uExport.h"

#include "app/uMain.h"
#include "app/uSession.h"
#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionExport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

TFrmExport::TFrmExport(QWidget* AParent)
    : TPackageDialog(
          AParent, QStringLiteral("Export Translation Package"), QStringLiteral("Export File:"),
          QStringLiteral("Auto-include TOC captions that point to topics marked for translation"),
          QStringLiteral(
              "<p>The ZIP file holds a Quorvel project in the folder-project format. This project is an "
              "excerpt of the translation with only the items marked for translation (the yellow "
              "<b>T</b> flag), meant for an outside translation agency.</p>"
              "<p>It contains the flagged TOC captions (as a flat list), the flagged topics with the "
              "pictures they reference, the flagged variables and the flagged config strings.</p>"))
{
    setObjectName(QStringLiteral("FrmExport"));
}

void TFrmExport::UpdateControls()
{
    // Case is ignored, so "Package.ZIP" enables OK and "package.zip.bak" does not.
    BtnOK->setEnabled(
        ExtractFileExtEx(edFilename->text()).compare(QLatin1String(".zip"), Qt::CaseInsensitive) == 0);
}

void TFrmExport::edFilenameElipsisClick()
{
    // DontConfirmOverwrite lets the user pick an existing file without being asked; cancelling
    // leaves the field as it was.
    const QString file = QFileDialog::getSaveFileName(this, windowTitle(), edFilename->text(),
                                                      QStringLiteral("ZIP Archives (*.zip)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        edFilename->setText(file);
}

void DoExport(TFrmMain& AMain, TFrmSession& ASession)
{
    TFrmExport dialog(&AMain);
    const int side = dialog.Ask(ASession);
    // A negative side means the dialog was cancelled.
    if (side < 0)
        return;
    const QString outputFile = dialog.edFilename->text();
    QString report;
    const bool written =
        ExportTranslationPackage(ASession.Model(), side, outputFile, dialog.cbOption->isChecked(), report);
    // The last argument tells Finish whether there is a report to show.
    TPackageDialog::Finish(AMain, ASession, report, !report.isEmpty());
    // The file is shown only when there is a report, the export says it wrote the file and the
    // file really exists.
    if (!report.isEmpty() && written && platform::fs::isFile(outputFile))
        ShowFileInExplorer(outputFile);
}
