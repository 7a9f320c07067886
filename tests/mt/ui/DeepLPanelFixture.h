/*
 * Provides the shared gtest fixture for the DeepL panel tests. SetUp starts the fake service,
 * seeds the system settings with key "k" and the fake's address, leaves the project settings empty
 * and opens both channels. TearDown destroys the panel first and only then closes the channels and
 * clears the message hook. Tests seed settings before OpenPanel, push selections with Select and
 * reach widgets by object name with Find.
 */
#pragma once

#include "core/QZCommunicationBase.h"
#include "core/QZHooks.h"
#include "core/json/JSONObject.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "richtext/model/RVData.h"
#include "shell/QZRichPreview.h"
#include "tests/support/FakeDeepL.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The panel over the real bus: the fake service translates, a config channel keeps the
// settings in memory and a command channel stands in for the editors' bridge and records
// what it is sent.
class MtUiDeepLPanel : public ::testing::Test
{
protected:
    // One command as the command channel received it, with its payload cloned at that moment.
    struct SentCommand
    {
        QString Name;
        IJSONObject Payload;
    };

    void SetUp() override
    {
        ASSERT_TRUE(Fake.start());
        SystemConfig = NewJSONObject();
        SystemConfig->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
        SystemConfig->PutS(QStringLiteral("baseurl"), QString::fromLatin1(Fake.baseUrl()));
        ProjectConfig = NewJSONObject();
        Bus()->OpenConfigChannel(TQZConfigEvent::bind(this, &MtUiDeepLPanel::ConfigChannel));
        // Only these four command names are routed to CommandChannel.
        Bus()->OpenCommandChannel(TQZCommandEvent::bind(this, &MtUiDeepLPanel::CommandChannel),
                                  {QStringLiteral("ReplaceText"), QStringLiteral("ReplaceHTML"),
                                   QStringLiteral("ReplaceXML"), QStringLiteral("GetRVFromXML")});
    }

    void TearDown() override
    {
        // The panel is destroyed before the channels it was opened against are closed.
        Form.reset();
        CloseConfigChannel();
        Bus()->CloseCommandChannel(TQZCommandEvent::bind(this, &MtUiDeepLPanel::CommandChannel));
        // Clears a message hook a test may have installed, so it cannot capture variables from a
        // finished test.
        QZShowMessageHook = nullptr;
    }

    static TQZCommBase* Bus() { return TQZCommBase::Instance(); }

    void CloseConfigChannel()
    {
        Bus()->CloseConfigChannel(TQZConfigEvent::bind(this, &MtUiDeepLPanel::ConfigChannel));
    }

    TDeepLPluginForm& OpenPanel()
    {
        // Assigning replaces any panel already open, so a test can call this again in a loop;
        // InitializePlugin reads the settings through the config channel.
        Form = std::make_unique<TDeepLPluginForm>();
        Form->resize(400, 600);
        Form->InitializePlugin();
        return *Form;
    }

    static void Select(const char* AJson)
    {
        // Sends the selection as if from the editors, with no sender.
        Bus()->InvokeEvent(nullptr, cekSelection, ParseJSON(QString::fromUtf8(AJson)));
    }

    template <class T> T* Find(const char* AName) const
    {
        // Returns null when no child has that object name.
        return Form->findChild<T*>(QString::fromLatin1(AName));
    }

    QAction* Action(const char* AName) const { return Find<QAction>(AName); }

    // The preview's text items, one a line.
    QString PreviewText(const char* AName) const
    {
        const rv::TCustomRVData& data = Find<TQZRichPREVIEW>(AName)->Document().RVData();
        QStringList lines;
        for (int item = 0; item < data.ItemCount(); ++item)
            lines << data.GetItemText(item);
        return lines.join(u'\n');
    }

    int TranslateRequests() const
    {
        int count = 0;
        for (const FakeHttpServer::Request& request : Fake.server().log())
            count += request.target.contains("/v2/translate") ? 1 : 0;
        return count;
    }

    IJSONObject ConfigChannel(TQZCommBase*, const QString& ALocation, const QString&, const QString& AAction,
                              const IJSONObject& APayload)
    {
        // Any location other than "system" maps to the project settings.
        const bool system = ALocation == u"system";
        IJSONObject& stored = system ? SystemConfig : ProjectConfig;
        if (AAction == u"setconfig") {
            // A setconfig replaces the whole stored object and does not merge; the reply is an
            // empty object with success true, while any other action returns a clone of the stored
            // object with success true added.
            stored = APayload->Clone();
            if (system) {
                SentSystemConfig = APayload->Clone();
                // Whatever service address the panel stores, its requests go to the fake.
                stored->PutS(QStringLiteral("baseurl"), QString::fromLatin1(Fake.baseUrl()));
            }
        }
        // Replies are clones, so the panel cannot change the fixture's objects through them.
        IJSONObject reply = AAction == u"setconfig" ? NewJSONObject() : stored->Clone();
        reply->PutB(QStringLiteral("success"), true);
        return reply;
    }

    IJSONObject CommandChannel(TQZCommBase*, const QString& ACommand, const IJSONObject& APayload)
    {
        Commands.push_back({ACommand, APayload->Clone()});
        IJSONObject reply = NewJSONObject();
        // The stand-in converts no topic XML: the panel then previews the text itself.
        reply->PutB(QStringLiteral("success"), ACommand != u"GetRVFromXML");
        return reply;
    }

    FakeDeepL Fake;
    IJSONObject SystemConfig;
    // The last system settings as the panel sent them.
    IJSONObject SentSystemConfig;
    IJSONObject ProjectConfig;
    std::vector<SentCommand> Commands;
    std::unique_ptr<TDeepLPluginForm> Form;
};
