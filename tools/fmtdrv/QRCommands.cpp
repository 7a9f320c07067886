#include "tools/fmtdrv/Command.h"

std::span<const Command> QRCommands()
{
    return {};
}
