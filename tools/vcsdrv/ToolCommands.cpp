#include "tools/vcsdrv/Command.h"

std::span<const Command> ToolCommands()
{
    return {};
}
