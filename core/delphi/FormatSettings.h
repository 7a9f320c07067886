#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace delphi {

// The settings that number and date text use. The program always writes with the
// invariant ones below, never with the user's locale.
struct TFormatSettings
{
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QString CurrencyString;
    int CurrencyFormat;
    int NegCurrFormat;
    int CurrencyDecimals;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QStringList ShortMonthNames;
    QStringList LongMonthNames;
    // Sunday first, as DayOfWeek counts.
    QStringList ShortDayNames;
    QStringList LongDayNames;
};

const TFormatSettings& InvariantFormatSettings();

} // namespace delphi
