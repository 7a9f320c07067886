#include "editor/topic/uTopicEditor.h"

#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "session/SessionContext.h"
#include "session/SessionModel.h"
#include "tests/support/DemoProjects.h"
#include "topic/view/QZRichView.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A store whose file writes are all refused.
class TRefusingStore : public TQZXmlDAL
{
public:
    TQZResultCode FileAccessWrite(IQZFile*, delphi::TStream&, delphi::TDateTime) override
    {
        return qzrcError;
    }
};

// The demonstration master and translation in a session, the topic editor below it, and a
// session window that records what the editor tells it.
class TopicEditorTest : public ::testing::Test, public ISessionContext
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        platform::registry::setRegistryFolder(Home.filePath(QStringLiteral("registry")));
        TQZXmlDAL::SetRescueCopyFolder(Home.filePath(QStringLiteral("rescue")));
        TQZXmlDAL::Register();
        QZShowMessageHook = [this](void*, int, const QString& AText) {
            Messages << AText;
        };
        Session.SetColumnCount(2);
        Session.SetIsUpdating(true);
        Session.OpenProject(0, Demo.ProjectFile(QStringLiteral("manual_en")), false);
        Session.OpenProject(1, Demo.ProjectFile(QStringLiteral("manual_de")), false);
        Session.SetIsUpdating(false);
        Editor = std::make_unique<TFrmTopicEditor>(nullptr, 2);
        Editor->resize(900, 500);
        Editor->Init({Session.GetDAL(0), Session.GetDAL(1), nullptr}, this);
        const TCompareTree& tree = Session.Tree();
        for (TCompareNode* node = tree.First(); node && !Intro; node = tree.Next(node)) {
            if (node->Data.NodeType == ntTopicFile &&
                node->Data.InternalFilename[1].contains(QStringLiteral("intro")))
                Intro = node;
        }
        ASSERT_NE(Intro, nullptr);
    }
    void TearDown() override
    {
        Editor.reset();
        QZShowMessageHook = nullptr;
        TQZXmlDAL::SetRescueCopyFolder(QString());
        platform::registry::setRegistryFolder(QString());
    }

    TTreeData* NodeData(TNodeHandle ANode) override
    {
        TCompareNode* node = Session.Tree().Node(ANode);
        return node ? &node->Data : nullptr;
    }
    int CurrentSide() const override { return 0; }
    void OnModify(int ASide) override { Modified << ASide; }
    void OnEditorEnter(int) override {}
    void OnEditorSave(TNodeHandle, int ASide, const QStringList&) override { Saved << ASide; }
    void OnCommand(const QString& ACommand) override { Commands << ACommand; }

    TframeTopicEdit& Side(int ASide) { return *Editor->EditorFromSide(ASide); }
    QString StoredTopic(int ASide)
    {
        QString fileName = Session.GetDAL(ASide)->Project().TopicIDToFileName(QStringLiteral("intro"));
        QFile file(QFileInfo(Session.GetDAL(ASide)->ProjectName()).absolutePath() + u'/' + fileName);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir Home;
    TDemoProjects Demo;
    TSessionModel Session;
    std::unique_ptr<TFrmTopicEditor> Editor;
    TCompareNode* Intro = nullptr;
    QStringList Messages;
    QList<int> Modified;
    QList<int> Saved;
    QStringList Commands;
};

TEST_F(TopicEditorTest, FramesAreNamedBySideAndAForeignControlHasNoOwner)
{
    EXPECT_EQ(Side(0).objectName(), QStringLiteral("frameTopicEdit0"));
    EXPECT_EQ(Side(1).objectName(), QStringLiteral("frameTopicEdiDyn1"));
    QLineEdit foreign;
    EXPECT_THROW(Editor->EditorFromControl(&foreign), EQZException);
}

TEST_F(TopicEditorTest, ATopicLoadsOnBothSidesWithItsComparison)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_FALSE(Side(0).edTopicTitle->text().isEmpty());
    EXPECT_FALSE(Side(1).TEXT->Document().AsText(0, true).isEmpty());
    EXPECT_FALSE(Side(1).Readonly());
    ASSERT_NE(Editor->CompareList(), nullptr);
    EXPECT_GT(Editor->CompareList()->Count(), 0);
    EXPECT_FALSE(Side(0).Modified);
}

TEST_F(TopicEditorTest, TheFirstKeystrokeLocksTheTopicAndMarksTheNode)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    text.SetSelectionBounds(0, 1, 0, 1);
    ASSERT_TRUE(text.InsertText(QStringLiteral("x")));
    EXPECT_TRUE(Side(1).Modified);
    EXPECT_TRUE(Intro->Data.Modified[1]);
    EXPECT_EQ(Modified, QList<int>{1});
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());

    // Another store of the same project sees the lock.
    std::unique_ptr<TQZDataAbstractionLayer> other =
        Session.InternalOpenProject(Demo.ProjectFile(QStringLiteral("manual_de")), false);
    ASSERT_TRUE(other);
    IQZFile* file = nullptr;
    other->FileGet(other->Project().TopicIDToFileName(QStringLiteral("intro")), file);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->FileIsLocked());
}

TEST_F(TopicEditorTest, KeywordsAndDescriptionAreSavedInTheirStoredForm)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TframeTopicEdit& side = Side(1);
    side.meTopicKeywords->setPlainText(QStringLiteral("Alpha\n\tone\n  two\nBeta"));
    side.edTopicDescription->setText(QString());
    EXPECT_TRUE(side.Modified);
    ASSERT_TRUE(Editor->SaveTopic(Intro->Handle()));
    EXPECT_EQ(Saved, QList<int>{1});
    EXPECT_FALSE(side.Modified);
    EXPECT_GT(Intro->Data.FileSize[1], 0);
    ASSERT_TRUE(Session.InternalSave(1));
    const QString stored = StoredTopic(1);
    EXPECT_FALSE(stored.contains(QStringLiteral("DESCRIPTION")));

    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_EQ(side.meTopicKeywords->toPlainText(), QStringLiteral("Alpha\n\tone\n\ttwo\nBeta"));
}

TEST_F(TopicEditorTest, ATopicLockedByAnotherStoreOpensReadOnly)
{
    std::unique_ptr<TQZDataAbstractionLayer> other =
        Session.InternalOpenProject(Demo.ProjectFile(QStringLiteral("manual_de")), false);
    ASSERT_TRUE(other);
    IQZFile* file = nullptr;
    other->FileGet(other->Project().TopicIDToFileName(QStringLiteral("intro")), file);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->StartModify(), qzrcOk);

    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_TRUE(Side(1).Readonly());
    EXPECT_FALSE(Side(0).Readonly());
}

TEST_F(TopicEditorTest, ARefusedWriteKeepsTheStoredTopicAndTheSideModified)
{
    TRefusingStore refusing;
    ASSERT_EQ(refusing.ProjectOpen(Demo.ProjectFile(QStringLiteral("manual_de")), {}, QString()), qzrcOk);
    Editor->Init({Session.GetDAL(0), &refusing, nullptr}, this);
    Editor->LoadTopic(Intro->Handle(), 1);
    const QString before = StoredTopic(1);
    Side(1).edTopicTitle->setText(QStringLiteral("Neuer Titel"));
    ASSERT_TRUE(Side(1).Modified);

    EXPECT_FALSE(Editor->SaveTopic(Intro->Handle()));
    EXPECT_TRUE(Side(1).Modified);
    EXPECT_TRUE(Saved.isEmpty());
    EXPECT_FALSE(Messages.isEmpty());
    EXPECT_EQ(StoredTopic(1), before);
}

} // namespace
