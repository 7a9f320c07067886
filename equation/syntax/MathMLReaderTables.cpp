#include "equation/syntax/MathMLElementReaders.h"

void AddTableElementReaders(TMathMLElementReaders&) {}
