// Protection of 100 KB of text by a word list of 5,000 entries, and the caption conversion of
// a 50 KB topic both ways. --write-data=FOLDER leaves the word list and the text there as
// words.txt and text.txt, for a run of grep -F -o -f words.txt text.txt beside them.
#include "MtBenchData.h"

#include "mt/QZProtectedWords.h"
#include "mt/QZXMLCaptionCDataConverter.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

void BM_ProtectGlossaryWords(benchmark::State& state)
{
    const MtBenchData& data = MtBenchData::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProtectGlossaryWords(data.Text, data.Glossary));
    // Bytes are counted as the text's UTF-8 size, computed once after the timed loop.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.Text.toUtf8().size()));
}

void BM_ConvertCaptionToElementText(benchmark::State& state)
{
    const MtBenchData& data = MtBenchData::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TQZXMLCaptionCDataConverter::ConvertCaption(data.Topic, pdCDataToCaption, data.Glossary));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.Topic.toUtf8().size()));
}

void BM_ConvertCaptionToCData(benchmark::State& state)
{
    const MtBenchData& data = MtBenchData::Get();
    // The caption-direction output of the topic is the input of the reverse conversion; an empty
    // optional becomes an empty string and skips the benchmark.
    const QString sent =
        TQZXMLCaptionCDataConverter::ConvertCaption(data.Topic, pdCDataToCaption, data.Glossary)
            .value_or(QString());
    if (sent.isEmpty())
        state.SkipWithError("the topic did not convert");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TQZXMLCaptionCDataConverter::ConvertCaption(sent, pdCaptionToCData, data.Glossary));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sent.toUtf8().size()));
}

BENCHMARK(BM_ProtectGlossaryWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertCaptionToElementText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertCaptionToCData)->Unit(benchmark::kMillisecond);

bool WriteData(const QString& folder)
{
    const MtBenchData& data = MtBenchData::Get();
    QDir().mkpath(folder);
    QFile words(QDir(folder).filePath(QStringLiteral("words.txt")));
    QFile text(QDir(folder).filePath(QStringLiteral("text.txt")));
    // Fails if either file cannot be opened or the word list is written short; the text is written
    // as UTF-8.
    return words.open(QIODevice::WriteOnly) && words.write(data.WordList) == data.WordList.size() &&
           text.open(QIODevice::WriteOnly) && text.write(data.Text.toUtf8()) >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Options with this prefix are handled here and removed, so the benchmark library never sees
    // them as unrecognised arguments.
    constexpr const char* kWriteData = "--write-data=";
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], kWriteData, std::strlen(kWriteData)) != 0) {
            // Other arguments are compacted forward in place; argv[0] stays since kept starts at
            // 1. For prog --write-data=out --benchmark_filter=Protect, argv becomes prog,
            // --benchmark_filter=Protect and argc 2.
            argv[kept++] = argv[index];
            continue;
        }
        // The data is written before any benchmark runs, and a failed write ends the program with
        // 1.
        if (!WriteData(QString::fromLocal8Bit(argv[index] + std::strlen(kWriteData))))
            return 1;
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
