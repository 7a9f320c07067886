/*
 * FormatDateTime hands the pattern to a DateTimeWriter, which scans it from left to right,
 * upper-cases each ASCII letter into a token and writes text for each run of the same letter. The
 * date and time fields are decoded the first time they are needed and cached for the rest of the
 * call. Names, separators and the formats that "c", "t", "ddddd" and "dddddd" expand to all come
 * from the invariant settings. These expansions re-enter append, and FDepth stops any deeper
 * nesting. DateTimeToStr, DateToStr and TimeToStr are FormatDateTime with a fixed pattern.
 */
#include "core/delphi/DateTime.h"

#include "core/delphi/FormatSettings.h"

#include <optional>

namespace delphi {

namespace {

struct DateFields
{
    int year, month, day;
};

struct TimeFields
{
    int hour, minute, second, msec;
};

// Writes one pattern; the short and long formats that "c", "t" and "ddddd" pull in are
// expanded one level deep, as the platform does.
class DateTimeWriter
{
public:
    explicit DateTimeWriter(TDateTime value) : FValue(value) {}

    QString write(const QString& pattern)
    {
        // An empty pattern behaves exactly like "c".
        append(pattern.isEmpty() ? QStringLiteral("c") : pattern);
        return FText;
    }

private:
    const TFormatSettings& settings() const { return InvariantFormatSettings(); }

    // Decoded on first use, so a pattern of only literals never decodes the value.
    const DateFields& date()
    {
        if (!FDate) {
            FDate.emplace();
            DecodeDate(FValue, FDate->year, FDate->month, FDate->day);
        }
        return *FDate;
    }

    const TimeFields& time()
    {
        if (!FTime) {
            FTime.emplace();
            DecodeTime(FValue, FTime->hour, FTime->minute, FTime->second, FTime->msec);
        }
        return *FTime;
    }

    // Dates before 0001-01-01 decode to month 0 and have no day of the week to name.
    static QString nameAt(const QStringList& names, int number)
    {
        return number >= 1 && number <= names.size() ? names.at(number - 1) : QString();
    }

    void appendNumber(int value, int minDigits)
    {
        // Pads to the minimum on the left but never cuts: appendNumber(7, 2) writes "07", and a
        // five-digit year under "yyyy" keeps all five digits.
        FText += QString::number(value).rightJustified(minDigits, u'0');
    }

    static bool startsWithAt(const QString& pattern, qsizetype index, QStringView text)
    {
        // Case-insensitive, so "AM/PM" and "am/pm" both match.
        return QStringView(pattern).mid(index).startsWith(text, Qt::CaseInsensitive);
    }

    // The run of the same character starting at `index`; moves past it.
    static int takeRun(const QString& pattern, qsizetype& index)
    {
        // On entry index already points one past the run's first character. For "yyyy", index 1
        // returns 4 and leaves index at 4.
        const QChar first = pattern.at(index - 1);
        int count = 1;
        while (index < pattern.size() && pattern.at(index) == first) {
            ++index;
            ++count;
        }
        return count;
    }

    // An "h" counts on a 12-hour clock when the next "a" of the pattern, outside quotes and
    // before another "h", begins an am/pm marker.
    static bool twelveHourAhead(const QString& pattern, qsizetype index)
    {
        bool betweenQuotes = false;
        for (; index < pattern.size(); ++index) {
            const QChar c = pattern.at(index);
            // The look-ahead stops at the first unquoted "a", whether or not it begins a marker.
            if ((c == u'a' || c == u'A') && !betweenQuotes)
                return startsWithAt(pattern, index, u"am/pm") || startsWithAt(pattern, index, u"a/p") ||
                       startsWithAt(pattern, index, u"ampm");
            if (c == u'h' || c == u'H')
                return false;
            // Either quote character flips the same flag.
            if (c == u'\'' || c == u'"')
                betweenQuotes = !betweenQuotes;
        }
        return false;
    }

    void append(const QString& pattern)
    {
        // At depth 2 the call returns at once, so a "c" inside an already expanded settings format
        // writes nothing.
        if (FDepth >= 2)
            return;
        ++FDepth;
        // Only letters update lastToken, so the ":" in "h:m" does not break the link and the "m"
        // is read as minutes.
        QChar lastToken = u' ';
        // Once set, 12-hour mode lasts for the rest of this pattern, including hours written after
        // an am/pm marker.
        bool twelveHour = false;
        qsizetype index = 0;
        while (index < pattern.size()) {
            const QChar starter = pattern.at(index++);
            // Letters outside ASCII are left as they are, fall outside A to Z and are written as
            // literals.
            QChar token = starter.unicode() < 128 ? starter.toUpper() : starter;
            if (token >= u'A' && token <= u'Z') {
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            appendToken(pattern, index, starter, token, twelveHour);
        }
        --FDepth;
    }

    void appendToken(const QString& pattern, qsizetype& index, QChar starter, QChar token, bool& twelveHour)
    {
        switch (token.unicode()) {
        case u'Y':
            // "y" and "yy" write the last two digits of the year (2024 gives "24"); three or more
            // letters write the full year, at least four digits.
            if (takeRun(pattern, index) <= 2)
                appendNumber(date().year % 100, 2);
            else
                appendNumber(date().year, 4);
            break;
        case u'G':
            // No era names outside the East Asian calendars.
            takeRun(pattern, index);
            break;
        case u'E':
            appendNumber(date().year, takeRun(pattern, index) == 1 ? 1 : 2);
            break;
        case u'M':
            appendMonth(takeRun(pattern, index));
            break;
        case u'D':
            appendDay(takeRun(pattern, index));
            break;
        case u'H': {
            const int count = takeRun(pattern, index);
            // An am/pm marker earlier in this pattern keeps 12-hour mode on; otherwise the
            // look-ahead decides for this "h".
            twelveHour = twelveHour || twelveHourAhead(pattern, index);
            int hour = time().hour;
            if (twelveHour)
                hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
            // "h" writes at least one digit; two or more letters write two.
            appendNumber(hour, std::min(count, 2));
            break;
        }
        case u'N':
            appendNumber(time().minute, std::min(takeRun(pattern, index), 2));
            break;
        case u'S':
            appendNumber(time().second, std::min(takeRun(pattern, index), 2));
            break;
        case u'Z':
            // "z" writes at least one digit of milliseconds; "zzz" writes three.
            appendNumber(time().msec, std::min(takeRun(pattern, index), 3));
            break;
        case u'T':
            // A single "t" gives the short time format; a longer run gives the long one.
            append(takeRun(pattern, index) == 1 ? settings().ShortTimeFormat : settings().LongTimeFormat);
            break;
        case u'A':
            appendMarker(pattern, index, starter, twelveHour);
            break;
        case u'C':
            takeRun(pattern, index);
            // A run of "c" of any length writes the combined value once.
            appendCombined();
            break;
        case u'/':
            FText += settings().DateSeparator;
            break;
        case u':':
            FText += settings().TimeSeparator;
            break;
        case u'\'':
        case u'"':
            appendQuoted(pattern, index, starter);
            break;
        default:
            // Any other character, including an unquoted digit, is copied unchanged.
            FText += starter;
        }
    }

    void appendMonth(int count)
    {
        // "m" and "mm" write the month number, "mmm" the short name, and four or more letters the
        // long name.
        if (count <= 2)
            appendNumber(date().month, count);
        else if (count == 3)
            FText += nameAt(settings().ShortMonthNames, date().month);
        else
            FText += nameAt(settings().LongMonthNames, date().month);
    }

    void appendDay(int count)
    {
        // From one to four letters this gives the day number or a day name; "ddddd" expands the
        // short date format and any longer run the long date format.
        switch (count) {
        case 1:
        case 2:
            appendNumber(date().day, count);
            break;
        case 3:
            FText += nameAt(settings().ShortDayNames, DayOfWeek(FValue));
            break;
        case 4:
            FText += nameAt(settings().LongDayNames, DayOfWeek(FValue));
            break;
        case 5:
            append(settings().ShortDateFormat);
            break;
        default:
            append(settings().LongDateFormat);
        }
    }

    // "am/pm" and "a/p" keep the letter case the pattern gives; "ampm" writes the
    // settings' markers; "aaa" and "aaaa" are day names.
    void appendMarker(const QString& pattern, qsizetype& index, QChar starter, bool& twelveHour)
    {
        // start is the position of the "a" itself, since index has already moved past it.
        const qsizetype start = index - 1;
        const bool afternoon = time().hour >= 12;
        if (startsWithAt(pattern, start, u"am/pm")) {
            // The two letters are copied from the pattern, from "am" or from "pm" three places
            // further on, so "AM/PM" at 13:00 writes "PM". index moves past the rest of the
            // five-character marker.
            FText += pattern.mid(afternoon ? start + 3 : start, 2);
            index += 4;
            twelveHour = true;
        } else if (startsWithAt(pattern, start, u"a/p")) {
            FText += pattern.mid(afternoon ? start + 2 : start, 1);
            index += 2;
            twelveHour = true;
        } else if (startsWithAt(pattern, start, u"ampm")) {
            FText += afternoon ? settings().TimePMString : settings().TimeAMString;
            index += 3;
            twelveHour = true;
        } else if (startsWithAt(pattern, start, u"aaaa")) {
            FText += nameAt(settings().LongDayNames, DayOfWeek(FValue));
            index += 3;
        } else if (startsWithAt(pattern, start, u"aaa")) {
            FText += nameAt(settings().ShortDayNames, DayOfWeek(FValue));
            index += 2;
        } else {
            // An "a" that begins no marker is written as a literal.
            FText += starter;
        }
    }

    void appendCombined()
    {
        append(settings().ShortDateFormat);
        const TimeFields& fields = time();
        // At exactly midnight the time part is left out, so a date-only value prints as just the
        // date.
        if (fields.hour == 0 && fields.minute == 0 && fields.second == 0 && fields.msec == 0)
            return;
        FText += u' ';
        append(settings().LongTimeFormat);
    }

    void appendQuoted(const QString& pattern, qsizetype& index, QChar quote)
    {
        qsizetype end = pattern.indexOf(quote, index);
        // An unclosed quote takes the rest of the pattern as literal text.
        if (end < 0)
            end = pattern.size();
        FText += QStringView(pattern).mid(index, end - index);
        // Moves past the closing quote, but never beyond the end of the pattern.
        index = std::min(end + 1, pattern.size());
    }

    TDateTime FValue;
    std::optional<DateFields> FDate;
    std::optional<TimeFields> FTime;
    QString FText;
    // Counts the nested append calls that are still running, which limits how far expansions can
    // nest.
    int FDepth = 0;
};

} // namespace

QString FormatDateTime(const QString& pattern, TDateTime value)
{
    return DateTimeWriter(value).write(pattern);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(InvariantFormatSettings().ShortDateFormat, value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime(InvariantFormatSettings().LongTimeFormat, value);
}

} // namespace delphi
