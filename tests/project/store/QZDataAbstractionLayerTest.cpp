/*
 * Tests the data abstraction layer base through InMemoryStore. The areas covered are store
 * lifetime counting, nested update brackets and the modified flag they report, and modified-state
 * evaluation across XML sources and files. They also cover history and tidy settings read from
 * config values, comma-joined DAL paths, routing of every file-access hub to the store, and
 * operations that raise EAbstractError. The rest check inactive version control, error prefixing,
 * locked projects and project property helpers. Each test builds its own store, and the two tests
 * that change process-wide state undo it before they end.
 */
#include "project/store/QZDataAbstractionLayer.h"

#include "core/QZStringList.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZConfigKeys.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZPropertyDefaults.h"
#include "project/store/QZStoreExceptions.h"
#include "project/xml/QZFileItem.h"
#include "tests/support/InMemoryStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Logs the Modified flag of every qzntModifyChanged the store sends.
class ModifiedLog
{
public:
    // Registering with this as the key and only qzntModifyChanged in the filter keeps every other
    // notification type out of Sent.
    explicit ModifiedLog(InMemoryStore& AStore)
    {
        AStore.RegisterNotification(this, TQZNotificationEvent::bind(this, &ModifiedLog::Notify),
                                    {qzntModifyChanged});
    }

    // One entry per notification in arrival order, so comparing the whole list checks both how
    // many were sent and what each carried.
    QList<bool> Sent;

private:
    // Sender, type and result are ignored; only the Modified flag of the parameters is kept.
    void Notify(TQZDataAbstractionLayer*, TQZNotificationType, const TQZNotificationParams& AParams,
                TQZNotificationResult&)
    {
        Sent.append(AParams.Modified);
    }
};

// Prefixes the name, so "historyfiles" is stored as "project.historyfiles" with string kind, as
// the settings cases below rely on.
void setConfigValue(InMemoryStore& AStore, const QString& AName, const QString& AValue)
{
    AStore.Project().Properties().Add(QStringLiteral("project.") + AName, qzdkString, AValue);
}

TEST(QZDataAbstractionLayerTest, NewStoreHoldsNoProject)
{
    // The count is taken relative to its value here, so stores alive elsewhere do not affect the
    // check of one more inside the block and back to it after.
    const int storesBefore = LiveDALCount();
    {
        InMemoryStore store;
        EXPECT_EQ(LiveDALCount(), storesBefore + 1);
        EXPECT_EQ(store.ProjectState(), qzpsUndefined);
        EXPECT_TRUE(store.ProjectName().isEmpty());
        EXPECT_TRUE(store.DALPath().isEmpty());
        EXPECT_TRUE(store.LastError().isEmpty());
        // A store with no master is its own master.
        EXPECT_EQ(store.MasterDAL(), &store);
        EXPECT_FALSE(store.IsUpdating());
        EXPECT_EQ(store.Project().DAL(), &store);
        EXPECT_EQ(store.Project().Properties().XMLSource(), store.BaseXMLSource());
    }
    EXPECT_EQ(LiveDALCount(), storesBefore);
}

// Nested brackets report once, at the outermost EndUpdate. Two BeginUpdate calls give depth 2, and
// the first EndUpdate sends nothing. The second sends true, so SetDirty alone sent nothing. An
// unmatched EndUpdate still sends false and leaves IsUpdating false. A later balanced pair sends
// false again, giving {true, false, false}.
TEST(QZDataAbstractionLayerTest, OutermostEndUpdateReportsTheDirtyFlagOnce)
{
    InMemoryStore store;
    ModifiedLog log(store);
    store.SetDirty(true);

    store.BeginUpdate();
    store.BeginUpdate();
    store.EndUpdate();
    EXPECT_TRUE(log.Sent.isEmpty());
    EXPECT_TRUE(store.IsUpdating());
    store.EndUpdate();
    EXPECT_EQ(log.Sent, QList<bool>{true});

    store.SetDirty(false);
    store.EndUpdate();
    EXPECT_FALSE(store.IsUpdating());
    store.BeginUpdate();
    EXPECT_TRUE(store.IsUpdating());
    store.EndUpdate();
    EXPECT_EQ(log.Sent, (QList<bool>{true, false, false}));
}

TEST(QZDataAbstractionLayerTest, EvaluateModifiedStateClearsDirtyOnlyWhenNothingIsModified)
{
    InMemoryStore store;
    ModifiedLog log(store);
    TQZXMLSource* child = store.BaseXMLSource()->NewXMLSource(QStringLiteral("styles"));
    TQZFileItem* file = child->NewFile(QStringLiteral("Topics/a.xml"));
    // The base source is reset here, so only the child and file flags set below decide each
    // evaluation.
    store.BaseXMLSource()->RestoreModifiedState(false);
    // Makes the store dirty, so each evaluation below either keeps it dirty or clears it.
    store.ProjectModify(true);

    child->RestoreModifiedState(true);
    store.EvaluateModifiedState();
    EXPECT_TRUE(store.Dirty());

    child->RestoreModifiedState(false);
    file->SetModified(true);
    store.EvaluateModifiedState();
    EXPECT_TRUE(store.Dirty());
    // The store is dirty while any child source or file is modified, and staying dirty sends no
    // notification.
    EXPECT_TRUE(log.Sent.isEmpty());

    file->SetModified(false);
    store.EvaluateModifiedState();
    EXPECT_FALSE(store.Dirty());
    EXPECT_FALSE(store.DirtyNeedBackup());
    // Once nothing is modified, both dirty flags clear and exactly one false is sent.
    EXPECT_EQ(log.Sent, QList<bool>{false});

    store.EvaluateModifiedState();
    // A second evaluation with the store already clean sends nothing more.
    EXPECT_EQ(log.Sent.size(), 1);
}

TEST(QZDataAbstractionLayerTest, HistoryAndTidySettingsFromConfigValues)
{
    struct Case
    {
        QList<std::pair<QString, QString>> values;
        bool createHistory;
        bool keepDeleted;
        int count;
        bool tidy;
    };
    // With no values, the results are history on, deleted files not kept, count 10 and tidy off.
    // Only numeric values change a setting, as "0" and "1" do. "abc" for the count leaves 10, and
    // "yes" leaves both flags at their defaults: true for history and false for tidy.
    const Case cases[] = {
        {{}, true, false, 10, false},
        {{{"historyfiles", "0"}, {"historykeepdeletedfiles", "1"}, {"historyfilecount", "3"}},
         false,
         true,
         3,
         false},
        {{{"historyfilecount", "abc"}, {"tidyxml", "1"}}, true, false, 10, true},
        {{{"historyfiles", "yes"}, {"tidyxml", "yes"}}, true, false, 10, false},
    };
    for (const Case& c : cases) {
        // A fresh store per case keeps values from one case out of the next.
        InMemoryStore store;
        for (const auto& [name, value] : c.values)
            setConfigValue(store, name, value);

        store.HistoryEvaluateSettings();
        store.TidyXMLUpdate();

        EXPECT_EQ(store.CreateHistoryFiles(), c.createHistory);
        EXPECT_EQ(store.HistoryKeepDeletedFiles(), c.keepDeleted);
        EXPECT_EQ(store.HistoryMaxCount(), c.count);
        EXPECT_EQ(store.TidyXML(), c.tidy);
    }
}

// With default settings history is active. SVN versioning turns it off, and a skin project does
// too, even after versioning is turned back off.
TEST(QZDataAbstractionLayerTest, HistoryIsInactiveForSkinsAndVersionedProjects)
{
    InMemoryStore store;
    store.HistoryEvaluateSettings();
    EXPECT_TRUE(store.HistoryActive());

    store.SetSVNVersioned(true);
    EXPECT_FALSE(store.HistoryActive());

    store.SetSVNVersioned(false);
    store.Project().SetIsSkin(true);
    EXPECT_FALSE(store.HistoryActive());
}

TEST(QZDataAbstractionLayerTest, PathChainFromMasterToChildren)
{
    InMemoryStore master;
    InMemoryStore child;
    InMemoryStore grandChild;
    master.ProjectOpen(QStringLiteral("/h/master.qzproj"), {}, QString());
    child.ProjectOpen(QStringLiteral("/h/child.qzproj"), {}, QString());
    grandChild.ProjectOpen(QStringLiteral("/h/grand.qzproj"), {}, QString());

    // Refreshed from the top down, each store after its parent, because the grandchild's path must
    // come out as the whole chain "/h/master.qzproj,/h/child.qzproj,/h/grand.qzproj".
    master.RefreshDALPath(nullptr);
    child.RefreshDALPath(&master);
    grandChild.RefreshDALPath(&child);
    EXPECT_EQ(master.DALPath(), QStringLiteral("/h/master.qzproj"));
    EXPECT_EQ(grandChild.DALPath(), QStringLiteral("/h/master.qzproj,/h/child.qzproj,/h/grand.qzproj"));

    InMemoryStore unnamed;
    unnamed.RefreshDALPath(&child);
    // A store with no project open takes its parent's path unchanged.
    EXPECT_EQ(unnamed.DALPath(), child.DALPath());

    struct Case
    {
        QString href;
        bool contained;
    };
    // Any whole entry of the chain matches regardless of letter case. A bare file name, a path
    // without its extension or a path not in the chain does not match.
    const Case cases[] = {
        {"/h/grand.qzproj", true}, {"/H/CHILD.QZPROJ", true}, {"/h/Master.qzproj", true},
        {"child.qzproj", false},   {"/h/child", false},       {"/h/other.qzproj", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grandChild.DALPathContains(c.href), c.contained) << c.href.toStdString();
}

TEST(QZDataAbstractionLayerTest, HubEventsReachTheStoreHandlers)
{
    InMemoryStore store;
    // Turns on the store's Log, so each handler call leaves one line to compare.
    store.RecordQueries = true;
    TQZXMLSource* child = store.BaseXMLSource()->NewXMLSource(QStringLiteral("config"));
    IQZFile* file = child->NewFile(QStringLiteral("Topics/a.xml"));
    delphi::TMemoryStream data;
    TQZStringList list;

    struct Case
    {
        std::function<void(IQZFileAccess&)> call;
        QString logged;
    };
    const Case cases[] = {
        {[&](IQZFileAccess& hub) {
             std::unique_ptr<delphi::TStream> stream;
             quint32 checkSum = 0;
             EXPECT_EQ(
                 hub.AccessRead(QStringLiteral("Topics/a.xml"), file, {}, stream, checkSum, qzrmVirtualized),
                 qzrcOk);
             // 8 is the length of "<topic/>", the content set before each call.
             EXPECT_EQ(stream->Size(), 8);
         },
         "read Topics/a.xml"},
        {[&](IQZFileAccess& hub) { EXPECT_TRUE(hub.AccessExists(QStringLiteral("Topics/a.xml"))); },
         "exists Topics/a.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessWrite(file, data, 0); }, "write Topics/a.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessFileInfo(file, qzitCanWrite); },
         QStringLiteral("info %1 Topics/a.xml").arg(int(qzitCanWrite))},
        {[&](IQZFileAccess& hub) { hub.AccessDelete(file); }, "delete Topics/a.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessCommit(file, {qzcoWriteToMedia}); }, "commit Topics/a.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessRevert(file); }, "revert Topics/a.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessRename(QStringLiteral("a.xml"), QStringLiteral("b.xml")); },
         "rename a.xml b.xml"},
        {[&](IQZFileAccess& hub) {
             TQZFileProperties properties;
             hub.AccessProperties(QStringLiteral("a.xml"), properties);
         },
         "properties a.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessReadList(QStringLiteral("Topics/*.xml"), list); },
         "list Topics/*.xml"},
        {[&](IQZFileAccess& hub) { hub.AccessSetLockState(QStringLiteral("a.xml"), qzlsLocked); },
         "lock a.xml"},
        {[&](IQZFileAccess& hub) {
             TQZNotificationResult result;
             hub.DoNotification(qzntProgress, TQZNotificationParams(), result);
         },
         QStringLiteral("notify %1").arg(int(qzntProgress))},
    };
    // The project's hub, the base source's hub and a child source's hub are each driven through
    // every case. One identical log line per call shows that all three reach the same store
    // handlers.
    IQZFileAccess* hubs[] = {&store.Project().FileAccess(), &store.BaseXMLSource()->FileAccess(),
                             &child->FileAccess()};
    for (IQZFileAccess* hub : hubs) {
        for (const Case& c : cases) {
            // Files and Log are reset before each call, so a delete or rename in one case cannot
            // change the next.
            store.Files = {{QStringLiteral("Topics/a.xml"), QByteArray("<topic/>")}};
            store.Log.clear();
            c.call(*hub);
            EXPECT_EQ(store.Log, QStringList{c.logged});
        }
    }
}

// InMemoryStore does not supply these operations, so the base raises EAbstractError.
TEST(QZDataAbstractionLayerTest, OperationsTheStoreDoesNotFillRaiseAbstractError)
{
    InMemoryStore store;
    EXPECT_THROW(store.TransactionStart(), EAbstractError);
    EXPECT_THROW(store.ProjectSave(true), EAbstractError);
    EXPECT_THROW(store.CompleteLocator(QStringLiteral("FILE::a")), EAbstractError);
}

TEST(QZDataAbstractionLayerTest, VersionControlOfTheBaseIsInactive)
{
    InMemoryStore store;
    const QString notActive = QStringLiteral("Version Control System is not active.");
    const std::function<TQZResultCode()> operations[] = {
        [&] { return store.VCSOperation(QStringLiteral("a.xml"), qzopVCSCheckOut); },
        [&] { return store.VCSBeginOperation(); },
        [&] { return store.VCSEndOperation(); },
    };
    for (const auto& operation : operations) {
        // LastError is cleared first, so the message checked comes from this operation alone.
        store.SetError(QString());
        EXPECT_EQ(operation(), qzrcError);
        EXPECT_EQ(store.LastError(), notActive);
    }
    EXPECT_EQ(store.VCSStatus(QStringLiteral("a.xml")), TQZSCCQueryStatus{sfInvalid});
    EXPECT_EQ(store.TFSFileStatus(QStringLiteral("a.xml")), TQZTFSChangeTypes{ctUnversionized});
    EXPECT_EQ(store.SvnStatus(QStringLiteral("a.xml")), svnStatusNone);
    EXPECT_FALSE(store.VCSInOperation());
    EXPECT_FALSE(store.IsVersioned());
    EXPECT_TRUE(store.HistoryBasePath().isEmpty());
}

TEST(QZDataAbstractionLayerTest, FailedProjectOperationPrefixesLastErrorWithItsName)
{
    // The registered world is reached through a static accessor and outlives this store. Its
    // Unreadable list is therefore cleared at the end so later tests can open the file.
    InMemoryStore::RegisteredWorld()->Unreadable = {QStringLiteral("/h/broken.qzproj")};
    InMemoryStore store;

    EXPECT_EQ(store.ProjectOpen(QStringLiteral("/h/broken.qzproj"), {}, QString()), qzrcError);

    // The failing operation's name and ": " are put in front of the message, and the project stays
    // undefined.
    EXPECT_EQ(store.LastError(), QStringLiteral("ProjectOpen: Cannot open file \"/h/broken.qzproj\"."));
    EXPECT_FALSE(store.ErrorHandler().IsOk());
    EXPECT_EQ(store.ProjectState(), qzpsUndefined);
    InMemoryStore::RegisteredWorld()->Unreadable.clear();
}

TEST(QZDataAbstractionLayerTest, ProjectPathAndLockedProjects)
{
    InMemoryStore store;
    store.ProjectOpen(QStringLiteral("C:\\help\\proj.qzproj"), {}, QString());
    // The project path keeps the trailing backslash of a Windows-style name.
    EXPECT_EQ(store.ProjectPath(), QStringLiteral("C:\\help\\"));

    store.AddLockedProject(QStringLiteral("/h/b.qzproj"));
    store.AddLockedProject(QStringLiteral("/h/a.qzproj"));
    store.AddLockedProject(QStringLiteral("/h/a.qzproj"));
    EXPECT_TRUE(store.IsLockedProject(QStringLiteral("/h/a.qzproj")));
    // After adding the same name twice, a single removal leaves it unlocked, while other names
    // stay locked.
    store.RemoveLockedProject(QStringLiteral("/h/a.qzproj"));
    EXPECT_FALSE(store.IsLockedProject(QStringLiteral("/h/a.qzproj")));
    EXPECT_TRUE(store.IsLockedProject(QStringLiteral("/h/b.qzproj")));
}

} // namespace

namespace {

TEST(QZDataAbstractionLayerPropertiesTest, NamedValuesByPath)
{
    InMemoryStore store;

    store.ProjectSetPropertyStringEx(QStringLiteral("export.pdf"), QStringLiteral("template"),
                                     QStringLiteral("a4"));
    // With an empty path the value is stored as a named value directly on the project properties.
    store.ProjectSetPropertyStringEx(QString(), QStringLiteral("owner"), QStringLiteral("docs"));

    EXPECT_EQ(store.ProjectGetPropertyStringEx(QStringLiteral("export.pdf"), QStringLiteral("template")),
              QStringLiteral("a4"));
    EXPECT_EQ(store.Project().Properties().GetNamedValue(QStringLiteral("owner")), QStringLiteral("docs"));
    // A path that was never set gives an empty string, not a value from another path.
    EXPECT_TRUE(
        store.ProjectGetPropertyStringEx(QStringLiteral("export.chm"), QStringLiteral("template")).isEmpty());
}

TEST(QZDataAbstractionLayerPropertiesTest, SetPropertyDefaultMarksTheSourceOnlyWhenTheValueChanges)
{
    // Registers a process-wide default of "7". The new item already holds that default, so the
    // first ProjectSetPropertyDefault changes nothing and leaves the source unmodified.
    AddPropertyDefault(QStringLiteral("storetest.level"), QStringLiteral("7"), false);
    InMemoryStore store;
    TQZXMLSource* source = store.BaseXMLSource();
    TQZPropertyItem* level = store.Project().Properties().Add(QStringLiteral("storetest.level"));
    source->RestoreModifiedState(false);

    store.ProjectSetPropertyDefault(QStringLiteral("storetest.level"));
    EXPECT_FALSE(source->Modified());

    level->SetValue(QStringLiteral("3"));
    // Reset after SetValue, so the Modified check below sees only the default being restored from
    // "3" to "7".
    source->RestoreModifiedState(false);
    store.ProjectSetPropertyDefault(QStringLiteral("storetest.level"));
    EXPECT_EQ(level->GetValue(), QStringLiteral("7"));
    EXPECT_TRUE(source->Modified());
    // The defaults are process-wide: every project opened later would get this one.
    PropertyDefaults().RemoveItem(QStringLiteral("storetest.level"));
}

} // namespace
