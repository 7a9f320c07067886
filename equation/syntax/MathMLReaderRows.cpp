#include "equation/syntax/MathMLElementReaders.h"

void AddRowElementReaders(TMathMLElementReaders&) {}
