#pragma once

#include "session/SessionModel.h"
#include "tests/support/DemoProjects.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// A session model over copies of the demonstration projects, with the messages recorded and
// the questions answered by QuestionAnswer (counting from 1); rescue copies and the registry
// stay in a folder of the test.
class SessionFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the projects side by side, as a new session does.
    void Open(const QStringList& AProjects);
    QString Project(const QString& AName) const { return Demo.ProjectFile(AName); }
    // The node of a section by its path of IDs below the root, e.g. {"topics\\", "install"}.
    TCompareNode* Node(const TCompareNode* ARoot, const QStringList& APath) const;
    // A config value of the group "PROJECT" of a side's project.
    QString AdminKey(int ASide, const QString& AName) const;
    // The compare tree of a demonstration session as the golden file of that name holds it.
    static QString GoldenTree(const QString& AName);
    // The demonstration sessions that have golden trees, and their compared state.
    struct TGoldenSession
    {
        QStringList Projects;
        bool ByContent;
        const char* Golden;
    };
    static const std::vector<TGoldenSession>& GoldenSessions();
    // Opens and compares a golden session in ASession; false when a project does not open.
    bool OpenGolden(TSessionModel& ASession, const TGoldenSession& AGolden) const;

    TDemoProjects Demo;
    TSessionModel Session;
    QStringList Messages;
    QStringList Questions;
    int QuestionAnswer = 1;

private:
    QTemporaryDir FHome;
};
