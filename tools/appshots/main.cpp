// appshots [--seed FOLDER] [--out FOLDER] [--dpi N] [--open PROJECT,PROJECT[,PROJECT]]: opens
// the program's windows on a copy of a registry seed (a folder of ".reg" files; "@DIR@" in them
// stands for a temporary folder) and draws each to a PNG file: the start page, the main window
// with its side panels, the about box, the preferences, the error report and, with --open,
// the session of those projects.
#include "app/uAbout.h"
#include "app/uBugReport.h"
#include "app/uMain.h"
#include "app/uPreferences.h"
#include "gfx/ScreenDPI.h"
#include "platform/registry/Registry.h"
#include "shell/QZMainFunctions.h"
#include "shell/QZUserRegSettings.h"
#include "shell/uDM.h"
#include "tests/support/RegistrySeed.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

bool copySeed(const QString& ASeed, const QTemporaryDir& AHome)
{
    const QString registry = AHome.filePath(QStringLiteral("registry"));
    QDir().mkpath(registry);
    platform::registry::setRegistryFolder(registry);
    if (ASeed.isEmpty())
        return true;
    return QDir(ASeed).exists() && CopyRegistrySeed(ASeed, registry, AHome.path());
}

bool save(QWidget& AWidget, const QDir& AOut, const QString& AName)
{
    AWidget.show();
    QApplication::processEvents();
    const QString path = AOut.filePath(AName + QStringLiteral(".png"));
    if (!AWidget.grab().save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lingrove"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the program's windows to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Registry seed folder."),
                                  QStringLiteral("folder"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder of the PNG files."),
                                 QStringLiteral("folder"), QStringLiteral("build/shots"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("Screen resolution to scale to."),
                                 QStringLiteral("pixels-per-inch"), QStringLiteral("96"));
    const QCommandLineOption session(QStringLiteral("open"), QStringLiteral("Projects to open as a session."),
                                     QStringLiteral("projects"));
    parser.addOptions({seed, out, dpi, session});
    parser.process(app);
    SetScreenPixelsPerInch(parser.value(dpi).toInt());

    const QTemporaryDir home;
    if (!home.isValid() || !copySeed(parser.value(seed), home)) {
        std::fprintf(stderr, "appshots: cannot copy the registry seed\n");
        return 1;
    }
    // Nothing of the shots reaches the registry.
    platform::registry::setWritingEnabled(false);
    const QDir outFolder(parser.value(out));
    QDir().mkpath(outFolder.path());

    const TQZMainFunctions mainFunctions;
    const TDM dataModule;
    bool saved = true;
    {
        TFrmMain main;
        main.setWindowState(Qt::WindowNoState);
        main.resize(1280, 760);
        saved &= save(main, outFolder, QStringLiteral("start-page"));

        main.FDeeplPluginVisible = true;
        main.ShowPlugin(true);
        main.Report(nullptr, QStringLiteral("<h3>Synchronization</h3><p>3 topics copied, 1 deleted.</p>"),
                    true);
        main.ShowReport(true);
        saved &= save(main, outFolder, QStringLiteral("side-panels"));

        TFrmAbout about(&main);
        saved &= save(about, outFolder, QStringLiteral("about"));

        TFrmPreferences preferences(&main);
        preferences.InitSettings(*UserSettings);
        saved &= save(preferences, outFolder, QStringLiteral("preferences"));

        TBugReportForm report(&main);
        report.SetExceptionDescription(
            std::make_exception_ptr(std::runtime_error("List index out of bounds (3)")), true);
        saved &= save(report, outFolder, QStringLiteral("error-report"));

        if (parser.isSet(session)) {
            const QStringList projects = parser.value(session).split(u',');
            main.CreateAndGotoSession(QStringLiteral("Session"), projects,
                                      QList<bool>(projects.size(), false), QString());
            saved &= save(main, outFolder, QStringLiteral("session"));
        }
    }
    return saved ? 0 : 1;
}
