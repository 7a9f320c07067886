/*
 * Tests swapping two columns of a three-way session and resetting the translation's time stamps.
 * ResetFixture installs the long-operation and progress hooks to record whether cancelling is
 * offered and which task is shown. It opens the master and its German translation, and on teardown
 * clears the hooks and any injected file faults. ResetTimestamps receives an optional fixed stamp
 * and a flag. Without a fixed stamp, the translation takes the left column's time. The tests
 * follow the stamps into the compare tree, the topic info cache, the saved file and a single
 * warning that lists failed files.
 */
#include "SessionFixture.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionReset.h"

#include <optional>

namespace {

// The time given to column 0 by SetTimes. Reset entries are expected to end up with it.
const delphi::TDateTime kLeftStamp = delphi::EncodeDateTime(2024, 5, 1, 8, 0, 0, 0);

} // namespace

class ResetFixture : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The hook records whether the reset offers cancelling.
        QZStartLongOperationHook = [this](void*, bool ACanCancel) {
            CanCancel = ACanCancel;
        };
        // The hook records each progress task text, in order.
        QZShowProgressHook = [this](void*, const QString& ATask, const QString&, int, bool&) {
            Tasks << ATask;
        };
        Open({"manual_en", "manual_de"});
    }

    void TearDown() override
    {
        QZStartLongOperationHook = nullptr;
        QZShowProgressHook = nullptr;
        // Injected faults would otherwise outlast this test.
        platform::fs::clearFaults();
        SessionFixture::TearDown();
    }

    TCompareNode* Topic(const QString& AID) const { return Session.GetNodeID(Session.rootTopics, AID, -1); }
    // The left column at kLeftStamp and the translation a day later (or earlier).
    void SetTimes(TCompareNode* ANode, double ATranslationOffset)
    {
        ANode->Data.FileTime[0] = kLeftStamp;
        ANode->Data.FileTime[1] = kLeftStamp + ATranslationOffset;
    }
    // Reads the time stamp kept in column 1's topic info cache, to check that the reset reached
    // the project and not only the tree.
    delphi::TDateTime CachedTime(const QString& AFileName) const
    {
        return Session.GetDAL(1)->Project().GetTopicInfoByFileName(AFileName, false)->GetLastModified();
    }

    std::optional<bool> CanCancel;
    QStringList Tasks;
};

// This test uses the plain fixture because it opens three projects.
TEST_F(SessionFixture, SwappingTheMiddleAndRightOfThreeExchangesStoresSlotsAndMarks)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    TQZDataAbstractionLayer* older = Session.GetDAL(0);
    TQZDataAbstractionLayer* master = Session.GetDAL(1);
    TQZDataAbstractionLayer* translation = Session.GetDAL(2);
    TCompareNode* intro = Session.GetNodeID(Session.rootTopics, QStringLiteral("intro"), -1);
    ASSERT_NE(intro, nullptr);
    // Column-bound flags are set, so the test can see them travel with their column.
    intro->Data.ReadOnly[1] = true;
    intro->Data.Translate[2] = true;
    const TTreeData before = intro->Data;
    ASSERT_TRUE(before.IsEqual) << "the older master and the master agree on it";

    Session.SwapSides(1, 2);

    EXPECT_EQ(Session.GetDAL(0), older);
    EXPECT_EQ(Session.GetDAL(1), translation);
    EXPECT_EQ(Session.GetDAL(2), master);
    const TTreeData& after = intro->Data;
    EXPECT_EQ(after.Caption[0], before.Caption[0]);
    // Per-column data is exchanged between columns 1 and 2. Column 0 stays as it was.
    EXPECT_EQ(after.FileSize[1], before.FileSize[2]);
    EXPECT_EQ(after.FileSize[2], before.FileSize[1]);
    EXPECT_EQ(after.DataInfo[1], before.DataInfo[2]);
    EXPECT_FALSE(after.ReadOnly[1]);
    EXPECT_TRUE(after.ReadOnly[2]);
    EXPECT_TRUE(after.Translate[1]);
    EXPECT_FALSE(after.Translate[2]);
    // The comparison of the left two columns now looks at the translation.
    EXPECT_FALSE(after.IsEqual);
}

TEST_F(ResetFixture, KeepingOlderStampsLeavesOlderEntriesAndStampsNewerOnes)
{
    // Both modes run on the same session. SetTimes reapplies the starting times on each pass.
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "always" : "keep older");
        TCompareNode* newer = Topic(QStringLiteral("settings"));
        TCompareNode* olderEntry = Topic(QStringLiteral("quickstart"));
        ASSERT_TRUE(newer && olderEntry);
        SetTimes(newer, 1);
        SetTimes(olderEntry, -1);

        // Without a fixed stamp, column 1 takes column 0's time. With false, entries already older
        // than column 0 are left alone.
        ResetTimestamps(Session, {std::nullopt, always});

        EXPECT_EQ(newer->Data.FileTime[1], kLeftStamp);
        EXPECT_TRUE(newer->Data.Modified[1]);
        EXPECT_EQ(CachedTime(QStringLiteral("topics/settings.xml")), kLeftStamp);
        // The older entry keeps kLeftStamp - 1 unless every entry is reset.
        EXPECT_EQ(olderEntry->Data.FileTime[1], always ? kLeftStamp : kLeftStamp - 1);
    }
    // The reset announced a long operation without a cancel button.
    EXPECT_EQ(CanCancel, false);
    EXPECT_EQ(Tasks.value(0), QStringLiteral("Reseting time stamps ... "));
    // Changing stamps marks the translation project as unsaved.
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(ResetFixture, AFixedStampReachesTocItemsAndTheTopicFile)
{
    const delphi::TDateTime fixed = delphi::EncodeDateTime(2020, 1, 2, 3, 4, 5, 0);
    TCompareNode* item = Session.GetNodeID(Session.rootTOC, QStringLiteral("1004"), -1);
    ASSERT_NE(item, nullptr);

    // A fixed stamp is applied to every entry in column 1.
    ResetTimestamps(Session, {fixed, true});

    EXPECT_EQ(item->Data.FileTime[1], fixed);
    // The table-of-contents item's reference in column 1 gets the stamp, while column 0's
    // reference keeps its own.
    EXPECT_EQ(item->Data.DataInfoAs<TQZTopicRef>(1)->Modified(), fixed);
    EXPECT_NE(item->Data.DataInfoAs<TQZTopicRef>(0)->Modified(), fixed);
    // The saved file carries the stamp.
    ASSERT_TRUE(Session.InternalSave(1));
    const std::optional<QDateTime> onDisk = platform::fs::lastModified(
        ExtractFilePathEx(Project(QStringLiteral("manual_de"))) + QStringLiteral("topics/install.xml"));
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(*onDisk, delphi::ToQDateTime(fixed)) << onDisk->toString(Qt::ISODate).toStdString();
}

TEST_F(ResetFixture, UnwritableAndUnreadableTopicsKeepTheirStampsAndAreListedInOneWarning)
{
    TCompareNode* settings = Topic(QStringLiteral("settings"));
    TCompareNode* install = Topic(QStringLiteral("install"));
    TCompareNode* intro = Topic(QStringLiteral("intro"));
    TCompareNode* tip = Topic(QStringLiteral("snip_tip"));
    // All four topics start a day newer than column 0, so each would be reset.
    for (TCompareNode* node : {settings, install, intro, tip})
        SetTimes(node, 1);
    const QString topics =
        ExtractFilePathEx(Project(QStringLiteral("manual_de"))) + QStringLiteral("topics/");
    const delphi::TDateTime cached = CachedTime(QStringLiteral("topics/settings.xml"));
    // Two topics cannot be written and one cannot be read.
    platform::fs::injectFault(topics + QStringLiteral("settings.xml"), platform::fs::Operation::Write);
    platform::fs::injectFault(topics + QStringLiteral("install.xml"), platform::fs::Operation::Write);
    platform::fs::injectFault(topics + QStringLiteral("intro.xml"), platform::fs::Operation::Read);

    ResetTimestamps(Session, {std::nullopt, false});

    // Topics whose files fail keep their old stamp in the tree, and the cache is left unchanged as
    // well.
    EXPECT_EQ(settings->Data.FileTime[1], kLeftStamp + 1);
    EXPECT_EQ(install->Data.FileTime[1], kLeftStamp + 1);
    EXPECT_EQ(intro->Data.FileTime[1], kLeftStamp + 1);
    EXPECT_EQ(CachedTime(QStringLiteral("topics/settings.xml")), cached);
    EXPECT_EQ(tip->Data.FileTime[1], kLeftStamp);
    // All failures are gathered into one warning instead of one message per file.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("settings.xml: File is write protected.")))
        << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("install.xml: File is write protected.")));
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("intro.xml: File could not be read.")));
    // The topic that was reset without error is not listed.
    EXPECT_FALSE(Messages[0].contains(QStringLiteral("snip_tip.xml")));
}
