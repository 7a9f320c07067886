#include "equation/atoms/AtomList.h"

void RegisterAtomList() {}
