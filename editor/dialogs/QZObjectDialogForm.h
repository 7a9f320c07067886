#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

// What the object edit dialogs share: the Help, OK and Cancel row, the help context, and an
// OK that stays disabled while the dialog is read-only.
class TQZObjectDialogForm : public QDialog
{
public:
    TQZObjectDialogForm(const QString& AName, const QString& ACaption, int AHelpContext, QWidget* AParent);
    ~TQZObjectDialogForm() override;

    QPushButton* BtnHelp;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    // The button row, for the dialog's layout; extra buttons go in after Help.
    QBoxLayout* ButtonRow() const { return FButtonRow; }
    // Moves the row's buttons, in row order, behind the controls made so far in the tab order,
    // for dialogs whose buttons come after their fields.
    void ButtonsLastInTabOrder();
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AReadOnly);
    // OK is enabled when the values allow it and the dialog is not read-only.
    void SetOKEnabled(bool AEnabled);
    // Checks the values; true closes the dialog with OK.
    virtual bool CanClose() { return true; }
    // For the destructor of a dialog whose handlers use its own members: the focus leaves
    // its fields while the widgets are torn down, after those members are gone.
    void DisconnectFieldSignals();

private:
    QBoxLayout* FButtonRow;
    bool FReadOnly = false;
};
