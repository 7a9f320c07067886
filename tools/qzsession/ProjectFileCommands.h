#pragma once

#include "tools/driver/CommandDriver.h"

// find-file, verify-links, preview and add-files: the shell's project-file helpers on a
// project from the command line.
std::span<const Command> ProjectFileCommands();
