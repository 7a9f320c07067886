#pragma once

#include "core/delphi/Exceptions.h"

#include <QtGlobal>

namespace delphi {

// Raised where the platform's floating-point unit traps: a NaN, an infinity or a value
// outside the 64-bit range given to Round or Trunc.
class EInvalidOp : public EQZException
{
public:
    EInvalidOp();
};

// Ties go to the even neighbour, as the floating-point unit rounds.
qint64 Round(double value);
qint64 Trunc(double value);

// number * numerator / denominator with a 64-bit intermediate, rounded half away from
// zero; -1 for a zero denominator or a result outside the int range.
int MulDiv(int number, int numerator, int denominator);

} // namespace delphi
