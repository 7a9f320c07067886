/*
 * Implements the base view info, which holds an atom's layout rectangles and offsets, and the atom
 * view info, which draws through an owned TMathDrawInfo. Every recursive operation of the base
 * class walks the atom's four scripts: resetting and moving offsets, joining rectangles, preparing
 * layout, SVG output, drawing and hit testing. The base body hooks return zero or nothing; the
 * atom class replaces them with calls into its draw info, passing the atom's style, sizes and the
 * equation manager for its font. TMathAtom creates its view info on demand in InitViewInfo, which
 * initialises each script in turn, and FreeInfos drops the infos across the same script tree.
 */
#include "equation/foundations/MathViewInfo.h"

#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathSvgWriters.h"

#include <array>

namespace {

// The view infos of the four scripts in drawing and hit-test order; absent ones are null.
std::array<TCustomMathViewInfo*, 4> ViewInfoScripts(const TMathAtom* AAtom)
{
    // A null atom gives four nulls, which the callers' loops skip.
    if (!AAtom)
        return {};
    auto info = [](const TMathAtom* AScript) {
        return AScript ? AScript->ViewInfo() : nullptr;
    };
    return {info(AAtom->Superscript()), info(AAtom->Subscript()), info(AAtom->PreSuperscript()),
            info(AAtom->PreSubscript())};
}

// Inherited backgrounds are filled by the owner that sets them.
bool HasOwnBackground(const TMathAtom* AAtom)
{
    // clMathNone means no background; an atom with ParentBackground set leaves the fill to its
    // owner.
    return AAtom && !AAtom->ParentBackground() && AAtom->Background() != clMathNone;
}

} // namespace

TCustomMathViewInfo::TCustomMathViewInfo(TMathAtom* AAtom) : FAtom(AAtom) {}

TCustomMathViewInfo::~TCustomMathViewInfo() = default;

void TCustomMathViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    AX = 0;
    AHasAttachment = false;
    AOneGlyph = false;
}

void TCustomMathViewInfo::GetOffset(int& AX, int& AY) const
{
    AX = FOffsetX;
    AY = FOffsetY;
}

void TCustomMathViewInfo::ResetOffsets()
{
    FOffsetX = 0;
    FOffsetY = 0;
    // Each script keeps its own offset, so a reset has to reach the scripts as well.
    for (TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        if (script)
            script->ResetOffsets();
    }
}

TRect TCustomMathViewInfo::GetFullRect() const
{
    TRect rect = GetRect();
    for (const TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        if (script)
            rect = UnionRectEx(rect, script->GetFullRect());
    }
    return rect;
}

TRect TCustomMathViewInfo::GetRect() const
{
    // The full layout moved by the offset, minus FBaseOffsetX horizontally: a layout at x 0-20
    // with offset 5 and base offset 3 lands at 2-22.
    return FLayoutData.AsRect().Offset(FOffsetX - FBaseOffsetX, FOffsetY);
}

void TCustomMathViewInfo::MoveWithScripts(int ADX, int ADY)
{
    // Every script moves by the same delta, so it keeps its place relative to the body.
    MoveBy(ADX, ADY);
    for (TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        if (script)
            script->MoveWithScripts(ADX, ADY);
    }
}

void TCustomMathViewInfo::MoveBy(int ADX, int ADY)
{
    FOffsetX += ADX;
    FOffsetY += ADY;
}

int TCustomMathViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

int TCustomMathViewInfo::GetScriptCornerKern(int AHeight, TMathKernArea AArea,
                                             const TEquationLayoutInfo& ALayoutInfo)
{
    // The kern is 0 when the atom already has scripts on the side of that corner; otherwise it is
    // the body's own corner kern.
    const bool right = AArea == mkaTopRight || AArea == mkaBottomRight;
    if (FAtom && (right ? FAtom->HavePostScripts() : FAtom->HavePreScripts()))
        return 0;
    return GetCornerKern(AHeight, AArea, ALayoutInfo);
}

void TCustomMathViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        if (script)
            script->PrepareLayout(ALayoutInfo);
    }
}

TLayoutData TCustomMathViewInfo::GetBodyLayout(const TEquationLayoutInfo&, const TWidthLimit&)
{
    return {};
}

void TCustomMathViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    ALeft = 0;
    ARight = 0;
}

void TCustomMathViewInfo::GetScriptSideBearings(int& ALeft, int& ARight) const
{
    GetSideBearings(ALeft, ARight);
    if (FAtom && FAtom->HavePreScripts())
        ALeft = 0;
    if (FAtom && FAtom->HavePostScripts())
        ARight = 0;
}

TLayoutData TCustomMathViewInfo::CalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit)
{
    return CalcLayoutWithScripts(ALayoutInfo, ALimit, true, true, true, true);
}

QString TCustomMathViewInfo::BodyToSVG(int, int, const TEquationLayoutInfo&, QStringList&)
{
    return {};
}

QString TCustomMathViewInfo::ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs)
{
    QString text;
    // The background is written first so the body and scripts cover it in the SVG.
    if (HasOwnBackground(FAtom))
        text += SVGFillRect(GetBackgroundRect().Offset(AX, AY).ToQRect(), FAtom->Background());
    text += BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    for (TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        // Scripts get the same origin; their own offsets place them.
        if (script)
            text += script->ToSVG(AX, AY, ALayoutInfo, ADefs);
    }
    return text;
}

void TCustomMathViewInfo::DrawBody(int, int, TEquationLayoutInfo&, bool, bool, const TRect&, bool) {}

void TCustomMathViewInfo::PartialDrawBody(int, int, TEquationLayoutInfo&, bool, bool, const TRect&, bool, int,
                                          int)
{}

void TCustomMathViewInfo::DrawScripts(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                      bool AColor, const TRect& AClip, bool AClipFlag)
{
    for (TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        if (script)
            script->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    }
}

void TCustomMathViewInfo::Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                               bool AColor, const TRect& AClip, bool AClipFlag)
{
    // The test uses the full rectangle, so the whole atom is skipped only when neither body nor
    // any script meets the clip.
    if (AClipFlag && !GetFullRect().Offset(AX, AY).Intersects(AClip))
        return;
    // The text colour is restored at the end, so the atom's colour does not carry into atoms drawn
    // after it.
    const TMathColor savedColor = ALayoutInfo.DC.TextColor;
    // With AColor false the caller's colour stays, which DrawWithColors relies on.
    if (AColor && FAtom)
        ALayoutInfo.DC.TextColor = FAtom->GetActualColor();
    // Order matters: background, then body, then scripts on top.
    if (ABackground && HasOwnBackground(FAtom))
        ALayoutInfo.FillRectByColor(GetBackgroundRect().Offset(AX, AY), FAtom->Background());
    DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    DrawScripts(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    ALayoutInfo.DC.TextColor = savedColor;
}

TRect TCustomMathViewInfo::GetBackgroundRect() const
{
    return GetFullRect();
}

bool TCustomMathViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    // The hit area is the full rectangle with scripts; AAtom is set on both outcomes, null on a
    // miss.
    if (GetFullRect().Contains(QPoint(AX, AY))) {
        AAtom = FAtom;
        return true;
    }
    AAtom = nullptr;
    return false;
}

TLayoutData TCustomMathViewInfo::GetFullLayout(const TEquationLayoutInfo&, const TLayoutData&,
                                               const TWidthLimit&)
{
    return FLayoutData;
}

void TCustomMathViewInfo::Initialize(const TEquationLayoutInfo&, const TDrawInfoParams&) {}

void TCustomMathViewInfo::Clear()
{
    FOffsetX = 0;
    FOffsetY = 0;
    FLayoutData.Empty();
    FBaseLayoutData.Empty();
    FBaseOffsetX = 0;
}

bool TCustomMathViewInfo::HitTest(int AX, int AY, TMathAtom*& AHitAtom)
{
    // Scripts are tested first, so a point inside a script reports the script's atom even though
    // this atom's full rectangle holds the point as well.
    for (TCustomMathViewInfo* script : ViewInfoScripts(FAtom)) {
        if (script && script->HitTest(AX, AY, AHitAtom))
            return true;
    }
    return IsPointInside(AX, AY, AHitAtom);
}

// AFull backs GetRect and GetFullLayout, ABody backs GetBodyRect, and ABaseOffsetX is subtracted
// in GetRect only.
void TCustomMathViewInfo::SetLayout(const TLayoutData& AFull, const TLayoutData& ABody, int ABaseOffsetX)
{
    FLayoutData = AFull;
    FBaseLayoutData = ABody;
    FBaseOffsetX = ABaseOffsetX;
}

TRect TCustomMathViewInfo::GetBodyRect() const
{
    // Unlike GetRect, the body rectangle is not shifted by FBaseOffsetX.
    return FBaseLayoutData.AsRect().Offset(FOffsetX, FOffsetY);
}

TEquationManager& TCustomMathViewInfo::Manager(const TEquationLayoutInfo& ALayoutInfo) const
{
    // Without an atom, the manager for an empty font name is used.
    if (!FAtom)
        return *ALayoutInfo.GetManager(QString());
    return *ALayoutInfo.GetManager(FAtom->GetFontname(ALayoutInfo.Fontname()));
}

int TCustomMathViewInfo::MathConst(const TEquationLayoutInfo& ALayoutInfo, TMathConst AConst) const
{
    // Without an atom there is no style or size, so the default constant is returned.
    if (!FAtom)
        return ALayoutInfo.GetMathConstDefault(AConst);
    return ALayoutInfo.GetMathConst(Manager(ALayoutInfo), AConst, FAtom->GetActualStyle(),
                                    FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
}

TCustomMathAtomViewInfo::TCustomMathAtomViewInfo(TMathAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

TCustomMathAtomViewInfo::~TCustomMathAtomViewInfo() = default;

void TCustomMathAtomViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    if (!FDrawInfo) {
        TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
        return;
    }
    AX = FDrawInfo->GetTopAlignPoint();
    // An align point of 0 counts as no attachment.
    AHasAttachment = AX != 0;
    // A nonzero glyph id marks the accent base as a single glyph.
    AOneGlyph = FDrawInfo->GetGlyphId() != 0;
}

int TCustomMathAtomViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea,
                                           const TEquationLayoutInfo& ALayoutInfo)
{
    // Without a draw info or an atom there is no kern.
    if (!FDrawInfo || !FAtom)
        return 0;
    return FDrawInfo->GetKernHeight(AHeight, AArea, FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                    FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
}

TLayoutData TCustomMathAtomViewInfo::GetBodyLayout(const TEquationLayoutInfo&, const TWidthLimit&)
{
    return FDrawInfo ? FDrawInfo->GetLayout() : TLayoutData();
}

void TCustomMathAtomViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    if (FDrawInfo)
        FDrawInfo->GetSpaces(ALeft, ARight);
    else
        TCustomMathViewInfo::GetSideBearings(ALeft, ARight);
}

QString TCustomMathAtomViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                           QStringList&)
{
    if (!FDrawInfo || !FAtom)
        return {};
    // The path is placed at this info's offset plus the given origin and filled with the atom's
    // colour.
    const QString path =
        FDrawInfo->GetSVGPath(FOffsetX + AX, FOffsetY + AY, FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                              FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    return SVGFillPath(path, FAtom->GetActualColor());
}

void TCustomMathAtomViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool, bool,
                                       const TRect&, bool)
{
    if (FDrawInfo && FAtom)
        FDrawInfo->Draw(AX + FOffsetX, AY + FOffsetY, FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                        FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
}

void TCustomMathAtomViewInfo::PartialDrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool, bool,
                                              const TRect&, bool, int AFirst, int ALast)
{
    if (FDrawInfo && FAtom)
        FDrawInfo->PartialDraw(AX + FOffsetX, AY + FOffsetY, AFirst, ALast, FAtom->GetActualStyle(),
                               FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                               Manager(ALayoutInfo));
}

void TCustomMathAtomViewInfo::Initialize(const TEquationLayoutInfo&, const TDrawInfoParams&)
{
    // The draw info is dropped; until SetDrawInfo gives a new one, the body hooks fall back to
    // nothing.
    FDrawInfo.reset();
}

void TCustomMathAtomViewInfo::Clear()
{
    TCustomMathViewInfo::Clear();
    // Base state is cleared first, then the draw info is dropped as well.
    FDrawInfo.reset();
}

void TCustomMathAtomViewInfo::SetDrawInfo(std::unique_ptr<TMathDrawInfo> AInfo)
{
    FDrawInfo = std::move(AInfo);
}

void DrawWithColors(TCustomMathViewInfo& AInfo, int AX, int AY, TEquationLayoutInfo& ALayoutInfo,
                    bool ABackground, TMathColor AColor, TMathColor ABackColor, const TRect& AClip,
                    bool AClipFlag)
{
    const TMathColor savedColor = ALayoutInfo.DC.TextColor;
    // The caller's colour is set and Draw is called with AColor false, so the atom's own colour
    // does not replace it; the colour is restored afterwards.
    ALayoutInfo.DC.TextColor = AColor;
    // ABackColor is filled over the background rectangle before any drawing, unless it is
    // clMathNone.
    if (ABackColor != clMathNone)
        ALayoutInfo.FillRectByColor(AInfo.GetBackgroundRect().Offset(AX, AY), ABackColor);
    AInfo.Draw(AX, AY, ALayoutInfo, ABackground, false, AClip, AClipFlag);
    ALayoutInfo.DC.TextColor = savedColor;
}

std::unique_ptr<TCustomMathViewInfo> TMathAtom::CreateViewInfo()
{
    // The plain base info, whose body hooks draw nothing.
    return std::make_unique<TCustomMathViewInfo>(this);
}

void TMathAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    // The info is created once and reused; Initialize runs on every call.
    if (!FViewInfo)
        FViewInfo = CreateViewInfo();
    if (FViewInfo)
        FViewInfo->Initialize(ALayoutInfo, AParams);
    // Recursion through the scripts initialises the whole script tree under this atom.
    for (TMathAtom* script : {FSuperscript, FSubscript, FPreSuperscript, FPreSubscript}) {
        if (script)
            script->InitViewInfo(ALayoutInfo, AParams);
    }
}

void TMathAtom::FreeInfos()
{
    // Both the view and edit infos go, here and in each script below.
    FViewInfo.reset();
    FEditInfo.reset();
    for (TMathAtom* script : {FSuperscript, FSubscript, FPreSuperscript, FPreSubscript}) {
        if (script)
            script->FreeInfos();
    }
}
