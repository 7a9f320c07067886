/*
 * Tests TQZCommBase, a bus that passes commands, system commands and config requests to one
 * handler per channel. It also broadcasts events to registered listeners and keeps named object
 * instances. A perform call replies with a JSON failure object when no handler is open or the
 * handler throws; otherwise the handler's reply comes back unchanged. Opening a channel replaces
 * its handler, but reopening with an equal handler is refused and keeps the first command list.
 * TEditor supplies bound handlers that record the sender and command, and each fixture gets a
 * fresh bus.
 */
#include "core/QZCommunicationBase.h"

#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Test double whose methods match the handler signatures. Binding two instances gives handlers
// with the same method but different objects.
class TEditor
{
public:
    IJSONObject Replace(TQZCommBase* Sender, const QString& ACommand, const IJSONObject& APayload)
    {
        LastSender = Sender;
        LastCommand = ACommand;
        IJSONObject reply = NewJSONObject();
        // Echoes the handler's name and the payload back, so tests can check the reply is passed
        // through unchanged.
        reply->PutS(QStringLiteral("handledBy"), Name);
        reply->PutO(QStringLiteral("payload"), APayload);
        return reply;
    }
    // Returns an empty object, used to show that an empty reply reaches the caller as it is.
    IJSONObject Silent(TQZCommBase*, const QString&, const IJSONObject&) { return {}; }
    IJSONObject Configure(TQZCommBase*, const QString& ALocation, const QString& AName,
                          const QString& AAction, const IJSONObject&)
    {
        IJSONObject reply = NewJSONObject();
        reply->PutS(QStringLiteral("seen"),
                    ALocation + QLatin1Char('|') + AName + QLatin1Char('|') + AAction);
        return reply;
    }

    QString Name;
    // Set on each Replace call and stays null until that handler has run.
    TQZCommBase* LastSender = nullptr;
    QString LastCommand;
};

// Binds Replace on the given editor. Two calls for the same editor give equal handlers.
TQZCommandEvent ReplaceOf(TEditor& editor)
{
    return TQZCommandEvent::bind(&editor, &TEditor::Replace);
}

void ExpectFailure(const IJSONObject& reply, const QString& reason)
{
    ASSERT_TRUE(reply);
    // The failure reply has exactly these two fields in this order, so the whole JSON text is
    // compared.
    EXPECT_EQ(reply->AsJSON(), QStringLiteral("{\"success\":false,\"reason\":\"%1\"}").arg(reason));
}

// Returned by value so each fixture member has its name before any test uses it.
TEditor Named(const QString& name)
{
    TEditor editor;
    editor.Name = name;
    return editor;
}

class TQZCommBaseTest : public ::testing::Test
{
protected:
    TQZCommBase bus;
    TEditor first = Named(QStringLiteral("first"));
    // Two editors give two objects for the same method, which the bus treats as different
    // handlers.
    TEditor second = Named(QStringLiteral("second"));
};

TEST_F(TQZCommBaseTest, EveryChannelWithoutHandlerRepliesNoChannelActive)
{
    ExpectFailure(bus.PerformCommand(QStringLiteral("ReplaceText"), NewJSONObject()),
                  QStringLiteral("no channel active"));
    // All three channels fail the same way when nothing is open, and IsConfigAvailable reports
    // false.
    ExpectFailure(bus.PerformSystemCommand(QStringLiteral("Save"), {}), QStringLiteral("no channel active"));
    ExpectFailure(
        bus.PerformConfig(QStringLiteral("project"), QStringLiteral("p"), QStringLiteral("get"), {}),
        QStringLiteral("no channel active"));
    EXPECT_FALSE(bus.IsConfigAvailable());
}

TEST_F(TQZCommBaseTest, HandlerExceptionsBecomeAReply)
{
    // Three kinds of thrown value: the project's own exception, a standard exception and a plain
    // int. Each must become the same reply.
    const std::vector<std::function<void()>> throwers = {
        [] { throw EQZException(QStringLiteral("own")); },
        [] { throw std::runtime_error("std"); },
        [] { throw 42; },
    };
    for (const auto& thrower : throwers) {
        // Captures thrower by reference, so each pass wraps the current thrower.
        const TQZCommandEvent failing([&](TQZCommBase*, const QString&, const IJSONObject&) -> IJSONObject {
            thrower();
            return {};
        });
        const TQZConfigEvent failingConfig([&](TQZCommBase*, const QString&, const QString&, const QString&,
                                               const IJSONObject&) -> IJSONObject {
            thrower();
            return {};
        });
        // Each pass opens new lambda handlers. No two lambdas compare equal, so every open
        // succeeds and replaces the previous pass's handler.
        ASSERT_TRUE(bus.OpenCommandChannel(failing, {}));
        ASSERT_TRUE(bus.OpenSystemChannel(failing, {}));
        ASSERT_TRUE(bus.OpenConfigChannel(failingConfig));
        ExpectFailure(bus.PerformCommand(QStringLiteral("x"), {}), QStringLiteral("unhandled exception"));
        ExpectFailure(bus.PerformSystemCommand(QStringLiteral("x"), {}),
                      QStringLiteral("unhandled exception"));
        ExpectFailure(bus.PerformConfig({}, {}, {}, {}), QStringLiteral("unhandled exception"));
    }
}

TEST_F(TQZCommBaseTest, HandlerGetsTheBusAndAnyCommandAndItsReplyIsReturnedUnchanged)
{
    const IJSONObject payload = NewJSONObject();
    ASSERT_TRUE(bus.OpenCommandChannel(ReplaceOf(first), {QStringLiteral("ReplaceText")}));
    // The command is not in the announced list, yet the handler is still called. The list only
    // feeds IsCommandAvailable.
    const IJSONObject reply = bus.PerformCommand(QStringLiteral("NotAnnounced"), payload);
    EXPECT_EQ(first.LastSender, &bus);
    EXPECT_EQ(first.LastCommand, QStringLiteral("NotAnnounced"));
    EXPECT_EQ(reply->GetS(QStringLiteral("handledBy")), QStringLiteral("first"));
    EXPECT_EQ(reply->GetO(QStringLiteral("payload")), payload);
    // The handler's reply comes back without a success field being added.
    EXPECT_FALSE(reply->AsObject()->Exists(QStringLiteral("success")));

    ASSERT_TRUE(bus.OpenSystemChannel(TQZCommandEvent::bind(&first, &TEditor::Silent), {}));
    // An empty reply from the handler reaches the caller as an empty object, not as a failure
    // reply.
    EXPECT_FALSE(bus.PerformSystemCommand(QStringLiteral("x"), payload));
}

TEST_F(TQZCommBaseTest, ReopeningWithTheSameHandlerKeepsTheFirstCommandList)
{
    ASSERT_TRUE(bus.OpenCommandChannel(ReplaceOf(first), {QStringLiteral("ReplaceText")}));
    // Reopening with an equal handler returns false and leaves the first list in place, so "Extra"
    // is never announced.
    EXPECT_FALSE(
        bus.OpenCommandChannel(ReplaceOf(first), {QStringLiteral("ReplaceText"), QStringLiteral("Extra")}));
    // Command names are matched without regard to case.
    EXPECT_TRUE(bus.IsCommandAvailable(QStringLiteral("replacetext")));
    EXPECT_TRUE(bus.IsCommandAvailable(QStringLiteral("REPLACETEXT")));
    EXPECT_FALSE(bus.IsCommandAvailable(QStringLiteral("Extra")));
}

TEST_F(TQZCommBaseTest, LastOpenerWinsAndSameMethodOnAnotherObjectIsAnotherHandler)
{
    ASSERT_TRUE(bus.OpenCommandChannel(ReplaceOf(first), {QStringLiteral("A")}));
    ASSERT_TRUE(bus.OpenCommandChannel(ReplaceOf(second), {QStringLiteral("B"), QStringLiteral("b")}));
    // Opening with second replaced first along with its names, so "A" is no longer available.
    EXPECT_FALSE(bus.IsCommandAvailable(QStringLiteral("A")));
    EXPECT_TRUE(bus.IsCommandAvailable(QStringLiteral("B")));

    // Closing with any handler other than the open one returns false and leaves second in place.
    // That includes another method on second and null. After a successful close, closing again
    // returns false.
    EXPECT_FALSE(bus.CloseCommandChannel(ReplaceOf(first)));
    EXPECT_EQ(bus.PerformCommand(QStringLiteral("B"), {})->GetS(QStringLiteral("handledBy")),
              QStringLiteral("second"));
    EXPECT_FALSE(bus.CloseCommandChannel(TQZCommandEvent::bind(&second, &TEditor::Silent)));
    EXPECT_FALSE(bus.CloseCommandChannel(nullptr));
    EXPECT_TRUE(bus.CloseCommandChannel(ReplaceOf(second)));
    EXPECT_FALSE(bus.CloseCommandChannel(ReplaceOf(second)));
}

TEST_F(TQZCommBaseTest, ClosingKeepsCommandNamesButClosingTheSystemChannelDropsThem)
{
    ASSERT_TRUE(bus.OpenCommandChannel(ReplaceOf(first), {QStringLiteral("ReplaceText")}));
    ASSERT_TRUE(bus.OpenSystemChannel(ReplaceOf(first), {QStringLiteral("Save")}));
    EXPECT_TRUE(bus.IsSystemCommandAvailable(QStringLiteral("save")));

    // After closing, calls fail, yet the command channel's names stay available. Closing the
    // system channel clears its names.
    ASSERT_TRUE(bus.CloseCommandChannel(ReplaceOf(first)));
    ASSERT_TRUE(bus.CloseSystemChannel(ReplaceOf(first)));
    ExpectFailure(bus.PerformCommand(QStringLiteral("ReplaceText"), {}), QStringLiteral("no channel active"));
    EXPECT_TRUE(bus.IsCommandAvailable(QStringLiteral("ReplaceText")));
    EXPECT_FALSE(bus.IsSystemCommandAvailable(QStringLiteral("Save")));
}

TEST_F(TQZCommBaseTest, ConfigChannel)
{
    const TQZConfigEvent config = TQZConfigEvent::bind(&first, &TEditor::Configure);
    ASSERT_TRUE(bus.OpenConfigChannel(config));
    // The config channel refuses a second open with an equal handler.
    EXPECT_FALSE(bus.OpenConfigChannel(config));
    EXPECT_TRUE(bus.IsConfigAvailable());
    const IJSONObject reply =
        bus.PerformConfig(QStringLiteral("project"), QStringLiteral("DeepL"), QStringLiteral("load"), {});
    EXPECT_EQ(reply->GetS(QStringLiteral("seen")), QStringLiteral("project|DeepL|load"));

    // Only the open handler can close the channel. The same method bound to another editor is
    // refused.
    EXPECT_FALSE(bus.CloseConfigChannel(TQZConfigEvent::bind(&second, &TEditor::Configure)));
    EXPECT_TRUE(bus.CloseConfigChannel(config));
    EXPECT_FALSE(bus.IsConfigAvailable());
}

TEST_F(TQZCommBaseTest, ListenerRegistrationAndBroadcast)
{
    // With no listener registered, a broadcast still returns true.
    EXPECT_TRUE(bus.InvokeEvent(nullptr, cekSelection, NewJSONObject()));

    std::vector<QString> calls;
    const TQZEvent reporter(
        [&](TQZCommBase* Sender, TQZCommEventKind kind, const IJSONObject& payload, bool&) {
            EXPECT_EQ(Sender, &bus);
            EXPECT_EQ(kind, cekGetStatus);
            calls.push_back(QStringLiteral("reporter"));
            // Listeners share the payload object, so a value a listener writes is seen by the
            // caller afterwards.
            payload->PutS(QStringLiteral("state"), QStringLiteral("idle"));
        });
    const TQZEvent other([&](TQZCommBase*, TQZCommEventKind, const IJSONObject&, bool&) {
        calls.push_back(QStringLiteral("other"));
    });
    EXPECT_TRUE(bus.RegisterEventListener(reporter));
    // Registering an equal listener twice is refused, and unregistering a lambda that was never
    // registered returns false.
    EXPECT_FALSE(bus.RegisterEventListener(reporter));
    EXPECT_TRUE(bus.RegisterEventListener(other));
    EXPECT_FALSE(bus.UnRegisterEventListener(
        TQZEvent([](TQZCommBase*, TQZCommEventKind, const IJSONObject&, bool&) {})));

    const IJSONObject payload = NewJSONObject();
    int sender = 0;
    EXPECT_TRUE(bus.InvokeEvent(&sender, cekGetStatus, payload));
    // Listeners run in registration order. They receive the bus as Sender, not the pointer passed
    // to InvokeEvent.
    EXPECT_EQ(calls, std::vector<QString>({QStringLiteral("reporter"), QStringLiteral("other")}));
    EXPECT_EQ(payload->GetS(QStringLiteral("state")), QStringLiteral("idle"));

    EXPECT_TRUE(bus.UnRegisterEventListener(reporter));
    EXPECT_FALSE(bus.UnRegisterEventListener(reporter));
}

TEST_F(TQZCommBaseTest, ListenerCanStopTheBroadcastOrRemoveItselfOrAnother)
{
    std::vector<int> calls;
    // Declared before self and assigned later, so self's lambda can refer to it once it is filled
    // in.
    TQZEvent third;
    const TQZEvent stopper([&](TQZCommBase*, TQZCommEventKind, const IJSONObject&, bool& AContinue) {
        calls.push_back(1);
        // Clearing AContinue stops the broadcast, so third is not called and calls stays {1}.
        AContinue = false;
    });
    TQZEvent self;
    self = TQZEvent([&](TQZCommBase* Sender, TQZCommEventKind, const IJSONObject&, bool&) {
        calls.push_back(1);
        // Sender is the bus, so a listener can remove itself and a later listener mid-broadcast.
        // third then does not run on this pass.
        Sender->UnRegisterEventListener(self);
        Sender->UnRegisterEventListener(third);
    });
    third = TQZEvent([&](TQZCommBase*, TQZCommEventKind, const IJSONObject&, bool&) { calls.push_back(3); });

    ASSERT_TRUE(bus.RegisterEventListener(stopper));
    ASSERT_TRUE(bus.RegisterEventListener(third));
    EXPECT_TRUE(bus.InvokeEvent(nullptr, cekActivate, {}));
    EXPECT_EQ(calls, std::vector<int>({1}));

    calls.clear();
    ASSERT_TRUE(bus.UnRegisterEventListener(stopper));
    ASSERT_TRUE(bus.UnRegisterEventListener(third));
    ASSERT_TRUE(bus.RegisterEventListener(self));
    ASSERT_TRUE(bus.RegisterEventListener(third));
    bus.InvokeEvent(nullptr, cekActivate, {});
    EXPECT_EQ(calls, std::vector<int>({1}));
    calls.clear();
    // Both listeners are gone, so the next broadcast calls nothing.
    bus.InvokeEvent(nullptr, cekActivate, {});
    EXPECT_TRUE(calls.empty());
}

TEST_F(TQZCommBaseTest, NamedInstancesInAnyLetterCaseAndNoneOnceTheObjectIsGone)
{
    auto store = std::make_unique<QObject>();
    EXPECT_TRUE(bus.SetNamedInstance(QStringLiteral("CurrentDAL"), store.get()));
    // Instance names are matched without regard to case, and setting null clears the entry.
    EXPECT_EQ(bus.GetNamedInstance(QStringLiteral("currentdal")), store.get());
    EXPECT_TRUE(bus.SetNamedInstance(QStringLiteral("CURRENTDAL"), nullptr));
    EXPECT_EQ(bus.GetNamedInstance(QStringLiteral("CurrentDAL")), nullptr);

    bus.SetNamedInstance(QStringLiteral("CurrentDAL"), store.get());
    // Once the object is deleted the lookup gives null, so the bus follows the QObject's lifetime.
    store.reset();
    EXPECT_EQ(bus.GetNamedInstance(QStringLiteral("CurrentDAL")), nullptr);
    EXPECT_EQ(bus.GetNamedInstance(QStringLiteral("Unknown")), nullptr);
}

TEST_F(TQZCommBaseTest, InstanceIsOneBusAndItsJSONListsTheAnnouncedCommands)
{
    EXPECT_EQ(TQZCommBase::Instance(), TQZCommBase::Instance());

    bus.OpenSystemChannel(ReplaceOf(first), {QStringLiteral("Save"), QStringLiteral("Close")});
    const IJSONObject json = bus.ToJson();
    // The announced system command names come out lower-cased, and here in alphabetical rather
    // than announced order.
    EXPECT_EQ(json->GetO(QStringLiteral("FSystemCommandsAvailable"))->AsJSON(),
              QStringLiteral("[\"close\",\"save\"]"));
    // The handler itself is not written out: FSystemChannel gives no object, while the listener
    // list field exists.
    EXPECT_FALSE(json->GetO(QStringLiteral("FSystemChannel")));
    EXPECT_TRUE(json->AsObject()->Exists(QStringLiteral("FEventListeners")));
}

} // namespace
