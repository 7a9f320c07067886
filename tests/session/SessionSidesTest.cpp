/*
 * Tests closing a session, saving sides and refreshing one side from disk. Answers to the close
 * question are given through the fixture's QuestionAnswer, and RecordingConflicts is put in as the
 * session's RereadConflicts. It notes whether the session was updating each time a re-read
 * compared a table of contents, and it accepts every one. The refresh tests change the
 * translation's files on disk between Open and UpdateSide.
 */
#include "SessionFixture.h"

#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QFileInfo>

namespace {

// The answers to the close question as the numbers QuestionAnswer returns, counting from 1.
enum
{
    kYes = 1,
    kNo = 2,
    kCancel = 3
};

const QString kCloseQuestion = QStringLiteral(
    "Your changes to this session have not been saved yet. Do you want to save pending changes?");

// Records whether the session was updating while a re-read compared a table of contents.
class RecordingConflicts : public IRereadConflicts
{
public:
    explicit RecordingConflicts(const TSessionModel& ASession) : FSession(ASession) {}
    // Accepting every table of contents lets each re-read go ahead; only the updating state is
    // recorded.
    bool AcceptTOC(TQZDataAbstractionLayer&, qint64) override
    {
        UpdatingSeen.push_back(FSession.IsUpdating());
        return true;
    }
    std::vector<bool> UpdatingSeen;

private:
    const TSessionModel& FSession;
};

} // namespace

// An unmodified session closes without asking; with side 1 modified, Cancel keeps it open and No
// closes it without saving.
TEST_F(SessionFixture, TheCloseQuestionSavesDropsOrKeepsTheSession)
{
    Open({"manual_en", "manual_de"});
    EXPECT_TRUE(Session.CanClose());
    EXPECT_TRUE(Questions.isEmpty());

    Session.GetDAL(1)->ProjectModify(true);
    QuestionAnswer = kCancel;
    EXPECT_FALSE(Session.CanClose());
    EXPECT_EQ(Questions, QStringList{kCloseQuestion});
    EXPECT_NE(Session.GetDAL(1), nullptr);

    QuestionAnswer = kNo;
    EXPECT_TRUE(Session.CanClose());
    // Closing with No releases the data layers of both sides, and the tree is left with four
    // nodes.
    EXPECT_EQ(Session.GetDAL(0), nullptr);
    EXPECT_EQ(Session.GetDAL(1), nullptr);
    EXPECT_EQ(Session.Tree().Count(), 4);
}

// All three sides are changed and marked modified, yet Yes saves only sides 1 and 2; side 0 stays
// dirty and its file is byte for byte the same.
TEST_F(SessionFixture, SavingOnCloseSavesMasterAndTranslationButNeverTheOlderMaster)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    const QString olderMaster = Project("manual_en_v1");
    const QByteArray olderBefore = platform::fs::readFile(olderMaster).value_or(QByteArray());
    for (int side = 0; side < 3; ++side)
        Session.GetDAL(side)->Project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("SUMMARY"),
                                                    QStringLiteral("changed"));
    for (int side = 0; side < 3; ++side)
        Session.GetDAL(side)->ProjectModify(true);
    QuestionAnswer = kYes;

    EXPECT_TRUE(Session.CanClose());

    EXPECT_TRUE(Session.GetDAL(0)->ProjectDirty());
    EXPECT_FALSE(Session.GetDAL(1)->ProjectDirty());
    EXPECT_FALSE(Session.GetDAL(2)->ProjectDirty());
    EXPECT_EQ(platform::fs::readFile(olderMaster).value_or(QByteArray()), olderBefore);
    EXPECT_TRUE(platform::fs::readFile(Project("manual_de")).value_or(QByteArray()).contains("changed"));
}

TEST_F(SessionFixture, AFailedSaveKeepsTheSideDirtyAndTheSessionOpen)
{
    // Locking the translation's project makes its save fail, so closing with Yes must fail too.
    ASSERT_TRUE(Demo.Lock(QStringLiteral("manual_de")));
    Open({"manual_en", "manual_de"});
    TCompareNode* glossary = Node(Session.rootTopics, {"topics\\", "glossar"});
    glossary->Data.Modified[1] = true;
    Session.GetDAL(1)->ProjectModify(true);
    QuestionAnswer = kYes;

    // The failed save keeps the session open, the side dirty and the node's modified mark, and
    // shows one message naming the project file.
    EXPECT_FALSE(Session.CanClose());
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());
    EXPECT_TRUE(glossary->Data.Modified[1]);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot save project ") + Project("manual_de")});
}

TEST_F(SessionFixture, ARefreshKeepsFlagsReadsNewEntriesUnflaggedAndHoldsTheSessionUpdating)
{
    Open({"manual_en", "manual_de"});
    RecordingConflicts conflicts(Session);
    Session.RereadConflicts = &conflicts;
    TCompareNode* glossary = Node(Session.rootTopics, {"topics\\", "glossar"});
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), glossary, false);
    // Another user adds a topic and changes the project file.
    const QString folder = QFileInfo(Project("manual_de")).path();
    ASSERT_TRUE(platform::fs::copyFile(folder + QStringLiteral("/topics/glossar.xml"),
                                       folder + QStringLiteral("/topics/impressum.xml"), false));
    QByteArray projectFile = platform::fs::readFile(Project("manual_de")).value_or(QByteArray());
    projectFile.replace("Harbor Notes 1.3", "Harbor Notes 1.3.1");
    ASSERT_TRUE(platform::fs::writeFile(Project("manual_de"), projectFile));
    ASSERT_TRUE(
        platform::fs::setLastModified(Project("manual_de"), QDateTime::currentDateTime().addSecs(60)));

    Session.UpdateSide(1);

    EXPECT_FALSE(conflicts.UpdatingSeen.empty());
    // No recorded value is false, so every compared table of contents was re-read while the
    // session was updating; afterwards it no longer is.
    EXPECT_EQ(std::count(conflicts.UpdatingSeen.begin(), conflicts.UpdatingSeen.end(), false), 0);
    EXPECT_FALSE(Session.IsUpdating());
    // The flag set before the refresh survives it, while the new topic is read without translate
    // or complete flags.
    EXPECT_TRUE(Node(Session.rootTopics, {"topics\\", "glossar"})->Data.Translate[1]);
    const TCompareNode* added = Node(Session.rootTopics, {"topics\\", "impressum"});
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Data.Present(1));
    EXPECT_FALSE(added->Data.Translate[1] || added->Data.Complete[1]);
    EXPECT_EQ(Session.GetNodeID(Session.rootConfig, QStringLiteral("PDF.SUBJECT"), 1)->Data.Datastring[1],
              QStringLiteral("Harbor Notes 1.3.1"));
}

TEST_F(SessionFixture, ARefreshOfAnUnchangedProjectAsksNothingAndRereadsNothing)
{
    Open({"manual_en", "manual_de"});
    RecordingConflicts conflicts(Session);
    Session.RereadConflicts = &conflicts;

    // Nothing changed on disk, so no table of contents is compared and no question or message
    // comes up.
    Session.UpdateSide(1);

    EXPECT_TRUE(conflicts.UpdatingSeen.empty());
    EXPECT_TRUE(Questions.isEmpty() && Messages.isEmpty());
    EXPECT_NE(Node(Session.rootTopics, {"topics\\", "glossar"}), nullptr);
}

TEST_F(SessionFixture, ARefreshAfterTheOpenListsTheFoldersFromTheDiskAgain)
{
    Open({"manual_en", "manual_de"});
    const QString folder = QFileInfo(Project("manual_de")).path();
    // Only a topic file is added; the project file is left as it was.
    ASSERT_TRUE(platform::fs::copyFile(folder + QStringLiteral("/topics/glossar.xml"),
                                       folder + QStringLiteral("/topics/impressum.xml"), false));

    Session.UpdateSide(1);

    // The new topic is in the tree after the refresh, so the folders were listed from disk again.
    const TCompareNode* added = Node(Session.rootTopics, {"topics\\", "impressum"});
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Data.Present(1));
}
