#pragma once

// Registers the atom list with the atom base.
void RegisterAtomList();
