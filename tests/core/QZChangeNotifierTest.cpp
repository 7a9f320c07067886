/*
 * Tests TQZChangeNotifier, which keeps a list of change handlers and calls each one from
 * NotifyAll. RegisterNotificationEvent skips a handler equal to one already held, while
 * RegisterNotify appends without that check. Handlers may unregister themselves or others during
 * NotifyAll, and a later handler removed this way is not called. The file-level calls list records
 * each call, and the fixture clears it before every test.
 */
#include "core/QZChangeNotifier.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList calls;

class TListener
{
public:
    explicit TListener(QString name) : FName(std::move(name)) {}

    // Records the listener's name followed by the numeric change kind, e.g. "second1" for
    // qzckAdded and "l0" for qzckProperties.
    void Changed(void*, TQZChangeKind kind, void*) { calls << FName + QString::number(kind); }
    TQZChangeNotifyEvent Handler() { return TQZChangeNotifyEvent::bind(this, &TListener::Changed); }

private:
    QString FName;
};

class QZChangeNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override { calls.clear(); }
};

} // namespace

TEST_F(QZChangeNotifierTest, SameMethodOnTwoObjectsIsTwoRegistrations)
{
    TListener first(QStringLiteral("first"));
    TListener second(QStringLiteral("second"));
    TQZChangeNotifier notifier;

    notifier.RegisterNotificationEvent(first.Handler());
    notifier.RegisterNotificationEvent(second.Handler());
    // Binding the same method to first again gives a handler equal to the earlier one, so the
    // count stays at 2.
    notifier.RegisterNotificationEvent(first.Handler());
    EXPECT_EQ(notifier.Count(), 2);

    notifier.UnRegisterNotificationEvent(first.Handler());
    notifier.NotifyAll(nullptr, qzckAdded, nullptr);
    EXPECT_EQ(calls, QStringList({"second1"}));
}

TEST_F(QZChangeNotifierTest, HandlersMayUnregisterDuringNotifyAll)
{
    TQZChangeNotifier notifier;
    TListener last(QStringLiteral("last"));
    TQZChangeNotifyEvent self;
    self = TQZChangeNotifyEvent([&](void*, TQZChangeKind, void*) {
        calls << QStringLiteral("self");
        // self is captured by reference, so it already holds this lambda when it runs and can
        // remove itself. Removing last as well means NotifyAll must not reach it.
        notifier.UnRegisterNotificationEvent(self);
        notifier.UnRegisterNotificationEvent(last.Handler());
    });
    notifier.RegisterNotificationEvent(self);
    notifier.RegisterNotificationEvent(last.Handler());

    notifier.NotifyAll(nullptr, qzckDeleted, nullptr);
    EXPECT_EQ(calls, QStringList({"self"}));
    EXPECT_EQ(notifier.Count(), 0);
}

TEST_F(QZChangeNotifierTest, RegisterNotifyAppendsAndUnregistersByHandler)
{
    TListener listener(QStringLiteral("l"));
    TQZChangeNotifier notifier;
    notifier.RegisterNotify(std::make_unique<TQZChangeNotifyObject>(listener.Handler()));
    notifier.RegisterNotify(std::make_unique<TQZChangeNotifyObject>(listener.Handler()));
    // A notify object built without a handler still counts as an entry but adds no call during
    // NotifyAll.
    notifier.RegisterNotify(std::make_unique<TQZChangeNotifyObject>());
    EXPECT_EQ(notifier.Count(), 3);

    notifier.NotifyAll(nullptr, qzckProperties, nullptr);
    EXPECT_EQ(calls, QStringList({"l0", "l0"}));

    // Count falls from 3 to 1 after removing the first entry, so both entries holding the
    // listener's handler go and only the empty one stays.
    notifier.UnRegisterNotify(notifier.Items(0));
    EXPECT_EQ(notifier.Count(), 1);
}
