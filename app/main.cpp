/*
 * Starts the program. It refuses to run without a display, then sets up the guarded application
 * and crash reporting and registers the components that lower layers look up. It creates the shell
 * functions and the data module, both of which outlive the main window. It starts the repository
 * and version control services, links the tool manager into them and runs the event loop with the
 * main window. Once the window is destroyed, it unhooks the tool manager and stops the repository
 * services.
 */
#include "app/DisplayCheck.h"
#include "app/uBugReport.h"
#include "app/uMain.h"
#include "controls/TQZMediaPlayer.h"
#include "core/QZHooks.h"
#include "core/QZVersionInfo.h"
#include "core/ui/ScreenCursorHook.h"
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "gfx/FontSubstitutes.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "platform/crash/FatalSignals.h"
#include "platform/crash/GuardedApplication.h"
#include "platform/instance/tluSingleInstance.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZVersionControlTools.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZMainFunctions.h"
#include "shell/uDM.h"
#include "topic/QZTopicStartup.h"
#include "vcs/QZVersionControlInstall.h"
#include "vcs/QZVersionControlManager.h"
#include "vcs/ui/QZSvnWindowsInstall.h"
#include "vcs/ui/TFSLoginPrompt.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // This check runs before any QApplication exists, so the reason goes to stderr and the program
    // exits with code 1.
    const QString noDisplay = MissingDisplayReason();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }

    platform::crash::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lingrove"));
    // The application name is set first because the fatal signal report is given it.
    platform::crash::installFatalSignalReport(QApplication::applicationName());
    platform::crash::setExceptionHandler(HandleCrashReport);
    // Controls hand the exceptions of their handlers to the same report.
    QZHandleExceptionHook = [](void*, std::exception_ptr error) {
        HandleCrashReport(error);
    };
    QApplication::setOrganizationName(QStringLiteral("lingrove"));
    QApplication::setApplicationVersion(TVersionInfo::Create().FileVersion());
    InstallScreenCursorHook();
    InstallFontSubstitutes();
    InitializeTopicUnit();
    RegisterObjectDialogFactory(std::make_unique<TQZObjectDialogFactory>());
    TQZXmlDAL::Register();
    TDeepLPluginForm::RegisterPlugin();
    TQZMediaPlayer::Register();
    // From here to the end the shell's hooks answer the lower layers and the user settings exist.
    const TQZMainFunctions mainFunctions;

    // Both objects live until main returns, so they outlive the main window, which is closed in
    // the inner block below.
    const TDM dataModule;
    // Every copy runs; the guard only counts them.
    TtlSingleInstance::SingleInstance().PerformInstanceCheck(-1, simInstanceCounter);
    StartRepositoryServices();
    InstallVersionControlServices();
    InstallSvnWindows();
    InstallTFSLoginPrompt();
    // The outside tools: the main window registers them from the user settings.
    TQZVersionControlManager& toolManager = TQZVersionControlManager::Instance();
    SetVersionControlToolManager(&toolManager);
    VersionControlServices().AnyToolInstalled = [&toolManager] {
        return toolManager.AnyToolInstalled();
    };
    VersionControlServices().IsPathVersionized = [&toolManager](const QString& APath, QString& ACode) {
        return toolManager.IsPathVersionized(APath, ACode);
    };

    int result = 0;
    {
        // The inner block destroys the main window before the tool manager is unhooked and the
        // repository services stop.
        TFrmMain mainWindow;
        mainWindow.show();
        result = QApplication::exec();
    }
    // Undone in reverse order of the setup above.
    SetVersionControlToolManager(nullptr);
    StopRepositoryServices();
    return result;
}
