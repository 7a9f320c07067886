// The per-character LaTeX writer and the command registry beside libxml2's named HTML
// entities over the same text.
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathCommandRegistry.h"
#include "equation/foundations/MathEntities.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <vector>

namespace {

constexpr int characterCount = 100000;

// Greek, arrows, relations, math alphanumerics and ASCII in a fixed mix.
const std::vector<char32_t>& MixedCharacters()
{
    static const std::vector<char32_t> characters = [] {
        const char32_t relations[] = {0x2260, 0x2264, 0x2265, 0x2208, 0x2209,
                                      0x2282, 0x2286, 0x2248, 0x2261, 0x221D};
        const char* const ascii = "x+y=2*(a-b)/c, n<m; {k}";
        std::vector<char32_t> built;
        built.reserve(characterCount);
        for (int i = 0; int(built.size()) < characterCount; ++i) {
            switch (i % 5) {
            case 0:
                built.push_back(0x03B1 + char32_t(i % 25));
                break;
            case 1:
                built.push_back(0x2190 + char32_t(i % 112));
                break;
            case 2:
                built.push_back(relations[i % std::size(relations)]);
                break;
            case 3:
                built.push_back(0x1D400 + char32_t(i % 52));
                break;
            default:
                for (const char* c = ascii; *c && int(built.size()) < characterCount; ++c)
                    built.push_back(char32_t(*c));
            }
        }
        return built;
    }();
    return characters;
}

void RunCharToLatex(benchmark::State& state, TLatexCompartibleMode mode)
{
    const auto& characters = MixedCharacters();
    QStringList packages;
    for (auto _ : state) {
        qsizetype length = 0;
        for (const char32_t code : characters)
            length += CharToLatex(code, GetCharAtomClass(code), mode, packages).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * qint64(characters.size()));
}

void EqTables_CharToLatexNative(benchmark::State& state)
{
    RunCharToLatex(state, lcmNative);
}
BENCHMARK(EqTables_CharToLatexNative)->Unit(benchmark::kMillisecond);

void EqTables_CharToLatexClassic(benchmark::State& state)
{
    RunCharToLatex(state, lcmClassic);
}
BENCHMARK(EqTables_CharToLatexClassic)->Unit(benchmark::kMillisecond);

void EqTables_htmlEncodeEntities(benchmark::State& state)
{
    const auto& characters = MixedCharacters();
    const QByteArray utf8 = QString::fromUcs4(characters.data(), qsizetype(characters.size())).toUtf8();
    std::vector<unsigned char> encoded(std::size_t(utf8.size()) * 12);
    for (auto _ : state) {
        int outLength = int(encoded.size());
        int inLength = int(utf8.size());
        const int result =
            htmlEncodeEntities(encoded.data(), &outLength,
                               reinterpret_cast<const unsigned char*>(utf8.constData()), &inLength, 0);
        if (result != 0 || inLength != utf8.size())
            state.SkipWithError("htmlEncodeEntities stopped early");
        benchmark::DoNotOptimize(outLength);
    }
    state.SetItemsProcessed(state.iterations() * qint64(characters.size()));
}
BENCHMARK(EqTables_htmlEncodeEntities)->Unit(benchmark::kMillisecond);

// Every registered name, then 2,000 names nobody registered.
const QStringList& CommandNames()
{
    static const QStringList names = [] {
        QStringList built;
        for (const TMathFunctionRecord& row : DirectMathFunctionTable())
            built << QString::fromLatin1(row.Name);
        for (const TEntityRecord& row : EntityTable())
            built << QString::fromLatin1(row.Entity);
        for (const TClassEntityRecord& row : ClassEntityTable())
            built << QString::fromLatin1(row.Entity);
        for (const TAccentRecord& row : AccentTable())
            built << QString::fromLatin1(row.Entity);
        for (const TStretchStackRecord& row : StretchStackTable())
            built << QString::fromLatin1(row.Entity);
        for (const TMacroRecord& row : MacroTable())
            built << QString::fromLatin1(row.Name);
        for (const TIgnoredFunction& row : IgnoredFunctionTable())
            built << QString::fromLatin1(row.Name);
        for (int i = 0; i < 2000; ++i)
            built << QStringLiteral("unregistered%1").arg(i);
        return built;
    }();
    return names;
}

void EqTables_FindMathFunction(benchmark::State& state)
{
    const QStringList& names = CommandNames();
    for (auto _ : state) {
        int known = 0;
        for (const QString& name : names) {
            qint32 ordinal = 0;
            known += FindMathFunction(name, ordinal) != mftUnknown;
        }
        benchmark::DoNotOptimize(known);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(EqTables_FindMathFunction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
