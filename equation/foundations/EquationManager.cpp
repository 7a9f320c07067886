/*
 * TEquationManager owns one math font. It opens the face, reads its math table, and converts the
 * table's design units to pixels for a given resolution, font size, style and size. Loading is
 * lazy: nearly every query calls CheckInit, which reruns Init while no face has loaded. When none
 * can load, queries answer 0, null or false. Pixel sizes come from GetPixelsPerEm, which combines
 * the font size, the resolution, a per-size fraction and the style's script scale-down percent.
 * Shaping fonts are cached per font height, and the cache is cleared whenever the font is loaded
 * again. Glyph variants and assemblies for stretching come from the table's constructions.
 */
#include "equation/foundations/EquationManager.h"

#include "core/delphi/Rounding.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathFontLookup.h"
#include "equation/foundations/MathSizes.h"

#include <algorithm>

namespace {

// Points per inch as TeX counts them. GetSize divides by this for points, picas, Didot points,
// ciceros and scaled points.
constexpr double ManagerPointsPerInch = 72.27;
constexpr double ManagerDidotFactor = 1.0700086430423509076;
constexpr double ManagerScaledPointsPerInch = 65536 * 72.27;

} // namespace

TEquationManager::TEquationManager() : FFontname(DefaultMathFontName()) {}

TEquationManager::~TEquationManager() = default;

// Clearing the file makes Init look the font up by name. The font reloads at once.
void TEquationManager::SetFontname(const QString& AFontname)
{
    FFontname = AFontname;
    FFontFile.clear();
    Init();
}

// The file is opened directly, and its path also serves as the name.
void TEquationManager::SetFontFile(const QString& AFile)
{
    FFontname = AFile;
    FFontFile = AFile;
    Init();
}

const TMathTable* TEquationManager::MathTable()
{
    return CheckInit() ? FMathTable.get() : nullptr;
}

bool TEquationManager::IsInitialized()
{
    return CheckInit();
}

void TEquationManager::Init()
{
    // Everything is dropped before the attempt, so a failed load leaves no earlier face, table or
    // cached font behind.
    ClearFontCache();
    FMathTable.reset();
    FFace.reset();
    FFaceName.clear();
    FInit = false;
    // A face is kept only when its math table fills. Otherwise the state stays empty and FInit
    // stays false.
    auto tryFace = [this](std::shared_ptr<const TMathFontFace> AFace, const QString& AName) {
        if (!AFace)
            return false;
        auto table = std::make_unique<TMathTable>();
        if (!table->FillTable(*AFace))
            return false;
        FFace = std::move(AFace);
        FMathTable = std::move(table);
        FFaceName = AName;
        FInit = true;
        return true;
    };
    // A font file set explicitly is the only candidate. No lookup by name and no substitutes are
    // tried.
    if (!FFontFile.isEmpty()) {
        tryFace(TMathFontFace::Open(FFontFile), FFontFile);
        return;
    }
    if (const auto ref = FindFontFile(FFontname);
        ref && tryFace(TMathFontFace::Open(ref->File, ref->Index), ref->Family))
        return;
    // The stored default name stands for the first installed of its substitutes, so that
    // equations still draw where it is not installed.
    if (FFontname.compare(DefaultMathFontName(), Qt::CaseInsensitive) != 0)
        return;
    for (const QString& family : DefaultMathFontSubstitutes())
        if (const auto ref = FindFontFile(family);
            ref && tryFace(TMathFontFace::Open(ref->File, ref->Index), family))
            return;
}

bool TEquationManager::CheckInit()
{
    // An unloaded manager retries on every call, so each query against a missing font runs the
    // lookup again.
    if (!FInit)
        Init();
    return FInit;
}

void TEquationManager::ClearFontCache()
{
    FFontCache.clear();
}

int TEquationManager::ConvertDesignToPixel(int APixelsPerInch, int AValue, int AFontsizeDouble,
                                           TMathStyle AStyle, TMathSize AMathSize,
                                           const TMathSizeEx& AMathSizeEx)
{
    if (!CheckInit())
        return 0;
    return ConvertDesignToPixel(
        AValue, GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx));
}

int TEquationManager::ConvertDesignToPixel(int AValue, int APixelsPerEm)
{
    if (!CheckInit())
        return 0;
    // Example: 500 design units at 20 pixels per em with an em of 1000 units give 10 pixels.
    return delphi::MulDiv(AValue, APixelsPerEm, FMathTable->EmSize());
}

int TEquationManager::StylePercent(TMathStyle AStyle) const
{
    // Without a table, the answer is 0, which callers treat as no scaling.
    if (!FMathTable)
        return 0;
    switch (AStyle) {
    case msScriptStyle:
    case msScriptStyleCramped:
        return FMathTable->MathConsts().ScriptPercentScaleDown;
    case msScriptScriptStyle:
    case msScriptScriptStyleCramped:
        return FMathTable->MathConsts().ScriptScriptPercentScaleDown;
    default:
        return 0; // no scaling
    }
}

void TEquationManager::GetSizeRatio(TMathSize AMathSize, int& ANumerator, int& ADenominator) const
{
    static constexpr int fractions[][2] = {
        {1, 288}, {0, 14400}, {3, 720}, {7, 1440}, {0, 14400}, {1, 180},   {9, 1440},
        {1, 144}, {1, 120},   {1, 100}, {3, 250},  {9, 625},   {54, 3125}, {1, 144},
    };
    // Sizes past msCustom use msNormal's row.
    const int index = AMathSize <= msCustom ? AMathSize : msNormal;
    ANumerator = fractions[index][0];
    ADenominator = fractions[index][1];
    // For the two font-script sizes, the numerator becomes the table's scale-down percent, but
    // only while a table exists.
    if (FMathTable && AMathSize == msFontScriptScript)
        ANumerator = FMathTable->MathConsts().ScriptScriptPercentScaleDown;
    else if (FMathTable && AMathSize == msFontScript)
        ANumerator = FMathTable->MathConsts().ScriptPercentScaleDown;
}

TMathSizeEx TEquationManager::NormalizedSizeEx(const TMathSizeEx& ASizeEx) const
{
    TMathSizeEx result = ASizeEx;
    // Falls back to the default ratio when there is no table or its em size is not positive.
    const double exToEm = FMathTable && FMathTable->EmSize() > 0
                              ? double(FMathTable->ExSize()) / FMathTable->EmSize()
                              : MathDefaultExToEm;
    ConvertMathSizeEx(result, MathDefaultPixelsPerInch, exToEm);
    return result;
}

double TEquationManager::GetEmPixels(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                     TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    const int percent = StylePercent(AStyle);
    const double styleFactor = percent ? percent / 100.0 : 1.0;
    // Example: 1.5 em with font size 24 gives 18 points, which is 24 pixels at 96 ppi, or 16.8 in
    // a 70% script style. Dimensions other than points and em count as 0 points.
    if (AMathSize == msCustom) {
        const TMathSizeEx size = NormalizedSizeEx(AMathSizeEx);
        double points = 0;
        if (size.Dimension == sdPoint)
            points = size.Value;
        else if (size.Dimension == sdEm)
            points = size.Value * AFontsizeDouble / 2;
        // Divides by 72, not by the 72.27 that GetSize uses for points.
        return points * APixelsPerInch / 72 * styleFactor;
    }
    int numerator = 0;
    int denominator = 1;
    GetSizeRatio(AMathSize, numerator, denominator);
    // Example: the fraction 1/144 with font size 20 at 96 ppi gives about 13.33 pixels per em.
    return double(AFontsizeDouble) * APixelsPerInch * numerator / denominator * styleFactor;
}

int TEquationManager::GetPixelsPerEm(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                     TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    // The result is ignored. Without a table StylePercent is 0, and the font-script rows keep
    // their built-in numerators.
    CheckInit();
    int result = 0;
    if (AMathSize == msCustom)
        result =
            RoundLayoutPixels(GetEmPixels(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx));
    else {
        int numerator = 0;
        int denominator = 1;
        GetSizeRatio(AMathSize, numerator, denominator);
        // The percent goes into a single MulDiv, so the result is rounded once. Example: 20, 96,
        // 1/144 and 70% give MulDiv(20, 6720, 14400), which is 9.
        if (const int percent = StylePercent(AStyle))
            result = delphi::MulDiv(AFontsizeDouble, APixelsPerInch * numerator * percent, denominator * 100);
        else
            result = delphi::MulDiv(AFontsizeDouble, APixelsPerInch * numerator, denominator);
    }
    // Never below 1, so MulDiv calls that divide by pixels per em, such as the one in GetAssembly,
    // never divide by zero.
    return std::max(result, 1);
}

int TEquationManager::GetFontHeight(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                    TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    // Font heights are negated pixels per em. AcquireFontRecord takes the absolute value back.
    return -GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx);
}

int TEquationManager::GetNormalPixelsPerEm(int APixelsPerInch, int AFontsizeDouble)
{
    // Normal size ignores style and size. Example: 20 at 96 ppi gives 13.
    return std::max(delphi::MulDiv(AFontsizeDouble, APixelsPerInch, 144), 1);
}

int TEquationManager::GetNormalFontHeight(int APixelsPerInch, int AFontsizeDouble)
{
    return -GetNormalPixelsPerEm(APixelsPerInch, AFontsizeDouble);
}

TFontRecord* TEquationManager::AcquireFontRecord(int AFontHeight)
{
    if (!CheckInit())
        return nullptr;
    auto it = FFontCache.find(AFontHeight);
    if (it == FFontCache.end()) {
        TFontRecord record;
        // The cache key is the height as given, so h and -h are separate entries of the same pixel
        // size.
        record.PixelsPerEm = std::max(AFontHeight < 0 ? -AFontHeight : AFontHeight, 1);
        record.Font = CreateShapingFont(*FFace, record.PixelsPerEm);
        record.Cache = std::make_unique<TShapingCache>();
        it = FFontCache.emplace(AFontHeight, std::move(record)).first;
    }
    return &it->second;
}

hb_font_t* TEquationManager::GetFont(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                     TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    return GetFontFromHeight(GetFontHeight(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx));
}

hb_font_t* TEquationManager::GetFontFromHeight(int AFontHeight)
{
    const TFontRecord* record = AcquireFontRecord(AFontHeight);
    return record ? record->Font.get() : nullptr;
}

TShapingFont TEquationManager::GetShapingFont(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                              TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    return GetShapingFontFromHeight(
        GetFontHeight(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx));
}

TShapingFont TEquationManager::GetShapingFontFromHeight(int AFontHeight)
{
    TShapingFont font;
    // The feature flags are set even when no font loaded. In that case the font, table and cache
    // fields keep their defaults.
    font.UseSsty = FUseSsty;
    font.UseDtls = FUseDtls;
    if (TFontRecord* record = AcquireFontRecord(AFontHeight)) {
        font.Font = record->Font.get();
        font.Table = FMathTable.get();
        font.PixelsPerEm = record->PixelsPerEm;
        font.Cache = record->Cache.get();
    }
    return font;
}

int TEquationManager::GetMuSpace(int APixelsPerInch, int AFontsizeDouble, int AMuSize, TMathStyle AStyle,
                                 TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    if (!CheckInit())
        return 0;
    // A mu is 1/18 of an em. Example: 18 pixels per em and 3 mu give 3 pixels.
    return delphi::MulDiv(GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                          AMuSize, 18);
}

TMathSize TEquationManager::GetMinMathSize(int AFontsizeDouble, int APixelsPerInch, TMathSize ALeftSize,
                                           const TMathSizeEx& ALeftSizeEx, TMathSize ARightSize,
                                           const TMathSizeEx& ARightSizeEx, TMathSizeEx& ASizeEx)
{
    // The result does not depend on the resolution.
    Q_UNUSED(APixelsPerInch);
    CheckInit();
    ASizeEx = MathSizeEx(1, sdEm);
    // Equal non-custom sizes are returned as they are, with ASizeEx left at 1 em.
    if (ALeftSize != msCustom && ALeftSize == ARightSize)
        return ALeftSize;
    if (ALeftSize != msCustom && ARightSize != msCustom) {
        int leftNumerator = 0, leftDenominator = 1, rightNumerator = 0, rightDenominator = 1;
        GetSizeRatio(ALeftSize, leftNumerator, leftDenominator);
        GetSizeRatio(ARightSize, rightNumerator, rightDenominator);
        // Compares the fractions by cross-multiplying in 64 bits. Example: 1/144 on the left and
        // 1/180 on the right give 144 < 180, so the right side is chosen. A tie keeps the left
        // side.
        const bool rightSmaller =
            qint64(rightNumerator) * leftDenominator < qint64(leftNumerator) * rightDenominator;
        return rightSmaller ? ARightSize : ALeftSize;
    }
    if (ALeftSize == msCustom && ARightSize == msCustom && SameMathSizeEx(ALeftSizeEx, ARightSizeEx)) {
        ASizeEx = ALeftSizeEx;
        return msCustom;
    }
    const int scriptPercent = FMathTable ? FMathTable->MathConsts().ScriptPercentScaleDown : 0;
    const int scriptScriptPercent = FMathTable ? FMathTable->MathConsts().ScriptScriptPercentScaleDown : 0;
    auto sizeEx = [&](TMathSize ASize, const TMathSizeEx& ASizeExValue) {
        return ASize == msCustom ? NormalizedSizeEx(ASizeExValue)
                                 : MathSizeToMathSizeEx(ASize, scriptScriptPercent, scriptPercent);
    };
    const TMathSizeEx left = sizeEx(ALeftSize, ALeftSizeEx);
    const TMathSizeEx right = sizeEx(ARightSize, ARightSizeEx);
    // With a shared dimension the smaller value wins, and a tie goes to the right side.
    if (left.Dimension == right.Dimension) {
        ASizeEx = right.Value <= left.Value ? right : left;
    } else {
        // Points are turned into em by dividing by half the font size. Any other dimension counts
        // as 1 em. Example: 6 points with font size 24 is 0.5 em.
        auto inEm = [AFontsizeDouble](const TMathSizeEx& ASize) {
            if (ASize.Dimension == sdPoint)
                return ASize.Value / (AFontsizeDouble / 2.0);
            return ASize.Dimension == sdEm ? ASize.Value : 1.0;
        };
        ASizeEx = MathSizeEx(std::min(inEm(left), inEm(right)), sdEm);
    }
    return msCustom;
}

int TEquationManager::GetAxisHeight(int APixelsPerInch, int AFontsizeDouble)
{
    if (!CheckInit())
        return 0;
    // The axis height is read at normal size, whatever the style or size.
    return FMathTable->MathConsts().AxisHeight.GetValue(
        GetNormalPixelsPerEm(APixelsPerInch, AFontsizeDouble));
}

int TEquationManager::GetMathConst(TMathConst AConst, int APixelsPerInch, int AFontsizeDouble,
                                   TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    if (!CheckInit())
        return 0;
    // The style is passed to the table as well, which receives the style's pixels per em.
    return FMathTable->MathConstValue(
        AConst, AStyle, GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx));
}

int TEquationManager::GetMathConst2(TMathConst2 AConst)
{
    if (!CheckInit())
        return 0;
    const auto& c = FMathTable->MathConsts();
    switch (AConst) {
    case mcDisplayOperatorMinHeight:
        return c.DisplayOperatorMinHeight;
    case mcRadicalDegreeBottomRaisePercent:
        return c.RadicalDegreeBottomRaisePercent;
    case mcScriptPercentScaleDown:
        return c.ScriptPercentScaleDown;
    case mcScriptScriptPercentScaleDown:
        return c.ScriptScriptPercentScaleDown;
    }
    return 0;
}

int TEquationManager::GetSize(double ASize, TSizeDimension ADimension, int APixelsPerInch,
                              int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                              const TMathSizeEx& AMathSizeEx)
{
    if (!CheckInit())
        return 0;
    const double dpi = APixelsPerInch;
    // Em pixels are computed only for em, ex and mu.
    auto em = [&] {
        return GetEmPixels(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx);
    };
    double pixels = 0;
    switch (ADimension) {
    case sdPoint:
        pixels = ASize * dpi / ManagerPointsPerInch;
        break;
    case sdPica:
        pixels = ASize * 12 * dpi / ManagerPointsPerInch;
        break;
    case sdInch:
        pixels = ASize * dpi;
        break;
    case sdBigPoint:
        pixels = ASize * dpi / 72;
        break;
    case sdCentimeter:
        pixels = ASize * dpi / 2.54;
        break;
    case sdMillimeter:
        pixels = ASize * dpi / 25.4;
        break;
    case sdDidotPoint:
        pixels = ASize * dpi * ManagerDidotFactor / ManagerPointsPerInch;
        break;
    case sdCicero:
        pixels = ASize * dpi * 12 * ManagerDidotFactor / ManagerPointsPerInch;
        break;
    case sdScaledPoint:
        pixels = ASize * dpi / ManagerScaledPointsPerInch;
        break;
    case sdPixel:
        pixels = ASize;
        break;
    case sdEm:
        pixels = ASize * em();
        break;
    case sdEx:
        // An ex is the em scaled by the table's ex size over its em size.
        pixels = ASize * em() * FMathTable->ExSize() / FMathTable->EmSize();
        break;
    case sdMu:
        pixels = ASize * em() / 18;
        break;
    }
    return RoundLayoutPixels(pixels);
}

const TGlyphKernInfo* TEquationManager::GetKernInfo(quint16 AGlyph)
{
    if (!CheckInit())
        return nullptr;
    const auto& kerns = FMathTable->GlyphInfo().KernInfo;
    const auto it = kerns.constFind(AGlyph);
    return it == kerns.cend() ? nullptr : &*it;
}

int TEquationManager::GetKernShift(quint16 AGlyph, TMathKernArea AArea, int AHeight, int APixelsPerInch,
                                   int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                   const TMathSizeEx& AMathSizeEx)
{
    const TGlyphKernInfo* info = GetKernInfo(AGlyph);
    if (!info)
        return 0;
    return info->GetKern(AArea, AHeight,
                         GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx));
}

const TGlyphConstruction* TEquationManager::Construction(quint16 AGlyphId, bool AVertical) const
{
    // Reads FInit rather than calling CheckInit, because this method is const. Callers run
    // CheckInit first.
    if (!FInit || AGlyphId == 0)
        return nullptr;
    const auto& constructions = AVertical ? FMathTable->Variants().VertGlyphConstruction
                                          : FMathTable->Variants().HorzGlyphConstruction;
    const auto it = constructions.constFind(AGlyphId);
    return it == constructions.cend() ? nullptr : &*it;
}

bool TEquationManager::FindGlyphMinSize(quint16 AGlyphId, bool AVertical, int AMinSize, quint16& ANewGlyphId)
{
    ANewGlyphId = 0;
    CheckInit();
    const TGlyphConstruction* construction = Construction(AGlyphId, AVertical);
    if (!construction)
        return false;
    ANewGlyphId = construction->GetMinGlyph(AMinSize);
    return ANewGlyphId != 0;
}

bool TEquationManager::FindGlyphBySize(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                       TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, quint16 AGlyphId,
                                       bool AVertical, int ASize, quint16& ANewGlyphId, int& RealSize,
                                       bool& ACanAssembly)
{
    ANewGlyphId = 0;
    RealSize = 0;
    ACanAssembly = false;
    CheckInit();
    const TGlyphConstruction* construction = Construction(AGlyphId, AVertical);
    if (!construction)
        return false;
    ACanAssembly = construction->CanAssembly();
    bool needAssembly = false;
    ANewGlyphId = construction->GetGlyphBySize(
        ASize, GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx), needAssembly,
        RealSize);
    // True only for a non-zero variant. It is also false when the construction says an assembly is
    // needed and can provide one, which sends StretchToVariant on to GetAssembly.
    return ANewGlyphId != 0 && !(needAssembly && ACanAssembly);
}

bool TEquationManager::FindGlyphByMinSize(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                          TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                          quint16 AGlyphId, bool AVertical, int AMinSize,
                                          quint16& ANewGlyphId, int& RealSize, bool& ACanAssembly)
{
    ANewGlyphId = 0;
    RealSize = 0;
    ACanAssembly = false;
    CheckInit();
    const TGlyphConstruction* construction = Construction(AGlyphId, AVertical);
    if (!construction)
        return false;
    ACanAssembly = construction->CanAssembly();
    bool needAssembly = false;
    ANewGlyphId = construction->GetGlyphByMinSize(
        AMinSize, GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
        needAssembly, RealSize);
    return ANewGlyphId != 0 && !(needAssembly && ACanAssembly);
}

bool TEquationManager::GetAssembly(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                   TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, quint16 AGlyphId,
                                   bool AVertical, int ASize, int& RealSize, int& ItalicCorrection,
                                   std::vector<TGlyphAssemblyPosition>& AAssembly)
{
    RealSize = 0;
    ItalicCorrection = 0;
    AAssembly.clear();
    CheckInit();
    const TGlyphConstruction* construction = Construction(AGlyphId, AVertical);
    if (!construction || !construction->CanAssembly())
        return false;
    const int ppem = GetPixelsPerEm(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx);
    const int unitsPerEm = FMathTable->EmSize();
    int realDesignSize = 0;
    // The pixel size is converted to design units and back. Example: 50 pixels at 20 pixels per em
    // with an em of 1000 units asks for 2500 units.
    construction->GetAssembly(delphi::MulDiv(ASize, unitsPerEm, ppem), realDesignSize, AAssembly);
    RealSize = delphi::MulDiv(realDesignSize, ppem, unitsPerEm);
    ItalicCorrection = construction->ItalicsCorrection().GetValue(ppem);
    return !AAssembly.empty();
}

int TEquationManager::GetSpaceSize(TMathSpaceType ASpaceType, int APixelsPerInch, int AFontsizeDouble,
                                   TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx)
{
    quint32 space = 0;
    switch (ASpaceType) {
    case mstNormal:
        // The space, figure space and punctuation space code points. Other types have no space
        // glyph and give 0.
        space = 0x0020;
        break;
    case mstFigure:
        space = 0x2007;
        break;
    case mstPunct:
        space = 0x2008;
        break;
    default:
        return 0;
    }
    const TGlyphInfo info =
        GetGlyphInfoByUCS4(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx, false, space);
    // The glyph's advance, or 0 when the font does not map the code point.
    return info.Status == gsOK ? info.piAdvance : 0;
}

bool TEquationManager::CanShapeFlacGlyph(quint16 AGlyphId, quint16& ANewGlyphId)
{
    ANewGlyphId = 0;
    // When FUseFlac is off the result is false, without consulting the table.
    return CheckInit() && FUseFlac && FMathTable->FlacSubstituion().CanShape(AGlyphId, ANewGlyphId);
}

bool TEquationManager::CanShapeDtlsGlyph(quint16 AGlyphId, quint16& ANewGlyphId)
{
    ANewGlyphId = 0;
    return CheckInit() && FUseDtls && FMathTable->CanShapeDtls(AGlyphId, ANewGlyphId);
}
