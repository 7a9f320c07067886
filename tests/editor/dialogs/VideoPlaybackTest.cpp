#include "controls/TActiveXHost.h"
#include "controls/TQZMediaPlayer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The media player's class id, which the video dialog's snapshot window asks the host for.
const QUuid kMediaPlayer = QUuid::fromString(QLatin1String("{22d6f312-b0f6-11d0-94ab-0080c74c7e95}"));

// The decoder runs in its own pipeline; a loaded machine gets plenty of time.
constexpr int kTimeoutMs = 30000;

const QString kBars = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/video/bars.webm");

bool Near(QRgb AColour, int ARed, int AGreen, int ABlue)
{
    return std::abs(qRed(AColour) - ARed) <= 16 && std::abs(qGreen(AColour) - AGreen) <= 16 &&
           std::abs(qBlue(AColour) - ABlue) <= 16;
}

} // namespace

TEST(EditorVideoPlayback, PlaysTheBarsAndTakesAndPaintsTheFrameItShows)
{
    TQZMediaPlayer::Register();
    TActiveXHost host(nullptr, kMediaPlayer);
    host.resize(320, 240);
    auto* player = static_cast<TQZMediaPlayer*>(host.Control());
    QSignalSpy states(player, &TQZMediaPlayer::PlayStateChange);
    EXPECT_TRUE(qvariant_cast<QImage>(host.InvokeMethod(QStringLiteral("Snapshot"))).isNull());
    host.SetPropertyValue(QStringLiteral("showcontrols"), false);
    host.SetPropertyValue(QStringLiteral("FileName"), kBars);
    // Before the first frame the size comes from the file's header.
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipWidth")).toInt(), 320);
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipHeight")).toInt(), 240);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player->FramePosition() >= 200 || !player->ErrorString().isEmpty(); }, kTimeoutMs));
    ASSERT_EQ(player->ErrorString(), QString());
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
    EXPECT_EQ(qvariant_cast<QImage>(host.InvokeMethod(QStringLiteral("Snapshot"))).size(), QSize(320, 240));
}
