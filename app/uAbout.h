#pragma once

#include <QDialog>

class HtmlPanel;
class QLabel;
class QPushButton;

// The about box: the logo, the product's name and its version.
class TFrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmAbout(QWidget* AParent = nullptr);

    QLabel* imgLogo;
    HtmlPanel* Viewer;
    QPushButton* btnOK;

private:
    void Loaded();
};
