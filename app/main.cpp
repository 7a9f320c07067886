#include "app/DisplayCheck.h"
#include "app/uMain.h"
#include "core/ui/ScreenCursorHook.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    const QString noDisplay = MissingDisplayReason();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lingrove"));
    QApplication::setOrganizationName(QStringLiteral("lingrove"));
    InstallScreenCursorHook();
    InstallProjectTemplates();
    TQZXmlDAL::Register();
    StartRepositoryServices();

    int result = 0;
    {
        TFrmMain mainWindow;
        mainWindow.show();
        result = QApplication::exec();
    }
    StopRepositoryServices();
    return result;
}
