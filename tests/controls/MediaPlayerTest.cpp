/*
 * Runs the media player control inside the ActiveX host. Two class ids give the player with its
 * methods, events and properties, while kRealPlayer gives the placeholder. The colour-bar clip is
 * played until a frame arrives, and both its snapshot and the painted host are checked by pixel.
 * Remote and missing files are refused. Host tests call Register first, and every wait is bounded
 * by kTimeoutMs.
 */
#include "controls/TActiveXHost.h"
#include "controls/TQZMediaPlayer.h"
#include "controls/TVideoPlaceholderPlayer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QUuid kMediaPlayer = QUuid::fromString(QLatin1String("{22d6f312-b0f6-11d0-94ab-0080c74c7e95}"));
const QUuid kQuickTime = QUuid::fromString(QLatin1String("{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}"));
const QUuid kRealPlayer = QUuid::fromString(QLatin1String("{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}"));

// The decoder runs in its own pipeline; a loaded machine gets plenty of time.
constexpr int kTimeoutMs = 30000;

const QString kBars = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/video/bars.webm");

// Each channel may differ by up to 16 from the expected value, so slightly drifted decoded colours
// still match; a pixel of 200, 185, 191 counts as near 191, 191, 191.
bool Near(QRgb AColour, int ARed, int AGreen, int ABlue)
{
    return std::abs(qRed(AColour) - ARed) <= 16 && std::abs(qGreen(AColour) - AGreen) <= 16 &&
           std::abs(qBlue(AColour) - ABlue) <= 16;
}

} // namespace

TEST(TQZMediaPlayer, TakesTheLocalPlayersClassIdsOnly)
{
    TQZMediaPlayer::Register();
    for (const QUuid& id : {kMediaPlayer, kQuickTime}) {
        TActiveXHost host(nullptr, id);
        EXPECT_NE(qobject_cast<TQZMediaPlayer*>(host.Control()), nullptr);
        EXPECT_TRUE(host.Methods().contains(QStringLiteral("Snapshot")));
        EXPECT_TRUE(host.Methods().contains(QStringLiteral("DoPlay")));
        EXPECT_TRUE(host.Events().contains(QStringLiteral("PlayStateChange")));
        EXPECT_TRUE(host.Properties().contains(QStringLiteral("showcontrols")));
    }
    // The third id is not taken by the player and gives the placeholder instead.
    TActiveXHost realPlayer(nullptr, kRealPlayer);
    EXPECT_NE(qobject_cast<TVideoPlaceholderPlayer*>(realPlayer.Control()), nullptr);
}

TEST(TQZMediaPlayer, PlaysTheBarsAndTakesAndPaintsTheFrameItShows)
{
    TQZMediaPlayer::Register();
    TActiveXHost host(nullptr, kMediaPlayer);
    host.resize(320, 240);
    auto* player = static_cast<TQZMediaPlayer*>(host.Control());
    QSignalSpy states(player, &TQZMediaPlayer::PlayStateChange);
    // With no file set, Snapshot answers a null image.
    EXPECT_TRUE(qvariant_cast<QImage>(host.InvokeMethod(QStringLiteral("Snapshot"))).isNull());
    host.SetPropertyValue(QStringLiteral("showcontrols"), false);
    host.SetPropertyValue(QStringLiteral("FileName"), kBars);
    // Before the first frame the size comes from the file's header.
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipWidth")).toInt(), 320);
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipHeight")).toInt(), 240);

    // Polling also stops on an error, so the next assertion prints the message instead of the run
    // only timing out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player->FramePosition() >= 200 || !player->ErrorString().isEmpty(); }, kTimeoutMs));
    ASSERT_EQ(player->ErrorString(), QString());
    // PlayStateChange must have been sent with 3 at some point during play, and with 1 after Stop.
    EXPECT_TRUE(states.contains(QVariantList{3}));
    const QImage frame = qvariant_cast<QImage>(host.InvokeMethod(QStringLiteral("Snapshot")));
    ASSERT_EQ(frame.size(), QSize(320, 240));
    // The first bar is 75 % grey, the middle one green.
    EXPECT_TRUE(Near(frame.pixel(20, 20), 191, 191, 191)) << QColor(frame.pixel(20, 20)).name().toStdString();
    EXPECT_TRUE(Near(frame.pixel(160, 120), 0, 191, 0)) << QColor(frame.pixel(160, 120)).name().toStdString();
    const QImage painted = host.grab().toImage();
    EXPECT_TRUE(Near(painted.pixel(20, 20), 191, 191, 191))
        << QColor(painted.pixel(20, 20)).name().toStdString();

    host.InvokeMethod(QStringLiteral("Stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.contains(QVariantList{1}); }, kTimeoutMs));
    EXPECT_FALSE(player->Playing());
    // After Stop the snapshot still has the clip's 320 × 240 size.
    EXPECT_EQ(qvariant_cast<QImage>(host.InvokeMethod(QStringLiteral("Snapshot"))).size(), QSize(320, 240));
}

TEST(TQZMediaPlayer, OpensNothingButAnExistingLocalFile)
{
    // A remote address and a missing local path must both leave the player idle, with a null
    // snapshot and a clip width of 0; the 50 ms wait lets any queued loading run first.
    for (const QString& address : {QStringLiteral("https://example.com/bars.webm"),
                                   QStringLiteral(LINGROVE_TEST_DATA "/no/such.webm")}) {
        TQZMediaPlayer player;
        player.SetAddress(address);
        player.Play();
        QTest::qWait(50);
        EXPECT_FALSE(player.Playing()) << address.toStdString();
        EXPECT_TRUE(player.Snapshot().isNull());
        EXPECT_EQ(player.GetClipWidth(), 0);
    }
}
