/*
 * Maps the headless cursor numbers onto Qt cursors and installs the two functions the cursor stack
 * calls to read and set the shown cursor. A number with a registered picture becomes a pixmap
 * cursor at the picture's hot spot; any other becomes a standard Qt shape. One static record holds
 * the last cursor shown and whether the hook has pushed an override. Each change removes that
 * override before pushing the next.
 */
#include "core/ui/ScreenCursorHook.h"

#include "core/QZScreenCursor.h"
#include "gfx/ScreenCursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

namespace {

// Numbers without a case, crDefault among them, fall back to the arrow.
Qt::CursorShape cursorShape(TCursor cursor)
{
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSize:
    case crSizeAll:
        return Qt::SizeAllCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crSQLWait:
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The hook keeps at most one override of its own on Qt's override stack, so
// cursors set elsewhere through Qt stay untouched.
struct OverrideCursorState
{
    TCursor shown = crDefault;
    bool overriding = false;
};

OverrideCursorState& state()
{
    // A function-local static, built on first use.
    static OverrideCursorState current;
    return current;
}

QCursor cursorOf(TCursor cursor)
{
    // A registered picture takes precedence over the standard shape.
    if (const TScreenCursorPicture* picture = ScreenCursorPicture(cursor))
        return QCursor(QPixmap::fromImage(picture->Image), picture->HotSpot.x(), picture->HotSpot.y());
    return QCursor(cursorShape(cursor));
}

void showCursor(TCursor cursor)
{
    OverrideCursorState& current = state();
    // Example: crHourGlass pushes the wait cursor; a later crDefault pops it and pushes nothing,
    // leaving the cursor below it on Qt's stack.
    if (current.overriding)
        QGuiApplication::restoreOverrideCursor();
    current.overriding = cursor != crDefault;
    if (current.overriding)
        QGuiApplication::setOverrideCursor(cursorOf(cursor));
    current.shown = cursor;
}

} // namespace

void InstallScreenCursorHook()
{
    // The getter reports the last number passed to showCursor, not what Qt currently shows.
    SetScreenCursorHook([] { return state().shown; }, showCursor);
}
