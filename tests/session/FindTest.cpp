/*
 * Checks FindNextNode on a session with two projects open. Two topics get side-1 captions that
 * share one word in different letter case. The tests cover continuing after the focused node with
 * a single wrap to the top, match case, limiting the search to one side, empty text, and flag and
 * difference searches.
 */
#include "SessionFixture.h"

#include "session/SessionFind.h"

namespace {

TFindRequest TextRequest(const QString& AText, bool AAllColumns, int ACurrentSide)
{
    TFindRequest request;
    request.Text = AText;
    request.AllColumns = AAllColumns;
    request.CurrentSide = ACurrentSide;
    return request;
}

} // namespace

class FindFixture : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        Open({"manual_en", "manual_de"});
        First = Session.GetNodeID(Session.rootTopics, QStringLiteral("glossar"), -1);
        Last = Session.GetNodeID(Session.rootTopics, QStringLiteral("settings"), -1);
        ASSERT_TRUE(First && Last);
        // Only the side-1 captions carry the word, so a search limited to side 0 must miss both
        // nodes.
        First->Data.Caption[1] = QStringLiteral("Marker one");
        Last->Data.Caption[1] = QStringLiteral("marker two");
    }

    TCompareNode* First = nullptr;
    TCompareNode* Last = nullptr;
};

TEST_F(FindFixture, ARepeatedSearchGoesOnAfterTheFocusAndWrapsOnce)
{
    const TFindRequest marker = TextRequest(QStringLiteral("marker"), true, 0);
    // With the repeat flag false the search starts at the top; with true it continues after the
    // given node.
    EXPECT_EQ(FindNextNode(Session, marker, nullptr, false), First);
    EXPECT_EQ(FindNextNode(Session, marker, First, true), Last);
    // After the last match the search starts again at the top, once.
    EXPECT_EQ(FindNextNode(Session, marker, Last, true), First);
    EXPECT_EQ(FindNextNode(Session, TextRequest(QStringLiteral("no such caption"), true, 0), Last, true),
              nullptr);
    // A new search from the top does not wrap.
    First->Data.Caption[1].clear();
    Last->Data.Caption[1].clear();
    // With both captions cleared, a fresh search returns null instead of wrapping around.
    EXPECT_EQ(FindNextNode(Session, marker, nullptr, false), nullptr);
}

TEST_F(FindFixture, CaseColumnsAndFlagsDecideWhatMatches)
{
    TFindRequest matchCase = TextRequest(QStringLiteral("marker"), true, 0);
    matchCase.Options.Include(frMatchCase);
    // Match case leaves only Last, whose caption is all lowercase.
    EXPECT_EQ(FindNextNode(Session, matchCase, nullptr, false), Last);
    // With AllColumns off only CurrentSide is searched: side 0 finds nothing and side 1 finds
    // First.
    EXPECT_EQ(FindNextNode(Session, TextRequest(QStringLiteral("marker"), false, 0), nullptr, false),
              nullptr);
    EXPECT_EQ(FindNextNode(Session, TextRequest(QStringLiteral("marker"), false, 1), nullptr, false), First);
    // Empty search text matches no node.
    EXPECT_EQ(FindNextNode(Session, TextRequest(QString(), true, 0), nullptr, false), nullptr);

    // Flag and difference searches look at every side, whatever the columns say.
    Last->Data.Translate[1] = true;
    TFindRequest flag = TextRequest(QString(), false, 0);
    flag.What = fwTranslate;
    TCompareNode* flagged = FindNextNode(Session, flag, nullptr, false);
    ASSERT_NE(flagged, nullptr);
    // The flag search may stop at any node flagged on either side, so only the flag is checked,
    // not which node it is.
    EXPECT_TRUE(flagged->Data.Translate[0] || flagged->Data.Translate[1]);
    TFindRequest difference = flag;
    difference.What = fwNotEqual;
    TCompareNode* different = FindNextNode(Session, difference, nullptr, false);
    ASSERT_NE(different, nullptr);
    EXPECT_FALSE(different->Data.IsEqual);
}
