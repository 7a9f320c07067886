/*
 * Connects the main window to the command bus. OpenBusChannels registers ConfigChannel and
 * SystemChannel, and CloseBusChannels removes them after storing the active plug-in's name.
 * ConfigChannel picks its case from case-insensitive hashes of the action and location. Project
 * settings are written to or read from the session node of the current session. System settings go
 * through WritePluginSettings and ReadPluginSettings, which keep a plug-in's JSON in the registry
 * and its API key in the secret store. Every reply carries a success flag.
 */
#include "app/uMain.h"
#include "app/uSession.h"
#include "core/QZCommunicationBase.h"
#include "core/QZPasswordCipher.h"
#include "core/QZRegistryUtils.h"
#include "core/json/JSONObject.h"
#include "core/uQZCommonFiles.h"
#include "mt/QZPluginSecrets.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/SecretStore.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/TextHashCI.h"
#include "session/QZStoreHandle.h"
#include "shell/QZShellNames.h"

using platform::secrets::SecretStore;

namespace {

// The reply's outcome flag, and the settings field that is kept out of the registry text.
const QString kSuccess = QStringLiteral("success");
const QString kApiKey = QStringLiteral("apikey");

// Compared with TextHashCI of the incoming action and location, so the match ignores case.
const quint32 kSetConfig = TextHashCI(QStringView(u"setconfig"));
const quint32 kGetConfig = TextHashCI(QStringView(u"getconfig"));
const quint32 kProject = TextHashCI(QStringView(u"project"));
const quint32 kSystem = TextHashCI(QStringView(u"system"));

// The project file of the store the topic editor focuses; empty without one.
QString currentProjectFile()
{
    // Looks up the bus's named instance; a missing instance, one that is not a store handle, or a
    // handle without a store gives an empty name.
    const auto* handle = qobject_cast<TQZStoreHandle*>(
        TQZCommBase::Instance()->GetNamedInstance(QStringLiteral("CurrentDAL")));
    return handle && handle->Store() ? handle->Store()->ProjectName() : QString();
}

// Copies the plug-in's project settings into the session node. Local glossaries arrive as numbered
// fields glossary0, glossary1 and so on, as many as glossarycount says. Each one is passed through
// ExpandRelativePath with the current project file when there is one.
void writeProjectConfig(TSessionNode& AEntry, const IJSONObject& APayload)
{
    AEntry.DeepL_Source = APayload->GetS(QStringLiteral("sourcelang"));
    AEntry.DeepL_Target = APayload->GetS(QStringLiteral("destlang"));
    AEntry.DeepL_ApiGlossary = APayload->GetS(QStringLiteral("defapiglossary"));
    const QString projectFile = currentProjectFile();
    // The old list is dropped first, so a count of 0 or below leaves the node with no local
    // glossaries.
    AEntry.DeepL_LocalGlossaries.clear();
    const qint64 count = APayload->GetI(QStringLiteral("glossarycount"));
    for (qint64 index = 0; index < count; ++index) {
        const QString glossary = APayload->GetS(QStringLiteral("glossary") + QString::number(index));
        AEntry.DeepL_LocalGlossaries << (projectFile.isEmpty() ? glossary
                                                               : ExpandRelativePath(projectFile, glossary));
    }
}

// The reverse of writeProjectConfig, with the same field names: two glossaries give glossarycount
// 2, glossary0 and glossary1. The paths are written as they are stored.
void readProjectConfig(const TSessionNode& AEntry, const IJSONObject& AReply)
{
    AReply->PutS(QStringLiteral("sourcelang"), AEntry.DeepL_Source);
    AReply->PutS(QStringLiteral("destlang"), AEntry.DeepL_Target);
    AReply->PutS(QStringLiteral("defapiglossary"), AEntry.DeepL_ApiGlossary);
    AReply->PutI(QStringLiteral("glossarycount"), AEntry.DeepL_LocalGlossaries.size());
    for (int index = 0; index < AEntry.DeepL_LocalGlossaries.size(); ++index)
        AReply->PutS(QStringLiteral("glossary") + QString::number(index),
                     AEntry.DeepL_LocalGlossaries[index]);
}

} // namespace

void TFrmMain::OpenBusChannels()
{
    TQZCommBase* bus = TQZCommBase::Instance();
    // Only the three listed commands are routed here, and each gets SystemChannel's plain success
    // reply.
    bus->OpenConfigChannel(TQZConfigEvent::bind(this, &TFrmMain::ConfigChannel));
    bus->OpenSystemChannel(
        TQZCommandEvent::bind(this, &TFrmMain::SystemChannel),
        {QStringLiteral("GOTOTOPIC"), QStringLiteral("CLOSEPROJECT"), QStringLiteral("EXEC")});
    FChannelsOpen = true;
}

void TFrmMain::CloseBusChannels()
{
    // The FChannelsOpen guard makes every call after the first do nothing until the channels are
    // opened again.
    if (!FChannelsOpen)
        return;
    FChannelsOpen = false;
    // The plug-in's name is stored under ActivePlugin before the channels go away.
    WriteUserRegistryString(PluginsRegistryKey, QStringLiteral("ActivePlugin"),
                            FDeeplPlugin->GetPluginName());
    TQZCommBase* bus = TQZCommBase::Instance();
    bus->CloseConfigChannel(TQZConfigEvent::bind(this, &TFrmMain::ConfigChannel));
    bus->CloseSystemChannel(TQZCommandEvent::bind(this, &TFrmMain::SystemChannel));
}

void TFrmMain::NotifyConfigActive(bool AActive)
{
    IJSONObject payload = NewJSONObject();
    payload->PutB(QStringLiteral("active"), AActive);
    // Sent as cekProjectConfigChanged with a payload holding only the active flag.
    TQZCommBase::Instance()->InvokeEvent(this, cekProjectConfigChanged, payload);
}

IJSONObject TFrmMain::SystemChannel(TQZCommBase*, const QString&, const IJSONObject&)
{
    IJSONObject reply = NewJSONObject();
    reply->PutB(kSuccess, true);
    return reply;
}

IJSONObject TFrmMain::ConfigChannel(TQZCommBase*, const QString& ALocation, const QString& AName,
                                    const QString& AAction, const IJSONObject& APayload)
{
    IJSONObject reply = NewJSONObject();
    reply->PutB(kSuccess, false);
    const quint32 action = TextHashCI(QStringView(AAction));
    const quint32 location = TextHashCI(QStringView(ALocation));
    // A missing or non-object payload is replaced by an empty object, so the writers below always
    // have an object to read.
    const IJSONObject payload = IsJSONObject(APayload) ? APayload : NewJSONObject();
    if (action == kSetConfig && location == kProject) {
        // Without a current session (none or several open), a project request changes or returns
        // nothing but still reports success.
        TFrmSession* session = CurrentSession();
        if (session && session->FSessionNode)
            writeProjectConfig(*session->FSessionNode, payload);
        reply->PutB(kSuccess, true);
    } else if (action == kSetConfig && location == kSystem) {
        WritePluginSettings(AName, payload);
        reply->PutB(kSuccess, true);
    } else if (action == kGetConfig && location == kProject) {
        TFrmSession* session = CurrentSession();
        if (session && session->FSessionNode)
            readProjectConfig(*session->FSessionNode, reply);
        reply->PutB(kSuccess, true);
    } else if (action == kGetConfig && location == kSystem) {
        // The whole reply is replaced by the settings object, which carries its own success flag.
        reply = ReadPluginSettings(AName);
    }
    return reply;
}

void TFrmMain::WritePluginSettings(const QString& AName, const IJSONObject& ASettings)
{
    // The API key is taken out of a clone, and the rest is stored as JSON under the plug-in's
    // name.
    const IJSONObject settings = ASettings->Clone();
    const QString apiKey = settings->GetS(kApiKey);
    settings->Delete(kApiKey);
    // An empty key deletes the stored secret, so clearing the key in the plug-in forgets it.
    if (apiKey.isEmpty())
        SecretStore::session().deleteSecret(PluginApiKeySecret(AName));
    else
        SecretStore::session().setSecret(PluginApiKeySecret(AName), apiKey);
    WriteUserRegistryString(PluginsRegistryKey, AName, settings->AsJSON());
}

IJSONObject TFrmMain::ReadPluginSettings(const QString& AName)
{
    platform::registry::TRegistry registry(false);
    QString text = ReadUserRegistryString(registry, PluginsRegistryKey, AName).trimmed();
    // Older settings are enciphered JSON (Base64, never starting with a brace) that still hold
    // their API key; the next write moves the key to the secret store.
    const bool enciphered = !text.isEmpty() && !text.startsWith(u'{');
    if (enciphered)
        text = CryptString(text, GetCryptKey(), false);
    // Text that fails to parse, or parses to a non-object, gives a reply holding only success
    // false.
    IJSONObject settings;
    if (!ParseJSONOrDefault(text, settings, 0) || !IsJSONObject(settings)) {
        IJSONObject failed = NewJSONObject();
        failed->PutB(kSuccess, false);
        return failed;
    }
    // Enciphered settings already hold their key. Only plain ones get the key added from the
    // secret store, and only when the store has one.
    if (!enciphered) {
        if (const std::optional<QString> apiKey = SecretStore::session().secret(PluginApiKeySecret(AName)))
            settings->PutS(kApiKey, *apiKey);
    }
    settings->PutB(kSuccess, true);
    return settings;
}
