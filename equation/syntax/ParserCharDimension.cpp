/*
 * Reads TeX-style dimensions: optional braces around a signed number followed by either a
 * two-letter unit or a backslash entity found in the command registry, and an entity may be
 * replaced by a number and unit after it. A leading sign makes the size an increment rather than
 * an exact value, and every value is range-checked before it is stored. ParseDimension applies the
 * scan to a whole trimmed text.
 */
#include "equation/foundations/MathCommandRegistry.h"
#include "equation/syntax/ParserChar.h"

#include <cmath>

namespace {

// TeX's largest length; a dimension beyond it must not reach the size arithmetic.
constexpr double MaxDimensionPoints = 16383.99999;

struct TDimensionUnit
{
    char16_t Text[3];
    TSizeDimension Dimension;
    double Points; // 0 for the units that depend on the font or the device
};

// Units are matched case-sensitively against the two characters right after the number; Points
// only feeds the range check.
constexpr TDimensionUnit DimensionUnits[] = {
    {u"pt", sdPoint, 1.0},
    {u"pc", sdPica, 12.0},
    {u"in", sdInch, 72.27},
    {u"bp", sdBigPoint, 72.27 / 72.0},
    {u"cm", sdCentimeter, 72.27 / 2.54},
    {u"mm", sdMillimeter, 72.27 / 25.4},
    {u"dd", sdDidotPoint, 1238.0 / 1157.0},
    {u"cc", sdCicero, 12.0 * 1238.0 / 1157.0},
    {u"sp", sdScaledPoint, 1.0 / 65536.0},
    {u"ex", sdEx, 0.0},
    {u"em", sdEm, 0.0},
    {u"mu", sdMu, 0.0},
    {u"px", sdPixel, 0.0},
};

// Absolute units are limited after conversion to points, so "sp" may count past the limit.
bool DimensionValueInRange(double AValue, double APoints)
{
    // NaN and infinities are rejected. For example 300in is 21681pt and fails, while 1000000sp is
    // about 15.3pt and passes; em, ex, mu and px limit the bare number.
    if (!std::isfinite(AValue))
        return false;
    return std::fabs(APoints == 0.0 ? AValue : AValue * APoints) <= MaxDimensionPoints;
}

int SkipDimensionBlanks(const QString& S, int APosition)
{
    for (;;) {
        const QChar ch = TParserChar::At(S, APosition);
        // End of text is tested first because At gives a null character there, which counts as a
        // control character.
        if (APosition > S.size())
            return APosition;
        if (TParserChar::IsCommentStart(ch))
            TParserChar::SkipComment(S, APosition, APosition);
        else if (TParserChar::IsWhiteSpaceOrControl(ch))
            ++APosition;
        else
            return APosition;
    }
}

// The number part: digits with at most one point, after an optional sign.
bool ScanDimensionNumber(const QString& S, int& APosition, QString& ANumber, bool& AIncrement)
{
    const int start = APosition;
    // A leading "+" or "-" marks an increment; the sign stays in ANumber, so "-1.5em" gives "-1.5"
    // with APosition on the "e".
    AIncrement = TParserChar::IsSign(TParserChar::At(S, APosition));
    if (AIncrement)
        ++APosition;
    bool pointSeen = false;
    for (;;) {
        const QChar ch = TParserChar::At(S, APosition);
        if (TParserChar::IsPoint(ch)) {
            // A second point fails the whole scan instead of ending the number.
            if (pointSeen)
                return false;
            pointSeen = true;
        } else if (APosition > S.size() || !TParserChar::IsDigit(ch)) {
            break;
        }
        ++APosition;
    }
    ANumber = S.mid(start - 1, APosition - start);
    return true;
}

bool ConvertDimensionNumber(const QString& ANumber, double& AValue)
{
    bool ok = false;
    // Unicode digits of other scripts are digits here too; the conversion wants ASCII ones.
    QString ascii;
    // Other-script decimal digits become ASCII digits; sign and point pass through, so a bare "+"
    // fails conversion.
    for (const QChar ch : ANumber)
        ascii += TParserChar::IsDigit(ch) ? QChar(u'0' + ch.digitValue()) : ch;
    AValue = ascii.toDouble(&ok);
    return ok;
}

// A two-letter unit directly at APosition.
bool ScanDimensionUnit(const QString& S, int& APosition, double AValue, TTeXSize& ASize)
{
    if (APosition + 1 > S.size())
        return false;
    const QStringView text = QStringView(S).mid(APosition - 1, 2);
    for (const TDimensionUnit& unit : DimensionUnits) {
        if (text != QStringView(unit.Text))
            continue;
        // A known unit with an out-of-range value fails rather than trying the other units.
        if (!DimensionValueInRange(AValue, unit.Points))
            return false;
        ASize.Dimension = unit.Dimension;
        ASize.Value = AValue;
        ASize.SizeType = sztDimension;
        APosition += 2;
        return true;
    }
    return false;
}

bool ScanDimensionEntity(bool AllowRelativeEntity, bool AllowSizeEntity, const QString& S, int& APosition,
                         double AValue, TTeXSize& ASize)
{
    int nameEnd = APosition + 1;
    const QString name = TParserChar::ScanLineForEnitity(S, APosition + 1, nameEnd);
    qint32 ordinal = -1;
    const TMathFunctionType kind = FindMathFunction(name, ordinal);
    // Entities have no point factor, so the bare number is limited.
    if (!DimensionValueInRange(AValue, 0.0))
        return false;
    // The registry's ordinal is cast to the entity's enum; which kind is accepted depends on the
    // two flags.
    if (kind == mftSizeEntity && AllowSizeEntity) {
        ASize.SizeType = sztEntity;
        ASize.SizeEntity = TMathConst(ordinal);
    } else if (kind == mftRelativeEntity && AllowRelativeEntity) {
        ASize.SizeType = sztRelative;
        ASize.RelativeEntity = TRelativeSize(ordinal);
    } else {
        return false;
    }
    ASize.Value = AValue;
    APosition = nameEnd;
    return true;
}

// A number with a unit that may follow an entity and then replaces it.
void ScanDimensionAfterEntity(const QString& S, int& APosition, TTeXSize& ASize)
{
    int position = SkipDimensionBlanks(S, APosition);
    QString number;
    bool increment = false;
    double value = 0;
    // Here an empty number means no replacement, unlike the main scan; on any failure ASize and
    // APosition stay as they were, keeping the entity.
    if (!ScanDimensionNumber(S, position, number, increment) || number.isEmpty() ||
        !ConvertDimensionNumber(number, value))
        return;
    TTeXSize replaced = ASize;
    if (!ScanDimensionUnit(S, position, value, replaced))
        return;
    // The replacing number's own sign decides increment or exact, whatever the number before the
    // entity had.
    replaced.ValueType = increment ? mvtIncrement : mvtExact;
    ASize = replaced;
    APosition = position;
}

} // namespace

bool TParserChar::ScanLineForDimension(bool AllowRelativeEntity, bool AllowSizeEntity, const QString& S,
                                       int AStart, int& AEnd, TTeXSize& ASize)
{
    int position = SkipDimensionBlanks(S, AStart);
    const bool braced = IsGroupStart(At(S, position));
    if (braced)
        position = SkipDimensionBlanks(S, position + 1);

    QString number;
    bool increment = false;
    if (!ScanDimensionNumber(S, position, number, increment))
        return false;
    // With no number the value is 1, which only an entity may use; a plain unit needs a number, so
    // "em" alone fails.
    double value = 1;
    if (!number.isEmpty() && !ConvertDimensionNumber(number, value))
        return false;

    TTeXSize size = ASize;
    size.ValueType = increment ? mvtIncrement : mvtExact;
    if (IsBackSlash(At(S, position))) {
        if (!ScanDimensionEntity(AllowRelativeEntity, AllowSizeEntity, S, position, value, size))
            return false;
        ScanDimensionAfterEntity(S, position, size);
    } else if (number.isEmpty() || !ScanDimensionUnit(S, position, value, size)) {
        return false;
    }

    if (braced) {
        position = SkipDimensionBlanks(S, position);
        // A brace missing at the very end of the text is tolerated, so "{2pt" passes, but any
        // other character before it fails.
        if (position <= S.size()) {
            if (!IsGroupEnd(S[position - 1]))
                return false;
            ++position;
        }
    }
    // ASize and AEnd change only on success; fields the scan does not set keep the values ASize
    // came in with.
    ASize = size;
    AEnd = position;
    return true;
}

bool TParserChar::ParseDimension(bool AllowRelativeEntity, bool AllowSizeEntity, const QString& S,
                                 bool AProcessDefault, TTeXSize& ASize)
{
    const QString text = S.trimmed();
    if (AProcessDefault && (text.compare(u"def", Qt::CaseInsensitive) == 0 ||
                            text.compare(u"default", Qt::CaseInsensitive) == 0)) {
        ASize = TTeXSize::Default();
        return true;
    }
    int end = 0;
    TTeXSize size = ASize;
    // The dimension must use up the whole trimmed text, so "2pt x" fails.
    if (!ScanLineForDimension(AllowRelativeEntity, AllowSizeEntity, text, 1, end, size) ||
        end != text.size() + 1)
        return false;
    ASize = size;
    return true;
}
