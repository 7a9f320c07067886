/*
 * Tests the commands a session offers from its toolbar and the main menu: swapping sides, finding,
 * changing language, resetting timestamps, importing and syncing. It also checks that text typed
 * in the shown topic survives these commands, or stops them when it cannot be saved. Modal dialogs
 * are answered from zero-delay timers or WhenModalOpens handlers that are set up before the
 * command that opens them. Results are read back from the session, its model, the session node's
 * options and the project's admin keys.
 */
#include "MainWindowFixture.h"

#include "app/uChangeLanguage.h"
#include "app/uFind.h"
#include "app/uImport.h"
#include "app/uResetTimestamp.h"
#include "app/uSynchronize.h"
#include "core/QZStrUtils.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/QZSessionNode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "tests/support/TModalDialogDriver.h"

namespace {

// Returns the list row whose user data equals the language id, or -1 when the list has no such
// row.
int LanguageRow(const TFrmChangeLanguage& ADialog, quint32 ALCID)
{
    for (int row = 0; row < ADialog.cbLanguage->count(); ++row) {
        if (ADialog.cbLanguage->item(row)->data(Qt::UserRole).toUInt() == ALCID)
            return row;
    }
    return -1;
}

// Answers the next language dialog with OK, after choosing ALanguage (0 keeps the preset);
// APreset gets the language the dialog opened on.
void AnswerLanguageDialog(quint32 ALanguage, quint32& APreset)
{
    // The timer fires inside the dialog's modal loop; if no language dialog is active nothing
    // happens, and APreset, captured by reference, keeps its value.
    QTimer::singleShot(0, [ALanguage, &APreset] {
        auto* dialog = dynamic_cast<TFrmChangeLanguage*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        APreset = dialog->SelectedLCID();
        if (ALanguage != 0)
            dialog->cbLanguage->setCurrentRow(LanguageRow(*dialog, ALanguage));
        dialog->BtnOK->click();
    });
}

QString AdminKey(TFrmSession& ASession, int ASide, const QString& AName)
{
    // Reads a key from the PROJECT section of that side's project, with an empty default.
    return ASession.GetDAL(ASide)->Project().GetAdminKey(QStringLiteral("PROJECT"), AName, QString());
}

} // namespace

TEST_F(MainWindowFixture, SwapKeepsTheSidesWhenThePendingTopicCannotBeSaved)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // The store of side 0 is kept so the test can show afterwards that the sides did not change
    // places.
    TQZDataAbstractionLayer* master = session->GetDAL(0);
    session->EditorCommand(QStringLiteral("TOPICS:glossar"));
    session->SetCurrentSide(1);
    auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->EditorFromSide(1)->edTopicTitle->setText(QStringLiteral("Neuer Titel"));
    // The editor holds unsaved changes, so the swap has to save them first.
    ASSERT_TRUE(editor->EditorFromSide(1)->Modified);
    // While this guard lives, writing the glossary topic's file fails, so the pending save cannot
    // succeed.
    const platform::fs::ScopedFault fault(ExtractFilePathEx(Demo.ProjectFile(QStringLiteral("manual_de"))) +
                                              QStringLiteral("topics/glossar.xml"),
                                          platform::fs::Operation::Write);

    // The failed save shows a message and the swap does not go ahead, so side 0 keeps the same
    // store.
    session->ClickButton(TFrmSession::tbSwap);

    EXPECT_TRUE(Messages.contains(QStringLiteral("Cannot save pending changes!")))
        << Messages.join(u'\n').toStdString();
    EXPECT_EQ(session->GetDAL(0), master);
}

TEST_F(MainWindowFixture, SwapMovesTheHeaderMarksAndTheRememberedFilesWithTheProjects)
{
    OpenWindow();
    // Side 0 opens from a read-only copy of the master with its flag true, and side 1 is the
    // writable translation.
    const QString readOnly = Demo.ReadOnly(QStringLiteral("manual_en"));
    const QString translation = Demo.ProjectFile(QStringLiteral("manual_de"));
    Window->CreateAndGotoSession(QStringLiteral("swap"), {readOnly, translation}, {true, false}, QString());
    TFrmSession* session = Window->CurrentSession();
    ASSERT_NE(session, nullptr);
    // A session whose older master is hidden remembers three files for two columns.
    TSessionNode remembered(snMruSession, 0);
    remembered.Files = {QStringLiteral("older.qzxp"), readOnly, translation};
    remembered.Readonly = {true, true, false};
    // The session is pointed at a node on the stack for this test only, and the pointer is cleared
    // at the end before the node goes out of scope.
    session->FSessionNode = &remembered;

    session->ClickButton(TFrmSession::tbSwap);

    EXPECT_EQ(session->SideFileName(0), translation);
    EXPECT_FALSE(session->MarkedReadOnly(0));
    EXPECT_TRUE(session->MarkedReadOnly(1));
    // Only the last two remembered files and flags trade places; the hidden older master at the
    // front stays put.
    EXPECT_EQ(remembered.Files, (QStringList{QStringLiteral("older.qzxp"), translation, readOnly}));
    // Readonly {true, true, false} therefore becomes {true, false, true}.
    EXPECT_EQ(remembered.Readonly, (QList<bool>{true, false, true}));
    session->FSessionNode = nullptr;
}

TEST_F(MainWindowFixture, TheFindWindowServesTheSessionThatUsedItLast)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    Action("actFind")->trigger();
    // Find opens a window that is not modal and stays on top, and it is reached through its static
    // instance.
    TFrmFind* dialog = TFrmFind::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    TSessionModel& model = session->Model();
    // The word matches both a table-of-contents item and a topic; repeating the find alternates
    // between them, starting with the item.
    const TCompareNode* tocItem = model.GetNodeID(model.rootTOC, QStringLiteral("1009"), -1);
    const TCompareNode* topic = model.GetNodeID(model.rootTopics, QStringLiteral("glossar"), -1);
    // The spaces around the word do not stop either match.
    dialog->edFindText->setText(QStringLiteral("  glossar "));
    dialog->BtnOK->click();
    EXPECT_EQ(session->FocusedNode(), tocItem);
    Action("actFindRepeat")->trigger();
    EXPECT_EQ(session->FocusedNode(), topic);
    Action("actFindRepeat")->trigger();
    EXPECT_EQ(session->FocusedNode(), tocItem);

    // The translate option empties and disables the text box and the all-columns box.
    dialog->rbFindTranslate->click();
    EXPECT_TRUE(dialog->edFindText->text().isEmpty());
    EXPECT_FALSE(dialog->edFindText->isEnabled());
    EXPECT_FALSE(dialog->cbSearchAllColumns->isEnabled());

    // Once its session is gone the window finds nothing, and breaks nothing.
    ASSERT_TRUE(window.CloseSession(0));
    // With its session closed, OK finds nothing and the same window instance remains.
    dialog->BtnOK->click();
    EXPECT_EQ(TFrmFind::Instance(), dialog);
}

TEST_F(MainWindowFixture, ALanguageWithoutItsCharsetInTheListSelectsAnsi)
{
    OpenWindow();
    TFrmChangeLanguage dialog(Window.get());
    const int russian = LanguageRow(dialog, 1049);
    ASSERT_GE(russian, 0);
    dialog.cbLanguage->setCurrentRow(russian);
    EXPECT_EQ(dialog.cbCharset->currentText(), QStringLiteral("RUSSIAN_CHARSET"));

    // Moving to another row first makes the next choice of the russian row a real change, so the
    // charset box is updated again.
    dialog.cbLanguage->setCurrentRow(LanguageRow(dialog, 1031));
    // With that charset removed from the list, choosing the same language again falls back to
    // ANSI_CHARSET.
    dialog.cbCharset->removeItem(dialog.cbCharset->findText(QStringLiteral("RUSSIAN_CHARSET")));
    dialog.cbLanguage->setCurrentRow(russian);
    EXPECT_EQ(dialog.cbCharset->currentText(), QStringLiteral("ANSI_CHARSET"));
}

TEST_F(MainWindowFixture, OKInTheLanguageDialogStoresTheLanguageAndCharsetInTheProject)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    quint32 preset = 0;
    // The answer is set up before btnLangClick opens the modal dialog for side 1.
    AnswerLanguageDialog(1049, preset);
    session->btnLangClick(1);

    // The dialog opened on 1031; choosing 1049 stores "ru" and its charset, gives side 1 the
    // upper-case language "RU" and marks that side modified.
    EXPECT_EQ(preset, 1031u);
    EXPECT_EQ(AdminKey(*session, 1, QStringLiteral("LCID")), QStringLiteral("ru"));
    EXPECT_EQ(AdminKey(*session, 1, QStringLiteral("CHARSET")), QStringLiteral("RUSSIAN_CHARSET"));
    EXPECT_EQ(session->SideLanguage(1), QStringLiteral("RU"));
    EXPECT_TRUE(session->MarkedModified(1));

    // A character set the list does not know stays when the user does not choose one.
    session->GetDAL(0)->Project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("CHARSET"),
                                              QStringLiteral("KLINGON_CHARSET"));
    // Choosing nothing keeps the preset, here 1033, and leaves the stored charset as it was even
    // though the list does not know it.
    AnswerLanguageDialog(0, preset);
    session->btnLangClick(0);
    EXPECT_EQ(preset, 1033u);
    EXPECT_EQ(AdminKey(*session, 0, QStringLiteral("LCID")), QStringLiteral("en-us"));
    EXPECT_EQ(AdminKey(*session, 0, QStringLiteral("CHARSET")), QStringLiteral("KLINGON_CHARSET"));
}

TEST_F(MainWindowFixture, TheResetDialogWantsAWritableTranslationAndTheMenuResetsTheStamps)
{
    OpenWindow();
    // The translation side is opened from a read-only copy, so the reset dialog has no writable
    // translation to work on.
    Window->CreateAndGotoSession(
        QStringLiteral("read-only translation"),
        {Demo.ProjectFile(QStringLiteral("manual_en")), Demo.ReadOnly(QStringLiteral("manual_de"))},
        {false, false}, QString());
    TFrmSession* readOnly = Window->CurrentSession();
    ASSERT_NE(readOnly, nullptr);
    {
        // The braces destroy this stack dialog before CloseSession, because the session it was
        // created with is its parent.
        TFrmResetTimestamp dialog(readOnly);
        dialog.Init(*readOnly);
        EXPECT_FALSE(dialog.BtnOK->isEnabled());
        EXPECT_FALSE(dialog.edTimestamp->isEnabled());
        // A fixed date enables both the date and time boxes and puts a fixed stamp in the options,
        // with Always off.
        dialog.rbSyncFixedDate->click();
        EXPECT_TRUE(dialog.edTimestamp->isEnabled() && dialog.edTime->isEnabled());
        EXPECT_TRUE(dialog.Options().FixedStamp.has_value());
        EXPECT_FALSE(dialog.Options().Always);
    }
    ASSERT_TRUE(Window->CloseSession(0));

    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    const TCompareNode* settings =
        session->Model().GetNodeID(session->Model().rootTopics, QStringLiteral("settings"), -1);
    // The translation's file time starts later than the master's, so the reset has something to
    // change.
    ASSERT_GT(settings->Data.FileTime[1], settings->Data.FileTime[0]);
    QTimer::singleShot(0, [] {
        if (auto* reset = dynamic_cast<TFrmResetTimestamp*>(QApplication::activeModalWidget()))
            reset->BtnOK->click();
    });
    // The menu opens the reset dialog, which the timer confirms; afterwards both stamps are equal
    // and side 1 is marked modified.
    Action("mnuResetTimestamps")->trigger();
    EXPECT_EQ(settings->Data.FileTime[1], settings->Data.FileTime[0]);
    EXPECT_TRUE(session->MarkedModified(1));
}

TEST_F(MainWindowFixture, TheImportsFlagChoiceStaysWithTheSessionSoEditingClearsTheFlag)
{
    TFrmMain& window = OpenWindow();
    const QString packages = Path(QStringLiteral("package"));
    // A copy of the demo packages serves as the import source.
    ASSERT_TRUE(TDemoProjects::CopyTo(packages));
    SelectEntry(QStringLiteral("Compare 2 Projects"));
    Control<QLineEdit>("ed2Projects0")->setText(Demo.ProjectFile(QStringLiteral("manual_en")));
    Control<QLineEdit>("ed2Projects1")->setText(Demo.ProjectFile(QStringLiteral("manual_de")));
    Control<QPushButton>("btn2ProjectsOpen")->click();
    TFrmSession* session = window.CurrentSession();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->FSessionNode, nullptr);
    // Reads the option from the session node, so the check is on what the session keeps rather
    // than on the dialog.
    const auto removesFlag = [session] {
        return TSessionOptions::FromBits(quint32(session->FSessionNode->Options))
            .Contains(coRemoveTranslateOnEdit);
    };
    ASSERT_FALSE(removesFlag());

    WhenModalOpens<TFrmImport>([&packages](TFrmImport* dialog) {
        dialog->edFilename->setText(packages + QStringLiteral("/manual_de/manual_de.qzxp"));
        // Ticking the dialog's option box is what turns coRemoveTranslateOnEdit on for this
        // session, as the next assertion shows.
        dialog->cbOption->setChecked(true);
        dialog->BtnOK->click();
    });
    Action("mnuImport")->trigger();
    ASSERT_TRUE(removesFlag());

    TCompareNode* glossar =
        session->Model().GetNodeID(session->Model().rootTopics, QStringLiteral("glossar"), -1);
    ASSERT_NE(glossar, nullptr);
    // The glossary topic is flagged for translation on side 1, so saving an edit has a flag to
    // clear.
    session->Model().SetTranslateFlag(true, true, 1, TNodeTypes{ntTopicFile}, glossar, false);
    ASSERT_TRUE(glossar->Data.Translate[1]);
    session->EditorCommand(QStringLiteral("TOPICS:glossar"));
    session->SetCurrentSide(1);
    auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->EditorFromSide(1)->edTopicTitle->setText(QStringLiteral("Neuer Titel"));
    // Saving the edited topic clears side 1's flag because the session's option is on.
    ASSERT_TRUE(editor->SaveTopic(glossar->Handle()));
    EXPECT_FALSE(glossar->Data.Translate[1]);
}

// Commands that change entries reload the editors afterwards; what the user typed in the
// shown topic is stored first instead of being dropped.
TEST_F(MainWindowFixture, EntryCommandsKeepWhatWasTypedInTheShownTopic)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    session->EditorCommand(QStringLiteral("TOPICS:intro"));
    QLineEdit* title = editor->EditorFromSide(1)->edTopicTitle;

    title->setText(QStringLiteral("Typed before the sync"));
    // The sync dialog is confirmed from a timer; the title typed before the sync is still in the
    // editor after the reload.
    QTimer::singleShot(0, [] {
        if (auto* sync = dynamic_cast<TFrmSynchronize*>(QApplication::activeModalWidget()))
            sync->BtnOK->click();
    });
    session->ClickButton(TFrmSession::tbSync);
    EXPECT_EQ(title->text(), QStringLiteral("Typed before the sync"));
}

// Sync only changes the translation: the button is off while there is none to change.
TEST_F(MainWindowFixture, SyncIsOffWithoutATranslationThatCanChange)
{
    OpenWindow();
    const QString master = Demo.ProjectFile(QStringLiteral("manual_en"));
    const QString translation = Demo.ProjectFile(QStringLiteral("manual_de"));
    const struct
    {
        QString Right;
        bool ReadOnly;
        bool SyncEnabled;
    } cases[] = {{translation, false, true},
                 {translation, true, false},
                 {Path(QStringLiteral("missing.qzxp")), false, false}};
    // Each case opens and closes its own session: a writable translation enables sync, while a
    // read-only or missing one leaves it off.
    for (const auto& [right, readOnly, syncEnabled] : cases) {
        Window->CreateAndGotoSession(QStringLiteral("sync"), {master, right}, {true, readOnly}, QString());
        TFrmSession* session = Window->CurrentSession();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->ButtonEnabled(TFrmSession::tbSync), syncEnabled) << right.toStdString();
        ASSERT_TRUE(Window->CloseSession(Window->SessionIndex(session)));
    }
}

// A session just opened has no focused entry; the sync still works toward the translation.
TEST_F(MainWindowFixture, SyncBeforeAnyClickPointsToTheTranslation)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // No node is focused right after opening.
    ASSERT_EQ(session->FocusedNode(), nullptr);
    QString direction;
    // The dialog's direction label is read and the dialog is cancelled, so only the direction it
    // opens with is checked.
    QTimer::singleShot(0, [&direction] {
        if (auto* sync = dynamic_cast<TFrmSynchronize*>(QApplication::activeModalWidget())) {
            direction = sync->imgDirection->text();
            sync->reject();
        }
    });

    session->ClickButton(TFrmSession::tbSync);

    EXPECT_EQ(direction, QStringLiteral("🡺"));
    // After the sync command, side 1, the translation, is the current side.
    EXPECT_EQ(session->CurrentSide(), 1);
}
