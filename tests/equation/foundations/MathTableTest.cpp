/*
 * Checks the MATH, GSUB and metrics reader against HarfBuzz on several real math fonts. It then
 * uses a synthetic font for device corrections, kerns, substitutions and metrics, and ends with
 * truncated and byte-damaged tables. The helpers turn HarfBuzz's answers into the reader's own
 * shapes, so each check sets one TMathTable value against HarfBuzz's answer for the same glyph or
 * constant. Other helpers rebuild the synthetic font in memory with one table swapped out.
 */
#include "equation/foundations/MathTable.h"
#include "core/delphi/Rounding.h"
#include "equation/foundations/MathFontFace.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

// Calls HarfBuzz twice. The first call passes a null buffer to learn the entry count, and the
// second fills a vector of that size. A corner without kern gives an empty vector.
std::vector<hb_ot_math_kern_entry_t> HbGlyphKern(hb_font_t* AFont, hb_codepoint_t AGlyph,
                                                 hb_ot_math_kern_t AKern)
{
    unsigned int count = hb_ot_math_get_glyph_kernings(AFont, AGlyph, AKern, 0, nullptr, nullptr);
    std::vector<hb_ot_math_kern_entry_t> entries(count);
    hb_ot_math_get_glyph_kernings(AFont, AGlyph, AKern, 0, &count, entries.data());
    return entries;
}

// Our kern in HarfBuzz's form: each kern with the height up to which it holds.
std::vector<std::pair<int, int>> OurKernEntries(const std::optional<TMathKern>& AKern)
{
    std::vector<std::pair<int, int>> result;
    // An absent kern gives an empty list, which matches what HarfBuzz returns for such a corner.
    if (!AKern)
        return result;
    // A kern value with no height at its index is paired with INT32_MAX. The test expects HarfBuzz
    // to report that height for the last entry.
    for (size_t i = 0; i < AKern->KernValues.size(); ++i)
        result.emplace_back(i < AKern->CorrectionHeights.size() ? AKern->CorrectionHeights[i].Value()
                                                                : INT32_MAX,
                            AKern->KernValues[i].Value());
    return result;
}

void ExpectConstructionMatches(const HbFile& AHb, hb_codepoint_t AGlyph, hb_direction_t ADirection,
                               const QHash<quint16, TGlyphConstruction>& AMap)
{
    // Variants and assembly parts use the same two-call pattern. The second assembly call also
    // returns the assembly's italics correction.
    unsigned int count = hb_ot_math_get_glyph_variants(AHb.font, AGlyph, ADirection, 0, nullptr, nullptr);
    std::vector<hb_ot_math_glyph_variant_t> variants(count);
    hb_ot_math_get_glyph_variants(AHb.font, AGlyph, ADirection, 0, &count, variants.data());
    hb_position_t italics = 0;
    unsigned int partCount =
        hb_ot_math_get_glyph_assembly(AHb.font, AGlyph, ADirection, 0, nullptr, nullptr, nullptr);
    std::vector<hb_ot_math_glyph_part_t> parts(partCount);
    hb_ot_math_get_glyph_assembly(AHb.font, AGlyph, ADirection, 0, &partCount, parts.data(), &italics);

    const auto it = AMap.constFind(quint16(AGlyph));
    // A glyph absent from the reader's map must have neither variants nor parts in HarfBuzz. This
    // shows no construction was dropped.
    if (it == AMap.cend()) {
        EXPECT_TRUE(variants.empty() && parts.empty()) << "glyph " << AGlyph;
        return;
    }
    // The variants as a map by advance, the later of two equal advances winning.
    TGlyphConstruction expected;
    // Running HarfBuzz's list through AddVariant makes duplicate advances collapse on both sides
    // before the sizes are compared.
    for (const auto& v : variants)
        expected.AddVariant(quint16(v.advance), quint16(v.glyph));
    ASSERT_EQ(it->Variants().size(), expected.Variants().size()) << "glyph " << AGlyph;
    for (size_t i = 0; i < expected.Variants().size(); ++i) {
        EXPECT_EQ(it->Variants()[i].Advance, expected.Variants()[i].Advance);
        EXPECT_EQ(it->Variants()[i].Glyph, expected.Variants()[i].Glyph);
    }
    ASSERT_EQ(it->AssemblyParts().size(), parts.size()) << "glyph " << AGlyph;
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& p = it->AssemblyParts()[i];
        EXPECT_EQ(p.Glyph, parts[i].glyph);
        EXPECT_EQ(p.StartConnectorLength, parts[i].start_connector_length);
        EXPECT_EQ(p.EndConnectorLength, parts[i].end_connector_length);
        EXPECT_EQ(p.FullAdvance, parts[i].full_advance);
        // HarfBuzz marks extender parts with a flag bit, and the reader keeps that as
        // CanSkipOrRepeat.
        EXPECT_EQ(p.CanSkipOrRepeat, (parts[i].flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0);
    }
    // The italics correction comes from the assembly call, so it is compared only when the glyph
    // has an assembly.
    if (!parts.empty()) {
        EXPECT_EQ(it->ItalicsCorrection().Value(), italics) << "glyph " << AGlyph;
    }
}

} // namespace

TEST(EqFonts, MathTableMatchesHarfBuzz)
{
    for (const char* path : {LatinModernMath, PagellaMath, AsanaMath, StixMath, DejaVuMath}) {
        SCOPED_TRACE(path);
        // Each font is opened twice, once by the reader and once by HarfBuzz over the same file,
        // so every comparison below sees the same bytes.
        const auto face = TMathFontFace::Open(QString::fromLatin1(path));
        ASSERT_TRUE(face);
        TMathTable table;
        ASSERT_TRUE(table.FillTable(*face));
        HbFile hb{QString::fromLatin1(path)};
        EXPECT_EQ(table.EmSize(), int(hb_face_get_upem(hb.face)));

        const auto& c = table.MathConsts();
        EXPECT_EQ(c.ScriptPercentScaleDown,
                  hb_ot_math_get_constant(hb.font, HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN));
        EXPECT_EQ(c.ScriptScriptPercentScaleDown,
                  hb_ot_math_get_constant(hb.font, HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN));
        EXPECT_EQ(c.DelimitedSubFormulaMinHeight,
                  hb_ot_math_get_constant(hb.font, HB_OT_MATH_CONSTANT_DELIMITED_SUB_FORMULA_MIN_HEIGHT));
        EXPECT_EQ(c.DisplayOperatorMinHeight,
                  hb_ot_math_get_constant(hb.font, HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT));
        // The loop assumes the constants from MathLeading on follow HarfBuzz's enum order, so
        // index i pairs with MATH_LEADING + i. The percent and minimum-height constants before
        // that range are checked by name, and so is RadicalDegreeBottomRaisePercent after it.
        for (int i = 0; i < TMathConstants::ValueCount; ++i)
            EXPECT_EQ(
                c.ValueAt(i).Value(),
                hb_ot_math_get_constant(hb.font, hb_ot_math_constant_t(HB_OT_MATH_CONSTANT_MATH_LEADING + i)))
                << "constant " << i;
        EXPECT_EQ(c.RadicalDegreeBottomRaisePercent,
                  hb_ot_math_get_constant(hb.font, HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT));
        EXPECT_EQ(table.Variants().MinConnectorOverlap,
                  hb_ot_math_get_min_connector_overlap(hb.font, HB_DIRECTION_TTB));

        const auto& info = table.GlyphInfo();
        const unsigned int glyphs = hb_face_get_glyph_count(hb.face);
        // Every glyph id in the face is visited. Glyphs the reader stores nothing for must match
        // HarfBuzz's defaults: zero italics, half the advance, no kern and no construction.
        for (hb_codepoint_t g = 0; g < glyphs; ++g) {
            const auto italic = info.ItalicCorrection.constFind(quint16(g));
            EXPECT_EQ(italic == info.ItalicCorrection.cend() ? 0 : italic->Value(),
                      hb_ot_math_get_glyph_italics_correction(hb.font, g))
                << "glyph " << g;
            // HarfBuzz answers half the advance for a glyph without attachment.
            const auto accent = info.TopAccent.constFind(quint16(g));
            EXPECT_EQ(accent == info.TopAccent.cend() ? hb_font_get_glyph_h_advance(hb.font, g) / 2
                                                      : accent->Value(),
                      hb_ot_math_get_glyph_top_accent_attachment(hb.font, g))
                << "glyph " << g;
            EXPECT_EQ(info.IsExtendedShape(quint16(g)), bool(hb_ot_math_is_glyph_extended_shape(hb.face, g)))
                << "glyph " << g;

            const auto kern = info.KernInfo.constFind(quint16(g));
            const TGlyphKernInfo none;
            // A glyph without kern info is compared through a default TGlyphKernInfo, so all four
            // of its corners must come out empty.
            const TGlyphKernInfo& k = kern == info.KernInfo.cend() ? none : *kern;
            const std::pair<const std::optional<TMathKern>*, hb_ot_math_kern_t> corners[] = {
                {&k.TopRightMathKern, HB_OT_MATH_KERN_TOP_RIGHT},
                {&k.TopLeftMathKern, HB_OT_MATH_KERN_TOP_LEFT},
                {&k.BottomRightMathKern, HB_OT_MATH_KERN_BOTTOM_RIGHT},
                {&k.BottomLeftMathKern, HB_OT_MATH_KERN_BOTTOM_LEFT},
            };
            for (const auto& [ours, corner] : corners) {
                std::vector<std::pair<int, int>> expected;
                for (const auto& e : HbGlyphKern(hb.font, g, corner))
                    expected.emplace_back(e.max_correction_height, e.kern_value);
                EXPECT_EQ(OurKernEntries(*ours), expected) << "glyph " << g << " corner " << corner;
            }
            // Vertical constructions are checked against top-to-bottom variants, and horizontal
            // ones against left-to-right.
            ExpectConstructionMatches(hb, g, HB_DIRECTION_TTB, table.Variants().VertGlyphConstruction);
            ExpectConstructionMatches(hb, g, HB_DIRECTION_LTR, table.Variants().HorzGlyphConstruction);
        }
    }
    // On Asana Math the device-corrected constants match at every size from 6 to 40.
    {
        const auto face = TMathFontFace::Open(QString::fromLatin1(AsanaMath));
        ASSERT_TRUE(face);
        TMathTable table;
        ASSERT_TRUE(table.FillTable(*face));
        HbFile hb{QString::fromLatin1(AsanaMath)};
        const int upem = table.EmSize();
        int corrected = 0;
        for (int ppem = 6; ppem <= 40; ++ppem) {
            // At a scale of ppem x upem HarfBuzz gives value x ppem + correction x upem exactly.
            hb_font_set_scale(hb.font, ppem * upem, ppem * upem);
            // HarfBuzz is given both the scale and the ppem, so its answer covers the plain value
            // and the device correction for that size.
            hb_font_set_ppem(hb.font, unsigned(ppem), unsigned(ppem));
            for (int i = 0; i < TMathConstants::ValueCount; ++i) {
                const TMathValue& v = table.MathConsts().ValueAt(i);
                // Counting the nonzero corrections makes sure device data was actually exercised,
                // so the loop cannot pass with every correction at zero.
                corrected += v.Correction(ppem) != 0;
                EXPECT_EQ(v.Value() * ppem + v.Correction(ppem) * upem,
                          hb_ot_math_get_constant(
                              hb.font, hb_ot_math_constant_t(HB_OT_MATH_CONSTANT_MATH_LEADING + i)))
                    << "constant " << i << " at " << ppem;
            }
        }
        EXPECT_GT(corrected, 0);
    }
}

TEST(EqFonts, SyntheticFontReadsDevicesKernsAndSubstitutions)
{
    const auto face = TMathFontFace::Open(SyntheticFont("mathtest.ttf"));
    ASSERT_TRUE(face);
    TMathTable table;
    ASSERT_TRUE(table.FillTable(*face));
    HbFile hb{SyntheticFont("mathtest.ttf")};
    const auto& c = table.MathConsts();

    // Device format 2 nibble F is -1; format 3 byte 80 (hex) is -128.
    EXPECT_EQ(c.AxisHeight.Correction(13), -1);
    // GetValue scales 250 design units to 13 ppem on a 1000-unit em with MulDiv, then adds the -1
    // correction.
    EXPECT_EQ(c.AxisHeight.GetValue(13), delphi::MulDiv(250, 13, 1000) - 1);
    EXPECT_EQ(c.AxisHeight.Correction(12), 0);
    EXPECT_EQ(c.MathLeading.Correction(12), -128);
    EXPECT_EQ(c.MathLeading.Correction(11), 0);

    // Heights 10 and 20 with kerns 1, 2, 3, at a size where design units are pixels.
    const auto& kern = table.GlyphInfo().KernInfo.value(quint16(hb.Glyph("A")));
    // A height exactly on a boundary takes the next kern: 10 gives 2 and 20 gives 3, while 19
    // still gives 2. The size 1000 matches the em, so design units act as pixels.
    for (const auto& [height, expected] : {std::pair{5, 1}, {10, 2}, {19, 2}, {20, 3}})
        EXPECT_EQ(kern.GetKern(mkaTopRight, height, 1000), expected) << height;
    // A corner without kern, an unnamed area value and an empty TMathKern all give 0.
    EXPECT_EQ(kern.GetKern(mkaBottomLeft, 10, 1000), 0);
    EXPECT_EQ(kern.GetKern(TMathKernArea(7), 10, 1000), 0);
    EXPECT_EQ(TMathKern().GetKernForHeight(10, 1000), 0);

    quint16 out = 0;
    // ssty: A has two alternates, B a single one and so no entry at either level.
    EXPECT_TRUE(table.CanShapeSsty(quint16(hb.Glyph("A")), out, 1));
    EXPECT_EQ(out, hb.Glyph("A.s1"));
    EXPECT_TRUE(table.CanShapeSsty(quint16(hb.Glyph("A")), out, 2));
    EXPECT_EQ(out, hb.Glyph("A.s2"));
    EXPECT_FALSE(table.CanShapeSsty(quint16(hb.Glyph("B")), out, 1));
    EXPECT_FALSE(table.CanShapeSsty(quint16(hb.Glyph("B")), out, 2));
    EXPECT_FALSE(table.CanShapeSsty(quint16(hb.Glyph("A")), out, 3));
    EXPECT_FALSE(table.CanShapeSsty(quint16(hb.Glyph("A")), out, 0));
    // flac sits behind an extension lookup; dtls has two subtables of one type: the first counts.
    EXPECT_TRUE(table.FlacSubstituion().CanShape(quint16(hb.Glyph("acute")), out));
    EXPECT_EQ(out, hb.Glyph("acute.flat"));
    EXPECT_TRUE(table.CanShapeDtls(quint16(hb.Glyph("i")), out));
    EXPECT_EQ(out, hb.Glyph("i.dtls1"));

    quint16 glyphs[] = {quint16(hb.Glyph("A")), quint16(hb.Glyph("x")), quint16(hb.Glyph("B"))};
    // ShapeSsty rewrites the array in place at level 2. Glyphs without an entry, x and B here,
    // keep their ids.
    table.ShapeSsty(glyphs, 3, 2);
    EXPECT_EQ(glyphs[0], hb.Glyph("A.s2"));
    EXPECT_EQ(glyphs[1], hb.Glyph("x"));
    EXPECT_EQ(glyphs[2], hb.Glyph("B"));

    // OS/2 without the typographic-metrics flag: Windows ascent and descent.
    EXPECT_EQ(table.FontMetrics().Ascent, 900);
    EXPECT_EQ(table.FontMetrics().Descent, 300);
    EXPECT_EQ(table.FontMetrics().LineGap, 100);
    EXPECT_EQ(table.FontMetrics().LineHeight, 1200);
    // "x" is 430 units high: 6 pixels at 13 ppem, 450 units back.
    EXPECT_EQ(table.ExSize(), 450);
    // CodePoints tells which characters the font maps: A is mapped and C is not.
    EXPECT_TRUE(table.CodePoints().IsChar('A'));
    EXPECT_FALSE(table.CodePoints().IsChar('C'));
}

TEST(EqFonts, TruncatedMathTableReadsAsNone)
{
    const auto face = TMathFontFace::Open(SyntheticFont("mathtest-truncated.ttf"));
    ASSERT_TRUE(face);
    TMathTable table;
    // A truncated MATH table makes FillTable fail and leaves the defaults in place: a 1000-unit
    // em, zero constants at any size and no italic corrections.
    EXPECT_FALSE(table.FillTable(*face));
    EXPECT_FALSE(TMathTable::HasMathTable(*face));
    EXPECT_EQ(table.EmSize(), 1000);
    for (int i = 0; i < TMathConstants::ValueCount; ++i)
        EXPECT_EQ(table.MathConsts().ValueAt(i).GetValue(20), 0);
    EXPECT_TRUE(table.GlyphInfo().ItalicCorrection.isEmpty());
    // The other tables are still read.
    EXPECT_EQ(table.FontMetrics().LineHeight, 1200);
    EXPECT_GT(table.DtlsSubstituion().Count(), 0);
}

namespace {

// The synthetic font with one table replaced, built in memory.
std::shared_ptr<const TMathFontFace> FontWithTable(hb_face_t* AFace, hb_tag_t ATag, const QByteArray& AData)
{
    // Copies every table of the face into a face builder and puts AData in place of ATag.
    // DUPLICATE mode gives the new blob its own copy of the bytes. Each blob reference is released
    // right after the builder is handed the table.
    hb_face_t* builder = hb_face_builder_create();
    hb_tag_t tags[32];
    unsigned int count = 32;
    // count goes in as the capacity of tags and comes back as the number of tags written, so at
    // most 32 tables are copied.
    hb_face_get_table_tags(AFace, 0, &count, tags);
    for (unsigned int i = 0; i < count; ++i) {
        hb_blob_t* blob = tags[i] == ATag ? hb_blob_create(AData.constData(), unsigned(AData.size()),
                                                           HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr)
                                          : hb_face_reference_table(AFace, tags[i]);
        hb_face_builder_add_table(builder, tags[i], blob);
        hb_blob_destroy(blob);
    }
    // Serialising the builder gives a complete font file, which FromData opens as a new face.
    hb_blob_t* font = hb_face_reference_blob(builder);
    unsigned int length = 0;
    const char* data = hb_blob_get_data(font, &length);
    auto result = TMathFontFace::FromData(QByteArrayView(data, length));
    hb_blob_destroy(font);
    hb_face_destroy(builder);
    return result;
}

QByteArray MathTestTableBytes(hb_face_t* AFace, hb_tag_t ATag)
{
    // Returns the raw bytes of one table, or an empty array when the table is missing; the MATH
    // check below asserts against that case.
    hb_blob_t* blob = hb_face_reference_table(AFace, ATag);
    unsigned int length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    QByteArray bytes(data, length);
    hb_blob_destroy(blob);
    return bytes;
}

} // namespace

TEST(EqFonts, DamagedTablesReadAsAbsent)
{
    HbFile hb{SyntheticFont("mathtest.ttf")};
    const QByteArray math = MathTestTableBytes(hb.face, HB_TAG('M', 'A', 'T', 'H'));
    const QByteArray gsub = MathTestTableBytes(hb.face, HB_TAG('G', 'S', 'U', 'B'));
    ASSERT_FALSE(math.isEmpty());
    // The last bytes of the MATH table belong to an assembly, so every shorter prefix is damaged.
    for (qsizetype length = 0; length < math.size(); ++length) {
        // Each prefix, from zero bytes up to one byte short, must make FillTable fail and leave no
        // vertical constructions behind. A partly read table must never show through.
        const auto face = FontWithTable(hb.face, HB_TAG('M', 'A', 'T', 'H'), math.left(length));
        ASSERT_TRUE(face);
        TMathTable table;
        EXPECT_FALSE(table.FillTable(*face)) << length;
        EXPECT_TRUE(table.Variants().VertGlyphConstruction.isEmpty()) << length;
    }
    for (qsizetype length = 0; length < gsub.size(); ++length) {
        TMathTable table;
        // A cut GSUB table alone still lets FillTable succeed, since the MATH table stays whole
        // here.
        EXPECT_TRUE(table.FillTable(*FontWithTable(hb.face, HB_TAG('G', 'S', 'U', 'B'), gsub.left(length))));
    }
    // Bytes set to 0xFF anywhere never break a read.
    for (qsizetype at = 0; at < math.size(); ++at) {
        QByteArray damaged = math;
        damaged[at] = char(0xFF);
        TMathTable table;
        // The return value is ignored. A damaged byte may make the read fail or succeed, and only
        // finishing the read is checked.
        table.FillTable(*FontWithTable(hb.face, HB_TAG('M', 'A', 'T', 'H'), damaged));
    }
}
