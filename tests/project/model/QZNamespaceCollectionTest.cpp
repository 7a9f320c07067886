/*
 * Tests namespace items, which are child projects referenced from a master, using a fixture that
 * opens stores from an in-memory world. The tests cover how AddNamespace names and deduplicates
 * files and which open flags a child inherits. They also cover failed or circular opens, lookups
 * by name or file reaching into open children, ModifyNamespace, rereads, and how hrefs are
 * rewritten when the project is written to another folder.
 */
#include "tests/support/InMemoryStore.h"
#include "tests/support/ProjectText.h"

#include "core/QZHooks.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/xml/QZXmlExporter.h"

#include <gtest/gtest.h>

namespace {

// The master store reads from a shared world, whose Projects map absolute file paths to functions
// that fill in a project when it opens. The child file is registered empty, so a child at that
// path can open.
class Namespaces : public testing::Test
{
protected:
    Namespaces()
    {
        master.SetDALPath(kMasterProjectFile);
        world->Projects[kChildProjectFile] = [](TQZProjectDescriptor&) {
        };
    }
    // Some tests set a log hook that captures a test-local list by reference. Resetting the hook
    // here keeps it from outliving that list.
    ~Namespaces() override { QZLogMessageHook = nullptr; }

    TQZProjectDescriptor& project() { return master.Project(); }
    // Adds an item with a name and href exactly as given, unlike AddNamespace, which derives both
    // from a file path.
    TQZNamespaceItem* AddChild(const QString& AName, const QString& AHRef)
    {
        TQZNamespaceItem* item = project().Namespaces().Add(AName);
        item->SetHRef(AHRef);
        return item;
    }

    // The world is shared so that stores opened for children use the same Projects and record into
    // the same Opened list.
    std::shared_ptr<InMemoryStore::TWorld> world = std::make_shared<InMemoryStore::TWorld>();
    InMemoryStore master{InMemoryStore::Reading, kMasterProjectFile, world};
};

// Returns item names in collection order, so whole lists can be compared.
QStringList Names(const TQZNamespaceCollection& ANamespaces)
{
    QStringList names;
    for (int i = 0; i < ANamespaces.Count(); ++i)
        names << ANamespaces.GetItem(i)->Name();
    return names;
}

} // namespace

TEST_F(Namespaces, AddingAFileTwiceGivesOneItemAndAnotherFileOfTheSameNameANumber)
{
    TQZNamespaceItem* first = project().AddNamespace(QStringLiteral("sub\\child.qzxp"));
    // Relative and absolute spellings of the same file return the existing child. Another file
    // titled child becomes child2, and a third whose title differs only in case becomes CHILD3,
    // keeping the file's own case. Each href is made relative to the master with a leading "./".
    const struct
    {
        const char* file;
        const char* name;
        const char* href;
    } cases[] = {
        {"sub/child.qzxp", "child", "./sub/child.qzxp"},
        {"/work/project/sub/child.qzxp", "child", "./sub/child.qzxp"},
        {"other/child.qzxp", "child2", "./other/child.qzxp"},
        {"third/CHILD.qzxp", "CHILD3", "./third/CHILD.qzxp"},
    };
    for (const auto& c : cases) {
        TQZNamespaceItem* item = project().AddNamespace(QString::fromUtf8(c.file));
        EXPECT_EQ(item->Name(), QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(item->HRef(), QString::fromUtf8(c.href)) << c.file;
    }
    // Adding the first file again returns the same pointer, and the count of three shows that the
    // first two cases added nothing.
    EXPECT_EQ(project().AddNamespace(QStringLiteral("sub/child.qzxp")), first);
    EXPECT_EQ(project().Namespaces().Count(), 3);
}

// The admin key openchildreadonly sets the child's flags. An empty value or "1" gives read-only,
// and "0" passes on the master's own exclusive flag.
TEST_F(Namespaces, AChildOpensReadOnlyUnlessTheMasterSaysOtherwise)
{
    master.SetProjectOpenFlags(TQZProjectOpenFlags{qzofExclusive});
    const struct
    {
        const char* value;
        TQZProjectOpenFlags expected;
    } cases[] = {
        {"", TQZProjectOpenFlags{qzofReadOnly}},
        {"1", TQZProjectOpenFlags{qzofReadOnly}},
        {"0", TQZProjectOpenFlags{qzofExclusive}},
    };
    for (const auto& c : cases) {
        project().SetAdminKey(QStringLiteral("project"), QStringLiteral("openchildreadonly"),
                              QString::fromUtf8(c.value));
        // Clearing the namespaces makes each case open a new child store instead of reusing the
        // previous one.
        project().Namespaces().Clear();
        IQZProjectStore* store = AddChild(QStringLiteral("child"), QStringLiteral("child/child.qzxp"))->DAL();
        ASSERT_NE(store, nullptr) << c.value;
        EXPECT_EQ(store->GetProjectOpenFlags(), c.expected) << c.value;
        // The child's store path is the master file and the child file joined by a comma, and the
        // child project points back at the master.
        EXPECT_EQ(store->DALPath(), kMasterProjectFile + u',' + kChildProjectFile);
        EXPECT_EQ(store->Project().MasterProject(), &project());
    }
}

// The child file is absent from the world. DAL gives null, Initialize returns an error, and
// LastError names the absolute path. References through the child resolve to null, and it is not
// listed as open.
TEST_F(Namespaces, AChildThatCannotBeOpenedGivesNoStoreAndKeepsTheReason)
{
    TQZNamespaceItem* item = AddChild(QStringLiteral("gone"), QStringLiteral("gone/gone.qzxp"));

    EXPECT_EQ(item->DAL(), nullptr);
    EXPECT_EQ(item->Initialize(), qzrcError);
    EXPECT_EQ(item->LastError(),
              QStringLiteral("Project \"/work/project/gone/gone.qzxp\" could not be opened."));
    EXPECT_EQ(project().ResolveTopicRef(QStringLiteral("gone::x")), nullptr);
    EXPECT_EQ(project().ResolveDAL(QStringLiteral("gone::x")), nullptr);
    EXPECT_TRUE(project().OpenChildProjects().empty());
}

// The href's XYZ prefix names no store class, so only this child fails, with a media-format
// message, while the master's lookup just returns null.
TEST_F(Namespaces, ALocationNoStoreClassKnowsFailsOnlyThatChild)
{
    TQZNamespaceItem* item = AddChild(QStringLiteral("odd"), QStringLiteral("XYZ::somewhere"));

    EXPECT_EQ(project().ResolveTopicRef(QStringLiteral("odd::x")), nullptr);
    EXPECT_EQ(item->OpenedDAL(), nullptr);
    EXPECT_TRUE(item->LastError().contains(QStringLiteral("media format XYZ not found.")))
        << item->LastError().toStdString();
}

// Child a holds its own namespace, deep. Without namespaces only a is opened, and with them deep
// is opened as well. Either way the master lists only a as an open child.
TEST_F(Namespaces, PreparingOpensEveryChildAndWithNamespacesTheirChildrenToo)
{
    world->Projects[QStringLiteral("/work/project/a/a.qzxp")] = [](TQZProjectDescriptor& a) {
        a.Namespaces().Add(QStringLiteral("deep"))->SetHRef(QStringLiteral("d/deep.qzxp"));
    };
    world->Projects[QStringLiteral("/work/project/a/d/deep.qzxp")] = [](TQZProjectDescriptor&) {
    };
    const struct
    {
        bool withNamespaces;
        qsizetype opened;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        project().Namespaces().Clear();
        // Opened records every file the world opens, so it is emptied for each case.
        world->Opened.clear();
        AddChild(QStringLiteral("a"), QStringLiteral("a/a.qzxp"));

        project().PrepareNamespaces(c.withNamespaces);

        EXPECT_EQ(world->Opened.size(), c.opened) << c.withNamespaces;
        EXPECT_EQ(project().OpenChildProjects().size(), 1u);
    }
}

// The child's namespace "back" points at the master file. Opening it is refused with a
// circular-reference error that is logged exactly once.
TEST_F(Namespaces, AChildThatMergesItsMasterIsRefusedAndReportedOnce)
{
    QStringList messages;
    // The hook records the kind and text of each logged message, and the fixture's destructor
    // removes it.
    QZLogMessageHook = [&](void*, int kind, const QString& text, quint8, quint8) {
        messages << QString::number(kind) + u' ' + text;
    };
    world->Projects[kChildProjectFile] = [](TQZProjectDescriptor& child) {
        child.Namespaces().Add(QStringLiteral("back"))->SetHRef(QStringLiteral("../project.qzxp"));
    };
    TQZProjectDescriptor& child =
        AddChild(QStringLiteral("child"), QStringLiteral("child/child.qzxp"))->DAL()->Project();
    TQZNamespaceItem* back = child.Namespaces().FindItem(QStringLiteral("back"));

    EXPECT_EQ(back->DAL(), nullptr);
    EXPECT_EQ(back->Initialize(), qzrcError);

    const QString text =
        QStringLiteral("Circular reference to project \"project.qzxp\" in \"child.qzxp\" is not allowed.");
    // DAL and Initialize both ran, yet only one message was logged.
    EXPECT_EQ(messages, QStringList{QStringLiteral("2000 ") + text});
    EXPECT_EQ(back->LastError(), text);
    // The child file is the only one opened, so the master is never reopened through back.
    EXPECT_EQ(world->Opened, QStringList{kChildProjectFile});
}

TEST_F(Namespaces, ChildrenAreFoundByNameReferenceOrFileTitleAlsoInsideOpenChildren)
{
    const QString deepHolder = QStringLiteral("/work/project/a/a.qzxp");
    world->Projects[deepHolder] = [](TQZProjectDescriptor& a) {
        a.Namespaces().Add(QStringLiteral("deep"))->SetHRef(QStringLiteral("d/deep.qzxp"));
    };
    TQZNamespaceItem* a = AddChild(QStringLiteral("a"), QStringLiteral("a/a.qzxp"));
    TQZNamespaceItem* b = AddChild(QStringLiteral("b"), QStringLiteral("b/b.qzxp"));
    // Before a's store is opened, deep is not visible from the master.
    EXPECT_EQ(project().VFindNamespace(QStringLiteral("deep"), qznfInternalName), nullptr);
    TQZNamespaceItem* deep = a->DAL()->Project().Namespaces().FindItem(QStringLiteral("deep"));

    // Internal names match regardless of case. qznfFileName matches a backslash path against the
    // href, even inside the open child. qznfFuzzyFileName matches on the file title alone,
    // ignoring folder, extension and case, so B.other finds b/b.qzxp.
    const struct
    {
        const char* name;
        TQZNamespaceFindMethod method;
        TQZNamespaceItem* expected;
    } cases[] = {
        {"DEEP", qznfInternalName, deep},     {"a\\a.qzxp", qznfFileName, a},
        {"d\\DEEP.qzxp", qznfFileName, deep}, {"/elsewhere/B.other", qznfFuzzyFileName, b},
        {"none", qznfInternalName, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(project().VFindNamespace(QString::fromUtf8(c.name), c.method), c.expected) << c.name;
        // The plain and recursive lookups must agree in every case, including deep, which is found
        // inside the open child a.
        EXPECT_EQ(project().VFindNamespaceRecursive(QString::fromUtf8(c.name), c.method), c.expected)
            << c.name;
    }
    EXPECT_TRUE(project().VNamespaceIncluded(QStringLiteral("deep"), qznfInternalName));
}

TEST_F(Namespaces, ModifyingKeepsAnItemThatHoldsTheFileAndReplacesOtherwise)
{
    TQZNamespaceItem* item = AddChild(QStringLiteral("child"), QStringLiteral("child/child.qzxp"));
    // Opens the child's store, so the item holds the file.
    item->DAL();
    // The same file path in upper case counts as the same file, so the item itself comes back.
    EXPECT_EQ(project().ModifyNamespace(item, kChildProjectFile.toUpper()), item);

    const QString moved = QStringLiteral("/work/project/moved/child.qzxp");
    world->Projects[moved] = [](TQZProjectDescriptor&) {
    };
    // A different file gives a new item under the same name. Its href is relative to the master,
    // its store is opened at the new path, and it is marked changed.
    TQZNamespaceItem* replaced = project().ModifyNamespace(item, moved);

    EXPECT_EQ(Names(project().Namespaces()), QStringList{"child"});
    EXPECT_EQ(replaced->HRef(), QStringLiteral("./moved/child.qzxp"));
    ASSERT_NE(replaced->OpenedDAL(), nullptr);
    EXPECT_EQ(replaced->OpenedDAL()->ProjectName(), moved);
    EXPECT_TRUE(replaced->Changed());
}

TEST_F(Namespaces, ARereadDropsChildrenTheFileLostUnlessTheUserChangedTheList)
{
    const QString both =
        QStringLiteral("<helpproject><config><namespaces>"
                       "<namespace name=\"a\" href=\"a.qzxp\"/><namespace name=\"b\" href=\"b.qzxp\"/>"
                       "</namespaces></config></helpproject>");
    const QString onlyA = QStringLiteral("<helpproject><config><namespaces>"
                                         "<namespace name=\"a\" href=\"moved/a.qzxp\" build=\"X\"/>"
                                         "</namespaces></config></helpproject>");
    const struct
    {
        bool userChanged;
        QStringList names;
        const char* hrefOfA;
    } cases[] = {{false, {"a"}, "moved/a.qzxp"}, {true, {"a", "b", "c"}, "a.qzxp"}};
    for (const auto& c : cases) {
        // Each case gets its own store, so both rereads start from the same state.
        InMemoryStore store(InMemoryStore::Reading, kMasterProjectFile, world);
        TQZProjectDescriptor& read = store.Project();
        ReadProjectText(read, both);
        read.ClearChangedFlags();
        if (c.userChanged)
            read.Namespaces().Add(QStringLiteral("c"));

        TQZXmlProjectReader reader;
        reader.SetProjectDescriptor(&read);
        reader.SetXMLSource(read.MainXMLSource());
        reader.SetLoadMode(qzlmReread);
        reader.ParseString(onlyA);

        EXPECT_EQ(Names(read.Namespaces()), c.names) << c.userChanged;
        EXPECT_EQ(read.Namespaces().FindItem(QStringLiteral("a"))->HRef(), QString::fromUtf8(c.hrefOfA));
    }
}

TEST_F(Namespaces, AProjectWrittenElsewhereRewritesRelativeReferencesToReachTheChildren)
{
    AddChild(QStringLiteral("child"), QStringLiteral("child/child.qzxp"))->SetBuild(QStringLiteral("ALL"));
    AddChild(QStringLiteral("bare"), QStringLiteral("bare.qzxp"));
    // This is the folder the project currently lives in, and SetNewProjectPath sets where it will
    // be written.
    project().Namespaces().SetProjectPath(QStringLiteral("/work/project/"));
    const struct
    {
        const char* newPath;
        const char* expected;
    } cases[] = {
        {"", R"(<namespace name="child" build="ALL" href="child/child.qzxp"/>)"},
        {"/WORK/Project/", R"(<namespace name="child" build="ALL" href="child/child.qzxp"/>)"},
        {"/tmp/rescue/",
         R"(<namespace name="child" build="ALL" href="../../work/project/child/child.qzxp"/>)"},
        {"/tmp/rescue/", R"(<namespace name="bare" href="../../work/project/bare.qzxp"/>)"},
    };
    for (const auto& c : cases) {
        project().Namespaces().SetNewProjectPath(QString::fromUtf8(c.newPath));
        // The XML is cleared and rebuilt, so each case writes with its own new path.
        project().ClearProjectXML();
        project().CreateProjectXML();
        const QByteArray xml = project().MainXMLSource()->XMLWriter()->AsBytes(true);
        EXPECT_TRUE(xml.contains(c.expected)) << c.newPath << '\n' << xml.constData();
    }
}
