/*
 * Checks delphi::TryFinally, which runs a body and then a cleanup. The first test drives a table
 * of raise and return combinations and checks that the cleanup runs exactly once and which error
 * reaches the caller. The second test checks that a body's return value is handed back only after
 * the cleanup has run.
 */
#include "core/delphi/TryFinally.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(TryFinally, CleanupRunsOnceAndItsOwnErrorReachesTheCaller)
{
    struct Case
    {
        const char* name;
        bool bodyRaises;
        bool cleanupRaises;
        const char* reaches; // the message the caller catches, empty when none
    };
    // In the last row both lambdas throw, yet only the cleanup's message arrives, so the body's
    // exception does not reach the caller.
    const Case cases[] = {
        {"both return", false, false, ""},
        {"body raises", true, false, "body"},
        {"cleanup raises", false, true, "cleanup"},
        {"both raise: the cleanup's error wins", true, true, "cleanup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cleanups = 0;
        QString caught;
        try {
            delphi::TryFinally(
                [&] {
                    if (c.bodyRaises)
                        throw std::runtime_error("body");
                },
                [&] {
                    ++cleanups;
                    if (c.cleanupRaises)
                        throw std::runtime_error("cleanup");
                });
        } catch (const std::runtime_error& error) {
            caught = QString::fromLatin1(error.what());
        }
        // This is checked even when something was thrown, so a cleanup skipped on a raising path
        // fails here.
        EXPECT_EQ(cleanups, 1);
        EXPECT_EQ(caught, QString::fromLatin1(c.reaches));
    }
}

TEST(TryFinally, PassesTheBodysResultOnAfterTheCleanup)
{
    QStringList steps;
    const QString result = delphi::TryFinally(
        [&] {
            steps << "body";
            return QStringLiteral("value");
        },
        [&] { steps << "cleanup"; });
    EXPECT_EQ(result, "value");
    EXPECT_EQ(steps, QStringList({"body", "cleanup"}));
}
