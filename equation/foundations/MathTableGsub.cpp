/*
 * Pulls three features out of a GSUB table into the math table: the flac and dtls single
 * substitutions, and the first two ssty alternates as two levels. ReadGsub locates the feature and
 * lookup lists. For each tag it collects, per lookup type, the subtables of the first feature
 * record carrying that tag, resolving extension lookups, and hands the chosen subtable to the
 * matching reader. All reads go through FReader, whose failure flag TMathTable::ReadGsub checks
 * afterwards to discard every substitution.
 */
#include "equation/foundations/MathTableReader.h"

#include <map>

namespace {

constexpr quint16 GsubSingle = 1;
constexpr quint16 GsubAlternate = 3;
constexpr quint16 GsubExtension = 7;

constexpr quint32 GsubTag(char a, char b, char c, char d)
{
    // Packs the four letters big-endian, the same order in which U32 reads a feature record's tag.
    return (quint32(quint8(a)) << 24) | (quint32(quint8(b)) << 16) | (quint32(quint8(c)) << 8) | quint8(d);
}

} // namespace

void TMathTableBuilder::ReadGsub()
{
    // The GSUB header holds the feature list and lookup list offsets at bytes 6 and 8; a zero
    // offset means there is nothing to read.
    const quint64 featureList = FReader.U16(6);
    const quint64 lookupList = FReader.U16(8);
    if (!featureList || !lookupList)
        return;
    const quint16 featureCount = FReader.U16(featureList);
    const quint16 lookupCount = FReader.U16(lookupList);
    if (!FReader.Fits(featureList + 2, quint64(featureCount) * 6) ||
        !FReader.Fits(lookupList + 2, quint64(lookupCount) * 2))
        return;

    // The subtables of a feature's lookups by lookup type; of two of one type the first
    // counts, an extension subtable by the type and table it points to.
    auto subtablesOf = [&](quint32 ATag) {
        std::map<quint16, quint64> byType;
        for (quint32 f = 0; f < featureCount; ++f) {
            // Feature records are 6 bytes: a 4-byte tag and a 2-byte offset counted from the
            // feature list.
            const quint64 record = featureList + 2 + 6 * f;
            if (FReader.U32(record) != ATag)
                continue;
            const quint64 feature = featureList + FReader.U16(record + 4);
            const quint16 indexCount = FReader.U16(feature + 2);
            if (!FReader.Fits(feature + 4, quint64(indexCount) * 2))
                return byType;
            for (quint32 i = 0; i < indexCount; ++i) {
                const quint16 lookupIndex = FReader.U16(feature + 4 + 2 * i);
                // An index past the lookup list sets the reader's failure, which makes the caller
                // empty all substitution tables.
                if (lookupIndex >= lookupCount) {
                    FReader.Fail();
                    return byType;
                }
                const quint64 lookup = lookupList + FReader.U16(lookupList + 2 + 2 * lookupIndex);
                const quint16 lookupType = FReader.U16(lookup);
                const quint16 subtableCount = FReader.U16(lookup + 4);
                if (!FReader.Fits(lookup + 6, quint64(subtableCount) * 2))
                    return byType;
                for (quint32 s = 0; s < subtableCount; ++s) {
                    quint64 subtable = lookup + FReader.U16(lookup + 6 + 2 * s);
                    quint16 type = lookupType;
                    if (type == GsubExtension) {
                        // An extension subtable gives the real lookup type at +2 and a 32-bit
                        // offset from itself at +4.
                        type = FReader.U16(subtable + 2);
                        subtable += FReader.U32(subtable + 4);
                    }
                    // emplace keeps an existing entry, so the first subtable of each type wins.
                    byType.emplace(type, subtable);
                }
            }
            // Only the first feature record carrying the tag is used, whatever its script or
            // language.
            break;
        }
        return byType;
    };

    const auto flac = subtablesOf(GsubTag('f', 'l', 'a', 'c'));
    if (const auto it = flac.find(GsubSingle); it != flac.end())
        ReadSingleSubstitution(it->second, FTable.FFlacSubstituion);
    const auto ssty = subtablesOf(GsubTag('s', 's', 't', 'y'));
    if (const auto it = ssty.find(GsubAlternate); it != ssty.end())
        ReadAlternateSubstitution(it->second);
    const auto dtls = subtablesOf(GsubTag('d', 't', 'l', 's'));
    if (const auto it = dtls.find(GsubSingle); it != dtls.end())
        ReadSingleSubstitution(it->second, FTable.FDtlsSubstituion);
}

void TMathTableBuilder::ReadSingleSubstitution(quint64 AAt, TSubstituionTable& ATarget)
{
    const quint16 format = FReader.U16(AAt);
    const quint16 coverage = FReader.U16(AAt + 2);
    if (!coverage)
        return;
    const auto glyphs = FReader.Coverage(AAt + coverage);
    if (format == 1) {
        const quint16 delta = FReader.U16(AAt + 4);
        for (quint16 g : glyphs)
            ATarget.Add(g, quint16(g + delta));
    } else if (format == 2) {
        const quint16 count = FReader.U16(AAt + 4);
        if (!FReader.Fits(AAt + 6, quint64(count) * 2))
            return;
        // Coverage index i pairs with substitute i; the shorter of the two lists bounds the count.
        const size_t n = std::min<size_t>(glyphs.size(), count);
        for (size_t i = 0; i < n; ++i)
            ATarget.Add(glyphs[i], FReader.U16(AAt + 6 + 2 * i));
    }
}

void TMathTableBuilder::ReadAlternateSubstitution(quint64 AAt)
{
    const quint16 coverage = FReader.U16(AAt + 2);
    const quint16 count = FReader.U16(AAt + 4);
    if (FReader.U16(AAt) != 1 || !coverage || !FReader.Fits(AAt + 6, quint64(count) * 2))
        return;
    const auto glyphs = FReader.Coverage(AAt + coverage);
    const size_t n = std::min<size_t>(glyphs.size(), count);
    for (size_t i = 0; i < n; ++i) {
        const quint64 set = AAt + FReader.U16(AAt + 6 + 2 * i);
        // A glyph with a single alternate has no second level, so it gets neither.
        if (FReader.U16(set) > 1) {
            // The set holds its count and then its alternates; the first alternate becomes level 1
            // and the second level 2.
            FTable.FSsty1Substituion.Add(glyphs[i], FReader.U16(set + 2));
            FTable.FSsty2Substituion.Add(glyphs[i], FReader.U16(set + 4));
        }
    }
}
