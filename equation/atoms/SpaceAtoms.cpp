#include "equation/atoms/SpaceAtoms.h"

void RegisterSpaceAtoms() {}
