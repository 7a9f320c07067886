/*
 * Tests creating a language sibling: a copy of a master help project for another language, written
 * to a target path. The Sibling fixture fixes the master "manual_en" and a target that
 * SiblingTargetFile derives for "de-de". The tests check which files are copied and which are left
 * out, what the sibling's admin keys record, and that the project kind follows the target's
 * extension. They also check that each refusal or failure leaves a message in Messages, and that
 * ReadSiblingMaster reports an outdated XML structure until TIDYXML is present. Session, from
 * SessionFixture, opens master and sibling side by side to inspect the result.
 */
#include "SessionFixture.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "session/SessionSibling.h"

namespace {

// Language identifiers passed as the source and target language of a sibling.
constexpr quint32 kEnglish = 1033;
constexpr quint32 kGerman = 1031;

class Sibling : public SessionFixture
{
protected:
    QString Master() const { return Project("manual_en"); }
    QString MasterFolder() const { return ExtractFilePathEx(Master()); }
    // The target for "de-de", for example "…/manual_en_DE-DE/manual_en.qzxp": a new folder named
    // after the master plus the upper-cased language, and the master's file name.
    QString Target() const { return SiblingTargetFile(Master(), QStringLiteral("de-de")); }
};

} // namespace

TEST_F(Sibling, GermanSiblingLandsBesideTheMasterWithItsLanguageAndWithoutLocksOrVersionControl)
{
    // A lock file and a .git folder are planted in the master, so the test can check that the copy
    // leaves them out.
    ASSERT_TRUE(platform::fs::writeFile(MasterFolder() + QStringLiteral("topics/intro.xml.lck"), "lock"));
    ASSERT_TRUE(platform::fs::makePath(MasterFolder() + QStringLiteral(".git")));
    ASSERT_TRUE(platform::fs::writeFile(MasterFolder() + QStringLiteral(".git/config"), "x"));
    EXPECT_TRUE(Target().endsWith(QStringLiteral("/manual_en_DE-DE/manual_en.qzxp")));

    // The final true copies the whole folder structure. On failure, the collected messages are
    // printed.
    ASSERT_TRUE(CreateLanguageSibling(Master(), Target(), kEnglish, kGerman, 0, true))
        << Messages.join(u'\n').toStdString();

    const QString folder = ExtractFilePathEx(Target());
    EXPECT_FALSE(platform::fs::exists(folder + QStringLiteral("topics/intro.xml.lck")));
    EXPECT_FALSE(platform::fs::exists(folder + QStringLiteral(".git")));
    EXPECT_TRUE(platform::fs::isFile(folder + QStringLiteral("images/screen1.png")));
    // Column 0 holds the master and column 1 the new sibling.
    Session.SetColumnCount(2);
    Session.OpenProject(0, Master(), true);
    Session.OpenProject(1, Target(), false);
    EXPECT_EQ(AdminKey(1, QStringLiteral("LCID")), QStringLiteral("de-de"));
    EXPECT_EQ(AdminKey(1, QStringLiteral("CHARSET")), QStringLiteral("ANSI_CHARSET"));
    // The sibling records the master's file as the project it stays synchronized with.
    EXPECT_EQ(AdminKey(1, QStringLiteral("SYNCHRONIZEDWITHFILE")), Master());

    // The start page then flags every entry of the new sibling.
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), nullptr, false);
    int flagged = 0;
    for (const TCompareNode* node = Session.Tree().First(); node; node = Session.Tree().Next(node)) {
        // Only flaggable node types present in the sibling's column are counted.
        if (IsFlaggable(node->Data.NodeType) && node->Data.Present(1)) {
            EXPECT_TRUE(node->Data.Translate[1]) << node->Data.ID.toStdString();
            ++flagged;
        }
    }
    // Requiring many flagged entries keeps the loop from passing with nothing checked.
    EXPECT_GT(flagged, 20);
}

TEST_F(Sibling, ProjectOnlyCopiesTheMainFoldersUnderTheirNamesOnDisk)
{
    // The master's folders are "topics", "baggage" and "Maps"; the copy asks for "Topics" and
    // "Baggage". The schema files come along. The save that sets the language leaves its
    // history folder.
    ASSERT_TRUE(platform::fs::writeFile(MasterFolder() + QStringLiteral("helpproject.xsd"), "<xs:schema/>"));
    ASSERT_TRUE(
        platform::fs::writeFile(MasterFolder() + QStringLiteral("helpproject.xsl"), "<xsl:stylesheet/>"));
    // With false, only the main folders and the schema pair are copied, which the list below pins
    // down.
    ASSERT_TRUE(CreateLanguageSibling(Master(), Target(), kEnglish, kGerman, 0, false));
    const QStringList copied =
        platform::fs::entryNames(ExtractFilePathEx(Target()), QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(copied,
              QStringList({QStringLiteral("Maps"), QStringLiteral("__history"), QStringLiteral("baggage"),
                           QStringLiteral("helpproject.xsd"), QStringLiteral("helpproject.xsl"),
                           QStringLiteral("manual_en.qzxp"), QStringLiteral("topics")}));
}

TEST_F(Sibling, TheTargetTakesTheKindOfProjectItsNameAsksFor)
{
    QTemporaryDir out;
    const QString compressed = out.filePath(QStringLiteral("master/manual_en.qzxz"));
    {
        // The master is opened read-only and saved as a zip-based project. It is closed before the
        // cases use the packed file.
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(Master(), TQZProjectOpenFlags{qzofReadOnly}, QString()), qzrcOk);
        ASSERT_EQ(store.ProjectSaveAs(compressed, false, qzpftZipBased), qzrcOk);
        store.ProjectClose();
    }
    // The cases cover a packed master to a full folder copy, a packed master to a
    // main-folders-only copy, and a folder master to a packed target.
    const struct
    {
        QString Master;
        QString Target;
        bool CopyStructure;
    } cases[] = {
        {compressed, out.filePath(QStringLiteral("all/manual_en.qzxp")), true},
        {compressed, out.filePath(QStringLiteral("only/manual_en.qzxp")), false},
        {Master(), out.filePath(QStringLiteral("packed/manual_en.qzxz")), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Target.toStdString());
        ASSERT_TRUE(CreateLanguageSibling(test.Master, test.Target, kEnglish, kGerman, 0, test.CopyStructure))
            << Messages.join(u'\n').toStdString();
        // The target's extension alone decides the expected kind. A packed project is a zip file,
        // so it starts with "PK".
        const bool folderProject = test.Target.endsWith(QLatin1String(".qzxp"));
        EXPECT_EQ(platform::fs::readFile(test.Target).value_or(QByteArray()).startsWith("PK"),
                  !folderProject);
        // Only a folder project has topic files lying beside it on disk.
        EXPECT_EQ(platform::fs::isFile(ExtractFilePathEx(test.Target) + QStringLiteral("topics/intro.xml")),
                  folderProject);
        Session.SetColumnCount(2);
        Session.OpenProject(0, test.Master, true);
        Session.OpenProject(1, test.Target, false);
        EXPECT_EQ(AdminKey(1, QStringLiteral("LCID")), QStringLiteral("de-de"));
        // Whatever the conversion, the intro topic must exist in the sibling's column.
        const TCompareNode* intro = Node(Session.rootTopics, {"topics\\", "intro"});
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->Data.Present(1));
    }
}

TEST_F(Sibling, RefusalsAndFailuresAreReportedNeverSilent)
{
    struct Case
    {
        const char* Name;
        quint32 Language;
        bool FillTarget;
        bool FailCopy;
        QString Message;
    };
    const Case cases[] = {
        {"same language", kEnglish, false, false,
         QStringLiteral(
             "Source language and target language are identical! Please specify a different language "
             "for the translation sibling.")},
        {"target not empty", kGerman, true, false,
         QStringLiteral("The target folder is NOT empty! Please specify a new or empty target folder.")},
        {"copy fails", kGerman, false, true,
         QStringLiteral("Could not create Project \"%1\"!").arg(Target())},
    };
    for (const Case& test : cases) {
        // Messages are cleared so that index 0 is the first message of this case.
        Messages.clear();
        // Each case starts without a target folder, whatever the previous case left behind.
        platform::fs::removeTree(ExtractFileDirEx(Target()));
        if (test.FillTarget)
            platform::fs::makePath(ExtractFileDirEx(Target())) &&
                platform::fs::writeFile(ExtractFilePathEx(Target()) + QStringLiteral("other.txt"), "x");
        // The read fault lives only for this pass, because the optional is destroyed at the end of
        // the loop body.
        std::optional<platform::fs::ScopedFault> fault;
        if (test.FailCopy)
            fault.emplace(MasterFolder() + QStringLiteral("topics/intro.xml"), platform::fs::Operation::Read);

        EXPECT_FALSE(CreateLanguageSibling(Master(), Target(), kEnglish, test.Language, 0, true))
            << test.Name;
        // value(0) yields an empty text when nothing was reported, so a silent failure does not
        // match.
        EXPECT_EQ(Messages.value(0), test.Message) << test.Name;
    }
    // The master's own folder is not empty, so creating a project there is refused. The expected
    // text is the second message.
    EXPECT_FALSE(CreateNewProject(Master(), Master(), kGerman, 0, true));
    EXPECT_EQ(Messages.value(1),
              QStringLiteral("Target directory is \"%1\" is not empty.").arg(ExtractFileDirEx(Master())));
}

TEST_F(Sibling, AMasterWithoutTidyXmlHasAnOutdatedStructure)
{
    const TSiblingMaster master = ReadSiblingMaster(Master());
    EXPECT_TRUE(master.Opened);
    EXPECT_EQ(master.LCID, kEnglish);
    EXPECT_TRUE(master.OutdatedXmlStructure);

    QString project = QString::fromUtf8(*platform::fs::readFile(Master()));
    // A TIDYXML config value is inserted just before LCID in the project file. After that, the
    // master no longer counts as outdated.
    project.replace(
        QStringLiteral("<config-value name=\"LCID\">"),
        QStringLiteral("<config-value name=\"TIDYXML\">1</config-value><config-value name=\"LCID\">"));
    ASSERT_TRUE(platform::fs::writeFile(Master(), project.toUtf8()));
    EXPECT_FALSE(ReadSiblingMaster(Master()).OutdatedXmlStructure);
}
