/*
 * Tests of project-file tree items over the fixture projects. A files root is built for each store
 * with a type filter, folder children are read on demand, files are dragged between folders and
 * between projects, files are deleted, and the information page is checked. Standalone tests also
 * cover the date age groups, the build options mark text and filter commands. Child and Names look
 * items up and list them by tree text, reading sub data first.
 */
#include "controls/data/QZProjectFilesInfo.h"
#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataSystem.h"
#include "platform/clock/Clock.h"
#include "project/model/QZProjectDescriptor.h"
#include "tests/controls/data/DataViewProjects.h"
#include "tests/support/TestDataInfo.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TQZDataInfo> FilesRoot(TQZDataAbstractionLayer& AStore, TQZProjectFilesTypeFilter AFilter)
{
    // The root is bound to the store in structure mode. The filter is set afterwards; master shows
    // topic files only and other shows all.
    auto root = TQZProjectBaseInfo::CreateEx<TQZProjectFilesInfo>(&AStore, dmStructure);
    root->SetProjectFileFilter(AFilter);
    return root;
}

// The child whose tree text is AText, its sub data read.
TQZProjectFilesInfo* Child(TQZDataInfo* AParent, const QString& AText)
{
    // Sub data is read before the lookup, and the child's own sub data afterwards, so callers can
    // list or drag its children at once.
    AParent->ReadSubData(nullptr);
    auto* child = dynamic_cast<TQZProjectFilesInfo*>(AParent->DataInfoByName(AText));
    EXPECT_NE(child, nullptr) << AText.toStdString();
    if (child)
        child->ReadSubData(nullptr);
    return child;
}

QStringList Names(TQZDataInfo* AParent)
{
    QStringList names;
    for (TQZDataInfo* child : AParent->DataList())
        names << child->GetTreeText();
    return names;
}

} // namespace

class QZProjectFilesInfoTest : public DataViewProjects
{
protected:
    // The base fixture is constructed first, so both stores are already open when the roots are
    // built.
    QZProjectFilesInfoTest() : master(FilesRoot(Master(), pffTopicFiles)), other(FilesRoot(Other(), pffAll))
    {}

    TTestHold master;
    TTestHold other;
};

TEST_F(QZProjectFilesInfoTest, ATopicFilesRootRegistersUnderItsFilterAndListsTopicFoldersOnly)
{
    EXPECT_EQ(
        master.Info->Bookmark(),
        QStringLiteral("DAL#%1@ROOT-1").arg(AddressText(static_cast<TQZDataAbstractionLayer*>(&Master()))));
    // Folder texts carry their mask in parentheses, and a folder lists its files by name.
    EXPECT_EQ(Names(Child(master.Info, QStringLiteral("topics (*.xml)"))),
              (QStringList{QStringLiteral("a.xml"), QStringLiteral("a_2.xml"), QStringLiteral("b.xml")}));
    for (TQZDataInfo* folder : master.Info->DataList())
        EXPECT_EQ(folder->GetDataInfoType(), ditTopicFilesFolderInfo) << folder->GetTreeText().toStdString();
    // A topic folder does not allow delete.
    EXPECT_FALSE(Child(master.Info, QStringLiteral("topics (*.xml)"))->Permissions().Contains(pmDelete));
}

TEST_F(QZProjectFilesInfoTest, AFileMovesToAnotherFolderAndIsCopiedFromAnotherProjectUnderAFreeName)
{
    TQZProjectFilesInfo* topics = Child(master.Info, QStringLiteral("topics (*.xml)"));
    TQZProjectFilesInfo* topics2 = Child(master.Info, QStringLiteral("topics2 (*.xml)"));
    TQZProjectFilesInfo* foreignA =
        Child(Child(other.Info, QStringLiteral("topics (*.xml)")), QStringLiteral("a.xml"));
    TQZDataInfoStore own;
    own.AddDataInfo(Child(topics, QStringLiteral("b.xml")));
    TQZDataInfoStore foreign;
    foreign.AddDataInfo(foreignA);

    // Dropping b.xml on its own folder is refused, dropping it on another folder of the same
    // project moves it, and a file from the other project is copied.
    EXPECT_EQ(topics->AcceptDrag(&own, {}, qzdmOnNode), qzamNoDrag);
    EXPECT_EQ(topics2->AcceptDrag(&own, {}, qzdmOnNode), qzamMove);
    EXPECT_EQ(topics->AcceptDrag(&foreign, {}, qzdmOnNode), qzamCopy);

    TQZDataInfo* selected = nullptr;
    // topics already holds a.xml and a_2.xml, so the copy of the foreign a.xml is stored as
    // a_3.xml. selected then points at the new item.
    ASSERT_TRUE(topics->DoDrag(&foreign, selected, {}, qzdmOnNode));
    EXPECT_TRUE(MasterHas(QStringLiteral("topics/a_3.xml")));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetTreeText(), QStringLiteral("a_3.xml"));
    EXPECT_TRUE(Names(topics).contains(QStringLiteral("a_3.xml")));

    selected = nullptr;
    ASSERT_TRUE(topics2->DoDrag(&own, selected, {}, qzdmOnNode));
    EXPECT_TRUE(MasterHas(QStringLiteral("topics2/b.xml")));
    EXPECT_FALSE(Names(topics).contains(QStringLiteral("b.xml")));
    EXPECT_TRUE(Names(topics2).contains(QStringLiteral("b.xml")));
}

TEST_F(QZProjectFilesInfoTest, AMoveTheStoreRefusesChangesNoTree)
{
    TQZProjectFilesInfo* topics = Child(master.Info, QStringLiteral("topics (*.xml)"));
    TQZProjectFilesInfo* topics2 = Child(master.Info, QStringLiteral("topics2 (*.xml)"));
    // A file the store does not hold cannot be renamed.
    TQZDataInfo* ghost = topics->_AddDI(
        topics->CreateEntry(QStringLiteral("topics"), QStringLiteral("ghost.xml"), topics->ProjectFileItem()),
        -1);
    TQZDataInfoStore store;
    store.AddDataInfo(ghost);
    const QStringList before = Names(topics2);

    TQZDataInfo* selected = nullptr;
    // The store refuses the rename, so the drop fails, selected stays null, topics2 is unchanged
    // and ghost stays under topics.
    EXPECT_FALSE(topics2->DoDrag(&store, selected, {}, qzdmOnNode));
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(Names(topics2), before);
    EXPECT_EQ(ghost->FirstParent(), topics);
}

TEST_F(QZProjectFilesInfoTest, ADeletedFileLeavesItsFolder)
{
    TQZProjectFilesInfo* topics = Child(master.Info, QStringLiteral("topics (*.xml)"));

    // Delete removes the file from both the tree and the project.
    EXPECT_TRUE(Child(topics, QStringLiteral("b.xml"))->Delete(nullptr, 0));
    EXPECT_FALSE(Names(topics).contains(QStringLiteral("b.xml")));
    EXPECT_FALSE(MasterHas(QStringLiteral("topics/b.xml")));
}

TEST_F(QZProjectFilesInfoTest, TheInformationPageEscapesTheFileNameAndDeclaresUtf8)
{
    TQZProjectFilesInfo* topics = Child(master.Info, QStringLiteral("topics (*.xml)"));
    TQZDataInfo* tagged = topics->_AddDI(
        topics->CreateEntry(QStringLiteral("topics"), QStringLiteral("<b>x.xml"), topics->ProjectFileItem()),
        -1);

    // The name "<b>x.xml" must appear escaped in the page, never as raw markup.
    const QString page = tagged->GetInformation();
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;x.xml")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>x")));
    EXPECT_TRUE(page.contains(QStringLiteral("charset=utf-8")));
}

TEST(QZProjectDataInfos, DateAgeGroupCountsWholeDaysFromTheClock)
{
    // Wednesday, 2026-05-13.
    platform::clock::setNowOverride(QDateTime(QDate(2026, 5, 13), QTime(15, 0)));
    // Noon-free example: the clock reads 15:00 and "today" is the same date at 06:00. Whole days
    // back give 0, 1, 2, 3, then 4 up to 12 days, 5 at 13, 6 at 60, 7 at 200 and 8 at 800. Future
    // days give -1 at +1, -2 at +21 and -3 at +30, and a zero date gives 99.
    const delphi::TDateTime today = delphi::EncodeDate(2026, 5, 13) + 0.25;
    struct Case
    {
        delphi::TDateTime date;
        int group;
    };
    const Case cases[] = {
        {today, 0},       {today - 1, 1},   {today + 1, -1}, {today + 30, -3}, {today + 21, -2},
        {today - 2, 2},   {today - 3, 3},   {today - 12, 4}, {today - 13, 5},  {today - 60, 6},
        {today - 200, 7}, {today - 800, 8}, {0, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateAgeGroup(c.date), c.group) << c.date;
    EXPECT_EQ(DateAgeGroupText(today - 1), QStringLiteral("Yesterday"));
    // The clock override is cleared so later tests read the real time.
    platform::clock::setNowOverride(std::nullopt);
}

TEST(QZProjectDataInfos, BuildOptionsMarkTextShortensAndHidesAll)
{
    // A long list is cut to its first 12 characters plus "...". A list containing "all" yields an
    // empty mark, and an empty list yields "None".
    EXPECT_EQ(BuildOptionsMarkText(QStringLiteral("Web,PDF,Print,eBook")), QStringLiteral("Web,PDF,Prin..."));
    EXPECT_EQ(BuildOptionsMarkText(QStringLiteral("web,all")), QString());
    EXPECT_EQ(BuildOptionsMarkText(QString()), QStringLiteral("None"));
}

TEST(QZProjectDataInfos, AFilterCommandTestsTheBuildOrTheStatusItNames)
{
    struct Case
    {
        const char* command;
        std::optional<QString> build;
        std::optional<QString> status;
        bool passes;
    };
    // An empty command or "*" passes. B: passes if the build list holds the name, or if there is
    // no build. S: matches status without regard to case and fails on a missing status unless the
    // value is "*". An unknown prefix passes.
    const Case cases[] = {
        {"", QStringLiteral("Web"), std::nullopt, true},
        {"FILTER *", QStringLiteral("Web"), std::nullopt, true},
        {"FILTER B:PDF", QStringLiteral("Web,PDF"), std::nullopt, true},
        {"FILTER B:PDF", QStringLiteral("Web"), std::nullopt, false},
        {"FILTER B:PDF", std::nullopt, std::nullopt, true},
        {"FILTER S:Ready", std::nullopt, QStringLiteral("ready"), true},
        {"FILTER S:Ready", std::nullopt, QStringLiteral("Draft"), false},
        {"FILTER S:Ready", std::nullopt, std::nullopt, false},
        {"FILTER S:*", std::nullopt, std::nullopt, true},
        {"FILTER X:any", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesFilterCommand(
                      QString::fromLatin1(c.command), [&] { return c.build; }, [&] { return c.status; }),
                  c.passes)
            << c.command;
}
