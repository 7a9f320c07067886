#pragma once

#include "app/uMain.h"
#include "platform/help/HtmlHelp.h"
#include "shell/uDM.h"
#include "tests/support/DemoProjects.h"

#include <QAction>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TSessionsListEntry;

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
    // Opens demonstration projects ("manual_en", ...) as a session, as the start page does.
    TFrmSession* OpenDemoSession(const QStringList& AProjects);

    QString Path(const QString& AName) const { return FHome.filePath(AName); }
    // The sessions list's entry of that caption, through the window's model.
    TSessionsListEntry* Entry(const QString& ACaption) const;
    // Makes the entry the list's current one, as a click does.
    void SelectEntry(const TSessionsListEntry* AEntry);
    void SelectEntry(const QString& ACaption) { SelectEntry(Entry(ACaption)); }
    QString CurrentCaption() const;
    // The caption of a top-level row of the list.
    QString GroupAt(int ARow) const;
    // The captions of a group's entries ("Pinned Sessions", "Recent Sessions"); none without the group.
    QStringList GroupEntries(const QString& AGroup) const;
    QAction* Action(const char* AName) const;
    // A control of the start page's forms by its name, to type into, click or drop on.
    template <class T> T* Control(const char* AName) const
    {
        T* control = Window->findChild<T*>(QLatin1String(AName));
        EXPECT_NE(control, nullptr) << AName;
        return control;
    }

    std::unique_ptr<TFrmMain> Window;
    TDemoProjects Demo;
    QList<platform::help::HelpCall> HelpCalls;
    QList<QStringList> Started;
    QStringList Messages;
    // The answers of the question before unsaved changes are lost.
    enum
    {
        kSave = 1,
        kDiscard = 2,
        kCancel = 3
    };
    // The button the next question is answered with, counting from 1.
    int QuestionAnswer = 1;
    int QuestionsAsked = 0;

private:
    QTemporaryDir FHome;
    std::unique_ptr<TDM> FDataModule;
    int FCopies = 0;
};
