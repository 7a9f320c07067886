#pragma once

// Registers the placeholder with the atom base.
void RegisterPlaceholderAtom();
