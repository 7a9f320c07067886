/*
 * Tests how a master project opened through TQZXmlDAL reaches the child projects merged into it as
 * namespaces. A child opens only on first use and gets its write access from the master and the
 * open flags. A circular merge is refused and logged once. A rescue copy written to another folder
 * still finds the child. MergedChildren sends every logged message into its list for the life of
 * one test, and each test works on its own copy of the namespaces fixture.
 */
#include "tests/support/StoreFixture.h"

#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"

namespace {

const QString kNamespaces = QStringLiteral("project/model/namespaces");

class MergedChildren : public StoreFixture
{
protected:
    MergedChildren()
    {
        // Each message is stored as its kind number, a space, then its text, for example "2000
        // Circular reference ...". The tests compare these strings exactly.
        QZLogMessageHook = [this](void*, int kind, const QString& text, quint8, quint8) {
            messages << QString::number(kind) + u' ' + text;
        };
    }
    // The hook captures this, so it must be cleared before the fixture and its list are gone.
    ~MergedChildren() override { QZLogMessageHook = nullptr; }

    // The item comes straight from FindItem, and callers dereference it without a null check, so
    // the fixture must hold a namespace of that name.
    TQZNamespaceItem* Child(TQZXmlDAL& AStore, const char* AName)
    {
        return AStore.Project().Namespaces().FindItem(QString::fromUtf8(AName));
    }

    QStringList messages;
};

// The archive object gets no file of its own. Its content comes from MemoryLoadFromFile, and the
// named entry's bytes are extracted into a memory stream and returned.
QByteArray RescuedFile(const QString& ARescueCopy, const QString& AName)
{
    TQZZipArchive archive(QString(), kZipModeCreateExclusive, true);
    archive.MemoryLoadFromFile(ARescueCopy);
    delphi::TMemoryStream data;
    archive.ExtractToStream(AName, data);
    return data.Memory();
}

} // namespace

// Expected writability by case: master.qzxp gives a read-only child, master-writable.qzxp a
// writable one, and qzofReadOnly on that writable master makes the child read-only again.
TEST_F(MergedChildren, AChildOpensOnFirstUseReadOnlyUnlessTheTopMasterSaysOtherwise)
{
    const QString folder = CopyOfFixture(kNamespaces);
    const struct
    {
        const char* master;
        TQZProjectOpenFlags flags;
        bool writable;
    } cases[] = {
        {"master.qzxp", {}, false},
        {"master-writable.qzxp", {}, true},
        {"master-writable.qzxp", TQZProjectOpenFlags{qzofReadOnly}, false},
    };
    for (const auto& c : cases) {
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(folder + QString::fromUtf8(c.master), c.flags, QString()), qzrcOk);
        TQZNamespaceItem* child = Child(store, "child");
        // A null OpenedDAL before DAL() is called shows that DAL() is what opens the child.
        EXPECT_EQ(child->OpenedDAL(), nullptr) << c.master;

        IQZProjectStore* childStore = child->DAL();

        ASSERT_NE(childStore, nullptr) << c.master;
        EXPECT_EQ(childStore->ProjectCanModify(), c.writable) << c.master;
        EXPECT_EQ(childStore->ProjectName(), folder + "child/child.qzxp");
        // The child's path joins the master's path and its own with a comma, for example
        // "<folder>master.qzxp,<folder>child/child.qzxp".
        EXPECT_EQ(childStore->DALPath(),
                  folder + QString::fromUtf8(c.master) + u',' + folder + "child/child.qzxp");
        EXPECT_EQ(childStore->MasterDAL(), &store);
    }
}

TEST_F(MergedChildren, ACircularMergeIsRefusedAndReportedOncePerItem)
{
    const QString folder = CopyOfFixture(kNamespaces);
    const struct
    {
        const char* master;
        QString text;
    } cases[] = {
        {"selfref.qzxp",
         "Circular reference to project \"selfref.qzxp\" in \"selfref.qzxp\" is not allowed."},
        {"master.qzxp", "Circular reference to project \"master.qzxp\" in \"child.qzxp\" is not allowed."},
    };
    for (const auto& c : cases) {
        // The list is cleared for each case, so "once per item" is counted within one case.
        messages.clear();
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(folder + QString::fromUtf8(c.master), {}, QString()), qzrcOk);
        store.Project().PrepareNamespaces(true);
        TQZNamespaceItem* circular = store.Project().Namespaces().GetItem(0);
        // In selfref.qzxp the first item is the circular one and opens nothing. In master.qzxp the
        // first item opens the child, and the child's own first item points back to the master.
        if (IQZProjectStore* child = circular->OpenedDAL())
            circular = child->Project().Namespaces().GetItem(0);

        EXPECT_EQ(circular->DAL(), nullptr) << c.master;
        // A second PrepareNamespaces after the failed Initialize must not log again; exactly one
        // message is expected.
        EXPECT_EQ(circular->Initialize(), qzrcError);
        store.Project().PrepareNamespaces(true);

        EXPECT_EQ(circular->LastError(), c.text);
        EXPECT_EQ(messages, QStringList{QStringLiteral("2000 ") + c.text}) << c.master;
    }
}

// A rescue copy written elsewhere leads to the children from there; the project's own files keep the
// reference.
TEST_F(MergedChildren, ARescueCopyOfAChangedMasterStillReachesTheChild)
{
    const QString folder = CopyOfFixture(kNamespaces);
    const QString master = folder + "master.qzxp";
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(master, {}, QString()), qzrcOk);
    store.Project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TITLE"),
                                QStringLiteral("Changed"));
    const QString copy = Root() + "/elsewhere/rescued.qzxz";
    platform::fs::makePath(Root() + "/elsewhere");

    ASSERT_EQ(store.ProjectCreateRescueCopy(copy, false), qzrcOk);

    // Inside the rescue copy the child's href is rewritten relative to the copy's folder, so it
    // leads back into the project's folder.
    EXPECT_TRUE(
        RescuedFile(copy, QStringLiteral("project.qzxp")).contains("href=\"../copy1/child/child.qzxp\""));
    TQZXmlDAL rescued;
    ASSERT_EQ(rescued.ProjectOpen(copy, TQZProjectOpenFlags{qzofReadOnly}, QString()), qzrcOk);
    IQZProjectStore* child = Child(rescued, "child")->DAL();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ProjectName(), folder + "child/child.qzxp");

    store.Project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TITLE"), QStringLiteral("Again"));
    // Pumping events lets the store write its automatic rescue copy, in which the master keeps its
    // original relative href.
    PumpEvents(300);
    ASSERT_TRUE(store.RescueCopyExists());
    EXPECT_TRUE(RescuedFile(store.RescueCopyFileNameValue(), QStringLiteral("master.qzxp"))
                    .contains("href=\"child/child.qzxp\""));
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(
        platform::fs::readFile(master)->contains("<namespace name=\"child\" href=\"child/child.qzxp\"/>"));
}
