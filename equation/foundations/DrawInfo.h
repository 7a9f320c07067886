#pragma once

#include "equation/foundations/GlyphConstruction.h"
#include "equation/foundations/GlyphShaping.h"
#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/MathTypes.h"

#include <QString>
#include <memory>
#include <vector>

class QPainterPath;
class TEquationManager;
struct TEquationLayoutInfo;

// The measured, ready-to-draw form of the text of one token or of a stretched symbol. Each
// kind keeps its own copy of what the manager measured; the font size of every measuring
// and drawing call is the one of the layout's properties. Nothing here raises on font
// trouble: statuses travel inside the records, and a failed record draws what it holds.
class TMathDrawInfo
{
public:
    virtual ~TMathDrawInfo() = default;

    virtual TLayoutData GetLayout() const = 0;
    virtual void GetSpaces(int& ALeft, int& ARight) const = 0;
    virtual TRect GetBlackboxRect() const = 0;
    // The x of glyph AIndex from the start.
    virtual int GetShift(int AIndex) const = 0;
    virtual bool CanVertStretch() const { return false; }
    virtual bool CanHorzStretch() const { return false; }
    virtual quint16 GetGlyphId() const { return 0; }
    virtual void UpdateGlyphId(quint16 AId, TMathStyle AStyle, TMathSize AMathSize,
                               const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                               TEquationManager& AManager);
    virtual int GetTopAlignPoint() const { return 0; }
    // AX, AY: the baseline origin in device pixels.
    virtual void Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                      const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const = 0;
    // Glyphs AStart .. AEnd, or all from AStart on when AEnd < 0.
    virtual void PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle, TMathSize AMathSize,
                             const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                             TEquationManager& AManager) const = 0;
    virtual int GlyphsCount() const = 0;

    int GetHeight() const;
    int GetKernHeight(int AHeight, TMathKernArea AArea, TMathStyle AStyle, TMathSize AMathSize,
                      const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                      TEquationManager& AManager) const;
    // The outline Draw makes at AX, AY as path data of M, L, C and Z commands in whole
    // pixels, separated by single blanks; empty when nothing is drawn.
    QString GetSVGPath(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                       const TEquationLayoutInfo& ALayout, TEquationManager& AManager);

    // The cheapest kind that shows the text: one glyph (whatever its status), one shaped
    // item, or item by item. Text the manager's font has no glyph for comes from the first
    // of its fallback fonts that has all of it.
    static std::unique_ptr<TMathDrawInfo> CreateInfoByChar(bool AShapeDtls, quint32 AChar, TMathStyle AStyle,
                                                           TMathSize AMathSize,
                                                           const TMathSizeEx& AMathSizeEx,
                                                           const TEquationLayoutInfo& ALayout,
                                                           TEquationManager& AManager);
    static std::unique_ptr<TMathDrawInfo> CreateInfoByString(bool AShapeDtls, const QString& AText,
                                                             TMathStyle AStyle, TMathSize AMathSize,
                                                             const TMathSizeEx& AMathSizeEx,
                                                             const TEquationLayoutInfo& ALayout,
                                                             TEquationManager& AManager);

protected:
    bool FSVGMode = false; // set while GetSVGPath records
};

class TGlyphDrawInfo : public TMathDrawInfo
{
public:
    explicit TGlyphDrawInfo(const TGlyphInfo& AInfo) : FDrawInfo(AInfo) {}

    TLayoutData GetLayout() const override;
    void GetSpaces(int& ALeft, int& ARight) const override;
    TRect GetBlackboxRect() const override { return FDrawInfo.BlackboxRect; }
    int GetShift(int) const override { return 0; }
    bool CanVertStretch() const override { return FDrawInfo.IsVertStretch; }
    bool CanHorzStretch() const override { return FDrawInfo.IsHorzStretch; }
    quint16 GetGlyphId() const override { return FDrawInfo.GlyphID; }
    void UpdateGlyphId(quint16 AId, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                       const TEquationLayoutInfo& ALayout, TEquationManager& AManager) override;
    int GetTopAlignPoint() const override { return FDrawInfo.TopAccent; }
    void Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
              const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const override;
    void PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                     TEquationManager& AManager) const override;
    int GlyphsCount() const override { return 1; }

    const TGlyphInfo& Info() const { return FDrawInfo; }
    int OffsetY() const { return FOffsetY; }
    // Raises the glyph by that many pixels (fenced delimiters).
    void SetOffsetY(int AOffsetY) { FOffsetY = AOffsetY; }

private:
    TGlyphInfo FDrawInfo;
    int FOffsetY = 0;
};

class TAssemblyDrawInfo : public TMathDrawInfo
{
public:
    // AOffset: the depth below the baseline (vertical) or the left shift (horizontal);
    // AFullSize: the real size of the assembly.
    TAssemblyDrawInfo(const TGlyphInfo& AInfo, bool AIsVertical, int AOffset, int AFullSize,
                      std::vector<TGlyphAssemblyPosition> AAssembly);

    TLayoutData GetLayout() const override;
    void GetSpaces(int& ALeft, int& ARight) const override;
    TRect GetBlackboxRect() const override;
    int GetShift(int) const override { return 0; }
    quint16 GetGlyphId() const override { return FDrawInfo.GlyphID; }
    void Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
              const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const override;
    void PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                     TEquationManager& AManager) const override;
    int GlyphsCount() const override { return 1; }

    const TGlyphInfo& Info() const { return FDrawInfo; }
    bool IsVertical() const { return FIsVertical; }
    int Offset() const { return FOffset; }
    int FullSize() const { return FFullSize; }
    const std::vector<TGlyphAssemblyPosition>& Assembly() const { return FAssembly; }

private:
    TGlyphInfo FDrawInfo;
    bool FIsVertical = true;
    int FOffset = 0;
    int FFullSize = 0;
    std::vector<TGlyphAssemblyPosition> FAssembly;
};

class TStringDrawInfo : public TMathDrawInfo
{
public:
    explicit TStringDrawInfo(TStringInfo AInfo) : FDrawInfo(std::move(AInfo)) {}

    TLayoutData GetLayout() const override;
    void GetSpaces(int& ALeft, int& ARight) const override;
    TRect GetBlackboxRect() const override { return FDrawInfo.BlackboxRect; }
    int GetShift(int AIndex) const override;
    void Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
              const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const override;
    void PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                     TEquationManager& AManager) const override;
    int GlyphsCount() const override { return FDrawInfo.GlyphsCount; }

    const TStringInfo& Info() const { return FDrawInfo; }

private:
    TStringInfo FDrawInfo;
};

class TStringItemsDrawInfo : public TMathDrawInfo
{
public:
    explicit TStringItemsDrawInfo(TStringItemsInfo AInfo) : FDrawInfo(std::move(AInfo)) {}

    TLayoutData GetLayout() const override;
    void GetSpaces(int& ALeft, int& ARight) const override;
    TRect GetBlackboxRect() const override { return FDrawInfo.BlackboxRect; }
    int GetShift(int AIndex) const override;
    void Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
              const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const override;
    void PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                     TEquationManager& AManager) const override;
    int GlyphsCount() const override;

    const TStringItemsInfo& Info() const { return FDrawInfo; }

private:
    TStringItemsInfo FDrawInfo;
};

// Text the equation's font has no glyph for, measured and drawn in a fallback font. Its
// glyphs belong to that font, so it offers none to kern, stretch or substitute.
class TFallbackDrawInfo : public TMathDrawInfo
{
public:
    TFallbackDrawInfo(std::unique_ptr<TMathDrawInfo> AInner, TEquationManager& AFontManager);

    TLayoutData GetLayout() const override { return FInner->GetLayout(); }
    void GetSpaces(int& ALeft, int& ARight) const override { FInner->GetSpaces(ALeft, ARight); }
    TRect GetBlackboxRect() const override { return FInner->GetBlackboxRect(); }
    int GetShift(int AIndex) const override { return FInner->GetShift(AIndex); }
    int GetTopAlignPoint() const override { return FInner->GetTopAlignPoint(); }
    void Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
              const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const override;
    void PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                     TEquationManager& AManager) const override;
    int GlyphsCount() const override { return FInner->GlyphsCount(); }

    TEquationManager& FontManager() const { return FFontManager; }

private:
    std::unique_ptr<TMathDrawInfo> FInner;
    TEquationManager& FFontManager;
};

// Replaces AInfo by a bigger size variant or a vertical assembly of about ASize pixels in
// total, AShift of them below the baseline; a taller assembly stays centred there.
void StretchGlyphVert(int ASize, int AShift, TMathStyle AStyle, TMathSize AMathSize,
                      const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                      TEquationManager& AManager, std::unique_ptr<TMathDrawInfo>& AInfo);
// The same across, ASize pixels wide; a wider assembly stays centred on that width.
void StretchGlyphHorz(int ASize, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                      const TEquationLayoutInfo& ALayout, TEquationManager& AManager,
                      std::unique_ptr<TMathDrawInfo>& AInfo);

// Path data of M, L, C and Z commands in hundredths of pixels, separated by single blanks; Z follows
// the last point of every closed figure.
QString SvgPathData(const QPainterPath& APath);
