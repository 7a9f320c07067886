#pragma once

#include "core/delphi/DateTime.h"

#include <QtGlobal>

namespace delphi {

// DOS packed date in the high word, time in 2-second steps in the low word; 0 for a
// year outside 1980 to 2107.
quint32 DateTimeToFileDate(TDateTime value);
// Raises EConvertError for a packed value that is no valid date and time.
TDateTime FileDateToDateTime(quint32 fileDate);
bool TryFileDateToDateTime(quint32 fileDate, TDateTime& value);

} // namespace delphi
