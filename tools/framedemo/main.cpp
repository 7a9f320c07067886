// framedemo [--kind small|extended] [--spinner] [--dpi N] [--delay MS] [--grab PNG]:
// runs pretend work over a list of topics with the progress box laid over the list. With
// --grab the window is drawn to a PNG once the box shows some progress, and the program ends.
#include "core/ui/QZAsyncUtils.h"
#include "core/ui/ScreenCursorHook.h"
#include "gfx/ScreenDPI.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QListWidget>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

// With 20 steps of 150 ms, the pretend work lasts about three seconds once the box's delay has
// passed.
constexpr int kSteps = 20;
constexpr int kStepMs = 150;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the progress box over a list while work runs."));
    parser.addHelpOption();
    const QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("small or extended."),
                                  QStringLiteral("kind"), QStringLiteral("small"));
    const QCommandLineOption spinner(QStringLiteral("spinner"), QStringLiteral("Shows the spinner."));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Screen resolution to scale the box to."),
                                 QStringLiteral("pixels-per-inch"), QStringLiteral("96"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Milliseconds before the box shows."), QStringLiteral("ms"),
                                   QStringLiteral("0"));
    const QCommandLineOption grab(QStringLiteral("grab"),
                                  QStringLiteral("Draws the window to a PNG file and ends."),
                                  QStringLiteral("file"));
    parser.addOptions({kind, spinner, dpi, delay, grab});
    parser.process(app);
    if (parser.value(kind) != QLatin1String("small") && parser.value(kind) != QLatin1String("extended"))
        parser.showHelp(2);

    InstallScreenCursorHook();
    // The resolution is set before the window is sized, so that ScaleToScreenDPI below uses it for
    // the 640x420 size.
    SetScreenPixelsPerInch(parser.value(dpi).toInt());
    QListWidget topics;
    topics.setWindowTitle(QStringLiteral("framedemo"));
    for (int index = 1; index <= 60; ++index)
        topics.addItem(QStringLiteral("Topic %1: Getting started with chapter %1").arg(index));
    topics.resize(ScaleToScreenDPI(640), ScaleToScreenDPI(420));
    topics.show();

    TQZAsyncAwaitHelper helper(&topics);
    // The grab timer sets stop and the work loop reads it, so it is atomic. It lets the run end
    // without waiting out all twenty steps.
    std::atomic<bool> stop = false;
    int result = 0;
    const TProgressKind progressKind = parser.value(kind) == QLatin1String("extended") ? pkExtended : pkSmall;
    // AsyncAwait is started from a zero-delay timer, so it begins only once the event loop runs
    // and the list is shown. The first lambda sets the box up, the second does the work, and the
    // last one quits the application, which makes app.exec() return. The --delay value is passed
    // through as milliseconds.
    QTimer::singleShot(0, &topics, [&] {
        helper.AsyncAwait(
            [&] {
                helper.ShowSpinner(parser.isSet(spinner));
                helper.SetProgressKind(progressKind);
                helper.SetActiveProgressLabel(QStringLiteral("Comparing the projects"));
            },
            [&] {
                // Checking stop ends the steps early once the window has been grabbed.
                for (int step = 1; step <= kSteps && !stop; ++step) {
                    helper.AddStatusText(QStringLiteral("Reading topic %1 of %2").arg(step).arg(kSteps));
                    QThread::msleep(kStepMs);
                }
            },
            [&] { app.quit(); }, parser.value(delay).toInt(), true, false);
    });
    if (parser.isSet(grab)) {
        // The grab waits for the box's delay plus five steps (750 ms), so the box shows some
        // progress when the window is drawn. If saving fails, the exit status becomes 1.
        QTimer::singleShot(parser.value(delay).toInt() + 5 * kStepMs, &topics, [&] {
            if (!topics.grab().save(parser.value(grab), "PNG"))
                result = 1;
            stop = true;
        });
    }
    app.exec();
    return result;
}
