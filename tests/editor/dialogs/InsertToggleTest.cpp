/*
 * Tests the toggle dialog TFrmInsertToggle by itself, without an editor session. Helpers build a
 * text toggle or a picture object in memory. The fixture opens the dialog on that object with a
 * fixed ID list, style lists and user settings, and attaches the modal driver. The driver sets
 * controls by object name, clicks buttons and records message boxes. Tests check widget state,
 * colours and messages, and they read back what ApplyToLink writes into a fresh item or link.
 * SetUp clears the remembered last-toggle settings, so each test starts with nothing remembered.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStringList.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonText.h"
#include "editor/dialogs/UInsertToggle.h"
#include "editor/dialogs/uEditPadding.h"
#include "project/store/QZXmlDAL.h"
#include "richtext/model/RVItem.h"
#include "shell/QZUserRegSettings.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Start of the duplicate-ID message; tests append the comma-separated IDs in use.
const QString kToggleInUse = QStringLiteral("This ID is already in use! The ID must be unique. The following "
                                            "IDs are currently used in this topic:\n\n");

// A text toggle as the topic reader makes it: a text item with the toggle's tag.
std::unique_ptr<rv::TRVTextItemInfo> TextToggle(const QStringList& AData)
{
    // The item starts with the VALID=1 tag; the object type, display and data below are written
    // into it through TQZLinkRef.
    auto item = std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral("details"));
    item->Tag = QStringLiteral("VALID=1");
    TQZLinkRef ref(*item);
    ref.SetObjectType(otToggle);
    ref.SetObjectDisplay(odText);
    // Each line splits at its first '=', and section(u'=', 1) keeps any later '=' in the value.
    // "ID=mine" sets the ID; "TYPE=Dropdown" becomes the DATA entry TYPE with value Dropdown.
    for (const QString& line : AData) {
        const QString name = line.section(u'=', 0, 0);
        if (name == u"ID")
            ref.SetID(line.section(u'=', 1));
        else
            ref.SetDataValue(name, line.section(u'=', 1));
    }
    return item;
}

std::unique_ptr<TQZLink> PictureObject(TQZObjectType AType, const QStringList& APictures)
{
    auto link = std::make_unique<TQZLink>(nullptr);
    link->SetObjectType(AType);
    link->SetObjectDisplay(odPicture);
    link->CheckPictureNeeded();
    // Each "NAME=file" line sets one picture file; "PIC=wide.png" stores wide.png under PIC.
    for (const QString& line : APictures)
        link->SetPictureFile(line.section(u'=', 0, 0), line.section(u'=', 1));
    return link;
}

class InsertToggle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without this reset, a toggle applied in one test would set the starting values for new
        // toggles in the next test.
        LastToggleSettings() = TQZLastToggleSettings();
        // Points the global settings at this fixture's object; TearDown sets it back to null
        // before Settings is destroyed.
        UserSettings = &Settings;
        Styles.Add(QStringLiteral("Normal"));
        Styles.Add(QStringLiteral("Code"));
        TableStyles.Add(QStringLiteral("Default"));
        TableStyles.Add(QStringLiteral("Grid"));
        ImageStyles.Add(QStringLiteral("Framed"));
        // Every ID list built by Open holds "other1" for Other, so that ID always counts as taken.
        Other.SetID(QStringLiteral("other1"));
    }
    void TearDown() override { UserSettings = nullptr; }

    // The dialog on AItem (null: a new toggle) in a topic where Other has the ID "other1".
    TFrmInsertToggle& Open(rv::TCustomRVItemInfo* AItem, bool AReadOnly = false,
                           const QString& AText = QStringLiteral("details"))
    {
        // Replaces any earlier dialog and destroys it, so a reference returned by an earlier Open
        // must not be used after a later one.
        Dialog = std::make_unique<TFrmInsertToggle>(Context);
        auto list = std::make_unique<TQZStringList>();
        list->AddObject(QStringLiteral("other1"), static_cast<rv::TCustomRVItemInfo*>(&Other));
        // The edited item's own ID is listed as well. This makes the duplicate message read
        // "other1, mine" and keeps the item's own ID from being marked as taken.
        if (AItem && !TQZLinkRef(*AItem).ID().isEmpty())
            list->AddObject(TQZLinkRef(*AItem).ID(), AItem);
        Dialog->SetObjectIDList(std::move(list));
        Dialog->Init(Editor, AItem, Styles, TableStyles, ImageStyles, AText, AReadOnly);
        // The dialog is shown and attached, so the driver can find its controls by name and catch
        // the message boxes it opens.
        Dialog->show();
        Driver.Attach(Dialog.get());
        return *Dialog;
    }
    // What the dialog writes into a fresh text item: its DATA entries.
    QString Applied(const QString& AName = QString())
    {
        // A fresh item on each call, so entries from an earlier call cannot mix in. ApplyToLink
        // also stores the settings that new toggles start from, which is why some tests call
        // Applied only for that effect. Tests call it with an empty name and treat the result as
        // the whole DATA text, for example to check that ICON_PRINT is absent.
        rv::TRVTextItemInfo applied(0, QStringLiteral("details"));
        applied.Tag = QStringLiteral("VALID=1");
        Dialog->ApplyToLink(applied);
        return TQZLinkRef(applied).DataValue(AName);
    }
    static bool IsRed(QWidget* AControl)
    {
        // The light red that the dialog gives to fields that are missing or invalid.
        return AControl->palette().color(QPalette::Base) == QColor(255, 128, 128);
    }

    TQZUserRegSettings Settings;
    TQZObjectDialogContext Context;
    TQZRichView Editor;
    delphi::TStringList Styles;
    delphi::TStringList TableStyles;
    delphi::TStringList ImageStyles;
    TQZLink Other{nullptr};
    std::unique_ptr<TFrmInsertToggle> Dialog;
    TModalDialogDriver Driver;
};

} // namespace

TEST_F(InsertToggle, IconsOfATextToggleChooseTheIconSetAndThePrintRemoval)
{
    const QString plus0 = QStringLiteral("ICON_COLLAPSED=qztoggle_plus0.gif");
    const QString plus1 = QStringLiteral("ICON_EXPANDED=qztoggle_plus1.gif");
    // Icon is the CbTextIcon index: 0 None, 1 plus/minus, 2 Folder, 3 arrows, 4 custom. The
    // uppercase ARROW0 name still gives 3. ICON_PRINT=none shows an empty print field with Remove
    // checked.
    struct TCase
    {
        QStringList Data;
        int Icon;
        QString Print;
        bool Remove;
    } cases[] = {
        {{plus0, plus1, QStringLiteral("ICON_PRINT=none")}, 1, QString(), true},
        {{plus0, plus1}, 1, QStringLiteral("(automatic)"), false},
        // A print icon of its own keeps the icons custom ones.
        {{plus0, plus1, QStringLiteral("ICON_PRINT=printed.gif")}, 4, QStringLiteral("printed.gif"), false},
        {{QStringLiteral("ICON_COLLAPSED=QZTOGGLE_ARROW0.GIF"),
          QStringLiteral("ICON_EXPANDED=qztoggle_arrow1.gif")},
         3,
         QStringLiteral("(automatic)"),
         false},
        {{}, 0, QStringLiteral("(automatic)"), false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Data.join(u' ').toStdString());
        // Each case is read as a dropdown text toggle.
        auto toggle = TextToggle(test.Data + QStringList{QStringLiteral("TYPE=Dropdown")});
        TFrmInsertToggle& dialog = Open(toggle.get());
        EXPECT_EQ(dialog.CbTextIcon->currentIndex(), test.Icon);
        EXPECT_EQ(dialog.EdTextIconPrint->text(), test.Print);
        EXPECT_EQ(dialog.cbTextIconPrintRemove->isChecked(), test.Remove);
        // The collapsed icon field can be edited only with custom icons, at index 4.
        EXPECT_EQ(dialog.EdTextIconCollapsed->isEnabled(), test.Icon == 4);
        // A text toggle cannot be switched to a picture toggle.
        EXPECT_FALSE(dialog.rbPic->isEnabled());
    }
}

TEST_F(InsertToggle, PlusMinusIconsAreWrittenWithoutAPrintIconUnlessRemoved)
{
    auto toggle = TextToggle({QStringLiteral("TYPE=Dropdown")});
    Open(toggle.get());
    EXPECT_EQ(Driver.Set(QStringLiteral("CbTextIcon"), QStringLiteral("Plus/Minus Symbol")), QString());
    EXPECT_EQ(Applied(QStringLiteral("ICON_COLLAPSED")), QStringLiteral("qztoggle_plus0.gif"));
    EXPECT_EQ(Applied(QStringLiteral("ICON_EXPANDED")), QStringLiteral("qztoggle_plus1.gif"));
    EXPECT_EQ(Applied(QStringLiteral("TYPE")), QStringLiteral("Dropdown"));
    // With plus/minus icons and Remove unchecked, no ICON_PRINT entry is written at all.
    EXPECT_FALSE(Applied().contains(QStringLiteral("ICON_PRINT"))) << Applied().toStdString();
    // Checking Remove empties the print field and writes the value "none".
    EXPECT_EQ(Driver.Set(QStringLiteral("cbTextIconPrintRemove"), QStringLiteral("1")), QString());
    EXPECT_EQ(Dialog->EdTextIconPrint->text(), QString());
    EXPECT_EQ(Applied(QStringLiteral("ICON_PRINT")), QStringLiteral("none"));
}

TEST_F(InsertToggle, InlineTextKeepsItsLineBreaksAsTabsAndItsStyle)
{
    // Line breaks in HIDDEN_TEXT are stored as tabs. "one\ttwo" shows as two lines, and the typed
    // "x\ny" is written back as "x\ty".
    auto toggle = TextToggle({QStringLiteral("TYPE=Inline"), QStringLiteral("HIDDEN_TEXT=one\ttwo"),
                              QStringLiteral("HIDDEN_STYLE=Code")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    EXPECT_TRUE(dialog.rbTextInline->isChecked());
    // An inline toggle offers no table to toggle.
    EXPECT_FALSE(dialog.cbTextTable->isEnabled());
    EXPECT_EQ(dialog.MeInlineText->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(dialog.cbInlineStyle->currentText(), QStringLiteral("Code"));
    EXPECT_EQ(Driver.Set(QStringLiteral("MeInlineText"), QStringLiteral("x\ny")), QString());
    EXPECT_EQ(Applied(QStringLiteral("TYPE")), QStringLiteral("Inline"));
    EXPECT_EQ(Applied(QStringLiteral("HIDDEN_TEXT")), QStringLiteral("x\ty"));
    EXPECT_EQ(Applied(QStringLiteral("HIDDEN_STYLE")), QStringLiteral("Code"));
}

TEST_F(InsertToggle, SwitchingADropdownToInlineTextDropsTheIconAndOffersText)
{
    auto toggle =
        TextToggle({QStringLiteral("TYPE=Dropdown"), QStringLiteral("ICON_COLLAPSED=qztoggle_plus0.gif"),
                    QStringLiteral("ICON_EXPANDED=qztoggle_plus1.gif")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    EXPECT_TRUE(dialog.cbTextTableFormat->isEnabled());
    // Switching to inline resets the icon to None and puts the placeholder text "Enter text here"
    // into the empty inline text; the table format is disabled as well.
    EXPECT_EQ(Driver.Set(QStringLiteral("rbTextInline"), QStringLiteral("1")), QString());
    EXPECT_EQ(dialog.CbTextIcon->currentIndex(), 0);
    EXPECT_EQ(dialog.MeInlineText->toPlainText(), QStringLiteral("Enter text here"));
    EXPECT_FALSE(dialog.cbTextTableFormat->isEnabled());
}

TEST_F(InsertToggle, IDsAreReducedCheckedOnLeavingAndRefusedOnOK)
{
    auto toggle = TextToggle({QStringLiteral("TYPE=Dropdown"), QStringLiteral("ID=mine")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    // The toggle's own ID is no duplicate.
    EXPECT_FALSE(IsRed(dialog.EdID));
    // "<%TOGGLE%>" and "*" stay as typed and cause no message.
    for (const QString& kept : {QStringLiteral("<%TOGGLE%>"), QStringLiteral("*")}) {
        EXPECT_EQ(Driver.Set(QStringLiteral("EdID"), kept), QString());
        EXPECT_EQ(dialog.EdID->text(), kept);
    }
    EXPECT_TRUE(Driver.Messages().isEmpty());
    // Only the space is removed ("my id" becomes "myid"), and one message names the invalid
    // characters.
    EXPECT_EQ(Driver.Set(QStringLiteral("EdID"), QStringLiteral("my id")), QString());
    EXPECT_EQ(dialog.EdID->text(), QStringLiteral("myid"));
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_EQ(Driver.Messages()[0].Text, QStringLiteral("Toggle ID contains invalid characters!"));

    // Leaving for another field tells at once and empties the field.
    Driver.ClearMessages();
    // The dialog must be shown for focus to move between its fields and run the leave check.
    ShowForTest(dialog);
    dialog.EdID->setFocus();
    // The upper-case "OTHER1" still matches the taken "other1". The message lists other1 and this
    // toggle's own ID, mine.
    dialog.EdID->setText(QStringLiteral("OTHER1"));
    dialog.EdCaption->setFocus();
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_EQ(Driver.Messages()[0].Text.toStdString(),
              (kToggleInUse + QStringLiteral("other1, mine")).toStdString());
    EXPECT_EQ(dialog.EdID->text(), QString());

    // Typing elsewhere only colours a taken ID; OK tells it and keeps the dialog open.
    Driver.ClearMessages();
    // Typing does not open a message. Only OK does, and it keeps the dialog open with the field
    // coloured.
    dialog.EdID->setText(QStringLiteral("other1"));
    dialog.EdCaption->setText(QStringLiteral("more details"));
    EXPECT_TRUE(Driver.Messages().isEmpty());
    EXPECT_EQ(Driver.Click(QStringLiteral("BtnOK")), QString());
    EXPECT_TRUE(Driver.IsOpen());
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_EQ(Driver.Messages()[0].Kind, QZKindError);
    EXPECT_TRUE(Driver.Messages()[0].Text.startsWith(kToggleInUse));
    EXPECT_TRUE(IsRed(dialog.EdID));
}

TEST_F(InsertToggle, AnAnchorNameOfTheTopicIsNoFreeToggleID)
{
    TQZRichView text;
    auto anchor = std::make_unique<TQZLink>(&text.Document().RVData());
    anchor->SetObjectType(otAnchor);
    anchor->SetDataValue(QStringLiteral("A"), QStringLiteral("an1"));
    text.Document().RVData().AddItem(std::move(anchor));
    // Anchor names in the context's topic count as used IDs; this toggle has no ID, so the list
    // reads "other1, an1".
    Context.TEXT = &text;
    auto toggle = TextToggle({QStringLiteral("TYPE=Dropdown")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    dialog.EdID->setText(QStringLiteral("an1"));
    EXPECT_EQ(Driver.Click(QStringLiteral("BtnOK")), QString());
    EXPECT_TRUE(Driver.IsOpen());
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_EQ(Driver.Messages()[0].Text.toStdString(),
              (kToggleInUse + QStringLiteral("other1, an1")).toStdString());
}

TEST_F(InsertToggle, MissingEntriesAreColouredAndOKSaysSo)
{
    auto toggle = TextToggle({QStringLiteral("TYPE=Dropdown")});
    // An empty AText leaves the caption empty. Together with the cleared custom icon field, this
    // gives two red fields but only one message.
    TFrmInsertToggle& dialog = Open(toggle.get(), false, QString());
    EXPECT_EQ(Driver.Set(QStringLiteral("CbTextIcon"), QStringLiteral("Custom Icons")), QString());
    dialog.EdTextIconCollapsed->clear();
    EXPECT_EQ(Driver.Click(QStringLiteral("BtnOK")), QString());
    EXPECT_TRUE(Driver.IsOpen());
    EXPECT_TRUE(IsRed(dialog.EdCaption));
    EXPECT_TRUE(IsRed(dialog.EdTextIconCollapsed));
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_TRUE(Driver.Messages()[0].Text.startsWith(QStringLiteral("One or more entries are missing")));
}

TEST_F(InsertToggle, ReadOnlyValidatesNothingAndNeverEnablesOK)
{
    // Its ID would clash with Other's, but read-only mode shows no message and colours nothing.
    auto toggle = TextToggle({QStringLiteral("TYPE=Dropdown"), QStringLiteral("ID=other1")});
    TFrmInsertToggle& dialog = Open(toggle.get(), true, QString());
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    EXPECT_EQ(Driver.Set(QStringLiteral("CbTextIcon"), QStringLiteral("Custom Icons")), QString());
    dialog.EdTextIconCollapsed->clear();
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    // CheckOK refuses in read-only mode without opening any message.
    EXPECT_FALSE(dialog.CheckOK(dialog.BtnOK));
    EXPECT_FALSE(IsRed(dialog.EdCaption));
    EXPECT_FALSE(IsRed(dialog.EdTextIconCollapsed));
    EXPECT_TRUE(Driver.Messages().isEmpty());
}

TEST_F(InsertToggle, NewTogglesStartFromTheLastAppliedOne)
{
    // Each Open creates a new dialog; only the settings stored by Applied carry over to the next
    // one.
    TFrmInsertToggle& first = Open(nullptr);
    // Nothing remembered yet: the empty icons match "None".
    EXPECT_EQ(first.CbTextIcon->currentIndex(), 0);
    EXPECT_TRUE(first.cbPrintExpanded->isChecked());
    EXPECT_EQ(first.cbTextTable->currentText(), QStringLiteral("Create new table"));
    first.EdTextTitle->setText(QStringLiteral("Open"));
    first.cbPrintExpanded->setChecked(false);
    first.cbTextTableFormat->setCurrentIndex(1);
    EXPECT_EQ(Driver.Set(QStringLiteral("CbTextIcon"), QStringLiteral("Folder")), QString());
    // Called only to store this toggle's settings for the next new toggle.
    Applied();

    TFrmInsertToggle& second = Open(nullptr);
    EXPECT_EQ(second.CbTextIcon->currentIndex(), 2);
    EXPECT_EQ(second.EdTextTitle->text(), QStringLiteral("Open"));
    EXPECT_FALSE(second.cbPrintExpanded->isChecked());
    // Index 1 of the table formats is Grid from TableStyles.
    EXPECT_EQ(second.cbTextTableFormat->currentText(), QStringLiteral("Grid"));
    EXPECT_EQ(Driver.Set(QStringLiteral("rbTextInline"), QStringLiteral("1")), QString());
    // Index 1 of Styles is Code; the third dialog opens with it.
    second.cbInlineStyle->setCurrentIndex(1);
    Applied();

    TFrmInsertToggle& third = Open(nullptr);
    EXPECT_TRUE(third.rbTextInline->isChecked());
    // After an inline toggle, new toggles start with no icon.
    EXPECT_EQ(third.CbTextIcon->currentIndex(), 0);
    EXPECT_EQ(third.cbInlineStyle->currentText(), QStringLiteral("Code"));
}

TEST_F(InsertToggle, APlainPictureOpensAsAToggleThatFollowsItsExpandedValues)
{
    auto picture = PictureObject(otPicture, {QStringLiteral("PIC=wide.png")});
    picture->SetTitle(QStringLiteral("Wide"));
    picture->Text = QStringLiteral("A wide\r\npicture");
    picture->SetDataValue(QStringLiteral("FIGURELISTINCLUDE"), QStringLiteral("1"));
    picture->PictureZoom = 40;
    // A plain picture opens as a picture toggle that cannot become a text toggle. Its zoom of 40
    // becomes the collapsed zoom, and it is still printed expanded.
    TFrmInsertToggle& dialog = Open(picture.get());
    EXPECT_TRUE(dialog.rbPic->isChecked());
    EXPECT_FALSE(dialog.rbText->isEnabled());
    EXPECT_FALSE(dialog.cbHelpExpanded->isVisible());
    for (QCheckBox* box :
         {dialog.cbPicFileCollapsed, dialog.cbPicTitleCollapsed, dialog.cbPicCaptionCollapsed})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(dialog.cbPrintExpanded->isChecked());
    EXPECT_TRUE(dialog.cbAddToFigures->isChecked());
    EXPECT_DOUBLE_EQ(dialog.EdPicZoomCollapsed->ValueExt(), 40);
    // The collapsed fields follow the expanded ones while their boxes are unchecked.
    dialog.EdPicTitleExpanded->setText(QStringLiteral("Wider"));
    EXPECT_EQ(dialog.EdPicTitleCollapsed->text(), QStringLiteral("Wider"));

    TQZLink applied(nullptr);
    dialog.ApplyToLink(applied);
    EXPECT_EQ(applied.ObjectType(), otToggle);
    EXPECT_EQ(applied.ObjectDisplay(), odPicture);
    EXPECT_EQ(applied.PictureFile(QStringLiteral("PIC_COLLAPSED")), QStringLiteral("wide.png"));
    EXPECT_EQ(applied.PictureFile(QStringLiteral("PIC_EXPANDED")), QStringLiteral("wide.png"));
    // The caption's CRLF is written as a tab in CAPTION_EXPANDED, while Text keeps the CRLF.
    EXPECT_EQ(applied.DataValue(QStringLiteral("CAPTION_EXPANDED")), QStringLiteral("A wide\tpicture"));
    EXPECT_EQ(applied.Text, QStringLiteral("A wide\r\npicture"));
    // The collapsed title was never set directly; it follows the expanded title because its box is
    // unchecked.
    EXPECT_EQ(applied.DataValue(QStringLiteral("TITLE_COLLAPSED")), QStringLiteral("Wider"));
    // Read back under the lower-case name, the figure-list flag keeps its value.
    EXPECT_EQ(applied.DataValue(QStringLiteral("figurelistinclude")), QStringLiteral("1"));
    EXPECT_EQ(applied.DataValue(QStringLiteral("TYPE")), QStringLiteral("Picture"));
    EXPECT_DOUBLE_EQ(applied.PictureZoom, 40);
}

TEST_F(InsertToggle, AStyleClassOutsideTheListTurnsRedAndIsStillWritten)
{
    auto toggle = PictureObject(
        otToggle, {QStringLiteral("PIC_COLLAPSED=wide.png"), QStringLiteral("PIC_EXPANDED=wide.png")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    const auto textColour = [&dialog] {
        return dialog.cbImageStyleClass->palette().color(QPalette::Text);
    };
    // "Framed" is in ImageStyles, so its text keeps the normal colour; "Shadowed" is not, so it
    // turns red.
    EXPECT_EQ(Driver.Set(QStringLiteral("cbImageStyleClass"), QStringLiteral("Framed")), QString());
    EXPECT_NE(textColour(), QColor(Qt::red));
    EXPECT_EQ(Driver.Set(QStringLiteral("cbImageStyleClass"), QStringLiteral("Shadowed")), QString());
    EXPECT_EQ(textColour(), QColor(Qt::red));
    TQZLink applied(nullptr);
    dialog.ApplyToLink(applied);
    // Red is only a warning; the unknown class is still written.
    EXPECT_EQ(applied.ImageStyleClass, QStringLiteral("Shadowed"));
}

TEST_F(InsertToggle, ADocumentWidthThumbnailRoundsHalvesToEvenAndKeepsZoomOne)
{
    const struct
    {
        QString Typed;
        QString FlexWidth;
    } cases[] = {{QStringLiteral("33.5"), QStringLiteral("34")},
                 {QStringLiteral("32.5"), QStringLiteral("32")}};
    for (const auto& test : cases) {
        auto toggle = PictureObject(
            otToggle, {QStringLiteral("PIC_COLLAPSED=small.png"), QStringLiteral("PIC_EXPANDED=wide.png")});
        TFrmInsertToggle& dialog = Open(toggle.get());
        // Without its own collapsed file, the collapsed picture is the expanded wide.png.
        EXPECT_EQ(Driver.Set(QStringLiteral("cbPicFileCollapsed"), QStringLiteral("0")), QString());
        EXPECT_EQ(Driver.Set(QStringLiteral("rbPicFlexWidth"), QStringLiteral("1")), QString());
        EXPECT_EQ(Driver.Set(QStringLiteral("EdPicZoomCollapsed"), test.Typed), QString());
        TQZLink applied(nullptr);
        dialog.ApplyToLink(applied);
        // In document-width mode, the percentage goes into FLEXWIDTH, the zoom stays 1 and the
        // FlexWidth field stays 0.
        EXPECT_EQ(applied.DataValue(QStringLiteral("FLEXWIDTH")), test.FlexWidth);
        EXPECT_DOUBLE_EQ(applied.PictureZoom, 1);
        EXPECT_DOUBLE_EQ(applied.FlexWidth, 0);
        EXPECT_EQ(applied.PictureFile(QStringLiteral("PIC_COLLAPSED")), QStringLiteral("wide.png"));
    }
}

TEST_F(InsertToggle, AnOwnCollapsedPictureFixesTheSizeAndUncheckingRestoresTheStartSize)
{
    auto toggle = PictureObject(
        otToggle, {QStringLiteral("PIC_COLLAPSED=small.png"), QStringLiteral("PIC_EXPANDED=wide.png")});
    toggle->PictureZoom = 40;
    TFrmInsertToggle& dialog = Open(toggle.get());
    // An own collapsed file shows zoom 100 and locks it, although the toggle's zoom is 40.
    EXPECT_TRUE(dialog.cbPicFileCollapsed->isChecked());
    EXPECT_DOUBLE_EQ(dialog.EdPicZoomCollapsed->ValueExt(), 100);
    EXPECT_FALSE(dialog.EdPicZoomCollapsed->isEnabled());
    // Unchecking, typing 60, then checking and unchecking again shows that the zoom returns to the
    // start value 40 and not to the 60 that was typed.
    EXPECT_EQ(Driver.Set(QStringLiteral("cbPicFileCollapsed"), QStringLiteral("0")), QString());
    EXPECT_EQ(Driver.Set(QStringLiteral("EdPicZoomCollapsed"), QStringLiteral("60")), QString());
    EXPECT_EQ(Driver.Set(QStringLiteral("cbPicFileCollapsed"), QStringLiteral("1")), QString());
    EXPECT_EQ(Driver.Set(QStringLiteral("cbPicFileCollapsed"), QStringLiteral("0")), QString());
    EXPECT_DOUBLE_EQ(dialog.EdPicZoomCollapsed->ValueExt(), 40);
    // Without its own file, the collapsed field shows the expanded file and cannot be edited.
    EXPECT_EQ(dialog.EdPicFileCollapsed->text(), QStringLiteral("wide.png"));
    EXPECT_FALSE(dialog.EdPicFileCollapsed->isEnabled());
}

TEST_F(InsertToggle, MarginsReadInCssOrderAndEqualSidesShowOneNumber)
{
    auto toggle = PictureObject(
        otToggle, {QStringLiteral("PIC_COLLAPSED=wide.png"), QStringLiteral("PIC_EXPANDED=wide.png")});
    // Padding is stored in RV units, so 5 pixels on every side is shown as the single number "5".
    toggle->SetPadding(
        QMargins(PixelsToRVUnits(5), PixelsToRVUnits(5), PixelsToRVUnits(5), PixelsToRVUnits(5)));
    TFrmInsertToggle& dialog = Open(toggle.get());
    EXPECT_EQ(dialog.edPadding->text(), QStringLiteral("5"));
    // Read in CSS order, "4 8" means 4 at top and bottom and 8 at left and right.
    EXPECT_EQ(Driver.Set(QStringLiteral("edPadding"), QStringLiteral("4 8")), QString());
    EXPECT_EQ(dialog.ImagePadding(), (TQZRect{8, 4, 8, 4}));
    // The margins pop-up of the field reads the same sides.
    dialog.edPadding->ElipsisButton()->click();
    auto* popup = static_cast<TFrmEditPadding*>(dialog.findChild<QWidget*>(QStringLiteral("FrmEditPadding")));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(QList<int>({popup->edTop->Value(), popup->edRight->Value(), popup->edBottom->Value(),
                          popup->edLeft->Value()}),
              QList<int>({4, 8, 4, 8}));
    popup->close();
    TQZLink applied(nullptr);
    dialog.ApplyToLink(applied);
    // QMargins takes left, top, right and bottom, so this is 8, 4, 8, 4 pixels in RV units.
    EXPECT_EQ(applied.Padding(),
              QMargins(PixelsToRVUnits(8), PixelsToRVUnits(4), PixelsToRVUnits(8), PixelsToRVUnits(4)));
}

TEST_F(InsertToggle, AddingToTheTableOfFiguresNumbersTheCaptionAndGivesAFreeFigureID)
{
    // The figure ID that is based on a hash of the file name: "FIG", then the upper-case hex hash
    // padded to six digits.
    const QString hashID =
        QStringLiteral("FIG") +
        QString::number(quint32(TextHash(QStringLiteral("shot.png"))), 16).toUpper().rightJustified(6, u'0');
    Other.SetID(hashID);
    auto toggle = PictureObject(
        otToggle, {QStringLiteral("PIC_COLLAPSED=shot.png"), QStringLiteral("PIC_EXPANDED=shot.png")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    // "other1" is Other's ID in the list the fixture made; the hash ID is taken by it.
    Dialog->ObjectIDList->AddObject(hashID, static_cast<rv::TCustomRVItemInfo*>(&Other));
    dialog.MePicCaptionExpanded->setPlainText(QStringLiteral("Shot"));
    // Because the hash ID is taken, the dialog picks another ID that starts with "FIG_". The
    // caption gets the numbered figure prefix.
    EXPECT_EQ(Driver.Set(QStringLiteral("cbAddToFigures"), QStringLiteral("1")), QString());
    EXPECT_TRUE(dialog.EdID->text().startsWith(QStringLiteral("FIG_"))) << dialog.EdID->text().toStdString();
    EXPECT_NE(dialog.EdID->text(), hashID);
    EXPECT_EQ(dialog.MePicCaptionExpanded->toPlainText(), QStringLiteral("Figure <%QZFIGCOUNTER%>: Shot"));
    const QString id = dialog.EdID->text();
    // Unchecking removes the prefix from the caption but keeps the chosen ID.
    EXPECT_EQ(Driver.Set(QStringLiteral("cbAddToFigures"), QStringLiteral("0")), QString());
    EXPECT_EQ(dialog.MePicCaptionExpanded->toPlainText(), QStringLiteral("Shot"));
    EXPECT_EQ(dialog.EdID->text(), id);
}

TEST_F(InsertToggle, ThePictureChooserPutsTheChosenFileWithItsPathIntoTheField)
{
    const QString folder = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/images");
    // Only the expanded file has a path, so the chooser should start in that folder.
    auto toggle =
        PictureObject(otToggle, {QStringLiteral("PIC_COLLAPSED=wide.png"),
                                 QStringLiteral("PIC_EXPANDED=") + folder + QStringLiteral("/wide.png")});
    TFrmInsertToggle& dialog = Open(toggle.get());
    bool propertiesShown = true;
    QString startFolder;
    // Registered before the click, because this handler has to run while the chooser is open.
    WhenModalOpens<QFileDialog>([&](QFileDialog* AOpen) {
        if (auto* properties = AOpen->findChild<QWidget*>(QStringLiteral("PnlProperties")))
            propertiesShown = properties->isVisibleTo(AOpen);
        startFolder = AOpen->directory().absolutePath();
        // The folder is read in the background and then shows the field's file selected.
        auto* list = AOpen->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QModelIndexList found;
        // Waits up to 30 seconds for the background listing to contain small.png and select the
        // field's file.
        const bool listed = QTest::qWaitFor(
            [&] {
                found = list->model()->match(list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                                             QStringLiteral("small.png"), 1, Qt::MatchExactly);
                return list->selectionModel()->hasSelection() && !found.isEmpty();
            },
            30000);
        EXPECT_TRUE(listed);
        if (listed)
            list->setCurrentIndex(found.first());
        // The chooser is accepted even if the listing never came, so the test cannot hang.
        QMetaObject::invokeMethod(AOpen, "accept");
    });
    dialog.EdPicFileExpanded->ElipsisButton()->click();
    EXPECT_FALSE(propertiesShown);
    EXPECT_EQ(startFolder, folder);
    // The chosen file is written with its full folder path, not just its name.
    EXPECT_EQ(dialog.EdPicFileExpanded->text().toStdString(),
              (folder + QStringLiteral("/small.png")).toStdString());
}
