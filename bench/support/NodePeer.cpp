/*
 * Runs node with the script and the run count once per iteration, writes the input to its standard
 * input and takes the first space-separated field of its trimmed output as milliseconds. Missing
 * node, a non-zero exit or an unreadable number skips the benchmark with node's error text.
 */
#include "bench/support/NodePeer.h"

#include <QProcess>
#include <QStandardPaths>

void RunNodePeer(benchmark::State& AState, const char* AScript, const QByteArray& AInput, int ARuns)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        AState.SkipWithError("node is not installed (scripts/install-deps)");
        return;
    }
    for (auto _ : AState) {
        QProcess process;
        process.start(node, {QString::fromUtf8(AScript), QString::number(ARuns)});
        process.write(AInput);
        // Closing standard input lets the script see the end of its input.
        process.closeWriteChannel();
        process.waitForFinished(-1);
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        bool ok = false;
        const double milliseconds = fields.value(0).toDouble(&ok);
        if (process.exitCode() != 0 || !ok) {
            AState.SkipWithError(process.readAllStandardError().constData());
            return;
        }
        // SetIterationTime takes seconds, hence the division.
        AState.SetIterationTime(milliseconds / 1000.0);
    }
}
