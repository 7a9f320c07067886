/*
 * Measures filling a topic-info cache for 20,000 topics. TopicProject reads a generated table of
 * contents into a FakeProjectHost and stores a small topic XML for each ID. It answers the main
 * source's file listing with t1.xml … t20000.xml and registers one topic file entry. Project
 * builds all this once. Each iteration then makes an empty cache and evaluates every topic ID
 * against the host.
 */
#include "TocBenchData.h"
#include "tests/support/FakeProjectHost.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "project/model/QZTocXMLReader.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/xml/QZXMLSource.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTopicCount = 20000;

// For example, 7 gives "t7", matching the "t<ID>" hrefs of the generated table of contents.
QString topicID(int AIndex)
{
    return QStringLiteral("t%1").arg(AIndex);
}

// A project of kTopicCount topic files in one folder entry, each referenced once by the main table of
// contents.
class TopicProject
{
public:
    TopicProject()
    {
        TQZTocXMLReader reader;
        reader.Handler().SetProject(&Host);
        reader.Handler().SetLoadMode(qzlmDefault);
        reader.SetXMLSource(Host.GetTOCXMLSource());
        reader.ParseString(QString::fromUtf8(GenerateTocXml(kTopicCount)));

        // Counting from 1 matches the generated IDs, so each stored topic is referenced once by
        // the table.
        for (int i = 1; i <= kTopicCount; ++i) {
            TopicIDs << topicID(i);
            FileNames << topicID(i) + QStringLiteral(".xml");
            Host.PutTopic(topicID(i),
                          QStringLiteral("<?xml version=\"1.0\"?><topic status=\"Draft\" class=\"c\" "
                                         "lasteditedby=\"ann\"><title>Topic %1</title><keywords>"
                                         "<keyword>k%1</keyword></keywords><body><p>text</p></body>"
                                         "</topic>")
                              .arg(i)
                              .toUtf8());
        }
        TQZXMLSource* source = Host.MainXMLSource();
        // The callback ignores the folder it is asked about and returns the same 20,000 names each
        // time. It captures this, which stays valid because the project is a function-local
        // static.
        source->FileAccess().SetOnFileAccessReadList([this](const QString&, TQZStringList& AList) {
            for (const QString& name : FileNames)
                AList.Add(name);
            return qzrcOk;
        });
        Host.ProjectFileEntries.SetXMLSource(source);
        Host.ProjectFileEntries.SetDAL(&Host);
        Host.ProjectFileEntries.Add(QStringLiteral("topics/*.xml"))->SetFileType(qzpftTopic);
        Host.ProjectFileEntries.GetItem(0)->SetLockRebuildFileList(true);
    }

    FakeProjectHost Host;
    QStringList TopicIDs;
    QStringList FileNames;
};

TopicProject& Project()
{
    static TopicProject project;
    return project;
}

void BM_TopicInfoCacheFill(benchmark::State& state)
{
    TopicProject& project = Project();
    for (auto _ : state) {
        // A new cache each pass keeps earlier evaluations from being reused; only the project is
        // shared.
        TQZTopicInfoCacheList cache;
        cache.AddEvaluatedEntries(project.TopicIDs, &project.Host);
        benchmark::DoNotOptimize(cache.Count());
    }
    state.SetItemsProcessed(state.iterations() * kTopicCount);
}

} // namespace

BENCHMARK(BM_TopicInfoCacheFill)->Unit(benchmark::kMillisecond);
