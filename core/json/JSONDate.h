#pragma once

#include <QString>

namespace jsondate {

// The date text a date-time value is written as: empty for 0, "yyyy-mm-dd" without
// a time part, else "yyyy-mm-ddThh:nn:ss.zzzZ" (the value taken as UTC).
QString DateTimeText(double value);

} // namespace jsondate
