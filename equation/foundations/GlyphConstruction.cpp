/*
 * Chooses how to draw a stretchy glyph at a requested size. It uses either one of the prebuilt
 * size variants, kept in FVariants sorted by advance, or an assembly built from FAssemblyParts.
 * The variant queries turn each design advance into pixels through the owning table's em size,
 * then pick a variant by distance or by minimum size. GetAssembly repeats the extender parts until
 * the requested design length fits between the shortest and longest possible layouts, spreads the
 * connector overlaps across the joints, and returns each part's offset. FOwner supplies the em
 * size, the tolerance and the minimum connector overlap; without it the tolerance is 110 and the
 * overlap 0.
 */
#include "equation/foundations/GlyphConstruction.h"

#include "core/delphi/Rounding.h"
#include "equation/foundations/MathTable.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Lengths of one candidate part sequence in design units: total sums the full advances, shortest
// uses the largest overlap at every joint, longest uses only the minimum overlap.
struct GlyphAssemblyMeasure
{
    qint64 total = 0;
    qint64 shortest = 0;
    qint64 longest = 0;
};

// Two neighbouring parts can overlap at most by the shorter of the connectors they share.
int LargestConnectorOverlap(const TGlyphAssemblyPart& AEarlier, const TGlyphAssemblyPart& ALater)
{
    return std::min(AEarlier.EndConnectorLength, ALater.StartConnectorLength);
}

} // namespace

void TGlyphConstruction::AddVariant(quint16 AAdvance, quint16 AGlyph)
{
    // The binary search for the first variant not smaller than AAdvance keeps FVariants in
    // ascending order, which GetMinGlyph and the size queries rely on when they scan from the
    // front.
    auto it = std::lower_bound(FVariants.begin(), FVariants.end(), AAdvance,
                               [](const TGlyphVariant& v, quint16 a) { return v.Advance < a; });
    if (it != FVariants.end() && it->Advance == AAdvance)
        it->Glyph = AGlyph;
    else
        FVariants.insert(it, {AAdvance, AGlyph});
}

int TGlyphConstruction::PixelSize(int AAdvance, int APixelsPerEm) const
{
    return delphi::MulDiv(AAdvance, APixelsPerEm, FOwner ? FOwner->EmSize() : 0);
}

quint16 TGlyphConstruction::GetMinGlyph(int ADesignSize) const
{
    for (const auto& v : FVariants)
        if (v.Advance > ADesignSize)
            return v.Glyph;
    return 0;
}

quint16 TGlyphConstruction::GetGlyphBySize(int ASize, int APixelsPerEm, bool& ANeedAssembly,
                                           int& ARealSize) const
{
    ARealSize = 0;
    ANeedAssembly = true;
    quint16 result = 0;
    // Example: ASize 20 with tolerance 110 gives threshold 22. With variants of 12, 19 and 24
    // pixels, 12 and 19 are near and 19 wins at distance 1. 24 reaches the threshold and clears
    // ANeedAssembly, but it is not taken because a near variant was already chosen.
    const int threshold = delphi::MulDiv(ASize, FOwner ? FOwner->GlyphTolerance() : 110, 100);
    bool nearChosen = false;
    bool largeChosen = false;
    int nearDistance = 0;
    // Variants are visited by ascending advance, so of two near ones at the same distance
    // the smaller stays.
    for (const auto& v : FVariants) {
        const int size = PixelSize(v.Advance, APixelsPerEm);
        if (size < threshold) {
            const int distance = std::abs(size - ASize);
            if (!nearChosen || distance < nearDistance) {
                result = v.Glyph;
                ARealSize = size;
                nearDistance = distance;
                nearChosen = true;
            }
        } else {
            // A variant reaching the threshold clears ANeedAssembly even when a near variant is
            // the one returned. When every variant stays below the threshold, ANeedAssembly stays
            // true, yet the nearest variant is still returned.
            ANeedAssembly = false;
            if (!nearChosen && (!largeChosen || size < ARealSize)) {
                result = v.Glyph;
                ARealSize = size;
                largeChosen = true;
            }
        }
    }
    return result;
}

quint16 TGlyphConstruction::GetGlyphByMinSize(int AMinSize, int APixelsPerEm, bool& ANeedAssembly,
                                              int& ARealSize) const
{
    quint16 result = 0;
    ARealSize = 0;
    for (const auto& v : FVariants) {
        const int size = PixelSize(v.Advance, APixelsPerEm);
        // result 0 stands for none found yet, so the first variant that qualifies is taken and
        // later ones replace it only when strictly smaller.
        if (size >= AMinSize && (result == 0 || size < ARealSize)) {
            result = v.Glyph;
            ARealSize = size;
        }
    }
    ANeedAssembly = result == 0;
    return result;
}

void TGlyphConstruction::GetAssembly(int ADesignSize, int& ARealDesignSize,
                                     std::vector<TGlyphAssemblyPosition>& APositions) const
{
    APositions.clear();
    if (FAssemblyParts.empty())
        return;
    const int minOverlap = FOwner ? FOwner->Variants().MinConnectorOverlap : 0;
    int plainParts = 0;
    int extenders = 0;
    for (const auto& p : FAssemblyParts)
        (p.CanSkipOrRepeat ? extenders : plainParts) += 1;

    // The parts in the font's order with every extender repeated ACopies times.
    std::vector<const TGlyphAssemblyPart*> sequence;
    auto build = [&](int ACopies) {
        sequence.clear();
        for (const auto& p : FAssemblyParts)
            for (int k = 0, n = p.CanSkipOrRepeat ? ACopies : 1; k < n; ++k)
                sequence.push_back(&p);
    };
    auto measure = [&] {
        GlyphAssemblyMeasure m;
        for (size_t i = 0; i < sequence.size(); ++i) {
            m.total += sequence[i]->FullAdvance;
            if (i > 0)
                m.shortest -= LargestConnectorOverlap(*sequence[i - 1], *sequence[i]);
        }
        // An empty sequence has no joints; without the guard, size() - 1 would count one negative
        // joint and lengthen longest.
        const qint64 joints = sequence.empty() ? 0 : qint64(sequence.size()) - 1;
        m.shortest += m.total;
        m.longest = m.total - joints * minOverlap;
        return m;
    };

    int copies = 0;
    build(copies);
    GlyphAssemblyMeasure m = measure();
    std::vector<int> overlaps(sequence.empty() ? 0 : sequence.size() - 1);
    // Even the tightest layout is too long, so every joint takes its largest overlap and the
    // assembly comes out longer than requested.
    if (ADesignSize < m.shortest) {
        for (size_t j = 0; j < overlaps.size(); ++j)
            overlaps[j] = LargestConnectorOverlap(*sequence[j], *sequence[j + 1]);
    } else {
        // Without an extender, or when a pass gains nothing, the loop would never end.
        while (m.longest < ADesignSize && extenders > 0 &&
               plainParts + (copies + 1) * extenders <= MaxAssemblyParts) {
            // Besides the conditions above, the loop stops before the part count would pass
            // MaxAssemblyParts.
            const qint64 before = m.longest;
            build(++copies);
            m = measure();
            // One copy too many: even fully overlapped, the sequence overshoots, so the previous
            // count is restored and the result may fall short of ADesignSize.
            if (m.shortest > ADesignSize) {
                build(--copies);
                m = measure();
                break;
            }
            if (m.longest <= before)
                break;
        }
        overlaps.assign(sequence.empty() ? 0 : sequence.size() - 1, 0);
        // needed is the total overlap to take out across all joints. It is negative when the
        // assembly is still too short; every joint then gets minOverlap, or its largest overlap if
        // that is smaller.
        const qint64 needed = m.total - ADesignSize;
        const qint64 joints = qint64(overlaps.size());
        std::vector<bool> fixed(overlaps.size(), false);
        // Example: three parts of 100 whose joints allow at most 40 and 10, minOverlap 5,
        // ADesignSize 270. needed is 30 and common 15; the second joint is fixed at 10 and the
        // first takes 15. The next pass gives common (30 - 10) / 1 = 20, nothing more is fixed,
        // and overlaps of 20 and 10 give exactly 270.
        qint64 common = joints < 1 ? 0 : std::max<qint64>(minOverlap, needed / joints);
        qint64 fixedSum = 0;
        for (;;) {
            bool fixedAny = false;
            for (size_t j = 0; j < overlaps.size(); ++j) {
                if (fixed[j])
                    continue;
                const int largest = LargestConnectorOverlap(*sequence[j], *sequence[j + 1]);
                // A joint that cannot overlap as much as the current share is pinned at its
                // largest overlap, and its shortfall is spread over the open joints in the next
                // pass.
                if (largest < common) {
                    overlaps[j] = largest;
                    fixed[j] = true;
                    fixedSum += largest;
                    fixedAny = true;
                } else
                    overlaps[j] = int(common);
            }
            const qint64 open = std::count(fixed.begin(), fixed.end(), false);
            if (!fixedAny || open == 0)
                break;
            common = std::max<qint64>(minOverlap, (needed - fixedSum) / open);
        }
    }

    // Each part starts where the previous one starts plus its advance minus their overlap; Delta
    // stays 0.
    APositions.reserve(sequence.size());
    qint64 offset = 0;
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (i > 0)
            offset += sequence[i - 1]->FullAdvance - overlaps[i - 1];
        APositions.push_back({sequence[i]->Glyph, qint32(offset), 0});
    }
    // ARealDesignSize is left as the caller passed it when there are no parts or the sequence is
    // empty.
    if (!sequence.empty())
        ARealDesignSize = int(offset + sequence.back()->FullAdvance);
}
