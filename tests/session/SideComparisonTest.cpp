/*
 * Tests how the session judges the two sides of an entry equal, what it shows when only one side
 * is open, and how CompareNodes orders two entries for sorting. Each comparison case changes
 * column 1 of a node's data and compares by time stamp and then by content. It then restores the
 * data, so the next case starts from the opened projects. The sorting test builds its own nodes
 * with chosen times and sizes and reduces CompareNodes to its sign.
 */
#include "SessionFixture.h"

#include "core/delphi/DateTime.h"

// Each case names the entry it changes, how it changes column 1, and the expected equality under
// time-stamp and content comparison.
TEST_F(SessionFixture, EntriesCompareByTheirKindsRulesAndTimeStampsOnlyWhenAsked)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* topic = Node(Session.rootTopics, {"topics\\", "intro"});
    TCompareNode* item = Session.GetNodeID(Session.rootTOC, QStringLiteral("1003"), -1);
    TCompareNode* variable = Node(Session.rootConfig, {"Variables", "PRODUCT"});
    TCompareNode* build = Node(Session.rootConfig, {"Custom Builds", "DE_ONLY"});
    struct Case
    {
        const char* Name;
        TCompareNode* Entry;
        std::function<void(TTreeData&)> Change;
        bool EqualByTimestamp;
        bool EqualByContent;
    };
    const Case cases[] = {
        {"topic with equal size and build, other time", topic,
         [](TTreeData& data) {
             data.FileSize[1] = data.FileSize[0];
             // Times one unit apart with equal sizes: unequal by time stamp, equal by content.
             data.FileTime[1] = data.FileTime[0] + 1;
         },
         false, true},
        {"topic whose builds differ in case only", topic,
         [](TTreeData& data) {
             data.FileSize[1] = data.FileSize[0];
             data.FileTime[1] = data.FileTime[0];
             // A build that differs only in letter case counts as equal.
             data.Build[1] = data.Build[0].toLower();
         },
         true, true},
        {"item with equal time", item, [](TTreeData& data) { data.FileTime[1] = data.FileTime[0]; }, true,
         true},
        {"item whose caption differs in case only", item,
         [](TTreeData& data) {
             data.FileTime[1] = data.FileTime[0];
             // A caption that differs in case makes the item unequal even by content.
             data.Caption[1] = data.Caption[0].toUpper();
         },
         false, false},
        {"variable whose value differs in case only", variable,
         [](TTreeData& data) { data.Datastring[1] = data.Datastring[0].toUpper(); }, true, true},
        {"build of one side only", build, [](TTreeData&) {}, false, false},
    };
    for (const Case& test : cases) {
        ASSERT_NE(test.Entry, nullptr) << test.Name;
        const TTreeData saved = test.Entry->Data;
        test.Change(test.Entry->Data);
        Session.CompareBy(cfTimestamp);
        Session.DoCompareTree(test.Entry);
        EXPECT_EQ(test.Entry->Data.IsEqual, test.EqualByTimestamp) << test.Name;
        // No DoCompareTree follows here, so switching the rule itself must recompare. The case
        // that is unequal by time but equal by content shows this.
        Session.CompareBy(cfContent);
        EXPECT_EQ(test.Entry->Data.IsEqual, test.EqualByContent) << test.Name;
        // Restoring the saved data keeps later cases independent.
        test.Entry->Data = saved;
    }
}

TEST_F(SessionFixture, WithOneSideOpenEveryEntryIsEqualAndNothingIsMarked)
{
    Session.SetColumnCount(2);
    // Only column 1 of two is opened.
    ASSERT_TRUE(Session.OpenProject(1, Project("manual_de"), false));
    const TCompareTree& tree = Session.Tree();
    for (const TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        EXPECT_TRUE(node->Data.IsEqual) << node->Data.ID.toStdString();
        EXPECT_EQ(Session.SideMark(node->Data, 1), smNone) << node->Data.ID.toStdString();
    }
}

TEST_F(SessionFixture, SortingFollowsTheSortColumnOfItsOwnSideAndTreatsOneDayAsEqual)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    TCompareTree nodes;
    // Each node has data in columns 0 and 2, with column 1 left empty. The caption is copied to
    // column 2 so that side 2 has the same name.
    const auto topic = [&nodes](const char* AName, double ATime, qint32 ASize, double AOtherTime) {
        TCompareNode* node = nodes.FindOrAddNode(nodes.Root(), QString::fromLatin1(AName), -1, ntTopicFile,
                                                 QString::fromLatin1(AName), 0);
        node->Data.FileTime = {ATime, 0, AOtherTime};
        node->Data.FileSize = {ASize, 0, ASize};
        node->Data.Caption[2] = node->Data.Caption[0];
        return node;
    };
    // A whole day number. Offsets of 0.30 and 0.55 fall on that same day, so sorting by date falls
    // back to the name.
    const double day = delphi::EncodeDate(2024, 5, 6);
    const TCompareNode& early = *topic("zeta", day + 0.30, 100, day + 5);
    const TCompareNode& late = *topic("alpha", day + 0.55, 200, day + 1);
    struct Case
    {
        bool Sortable;
        int Column;
        bool Descending;
        int Expected;
    };
    const Case cases[] = {
        {false, 2, false, 1},                       // by ID: "zeta" after "alpha"
        {true, 2, false, 1},                        // same day: by name
        {true, 14, false, 1},                       // side 2: zeta is four days newer
        {true, 14, true, -1}, {true, 1, false, -1}, // size
        {true, 5, false, 0},                        // divider
        {true, -1, false, 1},                       // no sort column: the name of side 0
    };
    for (const Case& test : cases) {
        Session.ColumnsSortable = test.Sortable;
        Session.SortColumn = test.Column;
        Session.SortDescending = test.Descending;
        // Only the sign of CompareNodes matters, so it is mapped to 1, -1 or 0.
        EXPECT_EQ(Session.CompareNodes(early, late) > 0   ? 1
                  : Session.CompareNodes(early, late) < 0 ? -1
                                                          : 0,
                  test.Expected)
            << "column " << test.Column;
    }
}
