/*
 * Builds the confirmation dialog for copying or deleting entries. Init fills it for one request:
 * the direction picture, which options show, their checked state taken from the session options,
 * and the message. Warning shows or hides either coloured warning panel and rechecks OK.
 * UpdateControls keeps OK disabled while the protected-items warning shows and its confirmation
 * box is unchecked. Ticking overwrite also sets the apply-translate box and, when that box is
 * shown, the smart overwrite box.
 */
#include "app/uConfirm.h"

#include "shell/QZFormHelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a hidden panel with a coloured background and a wrapped label, and hands its layout back
// through ALayout so the caller can add more controls to it.
QFrame* WarningPanel(const QString& AColour, const QString& AText, QVBoxLayout*& ALayout)
{
    auto* panel = new QFrame;
    panel->setAutoFillBackground(true);
    // Black text keeps the label readable on the light panel colours.
    panel->setStyleSheet(QStringLiteral("QFrame { background: %1; color: black; }").arg(AColour));
    ALayout = new QVBoxLayout(panel);
    auto* label = new QLabel(AText);
    label->setWordWrap(true);
    ALayout->addWidget(label);
    panel->hide();
    return panel;
}

} // namespace

TFrmConfirm::TFrmConfirm(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Confirm"));
    setObjectName(QStringLiteral("FrmConfirm"));
    SetFormHelpContext(this, 2010);
    auto* layout = new QVBoxLayout(this);
    imgDirection = new QLabel;
    imgDirection->setAlignment(Qt::AlignCenter);
    imgDirection->setStyleSheet(QStringLiteral("font-size: 28pt;"));
    imgDirection->hide();
    layout->addWidget(imgDirection);
    lbInfo = new QLabel;
    lbInfo->setWordWrap(true);
    layout->addWidget(lbInfo);
    cbOverwrite = new QCheckBox(QStringLiteral("Overwrite translatable content"));
    cbSmartOverwrite = new QCheckBox(QStringLiteral("Smart overwrite"));
    cbApplyTranslate = new QCheckBox(QStringLiteral("Apply \"Translate\" flag where appropriate"));
    for (QCheckBox* box : {cbOverwrite, cbSmartOverwrite, cbApplyTranslate})
        layout->addWidget(box);
    cbSmartOverwrite->hide();
    QVBoxLayout* panelLayout = nullptr;
    pnlWarnNewer =
        WarningPanel(QStringLiteral("#FFFF80"),
                     QStringLiteral("Warning: One or more items in the target pane are newer than the "
                                    "source pane!"),
                     panelLayout);
    pnlWarnProtected = WarningPanel(
        QStringLiteral("#FF8080"),
        QStringLiteral("Warning: One or more items in the target pane are protected!"), panelLayout);
    cbOverwriteProtected =
        new QCheckBox(QStringLiteral("I understand and want to overwrite protected items"));
    // panelLayout now holds the layout of the last panel built, the protected one, so the
    // confirmation box lands inside the protected warning.
    panelLayout->addWidget(cbOverwriteProtected);
    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BtnOK->setDefault(true);
    layout->addWidget(buttons);
    // The warning panels are added after the buttons, so they appear below them.
    layout->addWidget(pnlWarnNewer);
    layout->addWidget(pnlWarnProtected);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbOverwrite, &QCheckBox::clicked, this, [this] { cbOverwriteClick(); });
    connect(cbOverwriteProtected, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    setMinimumWidth(ScaleSizeToScreen(420));
}

void TFrmConfirm::Init(TQZConfirmationKind AKind, int ACurrentSide, int AColumnCount,
                       TSessionOptions AOptions, const QString& AMessage)
{
    FIsUpdating = true;
    // With AColumnCount 2 and ACurrentSide 1, the current side is the last column, which picks the
    // first picture of each pair below.
    const bool fromLast = ACurrentSide == AColumnCount - 1;
    if (AKind == ckCopy)
        imgDirection->setText(fromLast ? QStringLiteral("🡸") : QStringLiteral("🡺"));
    else
        imgDirection->setText(fromLast ? QStringLiteral("🡺 ✖") : QStringLiteral("✖ 🡸"));
    imgDirection->show();
    cbOverwrite->setVisible(AKind == ckCopy);
    cbApplyTranslate->setVisible(AKind == ckCopy);
    // The options are set even when their boxes are hidden for a delete.
    cbOverwrite->setChecked(AOptions.Contains(coOverwrite));
    cbSmartOverwrite->setChecked(AOptions.Contains(coSmartOverwrite));
    cbApplyTranslate->setChecked(AOptions.Contains(coApplyTranslateOnCopy));
    lbInfo->setText(AMessage);
    FIsUpdating = false;
    UpdateControls();
}

void TFrmConfirm::Warning(QFrame* APanel, bool Value)
{
    // isVisibleTo(this) answers correctly before the dialog is shown, so the check also holds when
    // Warning is called ahead of exec; the early return skips a needless resize.
    if (APanel->isVisible() == Value && APanel->isVisibleTo(this) == Value)
        return;
    APanel->setVisible(Value);
    // adjustSize lets the dialog grow or shrink with the panel.
    adjustSize();
    UpdateControls();
}

void TFrmConfirm::UpdateControls()
{
    // For example, with the protected warning shown and its box unchecked, OK is disabled, and
    // ticking the box enables it.
    BtnOK->setEnabled(!pnlWarnProtected->isVisibleTo(this) || cbOverwriteProtected->isChecked());
}

void TFrmConfirm::cbOverwriteClick()
{
    // The smart overwrite box follows overwrite only while it is shown; it is also disabled while
    // overwrite is off.
    if (cbSmartOverwrite->isVisibleTo(this)) {
        cbSmartOverwrite->setEnabled(cbOverwrite->isChecked());
        cbSmartOverwrite->setChecked(cbOverwrite->isChecked());
    }
    cbApplyTranslate->setChecked(cbOverwrite->isChecked());
}
