#include "platform/registry/Registry.h"
#include "project/store/QZXmlDAL.h"
#include "session/BulkTranslation.h"
#include "session/SessionModel.h"
#include "tests/support/GeneratedTranslation.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The bulk translation of a whole generated translation (2,000 captions, 500 variables, 300
// topics of 20 KB) with a translator that hands every text back as it came, so that no
// network is measured: batches, topic preparation out and back, parsing, writing through the
// store and the final re-read. The peer is xmllint checking the same 300 topics twice, as
// the run parses each topic and its translation once.

namespace {

constexpr int kCaptions = 2000;
constexpr int kVariables = 500;
constexpr int kTopics = 300;
constexpr int kTopicBytes = 20 * 1024;
// A batch goes out once it holds 51 entries.
constexpr int kBatchEntries = 51;

struct TBenchTranslation
{
    QTemporaryDir Folder;
    bool Written = false;

    QString Master() const { return Folder.filePath(QStringLiteral("master/project.qzxp")); }
    QString Translation() const { return Folder.filePath(QStringLiteral("translation/project.qzxp")); }

    static TBenchTranslation& Get()
    {
        static TBenchTranslation translation;
        if (!translation.Written)
            translation.Written = TGeneratedTranslation{kCaptions, kVariables, kTopics, kTopicBytes}.WriteTo(
                translation.Folder.path());
        return translation;
    }
};

int BatchRequests(int AEntries)
{
    return (AEntries + kBatchEntries - 1) / kBatchEntries;
}

// The requests the run must make: the captions come first in the tree, the first topic
// sends what is left of them, every topic goes alone, and the variables and config strings
// of the last section follow in batches of their own.
int ExpectedRequests(const std::vector<TCompareNode*>& AWorkList)
{
    int strings = 0;
    for (const TCompareNode* node : AWorkList)
        strings += node->Data.NodeType == ntStringItem ? 1 : 0;
    return BatchRequests(kCaptions) + kTopics + BatchRequests(kVariables + strings);
}

void BM_BulkTranslateEcho(benchmark::State& state)
{
    const TBenchTranslation& translation = TBenchTranslation::Get();
    if (!translation.Written) {
        state.SkipWithError("the generated translation could not be written");
        return;
    }
    const TBulkTranslateCall echo = [](const QString& ASource, bool) {
        return TBulkTranslateReply{true, 0, ASource, QString()};
    };
    for (auto _ : state) {
        state.PauseTiming();
        TSessionModel session;
        session.SetColumnCount(2);
        session.SetIsUpdating(true);
        if (!session.OpenProject(0, translation.Master(), true) ||
            !session.OpenProject(1, translation.Translation(), false)) {
            state.SkipWithError("a project did not open");
            return;
        }
        session.SetIsUpdating(false);
        session.DoCompareTree(nullptr);
        const std::vector<TCompareNode*> work = BulkTranslateWorkList(session, {}, true, false);
        const int expected = ExpectedRequests(work);
        state.ResumeTiming();

        const TBulkTranslateCounts counts = BulkTranslate(session, work, false, echo);

        state.PauseTiming();
        if (counts.Requests != expected || counts.Topics != kTopics || counts.Failed != 0) {
            state.SkipWithError("the run did not make the expected batch requests");
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}

void BM_XmllintTopicsTwice(benchmark::State& state)
{
    const TBenchTranslation& translation = TBenchTranslation::Get();
    QStringList arguments = {QStringLiteral("--noout")};
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 0; index < kTopics; ++index)
            arguments << translation.Folder.filePath(QStringLiteral("translation/topics/t%1.xml").arg(index));
    }
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("xmllint"), arguments) != 0) {
            state.SkipWithError("xmllint failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}

} // namespace

BENCHMARK(BM_BulkTranslateEcho)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmllintTopicsTwice)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    platform::registry::setRegistryFolder(home.filePath(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(home.filePath(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
