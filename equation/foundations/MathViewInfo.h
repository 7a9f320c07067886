#pragma once

#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>
#include <memory>

class TEquationManager;
class TMathAtom;
class TMathDrawInfo;
struct TEquationLayoutInfo;

// The width a layout may take (0: no limit) and whether atom lists may break lines to it.
struct TWidthLimit
{
    int Width = 0;
    bool Flag = false;
};

// What the layout pass hands to every view info it prepares.
struct TDrawInfoParams
{
    bool IsAccent = false;
};

// The layout and drawing object of one atom: its box, its position in the equation and the
// placement of its four scripts. Kinds compute and draw the body; positions are device
// pixels, y downwards. Nothing here raises: a script without a view info is left out.
class TCustomMathViewInfo
{
public:
    explicit TCustomMathViewInfo(TMathAtom* AAtom);
    TCustomMathViewInfo(const TCustomMathViewInfo&) = delete;
    TCustomMathViewInfo& operator=(const TCustomMathViewInfo&) = delete;
    virtual ~TCustomMathViewInfo();

    virtual void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const;
    virtual void GetOffset(int& AX, int& AY) const;
    virtual void ResetOffsets();
    virtual TRect GetFullRect() const;
    virtual TRect GetRect() const;
    virtual void MoveWithScripts(int ADX, int ADY);
    virtual void MoveBy(int ADX, int ADY);
    // The body's cut-in kern at that height and corner.
    virtual int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo);
    // The same, but nothing on a side that carries scripts of this atom.
    virtual int GetScriptCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo);
    virtual void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo);
    virtual TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit);
    virtual void GetSideBearings(int& ALeft, int& ARight) const;
    virtual void GetScriptSideBearings(int& ALeft, int& ARight) const;
    virtual TLayoutData CalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit);
    virtual QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs);
    virtual QString ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs);
    virtual void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                          const TRect& AClip, bool AClipFlag);
    virtual void PartialDrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                 bool AColor, const TRect& AClip, bool AClipFlag, int AFirst, int ALast);
    virtual void DrawScripts(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                             const TRect& AClip, bool AClipFlag);
    virtual void Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                      const TRect& AClip, bool AClipFlag);
    virtual TRect GetBackgroundRect() const;
    virtual bool IsPointInside(int AX, int AY, TMathAtom*& AAtom) const;
    // 0: does not stretch with its line; 1 to 3 a delimiter class; -1 a big operator.
    virtual int GetStretchKind() const { return 0; }
    virtual TLayoutData GetFullLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                                      const TWidthLimit& ALimit);
    virtual void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams);
    virtual void Clear();
    virtual bool HitTest(int AX, int AY, TMathAtom*& AHitAtom);

    void SetLayout(const TLayoutData& AFull, const TLayoutData& ABody, int ABaseOffsetX);
    TRect GetBodyRect() const;
    TLayoutData CalcLayoutWithScripts(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit,
                                      bool APreSubscript, bool APreSuperscript, bool ASubscript,
                                      bool ASuperscript);

    // The first alignment point below the atom: the x where the line aligns (the point's, or
    // that of the first non-space item after it in its list).
    bool HaveAlignPoint(int& AOffset) const;
    // Sizes the first alignment point's mark to its line; ALayout where no list holds it.
    bool SetAlignPoint(const TLayoutData& ALayout) const;
    // The mark of an alignment-point space: a one-pixel column relative to its position.
    virtual void SetAlignPointRect(int /*AX*/, int /*ATop*/, int /*ABottom*/) {}

    TMathAtom* Atom() const { return FAtom; }
    int OffsetX() const { return FOffsetX; }
    int OffsetY() const { return FOffsetY; }
    const TLayoutData& LayoutData() const { return FLayoutData; }
    const TLayoutData& BaseLayoutData() const { return FBaseLayoutData; }
    int BaseOffsetX() const { return FBaseOffsetX; }

    // The font manager of the atom's font, the properties' font by default.
    virtual TEquationManager& Manager(const TEquationLayoutInfo& ALayoutInfo) const;

protected:
    int MathConst(const TEquationLayoutInfo& ALayoutInfo, TMathConst AConst) const;

    TMathAtom* FAtom = nullptr;
    int FOffsetX = 0;
    int FOffsetY = 0;
    TLayoutData FLayoutData;
    TLayoutData FBaseLayoutData;
    int FBaseOffsetX = 0;
};

// The view info of a body that is one draw info (a glyph, an assembly or a shaped string),
// which the kind builds during layout.
class TCustomMathAtomViewInfo : public TCustomMathViewInfo
{
public:
    explicit TCustomMathAtomViewInfo(TMathAtom* AAtom);
    ~TCustomMathAtomViewInfo() override;

    void GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    void GetSideBearings(int& ALeft, int& ARight) const override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
    void PartialDrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                         const TRect& AClip, bool AClipFlag, int AFirst, int ALast) override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void Clear() override;

    TMathDrawInfo* DrawInfo() const { return FDrawInfo.get(); }
    void SetDrawInfo(std::unique_ptr<TMathDrawInfo> AInfo);

protected:
    std::unique_ptr<TMathDrawInfo> FDrawInfo;
};

// Draws AInfo in AColor over ABackground (none: 0x1FFFFFFF) instead of the atoms' own colours.
void DrawWithColors(TCustomMathViewInfo& AInfo, int AX, int AY, TEquationLayoutInfo& ALayoutInfo,
                    bool ABackground, TMathColor AColor, TMathColor ABackColor, const TRect& AClip,
                    bool AClipFlag);
