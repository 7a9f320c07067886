/*
 * Decides whether two font styles or two paragraph styles are equal, property by property. Each
 * property is compared through SameOrIgnored, which skips it when the caller's ignore set holds
 * it. The style names are always compared. The paragraph background and border compare themselves
 * through their own IsEqual with the same ignore set.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "richtext/model/RVPropertyCompare.h"

using namespace rv;

// Returns false as soon as one compared property differs; the && chain stops at the first
// difference.
bool SameFontInfo(const TFontInfo& A, const TFontInfo& B, const TRVFontInfoProperties& IgnoreProps)
{
    const TRVFontInfoProperties& ignore = IgnoreProps;
    // Compares only whether the given flag is present in both styles, not the whole style set, so
    // each flag can be ignored on its own.
    const auto sameStyle = [&](TRVFontInfoProperty property, TFontStyle style) {
        return SameOrIgnored(ignore, property, A.Style.Contains(style), B.Style.Contains(style));
    };
    const auto sameStyleEx = [&](TRVFontInfoProperty property, TRVFontStyleEx style) {
        return SameOrIgnored(ignore, property, A.StyleEx.Contains(style), B.StyleEx.Contains(style));
    };
    // Font names match regardless of letter case, so "arial" equals "Arial".
    const bool sameName =
        ignore.Contains(rvfiFontName) || A.FontName.compare(B.FontName, Qt::CaseInsensitive) == 0;
    // A difference in style name makes the styles unequal even when every other property is
    // ignored.
    return A.StyleName == B.StyleName && sameName && SameOrIgnored(ignore, rvfiSize, A.Size, B.Size) &&
           sameStyle(rvfiBold, fsBold) && sameStyle(rvfiItalic, fsItalic) &&
           sameStyle(rvfiUnderline, fsUnderline) && sameStyle(rvfiStrikeout, fsStrikeOut) &&
           sameStyleEx(rvfiOverline, rvfsOverline) && sameStyleEx(rvfiAllCaps, rvfsAllCaps) &&
           SameOrIgnored(ignore, rvfiVShift, A.VShift, B.VShift) &&
           SameOrIgnored(ignore, rvfiColor, A.Color, B.Color) &&
           SameOrIgnored(ignore, rvfiBackColor, A.BackColor, B.BackColor) &&
           SameOrIgnored(ignore, rvfiProtection, A.Protection, B.Protection) &&
           SameOrIgnored(ignore, rvfiHidden, A.Hidden, B.Hidden) &&
           SameOrIgnored(ignore, rvfiCharScale, A.CharScale, B.CharScale) &&
           SameOrIgnored(ignore, rvfiCharSpacing, A.CharSpacing, B.CharSpacing) &&
           SameOrIgnored(ignore, rvfiBiDiMode, A.BiDiMode, B.BiDiMode) &&
           SameOrIgnored(ignore, rvfiSubSuperScriptType, A.SubSuperScriptType, B.SubSuperScriptType) &&
           SameOrIgnored(ignore, rvfiUnderlineType, A.UnderlineType, B.UnderlineType) &&
           SameOrIgnored(ignore, rvfiUnderlineColor, A.UnderlineColor, B.UnderlineColor) &&
           SameOrIgnored(ignore, rvfiNextStyleNo, A.NextStyleNo, B.NextStyleNo);
}

bool SameParaInfo(const TParaInfo& A, const TParaInfo& B, const TRVParaInfoProperties& IgnoreProps)
{
    const TRVParaInfoProperties& ignore = IgnoreProps;
    // Like sameStyle in SameFontInfo, this checks one paragraph option at a time so that each
    // option can be ignored separately.
    const auto sameOption = [&](TRVParaInfoProperty property, TRVParaOption option) {
        return SameOrIgnored(ignore, property, A.Options.Contains(option), B.Options.Contains(option));
    };
    // Line spacing and its type are separate properties, so one can be ignored while the other is
    // still compared; the tab lists are compared as whole values under the single rvpiTabs
    // property.
    return A.StyleName == B.StyleName && SameOrIgnored(ignore, rvpiAlignment, A.Alignment, B.Alignment) &&
           SameOrIgnored(ignore, rvpiFirstIndent, A.FirstIndent, B.FirstIndent) &&
           SameOrIgnored(ignore, rvpiLeftIndent, A.LeftIndent, B.LeftIndent) &&
           SameOrIgnored(ignore, rvpiRightIndent, A.RightIndent, B.RightIndent) &&
           SameOrIgnored(ignore, rvpiSpaceBefore, A.SpaceBefore, B.SpaceBefore) &&
           SameOrIgnored(ignore, rvpiSpaceAfter, A.SpaceAfter, B.SpaceAfter) &&
           SameOrIgnored(ignore, rvpiLineSpacing, A.LineSpacing, B.LineSpacing) &&
           SameOrIgnored(ignore, rvpiLineSpacingType, A.LineSpacingType, B.LineSpacingType) &&
           sameOption(rvpiNoWrap, rvpaoNoWrap) && sameOption(rvpiReadOnly, rvpaoReadOnly) &&
           sameOption(rvpiStyleProtect, rvpaoStyleProtect) &&
           sameOption(rvpiKeepLinesTogether, rvpaoKeepLinesTogether) &&
           sameOption(rvpiKeepWithNext, rvpaoKeepWithNext) &&
           SameOrIgnored(ignore, rvpiBiDiMode, A.BiDiMode, B.BiDiMode) &&
           SameOrIgnored(ignore, rvpiOutlineLevel, A.OutlineLevel, B.OutlineLevel) &&
           SameOrIgnored(ignore, rvpiNextParaNo, A.NextParaNo, B.NextParaNo) &&
           SameOrIgnored(ignore, rvpiTabs, A.Tabs, B.Tabs) && A.Background.IsEqual(B.Background, ignore) &&
           A.Border.IsEqual(B.Border, ignore);
}
