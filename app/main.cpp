#include "app/DisplayCheck.h"
#include "app/uMain.h"
#include "core/QZVersionInfo.h"
#include "core/ui/ScreenCursorHook.h"
#include "gfx/FontSubstitutes.h"
#include "platform/instance/tluSingleInstance.h"
#include "project/store/QZProjectTemplates.h"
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
    QApplication::setApplicationVersion(TVersionInfo::Create().FileVersion());
    // Every copy runs; the guard only counts them.
    TtlSingleInstance::SingleInstance().PerformInstanceCheck(-1, simInstanceCounter);
    InstallScreenCursorHook();
    InstallFontSubstitutes();
    InstallProjectTemplates();
    TQZXmlDAL::Register();

    TFrmMain mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
