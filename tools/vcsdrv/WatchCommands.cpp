/*
 * Provides two small commands. watch runs a file-monitor thread on a mask and prints each reported
 * change, waiting in the application's event loop until its time limit or the end of standard
 * input. dropbox prints the sync status text of one file.
 */
#include "tools/vcsdrv/Command.h"

#include "vcs/Dropbox.h"
#include "vcs/QZFileMonitorThread.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

namespace {

// Prints "<action> <full name>" per change until standard input ends, or for --for MS.
int RunWatch(const QStringList& AArguments, QTextStream& out, QTextStream& err)
{
    QStringList arguments = AArguments;
    const QString forMs = TakeOption(arguments, QStringLiteral("--for"));
    if (arguments.size() != 1) {
        err << "usage: vcsdrv watch MASK [--for MS]\n";
        return 2;
    }
    // Every notify filter is requested, so any kind of change is reported.
    const TQZDirectoryWatchNotifyFilters everything{qznfFilename, qznfDirname,   qznfAttribute,
                                                    qznfSize,     qznfLastWrite, qznfSecurity};
    TQZFileMonitorThread watch(
        arguments.first(), everything,
        [&out](TQZFileMonitorThread*, const QString& AFileName, quint32 AMode) {
            // The mode prints as its raw number, followed by the full name.
            out << AMode << ' ' << AFileName << '\n';
            out.flush();
        },
        true);
    watch.SetOnOverflow([&out](TQZFileMonitorThread*) {
        out << "overflow\n";
        out.flush();
    });
    if (!watch.Running()) {
        err << "vcsdrv: the folder of " << arguments.first() << " cannot be watched\n";
        return 1;
    }
    // "watching" goes to standard error and is flushed, so a script can wait for it before making
    // changes.
    err << "watching\n";
    err.flush();
    std::unique_ptr<QSocketNotifier> input;
    // With --for, the loop quits after that many milliseconds. Otherwise it quits once a read of
    // standard input returns end of file or an error. The notifier is disabled first so it stops
    // firing.
    if (!forMs.isNull()) {
        QTimer::singleShot(forMs.toInt(), QCoreApplication::instance(), &QCoreApplication::quit);
    } else {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, [&input] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0) {
                input->setEnabled(false);
                QCoreApplication::quit();
            }
        });
    }
    QCoreApplication::exec();
    // The monitor is stopped only after the event loop has returned.
    watch.Stop();
    return 0;
}

int RunDropbox(const QStringList& AArguments, QTextStream& out, QTextStream&)
{
    out << TDropbox::StatusToStr(TDropbox::GetStatus(AArguments.first())) << '\n';
    return 0;
}

// watch takes the mask plus an optional --for MS, hence 1 to 3 arguments.
const Command kWatchCommands[] = {
    {"watch", "MASK [--for MS]", 1, 3, RunWatch},
    {"dropbox", "FILE", 1, 1, RunDropbox},
};

} // namespace

std::span<const Command> WatchCommands()
{
    return kWatchCommands;
}
