#pragma once

#include "tools/driver/CommandDriver.h"

// export, import and sibling: translation packages and new language siblings from the
// command line.
std::span<const Command> PackageCommands();
