/*
 * Exercises BulkTranslate and BulkTranslateWorkList on a two-sided session, with the master at
 * column 0 and the translation at column 1, and the translation service replaced by a scripted
 * callback. The fixture writes a generated project into a temporary folder, opens both sides and
 * builds the compare tree. Through the global hooks it records every request, message, progress
 * report and end-of-operation call. Tests pick nodes with Caption, Topic and Variable, run a work
 * list, then check the requests sent, the returned counts, the node data and the stored topic
 * files.
 */
#include "session/BulkTranslation.h"

#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/delphi/Stream.h"
#include "platform/registry/Registry.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "session/SessionModel.h"
#include "tests/support/FakeDeepL.h"
#include "tests/support/GeneratedTranslation.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// A session over a generated translation and a translate call that answers from a script:
// by the request's number (counting from 1) a reply of its own, else the text upper-cased
// outside its tags, as the fake service does.
class SessionBulkTranslateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry and the rescue copies are pointed into the temporary folder, so a test
        // writes nothing outside it.
        ASSERT_TRUE(FFolder.isValid());
        platform::registry::setRegistryFolder(FFolder.filePath(QStringLiteral("registry")));
        TQZXmlDAL::SetRescueCopyFolder(FFolder.filePath(QStringLiteral("rescue")));
        TQZXmlDAL::Register();
        // These hooks are global and capture this, which is why TearDown resets them before the
        // fixture goes away.
        QZShowMessageHook = [this](void*, int AKind, const QString& AText) {
            Messages << QString::number(AKind) + u' ' + AText;
        };
        QZShowProgressHook = [this](void*, const QString& ATask, const QString& AInfo, int, bool& AProceed) {
            Progress << ATask + u' ' + AInfo;
            // A run is cancelled when the number of reports reaches CancelAtProgress. The default
            // of -1 never matches, so runs go to their end.
            AProceed = Progress.size() != CancelAtProgress;
        };
        QZEndLongOperationHook = [this](void*) {
            ++Ended;
        };
    }

    void TearDown() override
    {
        QZShowMessageHook = nullptr;
        QZShowProgressHook = nullptr;
        QZEndLongOperationHook = nullptr;
        TQZXmlDAL::SetRescueCopyFolder(QString());
        platform::registry::setRegistryFolder(QString());
    }

    void Open(const TGeneratedTranslation& AShape)
    {
        ASSERT_TRUE(AShape.WriteTo(FFolder.path()));
        // SetIsUpdating brackets the two opens, and DoCompareTree must follow them to build the
        // tree that the lookups search.
        Session.SetColumnCount(2);
        Session.SetIsUpdating(true);
        ASSERT_TRUE(Session.OpenProject(0, FFolder.filePath(QStringLiteral("master/project.qzxp")), true));
        ASSERT_TRUE(
            Session.OpenProject(1, FFolder.filePath(QStringLiteral("translation/project.qzxp")), false));
        Session.SetIsUpdating(false);
        Session.DoCompareTree(nullptr);
    }

    TCompareNode* Caption(int AID) const
    {
        // Captions are found by their numeric ID under the table-of-contents root.
        return Session.GetNodeID(Session.rootTOC, QString::number(AID), -1);
    }
    TCompareNode* Topic(const QString& AName) const { return Session.FindTopicFile(AName, 1); }
    TCompareNode* Variable(const QString& AID) const
    {
        return Session.GetNodeID(Session.rootConfig, AID, -1);
    }
    std::vector<TCompareNode*> Captions(int AFirst, int ALast) const
    {
        std::vector<TCompareNode*> nodes;
        for (int id = AFirst; id <= ALast; ++id)
            nodes.push_back(Caption(id));
        return nodes;
    }
    QByteArray StoredTopic(const QString& AName) const
    {
        IQZFile* file = nullptr;
        std::unique_ptr<delphi::TStream> stream;
        // Reads the raw bytes the translation side's store holds for topics\NAME.xml. An empty
        // array means the file or its stream could not be obtained.
        Session.GetDAL(1)->FileGet(QStringLiteral("topics\\") + AName + QStringLiteral(".xml"), file);
        if (!file || file->GetDataStream(stream, qzrmVirtualized) != qzrcOk)
            return QByteArray();
        // The stream is rewound so that the whole file is read.
        stream->SetPosition(0);
        return stream->ReadAll();
    }

    TBulkTranslateCounts Run(const std::vector<TCompareNode*>& AWorkList, bool ARemoveTranslateFlag = false)
    {
        return BulkTranslate(
            Session, AWorkList, ARemoveTranslateFlag, [this](const QString& ASource, bool AIsXML) {
                Sent.push_back(ASource);
                EXPECT_TRUE(AIsXML);
                const auto scripted = Script.find(int(Sent.size()));
                if (scripted != Script.end())
                    return scripted->second;
                // Unscripted requests get the fake service's answer, so "kapitel N" comes back as
                // "KAPITEL N".
                return TBulkTranslateReply{true, 0, FakeDeepL::fakeTranslate(ASource, {}), {}};
            });
    }

    // The entries each batch request carried, topics as 0.
    std::vector<int> BatchSizes() const
    {
        std::vector<int> sizes;
        for (const QString& sent : Sent)
            sizes.push_back(int(sent.count(QStringLiteral("<para id="))));
        return sizes;
    }

    TSessionModel Session;
    std::vector<QString> Sent;
    std::map<int, TBulkTranslateReply> Script;
    QStringList Messages;
    QStringList Progress;
    qsizetype CancelAtProgress = -1;
    int Ended = 0;

private:
    QTemporaryDir FFolder;
};

using SessionBulkTranslateBatches = SessionBulkTranslateFixture;
using SessionBulkTranslateFailures = SessionBulkTranslateFixture;
using SessionBulkTranslateTopics = SessionBulkTranslateFixture;
using SessionBulkTranslateRun = SessionBulkTranslateFixture;

TBulkTranslateReply ScriptedFailure(int ACode, const QString& AError)
{
    return TBulkTranslateReply{false, ACode, QString(), AError};
}

TBulkTranslateReply ScriptedAnswer(const QString& AText)
{
    return TBulkTranslateReply{true, 0, AText, QString()};
}

} // namespace

// One parameter set: how many captions are translated, and the entry count expected in each
// request.
struct TBatchCase
{
    int Captions;
    std::vector<int> Sizes;
};

class SessionBulkTranslateBatchSizes : public SessionBulkTranslateFixture,
                                       public ::testing::WithParamInterface<TBatchCase>
{
};

TEST_P(SessionBulkTranslateBatchSizes, ABatchGoesOutWhenItHoldsMoreThanFiftyEntries)
{
    const TBatchCase& check = GetParam();
    Open({check.Captions, 0, 1, 1024});

    const TBulkTranslateCounts counts = Run(Captions(1, check.Captions));

    // With 52 captions, the first 51 fill one batch and the last one goes alone, giving {51, 1}.
    // With 51 captions, all fit in one request.
    EXPECT_EQ(BatchSizes(), check.Sizes);
    EXPECT_EQ(counts.Requests, int(check.Sizes.size()));
    EXPECT_EQ(counts.Entries, check.Captions);
    EXPECT_EQ(counts.Failed, 0);
    // The numbers in a batch count its entries, whatever the nodes.
    EXPECT_TRUE(Sent.back().startsWith(QStringLiteral("<topic><para id=\"1\">kapitel ")));
    // Caption N holds "kapitel N-1", so with 52 captions the last one becomes "KAPITEL 51".
    EXPECT_EQ(Caption(check.Captions)->Data.Caption[1], QStringLiteral("KAPITEL %1").arg(check.Captions - 1));
    EXPECT_EQ(Caption(1)->Data.Caption[1], QStringLiteral("KAPITEL 0"));
}

INSTANTIATE_TEST_SUITE_P(FiftyOneAndFiftyTwo, SessionBulkTranslateBatchSizes,
                         ::testing::Values(TBatchCase{52, {51, 1}}, TBatchCase{51, {51}}));

TEST_F(SessionBulkTranslateBatches, ATopicBetweenEntriesSendsThePendingBatchFirstAndEntriesKeepTheirText)
{
    Open({3, 2, 1, 1024});
    TCompareNode* variable = Variable(QStringLiteral("VAR1"));

    // Caption 1 and the variable share the first batch. The topic forces that batch out before its
    // own request, and caption 2 opens a new batch whose numbering restarts at 1.
    const TBulkTranslateCounts counts = Run({Caption(1), variable, Topic("t0"), Caption(2)});

    ASSERT_EQ(Sent.size(), 3u);
    EXPECT_EQ(
        Sent[0],
        QStringLiteral("<topic><para id=\"1\">kapitel 0</para>\r\n<para id=\"2\">wert 1</para>\r\n</topic>"));
    EXPECT_TRUE(Sent[1].startsWith(QStringLiteral("<topic template=")));
    EXPECT_EQ(Sent[2], QStringLiteral("<topic><para id=\"1\">kapitel 1</para>\r\n</topic>"));
    EXPECT_EQ(counts.Requests, 3);
    EXPECT_EQ(counts.Entries, 3);
    EXPECT_EQ(counts.Topics, 1);
    // The variable's translation lands in its Datastring, marks it modified and makes the
    // translation project dirty.
    EXPECT_EQ(variable->Data.Datastring[1], QStringLiteral("WERT 1"));
    EXPECT_TRUE(variable->Data.Modified[1]);
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());
}

TEST_F(SessionBulkTranslateBatches, AbsentAndProtectedEntriesAreNeverSent)
{
    Open({3, 0, 1, 1024});
    Session.SetTranslateFlag(false, true, 1, AllNodeTypes(), Caption(2), false);

    // Caption 999999 and master_only are absent on the translation side and caption 2 is held
    // back. Captions 1 and 3 go in one batch, numbered 1 and 2.
    const TBulkTranslateCounts counts =
        Run({Caption(999999), Caption(1), Caption(2), Topic("master_only"), Caption(3)});

    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0],
              QStringLiteral(
                  "<topic><para id=\"1\">kapitel 0</para>\r\n<para id=\"2\">kapitel 2</para>\r\n</topic>"));
    EXPECT_EQ(counts.Entries, 2);
    EXPECT_EQ(Caption(2)->Data.Caption[1], QStringLiteral("kapitel 1"));
    // Progress is reported only for the entries that were sent, each carrying its ID.
    EXPECT_EQ(Progress, QStringList({"Translating... 1", "Translating... 3"}));
}

TEST_F(SessionBulkTranslateBatches, AnEmptyTranslationKeepsTheTextAndTheFlagWhileTranslatedEntriesLoseIt)
{
    Open({2, 0, 1, 1024});
    // Every node on side 1 starts out flagged for translation.
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), nullptr, false);
    // Protection wrappers the service left go, their words stay.
    Script[1] = ScriptedAnswer(QStringLiteral(
        "<topic><para id=\"1\"></para><para id=\"2\"><qzprtct>Harbor</qzprtct> CHAPTER</para></topic>"));

    // Passing true clears the flag of each entry that received text.
    const TBulkTranslateCounts counts = Run(Captions(1, 2), true);

    // Only caption 2 counts, because the empty reply for id 1 changes neither its text nor its
    // flag.
    EXPECT_EQ(counts.Entries, 1);
    EXPECT_EQ(Caption(1)->Data.Caption[1], QStringLiteral("kapitel 0"));
    EXPECT_TRUE(Caption(1)->Data.Translate[1]);
    EXPECT_EQ(Caption(2)->Data.Caption[1], QStringLiteral("Harbor CHAPTER"));
    EXPECT_FALSE(Caption(2)->Data.Translate[1]);
}

TEST_F(SessionBulkTranslateFailures, ABatchReplyThatDoesNotNameEachEntryAtMostOnceChangesNothing)
{
    // Each reply breaks the rule its own way: id 2 missing and 3 unknown, id 1 twice, id 0, a para
    // with no id, an id beyond the batch, and no markup at all.
    const QString replies[] = {
        QStringLiteral("<topic><para id=\"1\">A</para><para id=\"3\">C</para></topic>"),
        QStringLiteral("<topic><para id=\"1\">A</para><para id=\"1\">B</para></topic>"),
        QStringLiteral("<topic><para id=\"0\">A</para></topic>"),
        QStringLiteral("<topic><para id=\"1\">A</para><para>B</para></topic>"),
        QStringLiteral("<topic><para id=\"1001\">A</para></topic>"),
        QStringLiteral("Service unavailable"),
    };
    Open({2, 0, 1, 1024});
    for (const QString& reply : replies) {
        SCOPED_TRACE(reply.toStdString());
        // Clearing Sent restarts request numbering, so Script[1] answers each run's only request.
        Sent.clear();
        Script[1] = ScriptedAnswer(reply);

        const TBulkTranslateCounts counts = Run(Captions(1, 2), true);

        EXPECT_EQ(counts.Failed, 1);
        EXPECT_EQ(counts.Entries, 0);
        EXPECT_EQ(Caption(1)->Data.Caption[1], QStringLiteral("kapitel 0"));
        EXPECT_EQ(Caption(2)->Data.Caption[1], QStringLiteral("kapitel 1"));
    }
    // Messages are not cleared between replies, so one parse error per reply is expected.
    EXPECT_EQ(Messages,
              QStringList(std::size(replies), "3000 Error when parsing the translation returned from DeepL"));
}

TEST_F(SessionBulkTranslateFailures, AQuotaReplyOnTheSecondRequestLeavesItsBatchAndEndsTheRun)
{
    Open({52, 0, 1, 1024});
    Script[2] = ScriptedFailure(456, QStringLiteral("Translation failed: Quota exceeded"));
    // The topic after the 52 captions would need a third request.
    std::vector<TCompareNode*> work = Captions(1, 52);
    work.push_back(Topic("t0"));

    // Request 1 carries captions 1 to 51 and succeeds. Request 2 carries caption 52 and fails, so
    // the run stops before the topic.
    const TBulkTranslateCounts counts = Run(work);

    EXPECT_EQ(counts.Requests, 2);
    EXPECT_EQ(counts.Entries, 51);
    EXPECT_EQ(counts.Failed, 1);
    EXPECT_EQ(Caption(51)->Data.Caption[1], QStringLiteral("KAPITEL 50"));
    EXPECT_EQ(Caption(52)->Data.Caption[1], QStringLiteral("kapitel 51"));
    EXPECT_EQ(Messages, QStringList({"3000 Translation failed: Quota exceeded"}));
    // The long operation is ended once, even though the run stopped early.
    EXPECT_EQ(Ended, 1);
}

TEST_F(SessionBulkTranslateFailures, EveryFailedBatchAndTopicIsReportedAndTheRunGoesOn)
{
    Open({1, 0, 2, 1024});
    // Requests are numbered in send order: 1 is caption 1's batch, 2 is topic t0, and 3,
    // unscripted, is t1.
    Script[1] = ScriptedFailure(500, QStringLiteral("Translation failed"));
    Script[2] = ScriptedFailure(413, QStringLiteral("Translation failed: Too much"));
    const QByteArray before = StoredTopic(QStringLiteral("t0"));

    const TBulkTranslateCounts counts = Run({Caption(1), Topic("t0"), Topic("t1")});

    EXPECT_EQ(counts.Requests, 3);
    EXPECT_EQ(counts.Failed, 2);
    EXPECT_EQ(counts.Topics, 1);
    // The failed topic's stored file stays exactly as it was.
    EXPECT_EQ(StoredTopic(QStringLiteral("t0")), before);
    EXPECT_EQ(Messages, QStringList({"3000 Translation failed", "3000 Translation failed: Too much"}));
}

TEST_F(SessionBulkTranslateTopics, ATranslationThatDoesNotParseWithTheRootTopicIsNotWritten)
{
    Open({0, 0, 1, 1024});
    const QByteArray before = StoredTopic(QStringLiteral("t0"));
    // One reply has a different root element and the other is not markup at all.
    const QString replies[] = {QStringLiteral("<body><para>X</para></body>"), QStringLiteral("no markup")};
    for (const QString& reply : replies) {
        SCOPED_TRACE(reply.toStdString());
        Sent.clear();
        // Messages are cleared for each reply, so the join sees only this run's message, which
        // names the topic file.
        Messages.clear();
        Script[1] = ScriptedAnswer(reply);

        const TBulkTranslateCounts counts = Run({Topic("t0")});

        EXPECT_EQ(counts.Topics, 0);
        EXPECT_EQ(counts.Failed, 1);
        EXPECT_EQ(StoredTopic(QStringLiteral("t0")), before);
        EXPECT_EQ(Messages.join(u'|').toStdString(),
                  "3000 Error when parsing the translation returned from DeepL: topics/t0.xml");
    }
}

TEST_F(SessionBulkTranslateTopics, AWrittenTopicKeepsItsDeclarationAndLosesProtectionWrappers)
{
    Open({0, 0, 1, 1024});
    // t0 starts flagged, so the test can see the flag cleared after the write.
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), Topic("t0"), false);
    Script[1] =
        ScriptedAnswer(QStringLiteral("<topic><title>THEMA <qzprtct>Harbor</qzprtct></title></topic>"));

    const TBulkTranslateCounts counts = Run({Topic("t0")}, true);

    EXPECT_EQ(counts.Topics, 1);
    // The stored file gets the XML declaration and CRLF line ends. The protection wrapper is
    // removed while "Harbor" stays.
    EXPECT_EQ(StoredTopic(QStringLiteral("t0")),
              QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<topic><title>THEMA Harbor</title></topic>\r\n"));
    EXPECT_TRUE(Topic("t0")->Data.Modified[1]);
    EXPECT_FALSE(Topic("t0")->Data.Translate[1]);
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());
}

// A topic's "modified" stamp would win over the file's time, so the translation would look as
// old as the text it replaced, and a sync by time stamp would copy the master over it.
TEST_F(SessionBulkTranslateTopics, AWrittenTopicDropsItsOldStampAndTakesTheTimeOfTheRun)
{
    Open({0, 0, 1, 1024});
    Script[1] = ScriptedAnswer(
        QStringLiteral("<topic modified=\"2024-05-06T09:00:00.000+02:00\"><title>THEMA</title></topic>"));
    // The later check allows the stored time to be one second, 1.0/86400 of a TDateTime day,
    // earlier than this start.
    const delphi::TDateTime start = delphi::Now();

    EXPECT_EQ(Run({Topic("t0")}).Topics, 1);

    // The stamp carried by the reply is not written to the file.
    EXPECT_FALSE(StoredTopic(QStringLiteral("t0")).contains("modified="));
    EXPECT_GE(Topic("t0")->Data.FileTime[1], start - 1.0 / 86400);
}

TEST_F(SessionBulkTranslateRun, CancelStopsBeforeTheNextEntryAndTheWrittenSectionsAreReadAgain)
{
    Open({3, 0, 1, 1024});
    // t0's file time before the run, to show later that the written section was read again.
    const delphi::TDateTime before = Topic("t0")->Data.FileTime[1];
    Script[1] = ScriptedAnswer(
        QStringLiteral("<topic modified=\"2025-01-02T00:00:00.000Z\"><title>X</title></topic>"));
    // Reports come for t0, then caption 1, then caption 2. The third report cancels, before
    // caption 3.
    CancelAtProgress = 3;

    const TBulkTranslateCounts counts = Run({Topic("t0"), Caption(1), Caption(2), Caption(3)});

    // Only the topic's request went out. Captions 1 and 2 were gathered into a batch that was
    // never sent, so their text stays.
    EXPECT_EQ(Progress.size(), 3);
    EXPECT_EQ(counts.Requests, 1);
    EXPECT_EQ(Caption(1)->Data.Caption[1], QStringLiteral("kapitel 0"));
    EXPECT_EQ(Ended, 1);
    // The written topic's section was read again, so its file time moved past the old one.
    EXPECT_GT(Topic("t0")->Data.FileTime[1], before);
}

TEST_F(SessionBulkTranslateRun,
       TheWholeTranslationListsItsTranslatableEntriesInTreeOrderAndFlaggedOnesOnRequest)
{
    Open({2, 1, 1, 1024});
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), Caption(2), false);
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), Topic("t0"), false);

    // An empty choice with the third argument true lists the whole translation, and a true fourth
    // argument keeps only flagged entries. Among the chosen {caption 1, t0}, only the flagged t0
    // survives.
    const std::vector<TCompareNode*> all = BulkTranslateWorkList(Session, {}, true, false);
    const std::vector<TCompareNode*> flagged = BulkTranslateWorkList(Session, {}, true, true);
    const std::vector<TCompareNode*> chosen =
        BulkTranslateWorkList(Session, {Caption(1), Topic("t0")}, false, true);

    // Tree order puts the captions first, then the topic, then the variable; the config strings
    // follow.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(
        std::vector<TCompareNode*>(all.begin(), all.begin() + 4),
        std::vector<TCompareNode*>({Caption(1), Caption(2), Topic("t0"), Variable(QStringLiteral("VAR0"))}));
    // The config strings close the list.
    EXPECT_TRUE(std::all_of(all.begin() + 4, all.end(), [](const TCompareNode* ANode) {
        return ANode->Data.NodeType == ntStringItem && ANode->Data.Present(1);
    }));
    EXPECT_EQ(flagged, std::vector<TCompareNode*>({Caption(2), Topic("t0")}));
    EXPECT_EQ(chosen, std::vector<TCompareNode*>({Topic("t0")}));
}
