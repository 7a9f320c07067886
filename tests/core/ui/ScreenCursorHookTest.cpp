#include "core/ui/ScreenCursorHook.h"

#include "core/QZSystemHelpers.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

Qt::CursorShape overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::CustomCursor;
}

} // namespace

TEST(ScreenCursorHook, CursorStackDrivesTheOverrideCursor)
{
    InstallScreenCursorHook();
    PushCursor(crHourGlass);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    PushCursor(crHandPoint);
    EXPECT_EQ(overrideShape(), Qt::PointingHandCursor);
    PopCursor();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    PopCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(GetScreenCursor(), crDefault);
    SetScreenCursorHook({}, {});
}

TEST(ScreenCursorHook, LeavesOverridesOfOthersInPlace)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    InstallScreenCursorHook();
    PushCursor(crHourGlass);
    PopCursor();
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    SetScreenCursorHook({}, {});
}
