/*
 * Drives the DeepL plugin's configuration channel through the communication singleton, for the
 * "project" and "system" locations and for plain system commands. Project settings are answered
 * from the session entry of the store named "CurrentDAL", which a test must set before and clear
 * after its calls. System settings keep most values in the user registry but put the API key into
 * the session secret store. A key still stored in the old enciphered registry value is read at
 * startup and moved out on the next write. Tests that store a key delete it from the secret store
 * at their end, so later tests start without one.
 */
#include "MainWindowFixture.h"

#include "core/QZCommunicationBase.h"
#include "core/QZPasswordCipher.h"
#include "core/QZRegistryUtils.h"
#include "core/json/JSONObject.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "platform/secrets/SecretStore.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/QZStoreHandle.h"
#include "shell/QZShellNames.h"

#include <QDir>

using platform::secrets::SecretStore;

namespace {

// Every call goes to the plugin named "DeepL"; the payload defaults to an empty object.
IJSONObject config(const QString& ALocation, const QString& AAction, const IJSONObject& APayload = {})
{
    return TQZCommBase::Instance()->PerformConfig(ALocation, QStringLiteral("DeepL"), AAction, APayload);
}

IJSONObject parsed(const char* AJson)
{
    return ParseJSON(QString::fromUtf8(AJson));
}

} // namespace

// With no session open, a project read answers nothing but success, and a project write still
// succeeds.
TEST_F(MainWindowFixture, ProjectSettingsWithoutASessionAnswerOnlySuccess)
{
    OpenWindow();
    EXPECT_EQ(config(QStringLiteral("project"), QStringLiteral("getconfig"))->AsJSON(),
              QStringLiteral("{\"success\":true}"));
    EXPECT_TRUE(
        config(QStringLiteral("project"), QStringLiteral("setconfig"), parsed("{\"sourcelang\":\"EN\"}"))
            ->GetB(QStringLiteral("success")));
    // A location the channel does not know gives no success.
    EXPECT_FALSE(
        config(QStringLiteral("elsewhere"), QStringLiteral("getconfig"))->GetB(QStringLiteral("success")));
}

TEST_F(MainWindowFixture, ProjectSettingsGoToTheSessionsEntryWithGlossariesMadeAbsolute)
{
    OpenWindow();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    TQZStoreHandle handle(session->GetDAL(1));
    // The handle lives on this test's stack, so it is registered only for the one call that needs
    // it.
    TQZCommBase::Instance()->SetNamedInstance(QStringLiteral("CurrentDAL"), &handle);
    const QString projectFolder = QFileInfo(session->GetDAL(1)->ProjectName()).path();

    // Location and action are written in another case here than in the later read, so both kinds
    // of spelling have to reach the same handler.
    const IJSONObject reply =
        config(QStringLiteral("Project"), QStringLiteral("SetConfig"),
               parsed("{\"sourcelang\":\"EN\",\"destlang\":\"DE\",\"defapiglossary\":\"g-1\","
                      "\"glossarycount\":2,\"glossary0\":\"glossaries/brand.txt\","
                      "\"glossary1\":\"/shared/terms.txt\"}"));
    // The name is cleared before the handle goes out of scope, so no dangling pointer stays
    // registered.
    TQZCommBase::Instance()->SetNamedInstance(QStringLiteral("CurrentDAL"), nullptr);

    EXPECT_TRUE(reply->GetB(QStringLiteral("success")));
    const TSessionNode& entry = *session->FSessionNode;
    EXPECT_EQ(entry.DeepL_Target, QStringLiteral("DE"));
    // The relative glossary is joined to the folder of side 1's project file and cleaned up; the
    // absolute path is kept as given.
    EXPECT_EQ(entry.DeepL_LocalGlossaries,
              (QStringList{QDir::cleanPath(projectFolder + QStringLiteral("/glossaries/brand.txt")),
                           QStringLiteral("/shared/terms.txt")}));
    // This read has no "CurrentDAL" set and still returns the values just written, including the
    // default glossary and the count of 2.
    const IJSONObject read = config(QStringLiteral("project"), QStringLiteral("getconfig"));
    EXPECT_EQ(read->GetS(QStringLiteral("defapiglossary")), QStringLiteral("g-1"));
    EXPECT_EQ(read->GetI(QStringLiteral("glossarycount")), 2);
    EXPECT_EQ(read->GetS(QStringLiteral("glossary1")), QStringLiteral("/shared/terms.txt"));
}

TEST_F(MainWindowFixture, SystemSettingsComeBackWithTheirKeyWhichStaysOutOfTheRegistry)
{
    OpenWindow();
    const IJSONObject written =
        config(QStringLiteral("system"), QStringLiteral("setconfig"),
               parsed("{\"apikey\":\"k-123:fx\",\"baseurl\":\"https://127.0.0.1:9\",\"formality\":1}"));
    EXPECT_TRUE(written->GetB(QStringLiteral("success")));

    const IJSONObject read = config(QStringLiteral("system"), QStringLiteral("getconfig"));
    EXPECT_EQ(read->GetS(QStringLiteral("apikey")), QStringLiteral("k-123:fx"));
    EXPECT_EQ(read->GetS(QStringLiteral("baseurl")), QStringLiteral("https://127.0.0.1:9"));
    EXPECT_EQ(read->GetI(QStringLiteral("formality")), 1);
    EXPECT_TRUE(read->GetB(QStringLiteral("success")));
    // The key and its value must appear nowhere in the registry text, while an ordinary setting
    // such as the base URL does.
    EXPECT_FALSE(RegistryText().contains(QStringLiteral("apikey")));
    EXPECT_FALSE(RegistryText().contains(QStringLiteral("k-123")));
    EXPECT_TRUE(RegistryText().contains(QStringLiteral("baseurl")));
    // The stored key is removed so later tests start with an empty secret store.
    SecretStore::session().deleteSecret(QStringLiteral("DeepL.apikey"));
}

TEST_F(MainWindowFixture, OldEncipheredSystemSettingsAreReadAndMoveOnTheNextWrite)
{
    // The old format is written before the window opens, so the plugin reads it at startup.
    const QString old = CryptString(
        QStringLiteral("{\"apikey\":\"old-key\",\"baseurl\":\"https://127.0.0.1:9\"}"), GetCryptKey(), true);
    WriteUserRegistryString(PluginsRegistryKey, QStringLiteral("DeepL"), old);
    TFrmMain& window = OpenWindow();

    EXPECT_EQ(window.DeepLPlugin()->Config()->GetS(QStringLiteral("apikey")), QStringLiteral("old-key"));
    const IJSONObject read = config(QStringLiteral("system"), QStringLiteral("getconfig"));
    EXPECT_EQ(read->GetS(QStringLiteral("apikey")), QStringLiteral("old-key"));
    // The reply's success flag is dropped so that writing the settings back does not store it as a
    // setting.
    read->Delete(QStringLiteral("success"));
    config(QStringLiteral("system"), QStringLiteral("setconfig"), read);

    // After the write, neither the enciphered old value nor the plain key remains in the registry;
    // the key is found only in the secret store.
    EXPECT_FALSE(RegistryText().contains(old));
    EXPECT_FALSE(RegistryText().contains(QStringLiteral("old-key")));
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("DeepL.apikey")), QStringLiteral("old-key"));
    SecretStore::session().deleteSecret(QStringLiteral("DeepL.apikey"));
}

TEST_F(MainWindowFixture, AStoredValueThatIsNoSettingsGivesNoSuccess)
{
    // The value is written before the window opens and does not read as settings, so the read that
    // follows reports failure.
    WriteUserRegistryString(PluginsRegistryKey, QStringLiteral("DeepL"), QStringLiteral("bm90IGpzb24="));
    OpenWindow();
    EXPECT_FALSE(
        config(QStringLiteral("system"), QStringLiteral("getconfig"))->GetB(QStringLiteral("success")));
}

TEST_F(MainWindowFixture, EverySystemCommandSucceedsAndThePluginIsNotReady)
{
    TFrmMain& window = OpenWindow();
    // Every command in this list, including an unknown one, answers a bare success.
    for (const QString& command :
         {QStringLiteral("GOTOTOPIC"), QStringLiteral("EXEC"), QStringLiteral("anything")})
        EXPECT_EQ(TQZCommBase::Instance()->PerformSystemCommand(command, {})->AsJSON(),
                  QStringLiteral("{\"success\":true}"));
    EXPECT_TRUE(TQZCommBase::Instance()->IsSystemCommandAvailable(QStringLiteral("closeproject")));

    const IJSONObject status = NewJSONObject();
    TQZCommBase::Instance()->InvokeEvent(nullptr, cekGetStatus, status);
    EXPECT_FALSE(status->GetB(QStringLiteral("result.DeepL.ready")));
    // The ready value exists in the status and is false; a non-null object tells it apart from a
    // key that is simply absent.
    EXPECT_NE(status->GetO(QStringLiteral("result.DeepL.ready")), nullptr);
    EXPECT_EQ(window.DeepLPlugin()->GetPluginName(), QStringLiteral("DeepL"));

    // Once the window is closed, system commands still answer, but with the reason that no channel
    // is active.
    CloseWindow();
    EXPECT_EQ(TQZCommBase::Instance()
                  ->PerformSystemCommand(QStringLiteral("EXEC"), {})
                  ->GetS(QStringLiteral("reason")),
              QStringLiteral("no channel active"));
}
