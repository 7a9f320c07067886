/*
 * Lays out an atom's body with up to four scripts and places each script relative to the body.
 * Each slot is laid out by its own CalcLayout with a share of the width limit and then moved with
 * MoveWithScripts, while the body moves with MoveBy. Post-scripts either stack over and under the
 * body as limits or attach at its right by math constants, corner kerns and side bearings;
 * pre-scripts then go in front, pushing everything else right. SetLayout stores the full box, the
 * body box and the body's x shift.
 */
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathViewInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A laid-out script: its view info (null when the slot is empty or off) and its box.
struct TPlacedScript
{
    TCustomMathViewInfo* Info = nullptr;
    TLayoutData Box;

    // An empty or switched-off slot converts to false.
    explicit operator bool() const { return Info != nullptr; }
    TAtomAlign Align(TAtomAlign ADefault) const
    {
        // The script's own alignment wins; aaDefault or a missing atom falls back to the caller's
        // default, which differs by slot.
        const TAtomAlign align = Info->Atom() ? Info->Atom()->GetActualAlign() : aaDefault;
        return align == aaDefault ? ADefault : align;
    }
};

TPlacedScript LayOutScript(TMathAtom* AScript, bool AEnabled, const TEquationLayoutInfo& ALayoutInfo,
                           int AWidth)
{
    TPlacedScript script;
    // The limit has Flag set, so the script's lists may break lines to AWidth.
    if (!AEnabled || !AScript || !AScript->ViewInfo())
        return script;
    script.Info = AScript->ViewInfo();
    script.Box = script.Info->CalcLayout(ALayoutInfo, TWidthLimit{AWidth, true});
    return script;
}

// How far a narrower part moves right inside a wider room by its alignment.
int AlignShift(TAtomAlign AAlign, int ARoom)
{
    switch (AAlign) {
    case aaCenter:
        // Example: a room of 7 moves a centred part by 3 and a right-aligned one by 7; other
        // alignments stay at 0.
        return ARoom / 2;
    case aaRight:
        return ARoom;
    default:
        return 0;
    }
}

} // namespace

TLayoutData TCustomMathViewInfo::CalcLayoutWithScripts(const TEquationLayoutInfo& ALayoutInfo,
                                                       const TWidthLimit& ALimit, bool APreSubscript,
                                                       bool APreSuperscript, bool ASubscript,
                                                       bool ASuperscript)
{
    // Offsets go back to zero first, because every placement below is given as a relative move.
    ResetOffsets();
    const TLayoutData body = GetBodyLayout(ALayoutInfo, ALimit);
    if (!FAtom) {
        SetLayout(body, body, 0);
        return body;
    }
    auto mc = [&](TMathConst AConst) {
        return MathConst(ALayoutInfo, AConst);
    };

    // No limit stays 0. Otherwise post-scripts get what the body leaves but at least half: limit
    // 100 and body 70 give max(30, 50) = 50.
    const int postLimit = ALimit.Width < 1 ? 0 : std::max(ALimit.Width - body.Width, ALimit.Width / 2);
    TPlacedScript sup = LayOutScript(FAtom->Superscript(), ASuperscript, ALayoutInfo, postLimit);
    TPlacedScript sub = LayOutScript(FAtom->Subscript(), ASubscript, ALayoutInfo, postLimit);
    const int postWidth = std::max(sup ? sup.Box.Width : 0, sub ? sub.Box.Width : 0);
    // Pre-scripts also give up the post-scripts' width: with post width 20 that is max(10, 50) =
    // 50.
    const int preLimit =
        ALimit.Width > 0 ? std::max(ALimit.Width - body.Width - postWidth, ALimit.Width / 2) : postLimit;
    TPlacedScript preSup = LayOutScript(FAtom->PreSuperscript(), APreSuperscript, ALayoutInfo, preLimit);
    TPlacedScript preSub = LayOutScript(FAtom->PreSubscript(), APreSubscript, ALayoutInfo, preLimit);

    TLayoutData result = body;
    int baseOffset = 0;
    const bool limitsOver = FAtom->GetActualLimits() == mlpOver;
    // Shifts of the post-scripts, for the common alignment with the pre-scripts.
    int supShift = 0;
    int subDrop = 0;

    // The shift rules of a superscript and a subscript, shared with the pre-scripts.
    auto superShift = [&](const TLayoutData& AScript) {
        // The shift is the larger of the fixed rise and the body's top less the maximum drop, then
        // raised until the script's bottom is at least the bottom minimum above the baseline.
        int shift = std::max(mc(mcSuperScriptShiftUp), body.Height - mc(mcSuperScriptBaselineDropMax));
        if (shift - AScript.Depth < mc(mcSuperScriptBottomMin))
            shift = mc(mcSuperScriptBottomMin) + AScript.Depth;
        return shift;
    };
    auto subShift = [&](const TLayoutData& AScript) {
        // The drop is the larger of the fixed shift and the body's depth plus the minimum drop,
        // then deepened until the script's top is no higher than the top maximum.
        int drop = std::max(mc(mcSubScriptShiftDown), body.Depth + mc(mcSubScriptBaselineDropMin));
        if (AScript.Height - drop > mc(mcSubscriptTopMax))
            drop = AScript.Height - mc(mcSubscriptTopMax);
        return drop;
    };
    auto closeGap = [&](int& AShift, int& ADrop, const TLayoutData& ASup, const TLayoutData& ASub) {
        // Example: gap minimum 4 and gap 1 leave 3 missing; with room 2 the superscript rises 2
        // and the subscript drops 1.
        const int gap = (AShift - ASup.Depth) - (ASub.Height - ADrop);
        int missing = mc(mcSubSuperScriptGapMin) - gap;
        if (missing <= 0)
            return;
        const int room = mc(mcSuperScriptBottomMaxWithSubScript) - (AShift - ASup.Depth);
        if (room > 0) {
            const int rise = std::min(missing, room);
            AShift += rise;
            missing -= rise;
        }
        ADrop += missing;
    };

    if (limitsOver) {
        // The upper limit's baseline clears the body top by the rise minimum and its own depth by
        // the gap minimum; the lower limit is placed the same way below.
        int rise = body.Height + mc(mcUpperLimitBaselineRiseMin);
        if (sup)
            rise = std::max(rise, body.Height + mc(mcUpperLimitGapMin) + sup.Box.Depth);
        int drop = body.Depth + mc(mcLowerLimitBaselineDropMin);
        if (sub)
            drop = std::max(drop, body.Depth + mc(mcLowerLimitGapMin) + sub.Box.Height);
        int width = body.Width;
        if (sup && sub)
            width = std::max(body.Width, std::max(sup.Box.Width, sub.Box.Width) + body.ItalicCorrection);
        else if (sup)
            width = std::max(body.Width, sup.Box.Width + body.ItalicCorrection);
        else if (sub)
            width = std::max(body.Width, sub.Box.Width);
        const int width2 = width - body.ItalicCorrection;
        if (body.Width < width) {
            TAtomAlign align = FAtom->GetActualAlign();
            if (align == aaDefault)
                align = aaCenter;
            // A body narrower than its limits is aligned inside them, centred by default, and
            // baseOffset records that shift.
            baseOffset = AlignShift(align, width - body.Width);
            MoveBy(baseOffset, 0);
        }
        result = TLayoutData{body.Height, body.Depth, width, 0};
        if (sup) {
            int x = body.ItalicCorrection;
            switch (sup.Align(aaCenter)) {
            case aaCenter:
                // Example: width 40 and italic correction 4 give width2 36; a limit 20 wide sits
                // at 8 + 4 = 12, so a slanted body's upper limit leans right.
                x = (width2 - sup.Box.Width) / 2 + body.ItalicCorrection;
                break;
            case aaRight:
                x = width2 + body.ItalicCorrection - sup.Box.Width;
                break;
            default:
                break;
            }
            sup.Info->MoveWithScripts(x, -rise);
            result.Height = std::max(result.Height, rise + sup.Box.Height);
        }
        if (sub) {
            // The lower limit aligns in the full width, without the correction.
            sub.Info->MoveWithScripts(AlignShift(sub.Align(aaCenter), width - sub.Box.Width), drop);
            result.Depth = std::max(result.Depth, drop + sub.Box.Depth);
        }
    } else if (sup || sub) {
        int supCorrection = body.ItalicCorrection;
        int subCorrection = 0;
        // A large operator splits its italic correction: with 6, the superscript moves 3 right and
        // the subscript 3 left; otherwise only the superscript gets it.
        if (FAtom->IsLargeOperator()) {
            supCorrection = body.ItalicCorrection / 2;
            subCorrection = -supCorrection;
        }
        int l1 = 0, r1 = 0, l2 = 0, r2 = 0, x1 = 0, x2 = 0;
        if (sup) {
            sup.Info->GetScriptSideBearings(l1, r1);
            // A positive left bearing of the script is taken off so its ink, not its box, meets
            // the body; a negative one is ignored.
            x1 = body.Width + supCorrection - std::max(l1, 0);
            supShift = superShift(sup.Box);
        }
        if (sub) {
            sub.Info->GetScriptSideBearings(l2, r2);
            x2 = body.Width + subCorrection - std::max(l2, 0);
            subDrop = subShift(sub.Box);
        }
        if (sup && sub)
            closeGap(supShift, subDrop, sup.Box, sub.Box);
        if (!FAtom->AlignScripts()) {
            // Each height goes as it is to the corner kern of the body and of the script.
            auto kernAt = [&](TCustomMathViewInfo& AScript, int AHeight, TMathKernArea ABodyArea,
                              TMathKernArea AScriptArea) {
                return GetCornerKern(AHeight, ABodyArea, ALayoutInfo) +
                       AScript.GetScriptCornerKern(AHeight, AScriptArea, ALayoutInfo);
            };
            if (sup) {
                // The kern is read at the script's bottom and at the body's top, and the smaller
                // of the two sums is applied.
                const int h1 = supShift - sup.Box.Depth;
                const int h2 = body.Height - supShift;
                const int k = std::min(kernAt(*sup.Info, h1, mkaTopRight, mkaBottomLeft),
                                       kernAt(*sup.Info, h2, mkaTopRight, mkaBottomLeft));
                x1 += k;
            }
            if (sub) {
                const int h1 = subDrop - sub.Box.Height;
                const int h2 = subDrop - body.Depth;
                const int k = std::min(kernAt(*sub.Info, h1, mkaBottomRight, mkaTopLeft),
                                       kernAt(*sub.Info, h2, mkaBottomRight, mkaTopLeft));
                x2 += k;
            }
        }
        // The ink ends of the two scripts; for an absent slot they are computed but not used.
        int e1 = x1 + sup.Box.Width - r1;
        int e2 = x2 + sub.Box.Width - r2;
        if (sup && sub) {
            if (e1 < e2) {
                // The shorter script moves by its own alignment, left by default and so not at
                // all: ends 30 and 40 with a right-aligned superscript move it by 10.
                const int move = AlignShift(sup.Align(aaLeft), e2 - e1);
                x1 += move;
                e1 += move;
            } else if (e2 < e1) {
                const int move = AlignShift(sub.Align(aaLeft), e1 - e2);
                x2 += move;
                e2 += move;
            }
        }
        const int after = mc(mcScriptAfterSpace);
        if (sup)
            sup.Info->MoveWithScripts(x1, -supShift);
        if (sub)
            sub.Info->MoveWithScripts(x2, subDrop);
        if (sup && sub) {
            result.Width = std::max(e1, e2) + after;
            result.Height = std::max(body.Height, supShift + sup.Box.Height);
            result.Depth = std::max(body.Depth, subDrop + sub.Box.Depth);
        } else if (sup) {
            result.Width = e1 + after;
            result.Height = std::max(body.Height, supShift + sup.Box.Height);
            // A lone superscript may still reach below the baseline, and a lone subscript above
            // it.
            result.Depth = std::max(body.Depth, sup.Box.Depth - supShift);
        } else {
            result.Width = e2 + after;
            result.Height = std::max(body.Height, sub.Box.Height - subDrop);
            result.Depth = std::max(body.Depth, subDrop + sub.Box.Depth);
        }
        // The scripts now stand at the right, so the result passes on no italic correction.
        result.ItalicCorrection = 0;
    }

    if (preSup || preSub) {
        // The wider pre-script sets the room in front; body and post-scripts move right by it, and
        // baseOffset gains it.
        const int preWidth = std::max(preSup ? preSup.Box.Width : 0, preSub ? preSub.Box.Width : 0);
        result.Width += preWidth;
        MoveBy(preWidth, 0);
        baseOffset += preWidth;
        if (sup)
            sup.Info->MoveWithScripts(preWidth, 0);
        if (sub)
            sub.Info->MoveWithScripts(preWidth, 0);

        // Pre-scripts use the same shift and drop rules against the same body.
        int preShift = preSup ? superShift(preSup.Box) : 0;
        int preDrop = preSub ? subShift(preSub.Box) : 0;
        int preSupX = 0;
        int preSubX = 0;
        if (preSup && preSub) {
            closeGap(preShift, preDrop, preSup.Box, preSub.Box);
            // The narrower pre-script aligns right by default, towards the body.
            if (preSup.Box.Width < preSub.Box.Width)
                preSupX = AlignShift(preSup.Align(aaRight), preSub.Box.Width - preSup.Box.Width);
            else
                preSubX = AlignShift(preSub.Align(aaRight), preSup.Box.Width - preSub.Box.Width);
        }
        if (preSup) {
            preSup.Info->MoveWithScripts(preSupX, -preShift);
            result.Height = std::max(result.Height, preShift + preSup.Box.Height);
            if (!preSub)
                result.Depth = std::max(result.Depth, preSup.Box.Depth - preShift);
        }
        if (preSub) {
            preSub.Info->MoveWithScripts(preSubX, preDrop);
            result.Depth = std::max(result.Depth, preDrop + preSub.Box.Depth);
            if (!preSup)
                result.Height = std::max(result.Height, preSub.Box.Height - preDrop);
        }

        // Pre-scripts and attached post-scripts are levelled: the lower superscript rises to the
        // larger shift and the higher subscript drops to the larger drop. Example: shifts 10 and
        // 14 raise the post-superscript by 4.
        if (FAtom->SamePreAlign() && !limitsOver && (sup || sub)) {
            if (sup && preSup && supShift != preShift) {
                TPlacedScript& lower = supShift < preShift ? sup : preSup;
                lower.Info->MoveWithScripts(0, -std::abs(supShift - preShift));
                const int shift = std::max(supShift, preShift);
                result.Height = std::max(result.Height, shift + lower.Box.Height);
            }
            if (sub && preSub && subDrop != preDrop) {
                TPlacedScript& higher = subDrop < preDrop ? sub : preSub;
                higher.Info->MoveWithScripts(0, std::abs(subDrop - preDrop));
                const int drop = std::max(subDrop, preDrop);
                result.Depth = std::max(result.Depth, drop + higher.Box.Depth);
            }
        }
    }

    // baseOffset is the body's x within the full box, from limit alignment and pre-scripts.
    SetLayout(result, body, baseOffset);
    return result;
}
