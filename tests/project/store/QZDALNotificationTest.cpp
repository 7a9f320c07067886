/*
 * Checks how a store sends notifications to registered handlers. Each handler is registered with
 * an owner instance and a filter of notification types. A notification reaches only matching
 * handlers, newest registration first, and is then passed to the master store with the sending
 * child kept as sender. The Listener class records each call in a shared log so the tests can
 * check order, type, sender and parameters.
 */
#include "project/store/QZDALNotification.h"

#include "tests/support/InMemoryStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One logged call: the handler's name and the sender, type and parameters it received.
struct Received
{
    QString handler;
    TQZDataAbstractionLayer* sender;
    TQZNotificationType type;
    TQZNotificationParams params;
};

// A handler that logs what it receives under its name and answers as handled.
class Listener
{
public:
    // The log is held by reference, so several listeners in one test append to the same list in
    // call order.
    Listener(QString AName, QList<Received>& ALog) : FName(std::move(AName)), FLog(ALog) {}

    void Notify(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                const TQZNotificationParams& AParams, TQZNotificationResult& AResult)
    {
        FLog.append({FName, Sender, AType, AParams});
        // The listener marks the notification as handled and sets a value, so the test can show
        // that senders do not pass this back to the caller.
        AResult.Handled = true;
        AResult.Value = FName;
    }

    TQZNotificationEvent Handler() { return TQZNotificationEvent::bind(this, &Listener::Notify); }

private:
    QString FName;
    QList<Received>& FLog;
};

// A freshly made item's default filter. The next test shows it holds every type except
// qzntXMLSourceChanged.
TQZNotificationTypes allTypes()
{
    return TQZDALNotificationItem().NotificationFilter();
}

TEST(QZDALNotificationTest, NewItemFiltersEveryTypeButSourceChanges)
{
    const TQZNotificationTypes filter = allTypes();
    // Walks the enum values from qzntSimpleStatus to qzntMessageBox, so every type in that numeric
    // range must be in the default filter.
    for (int type = qzntSimpleStatus; type <= qzntMessageBox; ++type)
        EXPECT_TRUE(filter.Contains(TQZNotificationType(type))) << type;
    EXPECT_FALSE(filter.Contains(qzntXMLSourceChanged));
}

TEST(QZDALNotificationTest, SendersFillTheirParametersAndReturnAnEmptyResult)
{
    InMemoryStore store;
    QList<Received> log;
    Listener listener(QStringLiteral("all"), log);
    store.RegisterNotification(&listener, listener.Handler(), allTypes());
    int data = 0;

    struct Case
    {
        // Each case pairs a sender call with the type it should produce and a check of the
        // parameter fields that sender fills.
        std::function<TQZNotificationResult()> send;
        TQZNotificationType type;
        std::function<void(const TQZNotificationParams&)> check;
    };
    const Case cases[] = {
        {[&] { return store.DoNotification(qzntMessageBox, QStringLiteral("box")); }, qzntMessageBox,
         [](const TQZNotificationParams& p) {
             EXPECT_EQ(p.MessageText, QStringLiteral("box"));
         }},
        {[&] { return store.DoSimpleNotification(QStringLiteral("status")); }, qzntSimpleStatus,
         [](const TQZNotificationParams& p) {
             EXPECT_EQ(p.MessageText, QStringLiteral("status"));
         }},
        {[&] { return store.DoProgressNotification(QStringLiteral("copy"), 3, 9); }, qzntProgress,
         [](const TQZNotificationParams& p) {
             EXPECT_EQ(p.MessageText, QStringLiteral("copy"));
             EXPECT_EQ(p.ProgressPos, 3);
             EXPECT_EQ(p.ProgressMax, 9);
         }},
        {[&] { return store.DoToolbarNotification({qzntbEditor}, &data); }, qzntToolbarUpdate,
         [&](const TQZNotificationParams& p) {
             EXPECT_TRUE(p.ToolbarInfo.Contains(qzntbEditor));
             EXPECT_EQ(p.ToolbarData, &data);
         }},
        {[&] { return store.DoMiniToolbarNotification(qzmtaPopup, &data); }, qzntMiniToolbar,
         [&](const TQZNotificationParams& p) {
             EXPECT_EQ(p.MiniToolbarAction, qzmtaPopup);
             EXPECT_EQ(p.ToolbarData, &data);
         }},
        {[&] { return store.DoChangedNotification(true); }, qzntModifyChanged,
         [](const TQZNotificationParams& p) {
             EXPECT_TRUE(p.Modified);
         }},
    };
    for (const Case& c : cases) {
        log.clear();
        const TQZNotificationResult result = c.send();
        // The listener answered Handled = true with its name as Value, yet every sender returns an
        // empty, unhandled result.
        EXPECT_FALSE(result.Handled);
        EXPECT_TRUE(result.Value.isEmpty());
        // Exactly one call per send shows that each sender dispatches once to the one matching
        // registration.
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].type, c.type);
        EXPECT_EQ(log[0].sender, &store);
        c.check(log[0].params);
    }
}

TEST(QZDALNotificationTest, NewestRegistrationFirstAndOnlyForFilteredTypes)
{
    InMemoryStore store;
    QList<Received> log;
    Listener older(QStringLiteral("older"), log);
    Listener newer(QStringLiteral("newer"), log);
    store.RegisterNotification(&older, older.Handler(), allTypes());
    // The newer listener's filter holds only qzntProgress. The progress notification therefore
    // reaches newer and then older, and the status notification reaches only older, for three log
    // entries.
    store.RegisterNotification(&newer, newer.Handler(), {qzntProgress});

    store.DoProgressNotification(QString(), 1, 2);
    store.DoSimpleNotification(QString());

    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].handler, QStringLiteral("newer"));
    EXPECT_EQ(log[1].handler, QStringLiteral("older"));
    EXPECT_EQ(log[2].handler, QStringLiteral("older"));
    EXPECT_EQ(log[2].type, qzntSimpleStatus);
}

TEST(QZDALNotificationTest, RegistersOncePerInstanceAndHandler)
{
    InMemoryStore store;
    QList<Received> log;
    Listener listener(QStringLiteral("one"), log);
    Listener other(QStringLiteral("other"), log);

    store.RegisterNotification(&listener, listener.Handler(), allTypes());
    // A second registration of the same instance and handler is ignored. The count stays at one
    // and the first, all-types filter is kept, not replaced by the progress-only one.
    store.RegisterNotification(&listener, listener.Handler(), {qzntProgress});
    EXPECT_EQ(store.Notifications().Count(), 1);
    EXPECT_TRUE(store.Notifications().Items(0).NotificationFilter().Contains(qzntSimpleStatus));

    // Unregistering needs the same instance as well as the handler, so a different listener's call
    // removes nothing.
    store.UnRegisterNotification(&other, other.Handler());
    EXPECT_EQ(store.Notifications().Count(), 1);
    store.UnRegisterNotification(&listener, listener.Handler());
    EXPECT_EQ(store.Notifications().Count(), 0);
}

TEST(QZDALNotificationTest, ChildNotificationsReachTheMasterWithTheChildAsSender)
{
    InMemoryStore master;
    InMemoryStore child;
    child.SetMasterDAL(&master);
    QList<Received> log;
    Listener masterListener(QStringLiteral("master"), log);
    Listener childListener(QStringLiteral("child"), log);
    master.RegisterNotification(&masterListener, masterListener.Handler(), allTypes());
    child.RegisterNotification(&childListener, childListener.Handler(), allTypes());

    // The child's own listener runs first, then the master's. The master's listener sees the
    // child, not the master, as sender.
    child.DoSimpleNotification(QStringLiteral("loading"));

    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].handler, QStringLiteral("child"));
    EXPECT_EQ(log[1].handler, QStringLiteral("master"));
    EXPECT_EQ(log[1].sender, &child);
    EXPECT_EQ(child.MasterDAL(), &master);
    // A store without a master set reports itself as its own master.
    EXPECT_EQ(master.MasterDAL(), &master);
}

TEST(QZDALNotificationTest, HandlerMayUnregisterItselfWhileNotified)
{
    InMemoryStore store;
    int calls = 0;
    // The lambda captures `once` by reference, so it can pass its own value to
    // UnRegisterNotification while it runs.
    const TQZNotificationEvent once = [&](TQZDataAbstractionLayer*, TQZNotificationType,
                                          const TQZNotificationParams&, TQZNotificationResult&) {
        ++calls;
        store.UnRegisterNotification(&store, once);
    };
    QList<Received> log;
    Listener listener(QStringLiteral("stays"), log);
    store.RegisterNotification(&listener, listener.Handler(), allTypes());
    store.RegisterNotification(&store, once, allTypes());

    // The self-removing handler runs on the first send only. The other listener keeps getting
    // every send, so removing a registration during dispatch does not skip or break the remaining
    // handlers.
    store.DoSimpleNotification(QString());
    store.DoSimpleNotification(QString());

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.size(), 2);
}

} // namespace
