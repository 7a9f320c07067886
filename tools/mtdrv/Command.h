/*
 * The command tables for serving, translating and glossaries, each handed out as a span.
 */
#pragma once

#include "tools/driver/CommandDriver.h"

std::span<const Command> ServeCommands();
std::span<const Command> TranslateCommands();
std::span<const Command> GlossaryCommands();
