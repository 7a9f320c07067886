/*
 * Tests the main window end to end through the fixture. It covers the first-start layout and
 * loading the sessions list from a seeded registry, then storing that list, the window state and
 * the plugin state when the window closes. It also covers help and link commands, which are seen
 * only through the recorded calls, and the refusal of a second help router. Other tests cover the
 * preferences dialog's zoom and cancel handling, and the one-line reason given when no display can
 * be reached.
 */
#include "MainWindowFixture.h"

#include "app/DisplayCheck.h"
#include "app/SessionsListModel.h"
#include "app/uPreferences.h"
#include "core/delphi/Exceptions.h"
#include "shell/QZUserRegSettings.h"
#include "shell/THelpRouter.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include "tests/support/TModalDialogDriver.h"

using platform::help::HelpCommand;

TEST_F(MainWindowFixture, AFirstStartIsMaximizedOnCompareTwoProjectsWithSessionCommandsOff)
{
    TFrmMain& window = OpenWindow();

    // With an empty registry the window starts maximized on the two-projects form, which is form
    // page 2, and its first read-only box is ticked.
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(CurrentCaption(), QStringLiteral("Compare 2 Projects"));
    EXPECT_EQ(window.ShownFormPage(), 2);
    EXPECT_TRUE(Control<QCheckBox>("cb2ProjectsReadOnly0")->isChecked());
    EXPECT_FALSE(window.PanelShown(TFrmMain::mpPlugin));
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList());
    // None of these session commands may be enabled while no session exists.
    for (const char* name :
         {"actSave", "actClose", "actTogglePlugin", "mnuExport", "mnuImport", "actFind", "mnuCompare"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
}

TEST_F(MainWindowFixture, TheSessionsListSkipsAStoredEntryThatIsNoneAndKeepsTheSelection)
{
    // The seed stores four entries, one of which is not a session and is dropped, leaving one
    // pinned and two recent entries.
    UseSeed("three_sessions");
    OpenWindow();

    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList{QStringLiteral("Handbook DE")});
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")),
              (QStringList{QStringLiteral("Quick start FR"), QStringLiteral("Reference manual ES")}));
    // "MRULast" named the fourth stored entry, the third kept one.
    EXPECT_EQ(CurrentCaption(), QStringLiteral("Reference manual ES"));
    // The selected entry fills the two-projects form, and its stored second project path resolves
    // inside the test folder.
    EXPECT_EQ(Control<QLineEdit>("ed2Projects1")->text(), Path(QStringLiteral("manual-es/manual.qzxp")));
    EXPECT_TRUE(Action("mnuColumnsSortable")->isChecked());
    // The pinned group is top-level row 1, so another group row comes before it.
    EXPECT_EQ(GroupAt(1), QStringLiteral("Pinned Sessions"));
    // Every row of the tree takes its image from the model.
    const TSessionsListModel* model = Window->SessionsModel();
    for (int group = 0; group < model->rowCount(); ++group) {
        const QModelIndex groupIndex = model->index(group, 0);
        EXPECT_FALSE(groupIndex.data(Qt::DecorationRole).value<QIcon>().isNull()) << group;
        for (int row = 0; row < model->rowCount(groupIndex); ++row)
            EXPECT_FALSE(model->index(row, 0, groupIndex).data(Qt::DecorationRole).value<QIcon>().isNull())
                << group << ' ' << row;
    }
}

TEST_F(MainWindowFixture, ClosingStoresTheListTheLayoutAndTheActivePlugin)
{
    UseSeed("three_sessions");
    OpenWindow();
    SelectEntry(QStringLiteral("Quick start FR"));
    CloseWindow();

    const QString stored = RegistryText();
    // Three entries are written back, and MRULast is the index among them of the selected "Quick
    // start FR", here 1; the pinned entry keeps its stored fields, separated by tabs.
    EXPECT_TRUE(stored.contains(QStringLiteral("\"MRUCount\"=string:\"3\"")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"MRULast\"=string:\"1\"")));
    EXPECT_TRUE(
        stored.contains(QStringLiteral("\"MRU0\"=string:\"title=Handbook DE\\tdate=45621\\tpinned=1")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"MRU1\"=string:\"title=Quick start FR")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"ActivePlugin\"=string:\"DeepL\"")));
    // The maximized state of a first start and a hidden plugin panel are stored as well.
    EXPECT_TRUE(stored.contains(QStringLiteral("\"FrmMain_State\"=string:\"MAXIMIZED\"")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"PluginVisible\"=string:\"0\"")));

    // A second window reads the same registry and selects the entry stored as last.
    OpenWindow();
    EXPECT_EQ(CurrentCaption(), QStringLiteral("Quick start FR"));
}

TEST_F(MainWindowFixture, HelpGoesToTheProgramsHelpFile)
{
    TFrmMain& window = OpenWindow();

    Action("mnuHelpOverview")->trigger();
    // "!help:" followed by a number asks for that help context; text that is not a number gives
    // context 0, as the third call shows.
    window.RunLinkCommand(QStringLiteral("!help:40200"));
    window.RunLinkCommand(QStringLiteral("!help:intro"));

    // The calls are recorded in order: the menu's table of contents first, then the two context
    // calls.
    ASSERT_EQ(HelpCalls.size(), 3);
    EXPECT_EQ(platform::help::commandName(HelpCalls[0].command), QStringLiteral("HH_DISPLAY_TOC"));
    EXPECT_TRUE(HelpCalls[0].file.endsWith(QStringLiteral("/lingrove.chm")));
    EXPECT_EQ(HelpCalls[1].command, HelpCommand::HelpContext);
    EXPECT_EQ(HelpCalls[1].context, 40200u);
    EXPECT_EQ(HelpCalls[2].context, 0u);
    EXPECT_EQ(Action("mnuHelpOverview")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainWindowFixture, LinksOpenOnlyWebAndMailAddresses)
{
    TFrmMain& window = OpenWindow();

    // Of these four commands only the web address reaches the launcher, through xdg-open; the file
    // address, the open command and getStarted start nothing and call no help.
    window.RunLinkCommand(QStringLiteral("!url:https://example.org/start"));
    window.RunLinkCommand(QStringLiteral("!url:file:///etc/passwd"));
    window.RunLinkCommand(QStringLiteral("!open:/usr/bin/xterm"));
    window.RunLinkCommand(QStringLiteral("!getStarted"));

    EXPECT_EQ(Started, (QList<QStringList>{
                           {QStringLiteral("xdg-open"), QStringLiteral("https://example.org/start")}}));
    EXPECT_TRUE(HelpCalls.isEmpty());
}

TEST_F(MainWindowFixture, ASecondRouterIsRefused)
{
    OpenWindow();
    // Once a window is open, constructing a second THelpRouter throws EQZException.
    EXPECT_THROW(THelpRouter second, EQZException);
}

TEST_F(MainWindowFixture, PreferencesKeepAZoomAboveThreeHundredAndCancelChangesNothing)
{
    TFrmMain& window = OpenWindow();
    // The values are written straight into the settings object after the window opens, and the
    // dialog opened later starts from them.
    UserSettings->EditorZoom = 400;
    UserSettings->EditorShowSpaces = true;

    WhenModalOpens<TFrmPreferences>([](TFrmPreferences* dialog) {
        dialog->cbShowSpaces->setChecked(false);
        dialog->reject();
    });
    // Rejecting the dialog leaves the settings unchanged, so EditorShowSpaces stays true even
    // though the box was cleared.
    window.PreferencesClick();
    EXPECT_TRUE(UserSettings->EditorShowSpaces);

    WhenModalOpens<TFrmPreferences>([](TFrmPreferences* dialog) {
        dialog->cbTableGridlines->setChecked(true);
        dialog->accept();
    });
    window.PreferencesClick();
    // Accepting keeps the zoom of 400 even though only the gridlines box changed, and writes that
    // zoom to the registry; the registry text holds no GridLines entry.
    EXPECT_EQ(UserSettings->EditorZoom, 400);
    EXPECT_TRUE(UserSettings->EditorTableGridLines);
    EXPECT_TRUE(RegistryText().contains(QStringLiteral("\"EditorZoom\"=string:\"400\"")));
    EXPECT_FALSE(RegistryText().contains(QStringLiteral("GridLines")));
}

TEST(DisplayCheck, MissingDisplayIsExplainedInOneLine)
{
    // The three display variables are saved and removed so that MissingDisplayReason finds no
    // display, then put back afterwards.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    const QString reason = MissingDisplayReason();

    // QT_QPA_PLATFORM is always put back, but DISPLAY and WAYLAND_DISPLAY are only put back when
    // they held a value.
    qputenv("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    if (!wayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", wayland);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reason.contains(QLatin1Char('\n')));
    // With the variables restored, a display is expected again, so the reason comes back empty.
    EXPECT_TRUE(MissingDisplayReason().isEmpty());
}
