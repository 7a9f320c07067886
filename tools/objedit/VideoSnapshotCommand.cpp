/*
 * Runs the snapshot command. It checks the arguments and the file, then sets up the media player
 * inside an ActiveX host with controls hidden and autoplay off. It waits for the player to report
 * a duration, seeks to the requested time and plays until a frame at or past that time is shown.
 * It then pauses, takes the host's Snapshot image, saves it and prints its size and centre colour.
 * QTest::qWaitFor keeps the event loop running while it waits. Exit codes are 2 for bad usage, 1
 * for any failure and 0 for success.
 */
#include "tools/objedit/VideoSnapshotCommand.h"

#include "controls/TActiveXHost.h"
#include "controls/TQZMediaPlayer.h"
#include "platform/fs/FileSystem.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QTextStream>

namespace {

// Decoding starts in a separate pipeline; a slow machine gets plenty of time.
constexpr int kTimeoutMs = 20000;

} // namespace

int RunVideoSnapshot(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr)
{
    bool isNumber = false;
    // Only exactly three arguments parse the time. With any other count isNumber stays false, so
    // the usage text is printed.
    const double seconds = AArguments.size() == 3 ? AArguments[1].toDouble(&isNumber) : 0;
    if (!isNumber || seconds < 0) {
        AErr << "usage: objedit snapshot VIDEO SECONDS OUT.png\n";
        return 2;
    }
    if (!platform::fs::isFile(AArguments[0])) {
        AErr << "No such file: " << AArguments[0] << "\n";
        return 1;
    }
    TQZMediaPlayer::Register();
    // Made by class id and set up as the snapshot window sets up the media player.
    TActiveXHost host(nullptr, QUuid::fromString(QLatin1String("{22d6f312-b0f6-11d0-94ab-0080c74c7e95}")));
    auto* player = static_cast<TQZMediaPlayer*>(host.Control());
    host.SetPropertyValue(QStringLiteral("showcontrols"), false);
    host.SetPropertyValue(QStringLiteral("AutoPlay"), false);
    host.SetPropertyValue(QStringLiteral("FileName"), AArguments[0]);
    const auto failed = [&] {
        return !player->ErrorString().isEmpty();
    };
    // A known duration means the file opened. Running out of time with no error string is reported
    // as "not a video".
    if (!QTest::qWaitFor([&] { return player->Duration() > 0 || failed(); }, kTimeoutMs) || failed()) {
        AErr << AArguments[0] << ": " << (failed() ? player->ErrorString() : QStringLiteral("not a video"))
             << "\n";
        return 1;
    }
    // A time past the end shows the last frame.
    const qint64 position = std::min(qint64(seconds * 1000), player->Duration() - 1);
    // A video of 10,000 ms asked for 2.5 seconds seeks to 2500; asked for 30 seconds it seeks to
    // 9999.
    player->SetPosition(position);
    host.InvokeMethod(QStringLiteral("Play"));
    const bool shown = QTest::qWaitFor(
        [&] {
            // The wait ends when a frame at or past the target is shown, or when playback stopped
            // after some frame was shown, or when an error was set.
            return player->FramePosition() >= position ||
                   (player->FramePosition() >= 0 && !player->Playing()) || failed();
        },
        kTimeoutMs);
    // Playback is paused whether or not the wait succeeded, before the error check and the
    // snapshot.
    player->Pause();
    if (failed()) {
        AErr << AArguments[0] << ": " << player->ErrorString() << "\n";
        return 1;
    }
    const QImage frame = qvariant_cast<QImage>(host.InvokeMethod(QStringLiteral("Snapshot")));
    // A false shown means the wait timed out before any of its conditions held.
    if (!shown || frame.isNull()) {
        AErr << "No frame decoded from " << AArguments[0] << "\n";
        return 1;
    }
    if (!frame.save(AArguments[2])) {
        AErr << "Cannot write " << AArguments[2] << "\n";
        return 1;
    }
    AOut << "frame " << frame.width() << "x" << frame.height() << " centre "
         << QColor(frame.pixel(frame.width() / 2, frame.height() / 2)).name() << "\n";
    return 0;
}
