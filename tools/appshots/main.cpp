// appshots [--seed FOLDER] [--out FOLDER] [--dpi N] [--open PROJECT,PROJECT[,PROJECT]] [--session]:
// opens the program's windows on a copy of a registry seed (a folder of ".reg" files; "@DIR@" in
// them stands for a temporary folder) and draws each to a PNG file: the start page, the main
// window with its side panels, the about box, the preferences, the copy confirmation, the
// synchronize dialog, the version-conflict dialog of a re-read, the time-stamp reset, the find
// window, the language dialog, the error report, the font and paragraph dialogs, with --open the
// session of those projects and with --session the demonstration master and translation
// ("session.png", "topic-editor.png" with a changed topic in the editor below the tree, and
// "generic-editor.png" with a baggage page in the generic editor; "topic-editor-menu.png" with
// the editor's pop-up menu and "topic-hint.png" with a link's hint and its target's preview), and
// with --deepl the DeepL panel, its glossary dialog and the bulk translation against a fake service,
// with --memo the HTML editor on a coloured script ("memo-html.png"), and with --object-dialogs
// the topic editor's object edit dialogs on the object dialogs' fixture, and with --vcs the
// version-control status window over a tool's command file ("version-control-status.png"), the
// diff window and the Subversion windows ("svn-status.png", "svn-file-update.png", "svn-login.png",
// "svn-server-trust.png") and the TFS login prompt ("tfs-login.png").
#include "app/SessionsListModel.h"
#include "app/uAbout.h"
#include "app/uBugReport.h"
#include "app/uChangeLanguage.h"
#include "app/uConfirm.h"
#include "app/uExport.h"
#include "app/uFind.h"
#include "app/uImport.h"
#include "app/uMain.h"
#include "app/uPreferences.h"
#include "app/uRereadSync.h"
#include "app/uResetTimestamp.h"
#include "app/uSynchronize.h"
#include "editor/topic/uFontStyle.h"
#include "editor/topic/uParaStyle.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "editor/topic/uTopicHintWindow.h"
#include "gfx/ScreenDPI.h"
#include "platform/registry/Registry.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZFontNameList.h"
#include "shell/QZMainFunctions.h"
#include "shell/QZUserRegSettings.h"
#include "shell/QZWindowConventions.h"
#include "shell/uDM.h"
#include "tests/support/DemoProjects.h"
#include "tests/support/RegistrySeed.h"
#include "tests/support/TocConflictScenario.h"
#include "tools/appshots/DeepLShots.h"
#include "tools/appshots/DiffingEditorShots.h"
#include "tools/appshots/MemoShots.h"
#include "tools/appshots/ObjectDialogShots.h"
#include "tools/appshots/SvnShots.h"
#include "tools/appshots/TfsShots.h"
#include "tools/appshots/VersionControlShots.h"
#include "topic/QZTopicStartup.h"
#include "topic/view/QZRichView.h"
#include "vcs/QZVersionControlInstall.h"
#include "vcs/ui/QZSvnWindowsInstall.h"
#include "vcs/ui/TFSLoginPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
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

// A window with a popup of its own drawn where the popup stands on the screen.
bool saveWithPopup(QWidget& AWindow, QWidget& APopup, const QDir& AOut, const QString& AName)
{
    QApplication::processEvents();
    QPixmap shot = AWindow.grab();
    QPainter painter(&shot);
    painter.drawPixmap(AWindow.mapFromGlobal(APopup.mapToGlobal(QPoint())), APopup.grab());
    painter.end();
    const QString path = AOut.filePath(AName + QStringLiteral(".png"));
    if (!shot.save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The pop-up menu over the master's second paragraph, then the hint of its first link with
// the preview of the link's target.
bool saveTopicEditorPopups(TFrmMain& AMain, const QDir& AOut)
{
    auto* editor = AMain.findChild<TFrmTopicEditor*>();
    if (!editor)
        return false;
    TQZRichView& master = *editor->EditorFromSide(0)->TEXT;
    const rv::TCustomRVData& data = master.RVData();
    int link = -1;
    for (int itemNo = 0; itemNo < data.ItemCount() && link < 0; ++itemNo) {
        if (data.GetItem(itemNo).IsText() && !data.GetItem(itemNo).Tag.isEmpty())
            link = itemNo;
    }
    if (link < 0)
        return false;
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&master, &focus);
    master.SetSelectionBounds(link, 1, link, 1);
    const QRect linkRect = master.GetItemClientRect(data, link);
    editor->popText->popup(master.viewport()->mapToGlobal(linkRect.bottomLeft()));
    const bool menuSaved = saveWithPopup(AMain, *editor->popText, AOut, QStringLiteral("topic-editor-menu"));
    editor->popText->hide();

    UserSettings->EditorShowTopicPreview = true;
    QString hint;
    editor->RichviewItemHint(master, &data, link, hint);
    auto& window = dynamic_cast<TTopicHintWindow&>(master.HintPopup());
    window.ActivateHint(master.viewport()->mapToGlobal(linkRect.center()), hint);
    window.PreviewTimerTimer();
    const bool hintSaved = saveWithPopup(AMain, window, AOut, QStringLiteral("topic-hint"));
    window.HideHint();
    return menuSaved && hintSaved;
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
    if (!save(AMain, AOut, QStringLiteral("topic-editor")) || !saveTopicEditorPopups(AMain, AOut))
        return false;
    session->SetExpanded(model.rootBaggage, true, true);
    session->EditorCommand(QStringLiteral("BAGGAGE:readme.htm"));
    QApplication::processEvents();
    return save(AMain, AOut, QStringLiteral("generic-editor"));
}

// The dialog as the refresh of a translation shows it when its table of contents changed on
// disk over an unsaved local move.
bool saveRereadSync(QWidget& AOwner, const QDir& AOut)
{
    const TDemoProjects demo;
    TSessionModel model;
    model.SetColumnCount(2);
    model.SetIsUpdating(true);
    model.OpenProject(0, demo.ProjectFile(QStringLiteral("manual_en")), false);
    model.OpenProject(1, demo.ProjectFile(QStringLiteral("manual_de")), false);
    model.SetIsUpdating(false);
    if (!model.GetDAL(1))
        return false;
    toc_conflict::MoveLocally(*model.GetDAL(1));
    if (!toc_conflict::SaveOtherUsersVersion(demo.ProjectFile(QStringLiteral("manual_de"))))
        return false;
    bool saved = false;
    model.ConflictStep.OnResolve = [&](TTocConflicts& AConflicts) {
        TFrmRereadSync dialog(&AOwner, AConflicts);
        saved = save(dialog, AOut, QStringLiteral("Resolve Version Conflicts"));
        return false;
    };
    model.UpdateSide(1);
    return saved;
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
    // Documents measure as the program's do.
    InitializeTopicUnit();
    InstallVersionControlServices();
    InstallSvnWindows();
    InstallTFSLoginPrompt();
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
    // Listed for the help only: the flag left the arguments above.
    const QCommandLineOption demo(
        QStringLiteral("session"),
        QStringLiteral("Open the demonstration master and translation as a session."));
    const QCommandLineOption deepl(
        QStringLiteral("deepl"),
        QStringLiteral("Draw the DeepL panel and its dialogs against a fake service."));
    const QCommandLineOption memo(QStringLiteral("memo"),
                                  QStringLiteral("Draw the HTML editor with a coloured script."));
    const QCommandLineOption objectDialogs(
        QStringLiteral("object-dialogs"),
        QStringLiteral("Draw the object edit dialogs of the topic editor."));
    const QCommandLineOption vcs(
        QStringLiteral("vcs"), QStringLiteral("Draw the version-control status window over a command file."));
    parser.addOptions({seed, out, dpi, session, demo, deepl, memo, objectDialogs, vcs});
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
        main.resize(ScaleToScreenDPI(1280), ScaleToScreenDPI(760));
        saved &= save(main, outFolder, QStringLiteral("start-page"));

        main.SetDeeplPluginVisible(true);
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
        main.SessionsSelection()->setCurrentIndex(
            main.SessionsModel()
                ->match(main.SessionsModel()->index(0, 0), Qt::DisplayRole,
                        QStringLiteral("New Language Sibling"), 1, Qt::MatchExactly | Qt::MatchRecursive)
                .value(0),
            QItemSelectionModel::ClearAndSelect);
        auto* master = main.findChild<QLineEdit*>(QStringLiteral("edNewSiblingSource"));
        master->setText(siblingDemo.ProjectFile(QStringLiteral("manual_en")));
        Q_EMIT master->editingFinished();
        auto* siblingLanguage = main.findChild<QComboBox*>(QStringLiteral("cbNewSiblingTargetLang"));
        siblingLanguage->setCurrentIndex(siblingLanguage->findData(1031u));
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
        saved &= saveRereadSync(main, outFolder);

        TFrmFontStyle fontStyle(&main);
        fontStyle.SetFontList(FontNameList());
        rv::TFontInfo font;
        font.FontName = QStringLiteral("DejaVu Sans");
        font.Size = 14;
        font.Style = {rv::fsBold};
        fontStyle.LoadStyle(font, nullptr);
        saved &= save(fontStyle, outFolder, QStringLiteral("Font"));

        TFrmParaStyle paraStyle(&main);
        rv::TParaInfo para;
        para.LeftIndent = 2160;
        para.FirstIndent = -720;
        para.SpaceAfter = 120;
        para.LineSpacing = 115;
        paraStyle.LoadStyle(para);
        saved &= save(paraStyle, outFolder, QStringLiteral("Paragraph"));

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
        if (parser.isSet(deepl))
            saved &= SaveBulkTranslateShot(main, home.filePath(QStringLiteral("bulk")), outFolder);
        if (demoSession) {
            main.ShowReport(false);
            main.ShowPlugin(false);
            main.SetDeeplPluginVisible(false);
            main.resize(ScaleToScreenDPI(1280), ScaleToScreenDPI(1080));
            saved &= saveDemoSession(main, home, outFolder);
        }
    }
    if (parser.isSet(deepl))
        saved &= SaveDeepLShots(outFolder);
    if (parser.isSet(memo))
        saved &= SaveMemoShots(outFolder);
    if (parser.isSet(vcs)) {
        saved &= SaveVersionControlShots(outFolder);
        saved &= SaveDiffingEditorShots(outFolder);
        saved &= SaveSvnShots(outFolder);
        saved &= SaveTfsShots(outFolder);
    }
    if (parser.isSet(objectDialogs)) {
        // The main window that kept the program's window conventions is gone by now.
        const TQZWindowConventions conventions;
        saved &= SaveObjectDialogShots(outFolder);
    }
    return saved ? 0 : 1;
}
