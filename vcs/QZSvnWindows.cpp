/*
 * Keeps the one installed set of Subversion windows in a static, which SetSvnWindows replaces as a
 * whole.
 */
#include "vcs/QZSvnWindows.h"

namespace {

TQZSvnWindows& windows()
{
    static TQZSvnWindows installed;
    return installed;
}

} // namespace

void SetSvnWindows(TQZSvnWindows AWindows)
{
    windows() = std::move(AWindows);
}

const TQZSvnWindows& SvnWindows()
{
    return windows();
}
