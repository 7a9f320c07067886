#pragma once

#include "tools/driver/CommandDriver.h"

// Each group lives in its own file and is listed in main.cpp.
std::span<const Command> QRCommands();
std::span<const Command> IppCommands();
std::span<const Command> IppRenderCommands();
