/*
 * Tests the scc commands of the driver program against a test source control provider. SetUp seeds
 * a registry folder for the provider and creates the local and server folders. Each run passes the
 * registry and, for project commands, both folders on the command line, and returns the exit code
 * and standard output.
 */
#include "SccTestProject.h"

#include "platform/fs/FileSystem.h"
#include "tests/support/RegistrySeed.h"

#include <QFileInfo>
#include <QProcess>

namespace {

struct SccDriverRun
{
    int exitCode = -1;
    QString out;
};

} // namespace

class SccDriver : public SccTestProject
{
protected:
    void SetUp() override
    {
        // The registry is seeded from test data together with the folder of the built test
        // provider, whose full path the providers listing then shows.
        ASSERT_TRUE(CopyRegistrySeed(QStringLiteral(LINGROVE_TEST_DATA "/vcs/registry"), Registry(),
                                     QFileInfo(QStringLiteral(QZTESTSCC)).absolutePath()));
        QDir().mkpath(Local());
        QDir().mkpath(Server());
    }
    QString Registry() const { return m_dir.path() + QStringLiteral("/registry"); }

    SccDriverRun Run(const QStringList& AArguments, bool AProject = true)
    {
        // The command word comes first and the command's own arguments last, after the registry
        // and any project folders.
        QStringList arguments{QStringLiteral("scc"), AArguments.front(), QStringLiteral("--registry"),
                              Registry()};
        if (AProject)
            arguments << QStringLiteral("--server") << Server() << QStringLiteral("--local") << Local();
        arguments << AArguments.mid(1);
        QProcess process;
        process.start(QStringLiteral(VCSDRV), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    }
};

TEST_F(SccDriver, ListsTheRegisteredProvider)
{
    const SccDriverRun run = Run({QStringLiteral("providers")}, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("QZ Test SCC\t%1\n").arg(QStringLiteral(QZTESTSCC)));
}

TEST_F(SccDriver, ChecksOutAndInAndTellsTheStatus)
{
    Write(Server() + QStringLiteral("/a.xml"), "a");
    // Each action command prints result and its outcome. Status prints each name with its flags,
    // or a dash for b.xml, which the server does not hold.
    EXPECT_EQ(Run({QStringLiteral("checkout"), QStringLiteral("a.xml")}).out,
              QStringLiteral("result true\n"));
    EXPECT_EQ(Run({QStringLiteral("status"), QStringLiteral("a.xml"), QStringLiteral("b.xml")}).out,
              QStringLiteral("a.xml sfControlled,sfCheckedOutByCurrentUser\nb.xml -\n"));
    Write(Local() + QStringLiteral("/a.xml"), "edited");
    EXPECT_EQ(Run({QStringLiteral("checkin"), QStringLiteral("a.xml")}).out, QStringLiteral("result true\n"));
    EXPECT_EQ(Read(Server() + QStringLiteral("/a.xml")), "edited");
}

TEST_F(SccDriver, GetOptimizedDeletesTheRemovedReadOnlyFileAndLeavesTheOneOutside)
{
    Write(Outside() + QStringLiteral("/outside.txt"), "keep");
    // Both names carry the same recorded status, yet only the one inside the project folder may be
    // touched.
    WriteState(R"({"status": {"gone.xml": 65, "../outside.txt": 65}})");
    Write(Local() + QStringLiteral("/gone.xml"), "old");
    platform::fs::setReadOnly(Local() + QStringLiteral("/gone.xml"), true);

    const SccDriverRun run = Run({QStringLiteral("get-optimized")});
    // Skipping the outside name makes the run fail with exit 1 and a message naming the full
    // skipped path, while the removed read-only file is still deleted.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral(
                           "result false: Names outside the project folder were skipped: %1/../outside.txt\n")
                           .arg(Local()));
    EXPECT_FALSE(QFileInfo::exists(Local() + QStringLiteral("/gone.xml")));
    EXPECT_EQ(Read(Outside() + QStringLiteral("/outside.txt")), "keep");
}
