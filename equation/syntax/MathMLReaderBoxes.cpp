#include "equation/syntax/MathMLElementReaders.h"

void AddBoxElementReaders(TMathMLElementReaders&) {}
