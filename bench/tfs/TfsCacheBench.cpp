// The ".filecache" of 50,000 items: written and read by the file collection, beside
// xmllint --stream --noout reading the same file.
#include "vcs/tfs/QZTFSFileCollection.h"

#include "core/delphi/DateTime.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 50000;

// Each item's name, local paths and hash derive from i. Versions cycle 100–106, and every fifth
// item gets change 2.
void FillCollection(TQZTFSFileCollection& AFiles)
{
    const delphi::TDateTime checkIn = delphi::EncodeDateTime(2024, 3, 1, 10, 20, 30, 0);
    for (int i = 0; i < kItems; ++i) {
        // For example, i = 12345 gives "$/Docs/Topics/folder45/topic12345.xml".
        const QString name = QStringLiteral("$/Docs/Topics/folder%1/topic%2.xml").arg(i % 100).arg(i);
        TQZTFSFileItem& item = *AFiles.Add(name);
        item.FileItemType = fitFile;
        item.ItemID = i + 1;
        item.ServerLocalItem =
            QStringLiteral("/home/user/Docs/Topics/folder%1/topic%2.xml").arg(i % 100).arg(i);
        item.TargetLocalItem = item.ServerLocalItem;
        item.VersionLocal = item.VersionServer = 100 + i % 7;
        item.VersionServerDate = item.CheckInDate = checkIn;
        item.SetChangeEx(i % 5 == 0 ? 2 : 0);
        item.IsLatest = true;
        item.Encoding = 65001;
        item.HashValue = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
        item.TargetServerItem = item.SourceServerItem = name;
        item.LocalChangedDate = checkIn + 1.5;
    }
}

// One cache file shared by the three benchmarks.
const QString& CacheFile()
{
    // The static folder lives until exit. The lambda runs once, writing the cache on the first
    // call, which both reading benchmarks make before their timed loops.
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString name = dir.filePath(QStringLiteral(".filecache"));
        TQZTFSFileCollection files(QStringLiteral("$/Docs"));
        FillCollection(files);
        files.SaveFileStateToXml(name);
        return name;
    }();
    return file;
}

void SaveFileStateToXml(benchmark::State& AState)
{
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    FillCollection(files);
    QTemporaryDir dir;
    // A separate folder, so the save benchmark overwrites its own file each pass and never the one
    // the readers share.
    const QString name = dir.filePath(QStringLiteral(".filecache"));
    for (auto _ : AState)
        files.SaveFileStateToXml(name);
    AState.counters["items"] = files.Count();
}
BENCHMARK(SaveFileStateToXml)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadFileStateFromXml(benchmark::State& AState)
{
    const QString& name = CacheFile();
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    // The same collection is read into on every pass; the items counter shows the count after the
    // last read.
    for (auto _ : AState)
        files.ReadFileStateFromXml(name, true);
    AState.counters["items"] = files.Count();
}
BENCHMARK(ReadFileStateFromXml)->Unit(benchmark::kMillisecond)->UseRealTime();

void XmllintStream(benchmark::State& AState)
{
    const QString& name = CacheFile();
    for (auto _ : AState) {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"),
                      {QStringLiteral("--stream"), QStringLiteral("--noout"), name});
        // Waits up to 60 seconds. A timeout or a nonzero exit code marks the run as failed.
        if (!xmllint.waitForFinished(60000) || xmllint.exitCode() != 0)
            AState.SkipWithError("xmllint failed");
    }
}
BENCHMARK(XmllintStream)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
