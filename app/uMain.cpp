#include "app/uMain.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("lingrove"));
    resize(1024, 720);

    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    QAction* exitAction = fileMenu->addAction(tr("E&xit"));
    exitAction->setShortcut(QKeySequence::Quit);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
}
