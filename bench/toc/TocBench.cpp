/*
 * Times reading, writing and the two merge steps of a generated 20,000-entry table of contents.
 * Read parses XML into a FakeProjectHost in a chosen load mode. MergeSetup loads the base file,
 * then the changed file in reread mode, clears the ID sets of the first CopyTOCList entry and adds
 * local children, so the host holds a locally edited table beside a changed one.
 * BM_TocAutoMergeWith merges a copy of the local table with that entry.
 * BM_TocAutoMergeStructureFrom then applies the merged result to a fresh copy. Copies are made and
 * freed with timing paused, so only the merge calls are measured.
 */
#include "TocBenchData.h"
#include "tests/support/FakeProjectHost.h"

#include "project/model/QZTocXMLReader.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodeCount = 20000;

// Generated and converted to a QString on first use only, so the generation never falls inside a
// timed loop after the first call.
const QString& BaseXml()
{
    static const QString xml = QString::fromUtf8(GenerateTocXml(kNodeCount));
    return xml;
}

const QString& ChangedXml()
{
    static const QString xml = QString::fromUtf8(GenerateChangedTocXml(kNodeCount));
    return xml;
}

// The project and load mode are set on the handler before parsing, and the TOC source is taken
// from the same host that receives the entries.
void Read(FakeProjectHost& host, TQZXmlProjectLoadMode mode, const QString& xml)
{
    TQZTocXMLReader reader;
    reader.Handler().SetProject(&host);
    reader.Handler().SetLoadMode(mode);
    reader.SetXMLSource(host.GetTOCXMLSource());
    reader.ParseString(xml);
}

// The local user added a child to every 500th entry since the last save.
void EditLocally(TQZTopicRef& root)
{
    // Parents are the entries 1, 501, 1001 … 19501, forty in all. Each gets a new child at index
    // Count(), that is, after its existing children.
    for (qint64 id = 1; id <= kNodeCount; id += 500) {
        TQZTopicRef* parent = root.FindID(id);
        parent->InsertTopicRef(QByteArray(), parent->Count(), nullptr);
    }
}

void BM_TocRead(benchmark::State& state)
{
    for (auto _ : state) {
        FakeProjectHost host;
        Read(host, qzlmDefault, BaseXml());
        // Reading the count keeps the parsed table observed; the host and everything it read are
        // freed at the end of each iteration.
        benchmark::DoNotOptimize(host.TableOfContents()->Count());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_TocWrite(benchmark::State& state)
{
    FakeProjectHost host;
    Read(host, qzlmDefault, BaseXml());
    TQZXMLSource* main = host.MainXMLSource();
    for (auto _ : state) {
        // The TOC source's writer is cleared, and the main source gets a fresh UTF-8 exporter each
        // pass, so no iteration appends to the previous output.
        host.GetTOCXMLSource()->SetXMLWriter(nullptr);
        main->SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
        main->XMLWriter()->AddHtmlTag(xe::Helpproject, {});
        host.TableOfContents()->FillXmlNode(main, false);
        main->XMLWriter()->CloseHtmlTag(xe::Helpproject);
        benchmark::DoNotOptimize(host.GetTOCXMLSource()->XMLWriter()->AsBytes(false).size());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

struct MergeSetup
{
    MergeSetup()
    {
        Read(host, qzlmDefault, BaseXml());
        // The merges below take the first CopyTOCList entry as the other side of the merge, after
        // the local edits have been made to TableOfContents.
        Read(host, qzlmReread, ChangedXml());
        host.CopyTOCList.front()->ClearIDSets();
        EditLocally(*host.TableOfContents());
    }
    FakeProjectHost host;
};

void BM_TocAutoMergeWith(benchmark::State& state)
{
    MergeSetup setup;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass merges into a new copy with its temp resolve kind set, because the merge
        // changes the tree it is called on.
        std::unique_ptr<TQZTopicRef> temp = setup.host.TableOfContents()->CreateCopy(true, true);
        temp->SetTempResolveKind(qzrkTempTOC);
        state.ResumeTiming();
        temp->AutoMergeWith(setup.host.CopyTOCList.front().get());
        state.PauseTiming();
        // The counter and the freeing of the copy stay outside the timing.
        state.counters["nodes after"] = temp->GetTotalCount();
        temp.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_TocAutoMergeStructureFrom(benchmark::State& state)
{
    MergeSetup setup;
    // The merged temporary is built once before the loop and passed to every iteration as the
    // structure source.
    std::unique_ptr<TQZTopicRef> temp = setup.host.TableOfContents()->CreateCopy(true, true);
    temp->AutoMergeWith(setup.host.CopyTOCList.front().get());
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TQZTopicRef> real = setup.host.TableOfContents()->CreateCopy(true, true);
        // PreserveSourceNames runs on each fresh copy before the timing resumes, so only
        // AutoMergeStructureFrom is measured.
        real->PreserveSourceNames();
        state.ResumeTiming();
        real->AutoMergeStructureFrom(temp.get());
        benchmark::DoNotOptimize(real->Count());
        state.PauseTiming();
        real.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

} // namespace

BENCHMARK(BM_TocRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TocWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TocAutoMergeWith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TocAutoMergeStructureFrom)->Unit(benchmark::kMillisecond);
