/*
 * Exercises the global hook variables and their Do* wrappers. Each wrapper forwards to its hook
 * when one is set, and otherwise does nothing or returns a neutral value. Progress positions are
 * turned into whole percentages, and the *Fmt and SafeFormat helpers format text without raising.
 * ScopedHook sets a hook for one test and empties it on exit, so no test leaks a hook into
 * another.
 */
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Installs a hook for one test and clears it again.
template <class Hook> class ScopedHook
{
public:
    // Keeps a reference to the global hook, so the ScopedHook must not outlive it; the destructor
    // sets the hook to nullptr rather than back to its earlier value.
    ScopedHook(Hook& hook, Hook value) : FHook(hook) { FHook = std::move(value); }
    ~ScopedHook() { FHook = nullptr; }

private:
    Hook& FHook;
};

} // namespace

TEST(QZHooks, ProgressPositionBecomesARoundedPercentage)
{
    // Each row is max, pos and the expected percent. Max 0 gives 0 and a position past max gives
    // 100. One of 3 rounds down to 33 and 2 of 3 up to 67; 1 of 200 (0.5) rounds up to 1 and 3 of
    // 200 (1.5) to 2. The last row shows values near the int limit still come out at 100.
    const struct
    {
        int max;
        int pos;
        int percent;
    } cases[] = {
        {0, 0, 0},
        {5, 7, 100},
        {3, 1, 33},
        {3, 2, 67},
        {200, 1, 1},
        {200, 3, 2},
        {2000000000, 1999999999, 100},
    };
    // Starts at -1, so a call that never reaches the hook shows up as a mismatch.
    int reported = -1;
    ScopedHook hook(QZShowProgressHook, TQZShowProgressHook([&](void*, const QString&, const QString&,
                                                                int percent, bool&) { reported = percent; }));
    for (const auto& c : cases) {
        bool proceed = true;
        DoShowProgressPos(nullptr, QStringLiteral("task"), QStringLiteral("info"), proceed, c.max, c.pos);
        EXPECT_EQ(reported, c.percent) << c.max << "/" << c.pos;
    }
}

TEST(QZHooks, ProgressHookCanAskToStop)
{
    ScopedHook hook(QZShowProgressHook, TQZShowProgressHook([](void*, const QString&, const QString&, int,
                                                               bool& proceed) { proceed = false; }));
    bool proceed = true;
    DoShowProgress(nullptr, QString(), QString(), 50, proceed);
    EXPECT_FALSE(proceed);
}

TEST(QZHooks, UnsetHooksDoNothing)
{
    bool proceed = true;
    DoShowMessage(nullptr, QZKindError, QStringLiteral("x"));
    DoLogMessage(nullptr, 0, QStringLiteral("x"), 1, 0);
    DoStartLongOperation(nullptr, true);
    DoEndLongOperation(nullptr);
    DoShowProgress(nullptr, QString(), QString(), 10, proceed);
    EXPECT_TRUE(proceed);
    // Without a hook, asking a question answers 0.
    EXPECT_EQ(DoAskQuestion(nullptr, 0, QStringLiteral("c"), {QStringLiteral("Yes")}, QStringLiteral("t")),
              0);
    EXPECT_EQ(QZMaxTopicIDLength, 255);
}

TEST(QZHooks, QuestionsAndLogsAreFormatted)
{
    QStringList seen;
    ScopedHook ask(QZAskQuestionHook,
                   TQZAskQuestionHook([&](void*, int kind, const QString& caption, const QStringList& buttons,
                                          const QString& text) {
                       seen << QString::number(kind) << caption << text;
                       return int(buttons.size());
                   }));
    ScopedHook log(QZLogMessageHook,
                   TQZLogMessageHook([&](void*, int, const QString& text, quint8 flag1, quint8 flag2) {
                       seen << text << QString::number(flag1 + flag2);
                   }));

    // The hook returns the button count, so 2 here; the kind arrives as its number, 2000 for
    // QZKindWarning as the expected list shows.
    EXPECT_EQ(DoAskQuestionFmt(nullptr, QZKindWarning, QStringLiteral("Save"),
                               {QStringLiteral("Yes"), QStringLiteral("No")}, QStringLiteral("Save %s?"),
                               {QStringLiteral("a.xml")}),
              2);
    DoLogMessageFmt(nullptr, 0, QStringLiteral("%d IDs renewed"), {3}, 1, 0);
    // A string argument for %d is a format error: the logged text becomes the fixed prefix
    // followed by the format string, and the flags still arrive (1 + 0 gives "1").
    DoLogMessageFmt(nullptr, 0, QStringLiteral("%d IDs renewed"), {QStringLiteral("three")}, 1, 0);

    EXPECT_EQ(seen, QStringList({"2000", "Save", "Save a.xml?", "3 IDs renewed", "1",
                                 "TEXT FORMAT ERROR IN STRING: %d IDs renewed", "1"}));
}

TEST(QZHooks, SafeFormatNeverRaises)
{
    QString text = QStringLiteral("old");
    SafeFormat(QStringLiteral("%s of %d"), {QStringLiteral("1"), 2}, text);
    EXPECT_EQ(text, QStringLiteral("1 of 2"));

    // On a format error SafeFormat writes the prefix followed by whatever the output string held
    // before, here "1 of 2"; an empty output string leaves only the prefix.
    SafeFormat(QStringLiteral("%d"), {}, text);
    EXPECT_EQ(text, QStringLiteral("TEXT FORMAT ERROR IN STRING: 1 of 2"));

    QString fresh;
    SafeFormat(QStringLiteral("%d"), {QStringLiteral("x")}, fresh);
    EXPECT_EQ(fresh, QStringLiteral("TEXT FORMAT ERROR IN STRING: "));
}

TEST(QZHooks, HandlerExceptionsReachTheInstalledHook)
{
    QString seen;
    // The hook receives the exception_ptr and rethrows it to read the message of the exception
    // passed in.
    ScopedHook hook(QZHandleExceptionHook, TQZHandleExceptionHook([&](void*, std::exception_ptr error) {
                        try {
                            std::rethrow_exception(error);
                        } catch (const EQZException& e) {
                            seen = e.Message();
                        }
                    }));
    DoHandleException(nullptr, std::make_exception_ptr(EQZException(QStringLiteral("from a click"))));
    EXPECT_EQ(seen, QStringLiteral("from a click"));
}

TEST(QZHooks, HandlerExceptionsWithoutAHookAreOnlyLogged)
{
    // Without a hook, both a standard exception and a null exception_ptr pass through
    // DoHandleException without escaping it.
    DoHandleException(nullptr, std::make_exception_ptr(std::runtime_error("logged")));
    DoHandleException(nullptr, nullptr);
}
