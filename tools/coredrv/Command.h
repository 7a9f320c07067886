/*
 * Declares one table getter for each group of coredrv commands. Each returns a span over that
 * group's static Command array, which is defined in the group's own source file.
 */
#pragma once

#include "tools/driver/CommandDriver.h"

std::span<const Command> FileCommands();
std::span<const Command> TextCommands();
std::span<const Command> RegistryCommands();
std::span<const Command> JsonCommands();
std::span<const Command> BusCommands();
std::span<const Command> CoderCommands();
std::span<const Command> CipherCommands();
std::span<const Command> VersionCommands();
std::span<const Command> SecretCommands();
std::span<const Command> InstanceCommands();
