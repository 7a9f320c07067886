/*
 * Covers the registry of worker classes by TFS version, change requests, the project collection,
 * workspace working folders and workspace names. The factory returns the first registered class
 * for a version, and when none fits it names the version with two decimals. A connector whose
 * version has no class gets no worker. A project's file list then fails with the connector's
 * error, and the workspace query fails too. The last test registers FakeTfsWorker with the
 * process-wide factory for its duration and downloads the files the fake lists through a project.
 */
#include "vcs/tfs/QZTFSProjects.h"
#include "vcs/tfs/QZTFSRecords.h"
#include "vcs/tfs/QZTFSWorkspace.h"
#include "vcs/tfs/QZTFSWorkspaceName.h"

#include "FakeTfsWorker.h"

#include "project/styles/TextHashCI.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Registers the fake worker with the process-wide factory for one test.
class RegisteredFakeWorker
{
public:
    // Adding in the constructor and removing in the destructor puts the shared factory back as it
    // was for later tests, even when an assertion ends this test early.
    RegisteredFakeWorker() { TFSWorkerFactory().AddClass(WorkerClassOf<FakeTfsWorker>()); }
    ~RegisteredFakeWorker() { TFSWorkerFactory().RemoveClass(WorkerClassOf<FakeTfsWorker>()); }
};

// Returns the message of the QZTFSException that CreateWorker throws, or an empty string when it
// creates a worker.
QString FactoryError(const TQZTFSWorkerFactory& AFactory, double AVersion)
{
    try {
        AFactory.CreateWorker(AVersion, nullptr);
    } catch (const QZTFSException& E) {
        return E.Message();
    }
    return QString();
}

} // namespace

TEST(TfsWorkerFactory, FindsTheFirstClassOfAVersionOrNamesTheVersion)
{
    TQZTFSWorkerFactory factory;
    // An empty factory fails, and 7.0 is printed as "7.00".
    EXPECT_EQ(FactoryError(factory, 7.0),
              QStringLiteral("There is no worker class registered for TFS Version 7.00"));

    factory.AddClass(WorkerClassOf<FakeTfsWorker>());
    factory.AddClass(WorkerClassOf<OtherTfsWorker>());
    // Adding a class that is already present keeps only one copy, as the later RemoveClass shows.
    factory.AddClass(WorkerClassOf<FakeTfsWorker>());
    ASSERT_NE(factory.FindWorkerClass(5.0), nullptr);
    // Two classes handle 5.0 here, and the first one added wins.
    EXPECT_EQ(*factory.FindWorkerClass(5.0), WorkerClassOf<FakeTfsWorker>());
    factory.RemoveClass(WorkerClassOf<FakeTfsWorker>());
    EXPECT_EQ(*factory.FindWorkerClass(5.0), WorkerClassOf<OtherTfsWorker>())
        << "the duplicate was never kept";
    // No class handles 5.5, which is printed as "5.50".
    EXPECT_EQ(FactoryError(factory, 5.5),
              QStringLiteral("There is no worker class registered for TFS Version 5.50"));
}

TEST(TfsWorkerFactory, TheProgramsConnectorGetsNoWorker)
{
    FakeTfsConnector connector;
    connector.SetTFSVersion(5.0);
    // No class is registered in this test. The connector therefore has no worker, stays
    // unconnected and keeps the factory's message as its error.
    EXPECT_EQ(connector.GetTFSWorker(), nullptr);
    EXPECT_FALSE(connector.Connected());
    EXPECT_EQ(connector.ErrorHandler().ExceptionText,
              QStringLiteral("There is no worker class registered for TFS Version 5.00"));

    TQZTFSProjectItem* project = connector.Projects().Add(QStringLiteral("Docs"));
    EXPECT_FALSE(project->LoadFileList());
    // The project reports the connector's error rather than one of its own.
    EXPECT_EQ(project->ErrorHandler().ExceptionText, connector.ErrorHandler().ExceptionText);
    EXPECT_FALSE(connector.Workspace().QueryWorkspace());
}

TEST(TfsRecords, AChangeRequestNamesWhatChanged)
{
    TQZTFSChangeRequest request;
    // Setting the value the request already holds (0, as Clear leaves it) does not mark the field
    // modified.
    request.SetEncoding(0);
    EXPECT_TRUE(request.Modified().IsEmpty());
    request.SetEncoding(65001);
    request.ItemSpec().SetItem(QStringLiteral("$/Docs/a.xml"));
    request.VersionSpec().SetKind(vsLatest);
    // Each setter, including those on the nested ItemSpec and VersionSpec, marks its own field.
    EXPECT_EQ(request.Modified(),
              TQZTFSChangeRequestModifications({crnEncoding, crnItemSpec, crnVersionSpec}));
    // Clear resets both the values and the set of modified fields.
    request.Clear();
    EXPECT_TRUE(request.Modified().IsEmpty());
    EXPECT_EQ(request.Encoding(), 0);
    EXPECT_EQ(request.ItemSpec().Item(), QString());
}

TEST(TfsProjects, ProjectsByNameAndTheActiveOne)
{
    FakeTfsConnector connector;
    TQZTFSProjectCollection& projects = connector.Projects();
    TQZTFSProjectItem* docs = projects.Add(QStringLiteral("Docs"));
    // Adding an existing name returns the existing project.
    EXPECT_EQ(projects.Add(QStringLiteral("Docs")), docs);
    EXPECT_EQ(projects.FindItem(QStringLiteral("docs")), docs);
    EXPECT_EQ(docs->ProjectIdentifier(), QStringLiteral("$/Docs"));
    EXPECT_EQ(docs->Files().RootName(), QStringLiteral("$/Docs"));
    EXPECT_EQ(docs->Files().Connector(), &connector);
    docs->SetName(QStringLiteral("Manual"));
    // Renaming a project moves its file collection's root to "$/" plus the new name.
    EXPECT_EQ(docs->Files().RootName(), QStringLiteral("$/Manual"));

    projects.Add(QStringLiteral("alpha"));
    QStringList names{QStringLiteral("old")};
    // FillList replaces the list's old contents and sorts without regard to case. "alpha" comes
    // before "Manual", though "M" sorts before "a" by character code.
    projects.FillList(names);
    EXPECT_EQ(names, QStringList({QStringLiteral("alpha"), QStringLiteral("Manual")}));

    // The active project is chosen by a name matched without case.
    projects.SetActiveProjectName(QStringLiteral("MANUAL"));
    EXPECT_EQ(projects.ActiveProject(), docs);
    projects.RemoveItem(QStringLiteral("Manual"));
    // Removing the active project clears both the pointer and the name.
    EXPECT_EQ(projects.ActiveProject(), nullptr);
    EXPECT_EQ(projects.ActiveProjectName(), QString());
    projects.SetActiveProjectName(QStringLiteral("missing"));
    EXPECT_EQ(projects.ActiveProject(), nullptr);
}

TEST(TfsProjects, WorkingFolders)
{
    FakeTfsConnector connector;
    TQZTFSWorkspace& workspace = connector.Workspace();
    workspace.AddLocalFolder(QStringLiteral("$/A"), QStringLiteral("/w/a"), wftMap);
    workspace.AddLocalFolder(QStringLiteral("$/B"), QStringLiteral("/w/b"), wftMap);
    workspace.AddLocalFolder(QStringLiteral("$/C"), QStringLiteral("/w/c"), wftCloak);
    // This matches the second folder's server item and local path apart from case, so it is not
    // added and three folders remain.
    workspace.AddLocalFolder(QStringLiteral("$/b"), QStringLiteral("/W/B"), wftMap);
    ASSERT_EQ(workspace.Folders.size(), 3u);
    // The lookup ignores case and also finds cloaked folders.
    EXPECT_TRUE(workspace.ExistsLocalFolder(QStringLiteral("/W/C")));
    workspace.RemoveLocalFolder(QStringLiteral("$/B"), QStringLiteral("/w/b"));
    ASSERT_EQ(workspace.Folders.size(), 2u);
    EXPECT_EQ(workspace.Folders[0].ServerItem, QStringLiteral("$/A"));
    EXPECT_EQ(workspace.Folders[1].ServerItem, QStringLiteral("$/C"));
    // SetLocalFolder replaces all mappings with this single one.
    workspace.SetLocalFolder(QStringLiteral("$/D"), QStringLiteral("/w/d"));
    ASSERT_EQ(workspace.Folders.size(), 1u);
    // Removes every folder with this local path, matched without case.
    workspace.RemoveAllLocalFolder(QStringLiteral("/w/D"));
    EXPECT_TRUE(workspace.Folders.empty());
}

TEST(TfsProjects, WorkspaceNames)
{
    struct Case
    {
        QString Predefined, Computer, PostCode, Name;
    };
    // Without a predefined name, the name is "QZ_" plus the computer name, followed by "." and the
    // post code when one is given. A predefined name is used as it stands.
    const Case cases[] = {
        {QString(), QStringLiteral("PC1"), QStringLiteral("123"), QStringLiteral("QZ_PC1.123")},
        {QStringLiteral("Proj"), QStringLiteral("PC1"), QStringLiteral("123"), QStringLiteral("Proj")},
        {QString(), QStringLiteral("PC1"), QString(), QStringLiteral("QZ_PC1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFSWorkspaceName(c.Predefined, c.Computer, c.PostCode), c.Name);
    // The code is the decimal text of a case-free hash of the workspace name, a dot and the local
    // path.
    EXPECT_EQ(TFSUniqueWorkspaceCode(QStringLiteral("QZ_PC1"), QStringLiteral("/home/a/Docs")),
              QString::number(TextHashCI(QStringLiteral("qz_pc1./HOME/A/DOCS"))));
    // The code the bound project's settings hold.
    EXPECT_EQ(TFSUniqueWorkspaceCode(QStringLiteral("QZ_PC1"), QStringLiteral("@DIR@")),
              QStringLiteral("3832889419"));
}

TEST(TfsProjects, GetLatestVersionSavesTheWorkersFilesUnderTheirNames)
{
    RegisteredFakeWorker registered;
    // Files is a static member shared by every FakeTfsWorker the factory creates. The third entry
    // points above the target folder.
    FakeTfsWorker::Files = {{QStringLiteral("Topics/a.xml"), QStringLiteral("sfid=1")},
                            {QStringLiteral("b.xml"), QStringLiteral("sfid=2")},
                            {QStringLiteral("../evil.xml"), QStringLiteral("sfid=2")}};
    FakeTfsConnector connector;
    connector.SetTFSVersion(5.0);
    // "sfid=1" answers with packed data and "sfid=2" with raw bytes, so both download paths are
    // exercised.
    connector.Answers.insert(QStringLiteral("sfid=1"), kGZipHello);
    connector.Answers.insert(QStringLiteral("sfid=2"), "raw");
    TQZTFSProjectItem* docs = connector.Projects().Add(QStringLiteral("Docs"));
    QTemporaryDir dir;

    // Names are given relative to the project, and the saved files keep that layout below the
    // target folder.
    ASSERT_TRUE(
        docs->GetLatestVersion({QStringLiteral("Topics/a.xml"), QStringLiteral("b.xml")}, dir.path(), {}))
        << docs->ErrorHandler().ExceptionText.toStdString();
    QFile a(dir.filePath(QStringLiteral("Topics/a.xml")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "hello");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.xml"))));
    EXPECT_EQ(docs->Files().Count(), 0) << "the files load into a collection of their own";

    // From the target folder "out", ../evil.xml would resolve to evil.xml in the temporary folder.
    // The check below requires that file not to exist.
    EXPECT_FALSE(
        docs->GetLatestVersion({QStringLiteral("../evil.xml")}, dir.filePath(QStringLiteral("out")), {}));
    EXPECT_TRUE(docs->ErrorHandler().ExceptionText.contains(QStringLiteral("lies outside")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.xml"))));

    // A name the fake worker does not list fails with the worker's TF14019 text.
    EXPECT_FALSE(docs->GetLatestVersion({QStringLiteral("missing.xml")}, dir.path(), {}));
    EXPECT_EQ(docs->ErrorHandler().ExceptionText,
              QStringLiteral("TF14019: The item missing.xml could not be found."));
}
