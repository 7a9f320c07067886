#pragma once

#include "equation/foundations/GlyphOutline.h"
#include "equation/foundations/MathTypes.h"
#include "gfx/TRect.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <hb.h>

#include <memory>
#include <vector>

class TMathFontFace;
class TMathTable;

enum TGlyphStatus : quint8
{
    gsOK,
    gsNeedStringInfo, // the text is not one glyph of one item
    gsNotSymbolInFont,
    gsErrorNoInit,
    gsErrorNoFontHandle,
    gsScriptItemizeError,
    gsScriptShapeError,
    gsScriptPlaceError,
    gsGetGlyphOutlineError,
};

enum TStringStatus : quint8
{
    ssOK,
    ssTooComplex, // more than one item
    ssErrorNoInit,
    ssErrorNoFontHandle,
    ssNotSymbolInFont,
    ssScriptShapeError,
    ssScriptPlaceError,
    ssGetGlyphOutlineError,
};

enum TStringItemsStatus : quint8
{
    sisOK,
    sisErrorNoInit,
    sisErrorNoFontHandle,
    sisNotSymbolInFont,
    sisScriptShapeError,
    sisScriptPlaceError,
    sisGetGlyphOutlineError,
};

// The error code of an empty text, which cannot be itemised.
constexpr qint32 ShapingInvalidArgument = qint32(0x80070057);

// The script and direction a run was shaped with.
struct TScriptAnalysis
{
    hb_script_t Script = HB_SCRIPT_COMMON;
    hb_direction_t Direction = HB_DIRECTION_LTR;
};

struct TScriptVisAttr
{
    bool ClusterStart = true;
    bool Diacritic = false;
    bool ZeroWidth = false; // no advance: does not widen a string's black box
};

// A glyph's offset from its pen position in pixels, dv upwards.
struct TGOffset
{
    int du = 0;
    int dv = 0;
};

struct TABC
{
    int abcA = 0;
    int abcB = 0;
    int abcC = 0;
};

// One glyph, measured in pixels; the black box is relative to the baseline origin with
// y growing downwards.
struct TGlyphInfo
{
    TGlyphStatus Status = gsErrorNoInit;
    qint32 ErrorCode = 0;
    quint16 GlyphID = 0;
    TScriptAnalysis Analysis;
    TScriptVisAttr VisAttr;
    int piAdvance = 0;
    TGOffset gOffset;
    TABC ABC;
    QPoint BaselinePoint;
    QPoint NextBaselinePoint;
    TRect BlackboxRect;
    int ItalicCorrection = 0;
    int TopAccent = 0;
    bool IsExtendedShape = false;
    bool IsVertStretch = false;
    bool IsHorzStretch = false;
};

// The glyphs of one shaped item.
struct TStringItemInfo
{
    TScriptAnalysis Analysis;
    int GlyphsCount = 0;
    std::vector<quint16> GlyphsID;
    std::vector<int> piAdvances;
    std::vector<TGOffset> gOffsets;
    TABC ABC;
    QPoint BaselinePoint;
    QPoint NextBaselinePoint;
    TRect BlackboxRect;
    int ItalicCorrection = 0;

    void Finalize();
};

// A text shaped as one item.
struct TStringInfo : TStringItemInfo
{
    TStringStatus Status = ssErrorNoInit;
    qint32 ErrorCode = 0;
};

// A text shaped item by item.
struct TStringItemsInfo
{
    TStringItemsStatus Status = sisErrorNoInit;
    qint32 ErrorCode = 0;
    std::vector<TStringItemInfo> Items;
    QPoint BaselinePoint;
    QPoint NextBaselinePoint;
    TRect BlackboxRect;
    int ItalicCorrection = 0;

    void Finalize();
};

struct THbFontDeleter
{
    void operator()(hb_font_t* AFont) const { hb_font_destroy(AFont); }
};
using THbFontPtr = std::unique_ptr<hb_font_t, THbFontDeleter>;

// A font of a face for one pixel size: positions in design units, the size in pixels per
// em for the pixel rounding. A font manager keeps one per pixel height.
THbFontPtr CreateShapingFont(const TMathFontFace& AFace, int APixelsPerEm);

// What shaping learnt about one font at one size, kept by the font manager beside the
// font so that later calls skip HarfBuzz: the shaped glyph of single code points, the
// shaped runs of longer texts and the pixel metrics of glyphs.
class TShapingCache
{
public:
    struct Glyph
    {
        bool InFont = false;
        quint16 GlyphID = 0;
        TScriptAnalysis Analysis;
        unsigned int Count = 0; // glyphs HarfBuzz made of the code point
    };
    struct Run
    {
        bool InFont = false;
        TScriptAnalysis Analysis;
        std::vector<quint16> Glyphs;
        std::vector<hb_glyph_position_t> Positions; // design units
    };
    struct Metrics
    {
        bool Valid = false;
        TGlyphMetrics Pixels;
        hb_position_t Advance = 0; // design units
    };

    // Texts typed into equations have no end, so past this many runs the kept ones are dropped.
    static constexpr qsizetype MaxRuns = 4096;

    QHash<quint32, Glyph> Glyphs;
    QHash<QString, Run> Runs;
    QHash<quint16, Metrics> GlyphMetrics;

    void Clear();
};

// What shaping needs of a font manager's font. Without a font every call reports the
// missing font handle; without a table glyphs get no substitutions and no MATH data.
struct TShapingFont
{
    hb_font_t* Font = nullptr;
    const TMathTable* Table = nullptr;
    int PixelsPerEm = 0;
    bool UseSsty = true;
    bool UseDtls = true;
    TShapingCache* Cache = nullptr; // optional
};

// The script-style level of the ssty feature: 1 in script styles, 2 in scriptscript styles.
int SstyLevelOfStyle(TMathStyle AStyle);

// Replaces lone surrogates by U+FFFD.
QString SanitizeShapingText(const QString& AText);
// The text of a code point; one above U+10FFFF or a surrogate becomes U+FFFD.
QString CodePointText(quint32 ACodePoint);

TGlyphInfo GetGlyphInfo(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls, const QString& AText);
TGlyphInfo GetGlyphInfoByUCS4(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls, quint32 AChar);
// Places and measures AInfo again for its (changed) GlyphID.
void UpdateGlyphInfo(const TShapingFont& AFont, TGlyphInfo& AInfo);
TGlyphMetrics GetGlyphMetric(const TShapingFont& AFont, quint16 AGlyph);
TStringInfo GetStringInfo(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls, const QString& AText);
TStringItemsInfo GetStringItemsInfo(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls,
                                    const QString& AText);

// The outline of glyphs AStart .. AStart + ACount - 1 of a shaped item (all from AStart
// when ACount < 0), the first at AOrigin on the baseline, each moved by its offset.
QPainterPath StringOutline(const TShapingFont& AFont, const TStringItemInfo& AInfo, const QPoint& AOrigin,
                           int AStart = 0, int ACount = -1);
