// Fills TMathTable for Latin Modern Math and Asana Math beside a walk of the same data
// through HarfBuzz's MATH functions, and shapes 10,000 single tokens at three pixel sizes
// beside raw hb_shape with one reused buffer. Faces are opened once, outside the timing.
#include "equation/foundations/GlyphShaping.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"

#include <benchmark/benchmark.h>
#include <hb-ot.h>

#include <random>

namespace {

const char* const kFontPaths[] = {
    "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf",
    "/usr/share/fonts/opentype/asana-math/Asana-Math.otf",
};

std::shared_ptr<const TMathFontFace> BenchFace(int AIndex)
{
    // Both faces are opened on the first call, before any timed loop, and kept for the whole run;
    // a face that failed to open is what the benchmarks report as a missing font.
    static std::shared_ptr<const TMathFontFace> faces[2] = {
        TMathFontFace::Open(QString::fromLatin1(kFontPaths[0])),
        TMathFontFace::Open(QString::fromLatin1(kFontPaths[1]))};
    return faces[AIndex];
}

void BM_MathTableFill(benchmark::State& state)
{
    // The argument is 0 or 1 from the registration below, the index into the paths above.
    const auto face = BenchFace(int(state.range(0)));
    if (!face) {
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        // A new table every iteration, so each fill starts empty and the whole fill is timed.
        TMathTable table;
        benchmark::DoNotOptimize(table.FillTable(*face));
    }
}

void BM_HarfBuzzMathWalk(benchmark::State& state)
{
    const auto face = BenchFace(int(state.range(0)));
    if (!face) {
        state.SkipWithError("font not installed");
        return;
    }
    // The font is created once outside the loop and destroyed after it, so only the MATH lookups
    // are timed.
    hb_font_t* font = hb_font_create(face->Face());
    const unsigned int glyphs = hb_face_get_glyph_count(face->Face());
    // Fixed buffers reused for every glyph; HarfBuzz reads count as their capacity and writes back
    // how many entries it filled, which is why count is reset to 64 before each call.
    hb_ot_math_kern_entry_t kerns[64];
    hb_ot_math_glyph_variant_t variants[64];
    hb_ot_math_glyph_part_t parts[64];
    for (auto _ : state) {
        qint64 sum = 0;
        // Walks the constant enum by value from its first to its last member, summing every
        // constant.
        for (int c = HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN;
             c <= HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT; ++c)
            sum += hb_ot_math_get_constant(font, hb_ot_math_constant_t(c));
        for (hb_codepoint_t g = 0; g < glyphs; ++g) {
            sum += hb_ot_math_get_glyph_italics_correction(font, g);
            sum += hb_ot_math_get_glyph_top_accent_attachment(font, g);
            sum += hb_ot_math_is_glyph_extended_shape(face->Face(), g);
            // The four kerning corners, top right to bottom left, for every glyph.
            for (int k = HB_OT_MATH_KERN_TOP_RIGHT; k <= HB_OT_MATH_KERN_BOTTOM_LEFT; ++k) {
                unsigned int count = 64;
                sum += hb_ot_math_get_glyph_kernings(font, g, hb_ot_math_kern_t(k), 0, &count, kerns);
            }
            // Variants and assemblies are read in both the vertical and the horizontal direction.
            for (hb_direction_t d : {HB_DIRECTION_TTB, HB_DIRECTION_LTR}) {
                unsigned int count = 64;
                sum += hb_ot_math_get_glyph_variants(font, g, d, 0, &count, variants);
                count = 64;
                hb_position_t italics = 0;
                sum += hb_ot_math_get_glyph_assembly(font, g, d, 0, &count, parts, &italics);
            }
        }
        // Every lookup result is added into sum and sum is kept alive, so no call can be dropped.
        benchmark::DoNotOptimize(sum);
    }
    hb_font_destroy(font);
}

// Latin and Greek letters, math alphanumerics, operators, numbers and function names.
const std::vector<QString>& Tokens()
{
    // Built once on first use: a pool of 121 distinct tokens, then 10,000 draws from it.
    static const std::vector<QString> tokens = [] {
        std::vector<QString> pool;
        for (char16_t c = u'a'; c <= u'z'; ++c)
            pool.push_back(QString(QChar(c)));
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            pool.push_back(QString(QChar(c)));
        for (char16_t c = 0x03B1; c <= 0x03C9; ++c)
            pool.push_back(QString(QChar(c)));
        // These code points lie above U+FFFF, so each becomes a two-unit surrogate pair in the
        // QString.
        for (char32_t c = 0x1D44E; c <= 0x1D467; ++c)
            pool.push_back(QString::fromUcs4(&c, 1));
        for (const char16_t* op :
             {u"+", u"\u2212", u"\u00D7", u"=", u"\u2264", u"\u2211", u"\u222B", u"(", u")", u"[", u"]",
              u"\u2192", u"12", u"3.14", u"sin", u"cos", u"log", u"lim"})
            pool.push_back(QString::fromUtf16(op));
        // A fixed seed gives the same 10,000 tokens on every run; pick covers the whole pool
        // inclusive.
        std::mt19937 random(54);
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        std::vector<QString> result;
        result.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            result.push_back(pool[pick(random)]);
        return result;
    }();
    return tokens;
}

// Each pass shapes every token once per size: 10,000 × 3 = 30,000 items per iteration.
constexpr int kPixelSizes[] = {13, 19, 27};

void BM_ShapeTokens(benchmark::State& state)
{
    const auto face = BenchFace(0);
    // One table shared by all three sizes through a pointer; it outlives the shaping loop.
    TMathTable table;
    table.FillTable(*face);
    std::vector<THbFontPtr> fonts;
    std::vector<std::unique_ptr<TShapingCache>> caches;
    // shaping holds raw pointers into fonts and caches; the caches are held by unique_ptr and the
    // fonts by pointer type, so growing the vectors does not move what those pointers address.
    std::vector<TShapingFont> shaping;
    for (int ppem : kPixelSizes) {
        fonts.push_back(CreateShapingFont(*face, ppem));
        caches.push_back(std::make_unique<TShapingCache>());
        shaping.push_back({fonts.back().get(), &table, ppem, true, true, caches.back().get()});
    }
    auto shapeAll = [&] {
        int sum = 0;
        for (const TShapingFont& font : shaping) {
            for (const QString& token : Tokens()) {
                const TGlyphInfo glyph = GetGlyphInfo(font, 0, false, token);
                // Tokens whose glyph info cannot stand alone fall back to full string shaping,
                // summing the next baseline x instead of the advance.
                if (glyph.Status != gsNeedStringInfo) {
                    sum += glyph.piAdvance;
                    continue;
                }
                TStringInfo string = GetStringInfo(font, 0, false, token);
                sum += string.NextBaselinePoint.x();
                string.Finalize();
            }
        }
        return sum;
    };
    // One untimed pass fills the caches, so the timed passes measure shaping with warm caches.
    shapeAll(); // warm the caches
    for (auto _ : state)
        benchmark::DoNotOptimize(shapeAll());
    state.SetItemsProcessed(state.iterations() * qint64(Tokens().size()) * qint64(std::size(kPixelSizes)));
}

void BM_HarfBuzzShapeTokens(benchmark::State& state)
{
    const auto face = BenchFace(0);
    std::vector<THbFontPtr> fonts;
    for (int ppem : kPixelSizes)
        fonts.push_back(CreateShapingFont(*face, ppem));
    // One buffer for all tokens; clearing keeps its allocation, so no buffer is created per token.
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& font : fonts) {
            for (const QString& token : Tokens()) {
                hb_buffer_clear_contents(buffer);
                // Item offset 0 and length -1 take the whole token as context and as text.
                hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(token.utf16()),
                                    int(token.size()), 0, -1);
                // Direction, script and language are guessed from the token, as hb_shape needs
                // them set.
                hb_buffer_guess_segment_properties(buffer);
                hb_shape(font.get(), buffer, nullptr, 0);
                unsigned int count = 0;
                const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
                for (unsigned int i = 0; i < count; ++i)
                    sum += positions[i].x_advance;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    hb_buffer_destroy(buffer);
    state.SetItemsProcessed(state.iterations() * qint64(Tokens().size()) * qint64(std::size(kPixelSizes)));
}

} // namespace

// Five repetitions per font index, reporting only the aggregates across them.
BENCHMARK(BM_MathTableFill)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("font")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HarfBuzzMathWalk)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("font")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ShapeTokens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HarfBuzzShapeTokens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
