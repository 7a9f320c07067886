#include "app/uMain.h"

#include "platform/registry/Registry.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"
#include "shell/uShowProgress.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("lingrove"));
    resize(1024, 720);

    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    QAction* exitAction = fileMenu->addAction(tr("E&xit"));
    exitAction->setShortcut(QKeySequence::Quit);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    Loaded();
}

TFrmMain::~TFrmMain()
{
    RemoveLongOperationHooks();
}

void TFrmMain::Loaded()
{
    if (UserSettings) {
        platform::registry::TRegistry registry(false);
        UserSettings->LoadFromRegistry(registry, RegistryRootKey);
        UserSettings->EditorShowTopicPreview = true;
    }
    InstallLongOperationHooks();
}
