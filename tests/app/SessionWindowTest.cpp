/*
 * Drives the main window fixture through compare sessions of demo projects and checks both what
 * the user sees and what gets stored: translate flags set by clicks, keys and menus, each side's
 * header marks, closing a side, sorting by header clicks, editor commands and their status text,
 * node expansion, the preview toggle, the copy button and the long-operation progress steps. Each
 * test opens the window, opens a session (mostly with OpenDemoSession), then acts through the
 * session's tree, its buttons or named window actions. The helpers in the anonymous namespace find
 * topics by ID, click tree cells as a user would and collect menu captions. Tests that change
 * DefaultSessionOptions set it back to zero at their end.
 */
#include "CompareTreeView.h"
#include "MainWindowFixture.h"

#include "core/QZHooks.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/CompareTreeModel.h"
#include "shell/QZUserRegSettings.h"
#include "shell/uShowProgress.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <tuple>

namespace {

// Returns the node GetNodeID finds for the ID below the session's topics root; callers dereference
// it directly, and only the test that expects a topic to be gone compares it with nullptr.
TCompareNode* Topic(TFrmSession& ASession, const QString& AID)
{
    return ASession.Model().GetNodeID(ASession.Model().rootTopics, AID, -1);
}

// Clicks the cell of a node in a column, as the user does.
void ClickCell(TFrmSession& ASession, const TCompareNode* ANode, int AColumn)
{
    // The cell is scrolled into view first so that the centre of its visual rectangle lies inside
    // the viewport that receives the click.
    auto* model = &ASession.Model().TreeModel();
    const QModelIndex index = model->IndexOf(ANode, AColumn);
    CompareTree(ASession).scrollTo(index);
    QTest::mouseClick(CompareTree(ASession).viewport(), Qt::LeftButton, {},
                      CompareTree(ASession).visualRect(index).center());
}

// Collects the captions of the actions that follow AFrom, skipping separators; with a null AFrom
// it starts at the first action. The flag is raised only after AFrom has been looked at, so
// AFrom's own text is never taken. For example, actions [A, B=AFrom, separator, C] give [C].
QStringList MenuTexts(const QList<QAction*>& AActions, const QAction* AFrom)
{
    QStringList texts;
    bool after = AFrom == nullptr;
    for (const QAction* action : AActions) {
        if (after && !action->isSeparator())
            texts << action->text();
        after = after || action == AFrom;
    }
    return texts;
}

} // namespace

TEST_F(MainWindowFixture, ASingleClickInTheTColumnFlagsTheTopicAndTheSaveKeepsIt)
{
    // Single-click toggling is switched on before the window opens, and the clicks on column 10
    // below depend on it.
    UserSettings->ProjectTranslateToggleSingleClick = true;
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // Expands every topic so that both rows have visible cells to click.
    session->SetExpanded(session->Model().rootTopics, true, true);
    TCompareNode* glossary = Topic(*session, QStringLiteral("glossar"));
    TCompareNode* intro = Topic(*session, QStringLiteral("intro"));

    ClickCell(*session, glossary, 10);
    ClickCell(*session, intro, 10);

    EXPECT_TRUE(glossary->Data.Translate[1]);
    // The same click on intro must leave its side-1 flag off, while glossar's flag turns on.
    EXPECT_FALSE(intro->Data.Translate[1]) << "a completed entry is protected";
    EXPECT_TRUE(session->MarkedModified(1));
    EXPECT_TRUE(Action("actSave")->isEnabled());
    // The spy is created only just before the save, so it records only the dataChanged signals
    // that saving emits.
    QSignalSpy repaint(&session->Model().TreeModel(), &QAbstractItemModel::dataChanged);
    Action("actSave")->trigger();
    EXPECT_FALSE(session->MarkedModified(1));
    EXPECT_FALSE(repaint.isEmpty()) << "the tree shows the cleared modified marks at once";
    // The saved flags are read back from the project's TRANSLATEFLAGS admin key, where the
    // glossary entry is expected first as TOPIC:glossar;.
    EXPECT_TRUE(session->GetDAL(1)
                    ->Project()
                    .GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TRANSLATEFLAGS"), QString())
                    .startsWith(QStringLiteral("TOPIC:glossar;")));

    // Closing and reopening the same two projects shows that the flag was written into the
    // project, not only kept in the open tree.
    ASSERT_TRUE(window.CloseSession(0));
    TFrmSession* reopened = OpenDemoSession({"manual_en", "manual_de"});
    EXPECT_TRUE(Topic(*reopened, QStringLiteral("glossar"))->Data.Translate[1]);
}

TEST_F(MainWindowFixture, TheHeaderShowsEachSidesLanguageMarksAndFile)
{
    TFrmMain& window = OpenWindow();
    window.show();
    const QString readOnly = Demo.ReadOnly(QStringLiteral("manual_en"));
    // Opens through CreateAndGotoSession rather than the demo helper so that the left side can be
    // the read-only copy of manual_en.
    window.CreateAndGotoSession(QStringLiteral("read-only"),
                                {readOnly, Demo.ProjectFile(QStringLiteral("manual_de"))}, {false, false},
                                QString());
    TFrmSession* session = window.CurrentSession();
    ASSERT_NE(session, nullptr);

    EXPECT_EQ(session->SideLanguage(0), QStringLiteral("EN-US"));
    EXPECT_EQ(session->SideLanguage(1), QStringLiteral("DE-DE"));
    // Only two sides are open, so side 2 has no language and its language cannot be changed.
    EXPECT_EQ(session->SideLanguage(2), QString());
    EXPECT_FALSE(session->CanChangeLanguage(2));
    EXPECT_TRUE(session->MarkedReadOnly(0));
    EXPECT_FALSE(session->MarkedReadOnly(1));
    EXPECT_EQ(session->SideFileName(0), readOnly);
    // With two sides, columns 11 and 16 are hidden; the three-side test below expects column 16
    // shown.
    EXPECT_TRUE(CompareTree(*session).isColumnHidden(11) && CompareTree(*session).isColumnHidden(16));
    // Two projects compare by timestamp here, while the three-project session below compares by
    // content.
    EXPECT_EQ(session->CompareFunc(), cfTimestamp);
    EXPECT_FALSE(session->ButtonEnabled(TFrmSession::tbSaveAll));

    // The modify flag is set on the data layer directly, so UpdateControls is called to bring the
    // marks and buttons up to date.
    session->GetDAL(1)->ProjectModify(true);
    session->UpdateControls(true, true);
    EXPECT_TRUE(session->MarkedModified(1));
    // Only the modified right side offers saving.
    EXPECT_TRUE(session->ButtonEnabled(TFrmSession::tbSaveRight) &&
                !session->ButtonEnabled(TFrmSession::tbSaveLeft));
}

TEST_F(MainWindowFixture, ClosingTheLeftSideOfThreeClosesTheOlderMasterAndKeepsTheTranslation)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en_v1", "manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(CompareTree(*session).isColumnHidden(16));
    EXPECT_EQ(CompareTree(*session).header()->sectionResizeMode(2), QHeaderView::Interactive);
    EXPECT_EQ(session->CompareFunc(), cfContent);
    // Side 1 is made modified so that closing the left side has to ask whether to save it.
    session->GetDAL(1)->ProjectModify(true);

    // Answering cancel stops the close after exactly one question, and side 1 stays loaded.
    QuestionAnswer = kCancel;
    session->ClickButton(TFrmSession::tbCloseLeft);
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_NE(session->GetDAL(1), nullptr);

    // Locking manual_en makes the save fail; the fixture records the error text in Messages, and
    // the close does not go on.
    ASSERT_TRUE(Demo.Lock(QStringLiteral("manual_en")));
    QuestionAnswer = kSave;
    session->ClickButton(TFrmSession::tbCloseLeft);
    EXPECT_EQ(Messages.value(0),
              QStringLiteral("Cannot save project ") + Demo.ProjectFile(QStringLiteral("manual_en")));
    EXPECT_NE(session->GetDAL(1), nullptr);

    // Once side 1 is unmodified, the close runs without a question and removes sides 0 and 1,
    // leaving the translation on side 2.
    session->GetDAL(1)->ProjectModify(false);
    session->ClickButton(TFrmSession::tbCloseLeft);
    EXPECT_EQ(session->GetDAL(0), nullptr);
    EXPECT_EQ(session->GetDAL(1), nullptr);
    ASSERT_NE(session->GetDAL(2), nullptr);
    EXPECT_TRUE(Topic(*session, QStringLiteral("glossar"))->Data.Present(2));
    // whatsnew is expected to vanish from the tree once only side 2 remains, and the left close
    // button is disabled afterwards.
    EXPECT_EQ(Topic(*session, QStringLiteral("whatsnew")), nullptr);
    EXPECT_FALSE(session->ButtonEnabled(TFrmSession::tbCloseLeft));
}

TEST_F(MainWindowFixture, TheCompareMenuCarriesTheTreeMenuAndItsChoicesReachTheSession)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // Focuses the install topic on side 1 so that the copied flag item below acts on that entry.
    session->EditorCommand(QStringLiteral("TOPICS:install"));
    session->SetCurrentSide(1);

    QMenu* compare = Action("mnuCompare")->menu();
    QAction* editBreak = Action("mnuEditBreak");
    // aboutToShow is emitted twice; equal sizes after the second call show that refilling the menu
    // replaces the copied items rather than appending them again.
    Q_EMIT compare->aboutToShow();
    EXPECT_EQ(MenuTexts(compare->actions(), editBreak), MenuTexts(session->TreeMenuActions(), nullptr));
    Q_EMIT compare->aboutToShow();
    EXPECT_EQ(MenuTexts(compare->actions(), editBreak).size(),
              MenuTexts(session->TreeMenuActions(), nullptr).size());

    // The copied flag item acts on the focused topic; install needs translation already.
    QAction* flag = compare->actions().at(compare->actions().indexOf(editBreak) + 7);
    // The caption check makes the test fail early if the seventh item after mnuEditBreak is not
    // the flag item.
    ASSERT_EQ(flag->text(), session->TranslateFlagText());
    EXPECT_TRUE(flag->isChecked());
    flag->trigger();
    EXPECT_FALSE(Topic(*session, QStringLiteral("install"))->Data.Translate[1]);

    // The window's menu actions reach the session's compare function and sortable columns; the
    // sortable choice is also written into DefaultSessionOptions.
    Action("mnuCompareContent")->trigger();
    EXPECT_EQ(session->CompareFunc(), cfContent);
    Action("mnuColumnsSortable")->trigger();
    EXPECT_TRUE(session->Model().ColumnsSortable);
    EXPECT_TRUE(TSessionOptions::FromBits(quint32(DefaultSessionOptions)).Contains(coColumnsSortable));
    // The second trigger and the reset of DefaultSessionOptions undo the change for later tests.
    Action("mnuColumnsSortable")->trigger();
    DefaultSessionOptions = 0;
}

TEST_F(MainWindowFixture, HeaderClicksSortByColumnsOfOpenSidesAndFlipTheDirection)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // Header clicks are tested with sorting switched on for this session only.
    session->SetTreeSessionSortable(true);
    QHeaderView* header = CompareTree(*session).header();
    // folder is the first child of the topics root; its child order is checked after each sort.
    const TCompareNode* folder = session->Model().rootTopics->Child(0);

    // Sizes of the translation; the master's topic of its own has none there.
    Q_EMIT header->sectionClicked(7);
    EXPECT_EQ(folder->Child(0)->Data.ID, QStringLiteral("whatsnew"));
    EXPECT_EQ(folder->Child(1)->Data.ID, QStringLiteral("release_notes"));
    // A second click on the same section reverses the order, and the indicator reports section 7
    // descending.
    Q_EMIT header->sectionClicked(7);
    EXPECT_EQ(folder->Child(0)->Data.ID, QStringLiteral("troubleshooting"));
    EXPECT_EQ(header->sortIndicatorSection(), 7);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Clicking section 11 does not move the sort indicator, which stays on section 7.
    Q_EMIT header->sectionClicked(11);
    EXPECT_EQ(header->sortIndicatorSection(), 7);

    // Switching sorting off restores the unsorted order, with glossar first again.
    session->SetTreeSessionSortable(false);
    EXPECT_EQ(folder->Child(0)->Data.ID, QStringLiteral("glossar"));
    DefaultSessionOptions = 0;
}

TEST_F(MainWindowFixture, EditorCommandsGoToEntriesAndReportTheStatusText)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    struct Case
    {
        const char* Command;
        const char* LastIndex;
    };
    // Each command moves to an entry, and LastIndex reports the section and ID it reached: Glossar
    // is matched as glossar, the TOC entry is reported by number, and the last command leaves
    // CONFIG:Variables in place.
    const Case cases[] = {
        {"TOPICS:Glossar", "TOPICS:glossar"},
        {"TOC:troubleshooting", "TOC:1006"},
        {"BAGGAGE:quickref.pdf", "BAGGAGE:quickref.pdf"},
        {"CONFIG:Variables", "CONFIG:Variables"},
        {"TOC:table_of_contents", "CONFIG:Variables"},
    };
    for (const Case& test : cases) {
        session->EditorCommand(QString::fromLatin1(test.Command));
        EXPECT_EQ(session->LastIndex(), QString::fromLatin1(test.LastIndex)) << test.Command;
    }
    // A 300-character status text appears cut to 255 characters in the status bar.
    session->EditorCommand(QStringLiteral("STATUSTEXT:") + QString(300, u'x'));
    EXPECT_EQ(window.statusBar()->currentMessage(), QString(255, u'x'));
    // The status told of the entry left behind.
    session->EditorCommand(QStringLiteral("TOC:troubleshooting"));
    EXPECT_EQ(window.statusBar()->currentMessage(), QString());
}

TEST_F(MainWindowFixture, ExpandingNodesWithDifferencesOpensTheirSectionsAndTheEditorShowsTheEntry)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    auto* treeModel = &session->Model().TreeModel();
    // logo.png lies under the baggage root; its parent must stay collapsed after the call with 3.
    const TCompareNode* logo = model.GetNodeID(model.rootBaggage, QStringLiteral("logo.png"), -1);

    // The argument 3 is expected to expand the topics root and its first folder.
    session->ExpandCollapseNodesClick(3);

    EXPECT_TRUE(CompareTree(*session).isExpanded(treeModel->IndexOf(model.rootTopics)));
    EXPECT_TRUE(CompareTree(*session).isExpanded(treeModel->IndexOf(model.rootTopics->Child(0))));
    EXPECT_FALSE(CompareTree(*session).isExpanded(treeModel->IndexOf(logo->Parent())));
    // The first folder must still be expanded after SortTree reorders the tree.
    model.SortTree();
    EXPECT_TRUE(CompareTree(*session).isExpanded(treeModel->IndexOf(model.rootTopics->Child(0))));
}

TEST_F(MainWindowFixture, KeysOfTheTreeChangeTheSideAndToggleTheFlag)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    session->EditorCommand(QStringLiteral("TOPICS:glossar"));
    // Navigating to glossar leaves side 0 current, which is the starting point for the key checks.
    ASSERT_EQ(session->CurrentSide(), 0);

    // Left on side 0 stays on side 0; two presses of Right end on side 1, the last of two sides.
    QTest::keyClick(&CompareTree(*session), Qt::Key_Left);
    EXPECT_EQ(session->CurrentSide(), 0);
    QTest::keyClick(&CompareTree(*session), Qt::Key_Right);
    QTest::keyClick(&CompareTree(*session), Qt::Key_Right);
    EXPECT_EQ(session->CurrentSide(), 1);
    // Ctrl+Shift+T toggles side 1's translate flag of the focused topic, so two presses return it
    // to off.
    QTest::keyClick(&CompareTree(*session), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Topic(*session, QStringLiteral("glossar"))->Data.Translate[1]);
    QTest::keyClick(&CompareTree(*session), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Topic(*session, QStringLiteral("glossar"))->Data.Translate[1]);
}

TEST_F(MainWindowFixture, TheViewMenuAndTheToolbarToggleTheEditorPanelTogether)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(Action("actToggleSessionPreview")->isEnabled());
    ASSERT_TRUE(session->PreviewVisible());
    EXPECT_TRUE(Action("actToggleSessionPreview")->isChecked());

    // The window action hides the panel and clears DefaultPreviewVisible; the session's own
    // toolbar button shows it again, and the window action's checked state follows.
    Action("actToggleSessionPreview")->trigger();
    EXPECT_FALSE(session->PreviewVisible());
    EXPECT_FALSE(DefaultPreviewVisible);
    session->ClickButton(TFrmSession::tbPreview);
    EXPECT_TRUE(session->PreviewVisible());
    EXPECT_TRUE(Action("actToggleSessionPreview")->isChecked());
}

TEST_F(MainWindowFixture, CopyPointsFromTheCurrentSideToItsNeighbourAndNeedsAChangeableTarget)
{
    TFrmMain& window = OpenWindow();
    window.show();
    window.CreateAndGotoSession(
        QStringLiteral("copy"),
        {Demo.ReadOnly(QStringLiteral("manual_en")), Demo.ProjectFile(QStringLiteral("manual_de"))},
        {true, false}, QString());
    TFrmSession* session = window.CurrentSession();
    ASSERT_NE(session, nullptr);
    // Bundles the copy direction, the image index and the enabled state so that each case compares
    // all three at once.
    const auto copyButton = [session] {
        return std::tuple(session->CopyDirection(), session->CopyImageIndex(),
                          session->ButtonEnabled(TFrmSession::tbCopy));
    };
    // Nothing focused: no direction, the blank glyph.
    EXPECT_EQ(copyButton(), std::tuple(0, 19, false));
    session->SetExpanded(session->Model().rootTopics, true, true);

    const struct
    {
        int column;
        std::tuple<int, int, bool> expected;
    } cases[] = {
        // From the master to the translation, which can change.
        {0, {1, 18, true}},
        // From the translation to the read-only master.
        {6, {-1, 17, false}},
    };
    for (const auto& entry : cases) {
        // Clicking glossar in column 0 or 6 makes that column's side current, which sets the copy
        // direction and whether the target can change.
        ClickCell(*session, Topic(*session, QStringLiteral("glossar")), entry.column);
        EXPECT_EQ(copyButton(), entry.expected) << entry.column;
    }
}

TEST_F(MainWindowFixture, OpeningASessionRunsInsideALongOperationThatShowsEachStep)
{
    OpenWindow();
    QStringList steps;
    // The hooks record, in order, the start, every progress info text and the end of the long
    // operation.
    QZStartLongOperationHook = [&steps](void*, bool) {
        steps << QStringLiteral("start");
    };
    QZShowProgressHook = [&steps](void*, const QString&, const QString& AInfo, int, bool&) {
        steps << AInfo;
    };
    QZEndLongOperationHook = [&steps](void*) {
        steps << QStringLiteral("end");
    };
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    // The hooks capture steps by reference, so they are removed as soon as the session is open,
    // before the list goes out of scope.
    RemoveLongOperationHooks();
    ASSERT_NE(session, nullptr);
    // One progress step is reported per project file, then one for the comparison, all between a
    // single start and a single end.
    EXPECT_EQ(steps, QStringList({QStringLiteral("start"), Demo.ProjectFile(QStringLiteral("manual_en")),
                                  Demo.ProjectFile(QStringLiteral("manual_de")),
                                  QStringLiteral("Comparing projects..."), QStringLiteral("end")}));
}

TEST_F(MainWindowFixture, TheStartPageShowsTheDateOfASaveAndTheStatusBarForgetsAClosedSession)
{
    TFrmMain& window = OpenWindow();
    const QString file = Demo.ProjectFile(QStringLiteral("manual_de"));
    // The right path field gets the file that will be saved, so its date label tracks that file.
    Control<QLineEdit>("ed2Projects1")->setText(file);
    auto* date = Control<QLabel>("lb2ProjectsFiledate1");
    const QString oldDate = date->text();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // The date the save gives the file differs from the one shown.
    ASSERT_TRUE(platform::fs::setLastModified(file, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))));

    // A flag change followed by OnModify gives the session something to save.
    session->Model().SetTranslateFlag(true, true, 1, TNodeTypes{ntTopicFile},
                                      Topic(*session, QStringLiteral("glossar")), false);
    session->OnModify(1);
    Action("actSave")->trigger();
    // After the save, the label must show the file's new modification time, formatted with
    // delphi::DateTimeToStr.
    const std::optional<QDateTime> saved = platform::fs::lastModified(file);
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(date->text(), oldDate);
    EXPECT_EQ(date->text(), delphi::DateTimeToStr(delphi::FromQDateTime(*saved)));

    // Closing the session must also clear a status text that the session put in the status bar.
    session->EditorCommand(QStringLiteral("STATUSTEXT:Line 3"));
    ASSERT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Line 3"));
    Action("actClose")->trigger();
    EXPECT_EQ(window.CurrentSession(), nullptr);
    EXPECT_EQ(window.statusBar()->currentMessage(), QString());
}
