#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVParaBorder.h"
#include "richtext/model/RVParaProperty.h"
#include "richtext/model/RVStyleInfoCollection.h"
#include "richtext/model/RVTabInfo.h"

#include <QString>

namespace rv {

enum TRVAlignment
{
    rvaLeft,
    rvaRight,
    rvaCenter,
    rvaJustify,
    rvaDistribute
};

enum TRVLineSpacingType
{
    rvlsPercent,
    rvlsSpaceBetween,
    rvlsLineHeightAtLeast,
    rvlsLineHeightExact
};

enum TRVParaOption
{
    rvpaoNoWrap,
    rvpaoReadOnly,
    rvpaoStyleProtect,
    rvpaoDoNotWantReturns,
    rvpaoKeepLinesTogether,
    rvpaoKeepWithNext
};
using TRVParaOptions = TQZSet<TRVParaOption, 6>;

// A paragraph style. Copies are plain values; Assign is the copy.
class TParaInfo
{
public:
    QString StyleName;
    TRVAlignment Alignment = rvaLeft;
    int FirstIndent = 0;
    int LeftIndent = 0;
    int RightIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 100;
    TRVLineSpacingType LineSpacingType = rvlsPercent;
    TRVParaOptions Options;
    TRVTabInfos Tabs;
    TRVBackgroundRect Background;
    TRVBorder Border;
    TRVBiDiMode BiDiMode = rvbdUnspecified;
    int OutlineLevel = 0;
    int NextParaNo = -1;
    int DefStyleNo = -1;
    bool Standard = true;
    TRVParaInfoProperties ModifiedProperties;

    void Assign(const TParaInfo& Source) { *this = Source; }

    // Equal in every property but those ignored; the background and the border use
    // their own comparisons with the same ignore list. Style names and
    // modified-property sets follow the process-wide comparison switches.
    bool IsEqual(const TParaInfo& Value, const TRVParaInfoProperties& IgnoreList = {}) const;
};

// The paragraph styles of a style collection, addressed by number from 0.
using TParaInfos = TRVStyleInfoCollection<TParaInfo>;

} // namespace rv
