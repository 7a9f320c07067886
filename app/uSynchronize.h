#pragma once

#include "session/QZSessionNode.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Chooses which parts of the project a synchronization takes, how topics are compared and
// whether translated content is overwritten.
class TFrmSynchronize : public QDialog
{
public:
    explicit TFrmSynchronize(QWidget* AParent);

    // Three columns propose content comparison with Overwrite, two time stamps without.
    void Init(int ACurrentSide, int AColumnCount, TSessionOptions AOptions);
    // The session options with the dialog's choices.
    TSessionOptions ApplyCurrentOptions(TSessionOptions AOptions) const;

    std::array<QCheckBox*, 10> cbParts{};
    QRadioButton* rbCompareTimestamp;
    QRadioButton* rbCompareContent;
    QCheckBox* cbOverwrite;
    QCheckBox* cbSmartOverwrite;
    QCheckBox* cbApplyTranslate;
    QLabel* imgDirection;
    QPushButton* BtnOK;

private:
    void cbOverwriteClick();

    int FColumnCount = 2;
    bool FIsUpdating = false;
};
