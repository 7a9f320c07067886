/*
 * Declares the in-memory form of a math font: MATH constants as value records, per-glyph italic
 * corrections, accent attachments, cut-in kerns and stretch constructions, the single and
 * alternate substitutions from GSUB, OS/2 line metrics and code point ranges. TMathTable owns all
 * of it, plus a pool of device corrections that the TMathValue records index into.
 * TMathTableBuilder fills its private fields through friendship. Copying is deleted, since each
 * value's owner pointer would otherwise refer to the source table.
 */
#pragma once

#include "equation/foundations/GlyphConstruction.h"
#include "equation/foundations/MathTableValue.h"
#include "equation/foundations/MathTypes.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class TMathFontFace;

struct TOS2FontMetrics
{
    qint32 Ascent = 0;
    qint32 Descent = 0;
    qint32 LineGap = 0;
    // MathConstValue scales this for matrix shifts and gaps and for the base line height.
    qint32 LineHeight = 0;
};

// The constants of the MATH table in the font's order.
struct TMathConstants
{
    // The four plain integers at the start of the constants table, read without device
    // corrections.
    qint16 ScriptPercentScaleDown = 0;
    qint16 ScriptScriptPercentScaleDown = 0;
    qint16 DelimitedSubFormulaMinHeight = 0;
    qint16 DisplayOperatorMinHeight = 0;
    TMathValue MathLeading, AxisHeight, AccentBaseHeight, FlattenedAccentBaseHeight, SubscriptShiftDown,
        SubscriptTopMax, SubscriptBaselineDropMin, SuperscriptShiftUp, SuperscriptShiftUpCramped,
        SuperscriptBottomMin, SuperscriptBaselineDropMax, SubSuperscriptGapMin,
        SuperscriptBottomMaxWithSubscript, SpaceAfterScript, UpperLimitGapMin, UpperLimitBaselineRiseMin,
        LowerLimitGapMin, LowerLimitBaselineDropMin, StackTopShiftUp, StackTopDisplayStyleShiftUp,
        StackBottomShiftDown, StackBottomDisplayStyleShiftDown, StackGapMin, StackDisplayStyleGapMin,
        StretchStackTopShiftUp, StretchStackBottomShiftDown, StretchStackGapAboveMin, StretchStackGapBelowMin,
        FractionNumeratorShiftUp, FractionNumeratorDisplayStyleShiftUp, FractionDenominatorShiftDown,
        FractionDenominatorDisplayStyleShiftDown, FractionNumeratorGapMin, FractionNumDisplayStyleGapMin,
        FractionRuleThickness, FractionDenominatorGapMin, FractionDenomDisplayStyleGap,
        SkewedFractionHorizontalGap, SkewedFractionVerticalGap, OverbarVerticalGap, OverbarRuleThickness,
        OverbarExtraAscender, UnderbarVerticalGap, UnderbarRuleThickness, UnderbarExtraDescender,
        RadicalVerticalGap, RadicalDisplayStyleVerticalGap, RadicalRuleThickness, RadicalExtraAscender,
        RadicalKernBeforeDegree, RadicalKernAfterDegree;
    // Read right after the 51 value records, at byte 212 of the constants table.
    qint16 RadicalDegreeBottomRaisePercent = 0;

    // 8 header bytes, 51 four-byte records and the final 2-byte field make the 214 bytes that
    // ReadConstants checks for.
    static constexpr int ValueCount = 51;
    // The value records in the font's order.
    static const std::array<TMathValue TMathConstants::*, ValueCount>& ValueOrder();
    // AIndex must lie in 0 to ValueCount - 1; there is no bounds check.
    const TMathValue& ValueAt(int AIndex) const { return this->*ValueOrder()[AIndex]; }
};

enum TMathKernArea : quint8
{
    mkaTopLeft,
    mkaTopRight,
    mkaBottomLeft,
    mkaBottomRight,
};

// A cut-in kern: n correction heights and n + 1 kern values.
struct TMathKern
{
    std::vector<TMathValue> CorrectionHeights;
    std::vector<TMathValue> KernValues;

    // A kern without heights, or with a mismatched count, is treated as no kern and gives 0.
    bool IsValid() const
    {
        return !CorrectionHeights.empty() && KernValues.size() == CorrectionHeights.size() + 1;
    }
    int GetKernForHeight(int AHeight, int APixelsPerEm) const;
};

struct TGlyphKernInfo
{
    // The field order differs from the enum. The builder fills them from the font record as top
    // right, top left, bottom right, bottom left.
    std::optional<TMathKern> TopRightMathKern;
    std::optional<TMathKern> TopLeftMathKern;
    std::optional<TMathKern> BottomRightMathKern;
    std::optional<TMathKern> BottomLeftMathKern;

    const std::optional<TMathKern>* Corner(TMathKernArea AArea) const;
    int GetKern(TMathKernArea AArea, int AHeight, int APixelsPerEm) const;
};

using TMathItalicCorrection = QHash<quint16, TMathValue>;
using TMathTopAccentAttachment = QHash<quint16, TMathValue>;
using TMathKernInfo = QHash<quint16, TGlyphKernInfo>;

struct TMathGlyphsInfo
{
    TMathItalicCorrection ItalicCorrection;
    TMathTopAccentAttachment TopAccent;
    std::vector<quint16> ExtendedShape; // ascending
    TMathKernInfo KernInfo;

    bool IsExtendedShape(quint16 AGlyph) const;
};

struct TMathVariants
{
    quint16 MinConnectorOverlap = 0;
    // Keyed by base glyph id; only glyphs whose construction offset is nonzero get an entry.
    QHash<quint16, TGlyphConstruction> VertGlyphConstruction;
    QHash<quint16, TGlyphConstruction> HorzGlyphConstruction;
};

class TSubstituionTable
{
public:
    bool CanShape(quint16 AGlyph, quint16& ANewGlyph) const;
    void ShapeGlyphs(quint16* AGlyphs, int ACount) const;
    // QHash::insert replaces, so a later mapping for the same glyph overwrites an earlier one.
    void Add(quint16 AGlyph, quint16 ANewGlyph) { FMap.insert(AGlyph, ANewGlyph); }
    bool Contains(quint16 AGlyph) const { return FMap.contains(AGlyph); }
    int Count() const { return int(FMap.size()); }

private:
    QHash<quint16, quint16> FMap;
};

struct TCPRange
{
    quint32 LoChar = 0;
    quint32 HiChar = 0;
};

class TCPRangeList
{
public:
    // Ranges are appended as given, with no merging or sorting.
    void Add(quint32 ALoChar, quint32 AHiChar) { FRanges.push_back({ALoChar, AHiChar}); }
    bool IsChar(quint32 ACodePoint) const;
    const std::vector<TCPRange>& Ranges() const { return FRanges; }

private:
    std::vector<TCPRange> FRanges;
};

// What the equation engine reads from one math font: the MATH table, the substitutions
// the engine applies itself (flac, ssty, dtls), the OS/2 line metrics and the covered
// code points. Filled once; a damaged table reads as absent, never as an exception.
class TMathTable
{
public:
    TMathTable();
    ~TMathTable();
    TMathTable(const TMathTable&) = delete;
    TMathTable& operator=(const TMathTable&) = delete;

    // Fills from the installed family of that exact name; true when it has a MATH table.
    bool FillTable(const QString& AFontname);
    bool FillTable(const TMathFontFace& AFace);

    // Installed families with a MATH table, each once, sorted without regard to case.
    static QStringList EnumMathFonts();
    static bool IsValidMathFont(const QString& AFontname);
    static bool HasMathTable(const TMathFontFace& AFace);

    // Font units per em, the divisor of every design-to-pixel scaling.
    int EmSize() const { return FEmSize; }
    int ExSize() const { return FExSize; }
    const TOS2FontMetrics& FontMetrics() const { return FFontMetrics; }
    int GlyphTolerance() const { return FGlyphTolerance; }
    const TMathConstants& MathConsts() const { return FMathConsts; }
    const TMathGlyphsInfo& GlyphInfo() const { return FGlyphInfo; }
    const TMathVariants& Variants() const { return FVariants; }
    const TSubstituionTable& FlacSubstituion() const { return FFlacSubstituion; }
    const TSubstituionTable& DtlsSubstituion() const { return FDtlsSubstituion; }
    const TSubstituionTable& Ssty1Substituion() const { return FSsty1Substituion; }
    const TSubstituionTable& Ssty2Substituion() const { return FSsty2Substituion; }
    const TCPRangeList& CodePoints() const { return FCodePoints; }

    void ShapeSsty(quint16* AGlyphs, int ACount, int ALevel) const;
    bool CanShapeSsty(quint16 AGlyph, quint16& ANewGlyph, int ALevel) const;
    void ShapeDtls(quint16* AGlyphs, int ACount) const { FDtlsSubstituion.ShapeGlyphs(AGlyphs, ACount); }
    bool CanShapeDtls(quint16 AGlyph, quint16& ANewGlyph) const
    {
        return FDtlsSubstituion.CanShape(AGlyph, ANewGlyph);
    }

    // A TMathConst as the layout sees it in a style: pixels at APixelsPerEm, or design
    // units when APixelsPerEm is 0.
    int MathConstValue(TMathConst AConst, TMathStyle AStyle, int APixelsPerEm) const;

    // The device correction pool behind the values.
    const std::vector<qint8>& CorrectionPool() const { return FCorrectionPool; }

private:
    // The builder writes the private fields below directly while parsing.
    friend class TMathTableBuilder;

    void ReadMath(const TMathFontFace& AFace);
    void ReadGsub(const TMathFontFace& AFace);
    void ReadOS2(const TMathFontFace& AFace);
    void ReadCodePoints(const TMathFontFace& AFace);
    void ReadExSize(const TMathFontFace& AFace);
    void ClearMath();

    int FEmSize = 0;
    int FExSize = 0;
    TOS2FontMetrics FFontMetrics;
    // Starts at 110 and is not reset by ClearMath.
    int FGlyphTolerance = 110;
    // Set only by ReadMath after a read without failure; FillTable returns it.
    bool FHasMath = false;
    TMathConstants FMathConsts;
    TMathGlyphsInfo FGlyphInfo;
    TMathVariants FVariants;
    TSubstituionTable FFlacSubstituion;
    TSubstituionTable FDtlsSubstituion;
    TSubstituionTable FSsty1Substituion;
    TSubstituionTable FSsty2Substituion;
    TCPRangeList FCodePoints;
    // Device deltas of all values, appended in read order. Each value owns the slice that starts
    // at its offset and runs for its count.
    std::vector<qint8> FCorrectionPool;
};
