/*
 * Checks the offer to restore a rescue copy when the translation project is opened. SetUp uses the
 * store fixture to run a child process that writes a topic, waits for its rescue copy and is
 * killed; this leaves a rescue file registered for manual_de. Each test opens only column 1 and
 * sets QuestionAnswer for the prompt. It then compares Questions, the dirty flag, the topic as
 * read through the data layer and as stored on disk, and whether the rescue file and its
 * registration are still there.
 */
#include "SessionFixture.h"

#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/filelock/FileLock.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/model/QZRegistryKeys.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZRescueCopy.h"
#include "tests/support/StoreFixture.h"

namespace {

const QString kTopic = QStringLiteral("topics/install.xml");
const QByteArray kRescued = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<topic template=\"Default\" version=\"2\"><title>Gerettet</title><body><para "
                            "styleclass=\"Normal\">Nicht gespeichert</para></body></topic>\n";

// The store fixture's crash: a child process writes the topic, waits for its rescue copy and
// is killed.
struct KilledWriter : StoreFixture
{
    using StoreFixture::RegisteredRescueProject;
    using StoreFixture::RunChildThatWritesAndIsKilled;
};

class RescueOffer : public SessionFixture
{
protected:
    // Every test starts from a rescue file that exists and is registered for the translation
    // project.
    void SetUp() override
    {
        SessionFixture::SetUp();
        Translation = Project(QStringLiteral("manual_de"));
        RescueFile = KilledWriter::RunChildThatWritesAndIsKilled(Translation, kTopic, kRescued);
        ASSERT_TRUE(platform::fs::isFile(RescueFile));
        ASSERT_EQ(KilledWriter::RegisteredRescueProject(RescueFile), Translation);
    }

    // Opens the translation in column 1 only; no master is opened.
    bool OpenTranslation(bool AReadOnly)
    {
        Session.SetColumnCount(2);
        return Session.OpenProject(1, Translation, AReadOnly);
    }

    // Reads through the data layer, so restored changes that are not saved yet show here but not
    // in OnDisk; comparing the two tells whether a restore took place.
    QByteArray TopicText() const
    {
        IQZFile* file = nullptr;
        delphi::TMemoryStream content;
        if (Session.GetDAL(1)->FileGet(kTopic, file) != qzrcOk || !file ||
            file->ReadDataStream(content, qzrmVirtualized) != qzrcOk)
            return QByteArray();
        return content.Memory();
    }

    QByteArray OnDisk() const
    {
        return platform::fs::readFile(ExtractFilePathEx(Translation) + kTopic).value_or(QByteArray());
    }

    // Writes a registration that maps a rescue file name to a project, creating the registry key
    // when it does not exist.
    static void Register(const QString& AName, const QString& AProject)
    {
        platform::registry::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(RescueCopiesRegistryKey, true));
        registry.WriteString(AName, AProject);
    }

    static QString Question(const QString& AProject)
    {
        return QStringLiteral(
                   "The project file \"%1\" was not saved correctly last time you exited. Do you want "
                   "to restore the changes that were not saved?")
            .arg(AProject);
    }

    QString Translation;
    QString RescueFile;
};

} // namespace

TEST_F(RescueOffer, YesBringsTheChangesBackUnsavedAndTheSaveWritesThem)
{
    // The topic is read from disk before opening, to show that a restore alone writes nothing.
    const QByteArray before = OnDisk();
    ASSERT_TRUE(OpenTranslation(false));

    EXPECT_EQ(Questions, QStringList{Question(Translation)});
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());
    EXPECT_EQ(TopicText(), kRescued);
    EXPECT_EQ(OnDisk(), before);

    // Saving writes the rescued text to disk and removes both the rescue file and its
    // registration.
    ASSERT_TRUE(Session.InternalSave(1));
    EXPECT_EQ(OnDisk(), kRescued);
    EXPECT_FALSE(platform::fs::exists(RescueFile));
    EXPECT_TRUE(KilledWriter::RegisteredRescueProject(RescueFile).isEmpty());
}

TEST_F(RescueOffer, NoDeletesTheCopyAndOpensTheProjectAsOnDisk)
{
    // Answer 2 declines: the project opens as stored, and the copy and its registration are
    // deleted.
    QuestionAnswer = 2;
    ASSERT_TRUE(OpenTranslation(false));

    EXPECT_EQ(Questions.size(), 1);
    EXPECT_FALSE(Session.GetDAL(1)->ProjectDirty());
    EXPECT_EQ(TopicText(), OnDisk());
    EXPECT_FALSE(platform::fs::exists(RescueFile));
    EXPECT_TRUE(KilledWriter::RegisteredRescueProject(RescueFile).isEmpty());
}

// Read-only, held by a running instance, or not answered: nothing is asked or nothing lost, and
// the copy waits for the next open.
TEST_F(RescueOffer, ACopyThatCannotBeOfferedNowStaysForLater)
{
    struct Case
    {
        const char* Name;
        bool ReadOnly;
        bool Held;
        int Answer;
        int Asked;
    };
    // A read-only open asks nothing. A rescue file held open for writing by another handle asks
    // nothing. Answer 0 asks once but restores nothing. In each case, closing the project keeps
    // the file and its registration.
    for (const Case& test : {Case{"read-only", true, false, 1, 0}, Case{"held", false, true, 1, 0},
                             Case{"unanswered", false, false, 0, 1}}) {
        SCOPED_TRACE(test.Name);
        Questions.clear();
        QuestionAnswer = test.Answer;
        platform::filelock::LockError error;
        platform::filelock::LockHandle holder;
        // The lock handle lives until the end of the loop iteration, so the next case starts with
        // the file free.
        if (test.Held)
            holder = platform::filelock::openDenyWrite(RescueFile, error);
        ASSERT_TRUE(OpenTranslation(test.ReadOnly));
        EXPECT_EQ(Questions.size(), test.Asked);
        EXPECT_FALSE(Session.GetDAL(1)->ProjectDirty());
        EXPECT_EQ(TopicText(), OnDisk());
        // The project is closed so that the next case opens it anew and is offered the copy again.
        ASSERT_TRUE(Session.InternalClose(1));
        EXPECT_TRUE(platform::fs::isFile(RescueFile));
        EXPECT_EQ(KilledWriter::RegisteredRescueProject(RescueFile), Translation);
    }
}

// A registration whose rescue file is gone goes when its project opens; another project's
// registration stays even though its files are gone too.
TEST_F(RescueOffer, AGoneRescueFileLosesItsRegistrationOnlyForTheOpenedProject)
{
    // With the rescue file gone, opening the translation asks nothing and drops only that
    // project's registration.
    platform::fs::removeFile(RescueFile);
    const QString other = Translation + QStringLiteral(".elsewhere");
    Register(QStringLiteral("QZOTHER.rzip"), other);

    ASSERT_TRUE(OpenTranslation(false));
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_TRUE(KilledWriter::RegisteredRescueProject(RescueFile).isEmpty());
    EXPECT_EQ(KilledWriter::RegisteredRescueProject(QStringLiteral("QZOTHER.rzip")), other);
}

TEST_F(RescueOffer, ARegistrationForAGoneProjectIsCleared)
{
    const QString gone = ExtractFilePathEx(Translation) + QStringLiteral("gone.qzxp");
    // A copy of the rescue file is registered for a project path that does not exist.
    const QString copy = ExtractFilePathEx(RescueFile) + QStringLiteral("QZGONE.rzip");
    ASSERT_TRUE(platform::fs::copyFile(RescueFile, copy, false));
    Register(QStringLiteral("QZGONE.rzip"), gone);

    // Looking it up finds nothing and clears that registration, while the translation's own
    // registration still resolves to its rescue file.
    EXPECT_TRUE(TQZRescueCopy::RegisteredFor(gone).isEmpty());
    EXPECT_TRUE(KilledWriter::RegisteredRescueProject(copy).isEmpty());
    EXPECT_EQ(TQZRescueCopy::RegisteredFor(Translation), RescueFile);
}
