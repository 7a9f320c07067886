/*
 * Reads the MATH table into TMathTable through TMathTableBuilder, and decodes the OpenType
 * coverage tables it needs. ReadMath follows the header to the constants, glyph info and variants
 * subtables. Each value record becomes a TMathValue whose device deltas are unpacked into the
 * table's shared correction pool. Coverage lists supply the glyph ids that pair by index with each
 * subtable's records. Record counts are checked with Fits before reading, and lists of unequal
 * length are cut to the shorter one.
 */
#include "equation/foundations/MathTableReader.h"

#include <algorithm>

namespace {

// No coverage or glyph list can hold more entries than there are glyph ids.
constexpr quint32 MathMaxGlyphEntries = 65536;

} // namespace

std::vector<quint16> TFontDataReader::Coverage(quint64 AAt)
{
    std::vector<quint16> glyphs;
    const quint16 format = U16(AAt);
    const quint16 count = U16(AAt + 2);
    if (format == 1) {
        // Format 1 is a plain list of glyph ids. Format 2 holds 6-byte range records and is
        // expanded range by range, so a range of 5 to 7 yields 5, 6, 7. Other formats yield an
        // empty list.
        if (!Fits(AAt + 4, quint64(count) * 2))
            return glyphs;
        glyphs.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            glyphs.push_back(U16(AAt + 4 + 2 * i));
    } else if (format == 2) {
        if (!Fits(AAt + 4, quint64(count) * 6))
            return glyphs;
        for (quint32 i = 0; i < count && glyphs.size() < MathMaxGlyphEntries; ++i) {
            const quint16 start = U16(AAt + 4 + 6 * i);
            const quint16 end = U16(AAt + 6 + 6 * i);
            // g is 32-bit, so an end of 65535 still terminates, and the cap bounds the output
            // however the ranges overlap.
            for (quint32 g = start; g <= end && glyphs.size() < MathMaxGlyphEntries; ++g)
                glyphs.push_back(quint16(g));
        }
    }
    return glyphs;
}

TMathValue TMathTableBuilder::Value(quint64 AAt, quint64 AParent)
{
    // A value record is a signed value followed by an offset to a device table, counted from
    // AParent rather than from the record.
    TMathValue value(&FTable, FReader.S16(AAt));
    const quint16 deviceOffset = FReader.U16(AAt + 2);
    if (deviceOffset == 0)
        return value;
    const quint64 device = AParent + deviceOffset;
    const quint16 startSize = FReader.U16(device);
    const quint16 endSize = FReader.U16(device + 2);
    const quint16 format = FReader.U16(device + 4);
    // Only the three delta formats are decoded; any other format or a reversed size range leaves
    // the plain value.
    if (format < 1 || format > 3 || endSize < startSize)
        return value;
    // Format 2, for example, packs 4-bit deltas four per word, so sizes 10 to 14 make 5 deltas in
    // 2 words.
    const int bits = 1 << format; // 2, 4 or 8
    const int perWord = 16 / bits;
    const quint32 count = quint32(endSize - startSize) + 1;
    if (!FReader.Fits(device + 6, quint64((count + perWord - 1) / perWord) * 2))
        return value;
    auto& pool = FTable.FCorrectionPool;
    value.FCorrectionStart = startSize;
    value.FCorrectionCount = quint16(count);
    value.FCorrectionOffset = quint32(pool.size());
    const int mask = (1 << bits) - 1;
    for (quint32 i = 0; i < count; ++i) {
        const quint16 word = FReader.U16(device + 6 + 2 * (i / perWord));
        // Deltas are read from the high bits down: with 4 bits, i 0 uses shift 12 and i 3 uses
        // shift 0.
        const int shift = 16 - bits * int(i % perWord + 1);
        int delta = (word >> shift) & mask;
        // Sign extension: a 4-bit field of 15 becomes -1, and 8 becomes -8.
        if (delta >= (1 << (bits - 1)))
            delta -= 1 << bits;
        pool.push_back(qint8(delta));
    }
    return value;
}

void TMathTableBuilder::ReadMath()
{
    // A 4-byte version comes first, then the three subtable offsets.
    const quint16 constants = FReader.U16(4);
    const quint16 glyphInfo = FReader.U16(6);
    const quint16 variants = FReader.U16(8);
    if (constants)
        ReadConstants(constants);
    if (glyphInfo) {
        auto& info = FTable.FGlyphInfo;
        const quint16 italics = FReader.U16(glyphInfo);
        const quint16 accents = FReader.U16(glyphInfo + 2);
        const quint16 extended = FReader.U16(glyphInfo + 4);
        const quint16 kerns = FReader.U16(glyphInfo + 6);
        if (italics)
            ReadValueTable(quint64(glyphInfo) + italics, info.ItalicCorrection);
        if (accents)
            ReadValueTable(quint64(glyphInfo) + accents, info.TopAccent);
        if (extended) {
            // Sorted so that IsExtendedShape can binary search it.
            info.ExtendedShape = FReader.Coverage(quint64(glyphInfo) + extended);
            std::sort(info.ExtendedShape.begin(), info.ExtendedShape.end());
        }
        if (kerns)
            ReadKernInfo(quint64(glyphInfo) + kerns);
    }
    if (variants) {
        auto& v = FTable.FVariants;
        v.MinConnectorOverlap = FReader.U16(variants);
        const quint16 vertCoverage = FReader.U16(variants + 2);
        const quint16 horzCoverage = FReader.U16(variants + 4);
        const quint16 vertCount = FReader.U16(variants + 6);
        const quint16 horzCount = FReader.U16(variants + 8);
        // The variants header is 10 bytes. Its vertical offsets follow it, and the horizontal ones
        // start 2 * vertCount bytes later.
        const quint64 offsets = quint64(variants) + 10;
        if (vertCoverage)
            ReadConstructions(variants, quint64(variants) + vertCoverage, vertCount, offsets,
                              v.VertGlyphConstruction);
        if (horzCoverage)
            ReadConstructions(variants, quint64(variants) + horzCoverage, horzCount, offsets + 2 * vertCount,
                              v.HorzGlyphConstruction);
    }
}

void TMathTableBuilder::ReadConstants(quint64 AAt)
{
    // 8 header bytes, 51 four-byte records and a final 2-byte percent.
    if (!FReader.Fits(AAt, 214))
        return;
    auto& c = FTable.FMathConsts;
    c.ScriptPercentScaleDown = FReader.S16(AAt);
    c.ScriptScriptPercentScaleDown = FReader.S16(AAt + 2);
    c.DelimitedSubFormulaMinHeight = FReader.S16(AAt + 4);
    c.DisplayOperatorMinHeight = FReader.S16(AAt + 6);
    const auto& order = TMathConstants::ValueOrder();
    for (int i = 0; i < TMathConstants::ValueCount; ++i)
        c.*order[i] = Value(AAt + 8 + 4 * i, AAt);
    c.RadicalDegreeBottomRaisePercent = FReader.S16(AAt + 8 + 4 * TMathConstants::ValueCount);
}

void TMathTableBuilder::ReadValueTable(quint64 AAt, QHash<quint16, TMathValue>& AMap)
{
    const quint16 coverageOffset = FReader.U16(AAt);
    const quint16 count = FReader.U16(AAt + 2);
    // Records are 4 bytes each, and their device offsets count from this table's start.
    if (!coverageOffset || !FReader.Fits(AAt + 4, quint64(count) * 4))
        return;
    const auto glyphs = FReader.Coverage(AAt + coverageOffset);
    const size_t n = std::min<size_t>(glyphs.size(), count);
    AMap.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        AMap.insert(glyphs[i], Value(AAt + 4 + 4 * i, AAt));
}

void TMathTableBuilder::ReadKernInfo(quint64 AAt)
{
    const quint16 coverageOffset = FReader.U16(AAt);
    const quint16 count = FReader.U16(AAt + 2);
    // Each 8-byte record holds four kern offsets counted from this table, in the order top right,
    // top left, bottom right, bottom left.
    if (!coverageOffset || !FReader.Fits(AAt + 4, quint64(count) * 8))
        return;
    const auto glyphs = FReader.Coverage(AAt + coverageOffset);
    const size_t n = std::min<size_t>(glyphs.size(), count);
    auto& map = FTable.FGlyphInfo.KernInfo;
    map.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
        const quint64 record = AAt + 4 + 8 * i;
        auto corner = [&](int AIndex) -> std::optional<TMathKern> {
            const quint16 offset = FReader.U16(record + 2 * AIndex);
            return offset ? ReadKern(AAt + offset) : std::nullopt;
        };
        TGlyphKernInfo info;
        info.TopRightMathKern = corner(0);
        info.TopLeftMathKern = corner(1);
        info.BottomRightMathKern = corner(2);
        info.BottomLeftMathKern = corner(3);
        map.insert(glyphs[i], std::move(info));
    }
}

std::optional<TMathKern> TMathTableBuilder::ReadKern(quint64 AAt)
{
    const quint16 heights = FReader.U16(AAt);
    // n heights and n + 1 kerns of 4 bytes each follow the count, so 2 heights need 20 bytes.
    if (!FReader.Fits(AAt + 2, (quint64(heights) * 2 + 1) * 4))
        return std::nullopt;
    TMathKern kern;
    kern.CorrectionHeights.reserve(heights);
    kern.KernValues.reserve(heights + 1);
    for (quint32 i = 0; i < heights; ++i)
        kern.CorrectionHeights.push_back(Value(AAt + 2 + 4 * i, AAt));
    for (quint32 i = 0; i <= heights; ++i)
        kern.KernValues.push_back(Value(AAt + 2 + 4 * (heights + i), AAt));
    return kern;
}

void TMathTableBuilder::ReadConstructions(quint64 AAt, quint64 ACoverage, int ACount, quint64 AOffsets,
                                          QHash<quint16, TGlyphConstruction>& AMap)
{
    if (!FReader.Fits(AOffsets, quint64(ACount) * 2))
        return;
    const auto glyphs = FReader.Coverage(ACoverage);
    const size_t n = std::min<size_t>(glyphs.size(), size_t(ACount));
    AMap.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
        const quint16 offset = FReader.U16(AOffsets + 2 * i);
        // A zero offset leaves the glyph without a construction.
        if (!offset)
            continue;
        const quint64 at = AAt + offset;
        TGlyphConstruction construction(&FTable);
        const quint16 assembly = FReader.U16(at);
        const quint16 variantCount = FReader.U16(at + 2);
        if (!FReader.Fits(at + 4, quint64(variantCount) * 4))
            return;
        for (quint32 v = 0; v < variantCount; ++v)
            construction.AddVariant(FReader.U16(at + 6 + 4 * v), FReader.U16(at + 4 + 4 * v));
        if (assembly) {
            const quint64 a = at + assembly;
            // The italics correction value at the start of the assembly has its device offset
            // counted from the assembly itself.
            construction.SetItalicsCorrection(Value(a, a));
            const quint16 partCount = FReader.U16(a + 4);
            // A failed size check here returns from the whole read. Constructions already inserted
            // are kept, and the remaining glyphs are skipped.
            if (!FReader.Fits(a + 6, quint64(partCount) * 10))
                return;
            for (quint32 p = 0; p < partCount; ++p) {
                const quint64 part = a + 6 + 10 * p;
                // Each 10-byte part is four 16-bit fields followed by flags, whose low bit, the
                // OpenType extender flag, is passed as the last member.
                construction.AddAssemblyPart({FReader.U16(part), FReader.U16(part + 2), FReader.U16(part + 4),
                                              FReader.U16(part + 6), (FReader.U16(part + 8) & 1) != 0});
            }
        }
        AMap.insert(glyphs[i], std::move(construction));
    }
}
