#pragma once

#include "equation/foundations/GlyphConstruction.h"
#include "equation/foundations/GlyphShaping.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/MathTypes.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class TMathFontFace;
struct TDrawContext;

// A font of the manager's face at one pixel height, with what shaping learnt about it.
struct TFontRecord
{
    THbFontPtr Font;
    std::unique_ptr<TShapingCache> Cache;
    int PixelsPerEm = 0;
};

// One math font for the equation engine: its MATH data, its fonts per pixel height, the
// engine's sizes in pixels, size variants and assemblies of stretchy glyphs, MATH constants
// and kerns in pixels. Sizes come as a size set: the device resolution, the font size in
// half points, the style, the size step and the custom size (used for msCustom only).
// Nothing raises on font trouble: an uninitialised manager measures 0 and finds nothing,
// and tries to read its font again on the next call.
class TEquationManager
{
public:
    TEquationManager();
    ~TEquationManager();
    TEquationManager(const TEquationManager&) = delete;
    TEquationManager& operator=(const TEquationManager&) = delete;

    const QString& Fontname() const { return FFontname; }
    // Stores the name and reads the font at once.
    void SetFontname(const QString& AFontname);
    // Reads the font from a file instead of an installed family; the file is the name.
    void SetFontFile(const QString& AFile);
    // The installed family (or the file) in use: a stand-in for the default name when that
    // is not installed; empty while uninitialised.
    const QString& FaceName() const { return FFaceName; }
    // Kept for the callers that set it; glyphs are always filled antialiased.
    quint32 FontQuality() const { return FFontQuality; }
    void SetFontQuality(quint32 AQuality) { FFontQuality = AQuality; }
    bool UseSsty() const { return FUseSsty; }
    bool UseFlac() const { return FUseFlac; }
    bool UseDtls() const { return FUseDtls; }

    // The MATH data; null while uninitialised.
    const TMathTable* MathTable();
    bool IsInitialized();
    // (Re)reads the table of the face.
    void Init();

    int ConvertDesignToPixel(int APixelsPerInch, int AValue, int AFontsizeDouble, TMathStyle AStyle,
                             TMathSize AMathSize, const TMathSizeEx& AMathSizeEx);
    int ConvertDesignToPixel(int AValue, int APixelsPerEm);

    // Never below 1, so that nothing divides by it and no MATH value reads in design units.
    int GetPixelsPerEm(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                       const TMathSizeEx& AMathSizeEx);
    // The pixels per em negated, the key of the font cache.
    int GetFontHeight(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                      const TMathSizeEx& AMathSizeEx);
    int GetNormalPixelsPerEm(int APixelsPerInch, int AFontsizeDouble);
    int GetNormalFontHeight(int APixelsPerInch, int AFontsizeDouble);

    // The font for a size set and the shaping calls' view of it; no font while uninitialised.
    hb_font_t* GetFont(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                       const TMathSizeEx& AMathSizeEx);
    hb_font_t* GetFontFromHeight(int AFontHeight);
    TShapingFont GetShapingFont(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                TMathSize AMathSize, const TMathSizeEx& AMathSizeEx);
    TShapingFont GetShapingFontFromHeight(int AFontHeight);

    int GetMuSpace(int APixelsPerInch, int AFontsizeDouble, int AMuSize, TMathStyle AStyle,
                   TMathSize AMathSize, const TMathSizeEx& AMathSizeEx);
    // The smaller of two sizes; ASizeEx is the custom size when the result is msCustom.
    TMathSize GetMinMathSize(int AFontsizeDouble, int APixelsPerInch, TMathSize ALeftSize,
                             const TMathSizeEx& ALeftSizeEx, TMathSize ARightSize,
                             const TMathSizeEx& ARightSizeEx, TMathSizeEx& ASizeEx);
    int GetAxisHeight(int APixelsPerInch, int AFontsizeDouble);
    int GetMathConst(TMathConst AConst, int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                     TMathSize AMathSize, const TMathSizeEx& AMathSizeEx);
    int GetMathConst2(TMathConst2 AConst);
    // A length in TeX units in pixels.
    int GetSize(double ASize, TSizeDimension ADimension, int APixelsPerInch, int AFontsizeDouble,
                TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx);

    const TGlyphKernInfo* GetKernInfo(quint16 AGlyph);
    int GetKernShift(quint16 AGlyph, TMathKernArea AArea, int AHeight, int APixelsPerInch,
                     int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx);

    bool FindGlyphMinSize(quint16 AGlyphId, bool AVertical, int AMinSize, quint16& ANewGlyphId);
    bool FindGlyphBySize(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                         const TMathSizeEx& AMathSizeEx, quint16 AGlyphId, bool AVertical, int ASize,
                         quint16& ANewGlyphId, int& RealSize, bool& ACanAssembly);
    bool FindGlyphByMinSize(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                            const TMathSizeEx& AMathSizeEx, quint16 AGlyphId, bool AVertical, int AMinSize,
                            quint16& ANewGlyphId, int& RealSize, bool& ACanAssembly);
    bool GetAssembly(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, quint16 AGlyphId, bool AVertical, int ASize,
                     int& RealSize, int& ItalicCorrection, std::vector<TGlyphAssemblyPosition>& AAssembly);

    // The advance of the space of that type; 0 for other types or a glyph not in the font.
    int GetSpaceSize(TMathSpaceType ASpaceType, int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                     TMathSize AMathSize, const TMathSizeEx& AMathSizeEx);
    bool CanShapeFlacGlyph(quint16 AGlyphId, quint16& ANewGlyphId);
    bool CanShapeDtlsGlyph(quint16 AGlyphId, quint16& ANewGlyphId);

    // Glyphs and strings of the face at a size set. An uninitialised manager reports it in
    // the status (gsErrorNoInit, ssErrorNoInit, sisErrorNoInit).
    TGlyphInfo GetGlyphInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                            const TMathSizeEx& AMathSizeEx, bool AShapeDtls, const QString& AText);
    TGlyphInfo GetGlyphInfoByUCS4(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                  TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, bool AShapeDtls,
                                  quint32 AChar);
    void UpdateGlyphInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                         const TMathSizeEx& AMathSizeEx, TGlyphInfo& AInfo);
    TGlyphMetrics GetGlyphMetric(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                 TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, quint16 AGlyph);
    TStringInfo GetStringInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                              const TMathSizeEx& AMathSizeEx, bool AShapeDtls, const QString& AText);
    TStringItemsInfo GetStringItemsInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                        TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, bool AShapeDtls,
                                        const QString& AText);

    // Drawing on a context: filled in its text colour, or added to the outline it records.
    // The result is 1 when there is no font, else 0; nothing is drawn without an active
    // painter or a recorded outline.
    int DrawGlyphInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY, int AFontsizeDouble,
                      TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                      const TGlyphInfo& AInfo);
    // The normal-size font, clipped to AClipRect.
    int DrawGlyphInfoEx(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY, int AFontsizeDouble,
                        const TRect& AClipRect, const TGlyphInfo& AInfo);
    int DrawAssemblyInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY, int AOffset,
                         int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                         const TMathSizeEx& AMathSizeEx, const TGlyphInfo& AInfo, bool AIsVertical,
                         const std::vector<TGlyphAssemblyPosition>& AAssembly);
    int DrawAssemblyInfoNoClip(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY, int AOffset,
                               int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                               const TMathSizeEx& AMathSizeEx, const TGlyphInfo& AInfo, bool AIsVertical,
                               const std::vector<TGlyphAssemblyPosition>& AAssembly);
    int DrawStringInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY, int AFontsizeDouble,
                       TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                       const TStringInfo& AInfo);
    int DrawStringItemsInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY, int AFontsizeDouble,
                            TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                            const TStringItemsInfo& AInfo);
    int DrawPartialStringInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                              int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                              const TMathSizeEx& AMathSizeEx, const TStringInfo& AInfo, int AStartShift,
                              int AStart, int ACount);
    int DrawPartialStringItemsInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                   int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                   const TMathSizeEx& AMathSizeEx, const TStringItemsInfo& AInfo,
                                   int AStartShift, int AStart, int ACount);

    // The installed substitutes of the default math font other than this face, in order of
    // preference, for characters this face has no glyph for. Read on first use and kept as
    // long as the manager, since draw infos measured with them point to them.
    std::vector<TEquationManager*> FallbackManagers();

private:
    bool CheckInit();
    void ClearFontCache();
    TFontRecord* AcquireFontRecord(int AFontHeight);
    // The em in pixels before rounding, scaled for script styles.
    double GetEmPixels(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                       const TMathSizeEx& AMathSizeEx);
    int StylePercent(TMathStyle AStyle) const;
    void GetSizeRatio(TMathSize AMathSize, int& ANumerator, int& ADenominator) const;
    TMathSizeEx NormalizedSizeEx(const TMathSizeEx& ASizeEx) const;
    const TGlyphConstruction* Construction(quint16 AGlyphId, bool AVertical) const;

    bool FInit = false;
    bool FUseSsty = true;
    bool FUseFlac = true;
    bool FUseDtls = true;
    QString FFontname;
    QString FFontFile;
    QString FFaceName;
    quint32 FFontQuality = 0;
    std::shared_ptr<const TMathFontFace> FFace;
    std::unique_ptr<TMathTable> FMathTable;
    std::unordered_map<int, TFontRecord> FFontCache;
    bool FFallbacksRead = false;
    std::vector<std::unique_ptr<TEquationManager>> FFallbacks;
};
