/*
 * Runs "qzsession translate" as a child process against a fake service, "mtdrv serve". The tests
 * show that the service upper-cases each text it receives. Serve starts the service and waits for
 * the port file it writes. The helpers then start the tool with the key in LINGROVE_DEEPL_KEY. The
 * results are checked from the tool's output line, from topic files on disk, and by reopening the
 * projects. TearDown stops the service before the session fixture is torn down.
 */
#include "SessionFixture.h"

#include "platform/fs/FileSystem.h"
#include "tests/support/FileTree.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace {

struct TTranslateRun
{
    int Code = -1;
    QString Out;
    QString Err;
};

// "qzsession translate" with the key given, against "mtdrv serve" when one runs.
class QzsessionTranslate : public SessionFixture
{
protected:
    // Terminates the service only if it was started and is still running, and waits up to 10
    // seconds so it does not outlive the test.
    void TearDown() override
    {
        if (FService.state() != QProcess::NotRunning) {
            FService.terminate();
            FService.waitForFinished(10000);
        }
        SessionFixture::TearDown();
    }

    // The fake service's address; empty when it did not start.
    QString Serve()
    {
        // The service writes its port to this file. Polling every 20 ms stops when the file
        // appears, after 10 seconds, or when the service exits. With no port, an empty string is
        // returned, which the tests assert against.
        const QString portFile = FWork.filePath(QStringLiteral("port"));
        FService.start(QStringLiteral(MTDRV),
                       {QStringLiteral("serve"), QStringLiteral("--port-file"), portFile});
        QElapsedTimer waited;
        waited.start();
        while (!platform::fs::exists(portFile) && waited.elapsed() < 10000 &&
               FService.state() != QProcess::NotRunning)
            QThread::msleep(20);
        const QByteArray port = platform::fs::readFile(portFile).value_or(QByteArray()).trimmed();
        return port.isEmpty() ? QString() : QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port);
    }

    TTranslateRun Translate(const QStringList& AArguments, const QString& AKey = QStringLiteral("k"))
    {
        return TranslateProjects(Project("manual_en"), Project("manual_de"), AArguments, AKey);
    }

    TTranslateRun TranslateProjects(const QString& AMaster, const QString& ATranslation,
                                    const QStringList& AArguments, const QString& AKey = QStringLiteral("k"))
    {
        QProcess tool;
        // The key is set in a copy of the system environment. An empty key still sets the
        // variable; the missing-key case expects that to be refused.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LINGROVE_DEEPL_KEY"), AKey);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(QZSESSION),
                   QStringList({QStringLiteral("translate"), AMaster, ATranslation}) + AArguments);
        EXPECT_TRUE(tool.waitForFinished(120000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    QString WorkPath(const QString& AName) const { return FWork.filePath(AName); }

    QByteArray TopicFile(const QString& AName) const
    {
        // Reads a translation topic straight from the demo folder on disk; an unreadable file
        // gives an empty array.
        return platform::fs::readFile(Demo.Folder() + QStringLiteral("/manual_de/topics/") + AName +
                                      QStringLiteral(".xml"))
            .value_or(QByteArray());
    }

private:
    QProcess FService;
    QTemporaryDir FWork;
};

// The entry kinds whose text the first test checks in the tree; topics are checked through their
// files instead.
bool IsBatchEntry(TNodeType AKind)
{
    return AKind == ntTocItem || AKind == ntBuildItem || AKind == ntVariableItem || AKind == ntStringItem;
}

} // namespace

TEST_F(QzsessionTranslate, UpperCasesEveryTranslatableEntryAndLeavesProtectedAndAbsentOnesAlone)
{
    const QByteArray intro = TopicFile(QStringLiteral("intro"));
    const QString base = Serve();
    ASSERT_FALSE(base.isEmpty());

    const TTranslateRun run = Translate({QStringLiteral("--target"), QStringLiteral("EN"),
                                         QStringLiteral("--base"), base, QStringLiteral("--all")});

    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    // The tool prints one summary line with its request, entry, topic and failure counts.
    EXPECT_EQ(run.Out, QStringLiteral("requests 10, entries 36, topics 8, failed 0\n"));
    TSessionModel reopened;
    reopened.SetColumnCount(2);
    reopened.OpenProject(0, Project("manual_en"), true);
    reopened.OpenProject(1, Project("manual_de"), true);
    int checked = 0;
    for (const TCompareNode* node = reopened.Tree().First(); node; node = reopened.Tree().Next(node)) {
        const TTreeData& data = node->Data;
        // Only entries that are present in the translation and not complete are expected to
        // change; these are the 36 entries the summary counts.
        if (!IsBatchEntry(data.NodeType) || !data.Present(1) || data.Complete[1])
            continue;
        EXPECT_EQ(data.Datastring[1], data.Datastring[1].toUpper()) << data.ID.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 36);
    // The protected TOC entry 1001 and the intro topic are unchanged, the settings topic's title
    // is upper-cased, and whatsnew is still absent from the translation.
    EXPECT_EQ(reopened.GetNodeID(reopened.rootTOC, QStringLiteral("1001"), 1)->Data.Caption[1],
              QStringLiteral("Willkommen"));
    EXPECT_EQ(TopicFile(QStringLiteral("intro")), intro);
    EXPECT_TRUE(TopicFile(QStringLiteral("settings")).contains("<title>EINSTELLUNGEN</title>"));
    EXPECT_EQ(reopened.FindTopicFile(QStringLiteral("whatsnew"), 1)->Data.Present(1), false);
}

TEST_F(QzsessionTranslate, RemoveFlagsClearsTheMarkOfTranslatedEntriesOnly)
{
    const QString base = Serve();
    ASSERT_FALSE(base.isEmpty());

    // Of the two ids, only settings is translated, so the summary counts one topic. intro stays
    // complete, and install, which was not asked for, keeps its Translate flag.
    const TTranslateRun run = Translate({QStringLiteral("--target"), QStringLiteral("EN"),
                                         QStringLiteral("--base"), base, QStringLiteral("--ids"),
                                         QStringLiteral("settings,intro"), QStringLiteral("--remove-flags")});

    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, QStringLiteral("requests 1, entries 0, topics 1, failed 0\n"));
    Open({"manual_en", "manual_de"});
    EXPECT_FALSE(Node(Session.rootTopics, {"topics\\", "settings"})->Data.Translate[1]);
    EXPECT_TRUE(Node(Session.rootTopics, {"topics\\", "install"})->Data.Translate[1]);
    EXPECT_TRUE(Node(Session.rootTopics, {"topics\\", "intro"})->Data.Complete[1]);
}

TEST_F(QzsessionTranslate, BadArgumentsAndAMissingKeyAreRefusedBeforeAnythingChanges)
{
    const QByteArray settings = TopicFile(QStringLiteral("settings"));
    const struct
    {
        QStringList Arguments;
        const char* Key;
        const char* Error;
    } cases[] = {
        {{}, "k", "qzsession: translate needs a master, a translation and --target <code>"},
        {{"--target", "EN", "--all", "--ids", "settings"},
         "k",
         "takes at most one of --all, --section and --ids"},
        {{"--target", "EN", "--section", "styles"},
         "k",
         "qzsession: --section is one of toc, topics, config\n"},
        {{"--target", "EN", "--ids", "settings,nowhere"}, "k", "qzsession: no entry nowhere\n"},
        {{"--target", "EN"},
         "",
         "qzsession: no DeepL key; set LINGROVE_DEEPL_KEY or store one as DeepL.apikey\n"},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.Error);
        const TTranslateRun run = Translate(check.Arguments, QString::fromLatin1(check.Key));

        EXPECT_EQ(run.Code, 2);
        EXPECT_TRUE(run.Err.contains(QString::fromLatin1(check.Error))) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    EXPECT_EQ(TopicFile(QStringLiteral("settings")), settings);
}

TEST_F(QzsessionTranslate, KeywordsAndTheDescriptionAreTranslatedWhileAKeywordsAndVariablesKeepTheirText)
{
    const QString fixture = QStringLiteral(LINGROVE_TEST_DATA "/session/translate");
    // The fixture pair is copied into the work folder so the tool changes the copy, not the test
    // data.
    ASSERT_TRUE(CopyTree(fixture, WorkPath(QStringLiteral("pair"))));
    const QString base = Serve();
    ASSERT_FALSE(base.isEmpty());

    const TTranslateRun run =
        TranslateProjects(WorkPath(QStringLiteral("pair/master/master.qzxp")),
                          WorkPath(QStringLiteral("pair/translation/translation.qzxp")),
                          {QStringLiteral("--target"), QStringLiteral("EN"), QStringLiteral("--base"), base,
                           QStringLiteral("--section"), QStringLiteral("topics")});

    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, QStringLiteral("requests 1, entries 0, topics 1, failed 0\n"));
    // The translated topic must match the expected file byte for byte.
    EXPECT_EQ(platform::fs::readFile(WorkPath(QStringLiteral("pair/translation/topics/about.xml"))),
              platform::fs::readFile(fixture + QStringLiteral("/about.expected.xml")));
}
