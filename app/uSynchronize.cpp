/*
 * Builds the synchronization options dialog and maps its controls to and from a TSessionOptions
 * set. The caller runs Init to show the direction and seed the controls from the column count and
 * the session's options, shows the dialog, then passes the options through ApplyCurrentOptions to
 * get the set back with the dialog's choices written over it. kParts ties each part checkbox to
 * its option by index, so cbParts and kParts must keep the same length and order.
 */
#include "app/uSynchronize.h"

#include "shell/QZFormHelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One row of the part list: the checkbox caption and the session option that checkbox switches.
struct SyncPart
{
    const char* Caption;
    TSessionOption Option;
};

// Indexed in step with cbParts. The constructor takes the captions from here, and Init and
// ApplyCurrentOptions take the options.
const SyncPart kParts[] = {
    {"Table of Contents", coSyncTOC},
    {"Topic Files", coSyncTopics},
    {"Baggage Files", coSyncBaggage},
    {"Styles", coSyncStyles},
    {"Help Context Numbers", coSyncHelpContext},
    {"Configuration Strings", coSyncConfig},
    {"Variables", coSyncVariables},
    {"Custom Builds", coSyncBuilds},
    {"Topic Status", coSyncStatus},
    {"Search Path (not recommended)", coSyncPath},
};

} // namespace

TFrmSynchronize::TFrmSynchronize(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Synchronize"));
    setObjectName(QStringLiteral("FrmSynchronize"));
    auto* layout = new QVBoxLayout(this);
    imgDirection = new QLabel;
    imgDirection->setAlignment(Qt::AlignCenter);
    imgDirection->setStyleSheet(QStringLiteral("font-size: 28pt;"));
    layout->addWidget(imgDirection);
    auto* group = new QGroupBox(QStringLiteral(" Synchronize the following parts of the project: "));
    auto* groupLayout = new QVBoxLayout(group);
    for (size_t index = 0; index < cbParts.size(); ++index) {
        cbParts[index] = new QCheckBox(QString::fromUtf8(kParts[index].Caption));
        groupLayout->addWidget(cbParts[index]);
    }
    groupLayout->addWidget(new QLabel(QStringLiteral("Compare TOC and topics by:")));
    rbCompareTimestamp = new QRadioButton(QStringLiteral("Time stamp, size and content"));
    rbCompareContent = new QRadioButton(QStringLiteral("Size and content only"));
    cbOverwrite =
        new QCheckBox(QStringLiteral("Overwrite translatable content (uncheck for structure sync only)"));
    cbSmartOverwrite =
        new QCheckBox(QStringLiteral("Keep translation where possible (requires 3-pane compare)"));
    cbApplyTranslate =
        new QCheckBox(QStringLiteral("Apply \"Translate\" flag to copied items (where appropriate)"));
    for (QWidget* control : std::initializer_list<QWidget*>{rbCompareTimestamp, rbCompareContent, cbOverwrite,
                                                            cbSmartOverwrite, cbApplyTranslate})
        groupLayout->addWidget(control);
    // The smart-overwrite box is built and kept in the layout but hidden. Init and
    // ApplyCurrentOptions still set and read its state.
    cbSmartOverwrite->hide();
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* btnHelp = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    BtnOK->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SetFormHelpContext(this, 2000);
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowFormHelpTopic(this); });
    // Only a user click re-evaluates the smart-overwrite box; Init sets its enabled state
    // directly.
    connect(cbOverwrite, &QCheckBox::clicked, this, [this] { cbOverwriteClick(); });
}

void TFrmSynchronize::Init(int ACurrentSide, int AColumnCount, TSessionOptions AOptions)
{
    FIsUpdating = true;
    FColumnCount = AColumnCount;
    // The arrow points right when the current side is the last column, for example side 2 of 3 or
    // side 1 of 2, and left otherwise.
    imgDirection->setText(ACurrentSide == AColumnCount - 1 ? QStringLiteral("🡺") : QStringLiteral("🡸"));
    cbSmartOverwrite->setEnabled(AColumnCount == 3);
    for (size_t index = 0; index < cbParts.size(); ++index)
        cbParts[index]->setChecked(AOptions.Contains(kParts[index].Option));
    // Three columns preselect content-only comparison with Overwrite, and two columns preselect
    // time-stamp comparison without it. These ignore AOptions, while the parts and smart overwrite
    // come from AOptions and Apply Translate is always checked.
    const bool threeColumns = AColumnCount == 3;
    rbCompareContent->setChecked(threeColumns);
    rbCompareTimestamp->setChecked(!threeColumns);
    cbOverwrite->setChecked(threeColumns);
    cbSmartOverwrite->setChecked(AOptions.Contains(coSmartOverwrite));
    cbApplyTranslate->setChecked(true);
    FIsUpdating = false;
}

TSessionOptions TFrmSynchronize::ApplyCurrentOptions(TSessionOptions AOptions) const
{
    // The four dialog-owned flags and each part option are cleared first, so only checked controls
    // set them; options the dialog has no control for pass through unchanged. Example: {coSyncTOC,
    // coSyncPath, coRemoveTranslateOnEdit} with only the TOC box checked gives {coSyncTOC,
    // coRemoveTranslateOnEdit}.
    for (TSessionOption option :
         {coOverwrite, coSmartOverwrite, coSyncCompareTimestamp, coApplyTranslateOnCopy})
        AOptions.Exclude(option);
    for (size_t index = 0; index < cbParts.size(); ++index) {
        AOptions.Exclude(kParts[index].Option);
        if (cbParts[index]->isChecked())
            AOptions.Include(kParts[index].Option);
    }
    if (cbOverwrite->isChecked())
        AOptions.Include(coOverwrite);
    if (cbSmartOverwrite->isChecked())
        AOptions.Include(coSmartOverwrite);
    if (rbCompareTimestamp->isChecked())
        AOptions.Include(coSyncCompareTimestamp);
    if (cbApplyTranslate->isChecked())
        AOptions.Include(coApplyTranslateOnCopy);
    return AOptions;
}

void TFrmSynchronize::cbOverwriteClick()
{
    // Smart overwrite can be enabled only when Overwrite is checked and three columns are
    // compared.
    cbSmartOverwrite->setEnabled(cbOverwrite->isChecked() && FColumnCount == 3);
}
