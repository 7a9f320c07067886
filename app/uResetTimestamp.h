#pragma once

#include "session/SessionReset.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TFrmSession;

// Chooses the new time stamp of the translation's TOC items and topics: the left column's
// or a fixed one, and whether entries that are already older keep theirs.
class TFrmResetTimestamp : public QDialog
{
public:
    explicit TFrmResetTimestamp(QWidget* AParent);

    // Makes the last column the session's current side; OK needs a project that can change.
    void Init(TFrmSession& ASession);
    // Pictures of the columns (the arrow spans the middle one of three).
    void ShowColumns(int AColumnCount, bool ACanModify);
    TResetTimestampOptions Options() const;

    QLabel* lbExplanation;
    QRadioButton* rbSyncLeftColumn;
    QRadioButton* rbSyncFixedDate;
    QDateEdit* edTimestamp;
    QTimeEdit* edTime;
    QCheckBox* cbKeepTimestampOlder;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QLabel* imgGreen;
    QLabel* imgBlack;
    QLabel* imgThreeCols;
    QLabel* imgArrowShort;
    QLabel* imgArrowLong;

private:
    void rbSyncLeftColumnClick();
};
