/*
 * Builds a translation project on disk once, then times three ways of making a package from it.
 * The first is the full ExportTranslationPackage. The second is ZipTempFiles over a folder already
 * filled by DoExportTempFolder. The third is the external zip command run on that same folder.
 * Data() creates the project lazily in a temporary directory that lives until exit. FlaggedSession
 * opens it as project 1 with every topic file flagged, and PackageFolder() makes the package
 * folder once and hands back its path. main registers the XML DAL and installs the picture lookup
 * before any benchmark runs.
 */
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "session/SessionExport.h"
#include "session/SessionModel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Export of a generated translation whose 2,000 topics are all flagged and use 500 pictures
// of 100 KB (about 50 MB), beside zip -qr -1 of the finished package folder.

namespace {

constexpr int kTopics = 2000;
constexpr int kPictures = 500;
// 100 * 1024 = 102,400 bytes per picture; 500 of them give about 51 MB of images.
constexpr int kPictureSize = 100 * 1024;

struct PackageBenchData
{
    QTemporaryDir Root;
    QString Project;
    QString PackageFolder;

    PackageBenchData()
    {
        const QString folder = Root.filePath(QStringLiteral("translation"));
        platform::fs::makePath(folder + QStringLiteral("/topics"));
        platform::fs::makePath(folder + QStringLiteral("/images"));
        platform::fs::makePath(folder + QStringLiteral("/Maps"));
        // A fixed seed gives the same picture bytes on every run, so timings from different runs
        // compare.
        QRandomGenerator random(31);
        for (int index = 0; index < kPictures; ++index) {
            // Qt::Uninitialized skips zero-filling, since the loop below writes every byte.
            QByteArray picture(kPictureSize, Qt::Uninitialized);
            // Half noise, half runs: pictures compress a little, as real ones do.
            for (int byte = 0; byte < kPictureSize; ++byte)
                picture[byte] = char(byte % 2 ? random.bounded(256) : byte / 64);
            platform::fs::writeFile(folder + QStringLiteral("/images/p%1.png").arg(index), picture);
        }
        QString map = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map>\n");
        // Topic i points at picture i % 500, so with 2,000 topics each picture is shared by four
        // topics.
        for (int index = 0; index < kTopics; ++index) {
            platform::fs::writeFile(
                folder + QStringLiteral("/topics/t%1.xml").arg(index),
                QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<topic version=\"2\"><title>Topic %1</title>"
                    "<body><para>Some text to translate, topic %1.</para><para><image src=\"p%2.png\">"
                    "</image></para></body></topic>\n")
                    .arg(index)
                    .arg(index % kPictures)
                    .toUtf8());
            // Map ids start at 10000: topic 7 gets id 10007 and href t7.
            map += QStringLiteral(
                       "<topicref type=\"topic\" id=\"%1\" href=\"t%2\"><caption translate=\"true\">Topic "
                       "%2</caption></topicref>\n")
                       .arg(10000 + index)
                       .arg(index);
        }
        platform::fs::writeFile(folder + QStringLiteral("/Maps/table_of_contents.xml"),
                                (map + QStringLiteral("</map>\n")).toUtf8());
        // The project file sits in the translation folder, so its SEARCHPATH, XInclude and topics
        // wildcard resolve against that folder.
        Project = folder + QStringLiteral("/translation.qzxp");
        platform::fs::writeFile(
            Project,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpproject "
            "xmlns:xi=\"http://www.w3.org/2001/XInclude\" "
            "version=\"2.2\"><config><config-group name=\"PROJECT\"><config-value "
            "name=\"SEARCHPATH\">.\\images\\</config-value></config-group><variables/></config>"
            "<xi:include parse=\"xml\" href=\"Maps/table_of_contents.xml\"/><project-files><file "
            "href=\"topics\\*.xml\" build=\"ALL\" filetype=\"topic\"/></project-files></helpproject>\n");
        // Only the path is set here; the folder itself is filled later by DoExportTempFolder in
        // PackageFolder().
        PackageFolder = Root.filePath(QStringLiteral("package"));
    }
};

PackageBenchData& Data()
{
    // A function-local static, built on first use and destroyed at exit, which removes the
    // QTemporaryDir and everything generated in it.
    static PackageBenchData data;
    return data;
}

// A session over the translation with every topic flagged.
struct FlaggedSession
{
    TSessionModel Session;
    FlaggedSession()
    {
        Session.SetColumnCount(2);
        // The project is opened as number 1, the same index later passed to the export calls and
        // to GetDAL.
        Session.OpenProject(1, Data().Project, true);
        Session.SetTranslateFlag(true, true, 1, TNodeTypes{ntTopicFile}, nullptr, false);
    }
};

void BM_ExportPackage(benchmark::State& state)
{
    // The session is opened and flagged before the loop, so only the export is timed.
    FlaggedSession flagged;
    const QString output = Data().Root.filePath(QStringLiteral("export.zip"));
    for (auto _ : state) {
        // The previous archive is removed so each iteration writes a fresh file rather than
        // updating one.
        platform::fs::removeFile(output);
        QString report;
        if (!ExportTranslationPackage(flagged.Session, 1, output, false, report))
            state.SkipWithError("the export failed");
    }
}

const QString& PackageFolder()
{
    // The static initializer runs the folder export exactly once per process; later calls only
    // return the path.
    static const bool made = [] {
        FlaggedSession flagged;
        QStringList report;
        return DoExportTempFolder(flagged.Session, *flagged.Session.GetDAL(1), 1, Data().PackageFolder, false,
                                  report);
    }();
    (void)made;
    return Data().PackageFolder;
}

void BM_ZipTempFiles(benchmark::State& state)
{
    const QString output = Data().Root.filePath(QStringLiteral("ours.zip"));
    // Called before the loop so the one-time export is not counted in the first timed iteration.
    PackageFolder();
    for (auto _ : state) {
        platform::fs::removeFile(output);
        if (!ZipTempFiles(PackageFolder(), output))
            state.SkipWithError("zipping failed");
    }
}

void BM_ZipCommand(benchmark::State& state)
{
    const QString output = Data().Root.filePath(QStringLiteral("zip.zip"));
    PackageFolder();
    for (auto _ : state) {
        platform::fs::removeFile(output);
        QProcess zip;
        zip.setWorkingDirectory(PackageFolder());
        // -q quiet, -r recursive, -1 fastest compression; archiving "." from inside the folder
        // keeps entry paths relative.
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-qr"), QStringLiteral("-1"), output, QStringLiteral(".")});
        // waitForFinished(-1) waits with no timeout; a failed start, crash or nonzero exit marks
        // the run as errored.
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
}

// Wall-clock time is used because much of the work is disk I/O and, for the zip command, a child
// process.
BENCHMARK(BM_ExportPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZipTempFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TQZXmlDAL::Register();
    // Picture names resolve to the images folder beside the project file; a missing file yields an
    // empty string.
    PackagePictureLookupHook = [](TQZDataAbstractionLayer& ADAL, const QString& AName) {
        const QString file =
            ExtractFilePathEx(ADAL.Project().ProjectFileName()) + QStringLiteral("images/") + AName;
        return platform::fs::isFile(file) ? file : QString();
    };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
