#pragma once

#include "session/SessionFind.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The application's one find window: modeless, on top, bound by each session that uses it.
class TFrmFind : public QDialog
{
public:
    explicit TFrmFind(QWidget* AParent);

    // Null until a session made it; gone with the window that owns it.
    static TFrmFind* Instance();
    // Makes the find window once, owned by AOwner's window.
    static TFrmFind& CreateInstance(QWidget* AOwner);

    // The search the controls and the options describe, on the current side of a session.
    TFindRequest Request(int ACurrentSide) const;

    void BtnOKClick();
    void BtnCancelClick();
    void rbFindWhatClick();

    std::function<void()> FOnFind;
    TFindOptions FOptions{frDown};

    QLineEdit* edFindText;
    QRadioButton* rbFindText;
    QRadioButton* rbFindTranslate;
    QRadioButton* rbFindNotEqual;
    QCheckBox* cbFindTextCase;
    QCheckBox* cbSearchAllColumns;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
};
