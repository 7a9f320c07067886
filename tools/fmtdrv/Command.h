#pragma once

#include "tools/driver/CommandDriver.h"

// Each group lives in its own file and is listed in main.cpp.
std::span<const Command> QRCommands();
// Compiled help files: internal files, system data, contents, index, keywords, context ids.
std::span<const Command> ChmCommands();
