#include "equation/atoms/PlaceholderAtom.h"

void RegisterPlaceholderAtom() {}
