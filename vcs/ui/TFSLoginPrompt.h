#pragma once

#include "vcs/tfs/QZTFSUtils.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The login of a Team Foundation Server: a header, the server described as name and value
// rows, user name, password and whether to save them.
class TTFSLoginPrompt : public QDialog
{
public:
    explicit TTFSLoginPrompt(QWidget* AOwner = nullptr);

    // Appends the row AName: AValue.
    void AddInfo(const QString& AName, const QString& AValue);
    // Replaces the rows by the name=value lines of AValues.
    void AddInfos(const QString& AValues);
    const QStringList& Variables() const { return FVariables; }
    TLoginPromptOptions Options() const { return FOptions; }
    void SetOptions(TLoginPromptOptions Value);
    // OK needs a user name when one is asked for.
    void EditChange();

    QWidget* PnlHeader = nullptr;
    QLabel* LbTask = nullptr;
    QLabel* lblRealm = nullptr;
    QLabel* LabelUserName = nullptr;
    QLineEdit* EditUserName = nullptr;
    QLabel* LabelPassword = nullptr;
    QLineEdit* EditPassword = nullptr;
    QCheckBox* CheckBoxSave = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void RefreshRealm();

    TLoginPromptOptions FOptions;
    QStringList FVariables;
};

// The prompt shown modally over the main window: true on OK, the answer then in UserName,
// Password (when asked for) and Save. Empty options ask for user name and password.
bool ExecuteTFSLoginPrompt(const QString& Realm, QString& UserName, QString& Password, bool& Save,
                           TLoginPromptOptions Options);
// Makes ExecuteTFSLoginPrompt the dialog of the TFS client's login prompt.
void InstallTFSLoginPrompt();
