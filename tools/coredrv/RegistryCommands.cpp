#include "tools/coredrv/Command.h"

#include "core/QZRegistryUtils.h"
#include "platform/registry/Registry.h"

// The first argument of each command is the registry folder to work in, so
// checks from the shell never touch the user's own settings.
namespace {

int WriteValue(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    platform::registry::setRegistryFolder(arguments[0]);
    const bool written = WriteUserRegistryString(arguments[1], arguments[2], arguments[3]);
    out << (written ? "written" : "not written") << '\n';
    return written ? 0 : 1;
}

int ReadValue(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    platform::registry::setRegistryFolder(arguments[0]);
    out << ReadUserRegistryString(arguments[1], arguments[2]) << '\n';
    return 0;
}

const Command kRegistryCommands[] = {
    {"reg-write", "<folder> <key> <name> <value>    write a string under the current user", 4, 4, WriteValue},
    {"reg-read", "<folder> <key> <name>    read a string under the current user", 3, 3, ReadValue},
};

} // namespace

std::span<const Command> RegistryCommands()
{
    return kRegistryCommands;
}
