/*
 * Keeps the program's cursor pictures in a map that is created on first use and never erased, so a
 * returned pointer stays valid; registering a number again changes what that pointer shows.
 */
#include "gfx/ScreenCursors.h"

#include <map>

namespace {

std::map<TCursor, TScreenCursorPicture>& Cursors()
{
    static std::map<TCursor, TScreenCursorPicture> cursors;
    return cursors;
}

} // namespace

void RegisterScreenCursor(TCursor ACursor, const QImage& AImage, QPoint AHotSpot)
{
    Cursors()[ACursor] = {AImage, AHotSpot};
}

const TScreenCursorPicture* ScreenCursorPicture(TCursor ACursor)
{
    const auto found = Cursors().find(ACursor);
    return found == Cursors().end() ? nullptr : &found->second;
}
