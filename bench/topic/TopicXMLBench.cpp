// Reading and writing a generated 5 MB topic (20,000 paragraphs, 2,000 nested list items, 500
// tables of 5 x 5, 5,000 links, 2,000 run styles, 20 pictures of 50 KB) beside pugixml and
// libxml2 parsing and saving the same bytes. The converter knows a new project's style classes,
// as it does in the program, so the topic writes back at about the size it was read.
#include "core/delphi/MemoryStream.h"
#include "project/styles/QZStyleClassCollection.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

namespace {

QByteArray GeneratedTopic()
{
    QByteArray xml =
        "\xEF\xBB\xBF<topic template=\"Default\" version=\"2\">\r\n  <title>Bench</title>\r\n  <body>\r\n";
    const QByteArray picture = QByteArray(50 * 1024, 'x').toBase64();
    int links = 0;
    for (int paragraph = 0; paragraph < 20000; ++paragraph) {
        xml += "    <para styleclass=\"Normal\">Some text of paragraph " + QByteArray::number(paragraph);
        xml += "<text style=\"font-size:" + QByteArray::number(8 + paragraph % 2000 / 100) + "pt; color:#" +
               QByteArray::number(0x100000 + paragraph % 2000, 16) + ";\">styled run</text>";
        if (links < 5000 && paragraph % 4 == 0 && ++links)
            xml += "<link displaytype=\"text\" defaultstyle=\"true\" type=\"topiclink\" href=\"t" +
                   QByteArray::number(paragraph) + "\">a link</link>";
        if (paragraph % 1000 == 0)
            xml += "<embedded-image width=\"10px\" height=\"10px\" spacing=\"0px\" type=\"xsd:base64Binary\" "
                   "objectclass=\"TPNGObject\">" +
                   picture + "</embedded-image>";
        if (paragraph % 40 == 0) {
            xml += "<table rowcount=\"5\" colcount=\"5\">";
            for (int row = 0; row < 5; ++row) {
                xml += "<tr>";
                for (int col = 0; col < 5; ++col)
                    xml += "<td><para styleclass=\"Normal\">cell</para></td>";
                xml += "</tr>";
            }
            xml += "</table>";
        }
        xml += "</para>\r\n";
        if (paragraph % 10 == 0)
            xml += "    <list id=\"0\" type=\"ul\" listtype=\"bullet\" formatstring=\"&#183;\" "
                   "styleclass=\"Normal\">"
                   "<li styleclass=\"Normal\">item</li><list id=\"0\" level=\"1\" type=\"ul\" "
                   "listtype=\"bullet\" "
                   "styleclass=\"Normal\"><li styleclass=\"Normal\">sub</li></list></list>\r\n";
    }
    return xml + "  </body>\r\n</topic>\r\n";
}

const QByteArray& Topic()
{
    static const QByteArray topic = GeneratedTopic();
    return topic;
}

// The style classes of a new project, which the topic's "Normal" refers to.
class ProjectStyles
{
public:
    ProjectStyles()
    {
        FClasses.CreateDefaultStyles(nullptr, nullptr);
        FClasses.RebuildStyleTemplates();
    }
    void Fill(TQZXML& converter) { FClasses.FillStyleListW(converter.NamedStyles, false); }

private:
    TQZStyleClassCollection FClasses;
};

ProjectStyles& Styles()
{
    static ProjectStyles styles;
    return styles;
}

// A position near the end of the topic, where the reader finds the item to select.
int SelectionStart()
{
    return int(Topic().size()) - 1000;
}

void ReadBenchTopic(TQZXML& converter, TQZXmlTopicRecord& record)
{
    Styles().Fill(converter);
    delphi::TMemoryStream input;
    input.WriteBuffer(Topic());
    input.SetPosition(0);
    converter.ReadTopic(&input, QString(), record);
}

// The size written.
qint64 WriteBenchTopic(TQZXML& converter, TQZXmlTopicRecord& record)
{
    delphi::TMemoryStream output;
    converter.OpenUTF8(output);
    converter.WriteTopic(record, QString());
    converter.CloseUTF8();
    return output.Size();
}

void TopicXML_ReadAndWrite(benchmark::State& state)
{
    const bool withSelection = state.range(0) != 0;
    Topic(); // generated before the timing starts
    Styles();
    for (auto _ : state) {
        TQZXML converter;
        TQZTopicDocument text;
        TQZXmlTopicRecord record;
        record.TEXT = &text;
        // The reader finds the item at a position near the end; the writer then counts
        // the characters up to it.
        TQZXmlTopicSelectionRecord selection;
        selection.XMLSelStart = SelectionStart();
        if (withSelection)
            converter.TopicSelectionRec = &selection;
        ReadBenchTopic(converter, record);
        if (withSelection && !selection.RVStartItem) {
            state.SkipWithError("no item near the end of the topic");
            return;
        }
        if (withSelection)
            converter.TopicSelectionRec = &selection;
        benchmark::DoNotOptimize(WriteBenchTopic(converter, record));
    }
    state.SetBytesProcessed(state.iterations() * Topic().size());
}
BENCHMARK(TopicXML_ReadAndWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Writing alone: the topic is read once, and each pass writes it again. With a selection
// record the writer also counts the characters up to an item near the end.
void TopicXML_Write(benchmark::State& state)
{
    const bool withSelection = state.range(0) != 0;
    TQZXML converter;
    TQZTopicDocument text;
    TQZXmlTopicRecord record;
    record.TEXT = &text;
    TQZXmlTopicSelectionRecord found;
    found.XMLSelStart = SelectionStart();
    converter.TopicSelectionRec = &found;
    ReadBenchTopic(converter, record);
    if (withSelection && !found.RVStartItem) {
        state.SkipWithError("no item near the end of the topic");
        return;
    }
    for (auto _ : state) {
        TQZXmlTopicSelectionRecord selection;
        selection.RVStartItem = found.RVStartItem;
        selection.RVEndItem = found.RVStartItem;
        converter.TopicSelectionRec = withSelection ? &selection : nullptr;
        benchmark::DoNotOptimize(WriteBenchTopic(converter, record));
    }
    state.SetBytesProcessed(state.iterations() * Topic().size());
}
BENCHMARK(TopicXML_Write)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading alone, the documents freed again, beside pugixml parsing alone.
void TopicXML_Read(benchmark::State& state)
{
    Topic(); // generated before the timing starts
    Styles();
    for (auto _ : state) {
        TQZXML converter;
        TQZTopicDocument text;
        TQZXmlTopicRecord record;
        record.TEXT = &text;
        ReadBenchTopic(converter, record);
        benchmark::DoNotOptimize(text.RVData().ItemCount());
    }
    state.SetBytesProcessed(state.iterations() * Topic().size());
}
BENCHMARK(TopicXML_Read)->Unit(benchmark::kMillisecond);

void Pugixml_Parse(benchmark::State& state)
{
    Topic(); // generated before the timing starts
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(Topic().constData(), size_t(Topic().size()));
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(state.iterations() * Topic().size());
}
BENCHMARK(Pugixml_Parse)->Unit(benchmark::kMillisecond);

struct StringWriter : pugi::xml_writer
{
    std::string Text;
    void write(const void* data, size_t size) override { Text.append(static_cast<const char*>(data), size); }
};

void Pugixml_ParseAndSave(benchmark::State& state)
{
    Topic(); // generated before the timing starts
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(Topic().constData(), size_t(Topic().size()));
        StringWriter writer;
        document.save(writer);
        benchmark::DoNotOptimize(writer.Text.size());
    }
    state.SetBytesProcessed(state.iterations() * Topic().size());
}
BENCHMARK(Pugixml_ParseAndSave)->Unit(benchmark::kMillisecond);

void Libxml2_ReadAndDump(benchmark::State& state)
{
    Topic(); // generated before the timing starts
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(Topic().constData(), int(Topic().size()), "topic.xml", nullptr, 0);
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpMemory(document, &text, &size);
        benchmark::DoNotOptimize(size);
        xmlFree(text);
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(state.iterations() * Topic().size());
}
BENCHMARK(Libxml2_ReadAndDump)->Unit(benchmark::kMillisecond);

} // namespace
