/*
 * Times three ways of reading the same generated help page of 1 or 2 MB: TQZRVImporter filling a
 * topic document, libxml2's htmlReadMemory building a tree, and QTextDocument::setHtml. Each page
 * is generated on the first call of Page for its size, outside the timed loop, and cached for
 * every later benchmark. Each benchmark takes the page size in megabytes as its argument and
 * reports bytes processed, so the throughputs compare directly.
 */
#include "topic/QZRVImporter.h"
#include "topic/QZTopicDocument.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

namespace {

// A help page of about Size bytes: headings, paragraphs of 2,000 classes, lists, tables
// and links split over several runs (5,000 per megabyte).
QByteArray GeneratePage(int size)
{
    QByteArray page = "<html><head><title>Generated</title><style>\n";
    // 2,000 style rules, one per paragraph class; for example cls 1 gets color #100025 (0x100000 +
    // 37) and margin-left 1px, and margins repeat every 40 classes.
    for (int cls = 0; cls < 2000; ++cls)
        page += "p.c" + QByteArray::number(cls) + " { color: #" +
                QByteArray::number(0x100000 + cls * 37, 16) +
                "; margin-left: " + QByteArray::number(cls % 40) + "px }\n";
    page += "</style></head><body>\n";
    // At least 1, so the link cap below is 5,000 links for the 1 MB page and 10,000 for the 2 MB
    // page.
    const int megabytes = std::max(1, size / (1024 * 1024));
    int link = 0;
    // The size check runs only between blocks, so the page overshoots the requested size by up to
    // one block plus the closing tags.
    for (int block = 0; page.size() < size; ++block) {
        const QByteArray n = QByteArray::number(block);
        page += "<h2 class=\"h\">Section " + n + "</h2>\n";
        for (int para = 0; para < 4; ++para) {
            // Paragraph classes cycle through all 2,000 rules; block 500 wraps back to class c0.
            page += "<p class=\"c" + QByteArray::number((block * 4 + para) % 2000) + "\">Text of paragraph " +
                    n + " with <b>bold</b> and <i>italic</i> words";
            if (link < 5000 * megabytes) {
                page += ", and <a href=\"topic" + QByteArray::number(link) +
                        ".htm#a\">a <b>split</b> <span>link</span></a>";
                ++link;
            }
            page += ".</p>\n";
        }
        page += "<ul><li>one</li><li>two<ul><li>nested</li></ul></li></ul>\n";
        // A table in every third block, starting with block 0.
        if (block % 3 == 0)
            page += "<table border=\"1\"><tr><td>a" + n +
                    "</td><td colspan=\"2\">b</td></tr><tr><td>c</td><td>d</td>"
                    "<td bgcolor=\"#eeeeee\">e</td></tr></table>\n";
    }
    return page + "</body></html>\n";
}

const QByteArray& Page(int megabytes)
{
    // One slot per megabyte count, so the argument must lie between 0 and 2; the registered
    // arguments are 1 and 2.
    static QByteArray pages[3];
    QByteArray& page = pages[megabytes];
    // An empty slot means the page for this size has not been generated yet.
    if (page.isEmpty())
        page = GeneratePage(megabytes * 1024 * 1024);
    return page;
}

void HtmlImport_TQZRVImporter(benchmark::State& state)
{
    const QByteArray& page = Page(int(state.range(0)));
    for (auto _ : state) {
        // A fresh importer and document on each iteration, so their construction and destruction
        // are part of the time.
        TQZRVImporter importer(nullptr);
        importer.HTML().LoadFromMemory(page);
        TQZTopicDocument document;
        importer.HTMLtoRVF(document);
        benchmark::DoNotOptimize(document.RVData().ItemCount());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(HtmlImport_TQZRVImporter)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void HtmlImport_htmlReadMemory(benchmark::State& state)
{
    const QByteArray& page = Page(int(state.range(0)));
    for (auto _ : state) {
        xmlDoc* doc =
            htmlReadMemory(page.constData(), int(page.size()), nullptr, "UTF-8",
                           HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        benchmark::DoNotOptimize(doc);
        // The tree is freed inside the loop, so freeing it is timed too.
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(HtmlImport_htmlReadMemory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void HtmlImport_QTextDocumentSetHtml(benchmark::State& state)
{
    // setHtml takes a QString, so the page is decoded once, before timing.
    const QString page = QString::fromUtf8(Page(int(state.range(0))));
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(page);
        benchmark::DoNotOptimize(document.blockCount());
    }
    // The page is all ASCII, so its length in UTF-16 units equals the byte count the other two
    // benchmarks report.
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(HtmlImport_QTextDocumentSetHtml)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
