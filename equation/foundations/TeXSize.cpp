/*
 * Handles the lengths of the linear syntax: it builds them, compares them, converts them between
 * units and to pixels, rewrites them for a LaTeX flavour, and reads and writes them in a stream.
 * Which of Dimension, SizeEntity or RelativeEntity is read depends on SizeType, so every method
 * branches on it first. Pixel results come from the equation manager, using the layout's
 * resolution and font size. Em conversions instead use fixed factors: the unit constants below and
 * a table of font constants. StoreData and LoadData must keep the same byte order: a type byte,
 * then a value and one field byte for sizes that are not default.
 */
#include "equation/foundations/TeXSize.h"

#include "core/QZComponentStream.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathFloatText.h"
#include "equation/foundations/MathLatexTexts.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathStyles.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The smallest tolerance SameTeXSizeValue allows, used as an absolute bound when either value is
// below 1 in magnitude.
constexpr double TeXSizeTolerance = 1e-12;
constexpr double TeXPointsPerInch = 72.27;
constexpr double TeXPointsPerBigPoint = 1.00375;
constexpr double TeXPointsPerCentimeter = 28.452755905511811024;
constexpr double TeXPointsPerMillimeter = 2.8452755905511811023;
constexpr double TeXPointsPerDidotPoint = 1.0700086430423509076;
constexpr double TeXScaledPointsPerPoint = 65536;
// Used only by Simplify, which has no font to measure the ex with; GetAsEm takes the ratio as a
// parameter instead.
constexpr double TeXExToEm = 0.43;
// Mu never go through points: GetAsEm and Simplify divide by this to get em.
constexpr double TeXMuPerEm = 18;

// Points per unit for the units that convert to points without a resolution.
bool TeXPointsPerUnit(TSizeDimension ADimension, double& APoints)
{
    // Returns false for em, ex, mu and px, because those need a font or a resolution; callers then
    // fall back or give 0. Each factor is points per one unit, so 2 cm gives 2 × 28.4528 ≈ 56.91
    // pt.
    switch (ADimension) {
    case sdPoint:
        APoints = 1;
        return true;
    case sdPica:
        APoints = 12;
        return true;
    case sdInch:
        APoints = TeXPointsPerInch;
        return true;
    case sdBigPoint:
        APoints = TeXPointsPerBigPoint;
        return true;
    case sdCentimeter:
        APoints = TeXPointsPerCentimeter;
        return true;
    case sdMillimeter:
        APoints = TeXPointsPerMillimeter;
        return true;
    case sdDidotPoint:
        APoints = TeXPointsPerDidotPoint;
        return true;
    case sdCicero:
        // A cicero is twelve didot points, about 12.84 pt.
        APoints = 12 * TeXPointsPerDidotPoint;
        return true;
    case sdScaledPoint:
        // A scaled point is 1/65536 pt, so 65536 sp is exactly 1 pt.
        APoints = 1 / TeXScaledPointsPerPoint;
        return true;
    default:
        return false;
    }
}

} // namespace

bool SameTeXSizeValue(double A, double B)
{
    // For A = 1000 and B = 1000.0000000001 the tolerance is max(1e-12, 1e-9) = 1e-9, and the
    // difference of 1e-10 counts as equal; for A = 0.5 only differences up to 1e-12 pass.
    const double tolerance =
        std::max(TeXSizeTolerance, TeXSizeTolerance * std::min(std::fabs(A), std::fabs(B)));
    return std::fabs(A - B) <= tolerance;
}

TTeXSize TTeXSize::Empty()
{
    // A dimension of 0 em, so IsZero holds, whereas the default size is never zero.
    return GetSize(0, sdEm);
}

TTeXSize TTeXSize::Default()
{
    return TTeXSize();
}

TTeXSize TTeXSize::GetSize(double AValue, TSizeDimension ADimen)
{
    TTeXSize size;
    size.Value = AValue;
    size.Dimension = ADimen;
    size.SizeType = sztDimension;
    return size;
}

TTeXSize TTeXSize::GetEntity(double AValue, TMathConst ASizeEntity)
{
    TTeXSize size;
    size.Value = AValue;
    size.SizeEntity = ASizeEntity;
    size.SizeType = sztEntity;
    return size;
}

TTeXSize TTeXSize::GetRelative(double AValue, TRelativeSize ARelEntity)
{
    TTeXSize size;
    size.Value = AValue;
    size.RelativeEntity = ARelEntity;
    size.SizeType = sztRelative;
    return size;
}

double TTeXSize::GetEntityAsEm(TMathConst AConst)
{
    // Any constant not listed falls back to 133 units.
    double units = 133;
    switch (AConst) {
    case mcAccentBaseHeight:
        units = 976;
        break;
    case mcFlattenedAccentBaseHeight:
        units = 1250;
        break;
    case mcScriptAfterSpace:
        units = 85;
        break;
    case mcSuperScriptShiftUp:
        units = 750;
        break;
    case mcSuperScriptBaselineDropMax:
        units = 460;
        break;
    case mcSuperScriptBottomMin:
        units = 239;
        break;
    case mcSubScriptShiftDown:
        units = 418;
        break;
    case mcSubScriptBaselineDropMin:
        units = 320;
        break;
    case mcSubscriptTopMax:
        units = 760;
        break;
    case mcSubSuperScriptGapMin:
        units = 300;
        break;
    case mcSuperScriptBottomMaxWithSubScript:
        units = 765;
        break;
    case mcUpperLimitBaselineRiseMin:
        units = 500;
        break;
    case mcLowerLimitBaselineDropMin:
        units = 1240;
        break;
    case mcAxisHeight:
        units = 585;
        break;
    case mcFractionNumeratorShiftUp:
        units = 1200;
        break;
    case mcFractionDenominatorShiftDown:
        units = 1030;
        break;
    case mcSkewedFractionHorizontalGap:
        units = 800;
        break;
    case mcStackTopShiftUp:
        units = 940;
        break;
    case mcStackBottomShiftDown:
        units = 770;
        break;
    case mcStackGapMin:
    case mcMatrixVerticalGapMin:
        units = 400;
        break;
    case mcRadicalVerticalGap:
        units = 166;
        break;
    case mcRadicalKernAfterDegree:
        units = -640;
        break;
    case mcOverbarVerticalGap:
    case mcUnderbarVerticalGap:
        units = 345;
        break;
    case mcStretchStackTopShiftUp:
        units = 1600;
        break;
    case mcStretchStackBottomShiftDown:
        units = 1180;
        break;
    case mcMatrixVerticalShift:
    case mcMatrixHorzShift:
    case mcMatrixHorzGapMin:
    case mcBaseLineHeight:
        units = 2401;
        break;
    case mcMatrixVerticalLineGapMin:
    case mcMatrixHorzLineGapMin:
        units = 2401.0 / 2;
        break;
    default:
        break;
    }
    // The units are divided by 2048 to give em; for example, mcAxisHeight gives 585 / 2048 ≈
    // 0.2856 em.
    return units / 2048;
}

bool TTeXSize::IsZero() const
{
    // A default size also holds Value 0, but it stands for "no size given", so it is excluded.
    return SizeType != sztDefault && Value == 0;
}

bool TTeXSize::IsEqual(const TTeXSize& ASize) const
{
    if (SizeType != ASize.SizeType)
        return false;
    switch (SizeType) {
    case sztDimension:
        return Dimension == ASize.Dimension && SameTeXSizeValue(Value, ASize.Value);
    case sztEntity:
        return SizeEntity == ASize.SizeEntity && SameTeXSizeValue(Value, ASize.Value);
    case sztRelative:
        return RelativeEntity == ASize.RelativeEntity && SameTeXSizeValue(Value, ASize.Value);
    default:
        // Two default sizes are equal whatever their unused fields hold.
        return true;
    }
}

int TTeXSize::Size(const TEquationLayoutInfo& ALayoutInfo, TEquationManager& AManager, TMathStyle AStyle,
                   TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const
{
    const int ppi = ALayoutInfo.PixelsPerInch;
    const int fontsize = ALayoutInfo.FontsizeDouble();
    switch (SizeType) {
    case sztDimension:
        return AManager.GetSize(Value, Dimension, ppi, fontsize, AStyle, AMathSize, AMathSizeEx);
    case sztEntity:
        // The manager's constant is taken as a multiple; 1.5 of a constant worth 10 px gives 15 px
        // after rounding.
        return RoundLayoutPixels(
            AManager.GetMathConst(SizeEntity, ppi, fontsize, AStyle, AMathSize, AMathSizeEx) * Value);
    default:
        return 0;
    }
}

int TTeXSize::DefaultSize(const TEquationLayoutInfo& ALayoutInfo) const
{
    // The manager is looked up with an empty name.
    return Size(ALayoutInfo, *ALayoutInfo.GetManager(QString()), msDisplayStyle, msNormal,
                MathSizeEx(1, sdEm));
}

int TTeXSize::SizeRelative(const TEquationLayoutInfo& ALayoutInfo, TEquationManager& AManager, int ABaseSize,
                           const TLayoutData& ALayout, TMathStyle AStyle, TMathSize AMathSize,
                           const TMathSizeEx& AMathSizeEx) const
{
    int result = 0;
    switch (SizeType) {
    case sztDefault:
        // Returns before the increment step, so a default size yields ABaseSize once, never
        // doubled.
        return ABaseSize;
    case sztRelative: {
        int measure = ABaseSize;
        switch (RelativeEntity) {
        case rsWidth:
            measure = ALayout.Width;
            break;
        case rsHeight:
            measure = ALayout.Height;
            break;
        case rsDepth:
            measure = ALayout.Depth;
            break;
        case rsTotalHeight:
            measure = ALayout.Height + ALayout.Depth;
            break;
        case rsBase:
            break;
        }
        // Value is a factor of the chosen measure: 0.5 of rsTotalHeight with Height 20 and Depth 6
        // gives round(0.5 × 26) = 13 pixels.
        result = RoundLayoutPixels(Value * measure);
        break;
    }
    default:
        result = Size(ALayoutInfo, AManager, AStyle, AMathSize, AMathSizeEx);
    }
    // An increment is relative to ABaseSize: +3 px on a base of 10 gives 13.
    if (ValueType == mvtIncrement)
        result += ABaseSize;
    return result;
}

double TTeXSize::GetAsEm(int APPI, double APointsPerEm, double AExPerEm) const
{
    if (SizeType == sztEntity)
        return GetEntityAsEm(SizeEntity) * Value;
    if (SizeType != sztDimension)
        return 0;
    switch (Dimension) {
    case sdEx:
        return Value * AExPerEm;
    case sdEm:
        return Value;
    case sdMu:
        return Value / TeXMuPerEm;
    case sdPixel:
        // Pixels go to points through the resolution: 96 px at 96 ppi is 72.27 pt, which is 7.227
        // em when an em is 10 pt.
        return Value * TeXPointsPerInch / APPI / APointsPerEm;
    default:
        break;
    }
    double points = 0;
    if (!TeXPointsPerUnit(Dimension, points))
        return 0;
    // An inch at 10 pt per em gives 72.27 / 10 = 7.227 em; an unknown dimension gives 0.
    return Value * points / APointsPerEm;
}

void TTeXSize::Simplify()
{
    if (SizeType != sztDimension)
        return;
    double points = 0;
    // Points are excluded because their factor is 1 and the unit already matches; em and px have
    // no factor and drop through both other branches unchanged.
    if (Dimension != sdPoint && TeXPointsPerUnit(Dimension, points)) {
        Value *= points;
        Dimension = sdPoint;
    } else if (Dimension == sdEx) {
        Value *= TeXExToEm;
        Dimension = sdEm;
    } else if (Dimension == sdMu) {
        Value /= TeXMuPerEm;
        Dimension = sdEm;
    }
}

TOperatorSize TTeXSize::DetectOperatorSize() const
{
    if (SizeType != sztDimension || Dimension != sdEm)
        return osCustom;
    // The candidates are checked in order and the first factor within tolerance wins; anything
    // that is not a plain em value is custom.
    for (const TOperatorSize size : {osNormal, osLarge1, osLarge2, osLarge3, osLarge4})
        if (SameTeXSizeValue(Value, OperatorSizeFactor(size)))
            return size;
    return osCustom;
}

void TTeXSize::ConvertTo(TLatexCompartibleMode AComportibleMode)
{
    // Every other mode leaves the size unchanged.
    if (AComportibleMode != lcmClassic && AComportibleMode != lcmMathJax)
        return;
    // Besides setting the value and unit, the lambda resets the entity and relative fields to
    // their neutral values, so only the dimension stays meaningful; ValueType is kept.
    auto toDimension = [this](double AValue, TSizeDimension ADimension) {
        Value = AValue;
        Dimension = ADimension;
        SizeEntity = mcBaseLineHeight;
        RelativeEntity = rsBase;
        SizeType = sztDimension;
    };
    if (SizeType == sztDefault || SizeType == sztRelative)
        return toDimension(0, sdEm);
    if (SizeType == sztEntity) {
        // The classic flavour can write the baseline height entity as it is; every other entity
        // becomes em through the fixed table, so 2 × mcAxisHeight becomes about 0.571 em.
        if (AComportibleMode == lcmClassic && SizeEntity == mcBaseLineHeight)
            return;
        return toDimension(Value * GetEntityAsEm(SizeEntity), sdEm);
    }
    if (AComportibleMode == lcmClassic) {
        // Classic keeps the number and only swaps the unit, so 5 px becomes 5 bp.
        if (Dimension == sdPixel)
            Dimension = sdBigPoint;
        return;
    }
    switch (Dimension) {
    case sdBigPoint:
        // MathJax relabels big points as points with the value unchanged.
        Dimension = sdPoint;
        break;
    case sdDidotPoint:
        toDimension(Value * TeXPointsPerDidotPoint, sdPoint);
        break;
    case sdCicero:
        // Twelve didot points make a cicero and twelve points make a pica, so the same factor
        // applies: 1 cc becomes about 1.07 pc.
        toDimension(Value * TeXPointsPerDidotPoint, sdPica);
        break;
    case sdScaledPoint:
        // 131072 sp becomes 2 pt.
        toDimension(Value / TeXScaledPointsPerPoint, sdPoint);
        break;
    default:
        break;
    }
}

QString TTeXSize::ToLatex() const
{
    if (SizeType == sztDefault)
        return QStringLiteral("default");
    QString text = MathFloatToStr(Value);
    // Fifteen digits do not always read back to the same value; then the shortest text that does.
    if (text.toDouble() != Value) {
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed);
        text = QString::fromLatin1(buffer, result.ptr - buffer);
    }
    // Only positive increments need the sign, since a negative value already starts with '-'.
    if (ValueType == mvtIncrement && Value > 0)
        text.prepend(QLatin1Char('+'));
    switch (SizeType) {
    case sztDimension:
        return text + SizeDimensionToLatex(Dimension);
    case sztEntity:
        return text + MathConstToLatex(SizeEntity);
    default:
        // Relative sizes take their suffix from RelativeEntity.
        return text + RelativeSizeToLatex(RelativeEntity);
    }
}

void TTeXSize::LoadData(TValueReader& AReader)
{
    // ValueType is not part of the stream, so it is saved across the reset that clears every other
    // field.
    const TMathValueType valueType = ValueType;
    *this = TTeXSize();
    ValueType = valueType;
    SizeType = TTexSizeType(quint8(AReader.ReadBytes(1).at(0)));
    if (SizeType == sztDefault)
        return;
    Value = AReader.ReadFloat();
    // A single byte whose meaning depends on the type byte read above.
    const quint8 field = quint8(AReader.ReadBytes(1).at(0));
    switch (SizeType) {
    case sztDimension:
        Dimension = TSizeDimension(field);
        break;
    case sztEntity:
        SizeEntity = TMathConst(field);
        break;
    default:
        RelativeEntity = TRelativeSize(field);
        break;
    }
}

void TTeXSize::StoreData(TValueWriter& AWriter) const
{
    const quint8 sizeType = SizeType;
    AWriter.WriteBytes(&sizeType, 1);
    if (SizeType == sztDefault)
        return;
    AWriter.WriteDouble(Value);
    // Relative sizes write RelativeEntity; the other two types replace it with their own field.
    quint8 field = RelativeEntity;
    if (SizeType == sztDimension)
        field = Dimension;
    else if (SizeType == sztEntity)
        field = SizeEntity;
    AWriter.WriteBytes(&field, 1);
}
