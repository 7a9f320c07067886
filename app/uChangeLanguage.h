#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The language and character set of one project; the character set follows the language.
class TFrmChangeLanguage : public QDialog
{
public:
    explicit TFrmChangeLanguage(QWidget* AParent);

    // Presets without the character set following.
    void SelectLanguage(quint32 ALCID);
    void SelectCharset(int ACharset);
    // 0 without a chosen language, -1 without a chosen character set.
    quint32 SelectedLCID() const;
    int SelectedCharset() const;

    void cbLanguageChange();

    QLabel* Label1;
    QListWidget* cbLanguage;
    QLabel* Label2;
    QComboBox* cbCharset;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

private:
    void FormCreate();
};
