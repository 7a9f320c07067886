#include "richtext/model/RVParaInfo.h"

#include "richtext/model/RVStyle.h"

namespace rv {
namespace {

struct TParaComparison
{
    const TParaInfo& A;
    const TParaInfo& B;
    const TRVParaInfoProperties& Ignore;

    template <class T> bool Same(TRVParaInfoProperty property, const T& a, const T& b) const
    {
        return Ignore.Contains(property) || a == b;
    }
    bool SameOption(TRVParaInfoProperty property, TRVParaOption option) const
    {
        return Same(property, A.Options.Contains(option), B.Options.Contains(option));
    }
};

} // namespace

TRVParaInfoProperties AllParaInfoProperties()
{
    return TRVParaInfoProperties::FromBits((1ull << RVParaInfoPropertyCount) - 1);
}

bool TParaInfo::IsEqual(const TParaInfo& Value, const TRVParaInfoProperties& IgnoreList) const
{
    const TParaComparison c{*this, Value, IgnoreList};
    if (CompareStyleNames() && StyleName != Value.StyleName)
        return false;
    if (CompareModifiedProperties() && !(ModifiedProperties == Value.ModifiedProperties))
        return false;
    return c.Same(rvpiAlignment, Alignment, Value.Alignment) &&
           c.Same(rvpiFirstIndent, FirstIndent, Value.FirstIndent) &&
           c.Same(rvpiLeftIndent, LeftIndent, Value.LeftIndent) &&
           c.Same(rvpiRightIndent, RightIndent, Value.RightIndent) &&
           c.Same(rvpiSpaceBefore, SpaceBefore, Value.SpaceBefore) &&
           c.Same(rvpiSpaceAfter, SpaceAfter, Value.SpaceAfter) &&
           c.Same(rvpiLineSpacing, LineSpacing, Value.LineSpacing) &&
           c.Same(rvpiLineSpacingType, LineSpacingType, Value.LineSpacingType) &&
           c.SameOption(rvpiNoWrap, rvpaoNoWrap) && c.SameOption(rvpiReadOnly, rvpaoReadOnly) &&
           c.SameOption(rvpiStyleProtect, rvpaoStyleProtect) &&
           c.SameOption(rvpiDoNotWantReturns, rvpaoDoNotWantReturns) &&
           c.SameOption(rvpiKeepLinesTogether, rvpaoKeepLinesTogether) &&
           c.SameOption(rvpiKeepWithNext, rvpaoKeepWithNext) &&
           c.Same(rvpiBiDiMode, BiDiMode, Value.BiDiMode) &&
           c.Same(rvpiOutlineLevel, OutlineLevel, Value.OutlineLevel) &&
           c.Same(rvpiNextParaNo, NextParaNo, Value.NextParaNo) &&
           c.Same(rvpiDefStyleNo, DefStyleNo, Value.DefStyleNo) && c.Same(rvpiTabs, Tabs, Value.Tabs) &&
           Background.IsEqual(Value.Background, IgnoreList) && Border.IsEqual(Value.Border, IgnoreList);
}

} // namespace rv
