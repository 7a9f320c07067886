/*
 * Converts lengths between MathML units and the engine's TeX and custom size records, adds them,
 * and writes them as MathML attribute text. FromTeXSize, FromSizeEx and ConvertToBaseType fill or
 * reshape a TMathMLSize, while ToTeXSize, ToMathSizeEx and ToMathML read one back out. The helpers
 * in the anonymous namespace hold the two unit mappings and the named-space arithmetic that each
 * direction shares. The named spaces form one contiguous run of TMathMLUnit, seven positive widths
 * followed by seven negative ones, and the range checks depend on that order.
 */
#include "equation/foundations/MathMLSize.h"

#include "equation/foundations/MathFloatText.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/TeXSize.h"

#include <cmath>

namespace {

// Scales a value in Didot points or ciceros to MathML points or picas; it is applied through
// MathMLUnitOf.
constexpr double MathMLDidotFactor = 1.0700086430423509076;
constexpr double MathMLScaledPointsPerPoint = 65536;
constexpr double MathMLMuPerEm = 18;
constexpr double MathMLExToEm = 0.43;
constexpr double MathMLPointsPerEmInSum = 10;

bool IsNamedSpace(TMathMLUnit AUnit)
{
    // Relies on the named spaces forming one run from mmu1MuSpace through mmuNeg7MuSpace in the
    // enumeration.
    return AUnit >= mmu1MuSpace && AUnit <= mmuNeg7MuSpace;
}

// The width in mu of a named space: 1 to 7, negative for the negative ones.
int NamedSpaceMu(TMathMLUnit AUnit)
{
    // The negative spaces follow the positive ones, so mmuNeg1MuSpace + 2 gives -(2 + 1) = -3 mu
    // and mmu1MuSpace + 4 gives 5 mu.
    if (AUnit >= mmuNeg1MuSpace)
        return -(AUnit - mmuNeg1MuSpace + 1);
    return AUnit - mmu1MuSpace + 1;
}

// The MathML unit of a TeX unit that both know, with the value's factor.
bool MathMLUnitOf(TSizeDimension ADimension, TMathMLUnit& AUnit, double& AFactor)
{
    // A value in the returned unit is the TeX value times AFactor, so 9 mu becomes 9 / 18 = 0.5 em
    // and 65536 sp becomes 1 pt.
    AFactor = 1;
    switch (ADimension) {
    // A big point maps to the MathML point with factor 1.
    case sdPoint:
    case sdBigPoint:
        AUnit = mmuPoint;
        return true;
    case sdPica:
        AUnit = mmuPica;
        return true;
    case sdInch:
        AUnit = mmuInch;
        return true;
    case sdCentimeter:
        AUnit = mmuCentimeter;
        return true;
    case sdMillimeter:
        AUnit = mmuMillimeter;
        return true;
    case sdEx:
        AUnit = mmuEx;
        return true;
    case sdEm:
        AUnit = mmuEm;
        return true;
    case sdPixel:
        AUnit = mmuPixel;
        return true;
    case sdDidotPoint:
        AUnit = mmuPoint;
        AFactor = MathMLDidotFactor;
        return true;
    case sdCicero:
        AUnit = mmuPica;
        AFactor = MathMLDidotFactor;
        return true;
    case sdScaledPoint:
        AUnit = mmuPoint;
        AFactor = 1 / MathMLScaledPointsPerPoint;
        return true;
    case sdMu:
        AUnit = mmuEm;
        AFactor = 1 / MathMLMuPerEm;
        return true;
    default:
        // The caller leaves its size untouched when this returns false.
        return false;
    }
}

// The TeX unit of the MathML units that name one.
bool TeXDimensionOf(TMathMLUnit AUnit, TSizeDimension& ADimension)
{
    // The named spaces, percent, base size and box-relative units have no TeX dimension, and the
    // callers handle them separately.
    switch (AUnit) {
    case mmuPoint:
        ADimension = sdPoint;
        return true;
    case mmuPica:
        ADimension = sdPica;
        return true;
    case mmuInch:
        ADimension = sdInch;
        return true;
    case mmuCentimeter:
        ADimension = sdCentimeter;
        return true;
    case mmuMillimeter:
        ADimension = sdMillimeter;
        return true;
    case mmuEx:
        ADimension = sdEx;
        return true;
    case mmuEm:
        ADimension = sdEm;
        return true;
    case mmuPixel:
        ADimension = sdPixel;
        return true;
    default:
        return false;
    }
}

} // namespace

TMathMLSize TMathMLSize::GetSize(double AValue, TMathMLUnit AUnit)
{
    TMathMLSize size;
    size.Value = AValue;
    size.SizeUnit = AUnit;
    return size;
}

TMathMLSize TMathMLSize::FromTeXSize(const TTeXSize& ASize, bool AHaveBaseEntity, TMathConst ABaseEntity)
{
    // Starts as one base size, so a dimension that MathMLUnitOf cannot map and a size type this
    // switch does not list both end up as 1 base size carrying the copied ValueType.
    TMathMLSize size = GetSize(1, mmuBaseSize);
    size.ValueType = ASize.ValueType;
    switch (ASize.SizeType) {
    case sztDimension: {
        const double mu = ASize.Value;
        // Only a whole mu count from 1 to 7 in either sign becomes a named space, for example -3
        // mu gives mmuNeg1MuSpace - (-3) - 1 = mmuNeg1MuSpace + 2 with value 1, so ToMathML writes
        // the bare name; 2.5 mu or 9 mu fall through to em.
        if (ASize.Dimension == sdMu && mu == std::trunc(mu) && std::fabs(mu) >= 1 && std::fabs(mu) <= 7) {
            const int whole = int(mu);
            size.Value = 1;
            size.SizeUnit = TMathMLUnit(whole > 0 ? mmu1MuSpace + whole - 1 : mmuNeg1MuSpace - whole - 1);
            break;
        }
        TMathMLUnit unit = mmuEm;
        double factor = 1;
        if (MathMLUnitOf(ASize.Dimension, unit, factor)) {
            size.Value = ASize.Value * factor;
            size.SizeUnit = unit;
        }
        break;
    }
    case sztEntity:
        // Only the base entity stays relative to the base size; any other entity is frozen into em
        // at its fixed size.
        if (AHaveBaseEntity && ASize.SizeEntity == ABaseEntity) {
            size.Value = ASize.Value;
            size.SizeUnit = mmuBaseSize;
        } else {
            size.Value = ASize.Value * TTeXSize::GetEntityAsEm(ASize.SizeEntity);
            size.SizeUnit = mmuEm;
        }
        break;
    case sztRelative:
        size.Value = ASize.Value;
        switch (ASize.RelativeEntity) {
        case rsWidth:
            size.SizeUnit = mmuWidth;
            break;
        case rsHeight:
        // MathML has no total height, so a TeX total height is written as height.
        case rsTotalHeight:
            size.SizeUnit = mmuHeight;
            break;
        case rsDepth:
            size.SizeUnit = mmuDepth;
            break;
        // Any other relative entity is read as a multiple of the base size.
        default:
            size.SizeUnit = mmuBaseSize;
            break;
        }
        break;
    default:
        break;
    }
    return size;
}

void TMathMLSize::FromSizeEx(const TMathSizeEx& ASizeEx)
{
    TMathMLUnit unit = mmuEm;
    double factor = 1;
    // On an unmapped dimension the size keeps both its value and its unit.
    if (!MathMLUnitOf(ASizeEx.Dimension, unit, factor))
        return;
    Value = ASizeEx.Value * factor;
    SizeUnit = unit;
}

void TMathMLSize::ConvertToBaseType()
{
    auto toUnit = [this](double AFactor, TMathMLUnit AUnit) {
        Value *= AFactor;
        SizeUnit = AUnit;
    };
    // Examples: 2 pc gives 24 pt, 1 in gives 72 pt, 1 cm gives 72 / 2.54 pt, and 3 ex gives 1.29
    // em.
    switch (SizeUnit) {
    case mmuPica:
        return toUnit(12, mmuPoint);
    case mmuInch:
        return toUnit(72, mmuPoint);
    case mmuCentimeter:
        return toUnit(28.346456692913385827, mmuPoint);
    case mmuMillimeter:
        return toUnit(2.8346456692913385828, mmuPoint);
    case mmuPixel:
        // A pixel counts as one point here.
        return toUnit(1, mmuPoint);
    case mmuEx:
        return toUnit(MathMLExToEm, mmuEm);
    default:
        // A named space is spread over its value, so 2 thinmathspace at 3 mu gives 2 * 3 / 18 =
        // 0.333 em; percent, base size and the box-relative units stay as they are.
        if (IsNamedSpace(SizeUnit))
            toUnit(NamedSpaceMu(SizeUnit) / MathMLMuPerEm, mmuEm);
        return;
    }
}

TMathMLSize TMathMLSize::SumSizes(const TMathMLSize& ASize1, const TMathMLSize& ASize2)
{
    TMathMLSize first = ASize1;
    TMathMLSize second = ASize2;
    // Sizes that already share a unit are added without conversion, so 2 ex plus 1 ex stays 3 ex
    // rather than becoming em.
    if (first.SizeUnit != second.SizeUnit) {
        first.ConvertToBaseType();
        second.ConvertToBaseType();
    }
    if (first.SizeUnit == second.SizeUnit)
        return GetSize(first.Value + second.Value, first.SizeUnit);
    // Units left after conversion that are neither em nor point, such as percent or height, count
    // as zero; 1 em plus 12 pt gives 1 + 1.2 = 2.2 em.
    auto inEm = [](const TMathMLSize& ASize) {
        if (ASize.SizeUnit == mmuEm)
            return ASize.Value;
        if (ASize.SizeUnit == mmuPoint)
            return ASize.Value / MathMLPointsPerEmInSum;
        return 0.0;
    };
    return GetSize(inEm(first) + inEm(second), mmuEm);
}

TTeXSize TMathMLSize::ToTeXSize(bool AMPadded, bool AHaveBaseEntity, bool ABaseEm,
                                TMathConst ABaseEntity) const
{
    // Starts empty, so a percent or base size with all three flags false, or an unlisted relative
    // unit, returns this empty size with only ValueType set.
    TTeXSize size = TTeXSize::Empty();
    TSizeDimension dimension = sdEm;
    if (TeXDimensionOf(SizeUnit, dimension)) {
        size = TTeXSize::GetSize(Value, dimension);
    } else if (SizeUnit == mmuPercent || SizeUnit == mmuBaseSize) {
        // 50 percent becomes a factor of 0.5, while a base size is already a factor.
        const double value = SizeUnit == mmuPercent ? Value / 100 : Value;
        if (AMPadded)
            size = TTeXSize::GetRelative(value, rsBase);
        else if (AHaveBaseEntity)
            size = TTeXSize::GetEntity(value, ABaseEntity);
        else if (ABaseEm)
            size = TTeXSize::GetSize(value, sdEm);
    } else if (IsNamedSpace(SizeUnit)) {
        // The count of spaces times the space width, so 2 thickmathspace at 5 mu gives 10 mu.
        size = TTeXSize::GetSize(Value * NamedSpaceMu(SizeUnit), sdMu);
    } else {
        switch (SizeUnit) {
        case mmuHeight:
            size = TTeXSize::GetRelative(Value, rsHeight);
            break;
        case mmuDepth:
            size = TTeXSize::GetRelative(Value, rsDepth);
            break;
        case mmuWidth:
            size = TTeXSize::GetRelative(Value, rsWidth);
            break;
        case mmuPHeight:
            // The percent forms divide by 100, so 50 %height gives half the height.
            size = TTeXSize::GetRelative(Value / 100, rsHeight);
            break;
        case mmuPDepth:
            size = TTeXSize::GetRelative(Value / 100, rsDepth);
            break;
        case mmuPWidth:
            size = TTeXSize::GetRelative(Value / 100, rsWidth);
            break;
        default:
            break;
        }
    }
    // Copied last so that every branch, including the empty result, keeps the exact or increment
    // flag.
    size.ValueType = ValueType;
    return size;
}

TMathSizeEx TMathMLSize::ToMathSizeEx() const
{
    TSizeDimension dimension = sdEm;
    if (TeXDimensionOf(SizeUnit, dimension))
        return MathSizeEx(Value, dimension);
    // Named spaces become mu in the same way as in ToTeXSize.
    if (IsNamedSpace(SizeUnit))
        return MathSizeEx(Value * NamedSpaceMu(SizeUnit), sdMu);
    switch (SizeUnit) {
    case mmuBaseSize:
        return MathSizeEx(Value, sdEm);
    case mmuPercent:
        return MathSizeEx(Value / 100, sdEm);
    default:
        // Height, depth and width need a box to measure, which a custom size record has no place
        // for, so they fall back to 1 em.
        return MathSizeEx(1, sdEm);
    }
}

QString TMathMLSize::ToMathML(bool APaddedLength) const
{
    // One named space is written as its bare name, for example thinmathspace; two of them become
    // 2thinmathspace, and padded attributes always take the numeric form.
    if (!APaddedLength && IsNamedSpace(SizeUnit) && Value == 1)
        return MathMLUnitToStr(SizeUnit);
    QString text = MathFloatToStr(Value);
    // A positive increment in an mpadded length gets an explicit plus sign, as in +0.5em; a
    // negative value already carries its sign from the number text.
    if (APaddedLength && ValueType == mvtIncrement && Value > 0)
        text.prepend(QLatin1Char('+'));
    // The base size unit has an empty name, so it writes just the number.
    return text + MathMLUnitToStr(SizeUnit);
}
