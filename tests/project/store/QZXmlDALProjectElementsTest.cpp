/*
 * Tests a project file that holds every kind of element, using the all-elements fixture. A
 * read-only open followed by WriteProjectDocuments reproduces each file byte for byte. Opening
 * applies the repository named in the file while keeping the file's own overrides. Skin folders
 * are listed for each export kind. A save-as to another folder still reaches the repository and
 * the children, and projects that name themselves or each other as repository still open.
 */
#include "tests/support/StoreFixture.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectDocuments.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZSkinFolders.h"
#include "project/store/QZXmlDAL.h"

namespace {

const QString kAllElements = QStringLiteral("project/model/all-elements");

} // namespace

// As "qzproj round-trip" does it: open read-only, write the project XML.
TEST_F(StoreFixture, EveryElementOfAProjectFileComesBackByteForByte)
{
    const QString folder = CopyOfFixture(kAllElements);
    // The second file checks that empty lists also come back unchanged, not dropped or expanded.
    for (const char* name : {"project.qzxp", "empty-lists.qzxp"}) {
        const QString fileName = folder + QString::fromUtf8(name);
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(fileName, TQZProjectOpenFlags{qzofReadOnly}, QString()), qzrcOk)
            << store.LastError().toStdString();

        const QList<TQZProjectDocument> documents = WriteProjectDocuments(store.Project());

        // Only one document is expected, the project XML itself; the repository and the children
        // are not written back.
        ASSERT_EQ(documents.size(), 1) << name;
        // Both sides are turned into std::string so that a mismatch prints as readable text.
        EXPECT_EQ(documents[0].Bytes.toStdString(), platform::fs::readFile(fileName)->toStdString()) << name;
    }
}

TEST_F(StoreFixture, OpeningAppliesTheRepositoryAndKeepsTheOverridesOfExistingFiles)
{
    const QString folder = CopyOfFixture(kAllElements);
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(folder + "project.qzxp", {}, QString()), qzrcOk);
    TQZProjectDescriptor& project = store.Project();

    ASSERT_NE(project.RepositoryItem(), nullptr);
    EXPECT_EQ(project.RepositoryItem()->State(), qzrisLoaded);
    // The repository's href is resolved against the project's folder.
    EXPECT_EQ(project.RepositoryItem()->RepositoryFileName(), folder + "repository/shared.qzxp");
    EXPECT_EQ(project.Styles().FindItem(QStringLiteral("Shared"))->RepositoryMode(), qzscmRepository);
    TQZProjectFileItem* topics = project.ProjectFiles().FindItem(QStringLiteral("topics/*.xml"));
    EXPECT_EQ(topics->GetBuildOfFileName(QStringLiteral("setup.xml")), QStringLiteral("PDF"));
    EXPECT_EQ(topics->Usertag(), QStringLiteral("tool data"));
    // Applying the repository while opening must not mark the project as changed.
    EXPECT_FALSE(store.ProjectDirty());

    TQZXmlDAL plain;
    ASSERT_EQ(plain.ProjectOpen(FolderProject(), TQZProjectOpenFlags{qzofReadOnly}, QString()), qzrcOk);
    EXPECT_EQ(
        plain.Project().ProjectGetPropertyString(QStringLiteral("project.imageshortcuts_includebaggage")),
        QStringLiteral("1"));
}

TEST_F(StoreFixture, SkinFoldersNameTheSkinsOfAKindThatExist)
{
    const QString folder = CopyOfFixture(kAllElements);
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(folder + "project.qzxp", TQZProjectOpenFlags{qzofReadOnly}, QString()),
              qzrcOk);
    const struct
    {
        TQZExportKind kind;
        QStringList files;
    } cases[] = {
        {qzekCHM, {folder + "skins/blue.qzxz", folder + "skins/blue.qzxz"}},
        {qzekWebHelp, {}},
        {qzekPDF, {folder + "templates/manual.mnl"}},
        {qzekEPUB, {}},
    };
    for (const auto& c : cases) {
        QStringList files;
        for (const TQZSkinFolderInfo& skin : GetSkinFolders(store, c.kind)) {
            files << skin.FileName;
            EXPECT_EQ(skin.Folder, ExtractFilePathEx(skin.FileName));
            EXPECT_EQ(skin.Kind, sfkTask);
        }
        // The kind is printed as a number to tell which case failed.
        EXPECT_EQ(files, c.files) << int(c.kind);
    }
}

// The copy written elsewhere refers to the repository and the children where they are.
TEST_F(StoreFixture, ASavedAsCopyStillReachesItsRepositoryAndChildren)
{
    const QString folder = CopyOfFixture(kAllElements);
    const QString target = Root() + "/elsewhere/copy.qzxp";
    platform::fs::makePath(Root() + "/elsewhere");
    {
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(folder + "project.qzxp", {}, QString()), qzrcOk);
        ASSERT_EQ(store.ProjectSaveAs(target, true, qzpftUnknown), qzrcOk) << store.LastError().toStdString();
    }
    // As the next run of the program, which knows no repository yet.
    StopRepositoryServices();
    // After the restart, the copy can find the repository only through the path written in its own
    // file.
    StartRepositoryServices();

    TQZXmlDAL copy;
    ASSERT_EQ(copy.ProjectOpen(target, TQZProjectOpenFlags{qzofReadOnly}, QString()), qzrcOk);
    ASSERT_NE(copy.Project().RepositoryItem(), nullptr);
    // The path still points into the original folder, not into "elsewhere".
    EXPECT_EQ(copy.Project().RepositoryItem()->RepositoryFileName(), folder + "repository/shared.qzxp");
    IQZProjectStore* child = copy.Project().Namespaces().FindItem(QStringLiteral("child"))->DAL();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ProjectName(), folder + "child/child.qzxp");
}

// A repository met again while it opens is not opened once more: its inner opening
// finds it unavailable, and every project opens.
TEST_F(StoreFixture, ProjectsNamingThemselvesOrEachOtherAsRepositoryOpen)
{
    const QString folder = Root() + "/cycle/";
    // Builds a minimal project whose repository element carries the given name and the href
    // "<name>.qzxp".
    const auto project = [](const char* repository) {
        return QByteArray(
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpproject version=\"2.2\" "
                   "isskin=\"false\" isrepository=\"false\"><config><repository name=\"") +
               repository + "\" href=\"" + repository + ".qzxp\"/><styleclasses/></config></helpproject>\n";
    };
    // Writes self.qzxp naming itself, and a.qzxp and b.qzxp naming each other.
    for (const char* name : {"self", "a", "b"})
        WriteMedium(folder + "x.qzxp", QString::fromLatin1(name) + ".qzxp",
                    project(name == QByteArray("a")   ? "b"
                            : name == QByteArray("b") ? "a"
                                                      : "self"));

    // Opening b is left out; a already covers the two-project cycle.
    for (const char* name : {"self", "a"}) {
        SCOPED_TRACE(name);
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(folder + name + ".qzxp", {}, QString()), qzrcOk)
            << store.LastError().toStdString();
        TQZRepositoryItem* repository = store.Project().RepositoryItem();
        ASSERT_NE(repository, nullptr);
        ASSERT_NE(repository->Repository(), nullptr);
        // The repository's own binding came round to a repository still opening.
        const TQZRepositoryItem* inner = repository->Repository()->Project().RepositoryItem();
        ASSERT_NE(inner, nullptr);
        // For self the inner binding names self.qzxp again. For a, the repository is b, and b's
        // binding names a.qzxp.
        EXPECT_EQ(inner->RepositoryFileName(), folder + name + ".qzxp");
        store.ProjectClose();
    }
}
