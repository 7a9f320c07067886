#include "equation/atoms/CharacterAtoms.h"

void RegisterCharacterAtoms() {}
