#pragma once

#include "session/SessionContext.h"
#include "session/SessionModel.h"
#include "tests/support/DemoProjects.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A copy of the demonstration master and translation, the stores' registry and rescue folders
// in a temporary home, messages collected, and a session window that records what an editor
// tells it.
class EditorSessionFixture : public ::testing::Test, public ISessionContext
{
protected:
    // Points the registry, the rescue copies and the message hook into the test; a test may
    // change the copy of the projects until it opens them.
    void PrepareHome();
    // Opens the master on the left and the translation on the right.
    void OpenDemoProjects();
    void TearDown() override;

    TTreeData* NodeData(TNodeHandle ANode) override;
    void OnModify(int ASide) override { Modified << ASide; }
    void OnEditorEnter(int) override {}
    void OnCommand(const QString& ACommand) override { Commands << ACommand; }

    QTemporaryDir Home;
    TDemoProjects Demo;
    TSessionModel Session;
    QStringList Messages;
    QList<int> Modified;
    QList<int> Saved;
    QStringList Commands;
};
