// shelldemo [--show question|message|progress] [--dpi N] [--grab PNG]: shows a task dialog with
// command links, a warning message or the progress window over a main window while pretend
// work runs. With --grab the dialog is drawn to a PNG once it shows, and the program ends.
#include "core/QZHooks.h"
#include "gfx/ScreenDPI.h"
#include "shell/QZMessageHooks.h"
#include "shell/TaskDialog.h"
#include "shell/uShowProgress.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// The pretend work lasts 40 ticks of 100 ms, about 4 s; the progress grab waits half of that, 2000
// ms.
constexpr int kSteps = 40;
constexpr int kStepMs = 100;

void fillQuestion(TaskDialog& dialog)
{
    dialog.SetCaption(QStringLiteral("Add file to project"));
    dialog.SetIcon(tdiQuestion);
    dialog.SetText(
        QStringLiteral("The folder of this file is not in the search path of the help project.\\n\\n"
                       "You can either copy this file to the project folder or, alternatively, add the "
                       "file folder to the search list."));
    dialog.AddButton(QStringLiteral("Copy file\\nCopies the file to the first folder of the search path"));
    dialog.AddButton(QStringLiteral(
        "Add folder to list\\nAdds the folder of this image to the search path of this project"));
    dialog.AddButton(QStringLiteral("Cancel\\nDo not insert image"));
    dialog.SetDetails(QStringLiteral("/home/writer/pictures/overview.png"));
}

void fillMessage(TaskDialog& dialog)
{
    dialog.SetIcon(TaskDialog::IconForKind(QZKindWarning));
    dialog.SetText(QStringLiteral("File \"topics/intro.xml\" could not be deleted.\\nReason: it is locked by "
                                  "another user."));
    dialog.AddButton(QStringLiteral("OK"));
}

// Pretend work that reports through the long-operation hooks, as the lower layers do.
void runPretendWork(QApplication& app)
{
    // Starts a long operation through the hooks, then advances one step on each timer tick. The
    // step counter lives on the heap because the lambda outlives this function, and it is deleted
    // when the work ends.
    DoStartLongOperation(nullptr, true);
    auto* step = new int(0);
    auto* timer = new QTimer(&app);
    QObject::connect(timer, &QTimer::timeout, &app, [step, timer, &app] {
        bool proceed = true;
        DoShowProgressPos(nullptr, QStringLiteral("Synchronizing topics"),
                          QStringLiteral("topics/chapter-%1/getting-started.xml").arg(*step + 1), proceed,
                          kSteps, *step + 1);
        // Keeps going while fewer than kSteps ticks are done and proceed is still true after the
        // report. The last tick reports 40 of 40 before stopping.
        if (++*step < kSteps && proceed)
            return;
        timer->stop();
        DoEndLongOperation(nullptr);
        delete step;
        // Quitting ends the event loop that main started for the progress demo.
        app.quit();
    });
    timer->start(kStepMs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("shelldemo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the shell's task dialogs and progress window."));
    parser.addHelpOption();
    const QCommandLineOption show(QStringLiteral("show"), QStringLiteral("question, message or progress."),
                                  QStringLiteral("what"), QStringLiteral("question"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("Screen resolution to scale to."),
                                 QStringLiteral("pixels-per-inch"), QStringLiteral("96"));
    const QCommandLineOption grab(QStringLiteral("grab"),
                                  QStringLiteral("Draws the dialog to a PNG file and ends."),
                                  QStringLiteral("file"));
    parser.addOptions({show, dpi, grab});
    parser.process(app);
    const QString what = parser.value(show);
    // Any other value prints the help and exits with code 2.
    if (what != QLatin1String("question") && what != QLatin1String("message") &&
        what != QLatin1String("progress"))
        parser.showHelp(2);
    // A value that is not a number gives toInt's 0.
    SetScreenPixelsPerInch(parser.value(dpi).toInt());
    QZAskQuestionHook = AppAskQuestion;

    int result = 0;
    // Without --grab this does nothing. With it, the widget is asked for only when the timer fires
    // after delayMs, so a window created meanwhile is found, and then it is saved as PNG. A
    // missing widget or a failed save sets result to 1, and the event loop is ended with result.
    const auto grabAfter = [&](int delayMs, const std::function<QWidget*()>& widget) {
        if (!parser.isSet(grab))
            return;
        // widget is copied into the lambda because the reference parameter is gone once grabAfter
        // returns; parser, result and app live in main.
        QTimer::singleShot(delayMs, &app, [&, widget] {
            QWidget* shown = widget();
            if (!shown || !shown->grab().save(parser.value(grab), "PNG"))
                result = 1;
            app.exit(result);
        });
    };

    if (what == QLatin1String("progress")) {
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("shelldemo"));
        main.setCentralWidget(
            new QLabel(QStringLiteral("The main window, blocked while the work runs."), &main));
        main.resize(640, 420);
        main.show();
        // The hooks are installed before runPretendWork, so its start and progress reports go
        // through them.
        InstallLongOperationHooks();
        runPretendWork(app);
        grabAfter(kStepMs * kSteps / 2, [] { return ProgressWindow(); });
        app.exec();
        return result;
    }

    TaskDialog dialog;
    // Only question or message reach this point, since progress returned above and other values
    // were rejected.
    what == QLatin1String("question") ? fillQuestion(dialog) : fillMessage(dialog);
    grabAfter(300, [&dialog] { return &dialog; });
    const int chosen = dialog.Execute();
    // The chosen button number goes to stdout only when nothing is grabbed.
    if (!parser.isSet(grab))
        std::printf("button %d\n", chosen);
    return result;
}
