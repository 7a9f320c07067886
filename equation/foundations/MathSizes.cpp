/*
 * Holds the arithmetic for custom sizes: unit conversion to points or em, comparison, choosing the
 * smaller size, mapping between the named size steps and em factors, scaling layout lengths, and
 * the stream form. Most operations first normalize a size through ConvertMathSizeEx, so the sizes
 * they compare or scale are in points or em. The step factor table is shared by the em mapping and
 * by ScaleByMathSize. Comparison goes through SameSizeValue, using a stricter tolerance where an
 * em value has to match a step exactly.
 */
#include "equation/foundations/MathSizes.h"

#include "core/QZComponentStream.h"
#include "core/delphi/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// TeX points per inch, not the 72 that MathML points use.
constexpr double SizePointsPerInch = 72.27;
constexpr double SizeDidotPoint = 1238.0 / 1157.0;
constexpr double SizeMuPerEm = 18;
// A point counts as a tenth of an em where sizes of both kinds are compared.
constexpr double SizePointsPerEmForMin = 10;

// Equal within a tolerance relative to the smaller magnitude, and absolute below 1.
bool SameSizeValue(double A, double B, double ATolerance)
{
    // The tolerance grows with the smaller magnitude, so at 1000 a tolerance of 1e-12 allows a
    // difference of 1e-9, while below 1 it stays at the absolute 1e-12.
    const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * ATolerance, ATolerance);
    return std::fabs(A - B) <= tolerance;
}

constexpr double SameSizeTolerance = 1e-12;
constexpr double SizeStepTolerance = 1e-16;

bool IsKnownDimension(TSizeDimension ADimension)
{
    // Depends on sdPixel being the last known dimension in the enumeration.
    return ADimension <= sdPixel;
}

// The factor of each named step up to msHuge2. The two font steps hold their integer
// scale; as em factors they take the font's own percents.
constexpr double SizeStepFactor[] = {0.5, 0.6, 0.6, 0.7, 0.73, 0.8, 0.9, 1, 1.2, 1.44, 1.728, 2.074, 2.488};

} // namespace

TMathSizeEx TMathSizeEx::GetMin(const TMathSizeEx& A, const TMathSizeEx& B)
{
    return MinMathSizeEx(A, B);
}

TMathSize TMathSizeEx::TryGetMathSize(const TMathSizeEx& ASizeEx)
{
    // Only em sizes can be a step; a size in points or any other unit is custom.
    if (ASizeEx.Dimension != sdEm)
        return msCustom;
    // Beside the exact step factors, the MathML writer's own texts of the small and huge
    // steps, so that those sizes survive a round trip as named steps.
    static constexpr struct
    {
        double em;
        TMathSize size;
    } steps[] = {
        {0.5, msTiny1},    {0.6, msTiny2},   {0.7, msScript},    {0.8, msSmall},   {0.85, msSmall},
        {0.9, msFootnote}, {1, msNormal},    {1.2, msLarge1},    {1.44, msLarge2}, {1.728, msLarge3},
        {2.0736, msHuge1}, {2.074, msHuge1}, {2.48832, msHuge2}, {2.488, msHuge2},
    };
    // The first match wins, so both 0.8 and the writer's 0.85 map to msSmall.
    for (const auto& step : steps)
        if (SameSizeValue(ASizeEx.Value, step.em, SameSizeTolerance))
            return step.size;
    return msCustom;
}

TMathSize TMathSizeEx::ToMathSize() const
{
    return NearestMathSize(*this);
}

TMathSizeEx MathSizeEx(double AValue, TSizeDimension ADimension)
{
    return {AValue, ADimension};
}

void ConvertMathSizeEx(TMathSizeEx& ASize, int APixelsPerInch, double AExToEm)
{
    // Examples: 2 pc gives 24 pt, 1 in gives 72.27 pt, and 1 cm gives 72.27 / 2.54 = 28.45 pt.
    auto toPoints = [&ASize](double AFactor) {
        ASize.Value *= AFactor;
        ASize.Dimension = sdPoint;
    };
    auto toEm = [&ASize](double AFactor) {
        ASize.Value *= AFactor;
        ASize.Dimension = sdEm;
    };
    switch (ASize.Dimension) {
    case sdPica:
        return toPoints(12);
    case sdInch:
        return toPoints(SizePointsPerInch);
    case sdBigPoint:
        return toPoints(SizePointsPerInch / 72);
    case sdCentimeter:
        return toPoints(SizePointsPerInch / 2.54);
    case sdMillimeter:
        return toPoints(SizePointsPerInch / 25.4);
    case sdDidotPoint:
        return toPoints(SizeDidotPoint);
    case sdCicero:
        return toPoints(12 * SizeDidotPoint);
    case sdScaledPoint:
        return toPoints(1.0 / 65536);
    case sdPixel:
        // Pixels are read at the caller's resolution, so at 96 per inch 96 px gives 72.27 pt.
        return toPoints(SizePointsPerInch / APixelsPerInch);
    case sdEx:
        return toEm(AExToEm);
    case sdMu:
        // 18 mu make an em, so 9 mu gives 0.5 em.
        ASize.Value /= SizeMuPerEm;
        ASize.Dimension = sdEm;
        return;
    // Points and em, as well as unknown dimensions, are left unchanged.
    default:
        return;
    }
}

void NormalizeMathSizeEx(TMathSizeEx& ASize)
{
    // At 72 pixels per inch a pixel becomes 72.27 / 72 pt.
    ConvertMathSizeEx(ASize, MathDefaultPixelsPerInch, MathDefaultExToEm);
}

bool SameMathSizeEx(const TMathSizeEx& A, const TMathSizeEx& B)
{
    return A.Dimension == B.Dimension && SameSizeValue(A.Value, B.Value, SameSizeTolerance);
}

TMathSizeEx MinMathSizeEx(const TMathSizeEx& A, const TMathSizeEx& B)
{
    TMathSizeEx first = A;
    TMathSizeEx second = B;
    NormalizeMathSizeEx(first);
    NormalizeMathSizeEx(second);
    // Sizes in the same unit are compared directly; on a tie the second one is returned.
    if (first.Dimension == second.Dimension)
        return first.Value < second.Value ? first : second;
    // A size in an unknown dimension gives way to the other one.
    if (!IsKnownDimension(first.Dimension))
        return second;
    if (!IsKnownDimension(second.Dimension))
        return first;
    auto inEm = [](const TMathSizeEx& ASize) {
        return ASize.Dimension == sdPoint ? ASize.Value / SizePointsPerEmForMin : ASize.Value;
    };
    // The mixed case always answers in em, even when the point size is the smaller: 12 pt against
    // 1 em compares 1.2 with 1 and returns 1 em, while 8 pt against 1 em returns 0.8 em.
    const double firstEm = inEm(first);
    const double secondEm = inEm(second);
    return firstEm < secondEm ? MathSizeEx(firstEm, sdEm) : MathSizeEx(secondEm, sdEm);
}

TMathSizeEx MathSizeToMathSizeEx(TMathSize ASize, int AScriptScriptPercent, int AScriptPercent)
{
    switch (ASize) {
    case msFontScriptScript:
        // The percents become em factors, for example 70 gives 0.7 em.
        return MathSizeEx(AScriptScriptPercent / 100.0, sdEm);
    case msFontScript:
        return MathSizeEx(AScriptPercent / 100.0, sdEm);
    default:
        if (ASize < msCustom)
            return MathSizeEx(SizeStepFactor[ASize], sdEm);
        // msCustom and anything past it have no factor of their own and count as 1 em.
        return MathSizeEx(1, sdEm);
    }
}

TMathSize MathSizeExToMathSize(const TMathSizeEx& ASize)
{
    if (ASize.Dimension != sdEm)
        return msCustom;
    for (int step = msTiny1; step < msCustom; ++step) {
        // The two font steps are skipped because their em factor depends on the font's percents,
        // not on the table.
        if (step == msFontScriptScript || step == msFontScript)
            continue;
        // The very small tolerance leaves little room, so 0.85 em, unlike in TryGetMathSize, is no
        // step and comes out custom.
        if (SameSizeValue(ASize.Value, SizeStepFactor[step], SizeStepTolerance))
            return TMathSize(step);
    }
    return msCustom;
}

TMathSize NearestMathSize(const TMathSizeEx& ASize)
{
    double em = 1;
    switch (ASize.Dimension) {
    case sdEx:
        em = ASize.Value * MathDefaultExToEm;
        break;
    case sdMu:
        em = ASize.Value / SizeMuPerEm;
        break;
    case sdEm:
        em = ASize.Value;
        break;
    default:
        // Points and the other absolute units give msNormal; an unknown dimension keeps em at 1,
        // which also lands on msNormal below.
        if (IsKnownDimension(ASize.Dimension))
            return msNormal;
        break;
    }
    // The midpoints between neighbouring steps, from the top.
    static constexpr struct
    {
        double threshold;
        TMathSize size;
    } thresholds[] = {
        {2.281, msHuge2}, {1.901, msHuge1},   {1.584, msLarge3}, {1.32, msLarge2}, {1.1, msLarge1},
        {0.95, msNormal}, {0.85, msFootnote}, {0.75, msSmall},   {0.65, msScript}, {0.55, msTiny2},
    };
    for (const auto& step : thresholds)
        if (em > step.threshold || SameSizeValue(em, step.threshold, SizeStepTolerance))
            return step.size;
    return msTiny1;
}

int RoundLayoutPixels(double APixels)
{
    // Checked before clamping, because std::clamp passes a NaN through unchanged.
    if (std::isnan(APixels))
        return 0;
    return int(delphi::Round(std::clamp(APixels, -double(MathMaxLayoutPixels), double(MathMaxLayoutPixels))));
}

int ScaleByMathSize(int ALength, TMathSize ASize, const TMathSizeEx& ACustomSize)
{
    // A custom em size scales the length, so 9 mu, normalized to 0.5 em, turns 20 into 10; a
    // custom point size replaces the length with its own value, 1 in giving 72.27 and then 72; any
    // other unit keeps the length.
    if (ASize == msCustom) {
        TMathSizeEx size = ACustomSize;
        NormalizeMathSizeEx(size);
        if (size.Dimension == sdEm)
            return RoundLayoutPixels(ALength * size.Value);
        if (size.Dimension == sdPoint)
            return RoundLayoutPixels(size.Value);
        return ALength;
    }
    // msNormal has factor 1 and is returned unscaled.
    if (ASize >= msCustom || ASize == msNormal)
        return ALength;
    return RoundLayoutPixels(ALength * SizeStepFactor[ASize]);
}

void WriteMathSizeEx(TValueWriter& AWriter, const TMathSizeEx& ASize)
{
    AWriter.WriteDouble(ASize.Value);
    // Only the low byte of the dimension is written, and ReadMathSizeEx reads the value and then
    // that byte in the same order.
    const quint8 unit = ASize.Dimension;
    AWriter.WriteBytes(&unit, 1);
}

TMathSizeEx ReadMathSizeEx(TValueReader& AReader)
{
    TMathSizeEx size;
    size.Value = AReader.ReadFloat();
    size.Dimension = TSizeDimension(quint8(AReader.ReadBytes(1).at(0)));
    return size;
}
