/*
 * Tests the insert dialogs for anchors, QR codes, conditions, variables and comments. Each test
 * opens a read-only fixture project through TQZXmlDAL and passes it to the dialogs as a
 * TQZObjectDialogContext for topic "objects". Dialogs are filled from a TQZLink by Init and write
 * back into a link with ApplyToLink. Tests that need field exits, clicks or message boxes show the
 * dialog and drive it through TModalDialogDriver, which also collects the messages shown.
 */
#include "controls/trees/TQZIncludeList.h"
#include "core/QZStringList.h"
#include "editor/dialogs/uInsertAnchor.h"
#include "editor/dialogs/uInsertBarcode.h"
#include "editor/dialogs/uInsertComment.h"
#include "editor/dialogs/uInsertDef.h"
#include "editor/dialogs/uInsertVariable.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The object dialogs' fixture project, read-only, as the dialogs' store.
class SmallObjectDialogs : public ::testing::Test
{
protected:
    // ASSERT_EQ is a fatal failure in SetUp, so if the project does not open, gtest skips the test
    // body and no dialog runs without a store.
    void SetUp() override
    {
        TQZXmlDAL::Register();
        Store = std::make_unique<TQZXmlDAL>();
        ASSERT_EQ(
            Store->ProjectOpen(QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/objects.qzxp"),
                               TQZProjectOpenFlags{qzofReadOnly}, QString()),
            qzrcOk);
        // Context holds only a raw pointer; Store owns the DAL for the whole test.
        Context.DAL = Store.get();
        Context.TopicID = QStringLiteral("objects");
    }

    // Shows the dialog and binds the driver to it.
    void Show(QDialog& ADialog)
    {
        ADialog.show();
        Driver.Attach(&ADialog);
    }

    static std::unique_ptr<TQZLink> Object(TQZObjectType AType, const QStringList& AData)
    {
        // The link has no parent. Each string becomes one Data line in order, so
        // {"CODE=x\ty","COLOR=255"} gives two lines.
        auto link = std::make_unique<TQZLink>(nullptr);
        link->SetObjectType(AType);
        for (const QString& line : AData)
            link->Data.Add(line);
        return link;
    }

    // Store is declared before Context, so it is destroyed after the context that points to it.
    std::unique_ptr<TQZXmlDAL> Store;
    TQZObjectDialogContext Context;
    TModalDialogDriver Driver;
};

} // namespace

TEST_F(SmallObjectDialogs, ANewAnchorTakesTheSelectionWithoutInvalidCharacters)
{
    TFrmInsertAnchor dialog(Context);
    TQZLink link(nullptr);
    // The selection "my anchor!" is proposed as the ID with its space and "!" removed, giving
    // "myanchor".
    dialog.Init(link, QStringLiteral("my anchor!"), false);
    EXPECT_EQ(dialog.EdAnchorID->text(), QStringLiteral("myanchor"));
    // "project.autohelpanchor" is not "1": no help context is proposed.
    EXPECT_EQ(dialog.EdHelpcontext->text(), QString());
}

TEST_F(SmallObjectDialogs, AnAnchorIdIsCheckedOnLeavingAndOnOk)
{
    TFrmInsertAnchor dialog(Context);
    auto link = Object(otAnchor, {QStringLiteral("A=an1")});
    dialog.Init(*link, QString(), false);
    Show(dialog);

    // Leaving the field with "a b#c" shows one message and strips the space and the "#", leaving
    // "abc".
    EXPECT_EQ(Driver.Set(QStringLiteral("EdAnchorID"), QStringLiteral("a b#c")), QString());
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_TRUE(Driver.Messages()[0].Text.startsWith(QStringLiteral("Invalid characters in anchor ID.")));
    EXPECT_EQ(dialog.EdAnchorID->text(), QStringLiteral("abc"));

    // Messages are cleared so the count below holds only what OK produces. With an empty ID, OK
    // keeps the dialog open.
    Driver.ClearMessages();
    dialog.EdAnchorID->clear();
    Driver.Click(QStringLiteral("OK"));
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_EQ(Driver.Messages()[0].Text,
              QStringLiteral("The anchor ID is missing. Please enter a unique ID for this anchor!"));
}

TEST_F(SmallObjectDialogs, AnchorKeywordsKeepTheirParentAndTheHelpContextGoesToTheProject)
{
    const QString stored = QStringLiteral("install\r\ninstall\tlinux\r\nsetup");
    // A tab- or space-indented line becomes a sub-keyword prefixed by its parent and a tab. Blank
    // lines are dropped and trailing spaces trimmed: "setup " and "  guide" give "setup\tguide",
    // and lines are joined with CRLF.
    EXPECT_EQ(TFrmInsertAnchor::KeywordsFromMemo(QStringLiteral("install\n\tlinux\n\nsetup \n  guide\n")),
              QStringLiteral("install\r\ninstall\tlinux\r\nsetup\r\nsetup\tguide"));
    // The reverse direction writes each parent once and turns "install\tlinux" into an indented
    // "\tlinux" under it.
    EXPECT_EQ(TFrmInsertAnchor::KeywordsToMemo(stored), QStringLiteral("install\n\tlinux\nsetup"));

    TFrmInsertAnchor dialog(Context);
    auto link = Object(otAnchor, {QStringLiteral("A=an1")});
    link->Text = stored;
    dialog.Init(*link, QString(), false);
    EXPECT_EQ(dialog.MeKeywords->toPlainText(), QStringLiteral("install\n\tlinux\nsetup"));
    // The help context is not kept in the link: ApplyToLink stores it in the project under topic
    // "objects" and anchor "an1", while Data keeps only "A=an1".
    dialog.EdHelpcontext->setText(QStringLiteral("77"));
    TQZLink applied(nullptr);
    dialog.ApplyToLink(applied);
    EXPECT_EQ(applied.ObjectType(), otAnchor);
    EXPECT_EQ(applied.DataString(), QStringLiteral("A=an1\r\n"));
    EXPECT_EQ(applied.Text, stored);
    EXPECT_EQ(Store->Project().GetHelpContext(QStringLiteral("objects"), QStringLiteral("an1")),
              QByteArray("77"));
}

TEST_F(SmallObjectDialogs, AQrCodeShowsItsTabsAsLineBreaksAndStoresThemAsTabs)
{
    TFrmInsertBarcode dialog(Context);
    // The tab inside CODE appears as a line break in the memo, and VAlign Left appears as "Left of
    // text".
    auto link = Object(otBarcode, {QStringLiteral("CODE=x\ty"), QStringLiteral("COLOR=255")});
    link->VAlign = rv::rvvaLeft;
    dialog.Init(*link, QString(), false);
    EXPECT_EQ(dialog.MeData->toPlainText(), QStringLiteral("x\ny"));
    EXPECT_EQ(dialog.cbAlignment->currentText(), QStringLiteral("Left of text"));
    EXPECT_FALSE(dialog.BarcodeImage->pixmap().isNull());

    TQZLink applied(nullptr);
    dialog.ApplyToLink(applied);
    // SIZE and MARGIN, absent from the link, come back as 4 and 10 between CODE and COLOR. The
    // object is custom-drawn.
    EXPECT_EQ(applied.DataString(), QStringLiteral("CODE=x\ty\r\nSIZE=4\r\nMARGIN=10\r\nCOLOR=255\r\n"));
    EXPECT_EQ(applied.VAlign, rv::rvvaLeft);
    EXPECT_EQ(applied.ObjectDisplay(), odCustomDraw);
}

TEST_F(SmallObjectDialogs, DataTooLongForAQrCodeDisablesOk)
{
    TFrmInsertBarcode dialog(Context);
    auto link = Object(otBarcode, {QStringLiteral("CODE=short")});
    dialog.Init(*link, QString(), false);
    Show(dialog);
    ASSERT_TRUE(dialog.BtnOK->isEnabled());
    // 8000 characters are too much for a QR code: OK is disabled, the image is cleared and a
    // message is shown.
    Driver.Set(QStringLiteral("MeData"), QString(8000, QLatin1Char('x')));
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    EXPECT_TRUE(dialog.BarcodeImage->pixmap().isNull());
    ASSERT_FALSE(Driver.Messages().isEmpty());
    EXPECT_EQ(Driver.Messages().back().Text, QStringLiteral("Too much or invalid data for the QR code!"));
}

TEST_F(SmallObjectDialogs, AConditionReopensWithItsTypeAndBuilds)
{
    const struct
    {
        QStringList data;
        const char* radio;
        const char* checked;
        bool listEnabled;
        bool okEnabled;
    } cases[] = {
        {{QStringLiteral("IFNOT"), QStringLiteral("CHM,PDF")}, "rbIfnot", "CHM,PDF", true, true},
        {{QStringLiteral("IF"), QStringLiteral("BETA")}, "rbIf", "BETA", true, true},
        {{QStringLiteral("END")}, "rbEndif", "", false, true},
        {{QStringLiteral("ELSE"), QString()}, "rbElse", "", false, true},
        {{QStringLiteral("IF"), QString()}, "rbIf", "", true, false},
    };
    // The first Data line picks the radio button and the second the checked conditions. END and
    // ELSE disable the list, and IF with no condition keeps the list enabled but disables OK.
    for (const auto& entry : cases) {
        TFrmInsertDef dialog(Context);
        auto link = Object(otIfdef, entry.data);
        dialog.Init(*link, QString(), false);
        // Used only to label failures.
        const QString name = entry.data.join(u' ');
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QLatin1String(entry.radio))->isChecked())
            << name.toStdString();
        EXPECT_EQ(dialog.LbInclude->Selected(), QLatin1String(entry.checked)) << name.toStdString();
        EXPECT_EQ(dialog.LbInclude->isEnabled(), entry.listEnabled) << name.toStdString();
        EXPECT_EQ(dialog.BtnOK->isEnabled(), entry.okEnabled) << name.toStdString();
    }
}

TEST_F(SmallObjectDialogs, TheConditionTypeRuleRunsOnEveryClick)
{
    TFrmInsertDef dialog(Context);
    auto link = Object(otIfdef, {QStringLiteral("IF"), QStringLiteral("PDF")});
    dialog.Init(*link, QString(), false);
    Show(dialog);
    // Choosing ELSE disables the list and clears its selection. IFNOT then leaves OK disabled
    // until a condition is checked.
    Driver.Set(QStringLiteral("rbElse"), QStringLiteral("1"));
    EXPECT_FALSE(dialog.LbInclude->isEnabled());
    EXPECT_EQ(dialog.LbInclude->Selected(), QString());
    Driver.Set(QStringLiteral("rbIfnot"), QStringLiteral("1"));
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    Driver.Set(QStringLiteral("LbInclude"), QStringLiteral("BETA,EBOOK"));
    EXPECT_TRUE(dialog.BtnOK->isEnabled());

    TQZLink applied(nullptr);
    dialog.ApplyToLink(applied);
    // The conditions come back as EBOOK,BETA, not in the order given. Text joins keyword and
    // conditions with a space, and Data holds them on two lines.
    EXPECT_EQ(applied.Text, QStringLiteral("IFNOT EBOOK,BETA"));
    EXPECT_EQ(applied.DataString(), QStringLiteral("IFNOT\r\nEBOOK,BETA\r\n"));
}

TEST_F(SmallObjectDialogs, TheVariableListSelectsTheEditedVariableAndOkNeedsASelection)
{
    TFrmInsertVariable dialog(Context);
    // "<%product%>" selects PRODUCT, and SelectedVariable returns it in upper case inside <% %>.
    dialog.Init(QStringLiteral("<%product%>"), true, false);
    ASSERT_EQ(dialog.LbVariables->selectedItems().size(), 1);
    EXPECT_EQ(dialog.SelectedVariable(), QStringLiteral("<%PRODUCT%>"));
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    const int standard = int(TFrmInsertVariable::StandardVariableNames().size());
    // The list holds the standard names plus two from the fixture project, sorted together, so
    // AUTHOR comes first and YEAR last.
    EXPECT_EQ(dialog.LbVariables->count(), standard + 2);
    // Standard and project names are sorted together.
    EXPECT_EQ(dialog.LbVariables->item(0)->text(), QStringLiteral("AUTHOR"));
    EXPECT_EQ(dialog.LbVariables->item(standard + 1)->text(), QStringLiteral("YEAR"));

    // A text that is not a variable reference selects nothing, which disables OK.
    dialog.Init(QStringLiteral("plain"), true, false);
    EXPECT_TRUE(dialog.LbVariables->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.BtnOK->isEnabled());

    // With the third Init argument true, selecting LOGO still leaves OK disabled.
    dialog.Init(QString(), true, true);
    Show(dialog);
    Driver.Set(QStringLiteral("LbVariables"), QStringLiteral("LOGO"));
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
}

TEST_F(SmallObjectDialogs, AnEditedCommentKeepsItsIdAndANewOneDrawsAnUnusedId)
{
    // An edited comment keeps its ID and text, and PictureIsIcon shows as the checked icon box.
    TFrmInsertComment edited(Context);
    auto comment = Object(otComment, {});
    comment->SetID(QStringLiteral("c1"));
    comment->Text = QStringLiteral("old");
    comment->PictureIsIcon = true;
    edited.Init(*comment, QString(), false);
    EXPECT_TRUE(edited.cbShowIcon->isChecked());
    TQZLink applied(nullptr);
    edited.ApplyToLink(applied);
    EXPECT_EQ(applied.ID(), QStringLiteral("c1"));
    EXPECT_EQ(applied.Text, QStringLiteral("old"));
    EXPECT_GT(applied.DataExtD, 0);

    TFrmInsertComment created(Context);
    auto used = std::make_unique<TQZStringList>();
    used->Add(QStringLiteral("ANNOT00ABCD"));
    // The first draw, 0xABCD, gives ANNOT00ABCD, which is already in the list, so a second draw,
    // 0x12EF, gives ANNOT0012EF.
    created.SetObjectIDList(std::move(used));
    QList<quint32> draws{0xABCD, 0x12EF};
    created.SetRandomDraw([&draws] { return draws.takeFirst(); });
    TQZLink blank(nullptr);
    created.Init(blank, QString(), false);
    created.ApplyToLink(applied);
    EXPECT_EQ(applied.ID(), QStringLiteral("ANNOT0012EF"));
}
