/*
 * Times THTMLParser on a generated help sitemap of about 10 MiB against libxml2's HTML reader on
 * the same bytes. The sitemap is built once on first use, outside the timed loops, and both
 * benchmarks report bytes per second.
 */
#include "formats/HTMLMiniParser.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

namespace {

// A table of contents as help sitemaps hold it, of about ASize bytes: chapters of twenty
// topics, every fifth topic with five subtopics one level deeper.
QByteArray GenerateSitemap(qsizetype ASize)
{
    QByteArray sitemap = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n"
                         "<meta name=\"GENERATOR\" content=\"lingrove\">\n</HEAD><BODY>\n"
                         "<OBJECT type=\"text/site properties\">\n"
                         "\t<param name=\"Window Styles\" value=\"0x800025\">\n</OBJECT>\n<UL>\n";
    // Appends one list item whose object carries a Name and a Local topic path, indented by
    // AIndent.
    const auto entry = [&sitemap](const QByteArray& AIndent, const QByteArray& AName, int ANumber) {
        const QByteArray number = QByteArray::number(ANumber);
        sitemap += AIndent + "<LI> <OBJECT type=\"text/sitemap\">\n" + AIndent +
                   "\t<param name=\"Name\" value=\"" + AName + ' ' + number + "\">\n" + AIndent +
                   "\t<param name=\"Local\" value=\"topics/topic_" + number + ".htm\">\n" + AIndent +
                   "\t</OBJECT>\n";
    };
    int topic = 0;
    // Size is checked only between chapters, so the result overshoots ASize by up to one chapter.
    for (int chapter = 0; sitemap.size() < ASize; ++chapter) {
        entry("\t", "Chapter", chapter);
        sitemap += "\t<UL>\n";
        for (int index = 0; index < 20; ++index) {
            // The topic counter runs across chapters, so every topic number and path is unique;
            // each topic name holds an entity to decode.
            entry("\t\t", "Topic &amp; page", ++topic);
            // Indices 0, 5, 10 and 15 get five subtopics each: 20 topics plus 20 subtopics per
            // chapter.
            if (index % 5 != 0)
                continue;
            sitemap += "\t\t<UL>\n";
            for (int sub = 0; sub < 5; ++sub)
                entry("\t\t\t", "Subtopic", ++topic);
            sitemap += "\t\t</UL>\n";
        }
        sitemap += "\t</UL>\n";
    }
    return sitemap + "</UL>\n</BODY></HTML>\n";
}

const QByteArray& Sitemap()
{
    static const QByteArray sitemap = GenerateSitemap(10 * 1024 * 1024);
    return sitemap;
}

void BM_MiniParserExecute(benchmark::State& state)
{
    const QByteArray& sitemap = Sitemap();
    for (auto _ : state) {
        THTMLParser parser;
        parser.SetCheckDeclaration(false);
        // QByteArray assignment shares the data, so each iteration starts a parse without a 10 MB
        // copy.
        parser.Memory = sitemap;
        parser.Execute();
        benchmark::DoNotOptimize(parser.parsed.size());
    }
    state.SetBytesProcessed(state.iterations() * sitemap.size());
}
BENCHMARK(BM_MiniParserExecute)->Unit(benchmark::kMillisecond);

void BM_MiniParserPeerHtmlReadMemory(benchmark::State& state)
{
    const QByteArray& sitemap = Sitemap();
    for (auto _ : state) {
        // Recovery on, network off and all diagnostics silenced, so libxml2 parses quietly through
        // any malformed markup.
        xmlDoc* doc =
            htmlReadMemory(sitemap.constData(), int(sitemap.size()), nullptr, "UTF-8",
                           HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        benchmark::DoNotOptimize(doc);
        // The document is freed inside the loop, so its teardown is timed along with the parse.
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * sitemap.size());
}
BENCHMARK(BM_MiniParserPeerHtmlReadMemory)->Unit(benchmark::kMillisecond);

} // namespace
