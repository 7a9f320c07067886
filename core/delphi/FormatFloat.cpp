/*
 * FormatFloat splits the pattern into ";" sections for positive, negative and zero values and
 * parses the section it needs into tokens and placeholder counts. It rounds the value with
 * FloatToDecimal to what that section can show, and layOut turns the digits into integer and
 * fraction strings that respect the forced zeros. SectionWriter then walks the tokens and writes
 * digits, separators, exponent and literals. An empty pattern, a value that is not finite, or a
 * fixed-form value with more integer digits than kMaxFloatPrecision falls back to general format
 * with 15 digits. A negative section writes no minus sign of its own.
 */
#include "core/delphi/FloatText.h"

#include "core/delphi/FloatDecimal.h"
#include "core/delphi/FormatSettings.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace delphi {

namespace {

// One token of a pattern section.
struct PatternToken
{
    enum class Kind
    {
        Literal,
        IntegerDigit,
        Point,
        FractionDigit,
        Exponent
    };

    Kind kind;
    QString text;
    // True for a "0" placeholder, which must show a digit; false for "#".
    bool zero = false;
    bool exponentPlus = false;
    // The number of "0" after "E+" or "E-", capped at 4; it is the least number of exponent
    // digits.
    int exponentDigits = 0;
};

struct PatternSection
{
    QList<PatternToken> tokens;
    // A "," anywhere in the section turns grouping on; its position does not matter.
    bool thousands = false;
    // Once an exponent has been read, any later digits, points and "E" characters become literals.
    bool scientific = false;
    int integerCount = 0;
    // Counts the places from the first integer "0" to the point: "#0#.##" gives 2.
    int forcedInteger = 0;
    int fractionCount = 0;
    // The position of the last fraction "0": ".0#0#" gives 3 of 4 fraction places.
    int forcedFraction = 0;
};

QStringList splitSections(const QString& pattern)
{
    // Starts with one empty section, so there is always at least one. Quote characters stay in the
    // text for parseSection to read.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (quote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        // Only the character that opened the quote can close it.
        if (c == quote)
            quote = QChar();
        else if (quote.isNull() && (c == u'"' || c == u'\''))
            quote = c;
        sections.last() += c;
    }
    return sections;
}

// Reads "E+00" at `index`; returns the length consumed, 0 when it is no exponent.
int readExponent(const QString& text, qsizetype index, PatternToken& token)
{
    // An "E" without a following sign is no exponent; the caller keeps it as a literal.
    if (index + 1 >= text.size() || (text.at(index + 1) != u'+' && text.at(index + 1) != u'-'))
        return 0;
    token = {PatternToken::Kind::Exponent, QString(text.at(index))};
    token.exponentPlus = text.at(index + 1) == u'+';
    qsizetype end = index + 2;
    while (end < text.size() && text.at(end) == u'0')
        ++end;
    // "E+000" gives 3 digits. "E+000000" consumes all its zeros but still gives only 4.
    token.exponentDigits = int(std::min<qsizetype>(end - index - 2, 4));
    return int(end - index);
}

PatternSection parseSection(const QString& text)
{
    PatternSection section;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c == u'"' || c == u'\'') {
            qsizetype end = text.indexOf(c, index + 1);
            if (end < 0)
                end = text.size();
            section.tokens.append({PatternToken::Kind::Literal, text.mid(index + 1, end - index - 1)});
            // index lands on the closing quote, and the loop's increment steps past it.
            index = end;
        } else if ((c == u'0' || c == u'#') && !section.scientific) {
            const bool zero = c == u'0';
            if (afterPoint) {
                section.tokens.append({PatternToken::Kind::FractionDigit, QString(), zero});
                ++section.fractionCount;
                if (zero)
                    section.forcedFraction = section.fractionCount;
            } else {
                section.tokens.append({PatternToken::Kind::IntegerDigit, QString(), zero});
                if (zero && firstIntegerZero < 0)
                    firstIntegerZero = section.integerCount;
                ++section.integerCount;
            }
        } else if (c == u'.' && !afterPoint && !section.scientific) {
            afterPoint = true;
            section.tokens.append({PatternToken::Kind::Point, QString()});
        } else if (c == u',') {
            section.thousands = true;
        } else if ((c == u'E' || c == u'e') && !section.scientific) {
            PatternToken exponent{PatternToken::Kind::Literal, QString()};
            const int length = readExponent(text, index, exponent);
            if (length == 0) {
                section.tokens.append({PatternToken::Kind::Literal, QString(c)});
                continue;
            }
            section.scientific = true;
            section.tokens.append(exponent);
            index += length - 1;
        } else {
            section.tokens.append({PatternToken::Kind::Literal, QString(c)});
        }
    }
    if (firstIntegerZero >= 0)
        section.forcedInteger = section.integerCount - firstIntegerZero;
    return section;
}

// The number laid out for one section: its digits before and after the point and, in
// scientific form, the exponent.
struct LaidOutNumber
{
    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
    int exponent = 0;
};

QString digitRange(const TFloatRec& rec, int from, int count)
{
    QString digits;
    for (int index = from; index < from + count; ++index)
        digits += index >= 0 && index < rec.Digits.size() ? QChar(rec.Digits.at(index)) : QChar(u'0');
    return digits;
}

LaidOutNumber layOut(const PatternSection& section, const TFloatRec& rec)
{
    LaidOutNumber number;
    number.negative = rec.Negative;
    // The first rec.Exponent digits lie before the point; a value below 1 has none.
    int integerLength = std::max(rec.Exponent, 0);
    if (section.scientific) {
        integerLength = rec.Digits.isEmpty() ? 0 : section.integerCount;
        // Scientific form puts exactly integerCount digits before the point and moves the rest
        // into the exponent. Digits "125" with Exponent 2 under "0.00E+00" give exponent 1, which
        // writes "1.25E+01".
        number.exponent = rec.Digits.isEmpty() ? 0 : rec.Exponent - section.integerCount;
    }
    number.integerDigits = digitRange(rec, 0, integerLength);
    // Leading zeros are stripped and then added back up to forcedInteger, so 0.5 gives "" under
    // "#.##" and "0" under "0.##".
    while (number.integerDigits.startsWith(u'0'))
        number.integerDigits.remove(0, 1);
    number.integerDigits = number.integerDigits.rightJustified(section.forcedInteger, u'0');
    const int fractionStart = section.scientific ? integerLength : rec.Exponent;
    number.fractionDigits = digitRange(rec, fractionStart, section.fractionCount);
    // Trailing zeros are dropped, but never below the forced fraction places.
    while (number.fractionDigits.size() > section.forcedFraction && number.fractionDigits.endsWith(u'0'))
        number.fractionDigits.chop(1);
    return number;
}

TFloatRec roundForSection(const PatternSection& section, double value)
{
    if (section.scientific) {
        // Scientific sections ask for as many significant digits as the section has placeholders,
        // clamped to the range 1 to kMaxFloatPrecision.
        const int precision = std::clamp(section.integerCount + section.fractionCount, 1, kMaxFloatPrecision);
        return FloatToDecimal(value, precision, kNoDecimalLimit);
    }
    // Other sections pass the number of fraction places as FloatToDecimal's last argument.
    return FloatToDecimal(value, kMaxFloatPrecision, section.fractionCount);
}

class SectionWriter
{
public:
    // Holds references only, so the section and the laid-out number must outlive the writer, as
    // they do in writeSection.
    SectionWriter(const PatternSection& section, const LaidOutNumber& number)
        : FSection(section), FNumber(number)
    {}

    QString write()
    {
        for (const PatternToken& token : FSection.tokens)
            writeToken(token);
        return FText;
    }

private:
    void writeToken(const PatternToken& token)
    {
        switch (token.kind) {
        case PatternToken::Kind::Literal:
            FText += token.text;
            break;
        case PatternToken::Kind::IntegerDigit:
            writeIntegerPlaceholder();
            break;
        case PatternToken::Kind::Point:
            // With no integer placeholders, as in ".00", all integer digits are written at the
            // point so none are lost: 12.5 gives "12.50".
            if (FSection.integerCount == 0)
                writeIntegerDigits(int(FNumber.integerDigits.size()));
            // The separator is written only when fraction digits remain after trimming, so "#.##"
            // formats 3 as "3".
            if (!FNumber.fractionDigits.isEmpty())
                FText += InvariantFormatSettings().DecimalSeparator;
            break;
        case PatternToken::Kind::FractionDigit:
            if (FFractionIndex < FNumber.fractionDigits.size())
                FText += FNumber.fractionDigits.at(FFractionIndex);
            // Placeholders beyond the trimmed digits write nothing but still move the index on.
            ++FFractionIndex;
            break;
        case PatternToken::Kind::Exponent:
            writeExponent(token);
            break;
        }
    }

    // The first placeholder takes every digit beyond those the others have room for.
    void writeIntegerPlaceholder()
    {
        const int remainingPlaceholders = FSection.integerCount - FIntegerPlaceholder++;
        const int digitsLeft = int(FNumber.integerDigits.size()) - FIntegerIndex;
        // The earlier placeholders take the surplus digits. Digits "12345" under "##0" make the
        // first placeholder write "123"; the other two write "4" and "5".
        writeIntegerDigits(std::max(digitsLeft - (remainingPlaceholders - 1), 0));
    }

    void writeIntegerDigits(int count)
    {
        const int length = int(FNumber.integerDigits.size());
        for (int written = 0; written < count && FIntegerIndex < length; ++written) {
            FText += FNumber.integerDigits.at(FIntegerIndex++);
            const int fromRight = length - FIntegerIndex;
            // Groups are counted from the right end of the whole integer part, so 1234567 is split
            // 1 234 567. The exponent form never groups.
            if (FSection.thousands && !FSection.scientific && fromRight > 0 && fromRight % 3 == 0)
                FText += InvariantFormatSettings().ThousandSeparator;
        }
    }

    void writeExponent(const PatternToken& token)
    {
        FText += token.text;
        // A negative exponent always shows "-"; a positive one shows "+" only for "E+".
        if (FNumber.exponent < 0)
            FText += u'-';
        else if (token.exponentPlus)
            FText += u'+';
        FText += QString::number(std::abs(FNumber.exponent)).rightJustified(token.exponentDigits, u'0');
    }

    const PatternSection& FSection;
    const LaidOutNumber& FNumber;
    QString FText;
    int FIntegerPlaceholder = 0;
    int FIntegerIndex = 0;
    int FFractionIndex = 0;
};

QString writeSection(const PatternSection& section, const TFloatRec& rec, bool withSign)
{
    const LaidOutNumber number = layOut(section, rec);
    // The minus sign goes in front of the whole section text, literals included, and only when the
    // caller asks for it.
    const QString sign = withSign && number.negative ? QStringLiteral("-") : QString();
    return sign + SectionWriter(section, number).write();
}

} // namespace

QString FormatFloat(const QString& pattern, double value)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return FloatToStrF(value, ffGeneral, 15, 0);
    const QStringList sections = splitSections(pattern);
    const auto sectionAt = [&](int index) {
        return index < sections.size() ? sections.at(index) : QString();
    };

    // An empty negative section, as in "#;;", leaves negative values to the first section, which
    // then adds the minus sign.
    const bool useNegativeSection = value < 0 && !sectionAt(1).isEmpty();
    PatternSection section = parseSection(useNegativeSection ? sectionAt(1) : sections.at(0));
    TFloatRec rec = roundForSection(section, value);
    // Fixed form cannot lay out more integer digits than this, so such values switch to general
    // format.
    if (!section.scientific && rec.Exponent > kMaxFloatPrecision)
        return FloatToStrF(value, ffGeneral, 15, 0);
    // A value that is or rounds to zero takes the zero section when there is one.
    if (rec.Digits.isEmpty() && !sectionAt(2).isEmpty())
        return writeSection(parseSection(sectionAt(2)), TFloatRec(), false);
    // A negative section gets no minus sign; any sign must come from its own literals.
    return writeSection(section, rec, !useNegativeSection);
}

} // namespace delphi
