/*
 * Measures the insert-link dialog's topic and anchor lists on a generated folder project, beside
 * sort and grep doing comparable work on the same files. TLinkBenchProject writes the project
 * once, on its first Get call, into a temporary directory: 20,000 topic files, an ID list holding
 * each ID twice, and a 2 MB topic with 5,000 anchors. Each dialog benchmark builds a
 * TLinkBenchDialog, which opens the project read-only through TQZXmlDAL and creates the dialog,
 * times LoadDB or LoadAnchors, then checks the list count after the loop. The sort and grep
 * benchmarks launch one process per iteration with RunPeer. All four use wall-clock time over five
 * repetitions.
 */
#include "editor/dialogs/UInsertLink.h"
#include "platform/registry/Registry.h"
#include "project/store/QZXmlDAL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The link dialog's topic list of a folder project of 20,000 topics (sorted, each ID once)
// beside "sort -fu" of the same IDs, and its anchor list of a 2 MB topic with 5,000 anchors
// beside "grep -o" of the anchor elements, in the same run.

namespace {

constexpr int kTopicCount = 20000;
constexpr int kAnchorCount = 5000;
constexpr qint64 kBigTopicSize = 2 * 1024 * 1024;

// The project is written once per run.
class TLinkBenchProject
{
public:
    // Created on the first call and kept until the program exits, when the QTemporaryDir member
    // removes the whole folder.
    static TLinkBenchProject& Get()
    {
        static TLinkBenchProject project;
        return project;
    }

    QString ProjectFile;
    QString IDList;
    QString BigTopic;

private:
    TLinkBenchProject()
    {
        // The registry folder sits inside the temporary directory, so it is removed with it.
        platform::registry::setRegistryFolder(FFolder.filePath(QStringLiteral("registry")));
        const QDir folder(FFolder.path());
        folder.mkpath(QStringLiteral("topics"));
        folder.mkpath(QStringLiteral("Maps"));
        ProjectFile = folder.filePath(QStringLiteral("bench.qzxp"));
        // The project file pulls in the table of contents through XInclude and declares every XML
        // file under topics as a topic.
        Write(ProjectFile,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpproject "
              "xmlns:xi=\"http://www.w3.org/2001/XInclude\" "
              "version=\"2.2\">\n  <config>\n    <styleclasses>\n      <styleclass name=\"Normal\"/>\n"
              "    </styleclasses>\n  </config>\n  <xi:include parse=\"xml\" "
              "href=\"Maps/table_of_contents.xml\"/>\n"
              "  <project-files>\n    <file href=\"topics\\*.xml\" build=\"ALL\" filetype=\"topic\"/>\n"
              "  </project-files>\n</helpproject>\n");
        Write(folder.filePath(QStringLiteral("Maps/table_of_contents.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map "
              "xmlns:xi=\"http://www.w3.org/2001/XInclude\"/>\n");
        // A fixed seed, so the IDs are the same on every run.
        QRandomGenerator random(52);
        QByteArray ids;
        for (int index = 0; index < kTopicCount; ++index) {
            // When index % 3 is 0 the ID starts with lowercase "topic_", otherwise with "Topic_",
            // so case folding affects the order; the random base-36 part scatters the order and
            // the index suffix keeps every ID distinct, for example index 3 gives
            // topic_<random>_3.
            const QByteArray id = QByteArray(index % 3 ? "Topic_" : "topic_") +
                                  QByteArray::number(random.bounded(1u << 30), 36) + '_' +
                                  QByteArray::number(index);
            ids += id + '\n';
            Write(folder.filePath(QStringLiteral("topics/%1.xml").arg(QString::fromLatin1(id))),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<topic version=\"2\"><title>T</title><body>"
                  "<para>x</para></body></topic>\n");
        }
        // Each ID twice, as lists gathered from several places hold them.
        IDList = folder.filePath(QStringLiteral("ids.txt"));
        // With every line doubled, the -u of "sort -fu" removes half of the 40,000 lines, and -f
        // folds case while comparing.
        Write(IDList, ids + ids);

        QByteArray big = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<topic version=\"2\"><title>Big</title>"
                         "<body>\n";
        // 2,097,152 / 5,000 is 419 in integer division, the exact size of each paragraph.
        const qint64 paraSize = kBigTopicSize / kAnchorCount;
        for (int index = 0; index < kAnchorCount; ++index) {
            QByteArray para =
                "<para styleclass=\"Normal\"><anchor id=\"anchor_" + QByteArray::number(index) + "\"/>Text ";
            // The padding fills each paragraph to 419 bytes after subtracting the 8 bytes of
            // "</para>\n"; for index 0 the 54-byte prefix leaves 357 'w' characters.
            para += QByteArray(paraSize - para.size() - 8, 'w');
            big += para + "</para>\n";
        }
        big += "</body></topic>\n";
        BigTopic = folder.filePath(QStringLiteral("topics/big.xml"));
        Write(BigTopic, big);
    }

    // A file that fails to open is skipped without a report; a short project shows up only through
    // the count checks in BM_LoadDB and BM_LoadAnchors.
    static void Write(const QString& AFile, const QByteArray& AContent)
    {
        QFile file(AFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(AContent);
    }

    // Declared last, yet every member is constructed before the constructor body runs, so the
    // folder already exists when the body first uses it.
    QTemporaryDir FFolder;
};

// The dialog on the generated project, opened read-only once.
struct TLinkBenchDialog
{
    TLinkBenchDialog()
    {
        TQZXmlDAL::Register();
        // Opened is true only for qzrcOk, and the benchmarks skip themselves when it is false.
        Opened = Store.ProjectOpen(TLinkBenchProject::Get().ProjectFile, {qzofReadOnly}, QString()) == qzrcOk;
        Dialog = TFrmInsertLink::CreateWithDAL(nullptr, &Store, QStringLiteral("other"), QString(), nullptr,
                                               nullptr);
        Dialog->cbShowPreview->setChecked(false);
    }
    // The dialog is released before the project is closed, so it never outlives the open store.
    ~TLinkBenchDialog()
    {
        Dialog.reset();
        Store.ProjectClose();
    }

    TQZXmlDAL Store;
    bool Opened = false;
    std::unique_ptr<TFrmInsertLink> Dialog;
};

// Waits without a timeout; a nonzero exit or a failed wait marks the benchmark skipped, and the
// output is read and discarded, so reading it is timed as part of the peer's work.
bool RunPeer(benchmark::State& AState, const QString& AProgram, const QStringList& AArguments)
{
    QProcess peer;
    peer.start(AProgram, AArguments);
    if (!peer.waitForFinished(-1) || peer.exitCode() != 0) {
        // The temporary from qPrintable lives until the end of the statement, which covers the
        // call.
        AState.SkipWithError(qPrintable(AProgram + QStringLiteral(" failed")));
        return false;
    }
    benchmark::DoNotOptimize(peer.readAllStandardOutput());
    return true;
}

void BM_LoadDB(benchmark::State& AState)
{
    TLinkBenchDialog bench;
    if (!bench.Opened) {
        AState.SkipWithError("the project did not open");
        return;
    }
    for (auto _ : AState)
        bench.Dialog->LoadDB(QStringLiteral("(Current)"));
    // The count is checked after the timed loop, so the check itself costs nothing; the list must
    // hold kTopicCount + 1 entries.
    if (bench.Dialog->LbTopicID->count() != kTopicCount + 1)
        AState.SkipWithError("the list lacks topics");
}

void BM_SortFu(benchmark::State& AState)
{
    const TLinkBenchProject& project = TLinkBenchProject::Get();
    for (auto _ : AState) {
        if (!RunPeer(AState, QStringLiteral("sort"), {QStringLiteral("-fu"), project.IDList}))
            return;
    }
}

void BM_LoadAnchors(benchmark::State& AState)
{
    TLinkBenchDialog bench;
    if (!bench.Opened) {
        AState.SkipWithError("the project did not open");
        return;
    }
    // The topic list is loaded once, outside the timing, before the loop loads the anchors of the
    // topic "big".
    bench.Dialog->LoadDB(QStringLiteral("(Current)"));
    for (auto _ : AState)
        bench.Dialog->LoadAnchors(QStringLiteral("big"));
    // The list must hold 5,001 entries for the 5,000 anchors.
    if (bench.Dialog->CbTargetID->count() != kAnchorCount + 1)
        AState.SkipWithError("the list lacks anchors");
}

void BM_GrepAnchors(benchmark::State& AState)
{
    const TLinkBenchProject& project = TLinkBenchProject::Get();
    for (auto _ : AState) {
        // With -o grep prints each match on its own line, so each of the 5,000 anchor elements
        // yields one line.
        if (!RunPeer(AState, QStringLiteral("grep"),
                     {QStringLiteral("-o"), QStringLiteral("<anchor id=\"[^\"]*\"/>"), project.BigTopic}))
            return;
    }
}

} // namespace

// Real time is used because the peers spend their time in child processes and the dialogs in file
// reads, where CPU time of this process would miss most of the work.
BENCHMARK(BM_LoadDB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SortFu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadAnchors)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GrepAnchors)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
