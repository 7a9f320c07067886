/*
 * Fills three parts of a TMathTable from one font face: the x-height (FExSize) from the drawn ink
 * of "x", the line metrics (FFontMetrics) from the OS/2 table, and the covered code points
 * (FCodePoints) from the face's Unicode list plus cmap ranges above the basic plane. ReadExSize
 * scales by FEmSize, so that size must already be set when it runs. Table fields are read through
 * TFontDataReader, whose out-of-range reads give 0 and raise a failure flag that ReadCodePoints
 * checks after its walk.
 */
#include "core/delphi/Rounding.h"
#include "equation/foundations/GlyphOutline.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/MathTableReader.h"
#include "gfx/ScreenDPI.h"

#include <algorithm>

void TMathTable::ReadExSize(const TMathFontFace& AFace)
{
    // The x-height is measured as the ink of "x" on a 10-point screen font, so it keeps
    // that font's pixel rounding.
    const int pixelsPerInch = ScreenPixelsPerInch();
    // Ten points at screen resolution; at 96 dpi MulDiv(10, 96, 72) gives 13 pixels per em.
    const int ppem = delphi::MulDiv(10, pixelsPerInch, 72);
    int blackBoxHeight = 0;
    hb_font_t* font = hb_font_create(AFace.Face());
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    // A height comes only when both the glyph and its extents are found; otherwise blackBoxHeight
    // stays 0, which selects the fallback below.
    if (hb_font_get_nominal_glyph(font, 'x', &glyph) && hb_font_get_glyph_extents(font, glyph, &extents))
        blackBoxHeight =
            GlyphPixelMetrics(extents, hb_font_get_glyph_h_advance(font, glyph), ppem, FEmSize).gmBlackBoxY;
    // The font is destroyed on both paths, whether or not the lookups succeeded.
    hb_font_destroy(font);
    // Turns the pixel height back into design units: FEmSize * height * 72 / (dpi * 10). With
    // FEmSize 1000, a 6-pixel "x" and 96 dpi this is 432000 / 960 = 450; without ink the fallback
    // is 0.43 em, 430 for the same em.
    FExSize = blackBoxHeight > 0 ? delphi::MulDiv(FEmSize, blackBoxHeight * 72, pixelsPerInch * 10)
                                 : int(delphi::Round(FEmSize * 0.43));
}

void TMathTable::ReadOS2(const TMathFontFace& AFace)
{
    const TFontTable table = AFace.Table(HB_TAG('O', 'S', '/', '2'));
    if (table.IsEmpty())
        return;
    // Fields past the end of a short table read as 0.
    QByteArray buffer(100, '\0');
    const QByteArrayView data = table.Data();
    std::copy_n(data.data(), std::min<qsizetype>(data.size(), buffer.size()), buffer.data());
    TFontDataReader os2(buffer);
    auto& m = FFontMetrics;
    // Bit 7 of fsSelection at offset 62 chooses the typographic ascent and descent at 68 and 70;
    // when it is clear, the Windows values at 74 and 76 are used.
    const bool useTypoMetrics = (os2.U16(62) & 0x80) != 0;
    m.LineGap = os2.S16(72);
    if (useTypoMetrics) {
        m.Ascent = os2.S16(68);
        m.Descent = os2.S16(70);
        // The typographic descent is negative, so subtracting it adds its size: ascent 800,
        // descent -200 and gap 100 give 1100.
        m.LineHeight = m.Ascent + m.LineGap - m.Descent;
    } else {
        m.Ascent = os2.U16(74);
        m.Descent = os2.U16(76);
        // The Windows descent is stored positive and this branch leaves LineGap out of the height.
        m.LineHeight = m.Ascent + m.Descent;
    }
}

void TMathTable::ReadCodePoints(const TMathFontFace& AFace)
{
    // The platform's own ranges stop at the basic plane; cmap adds the planes above.
    const auto unicodes = AFace.CollectUnicodes();
    // Joins runs of consecutive code points into ranges, so 0x41, 0x42, 0x43, 0x50 become
    // 0x41-0x43 and 0x50-0x50; the loop ends at the first value above 0xFFFF.
    for (size_t i = 0; i < unicodes.size() && unicodes[i] <= 0xFFFF;) {
        size_t j = i;
        while (j + 1 < unicodes.size() && unicodes[j + 1] == unicodes[j] + 1 && unicodes[j + 1] <= 0xFFFF)
            ++j;
        FCodePoints.Add(unicodes[i], unicodes[j]);
        i = j + 1;
    }
    const TFontTable table = AFace.Table(HB_TAG('c', 'm', 'a', 'p'));
    TFontDataReader cmap(table.Data());
    // The encoding record count sits at offset 2; each 8-byte record from offset 4 ends with the
    // 32-bit offset of its subtable.
    const quint16 count = cmap.U16(2);
    if (!cmap.Fits(4, quint64(count) * 8))
        return;
    std::vector<TCPRange> added;
    for (quint32 i = 0; i < count; ++i) {
        const quint64 at = cmap.U32(4 + 8 * i + 4);
        const quint16 format = cmap.U16(at);
        // Format 10 describes one run: first character at +12, count at +16, so start 0x10000 with
        // 3 characters adds 0x10000-0x10002.
        if (format == 10) {
            const quint32 start = cmap.U32(at + 12);
            const quint32 chars = cmap.U32(at + 16);
            if (start > 0xFFFF && chars > 0)
                added.push_back({start, start + chars - 1});
        } else if (format == 12 || format == 13) {
            const quint32 groups = cmap.U32(at + 12);
            if (!cmap.Fits(at + 16, quint64(groups) * 12))
                break;
            for (quint32 g = 0; g < groups; ++g) {
                const quint32 start = cmap.U32(at + 16 + 12 * g);
                if (start > 0xFFFF)
                    added.push_back({start, cmap.U32(at + 20 + 12 * g)});
            }
        }
        if (cmap.Failed())
            break;
    }
    // Ranges are gathered in added and applied only after the whole walk, so a damaged cmap adds
    // none of them while the basic-plane ranges stay.
    if (cmap.Failed())
        return;
    for (const auto& r : added)
        FCodePoints.Add(r.LoChar, r.HiChar);
}
