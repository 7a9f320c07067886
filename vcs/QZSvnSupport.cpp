/*
 * Holds the Subversion switch as a function-local static, created on first call.
 */
#include "vcs/QZSvnSupport.h"

bool& SvnSupportSwitch()
{
    static bool enabled = false;
    return enabled;
}
