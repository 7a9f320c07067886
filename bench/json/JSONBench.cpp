// Parses and writes the same documents with our JSON library, RapidJSON, nlohmann-json and
// QJsonDocument. Our parser reads UTF-16 text (the form the program holds); the "Utf8"
// variant includes the decoding from UTF-8 for a like-for-like comparison.
#include "JSONBenchDocuments.h"

#include "core/json/ObjectJSON.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// All documents come from one shared instance, generated on the first call.
const std::string& Large()
{
    return JSONBenchDocuments::Get().large;
}

const std::vector<std::string>& Small()
{
    return JSONBenchDocuments::Get().small;
}

// Summed again on every call; only the byte counters use it, after timing.
size_t SmallBytes()
{
    size_t total = 0;
    for (const std::string& document : Small())
        total += document.size();
    return total;
}

// Either one parse of the large document or one parse of each small document per iteration;
// parseOne gets the UTF-8 text unchanged.
template <class ParseOne> void ParseAll(benchmark::State& state, bool large, ParseOne parseOne)
{
    for (auto _ : state) {
        if (large) {
            parseOne(Large());
        } else {
            for (const std::string& document : Small())
                parseOne(document);
        }
    }
    // Bytes processed are always the UTF-8 input size, the same figure for every library, so the
    // MB/s columns are comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(large ? Large().size() : SmallBytes()));
}

template <class Prepare, class WriteOne>
void WriteAll(benchmark::State& state, bool large, Prepare prepare, WriteOne writeOne)
{
    // The element type is whatever prepare returns, so each library keeps its own tree type; all
    // parsing happens here, before the timed loop, so only writing is measured.
    std::vector<decltype(prepare(std::string()))> parsed;
    if (large)
        parsed.push_back(prepare(Large()));
    else
        for (const std::string& document : Small())
            parsed.push_back(prepare(document));
    for (auto _ : state)
        for (auto& document : parsed)
            writeOne(document);
    // This counts the input bytes, not the length of the written output.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(large ? Large().size() : SmallBytes()));
}

// Decoding to QString is done once here, outside any timing.
std::vector<QString> ToQStrings(bool large)
{
    std::vector<QString> texts;
    if (large)
        texts.push_back(QString::fromStdString(Large()));
    else
        for (const std::string& document : Small())
            texts.push_back(QString::fromStdString(document));
    return texts;
}

// UTF-8 decoding is excluded, yet bytes are still counted in UTF-8, so this result and
// Lingrove_ParseUtf8 differ only by the decoding cost.
void Lingrove_Parse(benchmark::State& state)
{
    const bool large = state.range(0) != 0;
    const std::vector<QString> texts = ToQStrings(large);
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(ParseJSON(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(large ? Large().size() : SmallBytes()));
}

void Lingrove_ParseUtf8(benchmark::State& state)
{
    ParseAll(state, state.range(0) != 0, [](const std::string& text) {
        // Here the QString conversion runs inside the timed loop, once per document.
        benchmark::DoNotOptimize(ParseJSON(QString::fromStdString(text)));
    });
}

void Lingrove_Write(benchmark::State& state)
{
    WriteAll(
        state, state.range(0) != 0,
        [](const std::string& text) { return ParseJSON(QString::fromStdString(text)); },
        [](const IJSONObject& value) { benchmark::DoNotOptimize(value->AsJSON()); });
}

void RapidJSON_Parse(benchmark::State& state)
{
    ParseAll(state, state.range(0) != 0, [](const std::string& text) {
        rapidjson::Document document;
        // A new document per call, so its allocation is part of the parse time; the length is
        // passed explicitly rather than found from a terminator.
        document.Parse(text.c_str(), text.size());
        // The parse-error flag stands as the result, so the parse cannot be discarded.
        benchmark::DoNotOptimize(document.HasParseError());
    });
}

void RapidJSON_Write(benchmark::State& state)
{
    WriteAll(
        state, state.range(0) != 0,
        [](const std::string& text) {
            // Each document is parsed once before timing and kept through a shared_ptr, which the
            // write lambda dereferences.
            auto document = std::make_shared<rapidjson::Document>();
            document->Parse(text.c_str(), text.size());
            return document;
        },
        [](const std::shared_ptr<rapidjson::Document>& document) {
            // A fresh buffer and writer for each document, so buffer growth is timed.
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            document->Accept(writer);
            benchmark::DoNotOptimize(buffer.GetString());
        });
}

void Nlohmann_Parse(benchmark::State& state)
{
    ParseAll(state, state.range(0) != 0,
             [](const std::string& text) { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
}

void Nlohmann_Write(benchmark::State& state)
{
    WriteAll(
        state, state.range(0) != 0, [](const std::string& text) { return nlohmann::json::parse(text); },
        [](const nlohmann::json& document) { benchmark::DoNotOptimize(document.dump()); });
}

void QJsonDocument_Parse(benchmark::State& state)
{
    ParseAll(state, state.range(0) != 0, [](const std::string& text) {
        // fromRawData wraps the std::string's bytes without copying them, so no copy is timed
        // alongside the parse.
        benchmark::DoNotOptimize(
            QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), qsizetype(text.size()))));
    });
}

void QJsonDocument_Write(benchmark::State& state)
{
    WriteAll(
        state, state.range(0) != 0,
        [](const std::string& text) { return QJsonDocument::fromJson(QByteArray::fromStdString(text)); },
        [](const QJsonDocument& document) {
            // Compact output writes no indentation or line breaks.
            benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
        });
}

// Argument 1 is the large document, 0 the 10,000 small ones.
BENCHMARK(Lingrove_Parse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Lingrove_ParseUtf8)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJSON_Parse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_Parse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(QJsonDocument_Parse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// The writers are registered after all the parsers, so they run and report after them.
BENCHMARK(Lingrove_Write)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJSON_Write)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_Write)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(QJsonDocument_Write)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

// BENCHMARK_MAIN supplies main, which parses benchmark flags and runs every registered benchmark
// in registration order.
BENCHMARK_MAIN();
