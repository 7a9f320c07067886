/*
 * Tests the hook that ties the program's cursor stack to Qt's application override cursor. Each
 * test installs the hook, pushes and pops cursor codes and checks the override cursor that
 * results. Each test ends by passing two empty arguments to SetScreenCursorHook, so the next test
 * starts without the hook in place.
 */
#include "core/ui/ScreenCursorHook.h"

#include "core/QZSystemHelpers.h"
#include "gfx/ScreenCursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Qt::CustomCursor stands for "no override at all", since no test expects it as a pushed shape.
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
    // Popping the last pushed cursor leaves no override at all, and the screen cursor reads back
    // as crDefault.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(GetScreenCursor(), crDefault);
    SetScreenCursorHook({}, {});
}

TEST(ScreenCursorHook, LeavesOverridesOfOthersInPlace)
{
    // This override belongs to someone else and is set before the hook exists. After a push and a
    // pop it must still be on top, so the test removes it itself.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    InstallScreenCursorHook();
    PushCursor(crHourGlass);
    PopCursor();
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    SetScreenCursorHook({}, {});
}

TEST(ScreenCursorHook, ShowsTheProgramsOwnCursorPictures)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Code 900 is registered with hotspot (3, 4), so pushing 900 must give a bitmap cursor with
    // that picture size and hotspot.
    RegisterScreenCursor(900, picture, QPoint(3, 4));
    InstallScreenCursorHook();
    PushCursor(900);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(3, 4));
    EXPECT_EQ(cursor->pixmap().size(), QSize(16, 16));
    PopCursor();
    SetScreenCursorHook({}, {});
}
