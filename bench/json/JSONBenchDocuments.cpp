/*
 * Builds the JSON test input reproducibly: a fixed-seed Mersenne Twister drives DocumentGenerator,
 * whose Record writes one object with strings, numbers, booleans, null, nested arrays and an
 * object. Generate appends records into one array until it passes 10 MiB, then draws 10,000 more
 * records from the same generator as standalone small documents. Get runs Generate once through a
 * function-local static and hands every caller the same instance. Because the small records follow
 * the large ones in one random stream, their contents depend on how many large records were drawn.
 */
#include "JSONBenchDocuments.h"

#include <random>

namespace {

// The large document stops at the first record that takes it to 10 MiB, so it ends slightly over.
constexpr size_t LargeBytes = 10 * 1024 * 1024;
constexpr int SmallCount = 10000;

class DocumentGenerator
{
public:
    // With a fixed seed mt19937 always gives the same sequence; uniform_int_distribution's mapping
    // can differ between standard libraries, so the documents are fixed for a given library build.
    explicit DocumentGenerator(unsigned seed) : FRandom(seed) {}

    std::string Record(int id)
    {
        std::string out;
        out += "{\"id\":";
        out += std::to_string(id);
        out += ",\"name\":";
        AppendText(out);
        out += ",\"price\":";
        // A price such as 12345.67: the fraction is 10 + Pick(90), from 10 to 99, so it always has
        // two digits.
        out += std::to_string(Pick(100000));
        out += '.';
        out += std::to_string(10 + Pick(90));
        out += ",\"ratio\":";
        // A ratio such as 3.7e-5: one leading digit from 1 to 9, a fraction from 0 to 999 without
        // zero padding, and an exponent from 0 to 19.
        out += std::to_string(1 + Pick(9));
        out += '.';
        out += std::to_string(Pick(1000));
        out += "e-";
        out += std::to_string(Pick(20));
        out += Pick(2) ? ",\"active\":true" : ",\"active\":false";
        out += ",\"note\":null,\"tags\":[";
        // From 0 to 4 tags, so some records carry an empty array.
        const int tagCount = Pick(5);
        for (int i = 0; i < tagCount; ++i) {
            if (i)
                out += ',';
            AppendText(out);
        }
        out += "],\"position\":{\"x\":";
        // x runs from -50000 to 49999, so negative numbers appear as well.
        out += std::to_string(Pick(100000) - 50000);
        out += ",\"y\":";
        out += std::to_string(Pick(100000));
        out += ",\"label\":";
        AppendText(out);
        out += "},\"values\":[";
        // From 3 to 8 values.
        const int valueCount = 3 + Pick(6);
        for (int i = 0; i < valueCount; ++i) {
            if (i)
                out += ',';
            out += std::to_string(Pick(1000000));
        }
        out += "]}";
        return out;
    }

private:
    // A new distribution on each call over the inclusive range 0 to bound - 1.
    int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(FRandom); }

    void AppendText(std::string& out)
    {
        // The entries are written into the output as they stand: some carry JSON escape sequences
        // and some raw multibyte UTF-8, so parsers decode both.
        static const char* const words[] = {"alpha",        "beta",           "gamma",          "caf\\u00e9",
                                            "line\\nbreak", "tab\\t",         "\\\"quoted\\\"", "path\\/to",
                                            "na\xC3\xAFve", "\xE2\x82\xAC 12"};
        out += '"';
        // Each string has 1 to 6 words separated by spaces.
        const int wordCount = 1 + Pick(6);
        for (int i = 0; i < wordCount; ++i) {
            if (i)
                out += ' ';
            out += words[Pick(10)];
        }
        out += '"';
    }

    std::mt19937 FRandom;
};

JSONBenchDocuments Generate()
{
    JSONBenchDocuments documents;
    DocumentGenerator generator(20240305);
    documents.large = "{\"records\":[";
    // Ids count up through the large document; the small documents restart from 0.
    for (int id = 0; documents.large.size() < LargeBytes; ++id) {
        if (id)
            documents.large += ',';
        documents.large += generator.Record(id);
    }
    documents.large += "],\"count\":1}";
    documents.small.reserve(SmallCount);
    for (int id = 0; id < SmallCount; ++id)
        documents.small.push_back(generator.Record(id));
    return documents;
}

} // namespace

const JSONBenchDocuments& JSONBenchDocuments::Get()
{
    static const JSONBenchDocuments documents = Generate();
    return documents;
}
