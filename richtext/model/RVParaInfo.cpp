/*
 * Builds the set of every paragraph property and compares two paragraph styles while skipping the
 * properties a caller lists. Style names and modified-property sets are checked first, each only
 * when its process-wide switch asks for it. Then the plain fields, the option flags, the
 * background and the border are compared in turn. The first difference ends the check.
 */
#include "richtext/model/RVParaInfo.h"

#include "richtext/model/RVPropertyCompare.h"
#include "richtext/model/RVStyle.h"

namespace rv {

TRVParaInfoProperties AllParaInfoProperties()
{
    // Sets the low RVParaInfoPropertyCount bits, one per property: with 3 properties, (1 << 3) - 1
    // gives 0b111.
    return TRVParaInfoProperties::FromBits((1ull << RVParaInfoPropertyCount) - 1);
}

bool TParaInfo::IsEqual(const TParaInfo& Value, const TRVParaInfoProperties& IgnoreList) const
{
    const TRVParaInfoProperties& ignore = IgnoreList;
    // Compares whether the option is present in both sets, under the property that names that
    // option.
    const auto sameOption = [&](TRVParaInfoProperty property, TRVParaOption option) {
        return SameOrIgnored(ignore, property, Options.Contains(option), Value.Options.Contains(option));
    };
    // The ignore list has no say over style names or modified-property sets; only the switches can
    // leave them out.
    if (CompareStyleNames() && StyleName != Value.StyleName)
        return false;
    if (CompareModifiedProperties() && !(ModifiedProperties == Value.ModifiedProperties))
        return false;
    return SameOrIgnored(ignore, rvpiAlignment, Alignment, Value.Alignment) &&
           SameOrIgnored(ignore, rvpiFirstIndent, FirstIndent, Value.FirstIndent) &&
           SameOrIgnored(ignore, rvpiLeftIndent, LeftIndent, Value.LeftIndent) &&
           SameOrIgnored(ignore, rvpiRightIndent, RightIndent, Value.RightIndent) &&
           SameOrIgnored(ignore, rvpiSpaceBefore, SpaceBefore, Value.SpaceBefore) &&
           SameOrIgnored(ignore, rvpiSpaceAfter, SpaceAfter, Value.SpaceAfter) &&
           SameOrIgnored(ignore, rvpiLineSpacing, LineSpacing, Value.LineSpacing) &&
           SameOrIgnored(ignore, rvpiLineSpacingType, LineSpacingType, Value.LineSpacingType) &&
           sameOption(rvpiNoWrap, rvpaoNoWrap) && sameOption(rvpiReadOnly, rvpaoReadOnly) &&
           sameOption(rvpiStyleProtect, rvpaoStyleProtect) &&
           sameOption(rvpiDoNotWantReturns, rvpaoDoNotWantReturns) &&
           sameOption(rvpiKeepLinesTogether, rvpaoKeepLinesTogether) &&
           sameOption(rvpiKeepWithNext, rvpaoKeepWithNext) &&
           SameOrIgnored(ignore, rvpiBiDiMode, BiDiMode, Value.BiDiMode) &&
           SameOrIgnored(ignore, rvpiOutlineLevel, OutlineLevel, Value.OutlineLevel) &&
           SameOrIgnored(ignore, rvpiNextParaNo, NextParaNo, Value.NextParaNo) &&
           SameOrIgnored(ignore, rvpiDefStyleNo, DefStyleNo, Value.DefStyleNo) &&
           SameOrIgnored(ignore, rvpiTabs, Tabs, Value.Tabs) &&
           Background.IsEqual(Value.Background, IgnoreList) && Border.IsEqual(Value.Border, IgnoreList);
}

} // namespace rv
