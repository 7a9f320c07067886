/*
 * Runs the topic editor's toggle edit from start to finish on the objects fixture project. The
 * factory registered in SetUp supplies the real dialog, and TearDown clears it again. The session
 * finds the first toggle and opens the edit, the modal driver works the dialog through a handler,
 * and the paragraph dump shows the resulting items. The test checks that choosing an icon adds a
 * picture and a new table, that a second edit offers that table, and that one undo restores the
 * paragraph.
 */
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "shell/uDM.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"
#include "tools/objedit/ObjectParagraphDump.h"
#include "topic/view/QZRichView.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// The topic editor's toggle command with the real dialog on a copy of the objects fixture.
class InsertToggleEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterObjectDialogFactory(std::make_unique<TQZObjectDialogFactory>());
        QString error;
        ASSERT_TRUE(Session.Open(QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/objects.qzxp"),
                                 QStringLiteral("objects"), error))
            << error.toStdString();
    }
    void TearDown() override { RegisterObjectDialogFactory(nullptr); }

    // The paragraph of the first toggle after the dialog was worked by AHandler.
    QString EditToggle(const std::function<void(TModalDialogDriver&)>& AHandler)
    {
        EXPECT_NE(Session.FindObject(QStringLiteral("toggle"), 1), nullptr);
        // Run starts the edit and hands the open dialog to AHandler. EXPECT is used here instead
        // of ASSERT because gtest's ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(Driver.Run([this] { Session.EditFoundObject(); }, AHandler));
        return Paragraph();
    }
    QString Paragraph() const { return ObjectParagraphDump(*Session.FoundData(), Session.FoundItemNo()); }

    // Declared before Session, so it is constructed before the session and destroyed after it.
    const TDM DataModule;
    TObjectEditSession Session;
    TModalDialogDriver Driver;
};

} // namespace

TEST_F(InsertToggleEdit, AnIconAndANewTableComeWithTheToggleAndGoWithOneUndo)
{
    ASSERT_NE(Session.FindObject(QStringLiteral("toggle"), 1), nullptr);
    // Taken before the edit so it can be compared with the paragraph after the undo.
    const QString before = Paragraph();
    const QString after = EditToggle([](TModalDialogDriver& ADriver) {
        EXPECT_EQ(ADriver.Caption(), QStringLiteral("Edit Toggle"));
        EXPECT_EQ(ADriver.Set(QStringLiteral("CbTextIcon"), QStringLiteral("Plus/Minus Symbol")), QString());
        EXPECT_EQ(ADriver.Click(QStringLiteral("OK")), QString());
    });
    EXPECT_TRUE(after.contains(QStringLiteral("pic PIC=qztoggle_plus0.gif\ntab\nitem text=\"more\"")))
        << after.toStdString();
    // The new table is a single cell at the end of the dumped paragraph.
    EXPECT_TRUE(after.endsWith(QStringLiteral("\ntable 1x1\n"))) << after.toStdString();

    // Edited again, the toggle offers the table below it and keeps it.
    QStringList tables;
    // Collects every entry of the table combo and then its current text, so the existing table
    // appears twice in the result.
    EditToggle([&tables](TModalDialogDriver& ADriver) {
        auto* table = qobject_cast<QComboBox*>(ADriver.Find(QStringLiteral("cbTextTable")));
        for (int index = 0; table && index < table->count(); ++index)
            tables << table->itemText(index);
        tables << (table ? table->currentText() : QString());
        // Cancel leaves the paragraph as the first edit left it, so the undo below has only that
        // edit to reverse.
        ADriver.Click(QStringLiteral("Cancel"));
    });
    EXPECT_EQ(tables, QStringList({QStringLiteral("Create new table"),
                                   QStringLiteral("Toggle the table below this link"),
                                   QStringLiteral("Toggle the table below this link")}));

    // One undo has to remove both the icon picture and the table. The toggle is then found again
    // because Paragraph reads the session's found item.
    ASSERT_TRUE(Session.Frame().TEXT->Undo());
    ASSERT_NE(Session.FindObject(QStringLiteral("toggle"), 1), nullptr);
    EXPECT_EQ(Paragraph(), before);
}
