/*
 * Builds one shared set of invariant number and date settings on the first call and hands every
 * caller a reference to that same object.
 */
#include "core/delphi/FormatSettings.h"

namespace delphi {

// The function-local static is created once, thread-safely under C++ rules, and lives for the rest
// of the program, so the returned reference never dangles; being const, it cannot be tuned for one
// caller.
const TFormatSettings& InvariantFormatSettings()
{
    // The currency fields are those of the platform's invariant locale: the generic
    // currency sign before the amount, negative amounts in parentheses.
    static const TFormatSettings settings{
        QChar(u'.'),
        QChar(u','),
        QStringLiteral("\u00A4"),
        0,
        0,
        2,
        QChar(u'.'),
        QChar(u':'),
        QStringLiteral("dd/mm/yyyy"),
        QStringLiteral("dddd, d mmmm yyyy"),
        QStringLiteral("hh:nn"),
        QStringLiteral("hh:nn:ss"),
        QStringLiteral("AM"),
        QStringLiteral("PM"),
        {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
         QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
         QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")},
        {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
         QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
         QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
         QStringLiteral("November"), QStringLiteral("December")},
        {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
         QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")},
        {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
         QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
         QStringLiteral("Saturday")},
    };
    // Positional initialisation follows the struct's field order, so a field added to
    // TFormatSettings must be added here in the same place. The month lists hold twelve names with
    // January at index 0, and the day lists hold seven with Sunday at index 0.
    return settings;
}

} // namespace delphi
