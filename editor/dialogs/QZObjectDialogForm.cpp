#include "editor/dialogs/QZObjectDialogForm.h"

#include "shell/QZFormHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>

TQZObjectDialogForm::TQZObjectDialogForm(const QString& AName, const QString& ACaption, int AHelpContext,
                                         QWidget* AParent)
    : QDialog(AParent)
{
    setObjectName(AName);
    setWindowTitle(ACaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetFormHelpContext(this, AHelpContext);
    auto* row = new QHBoxLayout;
    BtnHelp = new QPushButton(QStringLiteral("&Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    row->addWidget(BtnHelp);
    row->addStretch(1);
    row->addWidget(BtnOK);
    row->addWidget(BtnCancel);
    FButtonRow = row;
    connect(BtnHelp, &QPushButton::clicked, this, [this] { ShowFormHelpTopic(this); });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (!FReadOnly && CanClose())
            accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TQZObjectDialogForm::SetReadOnly(bool AReadOnly)
{
    FReadOnly = AReadOnly;
    if (FReadOnly)
        BtnOK->setEnabled(false);
}

void TQZObjectDialogForm::SetOKEnabled(bool AEnabled)
{
    BtnOK->setEnabled(AEnabled && !FReadOnly);
}

TQZObjectDialogForm::~TQZObjectDialogForm()
{
    // A dialog that refused to be made never put the row into its layout.
    if (!FButtonRow->parent())
        delete FButtonRow;
}

void TQZObjectDialogForm::DisconnectFieldSignals()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TQZObjectDialogForm::ButtonsLastInTabOrder()
{
    QList<QWidget*> buttons;
    for (int index = 0; index < FButtonRow->count(); ++index) {
        if (QWidget* button = FButtonRow->itemAt(index)->widget())
            buttons << button;
    }
    // The tab order only links widgets that take focus, and it is a ring: a button right after
    // the dialog counts as following the last field. So each goes in behind that field,
    // the last button first.
    QWidget* lastField = previousInFocusChain();
    while (lastField != this && (lastField->focusPolicy() == Qt::NoFocus || buttons.contains(lastField)))
        lastField = lastField->previousInFocusChain();
    if (lastField == this)
        return;
    for (auto button = buttons.crbegin(); button != buttons.crend(); ++button)
        setTabOrder(lastField, *button);
}
