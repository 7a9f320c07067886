/*
 * Keeps the screen cursor behind a replaceable getter and setter pair. Until SetScreenCursorHook
 * installs a pair, a static variable starting at crDefault holds the cursor.
 */
#include "core/QZScreenCursor.h"

namespace {

struct ScreenCursorHook
{
    TScreenCursorGetter get;
    TScreenCursorSetter set;
};

TCursor& plainCursor()
{
    static TCursor cursor = crDefault;
    return cursor;
}

ScreenCursorHook plainHook()
{
    return {[] { return plainCursor(); },
            [](TCursor cursor) {
                plainCursor() = cursor;
            }};
}

ScreenCursorHook& currentHook()
{
    static ScreenCursorHook hook = plainHook();
    return hook;
}

} // namespace

void SetScreenCursorHook(TScreenCursorGetter getCursor, TScreenCursorSetter setCursor)
{
    // A pair with either function empty restores the plain variable, which keeps its last value.
    // Get and set are therefore never called empty.
    if (!getCursor || !setCursor) {
        currentHook() = plainHook();
        return;
    }
    currentHook() = {std::move(getCursor), std::move(setCursor)};
}

TCursor GetScreenCursor()
{
    return currentHook().get();
}

void SetScreenCursor(TCursor cursor)
{
    currentHook().set(cursor);
}
