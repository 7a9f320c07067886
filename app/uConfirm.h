#pragma once

#include "session/QZSessionNode.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

enum TQZConfirmationKind
{
    ckCopy,
    ckDelete
};

// Asks before entries are copied or deleted; a copy also chooses whether translated content
// is overwritten and whether copies get the "Translate" flag. Protected targets keep OK
// disabled until the user says so.
class TFrmConfirm : public QDialog
{
public:
    explicit TFrmConfirm(QWidget* AParent);

    // ACurrentSide and AColumnCount choose the direction picture.
    void Init(TQZConfirmationKind AKind, int ACurrentSide, int AColumnCount, TSessionOptions AOptions,
              const QString& AMessage);
    // Shows or hides one warning panel; the dialog grows or shrinks by its height.
    void Warning(QFrame* APanel, bool Value);
    void UpdateControls();

    QLabel* lbInfo;
    QLabel* imgDirection;
    QCheckBox* cbOverwrite;
    QCheckBox* cbSmartOverwrite;
    QCheckBox* cbApplyTranslate;
    QFrame* pnlWarnNewer;
    QFrame* pnlWarnProtected;
    QCheckBox* cbOverwriteProtected;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

private:
    void cbOverwriteClick();

    bool FIsUpdating = true;
};
