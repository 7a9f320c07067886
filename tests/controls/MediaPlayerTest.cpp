#include "controls/TActiveXHost.h"
#include "controls/TQZMediaPlayer.h"
#include "controls/TVideoPlaceholderPlayer.h"

#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QUuid kMediaPlayer = QUuid::fromString(QLatin1String("{22d6f312-b0f6-11d0-94ab-0080c74c7e95}"));
const QUuid kQuickTime = QUuid::fromString(QLatin1String("{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}"));
const QUuid kRealPlayer = QUuid::fromString(QLatin1String("{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}"));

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
    TActiveXHost realPlayer(nullptr, kRealPlayer);
    EXPECT_NE(qobject_cast<TVideoPlaceholderPlayer*>(realPlayer.Control()), nullptr);
}

TEST(TQZMediaPlayer, OpensNothingButAnExistingLocalFile)
{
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

TEST(TQZMediaPlayer, ThePositionSliderSeeks)
{
    TQZMediaPlayer player;
    player.SetAddress(QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/video/bars.webm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.FramePosition() >= 0 && player.Duration() > 0; }, 30000))
        << player.ErrorString().toStdString();
    player.Pause();
    auto* slider = player.findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->maximum(), player.Duration());
    slider->setSliderPosition(1500);
    slider->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.FramePosition() >= 1400; }, 30000))
        << player.FramePosition();
    EXPECT_FALSE(player.Playing());
}
