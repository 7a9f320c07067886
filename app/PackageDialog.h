#pragma once

#include <QDialog>

class HtmlPanel;
class TFrmMain;
class TFrmSession;
class TQZDataAbstractionLayer;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The frame the package dialogs share: a file field with an ellipsis button, one option,
// an information panel and OK and Cancel.
class TPackageDialog : public QDialog
{
    Q_OBJECT

public:
    QLineEdit* edFilename;
    QCheckBox* cbOption;
    HtmlPanel* pnlInfo;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    // Proposes the package beside the project file.
    virtual void Init(TQZDataAbstractionLayer& ADAL);

    // The road both package commands share. Ask makes the translation side (the session's last
    // column) current and asks about it: its index when the user accepts, else -1.
    int Ask(TFrmSession& ASession);
    // The session's controls follow the command; AReport goes to the report pane when AShow.
    static void Finish(TFrmMain& AMain, TFrmSession& ASession, const QString& AReport, bool AShow);

protected:
    TPackageDialog(QWidget* AParent, const QString& ACaption, const QString& AFileLabel,
                   const QString& AOption, const QString& AInfo);

    // OK follows the file name.
    virtual void UpdateControls() = 0;
    virtual void edFilenameElipsisClick() = 0;

    bool FIsUpdating = false;
};
