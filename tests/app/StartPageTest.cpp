/*
 * Tests the main window's start page: enabling the open buttons from the path fields, dropping
 * project files onto a column, the remembered-sessions list with pinning, renaming, deleting and
 * reopening, three-project sessions with a hidden left side, the limits applied to stored entries
 * read from the registry, and the ways of choosing a master for a new language sibling. dropFiles
 * imitates a drag from a file manager by sending a drag-enter and then a drop to a panel. Several
 * tests start from a registry seed chosen with UseSeed and inspect the list through the fixture's
 * SelectEntry, Entry, GroupEntries and GroupAt helpers.
 */
#include "CompareTreeView.h"
#include "MainWindowFixture.h"

#include "app/ProjectDropPanel.h"
#include "app/SessionsListModel.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/HtmlPanel.h"
#include "shell/QZShellNames.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <functional>

#include "tests/support/TModalDialogDriver.h"

namespace {

// Builds mime data holding one file URL per path; sendEvent delivers synchronously, so the panel
// has handled the drop by the time this returns.
void dropFiles(QWidget* APanel, const QStringList& AFiles)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : AFiles)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // The drop goes to the widget the drag entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(APanel, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(APanel, &drop);
}

} // namespace

TEST_F(MainWindowFixture, TheOpenButtonsWantExistingFilesThatDiffer)
{
    OpenWindow();
    const QString first = CopyOfProject();
    const QString second = CopyOfProject();
    // Two distinct existing files enable the open button, while the same file in a different
    // letter case, a missing file or an empty field disables it.
    const struct
    {
        QString left;
        QString right;
        bool enabled;
    } cases[] = {
        {first, second, true},
        // One file in two letter cases.
        {first, QString(first).replace(QStringLiteral("project1"), QStringLiteral("PROJECT1")), false},
        {first, Path(QStringLiteral("missing.qzxp")), false},
        {QString(), second, false},
    };
    auto* left = Control<QLineEdit>("ed2Projects0");
    auto* right = Control<QLineEdit>("ed2Projects1");
    auto* leftDate = Control<QLabel>("lb2ProjectsFiledate0");
    for (const auto& entry : cases) {
        left->setText(entry.left);
        right->setText(entry.right);
        EXPECT_EQ(Control<QPushButton>("btn2ProjectsOpen")->isEnabled(), entry.enabled)
            << entry.right.toStdString();
    }
    // The left date label is filled for an existing file and cleared for a missing one.
    left->setText(first);
    EXPECT_FALSE(leftDate->text().isEmpty());
    left->setText(Path(QStringLiteral("missing.qzxp")));
    EXPECT_TRUE(leftDate->text().isEmpty());
}

TEST_F(MainWindowFixture, AColumnTakesOnlyDroppedFolderProjects)
{
    OpenWindow();
    auto* left = Control<QLineEdit>("ed2Projects0");
    auto* panel = Control<QWidget>("pnl2Projects0");
    // A preset text shows whether a drop changed the field.
    left->setText(QStringLiteral("kept.qzxp"));

    // A dropped .qzxz file is refused, and the field keeps its text.
    dropFiles(panel, {Path(QStringLiteral("packed.qzxz"))});
    EXPECT_EQ(left->text(), QStringLiteral("kept.qzxp"));

    // Of several dropped files, the field takes the last one ending in .qzxp in any letter case;
    // the other column's field stays empty.
    dropFiles(panel, {Path(QStringLiteral("a.qzxp")), Path(QStringLiteral("notes.txt")),
                      Path(QStringLiteral("B.QZXP"))});
    EXPECT_EQ(left->text(), Path(QStringLiteral("B.QZXP")));
    EXPECT_TRUE(Control<QLineEdit>("ed2Projects1")->text().isEmpty());
}

TEST_F(MainWindowFixture, PinUnpinRenameAndDeleteRememberedSessions)
{
    UseSeed("three_sessions");
    TFrmMain& window = OpenWindow();
    // Every change of the list reaches the tree as a sound model change.
    QAbstractItemModelTester tester(window.SessionsModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Unpinning the only pinned entry empties that group, leaves two top-level rows, puts the
    // entry first among the recent sessions and keeps it selected.
    SelectEntry(QStringLiteral("Handbook DE"));
    Action("mnuUnpinSession")->trigger();
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList());
    EXPECT_EQ(window.SessionsModel()->rowCount(), 2);
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")).front(), QStringLiteral("Handbook DE"));
    EXPECT_EQ(CurrentCaption(), QStringLiteral("Handbook DE"));

    SelectEntry(QStringLiteral("Quick start FR"));
    // Pinning brings the pinned group back at row 1, ahead of the recent group at row 2.
    Action("mnuPinSession")->trigger();
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList{QStringLiteral("Quick start FR")});
    EXPECT_EQ(GroupAt(1), QStringLiteral("Pinned Sessions"));
    EXPECT_EQ(GroupAt(2), QStringLiteral("Recent Sessions"));
    EXPECT_EQ(CurrentCaption(), QStringLiteral("Quick start FR"));

    // The input dialog is answered with an empty title, and the rename keeps it as the caption.
    WhenModalOpens<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->labelText(), QStringLiteral("New Title"));
        dialog->setTextValue(QString());
        dialog->accept();
    });
    Action("mnuRenameSession")->trigger();
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList{QString()});

    // Deleting the renamed entry removes the pinned group again and leaves the two recent entries.
    Action("mnuDeleteSession")->trigger();
    EXPECT_EQ(window.SessionsModel()->rowCount(), 2);
    EXPECT_EQ(GroupAt(1), QStringLiteral("Recent Sessions"));
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")),
              (QStringList{QStringLiteral("Handbook DE"), QStringLiteral("Reference manual ES")}));
}

TEST_F(MainWindowFixture, ARememberedSessionShowsItsFilesAndReopensAsANewEntryWithItsTranslationSettings)
{
    UseSeed("three_sessions");
    TFrmMain& window = OpenWindow();

    // Selecting a remembered session shows page 3 with its stored files and hide flags.
    SelectEntry(QStringLiteral("Handbook DE"));
    EXPECT_EQ(window.ShownFormPage(), 3);
    EXPECT_EQ(Control<QLineEdit>("ed3Projects0")->text(), Path(QStringLiteral("handbook-8/handbook.qzxp")));
    EXPECT_TRUE(Control<QCheckBox>("ed3ProjectsHide0")->isChecked());

    SelectEntry(QStringLiteral("Quick start FR"));
    // Reopening moves the entry to the top of the recent sessions, binds it to the new session and
    // keeps its DeepL target and both files.
    Action("mnuOpenSession")->trigger();

    // The seed's files do not exist: each side reports it, the session opens all the same.
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(window.SessionCount(), 1);
    const QStringList recent = GroupEntries(QStringLiteral("Recent Sessions"));
    EXPECT_EQ(recent, (QStringList{QStringLiteral("Quick start FR"), QStringLiteral("Reference manual ES")}));
    TSessionsListEntry* reopened = Entry(QStringLiteral("Quick start FR"));
    EXPECT_EQ(reopened->Session, window.CurrentSession());
    EXPECT_EQ(reopened->Node.DeepL_Target, QStringLiteral("FR"));
    EXPECT_EQ(reopened->Node.Files.size(), 2);
    EXPECT_EQ(window.CurrentSession()->FSessionNode, &reopened->Node);
    // Stored at once, not only when the window closes.
    EXPECT_TRUE(RegistryText().contains(QStringLiteral("\"MRU1\"=string:\"title=Quick start FR\\tdate=") +
                                        QString::number(int(delphi::Date()))));
}

TEST_F(MainWindowFixture, ThreeProjectsWithTheOlderHiddenOpenTwoColumnsAndRememberAllThree)
{
    TFrmMain& window = OpenWindow();
    SelectEntry(QStringLiteral("Compare 3 Projects"));
    const QStringList projects = {CopyOfProject(), CopyOfProject(), CopyOfProject()};
    Control<QLineEdit>("ed3Projects0")->setText(projects[0]);
    Control<QLineEdit>("ed3Projects1")->setText(projects[1]);
    Control<QLineEdit>("ed3Projects2")->setText(projects[2]);
    // Hiding the first of three projects gives a session with two columns, while its session node
    // still stores all three files.
    Control<QCheckBox>("ed3ProjectsHide0")->setChecked(true);
    Control<QPushButton>("btn3ProjectsOpen")->click();

    ASSERT_EQ(window.SessionCount(), 1);
    EXPECT_EQ(window.CurrentSession()->ColumnCount(), 2);
    EXPECT_TRUE(Action("mnuCompareContent")->isChecked());
    const TSessionNode& node = window.CurrentSession()->FSessionNode[0];
    EXPECT_EQ(node.Files, projects);
    // The first two sides are stored as read-only, the hidden one included.
    EXPECT_EQ(node.Readonly, (QList<bool>{true, true, false}));
    EXPECT_EQ(node.Options & (1 << coLeftSideHidden), 1 << coLeftSideHidden);

    QuestionAnswer = 1;
    ASSERT_TRUE(window.CloseSession(0));
    // The remembered entry, listed as project.qzxp, restores the three paths and the hide flag on
    // page 3.
    SelectEntry(QStringLiteral("Compare 2 Projects"));
    SelectEntry(QStringLiteral("project.qzxp"));
    EXPECT_EQ(window.ShownFormPage(), 3);
    EXPECT_EQ(Control<QLineEdit>("ed3Projects0")->text(), projects[0]);
    EXPECT_TRUE(Control<QCheckBox>("ed3ProjectsHide0")->isChecked());
}

TEST_F(MainWindowFixture, AnOpenSessionKeepsTheStartPageAwayAndItsEntryCannotBeDeleted)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    TSessionsListEntry* entry = Entry(QStringLiteral("project.qzxp"));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->Session, session);
    ASSERT_FALSE(window.StartPageShown());
    ASSERT_TRUE(session->isVisibleTo(&window));

    // Ctrl+Tab and Ctrl+Shift+Tab in the tree must not switch to the start page while a session is
    // open.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        QTest::keyClick(&CompareTree(*session), Qt::Key_Tab, modifiers);
        EXPECT_FALSE(window.StartPageShown());
        EXPECT_TRUE(session->isVisibleTo(&window));
    }

    // Even when asked directly, the entry stays: the session reads it on its commands.
    SelectEntry(entry);
    Action("mnuDeleteSession")->trigger();
    EXPECT_EQ(Entry(QStringLiteral("project.qzxp")), entry);
    EXPECT_TRUE(Messages.value(Messages.size() - 1).contains(QStringLiteral("Close it before")))
        << Messages.join(u'\n').toStdString();
    TCompareNode* topic =
        session->Model().GetNodeID(session->Model().rootTopics, QStringLiteral("setup"), -1);
    ASSERT_NE(topic, nullptr);
    // After an editor save the session still points at the same entry node, which the refused
    // delete kept in place.
    session->OnEditorSave(topic->Handle(), 1, {});
    EXPECT_EQ(session->FSessionNode, &entry->Node);

    // Closed, the session gives the start page and the entry back.
    ASSERT_TRUE(window.CloseSession(0));
    EXPECT_TRUE(window.StartPageShown());
    SelectEntry(entry);
    Action("mnuDeleteSession")->trigger();
    EXPECT_EQ(Entry(QStringLiteral("project.qzxp")), nullptr);
}

TEST_F(MainWindowFixture, StoredCountsBeyondWhatTheProgramWritesAreCapped)
{
    {
        // The registry object lives in its own block, so it no longer exists when OpenWindow reads
        // the key.
        platform::registry::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(RegistryRootKey, true));
        // One entry too many, and an entry that claims more files and glossaries than any session has.
        registry.WriteString(QStringLiteral("MRUCount"),
                             QString::number(TSessionNode::kMaxStoredEntries + 1));
        registry.WriteString(
            QStringLiteral("MRU0"),
            QStringLiteral("title=Crafted\tfilecount=2147483647\tfile0=/a.qzxp\tfile2=/c.qzxp\t"
                           "deepl.protected=2147483647\tdeepl.protected0=/g.txt\t"));
        registry.WriteString(QStringLiteral("MRU") + QString::number(TSessionNode::kMaxStoredEntries),
                             QStringLiteral("title=Beyond\t"));
    }
    OpenWindow();
    // MRUCount above kMaxStoredEntries is capped, so the entry stored at index kMaxStoredEntries
    // is never read and only Crafted is listed.
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")), QStringList{QStringLiteral("Crafted")});
    // The huge counts do not produce huge lists: Files holds three entries with an empty slot for
    // the absent file1, Readonly matches that size, and the glossary list holds exactly
    // kMaxLocalGlossaries entries.
    const TSessionNode& crafted = Entry(QStringLiteral("Crafted"))->Node;
    EXPECT_EQ(crafted.Files, (QStringList{QStringLiteral("/a.qzxp"), QString(), QStringLiteral("/c.qzxp")}));
    EXPECT_EQ(crafted.Readonly.size(), 3);
    ASSERT_EQ(crafted.DeepL_LocalGlossaries.size(), TSessionNode::kMaxLocalGlossaries);
    EXPECT_EQ(crafted.DeepL_LocalGlossaries.front(), QStringLiteral("/g.txt"));
}

TEST_F(MainWindowFixture, EveryWayOfChoosingTheMasterReadsItAndProposesTheSibling)
{
    TFrmMain& window = OpenWindow();
    auto* source = Control<QLineEdit>("edNewSiblingSource");
    auto* target = Control<QLineEdit>("edNewSiblingTarget");
    auto* sourceLanguage = Control<QComboBox>("cbNewSiblingSourceLang");
    auto* targetLanguage = Control<QComboBox>("cbNewSiblingTargetLang");
    auto* warning = Control<QWidget>("pnlWarnXMLStructure");
    auto* panel = Control<QWidget>("pnlNewSiblingSource");
    const QString master = Demo.ProjectFile(QStringLiteral("manual_en"));
    const QString folder = ExtractFileDirEx(master);
    // Each way starts from a fresh New Language Sibling page with both language boxes cleared and
    // the warning hidden, so every expectation comes from that choice alone.
    const struct
    {
        const char* way;
        std::function<void()> choose;
    } ways[] = {
        {"typed",
         [&] {
             source->setText(master);
             Q_EMIT source->editingFinished();
         }},
        {"ellipsis",
         [&] {
             // The file dialog is answered when it opens by filling its name field and invoking
             // accept.
             WhenModalOpens<QFileDialog>([&master](QFileDialog* dialog) {
                 // The dialog takes what stands in its name field.
                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(master);
                 QMetaObject::invokeMethod(dialog, "accept");
             });
             // Action 0 of the source field is what opens the file dialog here.
             source->actions().value(0)->trigger();
         }},
        {"dropped",
         [&] {
             dropFiles(panel, {master});
         }},
    };
    for (const auto& way : ways) {
        SelectEntry(QStringLiteral("New Language Sibling"));
        sourceLanguage->setCurrentIndex(-1);
        targetLanguage->setCurrentIndex(-1);
        warning->hide();
        way.choose();
        EXPECT_EQ(source->text(), master) << way.way;
        // The source language is read from the master, and the proposed target is the master's
        // folder with a language suffix, holding a file of the master's name.
        EXPECT_EQ(sourceLanguage->currentData().toUInt(), 1033u) << way.way;
        EXPECT_EQ(target->text(), folder + QStringLiteral("_EN-US/manual_en.qzxp")) << way.way;
        // The demonstration master has no "TIDYXML": its structure is outdated.
        EXPECT_FALSE(warning->isHidden()) << way.way;
        // Leaving for another page makes the next SelectEntry show the sibling page anew.
        SelectEntry(QStringLiteral("Compare 2 Projects"));
    }

    SelectEntry(QStringLiteral("New Language Sibling"));
    dropFiles(panel, {master});
    // Choosing the target language with data 1031 changes the proposed suffix to _DE-DE.
    targetLanguage->setCurrentIndex(targetLanguage->findData(1031u));
    const QString sibling = folder + QStringLiteral("_DE-DE/manual_en.qzxp");
    EXPECT_EQ(target->text(), sibling);
    auto* create = Control<QPushButton>("btnCreateLanguageSibling");
    ASSERT_TRUE(create->isEnabled());
    // Creating the sibling shows no message and opens a session whose side 1 is the new project.
    create->click();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    ASSERT_EQ(window.SessionCount(), 1);
    EXPECT_EQ(window.CurrentSession()->GetDAL(1)->ProjectName(), sibling);
}
