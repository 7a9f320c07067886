/*
 * Each of these returns one source file's table of commands, which memodrv's main passes together
 * to RunCommandDriver.
 */
#pragma once

#include "tools/driver/CommandDriver.h"

std::span<const Command> HtmlCommands();
std::span<const Command> TokenCommands();
std::span<const Command> TypeCommands();
