/*
 * Measuring and drawing for this manager's face, forwarded to the free shaping and drawing
 * functions of the same names. Each measuring method first checks initialisation and returns a
 * default-constructed result if it fails. Otherwise it picks the shaping font for the size set and
 * passes the style's ssty level. Each drawing method resolves a font and hands a lambda to
 * DrawOnContext, which decides whether the glyphs become outlines on a recorded path or are filled
 * with a painter.
 */
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/GlyphDrawing.h"

#include <QPainter>

namespace {

// Runs ADraw on the canvas the context asks for: one collecting outlines while the context
// records a path, else one filling on its painter.
template <class TDraw> int DrawOnContext(const TDrawContext& ADC, const TShapingFont& AFont, TDraw ADraw)
{
    // Running out of font is the one failure reported here, as GlyphDrawNoFont. Drawing methods
    // skip CheckInit because GetShapingFont yields no font while uninitialised, so they end up
    // here.
    if (!AFont.Font)
        return GlyphDrawNoFont;
    // Recording takes precedence over painting. When the context records a path, the outlines go
    // onto that path even if a painter is also set, and the canvas gets no colour.
    if (ADC.RecordedPath) {
        TGlyphCanvas canvas(AFont);
        const int result = ADraw(canvas);
        ADC.RecordedPath->addPath(canvas.Path());
        return result;
    }
    // A missing or inactive painter is not an error: nothing is drawn and GlyphDrawOk is returned.
    // Callers therefore cannot tell a skipped draw from a finished one.
    if (!ADC.Painter || !ADC.Painter->isActive())
        return GlyphDrawOk;
    // Filled glyphs take the colour that MathDrawingColor derives from the context's text colour.
    TGlyphCanvas canvas(AFont, *ADC.Painter, MathDrawingColor(ADC.TextColor));
    return ADraw(canvas);
}

} // namespace

// The style becomes an ssty level, so shaping can choose the script-size forms of glyphs for
// script styles. Both the font and the level come from the same style argument.
TGlyphInfo TEquationManager::GetGlyphInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                          TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                          bool AShapeDtls, const QString& AText)
{
    if (!CheckInit())
        return TGlyphInfo();
    return ::GetGlyphInfo(GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                          SstyLevelOfStyle(AStyle), AShapeDtls, AText);
}

// Turns the code point into text and goes through GetGlyphInfo. The init check and the font choice
// are therefore identical for both entry points.
TGlyphInfo TEquationManager::GetGlyphInfoByUCS4(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                                TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                                bool AShapeDtls, quint32 AChar)
{
    return GetGlyphInfo(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx, AShapeDtls,
                        CodePointText(AChar));
}

void TEquationManager::UpdateGlyphInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                       TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, TGlyphInfo& AInfo)
{
    // Only Status and ErrorCode are written. Clearing ErrorCode keeps a code from an earlier call
    // from outliving the new status. All other fields of AInfo keep their values.
    if (!CheckInit()) {
        AInfo.Status = gsErrorNoInit;
        AInfo.ErrorCode = 0;
        return;
    }
    ::UpdateGlyphInfo(GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx), AInfo);
}

// Uninitialised managers return default-constructed metrics, not an error status.
TGlyphMetrics TEquationManager::GetGlyphMetric(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                               TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                               quint16 AGlyph)
{
    if (!CheckInit())
        return TGlyphMetrics();
    return ::GetGlyphMetric(GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                            AGlyph);
}

// Same pattern as GetGlyphInfo, but for a whole string shaped as one run.
TStringInfo TEquationManager::GetStringInfo(int APixelsPerInch, int AFontsizeDouble, TMathStyle AStyle,
                                            TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                            bool AShapeDtls, const QString& AText)
{
    if (!CheckInit())
        return TStringInfo();
    return ::GetStringInfo(GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                           SstyLevelOfStyle(AStyle), AShapeDtls, AText);
}

// Same as GetStringInfo, except the result is split into items by the free function.
TStringItemsInfo TEquationManager::GetStringItemsInfo(int APixelsPerInch, int AFontsizeDouble,
                                                      TMathStyle AStyle, TMathSize AMathSize,
                                                      const TMathSizeEx& AMathSizeEx, bool AShapeDtls,
                                                      const QString& AText)
{
    if (!CheckInit())
        return TStringItemsInfo();
    return ::GetStringItemsInfo(
        GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
        SstyLevelOfStyle(AStyle), AShapeDtls, AText);
}

// The lambda captures by reference. DrawOnContext runs it before this method returns, while AInfo
// and the coordinates are still in scope.
int TEquationManager::DrawGlyphInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                    int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                    const TMathSizeEx& AMathSizeEx, const TGlyphInfo& AInfo)
{
    return DrawOnContext(ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                         [&](TGlyphCanvas& ACanvas) { return ::DrawGlyphInfo(ACanvas, AX, AY, AInfo); });
}

int TEquationManager::DrawGlyphInfoEx(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                      int AFontsizeDouble, const TRect& AClipRect, const TGlyphInfo& AInfo)
{
    // Style, size and custom size play no part here. The font is always the normal-size font for
    // the resolution and font size, found through its cache key. The clip rectangle is passed by
    // address to the free drawing function.
    return DrawOnContext(
        ADC, GetShapingFontFromHeight(GetNormalFontHeight(APixelsPerInch, AFontsizeDouble)),
        [&](TGlyphCanvas& ACanvas) { return ::DrawGlyphInfo(ACanvas, AX, AY, AInfo, &AClipRect); });
}

int TEquationManager::DrawAssemblyInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                       int AOffset, int AFontsizeDouble, TMathStyle AStyle,
                                       TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                       const TGlyphInfo& AInfo, bool AIsVertical,
                                       const std::vector<TGlyphAssemblyPosition>& AAssembly)
{
    // Font and routing are the same as in DrawAssemblyInfo's sibling without clipping. AOffset,
    // the direction and the assembly parts are passed through unchanged.
    return DrawOnContext(ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                         [&](TGlyphCanvas& ACanvas) {
                             return ::DrawAssemblyInfo(ACanvas, AX, AY, AOffset, AInfo, AIsVertical,
                                                       AAssembly);
                         });
}

int TEquationManager::DrawAssemblyInfoNoClip(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                             int AOffset, int AFontsizeDouble, TMathStyle AStyle,
                                             TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                             const TGlyphInfo& AInfo, bool AIsVertical,
                                             const std::vector<TGlyphAssemblyPosition>& AAssembly)
{
    // Differs from DrawAssemblyInfo only in the free function it calls. The font and the recording
    // or painting choice are identical.
    return DrawOnContext(ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                         [&](TGlyphCanvas& ACanvas) {
                             return ::DrawAssemblyInfoNoClip(ACanvas, AX, AY, AOffset, AInfo, AIsVertical,
                                                             AAssembly);
                         });
}

// The string is drawn with the font of the size set, so it should match the size set the
// TStringInfo was measured with.
int TEquationManager::DrawStringInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                     int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                     const TMathSizeEx& AMathSizeEx, const TStringInfo& AInfo)
{
    return DrawOnContext(ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                         [&](TGlyphCanvas& ACanvas) { return ::DrawStringInfo(ACanvas, AX, AY, AInfo); });
}

int TEquationManager::DrawStringItemsInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                          int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                          const TMathSizeEx& AMathSizeEx, const TStringItemsInfo& AInfo)
{
    // Item-wise counterpart of DrawStringInfo, with the same font selection and context handling.
    return DrawOnContext(
        ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
        [&](TGlyphCanvas& ACanvas) { return ::DrawStringItemsInfo(ACanvas, AX, AY, AInfo); });
}

int TEquationManager::DrawPartialStringInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                            int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                            const TMathSizeEx& AMathSizeEx, const TStringInfo& AInfo,
                                            int AStartShift, int AStart, int ACount)
{
    // AStartShift, AStart and ACount are forwarded in the order the free function takes them,
    // ahead of the info, unlike this method's own parameter order.
    return DrawOnContext(ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                         [&](TGlyphCanvas& ACanvas) {
                             return ::DrawPartialStringInfo(ACanvas, AX, AY, AStartShift, AStart, ACount,
                                                            AInfo);
                         });
}

int TEquationManager::DrawPartialStringItemsInfo(const TDrawContext& ADC, int APixelsPerInch, int AX, int AY,
                                                 int AFontsizeDouble, TMathStyle AStyle, TMathSize AMathSize,
                                                 const TMathSizeEx& AMathSizeEx,
                                                 const TStringItemsInfo& AInfo, int AStartShift, int AStart,
                                                 int ACount)
{
    // Same argument reordering as DrawPartialStringInfo, applied to the item-split string info.
    return DrawOnContext(ADC, GetShapingFont(APixelsPerInch, AFontsizeDouble, AStyle, AMathSize, AMathSizeEx),
                         [&](TGlyphCanvas& ACanvas) {
                             return ::DrawPartialStringItemsInfo(ACanvas, AX, AY, AStartShift, AStart, ACount,
                                                                 AInfo);
                         });
}
