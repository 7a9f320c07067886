/*
 * Shapes text with HarfBuzz and measures the result in pixels for the equation engine. Text is
 * sanitized and split into script items. Each item is shaped into one shared HarfBuzz buffer,
 * whose glyphs and design positions are read right after shaping and kept per font in a run cache;
 * single code points go through a separate glyph cache. Each shaped glyph may then be swapped for
 * its MATH script-style or dotless form, and its metrics, black box, ABC widths, italic correction
 * and accent data come from the font and its MATH table. Results are returned as glyph, string or
 * multi-item infos whose status says what failed.
 */
#include "equation/foundations/GlyphShaping.h"

#include "core/delphi/Rounding.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/ScriptItemizer.h"

#include <hb-ot.h>

#include <climits>

namespace {

// The engine applies these math features from its own GSUB read; HarfBuzz never does.
const hb_feature_t kShapingOffFeatures[] = {
    {HB_TAG('s', 's', 't', 'y'), 0, 0, UINT_MAX},
    {HB_TAG('d', 't', 'l', 's'), 0, 0, UINT_MAX},
    {HB_TAG('f', 'l', 'a', 'c'), 0, 0, UINT_MAX},
};

// One buffer for every shaping call; the engine shapes on the UI thread only.
hb_buffer_t* ShapingBuffer()
{
    // The buffer holds only the result of the last shaping call, so every reader takes the glyphs
    // before the next ShapeTextRun.
    static hb_buffer_t* buffer = hb_buffer_create();
    return buffer;
}

struct ShapingScale
{
    int ppem;
    int upem;

    // Design units to pixels. Example: 500 units at 12 pixels in a 1000-unit em give 6.
    int Px(hb_position_t AValue) const { return delphi::MulDiv(AValue, ppem, upem); }
};

ShapingScale ShapingScaleOf(const TShapingFont& AFont)
{
    return {AFont.PixelsPerEm, int(hb_face_get_upem(hb_font_get_face(AFont.Font)))};
}

// Shapes one run into the shared buffer; false when a character has no glyph.
bool ShapeTextRunOnce(const TShapingFont& AFont, const QString& AText, int AStart, int ALength,
                      const TScriptAnalysis& AAnalysis)
{
    // The whole text is added, with only AStart through AStart + ALength as the item, so HarfBuzz
    // sees the surrounding characters as context.
    hb_buffer_t* buffer = ShapingBuffer();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(AText.utf16()), int(AText.size()),
                        unsigned(AStart), ALength);
    hb_buffer_set_script(buffer, AAnalysis.Script);
    hb_buffer_set_direction(buffer, AAnalysis.Direction);
    // Fills in whatever the analysis leaves unset, such as the language.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(AFont.Font, buffer, kShapingOffFeatures, unsigned(std::size(kShapingOffFeatures)));
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // Glyph 0 is the font's missing glyph, so any 0 means the run is not fully in the font.
    for (unsigned int i = 0; i < count; ++i)
        if (infos[i].codepoint == 0)
            return false;
    return true;
}

// Shapes a run, once more with an unknown script when a character has no glyph.
bool ShapeTextRun(const TShapingFont& AFont, const QString& AText, int AStart, int ALength,
                  TScriptAnalysis& AAnalysis)
{
    if (ShapeTextRunOnce(AFont, AText, AStart, ALength, AAnalysis))
        return true;
    // The analysis keeps the unknown script even when the retry also fails, and callers store it.
    AAnalysis.Script = HB_SCRIPT_UNKNOWN;
    return ShapeTextRunOnce(AFont, AText, AStart, ALength, AAnalysis);
}

// The shaped glyphs and design positions of a run, from the cache when it has them.
TShapingCache::Run ShapeTextRunCached(const TShapingFont& AFont, const QString& AText,
                                      const TScriptItem& AItem)
{
    QString key;
    if (AFont.Cache) {
        // The key is the item's text alone. A cached run is reused only for the same direction;
        // the script is not compared.
        key = AText.mid(AItem.Start, AItem.Length);
        const auto it = AFont.Cache->Runs.constFind(key);
        if (it != AFont.Cache->Runs.cend() && it->Analysis.Direction == AItem.Direction)
            return *it;
    }
    TShapingCache::Run run;
    run.Analysis = {AItem.Script, AItem.Direction};
    // Runs not in the font are cached too, with no glyphs, so a failing shape is not repeated.
    run.InFont = ShapeTextRun(AFont, AText, AItem.Start, AItem.Length, run.Analysis);
    if (run.InFont) {
        unsigned int count = 0;
        // Read straight from the shared buffer, which still holds this run's result.
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(ShapingBuffer(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(ShapingBuffer(), nullptr);
        run.Glyphs.resize(count);
        for (unsigned int i = 0; i < count; ++i)
            run.Glyphs[i] = quint16(infos[i].codepoint);
        run.Positions.assign(positions, positions + count);
    }
    if (AFont.Cache) {
        // Once the cache holds MaxRuns runs it is emptied whole rather than evicting single
        // entries.
        if (AFont.Cache->Runs.size() >= TShapingCache::MaxRuns)
            AFont.Cache->Runs.clear();
        AFont.Cache->Runs.insert(key, run);
    }
    return run;
}

quint16 SubstituteMathGlyph(const TShapingFont& AFont, quint16 AGlyph, int ASstyLevel, bool AShapeDtls)
{
    if (!AFont.Table)
        return AGlyph;
    quint16 glyph = AGlyph;
    // ssty applies only at script levels above 0. The dotless form is looked up from the ssty
    // result, so both substitutions can combine.
    if (AFont.UseSsty && ASstyLevel > 0)
        AFont.Table->CanShapeSsty(glyph, glyph, ASstyLevel);
    if (AShapeDtls && AFont.UseDtls)
        AFont.Table->CanShapeDtls(glyph, glyph);
    return glyph;
}

bool MeasureShapedGlyph(const TShapingFont& AFont, quint16 AGlyph, TGlyphMetrics& AMetrics,
                        hb_position_t* AAdvance = nullptr)
{
    TShapingCache::Metrics* cached = nullptr;
    if (AFont.Cache) {
        // The entry is found once and filled only after a successful measurement, so a glyph whose
        // extents fail stays invalid and is measured again next time.
        cached = &AFont.Cache->GlyphMetrics[AGlyph];
        if (cached->Valid) {
            AMetrics = cached->Pixels;
            if (AAdvance)
                *AAdvance = cached->Advance;
            return true;
        }
    }
    hb_glyph_extents_t extents{};
    if (!hb_font_get_glyph_extents(AFont.Font, AGlyph, &extents))
        return false;
    const ShapingScale scale = ShapingScaleOf(AFont);
    // Design-unit advance, since the shaping font is scaled to its units per em; it is returned
    // unscaled for callers that scale it themselves.
    const hb_position_t advance = hb_font_get_glyph_h_advance(AFont.Font, AGlyph);
    AMetrics = GlyphPixelMetrics(extents, advance, scale.ppem, scale.upem);
    if (AAdvance)
        *AAdvance = advance;
    if (cached)
        *cached = {true, AMetrics, advance};
    return true;
}

// A is the left bearing, B the box width and C what remains of the advance. Example: origin x 1,
// width 6 and advance 8 give 1, 6, 1.
TABC GlyphAbcOf(const TGlyphMetrics& AMetrics, int AAdvance)
{
    return {AMetrics.gmptGlyphOrigin.x(), AMetrics.gmBlackBoxX,
            AAdvance - AMetrics.gmptGlyphOrigin.x() - AMetrics.gmBlackBoxX};
}

TRect GlyphBlackBoxAt(const QPoint& ABaseline, const TGlyphMetrics& AMetrics)
{
    const int left = ABaseline.x() + AMetrics.gmptGlyphOrigin.x();
    // Metrics have y up from the baseline while the rect has y down, so the top is the baseline
    // minus the origin's height.
    const int top = ABaseline.y() - AMetrics.gmptGlyphOrigin.y();
    return TRect(left, top, left + AMetrics.gmBlackBoxX, top + AMetrics.gmBlackBoxY);
}

TRect UniteBlackBoxes(const TRect& A, const TRect& B)
{
    return TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom));
}

int GlyphItalicCorrectionOf(const TShapingFont& AFont, quint16 AGlyph)
{
    if (!AFont.Table)
        return 0;
    const auto& map = AFont.Table->GlyphInfo().ItalicCorrection;
    const auto it = map.constFind(AGlyph);
    // Scaled to the font's pixel size through the MATH value; 0 when the glyph has no entry or
    // there is no table.
    return it == map.cend() ? 0 : it->GetValue(AFont.PixelsPerEm);
}

// Places and measures the glyph of AInfo alone at the origin and attaches its MATH data.
bool PlaceSingleGlyph(const TShapingFont& AFont, TGlyphInfo& AInfo)
{
    // Reset, so nothing from an earlier placement of AInfo survives.
    AInfo.gOffset = {};
    AInfo.BaselinePoint = {};
    AInfo.NextBaselinePoint = {};
    AInfo.BlackboxRect = {};
    TGlyphMetrics m;
    hb_position_t advance = 0;
    if (!MeasureShapedGlyph(AFont, AInfo.GlyphID, m, &advance)) {
        AInfo.Status = gsGetGlyphOutlineError;
        AInfo.ErrorCode = -1;
        return false;
    }
    // Rounded with the same arguments as the metrics' cell increment, so piAdvance and
    // NextBaselinePoint agree.
    AInfo.piAdvance = ShapingScaleOf(AFont).Px(advance);
    AInfo.ABC = GlyphAbcOf(m, AInfo.piAdvance);
    AInfo.VisAttr.ZeroWidth = AInfo.piAdvance == 0;
    // A glyph that the font's layout tables class as a mark counts as a diacritic.
    AInfo.VisAttr.Diacritic = hb_ot_layout_get_glyph_class(hb_font_get_face(AFont.Font), AInfo.GlyphID) ==
                              HB_OT_LAYOUT_GLYPH_CLASS_MARK;
    // NextBaselinePoint is still the origin here, so the box is relative to the glyph's own
    // baseline origin.
    AInfo.BlackboxRect = GlyphBlackBoxAt(AInfo.NextBaselinePoint, m);
    AInfo.NextBaselinePoint += QPoint(m.gmCellIncX, m.gmCellIncY);
    AInfo.ItalicCorrection = GlyphItalicCorrectionOf(AFont, AInfo.GlyphID);
    AInfo.TopAccent = 0;
    AInfo.IsExtendedShape = AInfo.IsVertStretch = AInfo.IsHorzStretch = false;
    if (const TMathTable* table = AFont.Table) {
        const auto accent = table->GlyphInfo().TopAccent.constFind(AInfo.GlyphID);
        if (accent != table->GlyphInfo().TopAccent.cend())
            AInfo.TopAccent = accent->GetValue(AFont.PixelsPerEm);
        AInfo.IsExtendedShape = table->GlyphInfo().IsExtendedShape(AInfo.GlyphID);
        // A glyph can stretch in a direction when the MATH table holds a construction for it in
        // that direction.
        AInfo.IsVertStretch = table->Variants().VertGlyphConstruction.contains(AInfo.GlyphID);
        AInfo.IsHorzStretch = table->Variants().HorzGlyphConstruction.contains(AInfo.GlyphID);
    }
    AInfo.Status = gsOK;
    return true;
}

enum class ShapedRunOutcome
{
    Ok,
    NotInFont,
    OutlineError,
};

// Shapes one item and measures it glyph by glyph from ANextBaseline, which advances.
ShapedRunOutcome ShapeStringItem(const TShapingFont& AFont, const QString& AText, const TScriptItem& AItem,
                                 int ASstyLevel, bool AShapeDtls, TStringItemInfo& AOut,
                                 QPoint& ANextBaseline)
{
    AOut.BaselinePoint = ANextBaseline;
    AOut.NextBaselinePoint = ANextBaseline;
    const TShapingCache::Run run = ShapeTextRunCached(AFont, AText, AItem);
    AOut.Analysis = run.Analysis;
    // A run not in the font returns with only the baselines and the analysis set.
    if (!run.InFont)
        return ShapedRunOutcome::NotInFont;
    const ShapingScale scale = ShapingScaleOf(AFont);
    const unsigned int count = unsigned(run.Glyphs.size());
    AOut.GlyphsCount = int(count);
    AOut.GlyphsID.resize(count);
    AOut.piAdvances.resize(count);
    AOut.gOffsets.resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        const quint16 shaped = run.Glyphs[i];
        const hb_glyph_position_t& position = run.Positions[i];
        // Substitution happens after the run cache, so one cached run serves every script level
        // and dotless setting.
        const quint16 glyph = SubstituteMathGlyph(AFont, shaped, ASstyLevel, AShapeDtls);
        // A glyph with zero shaped advance, such as a mark, keeps zero even when substituted.
        AOut.GlyphsID[i] = glyph;
        // A substituted glyph keeps its offset but brings its own advance.
        AOut.piAdvances[i] = glyph == shaped || position.x_advance == 0
                                 ? scale.Px(position.x_advance)
                                 : scale.Px(hb_font_get_glyph_h_advance(AFont.Font, glyph));
        // Offsets scale like advances; dv stays y up, and drawing subtracts it.
        AOut.gOffsets[i] = {scale.Px(position.x_offset), scale.Px(position.y_offset)};
    }
    int lastVisible = -1;
    bool haveBox = false;
    TABC first, last;
    int total = 0;
    // Second pass: only glyphs with an advance are measured, united into the black box and step
    // the pen; zero-width glyphs add to neither, though every advance counts towards total.
    for (unsigned int i = 0; i < count; ++i) {
        total += AOut.piAdvances[i];
        if (AOut.piAdvances[i] == 0)
            continue;
        TGlyphMetrics m;
        if (!MeasureShapedGlyph(AFont, AOut.GlyphsID[i], m))
            return ShapedRunOutcome::OutlineError;
        const TRect box = GlyphBlackBoxAt(AOut.NextBaselinePoint, m);
        AOut.BlackboxRect = haveBox ? UniteBlackBoxes(AOut.BlackboxRect, box) : box;
        last = GlyphAbcOf(m, AOut.piAdvances[i]);
        if (!haveBox)
            first = last;
        haveBox = true;
        // The pen steps by the glyph's measured cell increment, its rounded own advance, not by
        // piAdvances.
        AOut.NextBaselinePoint += QPoint(m.gmCellIncX, m.gmCellIncY);
        lastVisible = int(i);
    }
    // The run's A and C come from its first and last visible glyphs, and B takes the rest of the
    // summed advances. Example: advances 8 and 7 with first A 1 and last C 2 give 1, 12, 2.
    AOut.ABC = {first.abcA, total - first.abcA - last.abcC, last.abcC};
    if (count > 0)
        AOut.ItalicCorrection =
            GlyphItalicCorrectionOf(AFont, AOut.GlyphsID[lastVisible < 0 ? 0 : lastVisible]);
    // Hands the pen on, so the next item starts where this one ended.
    ANextBaseline = AOut.NextBaselinePoint;
    return ShapedRunOutcome::Ok;
}

int ShapingCodePointCount(const QString& AText)
{
    int count = 0;
    // A surrogate pair counts as one code point, and a lone surrogate also counts as one.
    for (int i = 0; i < AText.size(); ++i, ++count)
        if (AText[i].isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate())
            ++i;
    return count;
}

} // namespace

void TShapingCache::Clear()
{
    Glyphs.clear();
    Runs.clear();
    GlyphMetrics.clear();
}

void TStringItemInfo::Finalize()
{
    GlyphsCount = 0;
    // Swapping with empty vectors releases their storage, which clear() would keep.
    std::vector<quint16>().swap(GlyphsID);
    std::vector<int>().swap(piAdvances);
    std::vector<TGOffset>().swap(gOffsets);
}

void TStringItemsInfo::Finalize()
{
    for (auto& item : Items)
        item.Finalize();
    Items.clear();
}

THbFontPtr CreateShapingFont(const TMathFontFace& AFace, int APixelsPerEm)
{
    THbFontPtr font(hb_font_create(AFace.Face()));
    const int upem = AFace.UnitsPerEm();
    // A scale equal to units per em makes HarfBuzz positions and extents come out in design units;
    // they are scaled to pixels elsewhere in this file.
    hb_font_set_scale(font.get(), upem, upem);
    // A negative pixel size is clamped to 0.
    hb_font_set_ppem(font.get(), unsigned(std::max(APixelsPerEm, 0)), unsigned(std::max(APixelsPerEm, 0)));
    return font;
}

int SstyLevelOfStyle(TMathStyle AStyle)
{
    // Script styles use ssty level 1 and script-script styles level 2; 0 means no ssty
    // substitution.
    switch (AStyle) {
    case msScriptStyle:
    case msScriptStyleCramped:
        return 1;
    case msScriptScriptStyle:
    case msScriptScriptStyleCramped:
        return 2;
    default:
        return 0;
    }
}

QString SanitizeShapingText(const QString& AText)
{
    QString result = AText;
    const qsizetype length = AText.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = AText.at(i);
        // A valid pair is skipped whole. A lone surrogate of either kind becomes U+FFFD in place,
        // so the length and every index stay as in AText.
        if (c.isHighSurrogate() && i + 1 < length && AText.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

QString CodePointText(quint32 ACodePoint)
{
    // Values past the Unicode range and surrogate code points become U+FFFD, so the result is
    // always one valid code point.
    if (ACodePoint > 0x10FFFF || (ACodePoint >= 0xD800 && ACodePoint <= 0xDFFF))
        ACodePoint = QChar::ReplacementCharacter;
    const char32_t cp = ACodePoint;
    return QString::fromUcs4(&cp, 1);
}

TGlyphInfo GetGlyphInfo(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls, const QString& AText)
{
    TGlyphInfo info;
    if (!AFont.Font) {
        info.Status = gsErrorNoFontHandle;
        return info;
    }
    const QString text = SanitizeShapingText(AText);
    if (text.isEmpty()) {
        info.Status = gsScriptItemizeError;
        info.ErrorCode = ShapingInvalidArgument;
        return info;
    }
    // Checked before shaping: HarfBuzz would compose "a" and a combining accent into one glyph.
    if (ShapingCodePointCount(text) > 1) {
        info.Status = gsNeedStringInfo;
        return info;
    }
    // One or two UTF-16 units remain here, and a pair decodes to one code point.
    const quint32 cp = text.size() == 2 ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode();
    TShapingCache::Glyph shaped;
    // The glyph cache is keyed by code point only. Substitution happens after it, so one entry
    // serves every script level.
    const auto cached = AFont.Cache ? AFont.Cache->Glyphs.constFind(cp)
                                    : QHash<quint32, TShapingCache::Glyph>::const_iterator();
    if (AFont.Cache && cached != AFont.Cache->Glyphs.cend())
        shaped = *cached;
    else {
        const TScriptItem item = ItemizeScripts(text).front();
        shaped.Analysis = {item.Script, item.Direction};
        shaped.InFont = ShapeTextRun(AFont, text, 0, int(text.size()), shaped.Analysis);
        // Read from the shared buffer right after shaping. The entry is cached even when the glyph
        // is not in the font.
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(ShapingBuffer(), &shaped.Count);
        shaped.GlyphID = shaped.Count > 0 ? quint16(glyphs[0].codepoint) : 0;
        if (AFont.Cache)
            AFont.Cache->Glyphs.insert(cp, shaped);
    }
    info.Analysis = shaped.Analysis;
    if (!shaped.InFont) {
        info.Status = gsNotSymbolInFont;
        return info;
    }
    // A code point that shapes to several glyphs, or to none, has to be handled as a string.
    if (shaped.Count != 1) {
        info.Status = gsNeedStringInfo;
        return info;
    }
    info.GlyphID = SubstituteMathGlyph(AFont, shaped.GlyphID, ASstyLevel, AShapeDtls);
    // PlaceSingleGlyph sets the status itself, either gsOK or the outline error.
    PlaceSingleGlyph(AFont, info);
    return info;
}

TGlyphInfo GetGlyphInfoByUCS4(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls, quint32 AChar)
{
    return GetGlyphInfo(AFont, ASstyLevel, AShapeDtls, CodePointText(AChar));
}

void UpdateGlyphInfo(const TShapingFont& AFont, TGlyphInfo& AInfo)
{
    if (!AFont.Font) {
        AInfo.Status = gsErrorNoFontHandle;
        return;
    }
    // Re-measures the GlyphID that AInfo already holds, without shaping again.
    PlaceSingleGlyph(AFont, AInfo);
}

TGlyphMetrics GetGlyphMetric(const TShapingFont& AFont, quint16 AGlyph)
{
    TGlyphMetrics m;
    // A missing font and a failed measurement both give all-zero metrics.
    if (AFont.Font && !MeasureShapedGlyph(AFont, AGlyph, m))
        m = {};
    return m;
}

TStringInfo GetStringInfo(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls, const QString& AText)
{
    TStringInfo info;
    if (!AFont.Font) {
        info.Status = ssErrorNoFontHandle;
        return info;
    }
    const QString text = SanitizeShapingText(AText);
    const auto items = ItemizeScripts(text);
    // With no items only ErrorCode is set; Status keeps its default.
    if (items.empty()) {
        info.ErrorCode = ShapingInvalidArgument;
        return info;
    }
    // A TStringInfo holds a single script item; text with several items needs GetStringItemsInfo.
    if (items.size() > 1) {
        info.Status = ssTooComplex;
        return info;
    }
    QPoint next;
    switch (ShapeStringItem(AFont, text, items.front(), ASstyLevel, AShapeDtls, info, next)) {
    case ShapedRunOutcome::Ok:
        info.Status = ssOK;
        break;
    case ShapedRunOutcome::NotInFont:
        info.Status = ssNotSymbolInFont;
        // Releases the glyph arrays; nothing was filled for a run not in the font.
        info.Finalize();
        break;
    case ShapedRunOutcome::OutlineError:
        info.Status = ssGetGlyphOutlineError;
        info.ErrorCode = -1;
        break;
    }
    return info;
}

TStringItemsInfo GetStringItemsInfo(const TShapingFont& AFont, int ASstyLevel, bool AShapeDtls,
                                    const QString& AText)
{
    TStringItemsInfo info;
    if (!AFont.Font) {
        info.Status = sisErrorNoFontHandle;
        return info;
    }
    const QString text = SanitizeShapingText(AText);
    const auto items = ItemizeScripts(text);
    if (items.empty()) {
        info.ErrorCode = ShapingInvalidArgument;
        return info;
    }
    info.Items.resize(items.size());
    bool haveBox = false;
    for (size_t i = 0; i < items.size(); ++i) {
        auto& item = info.Items[i];
        switch (
            ShapeStringItem(AFont, text, items[i], ASstyLevel, AShapeDtls, item, info.NextBaselinePoint)) {
        case ShapedRunOutcome::Ok:
            break;
        case ShapedRunOutcome::NotInFont:
            // A failure stops at the failing item, and the later items stay default.
            info.Status = sisNotSymbolInFont;
            return info;
        case ShapedRunOutcome::OutlineError:
            info.Status = sisGetGlyphOutlineError;
            info.ErrorCode = -1;
            return info;
        }
        // Only items that moved the pen, that is, had a visible glyph, contribute to the black
        // box.
        if (item.NextBaselinePoint != item.BaselinePoint) {
            info.BlackboxRect =
                haveBox ? UniteBlackBoxes(info.BlackboxRect, item.BlackboxRect) : item.BlackboxRect;
            haveBox = true;
        }
        // The correction ends up as the last item's.
        info.ItalicCorrection = item.ItalicCorrection;
    }
    info.Status = sisOK;
    return info;
}

QPainterPath StringOutline(const TShapingFont& AFont, const TStringItemInfo& AInfo, const QPoint& AOrigin,
                           int AStart, int ACount)
{
    QPainterPath path;
    // A negative AStart gives an empty path, and a negative ACount means up to the end.
    if (!AFont.Font || AStart < 0)
        return path;
    const int end = ACount < 0 ? AInfo.GlyphsCount : std::min(AInfo.GlyphsCount, AStart + ACount);
    const int upem = ShapingScaleOf(AFont).upem;
    int x = AOrigin.x();
    // Each outline goes at the pen plus its offset, with dv subtracted on the y-down axis; the pen
    // then moves by the glyph's advance.
    for (int i = AStart; i < end; ++i) {
        const TGOffset offset = AInfo.gOffsets[size_t(i)];
        path.addPath(GlyphOutlinePath(AFont.Font, AInfo.GlyphsID[size_t(i)], AFont.PixelsPerEm, upem)
                         .translated(x + offset.du, AOrigin.y() - offset.dv));
        x += AInfo.piAdvances[size_t(i)];
    }
    return path;
}
