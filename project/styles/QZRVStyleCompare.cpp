#include "project/styles/QZRVStyleTemplate.h"

using namespace rv;

namespace {

template <class TProperties, class TProperty, class T>
bool Same(const TProperties& AIgnore, TProperty AProperty, const T& A, const T& B)
{
    return AIgnore.Contains(AProperty) || A == B;
}

} // namespace

bool SameFontInfo(const TFontInfo& A, const TFontInfo& B, const TRVFontInfoProperties& IgnoreProps)
{
    const TRVFontInfoProperties& ignore = IgnoreProps;
    const auto sameStyle = [&](TRVFontInfoProperty property, TFontStyle style) {
        return Same(ignore, property, A.Style.Contains(style), B.Style.Contains(style));
    };
    const auto sameStyleEx = [&](TRVFontInfoProperty property, TRVFontStyleEx style) {
        return Same(ignore, property, A.StyleEx.Contains(style), B.StyleEx.Contains(style));
    };
    const bool sameName =
        ignore.Contains(rvfiFontName) || A.FontName.compare(B.FontName, Qt::CaseInsensitive) == 0;
    return A.StyleName == B.StyleName && sameName && Same(ignore, rvfiSize, A.Size, B.Size) &&
           sameStyle(rvfiBold, fsBold) && sameStyle(rvfiItalic, fsItalic) &&
           sameStyle(rvfiUnderline, fsUnderline) && sameStyle(rvfiStrikeout, fsStrikeOut) &&
           sameStyleEx(rvfiOverline, rvfsOverline) && sameStyleEx(rvfiAllCaps, rvfsAllCaps) &&
           Same(ignore, rvfiVShift, A.VShift, B.VShift) && Same(ignore, rvfiColor, A.Color, B.Color) &&
           Same(ignore, rvfiBackColor, A.BackColor, B.BackColor) &&
           Same(ignore, rvfiProtection, A.Protection, B.Protection) &&
           Same(ignore, rvfiHidden, A.Hidden, B.Hidden) &&
           Same(ignore, rvfiCharScale, A.CharScale, B.CharScale) &&
           Same(ignore, rvfiCharSpacing, A.CharSpacing, B.CharSpacing) &&
           Same(ignore, rvfiBiDiMode, A.BiDiMode, B.BiDiMode) &&
           Same(ignore, rvfiSubSuperScriptType, A.SubSuperScriptType, B.SubSuperScriptType) &&
           Same(ignore, rvfiUnderlineType, A.UnderlineType, B.UnderlineType) &&
           Same(ignore, rvfiUnderlineColor, A.UnderlineColor, B.UnderlineColor) &&
           Same(ignore, rvfiNextStyleNo, A.NextStyleNo, B.NextStyleNo);
}

bool SameParaInfo(const TParaInfo& A, const TParaInfo& B, const TRVParaInfoProperties& IgnoreProps)
{
    const TRVParaInfoProperties& ignore = IgnoreProps;
    const auto sameOption = [&](TRVParaInfoProperty property, TRVParaOption option) {
        return Same(ignore, property, A.Options.Contains(option), B.Options.Contains(option));
    };
    return A.StyleName == B.StyleName && Same(ignore, rvpiAlignment, A.Alignment, B.Alignment) &&
           Same(ignore, rvpiFirstIndent, A.FirstIndent, B.FirstIndent) &&
           Same(ignore, rvpiLeftIndent, A.LeftIndent, B.LeftIndent) &&
           Same(ignore, rvpiRightIndent, A.RightIndent, B.RightIndent) &&
           Same(ignore, rvpiSpaceBefore, A.SpaceBefore, B.SpaceBefore) &&
           Same(ignore, rvpiSpaceAfter, A.SpaceAfter, B.SpaceAfter) &&
           Same(ignore, rvpiLineSpacing, A.LineSpacing, B.LineSpacing) &&
           Same(ignore, rvpiLineSpacingType, A.LineSpacingType, B.LineSpacingType) &&
           sameOption(rvpiNoWrap, rvpaoNoWrap) && sameOption(rvpiReadOnly, rvpaoReadOnly) &&
           sameOption(rvpiStyleProtect, rvpaoStyleProtect) &&
           sameOption(rvpiKeepLinesTogether, rvpaoKeepLinesTogether) &&
           sameOption(rvpiKeepWithNext, rvpaoKeepWithNext) &&
           Same(ignore, rvpiBiDiMode, A.BiDiMode, B.BiDiMode) &&
           Same(ignore, rvpiOutlineLevel, A.OutlineLevel, B.OutlineLevel) &&
           Same(ignore, rvpiNextParaNo, A.NextParaNo, B.NextParaNo) &&
           Same(ignore, rvpiTabs, A.Tabs, B.Tabs) && A.Background.IsEqual(B.Background, ignore) &&
           A.Border.IsEqual(B.Border, ignore);
}
