/*
 * Tests TQZMainFunctions as the owner of process-wide state: while any instance lives, the message
 * and question hooks and UserSettings are set. When the last instance goes, they are cleared and a
 * close broadcast is sent. SetUp points XDG_RUNTIME_DIR at a private folder inside the test folder
 * and listens in the close message's broadcast folder, so the broadcast reaches m_listener.
 * TearDown restores the variable.
 */
#include "shell/QZMainFunctions.h"
#include "core/QZHooks.h"
#include "platform/instance/Broadcast.h"
#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/PrivateFolder.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"
#include "tests/shell/ShellTestRegistry.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <optional>

namespace {

class MainFunctions : public ShellTestRegistry
{
protected:
    void SetUp() override
    {
        ShellTestRegistry::SetUp();
        // The old value is kept so TearDown can put the environment back for later tests.
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(QStringLiteral("runtime"))));
        QString error;
        ASSERT_TRUE(platform::instance::openPrivateFolder(path(QStringLiteral("runtime")), error));
        ASSERT_TRUE(platform::instance::openPrivateFolder(
            platform::instance::broadcastFolder(CloseBroadcastMessageName), error));
        ASSERT_TRUE(m_listener.listen(platform::instance::broadcastFolder(CloseBroadcastMessageName) +
                                      QStringLiteral("/listener")));
    }
    void TearDown() override
    {
        m_listener.close();
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
        ShellTestRegistry::TearDown();
    }

    // The message the listener got, if any.
    std::optional<QByteArray> broadcastReceived()
    {
        // Waits up to 500 ms and returns nullopt when nothing connected, so a missing broadcast
        // does not hang the test.
        if (!m_listener.waitForNewConnection(500))
            return std::nullopt;
        QLocalSocket* socket = m_listener.nextPendingConnection();
        // Keeps reading until 8 bytes are available or a second passes without new data.
        while (socket->bytesAvailable() < 8 && socket->waitForReadyRead(1000)) {
        }
        return socket->readAll();
    }

private:
    QLocalServer m_listener;
    QByteArray m_previousRuntime;
};

} // namespace

TEST_F(MainFunctions, HooksAndSettingsLiveFromStartToEndAndTheLastOneOutBroadcasts)
{
    useSeed("full");
    {
        const TQZMainFunctions mainFunctions;
        EXPECT_TRUE(QZShowMessageHook);
        EXPECT_TRUE(QZAskQuestionHook);
        ASSERT_NE(UserSettings, nullptr);
        EXPECT_EQ(UserSettings->EditorZoom, 0);
        EXPECT_TRUE(MouseSnapToDefault);
        TQZUserRegSettings* const settings = UserSettings;
        {
            // A second member of the family shares the settings and leaves without a broadcast.
            const TQZMainFunctions second;
            EXPECT_EQ(UserSettings, settings);
        }
        EXPECT_EQ(UserSettings, settings);
        EXPECT_EQ(UserSettings->EditorZoom, 0);
        // While the first instance lives, the second one's end sends nothing.
        EXPECT_EQ(broadcastReceived(), std::nullopt);
    }
    EXPECT_FALSE(QZShowMessageHook);
    EXPECT_FALSE(QZAskQuestionHook);
    EXPECT_EQ(UserSettings, nullptr);
    // The payload is the word parameter followed by the long parameter, each encoded with
    // encodeNumber.
    EXPECT_EQ(broadcastReceived(),
              platform::instance::encodeNumber(CloseBroadcastWordParameter) +
                  platform::instance::encodeNumber(quint32(CloseBroadcastLongParameter)));
}

TEST_F(MainFunctions, OnlyTheExactMouseSettingOneSnapsToTheDefaultButton)
{
    // The mouse setting stored under this seed is not exactly one, so snapping stays off.
    useSeed("quorvel8");
    {
        const TQZMainFunctions mainFunctions;
        EXPECT_FALSE(MouseSnapToDefault);
    }
    // The result is ignored; the call only waits for the broadcast the destructor sends.
    broadcastReceived();
}
