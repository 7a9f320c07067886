/*
 * Builds the layout the package dialogs share and the steps both package commands run through it.
 * A command calls Ask, which makes the session's last column current, fills the file name from
 * that side's project through Init and runs the dialog modally; afterwards the command calls
 * Finish. Subclasses supply UpdateControls and the ellipsis action. FIsUpdating keeps text that
 * code sets from triggering UpdateControls part way through Init.
 */
#include "app/PackageDialog.h"

#include "app/uMain.h"
#include "app/uSession.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionExport.h"
#include "shell/HtmlPanel.h"
#include "shell/QZFormHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPackageDialog::TPackageDialog(QWidget* AParent, const QString& ACaption, const QString& AFileLabel,
                               const QString& AOption, const QString& AInfo)
    : QDialog(AParent)
{
    setWindowTitle(ACaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AFileLabel, this));
    auto* fileRow = new QHBoxLayout;
    edFilename = new QLineEdit(this);
    auto* ellipsis = new QToolButton(this);
    ellipsis->setText(QStringLiteral("..."));
    fileRow->addWidget(edFilename);
    fileRow->addWidget(ellipsis);
    layout->addLayout(fileRow);
    cbOption = new QCheckBox(AOption, this);
    cbOption->setChecked(true);
    layout->addWidget(cbOption);
    pnlInfo = new HtmlPanel(this);
    pnlInfo->setHtml(AInfo);
    pnlInfo->setMinimumSize(ScaleSizeToScreen(520), ScaleSizeToScreen(190));
    layout->addWidget(pnlInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ellipsis, &QToolButton::clicked, this, [this] { edFilenameElipsisClick(); });
    // Typing updates the controls at once; Init's own change is held back by the flag, and Init
    // then updates once itself.
    connect(edFilename, &QLineEdit::textChanged, this, [this] {
        if (!FIsUpdating)
            UpdateControls();
    });
}

void TPackageDialog::Init(TQZDataAbstractionLayer& ADAL)
{
    FIsUpdating = true;
    edFilename->setText(TranslationPackageName(ADAL.Project().ProjectFileName()));
    FIsUpdating = false;
    UpdateControls();
}

int TPackageDialog::Ask(TFrmSession& ASession)
{
    // Example: a three-column session asks about side 2.
    const int side = ASession.ColumnCount() - 1;
    ASession.SetCurrentSide(side);
    TQZDataAbstractionLayer* store = ASession.GetDAL(side);
    // Without a store on that side the dialog never opens and -1 comes back.
    if (!store)
        return -1;
    Init(*store);
    // Cancel, or closing the dialog, also gives -1.
    return exec() == QDialog::Accepted ? side : -1;
}

void TPackageDialog::Finish(TFrmMain& AMain, TFrmSession& ASession, const QString& AReport, bool AShow)
{
    // The session's controls are updated whether or not the report is shown.
    ASession.UpdateControls(true, true);
    if (!AShow)
        return;
    AMain.Report(&ASession, AReport, true);
    AMain.ShowReport(true);
}
