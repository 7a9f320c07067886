/*
 * Lays out, draws and writes as SVG an accent or horizontal bracket over or under its base.
 * Initialize builds the accent glyph, and GetBodyLayout places it against the base's layout. It
 * lifts or lowers the glyph, stretches or flattens it, and shifts the base right when the glyph
 * overhangs the left edge. A stretched or flattened glyph is rebuilt from the plain character at
 * the start of the next layout. For brackets, CalcLayout sets the scripts above and below as
 * limits, and the offsets found in layout are used by both DrawBody and BodyToSVG.
 */
#include "equation/atoms/AccentViewInfo.h"

#include "equation/atoms/AccentAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

// Where a narrower part starts inside a wider room by its alignment; the default centres.
int AlignedStart(TAtomAlign AAlign, int ARoom)
{
    // aaRight returns the whole room so the part ends flush right; the centre rounds down, e.g. a
    // room of 7 gives 3.
    switch (AAlign) {
    case aaLeft:
        return 0;
    case aaRight:
        return ARoom;
    default:
        return ARoom / 2;
    }
}

} // namespace

TMathAccentViewInfo::TMathAccentViewInfo(TMathAccentAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

TMathAccentViewInfo::~TMathAccentViewInfo() = default;

const TMathAccentAtom& TMathAccentViewInfo::Accent() const
{
    // The constructor only accepts a TMathAccentAtom, which this cast relies on.
    return static_cast<const TMathAccentAtom&>(*FAtom);
}

void TMathAccentViewInfo::CreateAccentGlyph(const TEquationLayoutInfo& ALayoutInfo)
{
    // The old glyph is dropped first, so an atom without an accent is left with no draw info and
    // every later step skips the glyph.
    FDrawInfo.reset();
    FGlyphChanged = false;
    if (Accent().Accent() == 0)
        return;
    FDrawInfo = TMathDrawInfo::CreateInfoByChar(FShapeDtls, Accent().Accent(), FAtom->GetActualStyle(),
                                                FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                Manager(ALayoutInfo));
}

void TMathAccentViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathBaseViewInfo::Initialize(ALayoutInfo, AParams);
    // FShapeDtls must be set before the glyph is built, since CreateAccentGlyph passes it on.
    FShapeDtls = AParams.IsAccent;
    CreateAccentGlyph(ALayoutInfo);
}

void TMathAccentViewInfo::Clear()
{
    TMathBaseViewInfo::Clear();
    FDrawInfo.reset();
    FGlyphChanged = false;
    FAccentOffsetX = 0;
    FAccentOffsetY = 0;
}

// The base's attachment, counted from this atom's body when the base was moved right.
void TMathAccentViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    TMathBaseViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
    // Example: a base moved to x 40 inside a body at offset 0 turns an attachment of 100 into 140.
    if (const TCustomMathViewInfo* base = BaseInfo(); base && AHasAttachment)
        AX += base->OffsetX() - FOffsetX;
}

// Scripts are never pulled into the accent's side.
int TMathAccentViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea,
                                       const TEquationLayoutInfo& ALayoutInfo)
{
    // For an over accent a top area gives 0 and a bottom area gives the base kern; for an under
    // accent it is the reverse.
    const bool top = AArea == mkaTopLeft || AArea == mkaTopRight;
    if (top != Accent().IsUnderAccent())
        return 0;
    return TMathBaseViewInfo::GetCornerKern(AHeight, AArea, ALayoutInfo);
}

TLayoutData TMathAccentViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                               const TWidthLimit& ALimit)
{
    FAccentOffsetX = 0;
    FAccentOffsetY = 0;
    TCustomMathViewInfo* base = BaseInfo();
    TLayoutData result = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    if (!base)
        return result;
    // A glyph stretched or flattened by an earlier pass is rebuilt from the character, so each
    // pass starts from the plain form.
    if (FGlyphChanged)
        CreateAccentGlyph(ALayoutInfo);
    if (!FDrawInfo)
        return result;

    const TMathAccentAtom& atom = Accent();
    const TMathStyle style = FAtom->GetActualStyle();
    TEquationManager& manager = Manager(ALayoutInfo);
    int attachment = 0;
    bool hasAttachment = false;
    bool oneGlyph = false;
    base->GetAccentAttachment(attachment, hasAttachment, oneGlyph);
    const int accentBaseHeight = MathConst(ALayoutInfo, mcAccentBaseHeight);
    const int flatBaseHeight = MathConst(ALayoutInfo, mcFlattenedAccentBaseHeight);
    TRect ink = FDrawInfo->GetBlackboxRect();
    // Ink ending above the baseline marks a glyph drawn over the base.
    const bool raised = ink.Bottom < 0;

    // A raised glyph is lifted by the base's excess over the accent base height, e.g. height 700
    // and constant 450 give an offset of -250; a lower glyph moves down by the base's depth.
    if (raised)
        FAccentOffsetY = result.Height > accentBaseHeight ? accentBaseHeight - result.Height : 0;
    else
        FAccentOffsetY = result.Depth;

    const bool bracket = atom.IsHorzBracket();
    // mstStretch always stretches and mstNoStretch stretches only brackets. The default stretches
    // brackets and any base that is not a single glyph.
    bool stretch = true;
    if (atom.Stretch() == mstNoStretch)
        stretch = bracket;
    else if (atom.Stretch() == mstDefault)
        stretch = !oneGlyph || bracket;

    if (stretch && FDrawInfo->CanHorzStretch()) {
        StretchGlyphHorz(result.Width, style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                         manager, FDrawInfo);
        FGlyphChanged = true;
        ink = FDrawInfo->GetBlackboxRect();
        // The stretched ink is centred on the body: width 1000 and ink from 0 to 900 give an
        // offset of 50.
        FAccentOffsetX = result.Width / 2 - (ink.Left + ink.Right) / 2;
    } else {
        quint16 flat = 0;
        // Over a base taller than the flattened accent base height, the font's flattened form
        // replaces the glyph when the manager has one.
        if (result.Height > flatBaseHeight && manager.CanShapeFlacGlyph(FDrawInfo->GetGlyphId(), flat)) {
            FDrawInfo->UpdateGlyphId(flat, style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                     manager);
            FGlyphChanged = true;
            ink = FDrawInfo->GetBlackboxRect();
        }
        // A raised glyph over a base with an attachment point meets it there; otherwise it sits
        // over the body's centre.
        const int x = hasAttachment && raised ? attachment : result.Width / 2;
        const int own = FDrawInfo->GetTopAlignPoint();
        // The glyph's own top align point is matched to x when it has one; otherwise its ink
        // centre is.
        FAccentOffsetX = own != 0 ? x - own : x - (ink.Left + ink.Right) / 2;
    }

    ink = ink.Offset(FAccentOffsetX, FAccentOffsetY);
    // Ink left of zero moves the base with its scripts and the glyph right together, e.g. ink at
    // -30 widens the body by 30.
    if (ink.Left < 0) {
        const int shift = -ink.Left;
        base->MoveWithScripts(shift, 0);
        FAccentOffsetX += shift;
        result.Width += shift;
        ink = ink.Offset(shift, 0);
    }
    // An accent reaching past the base's right edge widens the box, so nothing is clipped.
    result.Width = std::max(result.Width, ink.Right);
    result.Depth = std::max(result.Depth, ink.Bottom);
    // Ink above the baseline has negative tops, so the height is their negation.
    result.Height = std::max(result.Height, -ink.Top);
    return result;
}

TLayoutData TMathAccentViewInfo::CalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit)
{
    if (!Accent().IsHorzBracket())
        return TMathBaseViewInfo::CalcLayout(ALayoutInfo, ALimit);
    return LayOutBracketLimits(ALayoutInfo, ALimit);
}

// The scripts of a horizontal bracket are limits, placed like the parts of a stretch stack.
TLayoutData TMathAccentViewInfo::LayOutBracketLimits(const TEquationLayoutInfo& ALayoutInfo,
                                                     const TWidthLimit& ALimit)
{
    const TLayoutData own = CalcLayoutWithScripts(ALayoutInfo, ALimit, true, true, false, false);
    const TLayoutData body = BaseLayoutData();
    int baseOffset = BaseOffsetX();

    TCustomMathViewInfo* sup = FAtom->Superscript() ? FAtom->Superscript()->ViewInfo() : nullptr;
    TCustomMathViewInfo* sub = FAtom->Subscript() ? FAtom->Subscript()->ViewInfo() : nullptr;
    const TLayoutData supBox = sup ? sup->CalcLayout(ALayoutInfo, ALimit) : TLayoutData();
    const TLayoutData subBox =
        sub ? sub->CalcLayout(ALayoutInfo, TWidthLimit{ALimit.Width, true}) : TLayoutData();
    // The superscript rises at least by the stack's top shift, or more to keep the minimum gap:
    // height 600, gap 100 and a superscript depth of 50 need 750.
    const int overShift =
        std::max(MathConst(ALayoutInfo, mcStretchStackTopShiftUp),
                 own.Height + MathConst(ALayoutInfo, mcStretchStackGapAboveMin) + supBox.Depth);
    const int underShift =
        std::max(MathConst(ALayoutInfo, mcStretchStackBottomShiftDown),
                 own.Depth + MathConst(ALayoutInfo, mcStretchStackGapBelowMin) + subBox.Height);
    // The widest of the body and the limits sets the width; a missing limit counts as 0.
    const int total = std::max({own.Width, sup ? supBox.Width : 0, sub ? subBox.Width : 0});

    if (own.Width < total) {
        const int move = AlignedStart(FAtom->GetActualAlign(), total - own.Width);
        // A narrower body is moved within that width by its own alignment, and baseOffset follows
        // so SetLayout records where the base now is.
        MoveBy(move, 0);
        // The pre-scripts keep their place beside the body.
        for (TMathAtom* pre : {FAtom->PreSuperscript(), FAtom->PreSubscript()}) {
            if (pre && pre->ViewInfo())
                pre->ViewInfo()->MoveWithScripts(move, 0);
        }
        baseOffset += move;
    }

    TLayoutData result{own.Height, own.Depth, total, 0};
    if (sup) {
        // Each limit is aligned in the full width by its own alignment; a negative y moves the
        // superscript up.
        sup->MoveWithScripts(AlignedStart(sup->Atom()->GetActualAlign(), total - supBox.Width), -overShift);
        result.Height = std::max(result.Height, overShift + supBox.Height);
    }
    if (sub) {
        sub->MoveWithScripts(AlignedStart(sub->Atom()->GetActualAlign(), total - subBox.Width), underShift);
        result.Depth = std::max(result.Depth, underShift + subBox.Depth);
    }
    SetLayout(result, body, baseOffset);
    return result;
}

QString TMathAccentViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                       QStringList& ADefs)
{
    QString text = TMathBaseViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (!FDrawInfo)
        return text;
    // The glyph is painted after the body, at the body's offset plus the accent offset found in
    // layout.
    const QString path = FDrawInfo->GetSVGPath(AX + FOffsetX + FAccentOffsetX, AY + FOffsetY + FAccentOffsetY,
                                               FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                               FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    return text + SVGFillPath(path, FAtom->GetActualColor());
}

void TMathAccentViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                   bool AColor, const TRect& AClip, bool AClipFlag)
{
    TMathBaseViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    // The glyph is drawn after the body so the accent lies over it, at the same place as in
    // BodyToSVG.
    if (FDrawInfo)
        FDrawInfo->Draw(AX + FOffsetX + FAccentOffsetX, AY + FOffsetY + FAccentOffsetY,
                        FAtom->GetActualStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                        Manager(ALayoutInfo));
}
