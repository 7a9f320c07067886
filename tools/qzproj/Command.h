/*
 * Declares the style, project and repository command tables for qzproj.
 */
#pragma once

#include "tools/driver/CommandDriver.h"

std::span<const Command> StyleCommands();
std::span<const Command> ProjectCommands();
std::span<const Command> RepositoryCommands();
