#pragma once

#include "equation/foundations/MathTypes.h"

class TValueReader;
class TValueWriter;

// A custom size: the value of the msCustom step and of every length the linear syntax
// accepts.
struct TMathSizeEx
{
    double Value = 0;
    TSizeDimension Dimension = sdPoint;

    static TMathSizeEx GetSizeEx(double AValue, TSizeDimension ADimension) { return {AValue, ADimension}; }
    static TMathSizeEx GetMin(const TMathSizeEx& A, const TMathSizeEx& B);
    // The named step whose em factor this em size equals; msCustom otherwise.
    static TMathSize TryGetMathSize(const TMathSizeEx& ASizeEx);
    TMathSize ToMathSize() const;
};

constexpr double MathDefaultExToEm = 0.43;
// Lengths come from files and pasted text; beyond this many pixels they are cut, so that a
// silly size lays out as a huge box instead of failing in the middle of painting.
constexpr int MathMaxLayoutPixels = 1 << 20;

// Rounds halves to even, within ±MathMaxLayoutPixels; NaN gives 0.
int RoundLayoutPixels(double APixels);
constexpr int MathDefaultPixelsPerInch = 72;

TMathSizeEx MathSizeEx(double AValue, TSizeDimension ADimension);
// Absolute units and pixels become points, ex and mu become em; an unknown unit stays.
void ConvertMathSizeEx(TMathSizeEx& ASize, int APixelsPerInch, double AExToEm);
void NormalizeMathSizeEx(TMathSizeEx& ASize);
// Same unit and the same value; no unit conversion (1 in and 72.27 pt differ).
bool SameMathSizeEx(const TMathSizeEx& A, const TMathSizeEx& B);
// The smaller size in normalized form; a point counts as a tenth of an em.
TMathSizeEx MinMathSizeEx(const TMathSizeEx& A, const TMathSizeEx& B);

// The em factor of a step; the two percents are the font's script scale-downs.
TMathSizeEx MathSizeToMathSizeEx(TMathSize ASize, int AScriptScriptPercent, int AScriptPercent);
// The step an em size equals exactly; msCustom for any other size.
TMathSize MathSizeExToMathSize(const TMathSizeEx& ASize);
// The nearest named step, for writers that cannot express custom sizes.
TMathSize NearestMathSize(const TMathSizeEx& ASize);
// A length scaled by a step, rounded halves to even.
int ScaleByMathSize(int ALength, TMathSize ASize, const TMathSizeEx& ACustomSize);

// The stream form: the value as the writer's double, then the unit as one raw byte.
void WriteMathSizeEx(TValueWriter& AWriter, const TMathSizeEx& ASize);
TMathSizeEx ReadMathSizeEx(TValueReader& AReader);
constexpr int SizeOfMathSizeEx = 10;
