#pragma once

#include "equation/foundations/MathAtom.h"

// The linear syntax writes every argument (script, degree, numerator ...) as one group, so
// "x^2" and "x^{2}" read as one equation: a one-item list that carries nothing of its own in
// an argument slot cannot be told from its item. Replaces every such list under ARoot by a copy
// of its item. Lists that are items of a row stay, since there "{+}" and "+" space differently.
void UnwrapPlainArgumentLists(TMathAtom& ARoot);
