#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVColor.h"
#include "richtext/model/RVStyleInfoCollection.h"

#include <QString>

namespace rv {

constexpr int DefaultCharset = 1;
constexpr int SymbolCharset = 2;

enum TFontStyle
{
    fsBold,
    fsItalic,
    fsUnderline,
    fsStrikeOut
};
using TFontStyles = TQZSet<TFontStyle, 4>;

enum TRVFontStyleEx
{
    rvfsOverline,
    rvfsAllCaps
};
using TRVFontStylesEx = TQZSet<TRVFontStyleEx, 2>;

enum TRVSubSuperScriptType
{
    rvsssNormal,
    rvsssSubscript,
    rvsssSuperScript
};

enum TRVBiDiMode
{
    rvbdUnspecified,
    rvbdLeftToRight,
    rvbdRightToLeft
};

enum TRVUnderlineType
{
    rvutNormal,
    rvutThick,
    rvutDouble,
    rvutDotted,
    rvutThickDotted,
    rvutDashed,
    rvutThickDashed,
    rvutLongDashed,
    rvutThickLongDashed,
    rvutDashDotted,
    rvutThickDashDotted,
    rvutDashDotDotted,
    rvutThickDashDotDotted
};

enum TRVProtectOption
{
    rvprStyleProtect,
    rvprStyleSplitProtect,
    rvprModifyProtect,
    rvprDeleteProtect,
    rvprConcateProtect,
    rvprRVFInsertProtect,
    rvprDoNotAutoSwitch,
    rvprParaStartProtect,
    rvprSticking,
    rvprSticking2,
    rvprSticking3,
    rvprStickToTop,
    rvprStickToBottom
};
using TRVProtectOptions = TQZSet<TRVProtectOption, 13>;

// The properties of a text style, as marked in its modified-properties set and
// as named in an ignore list.
enum TRVFontInfoProperty
{
    rvfiFontName,
    rvfiSize,
    rvfiCharset,
    rvfiUnicode,
    rvfiBold,
    rvfiItalic,
    rvfiUnderline,
    rvfiStrikeout,
    rvfiOverline,
    rvfiAllCaps,
    rvfiSubSuperScriptType,
    rvfiVShift,
    rvfiColor,
    rvfiBackColor,
    rvfiJump,
    rvfiNextStyleNo,
    rvfiProtection,
    rvfiCharScale,
    rvfiBiDiMode,
    rvfiCharSpacing,
    rvfiHidden,
    rvfiUnderlineType,
    rvfiUnderlineColor
};
constexpr int RVFontInfoPropertyCount = rvfiUnderlineColor + 1;
using TRVFontInfoProperties = TQZSet<TRVFontInfoProperty, RVFontInfoPropertyCount>;

TRVFontInfoProperties AllFontInfoProperties();

// A text style. Copies are plain values; Assign is the copy.
class TFontInfo
{
public:
    QString StyleName;
    QString FontName = QStringLiteral("Arial");
    int Size = 10;
    int Charset = DefaultCharset;
    TFontStyles Style;
    TRVFontStylesEx StyleEx;
    TColor Color = clWindowText;
    TColor BackColor = clNone;
    // Percent of the line height; positive raises the text.
    int VShift = 0;
    TRVSubSuperScriptType SubSuperScriptType = rvsssNormal;
    int CharScale = 100;
    int CharSpacing = 0;
    TRVProtectOptions Protection;
    TRVBiDiMode BiDiMode = rvbdUnspecified;
    TRVUnderlineType UnderlineType = rvutNormal;
    TColor UnderlineColor = clNone;
    bool Unicode = true;
    bool Jump = false;
    bool Hidden = false;
    bool Standard = true;
    int NextStyleNo = -1;
    TRVFontInfoProperties ModifiedProperties;

    void Assign(const TFontInfo& Source) { *this = Source; }

    // Equal in every property but those ignored. Style names and modified-property
    // sets take part only while the process-wide comparison switches are on.
    bool IsEqual(const TFontInfo& Value, const TRVFontInfoProperties& IgnoreList = {}) const;
};

// The text styles of a style collection, addressed by style number from 0.
using TFontInfos = TRVStyleInfoCollection<TFontInfo>;

} // namespace rv
