#include "app/uMain.h"

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("lingrove"));
    resize(1024, 720);
}
