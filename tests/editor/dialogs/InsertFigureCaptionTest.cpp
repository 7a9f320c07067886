/*
 * Tests the figure caption dialog: how it proposes, checks and keeps the caption's anchor ID, how
 * it handles the type and label, and what it writes back to a link. The fixture installs a
 * settings object and a message hook that records each message as its kind number followed by its
 * text. Own is an existing caption with ID FIG_OWN, a figure label and type 0. Open builds and
 * shows a new dialog on each call, on Own or on no caption, with an ID list naming FIG_OTHER and
 * FIG_OWN, so every case runs on a fresh dialog.
 */
#include "core/QZHooks.h"
#include "core/QZStringList.h"
#include "editor/dialogs/UInsertFigureCaption.h"
#include "shell/QZUserRegSettings.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kInvalidCharacters =
    QStringLiteral("Invalid characters in anchor ID. Please use only the following characters in IDs:");
// The in-use message lists the topic's IDs, here both the other item's ID and the caption's own.
const QString kInUse =
    QStringLiteral("This ID is already in use! The ID must be unique. The following IDs are "
                   "currently used in this topic:\n\nFIG_OTHER, FIG_OWN");

class InsertFigureCaption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings collects the labels the dialog remembers; the global pointer is cleared in
        // TearDown so it never outlives the fixture.
        UserSettings = &Settings;
        QZShowMessageHook = [this](void*, int AKind, const QString& AText) {
            Messages << QStringLiteral("%1 %2").arg(AKind).arg(AText);
        };
        Own.SetID(QStringLiteral("FIG_OWN"));
        Own.Text = QStringLiteral("Figure <%QZFIGCOUNTER%>: ");
        Own.SetDataValue(QStringLiteral("type"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        QZShowMessageHook = nullptr;
        UserSettings = nullptr;
    }

    // The dialog on the caption Own (or a new one), in a topic where another item has "FIG_OTHER".
    void Open(bool ANew = false)
    {
        Dialog = std::make_unique<TFrmInsertFigureCaption>();
        auto list = std::make_unique<TQZStringList>();
        // Each ID is tied to its link, cast to the base item type the list stores.
        list->AddObject(QStringLiteral("FIG_OTHER"), static_cast<rv::TCustomRVItemInfo*>(&Other));
        list->AddObject(QStringLiteral("FIG_OWN"), static_cast<rv::TCustomRVItemInfo*>(&Own));
        Dialog->SetObjectIDList(std::move(list));
        // A null caption makes the dialog start a new one; Sunset is the caption text in both
        // cases.
        Dialog->Init(ANew ? nullptr : &Own, QStringLiteral("Sunset"), false);
        ShowForTest(*Dialog);
    }
    // Types the ID into its field and moves on to the label.
    void LeaveID(const QString& AID)
    {
        Dialog->EdID->setFocus();
        // Selecting all and pressing Delete empties the field by keyboard, then Tab leaves it so
        // the leave check runs.
        Dialog->EdID->selectAll();
        QTest::keyClick(Dialog->EdID, Qt::Key_Delete);
        QTest::keyClicks(Dialog->EdID, AID);
        QTest::keyClick(Dialog->EdID, Qt::Key_Tab);
    }

    TQZUserRegSettings Settings;
    TQZTopicDocument Document;
    TQZLink Own{&Document.RVData()};
    TQZLink Other{&Document.RVData()};
    std::unique_ptr<TFrmInsertFigureCaption> Dialog;
    QStringList Messages;
};

} // namespace

TEST_F(InsertFigureCaption, ANewCaptionGetsAnUnusedIDAndTheLastType)
{
    Open(true);
    // A new ID is FIG_ plus six uppercase hexadecimal digits, and it differs from the ID already
    // in use.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^FIG_[0-9A-F]{6}$")).match(Dialog->EdID->text()).hasMatch());
    EXPECT_NE(Dialog->EdID->text(), QStringLiteral("FIG_OTHER"));
    EXPECT_TRUE(Dialog->cbFigureList->isChecked());
    EXPECT_EQ(Dialog->CaptionText(), QStringLiteral("Sunset"));

    // Choosing "Table" proposes its label; a blanked label gets it back on OK.
    Dialog->cbType->setFocus();
    // Home then Down picks the second type, index 1.
    QTest::keyClick(Dialog->cbType, Qt::Key_Home);
    QTest::keyClick(Dialog->cbType, Qt::Key_Down);
    EXPECT_EQ(Dialog->edLabel->text(), QStringLiteral("Table <%QZTBLCOUNTER%>: "));
    Dialog->edLabel->clear();
    // OK with an empty label puts the proposed table label back.
    ClickButton(*Dialog, QStringLiteral("BtnOK"));
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    TQZLink link(&Document.RVData());
    Dialog->ApplyToLink(link);
    EXPECT_EQ(link.ObjectType(), otFigureLabel);
    EXPECT_EQ(link.ObjectDisplay(), odCustomDraw);
    EXPECT_EQ(link.Text, QStringLiteral("Table <%QZTBLCOUNTER%>: "));
    // The checked figure list shows as FIGURELISTINCLUDE=1 after type=1.
    EXPECT_EQ(link.DataString(), QStringLiteral("type=1\r\nFIGURELISTINCLUDE=1\r\n"));
    EXPECT_EQ(Settings.LastTableLabel, link.Text);

    // A second new caption starts on the table type used last.
    Open(true);
    EXPECT_EQ(Dialog->cbType->currentIndex(), 1);
}

TEST_F(InsertFigureCaption, LeavingTheIDChecksIt)
{
    struct TCase
    {
        const char* Typed;
        const char* Kept;
        QString Message;
    };
    // Leaving the field strips characters such as the space, with a kind-3000 message, but keeps
    // colon, dot, hyphen, underscore, the <%...%> form and *. fig_own is accepted although it
    // differs from the caption's own ID only in case, and FIG_OTHER empties the field with the
    // in-use message.
    const TCase cases[] = {
        {"my id", "myid", QStringLiteral("3000 ") + kInvalidCharacters},
        {"ch:1.a-b_c", "ch:1.a-b_c", QString()},
        {"<%FIGVAR%>", "<%FIGVAR%>", QString()},
        {"*", "*", QString()},
        {"fig_own", "fig_own", QString()},
        {"FIG_OTHER", "", QStringLiteral("3000 ") + kInUse},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Typed);
        Open();
        Messages.clear();
        LeaveID(QString::fromUtf8(test.Typed));
        EXPECT_EQ(Dialog->EdID->text(), QString::fromUtf8(test.Kept));
        EXPECT_EQ(Messages.join(u'|'), test.Message);
    }
    // An emptied ID is drawn anew.
    Open();
    LeaveID(QString());
    EXPECT_TRUE(Dialog->EdID->text().startsWith(QStringLiteral("FIG_")));
    // FIG_ and six more characters make ten in all.
    EXPECT_EQ(Dialog->EdID->text().size(), 10);
}

TEST_F(InsertFigureCaption, OKKeepsTheDialogOpenUntilTheIDIsSound)
{
    struct TCase
    {
        const char* ID;
        bool Closes;
        const char* ShownID;
        QString Message;
    };
    // On OK, a blank ID and an ID with characters not allowed there keep the dialog open with a
    // kind-1000 message; the colon is stripped from ch:1 even though leaving the field kept it. An
    // ID in use also keeps the dialog open, while the caption's own ID, a variable and a new ID
    // close it.
    const TCase cases[] = {
        {" ", false, " ",
         QStringLiteral("1000 The anchor ID is missing. Please enter a unique ID for this anchor!")},
        {"ch:1", false, "ch1",
         QStringLiteral("1000 ") + kInvalidCharacters +
             QStringLiteral("\r\nABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890-_.")},
        {"FIG_OTHER", false, "FIG_OTHER", QStringLiteral("3000 ") + kInUse},
        {"FIG_OWN", true, "FIG_OWN", QString()},
        {"<%FIGVAR%>", true, "<%FIGVAR%>", QString()},
        {"new-id", true, "new-id", QString()},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.ID);
        Open();
        Messages.clear();
        // Typed elsewhere than in the focused field, so only OK checks it.
        Dialog->MeCaption->setFocus();
        Dialog->EdID->setText(QString::fromUtf8(test.ID));
        ClickButton(*Dialog, QStringLiteral("BtnOK"));
        // A closed dialog is no longer visible, so visibility tells whether OK was accepted.
        EXPECT_EQ(Dialog->isVisible(), !test.Closes);
        EXPECT_EQ(Dialog->EdID->text(), QString::fromUtf8(test.ShownID));
        EXPECT_EQ(Messages.join(u'|'), test.Message);
    }
}

TEST_F(InsertFigureCaption, AnExistingCaptionLoadsAndWritesItsSettings)
{
    Own.Data.Clear();
    // Upper-case keys are read as well: TYPE=2 selects the third type.
    Own.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("2"));
    Own.SetDataValue(QStringLiteral("FIGURELISTINCLUDE"), QStringLiteral("0"));
    Own.Text = QStringLiteral("Plan <%QZUSRCOUNTER%> ");
    Open();
    EXPECT_EQ(Dialog->cbType->currentIndex(), 2);
    EXPECT_EQ(Dialog->edLabel->text(), Own.Text);
    EXPECT_FALSE(Dialog->cbFigureList->isChecked());
    TQZLink link(&Document.RVData());
    Dialog->ApplyToLink(link);
    EXPECT_EQ(link.ID(), QStringLiteral("FIG_OWN"));
    // Writing uses the lower-case type key, and an unchecked figure list adds no FIGURELISTINCLUDE
    // line.
    EXPECT_EQ(link.DataString(), QStringLiteral("type=2\r\n"));
    // The label of type 2 is remembered as the last user label.
    EXPECT_EQ(Settings.LastUserLabel, Own.Text);
}
