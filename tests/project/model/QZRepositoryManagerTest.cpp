/*
 * Tests the repository manager together with the path replacement list and the table-of-contents
 * helpers. The fixture registers the shared repository project as text in an in-memory world,
 * sends every repository store opening through an opener store in that world, and points the
 * registry at a temporary folder. Its destructor frees the repository services and clears the
 * hooks, so each test starts with an empty manager. The tests cover finding entries by name or
 * location, opening a repository only when it is first needed, keeping an entry that is in use,
 * moving the registry list to the current key, binding a project through its repository element,
 * taking over shared content, and filtering config values.
 */
#include "tests/support/InMemoryStore.h"
#include "tests/support/ProjectText.h"

#include "core/QZHooks.h"
#include "platform/registry/Registry.h"
#include "project/model/QZPathReplacementList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZRepositoryManager.h"
#include "project/model/QZTOCList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The shared repository's location. The fixture's project text, the lookup tests and the binding
// tests all refer to it.
const QString kShared = QStringLiteral("/work/repo/shared.qzxp");

// Repository projects come from a world of in-memory stores; the fixture's end is the shut-down.
class Repositories : public testing::Test
{
protected:
    Repositories()
    {
        // When this location is opened, the function fills the descriptor with a style class, a
        // table style class, a CUSTOMBUILDS value held in CDATA with a CRLF, and two variables,
        // one of which has a type.
        world->Projects[kShared] = [](TQZProjectDescriptor& shared) {
            ReadProjectText(
                shared, QStringLiteral(R"(<helpproject isrepository="true"><config><styleclasses>)"
                                       R"(<styleclass name="Shared"/>)"
                                       R"(<tablestyleclass name="Grid"></tablestyleclass></styleclasses>)"
                                       R"(<config-group name="PROJECT"><config-value name="CUSTOMBUILDS">)"
                                       R"(<![CDATA[WEB=Web help)"
                                       "\r\n"
                                       R"(PRINT=Print]]></config-value></config-group>)"
                                       R"(<variables><variable id="product" type="text">Quorum</variable>)"
                                       R"(<variable id="edition">Shared</variable></variables>)"
                                       R"(</config></helpproject>)"));
        };
        // Every store the manager opens goes through the opener, and the world records each
        // requested location in Opened, which the tests check.
        SetRepositoryStoreOpener([this](const QString& ALocation, TQZProjectOpenFlags AFlags) {
            return opener.OpenStoreForLocation(ALocation, AFlags);
        });
        // Registry reads and writes from the tests go into a folder that QTemporaryDir deletes
        // when the fixture ends.
        platform::registry::setRegistryFolder(registryFolder.path());
    }
    ~Repositories() override
    {
        // Services are freed while the opener and the world still exist; the log hook is cleared
        // last because a test's hook refers to a local list that goes away when the test ends.
        FreeRepositoryServices();
        SetRepositoryStoreOpener(nullptr);
        platform::registry::setRegistryFolder(QString());
        QZLogMessageHook = nullptr;
    }

    TQZProjectDescriptor& project() { return master.Project(); }

    // Both stores share this world, so the opener sees the projects registered in the constructor.
    std::shared_ptr<InMemoryStore::TWorld> world = std::make_shared<InMemoryStore::TWorld>();
    InMemoryStore opener{InMemoryStore::Reading, QStringLiteral("/opener"), world};
    InMemoryStore master{InMemoryStore::Reading, kMasterProjectFile, world};
    QTemporaryDir registryFolder;
};

// Lists each entry as name=location in the manager's own order, so one comparison checks both
// naming and order.
QStringList Names(const TQZRepositoryManager& AManager)
{
    QStringList names;
    for (int i = 0; i < AManager.Count(); ++i)
        names << AManager.GetItem(i)->RepositoryName() + u'=' + AManager.GetItem(i)->RepositoryFileName();
    return names;
}

} // namespace

TEST_F(Repositories, EntriesAreFoundByNameOrLocationIgnoringTheCaseOfASCIILettersOnly)
{
    TQZRepositoryManager& manager = RepositoryManager();
    TQZRepositoryItem* shared = manager.Add(QStringLiteral("shared"), kShared, false);
    // A name that differs only in ASCII case returns the existing entry, and that entry keeps its
    // first location.
    EXPECT_EQ(manager.Add(QStringLiteral("SHARED"), QStringLiteral("/elsewhere.qzxp"), false), shared);
    // Lookup by location also ignores ASCII case, so the upper-case path finds the same entry.
    EXPECT_EQ(manager.Add(kShared.toUpper(), false), shared);
    // The base name shared is already taken, so this entry is named shared_1. The next one becomes
    // Shared_2: the counter goes on, and the name keeps the case of its file's base name.
    manager.Add(QStringLiteral("/other/shared.qzxp"), false);
    manager.Add(QStringLiteral("/third/Shared.QZXP"), false);
    manager.Add(QStringLiteral("\u00c4rger"), QStringLiteral("/a.qzxp"), false);

    EXPECT_EQ(Names(manager), QStringList({"shared=" + kShared, "shared_1=/other/shared.qzxp",
                                           "Shared_2=/third/Shared.QZXP", "\u00c4rger=/a.qzxp"}));
    // Case is not folded for non-ASCII letters, so the lower-case form of the first letter does
    // not find the entry.
    EXPECT_EQ(manager.FindItemIndex(QStringLiteral("\u00e4rger")), -1);
    EXPECT_EQ(manager.FindItemIndexByProject(QStringLiteral("/OTHER/SHARED.QZXP")), 1);
    EXPECT_EQ(TQZRepositoryManager::GetRepositoryDescription(QStringLiteral("C:\\repos\\base.qzxz")),
              QStringLiteral("base"));
    EXPECT_EQ(shared->State(), qzrisNone);
    // Adding entries opens no store; opening waits until a store is asked for.
    EXPECT_TRUE(world->Opened.isEmpty());
}

TEST_F(Repositories, ARepositoryOpensReadOnlyWhenFirstNeededAndMovesWithItsLocation)
{
    TQZRepositoryItem* item = RepositoryManager().Add(QStringLiteral("shared"), kShared, false);
    // The first request opens the store read-only and sets the state to loaded; later requests
    // return the same store.
    IQZProjectStore* store = item->Repository();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(item->State(), qzrisLoaded);
    EXPECT_EQ(store->GetProjectOpenFlags(), TQZProjectOpenFlags{qzofReadOnly});
    EXPECT_EQ(item->Repository(), store);

    // Moving the entry resets its state and drops the store. The missing location is tried twice,
    // as Opened shows, and yields no store.
    item->ChangeFileName(QStringLiteral("/work/gone.qzxp"));
    EXPECT_EQ(item->State(), qzrisNone);
    EXPECT_EQ(item->Repository(), nullptr);
    EXPECT_EQ(world->Opened, QStringList({kShared, "/work/gone.qzxp", "/work/gone.qzxp"}));
    item->ChangeFileName(QStringLiteral("XYZ::somewhere"));
    EXPECT_EQ(item->Repository(), nullptr);
}

TEST_F(Repositories, AnEntryInUseStaysAndAtShutDownItsConnectorsAreLoggedAndUnbound)
{
    QStringList messages;
    // The hook records the kind and the text; the two byte arguments are ignored.
    QZLogMessageHook = [&](void*, int kind, const QString& text, quint8, quint8) {
        messages << QString::number(kind) + u' ' + text;
    };
    TQZRepositoryItem* item = RepositoryManager().Add(QStringLiteral("shared"), kShared, false);
    project().SetRepositoryItem(item);
    // While a project is bound to the entry, adding the same project again and removing the entry
    // both raise assertions, and the entry stays in the list.
    EXPECT_THROW(item->AddInstance(&project()), EQZAssertion);
    EXPECT_THROW(RepositoryManager().RemoveItem(QStringLiteral("shared")), EQZAssertion);
    EXPECT_EQ(RepositoryManager().Count(), 1);

    // At shut-down the entry still in use is logged with kind 2000 and the project is unbound from
    // it.
    FreeRepositoryServices();

    EXPECT_EQ(project().RepositoryItem(), nullptr);
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "2000 The repository \"shared\" cannot be released. It is in use!")});
}

TEST_F(Repositories, TheRegistryListIsReadFromTheOlderKeyWhenNeededAndWrittenToTheCurrentOne)
{
    const QString older = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 8\\Repositories\\");
    const QString current = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 9\\Repositories\\");
    // Writes two entries under the older key only, each with a name and a location.
    for (const auto& [subkey, location] :
         {std::pair{"base", "/r/base.qzxp"}, std::pair{"gone", "/r/gone.qzxp"}}) {
        platform::registry::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(older + QString::fromUtf8(subkey), true));
        registry.WriteString(QStringLiteral("RepositoryName"), QString::fromUtf8(subkey));
        registry.WriteString(QStringLiteral("RepositoryLocation"), QString::fromUtf8(location));
    }
    TQZRepositoryManager& manager = RepositoryManager();
    manager.Add(QStringLiteral("base"), QStringLiteral("/mine/base.qzxp"), false);
    // The current key doesn't exist yet, so loading reads the older one. The base entry that
    // already exists keeps its own location, and gone is added.
    manager.LoadRepositories();
    EXPECT_EQ(Names(manager), QStringList({"base=/mine/base.qzxp", "gone=/r/gone.qzxp"}));

    manager.SaveRepositories();
    manager.RemoveItem(QStringLiteral("gone"));
    // Saving writes to the current key only. After gone is removed, the current key no longer has
    // it while the older key still does.
    manager.SaveRepositories();

    platform::registry::TRegistry registry;
    EXPECT_TRUE(registry.KeyExists(current + "base"));
    EXPECT_FALSE(registry.KeyExists(current + "gone"));
    EXPECT_TRUE(registry.KeyExists(older + "gone"));
    FreeRepositoryServices();
    // Once the current key exists, loading uses it rather than the older one, so gone does not
    // come back.
    RepositoryManager().LoadRepositories();
    EXPECT_EQ(Names(RepositoryManager()), QStringList({"base=/mine/base.qzxp"}));
}

TEST_F(Repositories, TheRepositoryElementBindsTheProjectToTheEntryOfItsLocationNameOrANewOne)
{
    // Case one: the relative href leads to kShared, so the existing entry for that location wins
    // over the name any. Case two: the location is unknown, but Known matches known ignoring case.
    // Case three: with no entry, a new one is named after the file. Each case ends with one entry.
    const struct
    {
        const char* element;
        const char* known;
        const char* expected;
    } cases[] = {
        {R"(<repository name="any" href="../repo/shared.qzxp"/>)", "shared", "shared"},
        {R"(<repository name="Known" href="../moved/shared.qzxp"/>)", "known", "known"},
        {R"(<repository name="x" href="../repo/shared.qzxp"/>)", "", "shared"},
    };
    for (const auto& c : cases) {
        // Freeing the services empties the manager, so each case starts with only its own known
        // entry.
        FreeRepositoryServices();
        if (*c.known)
            RepositoryManager().Add(
                QString::fromUtf8(c.known),
                QString::fromUtf8(c.known) == "shared" ? kShared : QStringLiteral("/k.qzxp"), false);
        InMemoryStore store(InMemoryStore::Reading, kMasterProjectFile, world);
        ReadProjectText(store.Project(), QStringLiteral("<helpproject><config>") +
                                             QString::fromUtf8(c.element) +
                                             QStringLiteral("</config></helpproject>"));
        ASSERT_NE(store.Project().RepositoryItem(), nullptr) << c.element;
        EXPECT_EQ(store.Project().RepositoryName(), QString::fromUtf8(c.expected)) << c.element;
        EXPECT_EQ(RepositoryManager().Count(), 1) << c.element;
    }

    // A project marked isrepository is not bound to any entry, even when it has a repository
    // element.
    InMemoryStore repository(InMemoryStore::Reading, kShared, world);
    ReadProjectText(repository.Project(),
                    QStringLiteral(R"(<helpproject isrepository="true"><config>)"
                                   R"(<repository name="r" href="x.qzxp"/></config></helpproject>)"));
    EXPECT_EQ(repository.Project().RepositoryItem(), nullptr);
}

TEST_F(Repositories, ABoundProjectTakesWhatItLacksAndWritesTheSharedClassesWithMode1)
{
    ReadProjectText(project(),
                    QStringLiteral(R"(<helpproject><config><repository name="shared" )"
                                   R"(href="../repo/shared.qzxp"/><styleclasses/><config-group )"
                                   R"(name="PROJECT"><config-value name="CUSTOMBUILDS">WEB=Mine)"
                                   R"(</config-value></config-group><variables><variable )"
                                   R"(id="edition">Own</variable></variables></config></helpproject>)"));
    // Applying the repository fills in what the project lacks and keeps what it has. The shared
    // style classes are written with mode="1", the variable product is taken over with its type,
    // and the project's own edition stays.
    project().ApplyRepository();

    const QString styles = WrittenElement(project(), QStringLiteral("styleclasses"));
    EXPECT_TRUE(styles.contains(R"(<styleclass name="Shared" shortcut="0" mode="1")"))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains(R"(<tablestyleclass name="Grid" mode="1")")) << styles.toStdString();
    EXPECT_EQ(project().GetVariableValue(QStringLiteral("product"), QString()), QStringLiteral("Quorum"));
    EXPECT_EQ(project().FindVariable(QStringLiteral("product"))->VarType(), QStringLiteral("text"));
    EXPECT_EQ(project().GetVariableValue(QStringLiteral("edition"), QString()), QStringLiteral("Own"));
    // The project's own WEB=Mine wins over the repository's WEB line, and PRINT=Print is added;
    // each line ends with CRLF, including the last one.
    EXPECT_EQ(project().GetCustomBuilds(), QStringLiteral("WEB=Mine\r\nPRINT=Print\r\n"));
    // The repository element is written back with the href exactly as it was read.
    EXPECT_EQ(WrittenElement(project(), QStringLiteral("repository")),
              QStringLiteral(R"(    <repository name="shared" href="../repo/shared.qzxp"/>)"));
    EXPECT_TRUE(project().CanContainLockedStyles());
    // The admin key set to 1 switches the style mode to qzrsmCopy, and with that the project can
    // no longer contain locked styles.
    project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("REPOSITORYSTYLEUSAGE"),
                          QStringLiteral("1"));
    EXPECT_EQ(project().RepositoryStyleMode(), qzrsmCopy);
    EXPECT_FALSE(project().CanContainLockedStyles());

    // After the project is unbound and its styles are released, the mode attributes and the
    // repository element are gone from the written output.
    project().SetRepositoryItemEx(nullptr, true);
    project().UnbindStylesFromRepository();
    EXPECT_FALSE(WrittenElement(project(), QStringLiteral("styleclasses")).contains(QStringLiteral("mode=")));
    EXPECT_EQ(WrittenElement(project(), QStringLiteral("repository")), QString());
}

TEST_F(Repositories, ARepositoryProjectKeepsOnlyTheConfigValuesItShares)
{
    ReadProjectText(
        project(),
        QStringLiteral(R"(<helpproject><config><config-group name="PROJECT">)"
                       R"(<config-value name="LCID">1031</config-value><config-value name="TITLE">T)"
                       R"(</config-value><config-value name="LCIDX">1</config-value>)"
                       R"(<config-group name="CUSTOMBUILDS"><config-value name="WEB">W</config-value>)"
                       R"(</config-group></config-group><config-group name="HTML"><config-group )"
                       R"(name="skin"><config-value name="a">1</config-value></config-group>)"
                       R"(</config-group><config-group name="PDF"><config-value name="b">2)"
                       R"(</config-value></config-group></config></helpproject>)"));

    // Of the PROJECT values, LCID and the CUSTOMBUILDS group are kept. TITLE and LCIDX are
    // dropped, so sharing a name prefix with LCID is not enough. The HTML subtree is kept whole
    // and PDF is removed.
    project().RemoveNonRepositoryProperties();

    QStringList kept;
    // The lambda calls itself, so it must be a std::function; it collects full names depth first,
    // each parent before its children.
    std::function<void(const TQZPropertyItem&)> collect = [&](const TQZPropertyItem& AItem) {
        for (int i = 0; i < AItem.Count(); ++i) {
            kept << AItem.Items(i)->FullName();
            collect(*AItem.Items(i));
        }
    };
    collect(project().Properties());
    EXPECT_EQ(kept, QStringList({"PROJECT", "PROJECT.LCID", "PROJECT.CUSTOMBUILDS",
                                 "PROJECT.CUSTOMBUILDS.WEB", "HTML", "HTML.skin", "HTML.skin.a"}));
}

TEST(QZPathReplacementList, VariablesStandForFoldersBothWays)
{
    TQZPathReplacementList paths;
    // The variable name matches case-insensitively in $(skins). A relative value is joined to the
    // folder of the base file, an unknown variable is left as it is, and an empty value stays
    // empty.
    paths.AddOrSetValue(QStringLiteral("SKINS"), QStringLiteral("/opt/skins"));
    const struct
    {
        const char* base;
        const char* value;
        const char* expanded;
    } expansions[] = {
        {"/p/project.qzxp", "$(skins)/blue.qzxz", "/opt/skins/blue.qzxz"},
        {"/p/project.qzxp", "skins/blue.qzxz", "/p/skins/blue.qzxz"},
        {"/p/project.qzxp", "$(unknown)/x", "$(unknown)/x"},
        {"/p/project.qzxp", "", ""},
    };
    for (const auto& c : expansions)
        EXPECT_EQ(paths.ExpandName(QString::fromUtf8(c.base), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expanded))
            << c.value;
    // RelativeName matches the variable's folder ignoring case and writes $(SKINS); a path under
    // the project folder becomes ./ relative to it.
    EXPECT_EQ(paths.RelativeName(QStringLiteral("/p/project.qzxp"), QStringLiteral("/OPT/SKINS/blue.qzxz")),
              QStringLiteral("$(SKINS)/blue.qzxz"));
    EXPECT_EQ(paths.RelativeName(QStringLiteral("/p/project.qzxp"), QStringLiteral("/p/skins/blue.qzxz")),
              QStringLiteral("./skins/blue.qzxz"));
    // Text with no path in it comes back unchanged.
    EXPECT_EQ(paths.ReplaceAbsolutePathToVariables(QStringLiteral("no delimiter")),
              QStringLiteral("no delimiter"));
}

TEST(QZTOCList, TheMainTableOfContentsNeverMovesAndNothingMovesInFrontOfIt)
{
    TQZProjectDescriptor project;
    TQZTOCList list;
    for (const char* title : {"Main", "Second", "Third"}) {
        list.push_back(project.CreateTOCEntry(QString(), qzikTableOfContents));
        list.back()->SetTitle(QString::fromUtf8(title));
    }
    // Created by the project but never added to the list, so it cannot move in either direction.
    const std::unique_ptr<TQZTopicRef> stray = project.CreateTOCEntry(QString(), qzikTableOfContents);
    const struct
    {
        const TQZTopicRef* toc;
        bool up;
        bool down;
    } cases[] = {{list[0].get(), false, false},
                 {list[1].get(), false, true},
                 {list[2].get(), true, false},
                 {stray.get(), false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CanMoveUp(list, c.toc), c.up);
        EXPECT_EQ(CanMoveDown(list, c.toc), c.down);
    }
    // Titles match without regard to case; when no title matches, FindEntryByTitle falls back to
    // the first entry.
    EXPECT_TRUE(ExistsEntryByTitle(list, QStringLiteral("third")));
    EXPECT_FALSE(ExistsEntryByTitle(list, QStringLiteral("Fourth")));
    EXPECT_EQ(FindEntryByTitle(list, QStringLiteral("Fourth")), list[0].get());
}
