#include "equation/syntax/MathMLElementReaders.h"

void AddScriptElementReaders(TMathMLElementReaders&) {}
