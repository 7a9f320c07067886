// The CHM reader as the link dialogs use it (open, list the topic pages, read the contents)
// beside chmlib's own enumeration of the same file, as its enum_chmLib does it. The help file
// of 20,000 topics is compiled once by chmcmd.

#include "formats/CHMReader.h"
#include "formats/CHMSitemaps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chm_lib.h>
#include <cstdio>
#include <libxml/HTMLparser.h>
#include <optional>

namespace {

// File names carry five digits, so the count must stay below 100000.
constexpr int kChmBenchTopics = 20000;

// The compiled file, made on first use; empty when chmcmd failed.
const QString& ChmBenchFile()
{
    // Static, so the folder and the compiled file last until the process ends and are shared by
    // all benchmarks. The lambda runs once, and a failure is kept as an empty string that makes
    // every benchmark skip.
    static QTemporaryDir folder;
    static const QString compiled = [] {
        const QDir root(folder.path());
        root.mkpath(QStringLiteral("topics"));
        // contents becomes the HHC table of contents with one sitemap object per topic. project
        // becomes the HHP file that names it and lists every page under [FILES].
        QByteArray contents = "<html><body><ul>\n";
        QByteArray project = "[OPTIONS]\nCompiled file=big.chm\nContents file=toc.hhc\n"
                             "Default topic=topics/t00000.htm\nTitle=Big\n\n[FILES]\n";
        for (int topic = 0; topic < kChmBenchTopics; ++topic) {
            // Example: topic 42 gives the number 00042 and the path topics/t00042.htm.
            const QByteArray number = QByteArray::number(topic).rightJustified(5, '0');
            const QByteArray path = "topics/t" + number + ".htm";
            QFile page(root.filePath(QString::fromLatin1(path)));
            if (!page.open(QIODevice::WriteOnly))
                return QString();
            page.write("<html><head><title>Topic " + number + "</title></head><body><p>Topic " + number +
                       "</p></body></html>");
            contents += "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Topic " + number +
                        "\"><param name=\"Local\" value=\"" + path + "\"></object>\n";
            project += path + '\n';
        }
        contents += "</ul></body></html>\n";
        for (const auto& [name, bytes] : {std::pair{"toc.hhc", contents}, std::pair{"big.hhp", project}}) {
            QFile file(root.filePath(QLatin1String(name)));
            // A short write counts as a failure, just as an open error does.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return QString();
        }
        QProcess compiler;
        compiler.setWorkingDirectory(root.path());
        compiler.setProcessChannelMode(QProcess::MergedChannels);
        // chmcmd runs in the folder so the relative paths in big.hhp resolve; merged channels give
        // one output stream.
        compiler.start(QStringLiteral("chmcmd"), {QStringLiteral("big.hhp")});
        // The compile gets up to 300000 ms, five minutes; a timeout or a nonzero exit leaves the
        // file name empty.
        if (!compiler.waitForFinished(300000) || compiler.exitCode() != 0)
            return QString();
        return root.filePath(QStringLiteral("big.chm"));
    }();
    return compiled;
}

void BM_ChmReaderOpenFilterContents(benchmark::State& state)
{
    const QString& file = ChmBenchFile();
    if (file.isEmpty()) {
        state.SkipWithError("chmcmd could not compile the help file");
        return;
    }
    qsizetype lines = 0;
    // Each iteration opens, lists, reads and closes a fresh reader, so the cost of opening is
    // timed too.
    for (auto _ : state) {
        TCHMReader reader;
        if (!reader.OpenFile(file)) {
            state.SkipWithError("the reader cannot open the help file");
            return;
        }
        delphi::TStringList topics;
        reader.FilterFiles(QStringLiteral(".html;.htm"), topics);
        const std::unique_ptr<TAnsiStringList> contents = reader.GetHHC(QStringLiteral("toc.hhc"), false);
        // The counter keeps the last iteration's total of topic pages plus contents lines.
        lines = topics.Count() + contents->Count();
        reader.CloseFile();
    }
    state.counters["lines"] = double(lines);
}
// Three repetitions, reported only as aggregates.
BENCHMARK(BM_ChmReaderOpenFilterContents)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

// The sitemap as chmlib reads it: open, find, decompress; the reader cannot do less.
std::optional<QByteArray> ChmLibReadSitemap(const QByteArray& AFile)
{
    // Returns nullopt both when the file does not open and when /toc.hhc is not found in it.
    chmFile* opened = chm_open(AFile.constData());
    if (!opened)
        return std::nullopt;
    chmUnitInfo unit{};
    std::optional<QByteArray> sitemap;
    if (chm_resolve_object(opened, "/toc.hhc", &unit) == CHM_RESOLVE_SUCCESS) {
        // The buffer is sized to the object's length and filled in one call from offset 0.
        sitemap = QByteArray(qsizetype(unit.length), Qt::Uninitialized);
        chm_retrieve_object(opened, &unit, reinterpret_cast<unsigned char*>(sitemap->data()), 0, unit.length);
    }
    // Closed on both paths, whether or not the sitemap was found.
    chm_close(opened);
    return sitemap;
}

void BM_ChmLibReadSitemap(benchmark::State& state)
{
    const QString& file = ChmBenchFile();
    if (file.isEmpty()) {
        state.SkipWithError("chmcmd could not compile the help file");
        return;
    }
    // The name is encoded once outside the loop, so only the chmlib work is timed.
    const QByteArray name = QFile::encodeName(file);
    for (auto _ : state) {
        const std::optional<QByteArray> sitemap = ChmLibReadSitemap(name);
        if (!sitemap) {
            state.SkipWithError("chmlib cannot read the sitemap");
            return;
        }
        // Keeps the compiler from dropping the read result.
        benchmark::DoNotOptimize(sitemap->constData());
    }
}
BENCHMARK(BM_ChmLibReadSitemap)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

// The contents lines made from sitemap bytes already read, beside libxml2's parse of the
// same bytes into a tree.
void BM_ChmSitemapContents(benchmark::State& state)
{
    const QString& file = ChmBenchFile();
    // The sitemap is read before the loop, so only the parse is timed; an empty file name skips
    // the read.
    const std::optional<QByteArray> sitemap =
        file.isEmpty() ? std::nullopt : ChmLibReadSitemap(QFile::encodeName(file));
    if (!sitemap) {
        state.SkipWithError("no sitemap to read");
        return;
    }
    qsizetype lines = 0;
    for (auto _ : state) {
        TAnsiStringList contents;
        formats::parseChmContentsSitemap(*sitemap, formats::ChmContentsContext(), contents);
        lines = contents.Count();
    }
    state.counters["lines"] = double(lines);
    // Bytes processed, the sitemap size times the iterations, give a throughput figure.
    state.SetBytesProcessed(state.iterations() * sitemap->size());
}
BENCHMARK(BM_ChmSitemapContents)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

void BM_ChmSitemapPeerHtmlReadMemory(benchmark::State& state)
{
    const QString& file = ChmBenchFile();
    const std::optional<QByteArray> sitemap =
        file.isEmpty() ? std::nullopt : ChmLibReadSitemap(QFile::encodeName(file));
    if (!sitemap) {
        state.SkipWithError("no sitemap to read");
        return;
    }
    for (auto _ : state) {
        // RECOVER tolerates loose HTML, NONET forbids network loads, and NOERROR and NOWARNING
        // silence diagnostics.
        xmlDoc* doc =
            htmlReadMemory(sitemap->constData(), int(sitemap->size()), nullptr, "UTF-8",
                           HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        benchmark::DoNotOptimize(doc);
        // Each tree is freed inside the loop, so freeing is timed along with the parse and memory
        // does not grow.
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * sitemap->size());
}
BENCHMARK(BM_ChmSitemapPeerHtmlReadMemory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

// The listing part alone, the work that chmlib's enumeration does too.
void BM_ChmReaderOpenFilter(benchmark::State& state)
{
    const QString& file = ChmBenchFile();
    if (file.isEmpty()) {
        state.SkipWithError("chmcmd could not compile the help file");
        return;
    }
    int topics = 0;
    for (auto _ : state) {
        TCHMReader reader;
        if (!reader.OpenFile(file)) {
            state.SkipWithError("the reader cannot open the help file");
            return;
        }
        delphi::TStringList pages;
        // Here the counter is the value FilterFiles returns.
        topics = reader.FilterFiles(QStringLiteral(".html;.htm"), pages);
        reader.CloseFile();
    }
    state.counters["lines"] = double(topics);
}
BENCHMARK(BM_ChmReaderOpenFilter)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

// Scratch space for the enumeration callback: a line buffer reused for each object, plus running
// totals of bytes and lines.
struct ChmEnumLines
{
    char line[1024];
    std::size_t bytes = 0;
    std::size_t count = 0;
};

// One line per object as enum_chmLib prints it, written to memory instead of the terminal.
int ChmEnumLine(chmFile*, chmUnitInfo* unit, void* context)
{
    auto* lines = static_cast<ChmEnumLines*>(context);
    const char* type = (unit->flags & CHM_ENUMERATE_DIRS) ? "dir" : "file";
    // snprintf returns the untruncated length, so bytes counts the full line even when the buffer
    // cuts it; a negative error result adds nothing.
    const int written =
        std::snprintf(lines->line, sizeof lines->line, "   %1d %8d %8d   %s\t\t%s\n", int(unit->space),
                      int(unit->start), int(unit->length), type, unit->path);
    lines->bytes += std::size_t(written > 0 ? written : 0);
    ++lines->count;
    // Returning continue makes chmlib visit every object.
    return CHM_ENUMERATOR_CONTINUE;
}

void BM_ChmLibEnumerate(benchmark::State& state)
{
    const QString& file = ChmBenchFile();
    if (file.isEmpty()) {
        state.SkipWithError("chmcmd could not compile the help file");
        return;
    }
    const QByteArray name = QFile::encodeName(file);
    std::size_t count = 0;
    for (auto _ : state) {
        chmFile* opened = chm_open(name.constData());
        if (!opened) {
            state.SkipWithError("chmlib cannot open the help file");
            return;
        }
        ChmEnumLines lines;
        // CHM_ENUMERATE_ALL visits every object in the file, not just the topic pages.
        chm_enumerate(opened, CHM_ENUMERATE_ALL, ChmEnumLine, &lines);
        benchmark::DoNotOptimize(lines.bytes);
        count = lines.count;
        chm_close(opened);
    }
    // The counter is the object count of the last iteration.
    state.counters["lines"] = double(count);
}
BENCHMARK(BM_ChmLibEnumerate)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

} // namespace
