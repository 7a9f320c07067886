/*
 * Times reading one project document and a list of topic documents with the xml::Tokenizer and a
 * TQZCustomXMLReader subclass, beside expat, libxml2 SAX and pugixml over the same bytes. Every
 * parse function returns a number that goes to DoNotOptimize, and run reports throughput from the
 * total input size. The tokenizer is timed with and without decoding values. The reader is timed
 * skipping values, decoding them to UTF-16, or keeping them as QStrings.
 */
#include "XmlBenchData.h"

#include "core/delphi/MemoryStream.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/XmlTokenizer.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <pugixml.hpp>

#include "project/xml/QZXmlVocabulary.h"

namespace {

using Inputs = std::vector<QByteArray>;

const Inputs& projectInputs()
{
    // Built once on first use and wrapped in a one-element list, so it goes through the same run
    // as the topic list.
    static const Inputs inputs = {projectDocument()};
    return inputs;
}

qint64 totalSize(const Inputs& inputs)
{
    // Sums the byte sizes; an empty list gives 0.
    qint64 size = 0;
    for (const QByteArray& input : inputs)
        size += input.size();
    return size;
}

// Every iteration parses every input. Bytes processed is iterations times the total size, so 100
// iterations over 2 MB report 200 MB.
template <typename Parse> void run(benchmark::State& state, const Inputs& inputs, Parse parse)
{
    for (auto _ : state) {
        for (const QByteArray& input : inputs)
            benchmark::DoNotOptimize(parse(input));
    }
    state.SetBytesProcessed(state.iterations() * totalSize(inputs));
}

// Reads the decoded units so that no decoding can be left out.
long viewChecksum(QStringView view)
{
    // An empty view gives 0. Otherwise size plus the first and last code units: "ab" gives 2 + 97
    // + 98 = 197.
    return view.isEmpty() ? 0 : view.size() + view.front().unicode() + view.back().unicode();
}

long tokenize(const QByteArray& input)
{
    // Counts the pieces whose element id is not 0.
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    long elements = 0;
    while (tokenizer.next())
        elements += tokenizer.elementID() != 0;
    return elements;
}

// Pieces plus every text and attribute value decoded to UTF-16, as a reader
// looks at them before it keeps any.
long tokenizeAndDecode(const QByteArray& input)
{
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    long checksum = 0;
    while (tokenizer.next()) {
        // Text pieces add their text. Every other piece adds each of its attribute values, taken
        // by index.
        if (tokenizer.kind() == xml::PieceKind::Text) {
            checksum += viewChecksum(tokenizer.textView());
            continue;
        }
        for (int i = 0; i < int(tokenizer.attributes().size()); ++i)
            checksum += viewChecksum(tokenizer.attributeValueView(i));
    }
    return checksum;
}

// What the event-driven reader does with texts and ids besides looking up the
// numbers a reader switches on: nothing, decode them to UTF-16 as a reader that
// looks at them does, or keep each as a QString of its own.
enum class Values
{
    Skipped,
    Decoded,
    Kept
};

// Folds every callback's result into Elements, so nothing the reader produces can be dropped.
// Elements mixes counts and sizes and is only a checksum.
class CountingReader : public TQZCustomXMLReader
{
public:
    explicit CountingReader(Values values) : FValues(values) {}
    long Elements = 0;

protected:
    void HandleTag(xml::Tokenizer& AParser) override
    {
        Elements += AParser.elementID() != 0;
        switch (FValues) {
        case Values::Skipped:
            // Skipped only asks whether an id attribute exists, adding 1 if it does.
            Elements += ExistsAttribute(AParser, xa::Id);
            break;
        case Values::Decoded:
            // A negative index means there is no id, and then nothing is decoded.
            if (const int id = AParser.findAttribute(xa::Id); id >= 0)
                Elements += viewChecksum(AParser.attributeValueView(id));
            break;
        case Values::Kept:
            // Kept builds a QString for the id, with an empty default that adds 0 when the id is
            // absent.
            Elements += RetrieveAttributeValue(AParser, xa::Id, QString()).size();
            break;
        }
    }
    void HandleText(xml::Tokenizer& AParser) override
    {
        switch (FValues) {
        case Values::Skipped:
            // Skipped takes only the size of content(), without asking for textView or text.
            Elements += AParser.content().size();
            break;
        case Values::Decoded:
            Elements += viewChecksum(AParser.textView());
            break;
        case Values::Kept:
            Elements += AParser.text().size();
            break;
        }
    }

private:
    Values FValues;
};

long readEvents(const QByteArray& input, Values values)
{
    // ParseStream reads the input through a memory stream and calls HandleTag and HandleText for
    // each piece. The result is their accumulated sum.
    CountingReader reader(values);
    delphi::TMemoryStream stream(input);
    reader.ParseStream(stream);
    return reader.Elements;
}

long readEventsOnly(const QByteArray& input)
{
    return readEvents(input, Values::Skipped);
}

long readDecoded(const QByteArray& input)
{
    return readEvents(input, Values::Decoded);
}

long readKept(const QByteArray& input)
{
    return readEvents(input, Values::Kept);
}

long parseExpat(const QByteArray& input)
{
    long elements = 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &elements);
    // Captureless lambdas convert to the plain function pointers the C API takes. Only start tags
    // are counted.
    XML_SetElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    XML_Parse(parser, input.constData(), int(input.size()), XML_TRUE);
    XML_ParserFree(parser);
    return elements;
}

long parseLibxml2(const QByteArray& input)
{
    long elements = 0;
    xmlSAXHandler handler{};
    // The SAX2 magic makes libxml2 call the namespace-aware startElementNs handler set below.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = [](void* data, const xmlChar*, const xmlChar*, const xmlChar*, int,
                                const xmlChar**, int, int, const xmlChar**) {
        ++*static_cast<long*>(data);
    };
    handler.characters = [](void*, const xmlChar*, int) {
    };
    // &elements is passed as the user data to every callback.
    xmlSAXUserParseMemory(&handler, &elements, input.constData(), int(input.size()));
    return elements;
}

long parsePugixml(const QByteArray& input)
{
    pugi::xml_document document;
    // pugixml builds the whole document tree. The returned offset only keeps the load from being
    // optimized away.
    const pugi::xml_parse_result result = document.load_buffer(input.constData(), size_t(input.size()));
    return long(result.offset);
}

// Each benchmark passes one input list and one parse function to run.
void BM_ProjectTokenizer(benchmark::State& state)
{
    run(state, projectInputs(), tokenize);
}
void BM_ProjectTokenizerDecoded(benchmark::State& state)
{
    run(state, projectInputs(), tokenizeAndDecode);
}
void BM_ProjectReader(benchmark::State& state)
{
    run(state, projectInputs(), readEventsOnly);
}
void BM_ProjectReaderDecoded(benchmark::State& state)
{
    run(state, projectInputs(), readDecoded);
}
void BM_ProjectReaderStrings(benchmark::State& state)
{
    run(state, projectInputs(), readKept);
}
void BM_ProjectExpat(benchmark::State& state)
{
    run(state, projectInputs(), parseExpat);
}
void BM_ProjectLibxml2Sax(benchmark::State& state)
{
    run(state, projectInputs(), parseLibxml2);
}
void BM_ProjectPugixml(benchmark::State& state)
{
    run(state, projectInputs(), parsePugixml);
}
void BM_TopicsTokenizer(benchmark::State& state)
{
    run(state, topicDocuments(), tokenize);
}
void BM_TopicsTokenizerDecoded(benchmark::State& state)
{
    run(state, topicDocuments(), tokenizeAndDecode);
}
void BM_TopicsReader(benchmark::State& state)
{
    run(state, topicDocuments(), readEventsOnly);
}
void BM_TopicsReaderDecoded(benchmark::State& state)
{
    run(state, topicDocuments(), readDecoded);
}
void BM_TopicsReaderStrings(benchmark::State& state)
{
    run(state, topicDocuments(), readKept);
}
void BM_TopicsExpat(benchmark::State& state)
{
    run(state, topicDocuments(), parseExpat);
}
void BM_TopicsLibxml2Sax(benchmark::State& state)
{
    run(state, topicDocuments(), parseLibxml2);
}
void BM_TopicsPugixml(benchmark::State& state)
{
    run(state, topicDocuments(), parsePugixml);
}

} // namespace

// Every benchmark reports in milliseconds, with project and topic runs in matching order.
BENCHMARK(BM_ProjectTokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectTokenizerDecoded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectReaderDecoded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectReaderStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectLibxml2Sax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsTokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsTokenizerDecoded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsReaderDecoded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsReaderStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsLibxml2Sax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsPugixml)->Unit(benchmark::kMillisecond);

// Defines main for the benchmark program.
BENCHMARK_MAIN();
