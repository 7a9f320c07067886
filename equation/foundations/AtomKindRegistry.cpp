/*
 * Maps each atom kind to its stream tag and to a creator registered at start-up, and holds the
 * shared hooks. Tags sit in a fixed array indexed by kind, so their order must follow the enum.
 */
#include "equation/foundations/AtomKindRegistry.h"

#include "equation/foundations/MathAtom.h"

#include <array>

namespace {

constexpr std::array<const char*, MathAtomKindCount> kAtomKindTags = {
    "atm", "num", "ord", "alp", "plh", "opp", "fun", "fop", "bop", "txt", "spc", "ker",
    "lst", "fen", "frc", "sqr", "bas", "chc", "tog", "rul", "bar", "box", "acc", "sst",
    "set", "scl", "pht", "smh", "vct", "ovl", "rla", "mov", "rbx", "mat",
};

std::array<TMathAtomCreator, MathAtomKindCount>& AtomKindCreators()
{
    // A function-local static is built on first use, so registration works whatever order start-up
    // code runs in.
    static std::array<TMathAtomCreator, MathAtomKindCount> creators;
    return creators;
}

} // namespace

QString MathAtomKindTag(TMathAtomKind AKind)
{
    return AKind < MathAtomKindCount ? QString::fromLatin1(kAtomKindTags[AKind]) : QString();
}

bool FindAtomClass(const QString& ATag, TMathAtomKind& AKind)
{
    for (int kind = 0; kind < MathAtomKindCount; ++kind) {
        // A linear, case-insensitive scan in which the first matching row wins.
        if (ATag.compare(QLatin1String(kAtomKindTags[kind]), Qt::CaseInsensitive) == 0) {
            AKind = TMathAtomKind(kind);
            return true;
        }
    }
    return false;
}

void RegisterMathAtomKind(TMathAtomKind AKind, TMathAtomCreator ACreator)
{
    if (AKind < MathAtomKindCount)
        AtomKindCreators()[AKind] = std::move(ACreator);
}

void UnregisterMathAtomKind(TMathAtomKind AKind)
{
    RegisterMathAtomKind(AKind, nullptr);
}

std::unique_ptr<TMathAtom> CreateMathAtomOfKind(TMathAtomKind AKind)
{
    // Out-of-range kinds and kinds without a creator, including unregistered ones, give null.
    if (AKind >= MathAtomKindCount || !AtomKindCreators()[AKind])
        return nullptr;
    return AtomKindCreators()[AKind]();
}

TMathAtomKindHooks& MathAtomKindHooks()
{
    static TMathAtomKindHooks hooks;
    return hooks;
}
