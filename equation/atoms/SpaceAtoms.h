#pragma once

// Registers the space and kern atoms with the atom base.
void RegisterSpaceAtoms();
