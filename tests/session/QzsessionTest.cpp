/*
 * Runs the built qzsession tool as a child process and checks its sibling command: an unknown
 * language code must exit with code 2, name the code on standard error, and create no target file.
 */
#include "SessionFixture.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"

#include <QProcess>

namespace {

struct TToolRun
{
    int Code = -1;
    QString Out;
    QString Err;
};

// Starts the executable whose path comes from the QZSESSION build definition, waits up to 120
// seconds, and returns the exit code with both outputs decoded as UTF-8.
TToolRun RunQzsession(const QStringList& AArguments)
{
    QProcess tool;
    tool.start(QStringLiteral(QZSESSION), AArguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace

TEST_F(SessionFixture, QzsessionSiblingNamesAnUnknownLanguageCode)
{
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("sibling/manual_en.qzxp"));

    const TToolRun run =
        RunQzsession({QStringLiteral("sibling"), Project("manual_en"), target, QStringLiteral("xx-yy")});

    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("qzsession: unknown language code \"xx-yy\"\n")))
        << run.Err.toStdString();
    EXPECT_FALSE(platform::fs::exists(target));
}
