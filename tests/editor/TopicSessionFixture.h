#pragma once

#include "editor/topic/uTopicEditor.h"
#include "session/SessionContext.h"
#include "session/SessionModel.h"
#include "tests/support/DemoProjects.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class IQZFile;
class TQZDataAbstractionLayer;
class TQZRichView;

// The demonstration master and translation in a session, the topic editor below it, and a
// session window that records what the editor tells it.
class TopicSessionFixture : public ::testing::Test, public ISessionContext
{
protected:
    TopicSessionFixture();
    ~TopicSessionFixture() override;
    void SetUp() override { OpenSession(); }
    // Opens both projects of the copy (which a test may change first) and finds "intro".
    void OpenSession();
    void TearDown() override;

    TTreeData* NodeData(TNodeHandle ANode) override;
    int CurrentSide() const override { return CurrentColumn; }
    void OnModify(int ASide) override { Modified << ASide; }
    void OnEditorEnter(int) override {}
    void OnEditorSave(TNodeHandle, int ASide, const QStringList&) override { Saved << ASide; }
    void OnCommand(const QString& ACommand) override { Commands << ACommand; }

    TframeTopicEdit& Side(int ASide) { return *Editor->EditorFromSide(ASide); }
    // Gives a text editor the focus as a click would.
    static void Enter(TQZRichView& AView);
    // The topic "intro" as a second store of the translation sees it.
    IQZFile* OtherStoresIntro();

    QTemporaryDir Home;
    TDemoProjects Demo;
    TSessionModel Session;
    std::unique_ptr<TFrmTopicEditor> Editor;
    std::unique_ptr<TQZDataAbstractionLayer> OtherStore;
    TCompareNode* Intro = nullptr;
    QStringList Messages;
    QList<int> Modified;
    QList<int> Saved;
    QStringList Commands;
    int CurrentColumn = 0;
};
