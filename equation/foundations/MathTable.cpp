/*
 * Holds the parsed content of one math font and answers layout queries against it. FillTable sets
 * the em size, then reads the MATH table, the flac, ssty and dtls substitutions from GSUB, the
 * OS/2 metrics and the code points, with the builder writing straight into private fields. Every
 * TMathValue keeps a pointer back to its table. GetValue uses it for the em size and Correction
 * for the shared device pool. MathConstValue maps each layout constant and style either to one
 * MATH value or to a fraction of the line height.
 */
#include "equation/foundations/MathTable.h"

#include "core/delphi/Rounding.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathFontLookup.h"
#include "equation/foundations/MathTableReader.h"

#include <QSet>
#include <algorithm>

const std::array<TMathValue TMathConstants::*, TMathConstants::ValueCount>& TMathConstants::ValueOrder()
{
    using C = TMathConstants;
    // Lists the 51 value records in their order inside the constants table. ReadConstants stores
    // record i into order[i], and ClearMath walks the list to rebind every record to the table.
    static const std::array<TMathValue C::*, ValueCount> order = {
        &C::MathLeading,
        &C::AxisHeight,
        &C::AccentBaseHeight,
        &C::FlattenedAccentBaseHeight,
        &C::SubscriptShiftDown,
        &C::SubscriptTopMax,
        &C::SubscriptBaselineDropMin,
        &C::SuperscriptShiftUp,
        &C::SuperscriptShiftUpCramped,
        &C::SuperscriptBottomMin,
        &C::SuperscriptBaselineDropMax,
        &C::SubSuperscriptGapMin,
        &C::SuperscriptBottomMaxWithSubscript,
        &C::SpaceAfterScript,
        &C::UpperLimitGapMin,
        &C::UpperLimitBaselineRiseMin,
        &C::LowerLimitGapMin,
        &C::LowerLimitBaselineDropMin,
        &C::StackTopShiftUp,
        &C::StackTopDisplayStyleShiftUp,
        &C::StackBottomShiftDown,
        &C::StackBottomDisplayStyleShiftDown,
        &C::StackGapMin,
        &C::StackDisplayStyleGapMin,
        &C::StretchStackTopShiftUp,
        &C::StretchStackBottomShiftDown,
        &C::StretchStackGapAboveMin,
        &C::StretchStackGapBelowMin,
        &C::FractionNumeratorShiftUp,
        &C::FractionNumeratorDisplayStyleShiftUp,
        &C::FractionDenominatorShiftDown,
        &C::FractionDenominatorDisplayStyleShiftDown,
        &C::FractionNumeratorGapMin,
        &C::FractionNumDisplayStyleGapMin,
        &C::FractionRuleThickness,
        &C::FractionDenominatorGapMin,
        &C::FractionDenomDisplayStyleGap,
        &C::SkewedFractionHorizontalGap,
        &C::SkewedFractionVerticalGap,
        &C::OverbarVerticalGap,
        &C::OverbarRuleThickness,
        &C::OverbarExtraAscender,
        &C::UnderbarVerticalGap,
        &C::UnderbarRuleThickness,
        &C::UnderbarExtraDescender,
        &C::RadicalVerticalGap,
        &C::RadicalDisplayStyleVerticalGap,
        &C::RadicalRuleThickness,
        &C::RadicalExtraAscender,
        &C::RadicalKernBeforeDegree,
        &C::RadicalKernAfterDegree,
    };
    return order;
}

int TMathValue::GetValue(int APixelsPerEm) const
{
    const int em = FOwner ? FOwner->EmSize() : 0;
    // Scales design units to pixels and adds the device delta: a value of 500 at 20 pixels per em
    // with an em of 1000 gives 10, plus any correction stored for size 20.
    return delphi::MulDiv(FValue, APixelsPerEm, em) + Correction(APixelsPerEm);
}

int TMathValue::Correction(int APixelsPerEm) const
{
    // Corrections cover sizes from start to start plus count minus one. With start 12 and count 5,
    // sizes 12 to 16 read pool slots offset to offset plus 4, and every other size adds 0. A zero
    // count returns before the owner is touched.
    if (!FCorrectionCount || APixelsPerEm < FCorrectionStart ||
        APixelsPerEm >= FCorrectionStart + FCorrectionCount)
        return 0;
    return FOwner->CorrectionPool()[FCorrectionOffset + (APixelsPerEm - FCorrectionStart)];
}

int TMathKern::GetKernForHeight(int AHeight, int APixelsPerEm) const
{
    // IsValid guarantees n + 1 kern values, so the index n used after the loop stays in range.
    if (!IsValid())
        return 0;
    const size_t n = CorrectionHeights.size();
    // Heights are taken in order, and the first one above AHeight picks the kern at the same
    // index. Past every height, the extra last kern applies. With heights 100 and 200, a height of
    // 150 gives KernValues[1] and 250 gives KernValues[2].
    for (size_t i = 0; i < n; ++i) {
        if (AHeight < CorrectionHeights[i].GetValue(APixelsPerEm))
            return KernValues[i].GetValue(APixelsPerEm);
    }
    return KernValues[n].GetValue(APixelsPerEm);
}

const std::optional<TMathKern>* TGlyphKernInfo::Corner(TMathKernArea AArea) const
{
    switch (AArea) {
    case mkaTopLeft:
        return &TopLeftMathKern;
    case mkaTopRight:
        return &TopRightMathKern;
    case mkaBottomLeft:
        return &BottomLeftMathKern;
    case mkaBottomRight:
        return &BottomRightMathKern;
    }
    // Reached only for a value outside the four named areas; GetKern then yields 0.
    return nullptr;
}

int TGlyphKernInfo::GetKern(TMathKernArea AArea, int AHeight, int APixelsPerEm) const
{
    const auto* corner = Corner(AArea);
    return corner && *corner ? (*corner)->GetKernForHeight(AHeight, APixelsPerEm) : 0;
}

bool TMathGlyphsInfo::IsExtendedShape(quint16 AGlyph) const
{
    // binary_search needs the ascending order that ReadMath gives ExtendedShape by sorting it.
    return std::binary_search(ExtendedShape.begin(), ExtendedShape.end(), AGlyph);
}

bool TSubstituionTable::CanShape(quint16 AGlyph, quint16& ANewGlyph) const
{
    const auto it = FMap.constFind(AGlyph);
    if (it == FMap.cend())
        return false;
    // ANewGlyph is written only on a hit. This lets ShapeGlyphs pass the same slot as source and
    // target and leave unmapped glyphs as they are.
    ANewGlyph = it.value();
    return true;
}

void TSubstituionTable::ShapeGlyphs(quint16* AGlyphs, int ACount) const
{
    for (int i = 0; i < ACount; ++i)
        CanShape(AGlyphs[i], AGlyphs[i]);
}

bool TCPRangeList::IsChar(quint32 ACodePoint) const
{
    // Bounds are inclusive and ranges are scanned one by one, so they need not be sorted or
    // disjoint.
    return std::any_of(FRanges.begin(), FRanges.end(),
                       [&](const TCPRange& r) { return ACodePoint >= r.LoChar && ACodePoint <= r.HiChar; });
}

TMathTable::TMathTable()
{
    // Binds every constant record to this table even if FillTable is never called.
    ClearMath();
}
TMathTable::~TMathTable() = default;

void TMathTable::ShapeSsty(quint16* AGlyphs, int ACount, int ALevel) const
{
    // Levels other than 1 and 2 leave the glyphs unchanged.
    if (ALevel == 1)
        FSsty1Substituion.ShapeGlyphs(AGlyphs, ACount);
    else if (ALevel == 2)
        FSsty2Substituion.ShapeGlyphs(AGlyphs, ACount);
}

bool TMathTable::CanShapeSsty(quint16 AGlyph, quint16& ANewGlyph, int ALevel) const
{
    if (ALevel == 1)
        return FSsty1Substituion.CanShape(AGlyph, ANewGlyph);
    if (ALevel == 2)
        return FSsty2Substituion.CanShape(AGlyph, ANewGlyph);
    return false;
}

bool TMathTable::FillTable(const QString& AFontname)
{
    const auto face = TMathFontFace::OpenFamily(AFontname);
    return face && FillTable(*face);
}

bool TMathTable::FillTable(const TMathFontFace& AFace)
{
    FEmSize = AFace.UnitsPerEm();
    ReadExSize(AFace);
    ReadMath(AFace);
    ReadGsub(AFace);
    ReadOS2(AFace);
    ReadCodePoints(AFace);
    // Only MATH decides the result. GSUB, OS/2, the code points and the em and ex sizes are read
    // even when MATH is absent.
    return FHasMath;
}

void TMathTable::ClearMath()
{
    FHasMath = false;
    FMathConsts = TMathConstants();
    // Each record is rebound to this table with value 0, so GetValue and Correction reach this
    // table's em size and pool.
    for (const auto member : TMathConstants::ValueOrder())
        FMathConsts.*member = TMathValue(this, 0);
    FGlyphInfo = TMathGlyphsInfo();
    FVariants = TMathVariants();
    // The pool is emptied together with the values, since the offsets stored in values index into
    // it.
    FCorrectionPool.clear();
}

void TMathTable::ReadMath(const TMathFontFace& AFace)
{
    // Clearing first keeps a second fill from appending to the previous pool and glyph data.
    ClearMath();
    const TFontTable table = AFace.Table(HB_TAG('M', 'A', 'T', 'H'));
    if (table.IsEmpty())
        return;
    TFontDataReader reader(table.Data());
    TMathTableBuilder(*this, reader).ReadMath();
    if (reader.Failed()) {
        // Whatever the builder stored before the failure is dropped, so a damaged MATH table
        // leaves the same state as a missing one.
        ClearMath();
        return;
    }
    FHasMath = true;
}

void TMathTable::ReadGsub(const TMathFontFace& AFace)
{
    const TFontTable table = AFace.Table(HB_TAG('G', 'S', 'U', 'B'));
    if (table.IsEmpty())
        return;
    TFontDataReader reader(table.Data());
    TMathTableBuilder(*this, reader).ReadGsub();
    // A failure in any of the three features empties all four substitution tables, not just the
    // one being read.
    if (reader.Failed()) {
        FFlacSubstituion = {};
        FDtlsSubstituion = {};
        FSsty1Substituion = {};
        FSsty2Substituion = {};
    }
}

bool TMathTable::HasMathTable(const TMathFontFace& AFace)
{
    const TFontTable table = AFace.Table(HB_TAG('M', 'A', 'T', 'H'));
    if (table.IsEmpty())
        return false;
    // Parses into a throwaway table, so only a MATH table that reads without failure counts, not
    // its mere presence.
    TMathTable scratch;
    TFontDataReader reader(table.Data());
    TMathTableBuilder(scratch, reader).ReadMath();
    return !reader.Failed();
}

bool TMathTable::IsValidMathFont(const QString& AFontname)
{
    const auto face = TMathFontFace::OpenFamily(AFontname);
    return face && HasMathTable(*face);
}

QStringList TMathTable::EnumMathFonts()
{
    QStringList result;
    QSet<QString> seen; // case-folded families already decided
    for (const auto& ref : ListFontFiles()) {
        const QString key = ref.Family.toCaseFolded();
        // A family is marked decided only once one of its faces carries a MATH table. Faces
        // without the table let later files of the same family still be tried. The first face with
        // the table settles the family, whether it parses or not.
        if (seen.contains(key))
            continue;
        const auto face = TMathFontFace::Open(ref.File, ref.Index);
        if (!face || !face->HasTable(HB_TAG('M', 'A', 'T', 'H')))
            continue;
        seen.insert(key);
        if (HasMathTable(*face))
            result.append(ref.Family);
    }
    std::sort(result.begin(), result.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return result;
}

int TMathTable::MathConstValue(TMathConst AConst, TMathStyle AStyle, int APixelsPerEm) const
{
    const auto& c = FMathConsts;
    const bool display = AStyle == msDisplayStyle || AStyle == msDisplayStyleCramped;
    // The low bit of the style marks cramped; it only chooses between the two superscript shifts.
    const bool cramped = (AStyle & 1) != 0;
    auto v = [&](const TMathValue& AValue) {
        // With 0 pixels per em, the raw design units are returned without device corrections.
        return APixelsPerEm ? AValue.GetValue(APixelsPerEm) : AValue.Value();
    };
    auto lines = [&](int ADivisor) {
        // The line height is scaled to pixels and divided. A line height of 1200, em 1000, 20
        // pixels per em and divisor 2 give 1200 * 20 / 2000 = 12. In design units the same divisor
        // gives 600.
        return APixelsPerEm ? delphi::MulDiv(FFontMetrics.LineHeight, APixelsPerEm, ADivisor * FEmSize)
                            : delphi::MulDiv(FFontMetrics.LineHeight, 1, ADivisor);
    };
    switch (AConst) {
    case mcAccentBaseHeight:
        return v(c.AccentBaseHeight);
    case mcFlattenedAccentBaseHeight:
        return v(c.FlattenedAccentBaseHeight);
    case mcScriptAfterSpace:
        return v(c.SpaceAfterScript);
    case mcSuperScriptShiftUp:
        return v(cramped ? c.SuperscriptShiftUpCramped : c.SuperscriptShiftUp);
    case mcSuperScriptBaselineDropMax:
        return v(c.SuperscriptBaselineDropMax);
    case mcSuperScriptBottomMin:
        return v(c.SuperscriptBottomMin);
    case mcSubScriptShiftDown:
        return v(c.SubscriptShiftDown);
    case mcSubScriptBaselineDropMin:
        return v(c.SubscriptBaselineDropMin);
    case mcSubscriptTopMax:
        return v(c.SubscriptTopMax);
    case mcSubSuperScriptGapMin:
        return v(c.SubSuperscriptGapMin);
    case mcSuperScriptBottomMaxWithSubScript:
        return v(c.SuperscriptBottomMaxWithSubscript);
    case mcUpperLimitBaselineRiseMin:
        return v(c.UpperLimitBaselineRiseMin);
    case mcUpperLimitGapMin:
        return v(c.UpperLimitGapMin);
    case mcLowerLimitBaselineDropMin:
        return v(c.LowerLimitBaselineDropMin);
    case mcLowerLimitGapMin:
        return v(c.LowerLimitGapMin);
    case mcAxisHeight:
        return v(c.AxisHeight);
    case mcFractionNumeratorShiftUp:
        return v(display ? c.FractionNumeratorDisplayStyleShiftUp : c.FractionNumeratorShiftUp);
    case mcFractionNumeratorGapMin:
        return v(display ? c.FractionNumDisplayStyleGapMin : c.FractionNumeratorGapMin);
    case mcFractionDenominatorShiftDown:
        return v(display ? c.FractionDenominatorDisplayStyleShiftDown : c.FractionDenominatorShiftDown);
    case mcFractionDenominatorGapMin:
        return v(display ? c.FractionDenomDisplayStyleGap : c.FractionDenominatorGapMin);
    case mcFractionRuleThickness:
        return v(c.FractionRuleThickness);
    case mcSkewedFractionHorizontalGap:
        return v(c.SkewedFractionHorizontalGap);
    case mcSkewedFractionVerticalGap:
        return v(c.SkewedFractionVerticalGap);
    case mcStackTopShiftUp:
        return v(display ? c.StackTopDisplayStyleShiftUp : c.StackTopShiftUp);
    case mcStackBottomShiftDown:
        return v(display ? c.StackBottomDisplayStyleShiftDown : c.StackBottomShiftDown);
    case mcStackGapMin:
    // Matrix row gaps reuse the stack gap, and matrix rule thickness and the gaps between rules
    // below reuse the overbar values.
    case mcMatrixVerticalGapMin:
        return v(display ? c.StackDisplayStyleGapMin : c.StackGapMin);
    case mcRadicalRuleThickness:
        return v(c.RadicalRuleThickness);
    case mcRadicalVerticalGap:
        return v(display ? c.RadicalDisplayStyleVerticalGap : c.RadicalVerticalGap);
    case mcRadicalExtraAscender:
        return v(c.RadicalExtraAscender);
    case mcRadicalKernBeforeDegree:
        return v(c.RadicalKernBeforeDegree);
    case mcRadicalKernAfterDegree:
        return v(c.RadicalKernAfterDegree);
    case mcOverbarVerticalGap:
        return v(c.OverbarVerticalGap);
    case mcOverbarRuleThickness:
    case mcMatrixLineThickness:
        return v(c.OverbarRuleThickness);
    case mcOverbarExtraAscender:
    case mcMatrixVerticalBetweenLinesGapMin:
    case mcMatrixHorzBetweenLinesGapMin:
        return v(c.OverbarExtraAscender);
    case mcUnderbarVerticalGap:
        return v(c.UnderbarVerticalGap);
    case mcUnderbarRuleThickness:
        return v(c.UnderbarRuleThickness);
    case mcUnderbarExtraAscender:
        return v(c.UnderbarExtraDescender);
    case mcStretchStackTopShiftUp:
        return v(c.StretchStackTopShiftUp);
    case mcStretchStackBottomShiftDown:
        return v(c.StretchStackBottomShiftDown);
    case mcStretchStackGapAboveMin:
        return v(c.StretchStackGapAboveMin);
    case mcStretchStackGapBelowMin:
        return v(c.StretchStackGapBelowMin);
    case mcMatrixVerticalShift:
    case mcMatrixHorzShift:
    case mcMatrixHorzGapMin:
    // These have no MATH record and derive from the OS/2 line height: one line for shifts and the
    // base line, half a line for gaps beside matrix rules.
    case mcBaseLineHeight:
        return lines(1);
    case mcMatrixVerticalLineGapMin:
    case mcMatrixHorzLineGapMin:
        return lines(2);
    }
    // Constants not listed in the switch yield 0.
    return 0;
}
