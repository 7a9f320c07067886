#pragma once

// Registers the number, alpha and ordinary atoms with the atom base.
void RegisterCharacterAtoms();
