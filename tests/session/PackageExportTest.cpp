/*
 * Tests the export of translation packages from a session. ExportTranslationPackage builds a zip,
 * DoExportTempFolder writes the excerpt into a folder, and TranslationPackageName derives the
 * zip's name. The fixture installs PackagePictureLookupHook so pictures resolve from the project's
 * images folder, and clears it in TearDown so later tests don't inherit it. Archives are inspected
 * with the external unzip tool and compared with a golden name list. Reports are checked for the
 * counts of exported entries, and questions and failures are driven through the fixture's
 * QuestionAnswer and Messages and through platform::fs::ScopedFault.
 */
#include "SessionFixture.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/XmlDocument.h"
#include "session/SessionExport.h"

#include <QProcess>

namespace {

QString ReadText(const QString& AFileName)
{
    // An unreadable file yields an empty string, so a missing output fails the comparison instead
    // of crashing.
    return QString::fromUtf8(platform::fs::readFile(AFileName).value_or(QByteArray()));
}

QStringList ConfigChildren(const QString& AProjectFile)
{
    xml::Document project;
    project.load(platform::fs::readFile(AProjectFile).value_or(QByteArray()));
    QStringList names;
    // Lists each config child as "element=name attribute", where a missing attribute gives an
    // empty name, as in "styleclasses=".
    for (const xml::Element* child : project.root()->findElement(u"config")->elements())
        names << child->name() + u'=' + child->attribute(u"name");
    return names;
}

class PackageExport : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Pictures are looked for in the project's "images" folder.
        PackagePictureLookupHook = [](TQZDataAbstractionLayer& ADAL, const QString& AName) {
            const QString file =
                ExtractFilePathEx(ADAL.Project().ProjectFileName()) + QStringLiteral("images/") + AName;
            // An empty result signals that the picture was not found.
            return platform::fs::isFile(file) ? platform::fs::resolvePath(file) : QString();
        };
    }
    void TearDown() override
    {
        PackagePictureLookupHook = nullptr;
        SessionFixture::TearDown();
    }

    void Flag(TCompareNode* ANode)
    {
        // Flags the node on side 1 and fails the test if the session refuses.
        ASSERT_TRUE(Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), ANode, false));
    }

    // The names in the archive, sorted, one a line.
    static QString Listing(const QString& APackage)
    {
        QProcess list;
        // "-Z1" prints one archive entry name per line.
        list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), APackage});
        EXPECT_TRUE(list.waitForFinished());
        QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        names.sort();
        // The trailing newline matches the layout of the golden list file.
        return names.join(u'\n') + u'\n';
    }

    // Scratch output is removed together with the fixture.
    QTemporaryDir Out;
};

} // namespace

TEST_F(PackageExport, DemoTranslationGivesTheGoldenPackageAndLeavesTheProjectFolderAlone)
{
    // A folder of the user's, "~tmpTRA", sits next to the project, and the export must leave its
    // file unchanged.
    const QString userFolder = ExtractFilePathEx(Project("manual_de")) + QStringLiteral("~tmpTRA");
    ASSERT_TRUE(platform::fs::makePath(userFolder));
    ASSERT_TRUE(platform::fs::writeFile(userFolder + QStringLiteral("/keep.txt"), "mine"));
    Open({"manual_en", "manual_de"});
    const QString package = Out.filePath(QStringLiteral("manual_de_TranslationPackage.zip"));

    QString report;
    ASSERT_TRUE(ExportTranslationPackage(Session, 1, package, true, report));

    EXPECT_TRUE(report.startsWith(QStringLiteral("<h2>Create Translation Package</h2>")));
    EXPECT_TRUE(report.contains(QStringLiteral("<p>3 TOC Entries</p><p>2 Topics</p>")));
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), package});
    ASSERT_TRUE(list.waitForFinished());
    QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    EXPECT_EQ(names.join(u'\n') + u'\n',
              ReadText(QStringLiteral(LINGROVE_TEST_DATA "/session/golden/package.list")));
    // "-tqq" tests the archive's integrity quietly; exit code 0 means every entry checks out.
    EXPECT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), package}), 0);
    EXPECT_EQ(ReadText(userFolder + QStringLiteral("/keep.txt")), QStringLiteral("mine"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(PackageExport, FlaggedEntriesPicturesAndAutoIncludedCaptionsMakeTheExcerpt)
{
    // One picture twice, one missing and one whose name part is "..".
    const QString quickstart =
        ExtractFilePathEx(Project("manual_de")) + QStringLiteral("topics/quickstart.xml");
    QString topic = ReadText(quickstart);
    topic.replace(
        QStringLiteral("</body>"),
        QStringLiteral("<para><image src=\"x/toolbar_de.png\"></image><image src=\"missing.png\"></image>"
                       "<image src=\"x/..\"></image></para></body>"));
    ASSERT_TRUE(platform::fs::writeFile(quickstart, topic.toUtf8()));
    Open({"manual_en", "manual_de"});
    Flag(Node(Session.rootTopics, {"topics\\", "quickstart"}));
    Flag(Node(Session.rootTopics, {"topics\\", "intro"}));
    Flag(Node(Session.rootConfig, {"Variables", "PRODUCT"}));
    Flag(Node(Session.rootConfig, {"Strings", "PROJECT", "PROJECT.TITLE"}));
    // An empty string is never exported.
    Flag(Node(Session.rootConfig, {"Strings", "PDF", "PDF.KEYWORDS"}));
    const QString folder = Out.path();

    QStringList report;
    // Writes the excerpt folder without zipping it; true turns on the auto-inclusion of captions.
    ASSERT_TRUE(DoExportTempFolder(Session, *Session.GetDAL(1), 1, folder, true, report));

    const QString text = report.join(QString());
    // Install's and settings' captions come along (1002, 1003, 1005), and those of intro
    // (1001) and quickstart (1004); troubleshooting's (1006) does not.
    EXPECT_TRUE(text.contains(QStringLiteral("<p>5 TOC Entries</p><p>4 Topics</p><p>1 Variables</p>"
                                             "<p>1 Configuration Strings</p><p>2 Images</p>")))
        << text.toStdString();
    // The name part of "x/.." is "..", which is reported as not found.
    EXPECT_TRUE(text.contains(QStringLiteral("<p>Image <b>..</b> not found</p>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<p>Image <b>missing.png</b> not found</p>")));
    // The picture referenced twice is copied once; both counted images land in images/.
    EXPECT_TRUE(platform::fs::isFile(folder + QStringLiteral("/images/toolbar_de.png")));
    EXPECT_TRUE(platform::fs::isFile(folder + QStringLiteral("/images/main_window.png")));
    const QString map = ReadText(folder + QStringLiteral("/maps/table_of_contents.xml"));
    // Quickstart's entry 1004 is in the excerpt map, while troubleshooting's 1006 is not.
    EXPECT_TRUE(map.contains(QStringLiteral("id=\"1004\"")) && !map.contains(QStringLiteral("id=\"1006\"")));
    const QString project = ReadText(folder + QStringLiteral("/manual_de.qzxp"));
    EXPECT_EQ(project.count(QStringLiteral("<file ")), 1);
    EXPECT_TRUE(
        project.contains(QStringLiteral("<variable id=\"PRODUCT\" type=\"text\" translate=\"true\">Harbor "
                                        "Notes</variable>")));
    EXPECT_TRUE(project.contains(QStringLiteral(
        "<config-value name=\"TITLE\" translate=\"true\">Harbor Notes Benutzerhandbuch</config-value>")));
    // The search path is written with translate="false" even though it was not flagged.
    EXPECT_TRUE(project.contains(QStringLiteral(
        "<config-value name=\"searchpath\" translate=\"false\">.\\;.\\Images\\</config-value>")));
    // Config keeps this child order, and only the project group of strings is exported.
    EXPECT_EQ(ConfigChildren(folder + QStringLiteral("/manual_de.qzxp")),
              QStringList({QStringLiteral("styleclasses="), QStringLiteral("variables="),
                           QStringLiteral("config-group=project")}));
}

TEST_F(PackageExport, WithoutAutoIncludeOnlyFlaggedCaptionsGo)
{
    Open({"manual_en", "manual_de"});
    QStringList report;
    ASSERT_TRUE(DoExportTempFolder(Session, *Session.GetDAL(1), 1, Out.path(), false, report));
    // Without auto-inclusion the TOC count drops to 0, while the topic count stays at 2.
    EXPECT_TRUE(report.join(QString()).contains(QStringLiteral("<p>0 TOC Entries</p><p>2 Topics</p>")));
}

TEST_F(PackageExport, AnExistingFileOrAnUnsavedSideStopsTheExportWhenTheUserSaysNo)
{
    Open({"manual_en", "manual_de"});
    const QString package = Out.filePath(QStringLiteral("p.zip"));
    ASSERT_TRUE(platform::fs::writeFile(package, "old"));
    // Answer 2 is given to every question here, and the test expects each one to stop the export.
    QuestionAnswer = 2;
    QString report;

    EXPECT_FALSE(ExportTranslationPackage(Session, 1, package, true, report));
    EXPECT_EQ(Questions.value(0),
              QStringLiteral("The output file \"p.zip\" already exists. Do you want to overwrite it?"));
    // Refusing to overwrite leaves the existing file untouched.
    EXPECT_EQ(ReadText(package), QStringLiteral("old"));

    // Flagging a node leaves side 1 unsaved, which raises the second question.
    Flag(Node(Session.rootTopics, {"topics\\", "intro"}));
    EXPECT_FALSE(ExportTranslationPackage(Session, 1, Out.filePath(QStringLiteral("q.zip")), true, report));
    EXPECT_EQ(
        Questions.value(1),
        QStringLiteral("You must save the project before you can export a translation package. Save now?"));
    // A stopped export leaves the report empty.
    EXPECT_TRUE(report.isEmpty());
}

TEST(PackageName, TheExtensionGivesWayToTheSuffix)
{
    // The extension gives way to the suffix, and a name without one gets the suffix appended. A
    // dot in a folder name does not count as an extension.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("/p/sibling-de.qzxp"), QStringLiteral("/p/sibling-de_TranslationPackage.zip")},
        {QStringLiteral("C:\\p\\manual.qzxz"), QStringLiteral("C:\\p\\manual_TranslationPackage.zip")},
        {QStringLiteral("/p.d/project"), QStringLiteral("/p.d/project_TranslationPackage.zip")},
    };
    for (const auto& [project, package] : cases)
        EXPECT_EQ(TranslationPackageName(project), package);
}

TEST_F(PackageExport, ACompressedTranslationGivesThePackageOfTheFolderOne)
{
    const QString compressed = Out.filePath(QStringLiteral("compressed/manual_de.qzxz"));
    {
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(Project("manual_de"), TQZProjectOpenFlags{qzofReadOnly}, QString()),
                  qzrcOk);
        ASSERT_EQ(store.ProjectSaveAs(compressed, false, qzpftZipBased), qzrcOk);
        store.ProjectClose();
    }
    Session.SetColumnCount(2);
    Session.OpenProject(0, Project("manual_en"), true);
    ASSERT_TRUE(Session.OpenProject(1, compressed, false));
    const QString package = Out.filePath(QStringLiteral("package.zip"));

    QString report;
    ASSERT_TRUE(ExportTranslationPackage(Session, 1, package, true, report))
        << Messages.join(u'\n').toStdString();

    EXPECT_TRUE(report.contains(QStringLiteral("<p>3 TOC Entries</p><p>2 Topics</p>")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Failed to copy topic"))) << report.toStdString();
    // The compressed project must give the same archive list as the folder-based one.
    EXPECT_EQ(Listing(package), ReadText(QStringLiteral(LINGROVE_TEST_DATA "/session/golden/package.list")));
    QProcess project;
    // "-p" writes the project file to stdout so its content can be checked.
    project.start(QStringLiteral("unzip"), {QStringLiteral("-p"), package, QStringLiteral("manual_de.qzxp")});
    ASSERT_TRUE(project.waitForFinished());
    EXPECT_TRUE(project.readAllStandardOutput().contains("<project-files>"));
}

TEST_F(PackageExport, AFailedStepFailsTheExportWithItsReasonAndWritesNoPackage)
{
    Open({"manual_en", "manual_de"});
    const QString project = Project("manual_de");
    const QString folder = Out.filePath(QStringLiteral("content"));
    // Each case names the path to fail, the operation that fails and the first message expected.
    const struct
    {
        QString Path;
        platform::fs::Operation Op;
        QString Message;
    } cases[] = {
        {project, platform::fs::Operation::Read,
         QStringLiteral("Cannot copy project files to folder \"%1\"").arg(folder)},
        {folder + QStringLiteral("/maps/table_of_contents.xml"), platform::fs::Operation::Create,
         QStringLiteral("Cannot write the package file \"maps/table_of_contents.xml\"")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Path.toStdString());
        // Removes the previous case's output, so each case starts without a content folder.
        platform::fs::removeTree(folder);
        Messages.clear();
        // While fault is in scope, the given operation on that path fails.
        const platform::fs::ScopedFault fault(test.Path, test.Op);
        QStringList lines;

        EXPECT_FALSE(DoExportTempFolder(Session, *Session.GetDAL(1), 1, folder, true, lines));
        EXPECT_EQ(Messages.value(0), test.Message);
    }

    // With the project unreadable, the package export fails and must not leave a zip behind.
    const platform::fs::ScopedFault fault(project, platform::fs::Operation::Read);
    const QString package = Out.filePath(QStringLiteral("p.zip"));
    QString report;
    EXPECT_FALSE(ExportTranslationPackage(Session, 1, package, true, report));
    EXPECT_FALSE(platform::fs::exists(package));
    EXPECT_TRUE(report.isEmpty());
}
