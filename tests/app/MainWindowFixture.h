#pragma once

#include "app/uMain.h"
#include "platform/help/HtmlHelp.h"
#include "shell/uDM.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TSessionTreeItem;

// A main window on a registry of its own (empty, or filled from a seed folder of
// tests/data/app/registry, where "@DIR@" stands for the test's folder), with the help calls,
// the started programs, the messages and the questions recorded.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void UseSeed(const char* ASeed);
    TFrmMain& OpenWindow();
    void CloseWindow();
    // The registry file of the current user as text.
    QString RegistryText() const;
    // A new copy of the small folder project; its project file.
    QString CopyOfProject();
    // Opens a two-project session from the start page's form on two new copies.
    TFrmSession* OpenTwoProjectSession();

    QString Path(const QString& AName) const { return FHome.filePath(AName); }
    TSessionTreeItem* Entry(const QString& ACaption) const;
    // The captions of a group's entries ("Pinned Sessions", "Recent Sessions"); none without the group.
    QStringList GroupEntries(const QString& AGroup) const;

    std::unique_ptr<TFrmMain> Window;
    QList<platform::help::HelpCall> HelpCalls;
    QList<QStringList> Started;
    QStringList Messages;
    // The button the next question is answered with, counting from 1.
    int QuestionAnswer = 1;
    int QuestionsAsked = 0;

private:
    QTemporaryDir FHome;
    std::unique_ptr<TDM> FDataModule;
    int FCopies = 0;
};
