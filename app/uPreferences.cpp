/*
 * Builds the preferences dialog, with three groups of checkboxes and a zoom spin box, and copies
 * seven values between it and a TQZUserRegSettings. InitSettings fills the controls and
 * ApplySettings writes all seven back. OK and Cancel only close the dialog with accept or reject
 * and never touch the settings, so applying them is left to the caller.
 */
#include "app/uPreferences.h"

#include "shell/QZUserRegSettings.h"
#include "shell/QZWindowConventions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QGroupBox* section(const QString& ACaption, QWidget* AParent)
{
    auto* box = new QGroupBox(ACaption, AParent);
    // The group box owns this layout; option reaches it through layout() to append each checkbox.
    new QVBoxLayout(box);
    return box;
}

QCheckBox* option(const QString& ACaption, QGroupBox* ASection)
{
    auto* box = new QCheckBox(ACaption, ASection);
    // Checkboxes are stacked in the order they are created.
    ASection->layout()->addWidget(box);
    return box;
}

} // namespace

TFrmPreferences::TFrmPreferences(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FrmPreferences"));
    setWindowTitle(QStringLiteral("User Preferences"));
    // Only a title and a close button, with no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ProgramUIFont());
    auto* layout = new QVBoxLayout(this);

    QGroupBox* general = section(QStringLiteral("General"), this);
    CbShowHint = option(QStringLiteral("Show mouseover hints for buttons and objects in text"), general);
    CbShowHintExplorer = option(QStringLiteral("Detailed mouseover hints in Project Explorer"), general);
    layout->addWidget(general);

    QGroupBox* session = section(QStringLiteral("Session"), this);
    cbProjectTranslateToggleSingleClick =
        option(QStringLiteral("Toggle \"T\" column with a single click"), session);
    layout->addWidget(session);

    QGroupBox* editor = section(QStringLiteral("Topic Editor"), this);
    cbShowSymbols = option(QStringLiteral("Show paragraph and text marks in editor"), editor);
    cbShowSpaces = option(QStringLiteral("Show spaces as tiny dots"), editor);
    cbTableGridlines = option(QStringLiteral("Show strong table grid lines in editor"), editor);
    // A nested form layout puts the zoom's caption beside its spin box, below the editor
    // checkboxes.
    auto* zoom = new QFormLayout;
    edEditorZoom = new QSpinBox(editor);
    // The range of a stored zoom, so that confirming the dialog never changes it.
    edEditorZoom->setRange(50, 500);
    edEditorZoom->setSingleStep(10);
    edEditorZoom->setSuffix(QStringLiteral(" %"));
    zoom->addRow(QStringLiteral("Editor Zoom:"), edEditorZoom);
    static_cast<QVBoxLayout*>(editor->layout())->addLayout(zoom);
    layout->addWidget(editor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TFrmPreferences::InitSettings(const TQZUserRegSettings& ASettings)
{
    CbShowHint->setChecked(ASettings.ApplicationShowHint);
    CbShowHintExplorer->setChecked(ASettings.ApplicationShowHintExplorer);
    cbProjectTranslateToggleSingleClick->setChecked(ASettings.ProjectTranslateToggleSingleClick);
    cbShowSymbols->setChecked(ASettings.EditorShowSymbols);
    cbShowSpaces->setChecked(ASettings.EditorShowSpaces);
    cbTableGridlines->setChecked(ASettings.EditorTableGridLines);
    // QSpinBox clamps to 50–500, so a stored 40 is shown as 50 and ApplySettings would write 50
    // back.
    edEditorZoom->setValue(ASettings.EditorZoom);
}

void TFrmPreferences::ApplySettings(TQZUserRegSettings& ASettings) const
{
    ASettings.ApplicationShowHint = CbShowHint->isChecked();
    ASettings.ApplicationShowHintExplorer = CbShowHintExplorer->isChecked();
    ASettings.ProjectTranslateToggleSingleClick = cbProjectTranslateToggleSingleClick->isChecked();
    ASettings.EditorShowSymbols = cbShowSymbols->isChecked();
    ASettings.EditorShowSpaces = cbShowSpaces->isChecked();
    ASettings.EditorTableGridLines = cbTableGridlines->isChecked();
    ASettings.EditorZoom = edEditorZoom->value();
}
