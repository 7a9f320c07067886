#pragma once

#include "tools/driver/CommandDriver.h"

// Each group lives in its own file and is listed in main.cpp.
std::span<const Command> QRCommands();
std::span<const Command> LoadCommands();
std::span<const Command> IppCommands();
std::span<const Command> DictionaryCommands();
// Compiled help files: internal files, system data, contents, index, keywords, context ids.
std::span<const Command> ChmCommands();
std::span<const Command> ContainerCommands();
std::span<const Command> IppRenderCommands();
