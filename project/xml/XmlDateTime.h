#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace xml {

// Dates in project and topic XML, without time-zone conversion:
// "yyyy-mm-dd" when the time of day is 0, else "yyyy-mm-ddThh:nn:ss.zzzZ".
// The value is a TDateTime (days since 1899-12-30).
QString formatXmlDateTime(double value);

// Reads the forms written above (a time only when the text is longer than 16
// characters; unreadable seconds and milliseconds count as 0). Empty when the
// text gives no valid date and time.
std::optional<double> parseXmlDateTime(QStringView text);

} // namespace xml
