#pragma once

#include <QMainWindow>

// The program's main window.
class TFrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmMain(QWidget* parent = nullptr);
    // Hands the long operations back to nobody.
    ~TFrmMain() override;

private:
    void Loaded();
};
