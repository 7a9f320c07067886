#include "richtext/model/RVFontInfo.h"

#include "richtext/model/RVStyle.h"

namespace rv {
namespace {

struct TFontComparison
{
    const TFontInfo& A;
    const TFontInfo& B;
    const TRVFontInfoProperties& Ignore;

    template <class T> bool Same(TRVFontInfoProperty property, const T& a, const T& b) const
    {
        return Ignore.Contains(property) || a == b;
    }
    bool SameStyle(TRVFontInfoProperty property, TFontStyle style) const
    {
        return Same(property, A.Style.Contains(style), B.Style.Contains(style));
    }
    bool SameStyleEx(TRVFontInfoProperty property, TRVFontStyleEx style) const
    {
        return Same(property, A.StyleEx.Contains(style), B.StyleEx.Contains(style));
    }
};

} // namespace

TRVFontInfoProperties AllFontInfoProperties()
{
    return TRVFontInfoProperties::FromBits((1ull << RVFontInfoPropertyCount) - 1);
}

bool TFontInfo::IsEqual(const TFontInfo& Value, const TRVFontInfoProperties& IgnoreList) const
{
    const TFontComparison c{*this, Value, IgnoreList};
    if (!(c.Ignore.Contains(rvfiFontName) || FontName.compare(Value.FontName, Qt::CaseInsensitive) == 0))
        return false;
    if (CompareStyleNames() && StyleName != Value.StyleName)
        return false;
    if (CompareModifiedProperties() && !(ModifiedProperties == Value.ModifiedProperties))
        return false;
    return c.Same(rvfiSize, Size, Value.Size) && c.Same(rvfiCharset, Charset, Value.Charset) &&
           c.Same(rvfiUnicode, Unicode, Value.Unicode) && c.SameStyle(rvfiBold, fsBold) &&
           c.SameStyle(rvfiItalic, fsItalic) && c.SameStyle(rvfiUnderline, fsUnderline) &&
           c.SameStyle(rvfiStrikeout, fsStrikeOut) && c.SameStyleEx(rvfiOverline, rvfsOverline) &&
           c.SameStyleEx(rvfiAllCaps, rvfsAllCaps) &&
           c.Same(rvfiSubSuperScriptType, SubSuperScriptType, Value.SubSuperScriptType) &&
           c.Same(rvfiVShift, VShift, Value.VShift) && c.Same(rvfiColor, Color, Value.Color) &&
           c.Same(rvfiBackColor, BackColor, Value.BackColor) && c.Same(rvfiJump, Jump, Value.Jump) &&
           c.Same(rvfiNextStyleNo, NextStyleNo, Value.NextStyleNo) &&
           c.Same(rvfiProtection, Protection, Value.Protection) &&
           c.Same(rvfiCharScale, CharScale, Value.CharScale) &&
           c.Same(rvfiBiDiMode, BiDiMode, Value.BiDiMode) &&
           c.Same(rvfiCharSpacing, CharSpacing, Value.CharSpacing) &&
           c.Same(rvfiHidden, Hidden, Value.Hidden) &&
           c.Same(rvfiUnderlineType, UnderlineType, Value.UnderlineType) &&
           c.Same(rvfiUnderlineColor, UnderlineColor, Value.UnderlineColor);
}

} // namespace rv
