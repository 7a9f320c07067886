/*
 * Builds the full set of text-style properties and compares two text styles property by property,
 * skipping those named in the ignore list.
 */
#include "richtext/model/RVFontInfo.h"

#include "richtext/model/RVPropertyCompare.h"
#include "richtext/model/RVStyle.h"

namespace rv {

TRVFontInfoProperties AllFontInfoProperties()
{
    // One bit for each property: with 23 properties the mask is (1 << 23) - 1, the 23 low bits.
    // This needs fewer than 64 properties.
    return TRVFontInfoProperties::FromBits((1ull << RVFontInfoPropertyCount) - 1);
}

bool TFontInfo::IsEqual(const TFontInfo& Value, const TRVFontInfoProperties& IgnoreList) const
{
    const TRVFontInfoProperties& ignore = IgnoreList;
    // Each style flag is compared on its own, so an ignore list can skip bold while italic still
    // counts.
    const auto sameStyle = [&](TRVFontInfoProperty property, TFontStyle style) {
        return SameOrIgnored(ignore, property, Style.Contains(style), Value.Style.Contains(style));
    };
    const auto sameStyleEx = [&](TRVFontInfoProperty property, TRVFontStyleEx style) {
        return SameOrIgnored(ignore, property, StyleEx.Contains(style), Value.StyleEx.Contains(style));
    };
    // Font names compare without case, so "arial" matches "Arial".
    if (!(ignore.Contains(rvfiFontName) || FontName.compare(Value.FontName, Qt::CaseInsensitive) == 0))
        return false;
    // These two checks follow the comparison switches rather than the ignore list: naming a
    // property in IgnoreList does not skip them.
    if (CompareStyleNames() && StyleName != Value.StyleName)
        return false;
    if (CompareModifiedProperties() && !(ModifiedProperties == Value.ModifiedProperties))
        return false;
    // The chain stops at the first differing property. Protection is compared as a whole set, and
    // Standard takes no part in the comparison.
    return SameOrIgnored(ignore, rvfiSize, Size, Value.Size) &&
           SameOrIgnored(ignore, rvfiCharset, Charset, Value.Charset) &&
           SameOrIgnored(ignore, rvfiUnicode, Unicode, Value.Unicode) && sameStyle(rvfiBold, fsBold) &&
           sameStyle(rvfiItalic, fsItalic) && sameStyle(rvfiUnderline, fsUnderline) &&
           sameStyle(rvfiStrikeout, fsStrikeOut) && sameStyleEx(rvfiOverline, rvfsOverline) &&
           sameStyleEx(rvfiAllCaps, rvfsAllCaps) &&
           SameOrIgnored(ignore, rvfiSubSuperScriptType, SubSuperScriptType, Value.SubSuperScriptType) &&
           SameOrIgnored(ignore, rvfiVShift, VShift, Value.VShift) &&
           SameOrIgnored(ignore, rvfiColor, Color, Value.Color) &&
           SameOrIgnored(ignore, rvfiBackColor, BackColor, Value.BackColor) &&
           SameOrIgnored(ignore, rvfiJump, Jump, Value.Jump) &&
           SameOrIgnored(ignore, rvfiNextStyleNo, NextStyleNo, Value.NextStyleNo) &&
           SameOrIgnored(ignore, rvfiProtection, Protection, Value.Protection) &&
           SameOrIgnored(ignore, rvfiCharScale, CharScale, Value.CharScale) &&
           SameOrIgnored(ignore, rvfiBiDiMode, BiDiMode, Value.BiDiMode) &&
           SameOrIgnored(ignore, rvfiCharSpacing, CharSpacing, Value.CharSpacing) &&
           SameOrIgnored(ignore, rvfiHidden, Hidden, Value.Hidden) &&
           SameOrIgnored(ignore, rvfiUnderlineType, UnderlineType, Value.UnderlineType) &&
           SameOrIgnored(ignore, rvfiUnderlineColor, UnderlineColor, Value.UnderlineColor);
}

} // namespace rv
