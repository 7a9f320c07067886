#pragma once

#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVListInfo.h"
#include "richtext/model/RVParaInfo.h"

namespace rv {

// The style collection a document refers to by style number: text, paragraph and
// list styles. A new collection holds one text and one paragraph style.
class TRVStyle
{
public:
    TRVStyle();

    TFontInfos& TextStyles() { return FTextStyles; }
    const TFontInfos& TextStyles() const { return FTextStyles; }
    TParaInfos& ParaStyles() { return FParaStyles; }
    const TParaInfos& ParaStyles() const { return FParaStyles; }
    TRVListInfos& ListStyles() { return FListStyles; }
    const TRVListInfos& ListStyles() const { return FListStyles; }

private:
    TFontInfos FTextStyles;
    TParaInfos FParaStyles;
    TRVListInfos FListStyles;
};

// Process-wide switches of style comparison: whether style names, and whether a
// text style's modified-property set, take part. Both start off.
bool CompareStyleNames();
void SetCompareStyleNames(bool value);
bool CompareModifiedProperties();
void SetCompareModifiedProperties(bool value);

} // namespace rv
