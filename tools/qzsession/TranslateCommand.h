#pragma once

#include "tools/driver/CommandDriver.h"

// translate: the bulk translation of a session's translation side through the DeepL service.
std::span<const Command> TranslateCommands();
