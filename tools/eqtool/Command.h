#pragma once

#include "tools/driver/CommandDriver.h"

// Each group lives in its own file and is listed in main.cpp.
// Error texts, sizes and units.
std::span<const Command> ErrorCommands();
// The command registry and the character, entity and colour tables.
std::span<const Command> TableCommands();
// Math fonts: the installed list and the MATH table of one font.
std::span<const Command> FontCommands();
// Font managers: the face of a name, sizes and lengths in pixels.
std::span<const Command> ManagerCommands();
// Draw infos: the kind, box and outline of a text or a stretched glyph.
std::span<const Command> GlyphCommands();
// Atoms: small trees built in code or read from a record, written in every form or laid out.
std::span<const Command> AtomCommands();
// Documents: plain text made into atoms and written as a whole equation.
std::span<const Command> DocumentCommands();
// Linear syntax: equations parsed, checked and written in every form.
std::span<const Command> LatexCommands();
// Native streams: equations stored to and read from native stream files, and copied through
// the clipboard.
std::span<const Command> NativeCommands();
