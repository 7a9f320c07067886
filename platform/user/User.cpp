/*
 * Gives the effective user's login name from the password database, unless setUserNameOverride has
 * set a process-wide override, which then wins.
 */
#include "platform/user/User.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform::user {
namespace {
std::optional<QString>& overrideName()
{
    static std::optional<QString> name;
    return name;
}
} // namespace

QString userName()
{
    if (overrideName())
        return *overrideName();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the limit is indeterminate, so a 16384-byte buffer is used in that
    // case.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

void setUserNameOverride(const std::optional<QString>& name)
{
    overrideName() = name;
}

} // namespace platform::user
