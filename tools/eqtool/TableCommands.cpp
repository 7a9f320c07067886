#include "tools/eqtool/Command.h"

std::span<const Command> TableCommands()
{
    return {};
}
