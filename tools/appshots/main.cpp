// appshots [--seed FOLDER] [--out FOLDER] [--dpi N] [--open PROJECT,PROJECT[,PROJECT]] [--session]:
// opens the program's windows on a copy of a registry seed (a folder of ".reg" files; "@DIR@" in
// them stands for a temporary folder) and draws each to a PNG file: the start page, the main
// window with its side panels, the about box, the preferences, the copy confirmation, the
// synchronize dialog, the time-stamp reset, the find window, the language dialog, the error
// report, with --open the session of those projects and with --session the demonstration
// master and translation
// ("session.png", "topic-editor.png" with a changed topic in the editor below the tree, and
// "generic-editor.png" with a baggage page in the generic editor).
#include "app/uAbout.h"
#include "app/uBugReport.h"
#include "app/uChangeLanguage.h"
#include "app/uConfirm.h"
#include "app/uExport.h"
#include "app/uFind.h"
#include "app/uImport.h"
#include "app/uMain.h"
#include "app/uPreferences.h"
#include "app/uResetTimestamp.h"
#include "app/uSynchronize.h"
#include "gfx/ScreenDPI.h"
#include "platform/registry/Registry.h"
#include "shell/QZMainFunctions.h"
#include "shell/QZUserRegSettings.h"
#include "shell/uDM.h"
#include "tests/support/DemoProjects.h"
#include "tests/support/RegistrySeed.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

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

// The master and its translation of the demonstration projects, with the sections that show
// their differences open and a changed topic focused.
bool saveDemoSession(TFrmMain& AMain, const QTemporaryDir& AHome, const QDir& AOut)
{
    const QString folder = AHome.filePath(QStringLiteral("demo"));
    if (!TDemoProjects::CopyTo(folder))
        return false;
    for (const char* side : {"manual_en", "manual_de"}) {
        QFile page(folder + u'/' + QLatin1String(side) + QStringLiteral("/baggage/readme.htm"));
        if (!page.open(QIODevice::WriteOnly))
            return false;
        page.write(
            "<!-- Shown beside the help -->\n<html>\n  <body class=\"note\">\n    <p>Harbor Notes &amp; "
            "more</p>\n  </body>\n</html>\n");
    }
    const QStringList projects = {folder + QStringLiteral("/manual_en/manual_en.qzxp"),
                                  folder + QStringLiteral("/manual_de/manual_de.qzxp")};
    AMain.CreateAndGotoSession(QStringLiteral("manual_en.qzxp <--> manual_de.qzxp"), projects, {false, false},
                               QString());
    TFrmSession* session = AMain.CurrentSession();
    TSessionModel& model = session->Model();
    session->SetExpanded(model.rootTOC, true, true);
    session->SetExpanded(model.rootTopics, true, true);
    session->SetExpanded(model.rootConfig, true, false);
    session->SetExpanded(model.GetNodeID(model.rootConfig, QStringLiteral("Text Styles"), -1), true, true);
    session->EditorCommand(QStringLiteral("TOPICS:settings"));
    session->SetCurrentSide(1);
    session->ShowPreview(true, 200);
    if (!save(AMain, AOut, QStringLiteral("session")))
        return false;
    session->EditorCommand(QStringLiteral("TOPICS:intro"));
    session->ShowPreview(true, AMain.height() * 2 / 3);
    QApplication::processEvents();
    if (!save(AMain, AOut, QStringLiteral("topic-editor")))
        return false;
    session->SetExpanded(model.rootBaggage, true, true);
    session->EditorCommand(QStringLiteral("BAGGAGE:readme.htm"));
    QApplication::processEvents();
    return save(AMain, AOut, QStringLiteral("generic-editor"));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt takes "--session" and the argument after it for session management, so the flag
    // leaves the argument list before the application sees it.
    std::vector<char*> arguments(argv, argv + argc);
    const auto demoFlag = std::find_if(arguments.begin(), arguments.end(), [](const char* AArgument) {
        return std::strcmp(AArgument, "--session") == 0;
    });
    const bool demoSession = demoFlag != arguments.end();
    if (demoSession)
        arguments.erase(demoFlag);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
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

        TFrmExport exportDialog(&main);
        exportDialog.edFilename->setText(
            QStringLiteral("/home/anna/Manual_DE-DE/manual_TranslationPackage.zip"));
        saved &= save(exportDialog, outFolder, QStringLiteral("export-translation"));
        TFrmImport importDialog(&main);
        importDialog.edFilename->setText(
            QStringLiteral("/home/anna/Manual_DE-DE/manual_TranslationPackage.zip"));
        saved &= save(importDialog, outFolder, QStringLiteral("import-translation"));

        // The master of the demonstration projects has no "TIDYXML" value.
        const TDemoProjects siblingDemo;
        main.pgSessions->setCurrentIndex(1);
        main.edNewSiblingSource->setText(siblingDemo.ProjectFile(QStringLiteral("manual_en")));
        Q_EMIT main.edNewSiblingSource->editingFinished();
        main.cbNewSiblingTargetLang->setCurrentIndex(main.cbNewSiblingTargetLang->findData(1031u));
        saved &= save(main, outFolder, QStringLiteral("new-language-sibling"));

        TFrmAbout about(&main);
        saved &= save(about, outFolder, QStringLiteral("about"));

        TFrmPreferences preferences(&main);
        preferences.InitSettings(*UserSettings);
        saved &= save(preferences, outFolder, QStringLiteral("preferences"));

        TFrmConfirm confirm(&main);
        confirm.Init(ckCopy, 0, 2, {coApplyTranslateOnCopy},
                     QStringLiteral("Copy 7 selected entries to the right pane?"));
        confirm.Warning(confirm.pnlWarnNewer, true);
        confirm.Warning(confirm.pnlWarnProtected, true);
        saved &= save(confirm, outFolder, QStringLiteral("Confirm"));

        TFrmSynchronize synchronize(&main);
        synchronize.Init(2, 3, {coSyncTOC, coSyncTopics, coSyncBaggage, coSyncStyles, coSyncVariables});
        saved &= save(synchronize, outFolder, QStringLiteral("Synchronize"));

        TFrmResetTimestamp reset(&main);
        reset.ShowColumns(3, true);
        saved &= save(reset, outFolder, QStringLiteral("Reset Timestamps"));

        TFrmFind& find = TFrmFind::CreateInstance(&main);
        find.edFindText->setText(QStringLiteral("Installation"));
        saved &= save(find, outFolder, QStringLiteral("Find"));
        find.close();

        TFrmChangeLanguage language(&main);
        language.SelectLanguage(1031);
        language.SelectCharset(0);
        saved &= save(language, outFolder, QStringLiteral("Change Project Language"));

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
        if (demoSession) {
            main.ShowReport(false);
            main.ShowPlugin(false);
            main.FDeeplPluginVisible = false;
            main.resize(1280, 1080);
            saved &= saveDemoSession(main, home, outFolder);
        }
    }
    return saved ? 0 : 1;
}
