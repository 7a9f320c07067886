/*
 * Tests of the hyperlink dialog, run against a per-test copy of the object dialogs' project opened
 * read-only through the XML store. Each test makes the dialog with CreateWithDAL, initialises it
 * on an existing link, on new text or on a text item, and checks the page shown, the fields, and
 * what ApplyToLink writes into a fresh link. Messages and questions go through TModalDialogDriver,
 * which records them and gives preset answers, and a launcher hook records programs instead of
 * starting them. Tests that edit project files or the registry work only inside the temporary
 * folder, and the last applied page, which lasts for the whole run, is reset around each test.
 */
#include "controls/TElipsisEdit.h"
#include "core/QZRegistryUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/UInsertLink.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/topic/uTopicPreview.h"
#include "gfx/ScreenDPI.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Shell.h"
#include "project/model/QZNamespaceCollection.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZFormPosition.h"
#include "shell/QZShellNames.h"
#include "shell/QZTopicReading.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/view/QZRichView.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The fixture project is copied for each test rather than opened in place, because some tests
// change its files.
const QString kLinkFixture = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects");

QStringList ListEntries(const QListWidget& AList)
{
    QStringList entries;
    for (int row = 0; row < AList.count(); ++row)
        entries << AList.item(row)->text();
    return entries;
}

QStringList ComboEntries(const QComboBox& ACombo)
{
    QStringList entries;
    for (int index = 0; index < ACombo.count(); ++index)
        entries << ACombo.itemText(index);
    return entries;
}

QStringList DataLines(rv::TCustomRVItemInfo& AItem)
{
    // Empty parts are skipped, so the trailing CRLF after the last line adds no empty entry.
    return TQZLinkRef(AItem).DataString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Every file below a folder with its size and time, to see that nothing was written there.
QStringList FolderState(const QString& AFolder)
{
    QStringList state;
    QDirIterator files(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        state << QStringLiteral("%1 %2 %3")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    }
    // Sorting makes the list independent of the order the iterator walks the folder.
    state.sort();
    return state;
}

// A topic's body read into an editor, as the topic editor holds it unsaved.
void LoadBody(TQZRichView& AView, const QString& ABody)
{
    // The body is wrapped into a complete version 2 topic document, titled "T" and encoded as
    // UTF-8, and read by the same reader the topic editor uses.
    delphi::TMemoryStream stream(
        (QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><topic version=\"2\"><title>T</title><body>") +
         ABody + QStringLiteral("</body></topic>"))
            .toUtf8());
    ASSERT_TRUE(ReadTopicTitleAndKeywords(stream, AView));
}

// A copy of the object dialogs' project, opened read-only as the link dialog's store, with
// messages, questions and launched programs recorded.
class InsertLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // Copies every fixture file into "objects/" below the temporary folder, creating
        // subfolders as needed.
        QDirIterator files(kLinkFixture, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = Project(QDir(kLinkFixture).relativeFilePath(file));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(file, target));
        }
        platform::registry::setRegistryFolder(Folder.filePath(QStringLiteral("registry")));
        TQZXmlDAL::Register();
        ASSERT_EQ(Store.ProjectOpen(Project(QStringLiteral("objects.qzxp")), {qzofReadOnly}, QString()),
                  qzrcOk);
        // The last applied page lasts for the run; -1 means none, so each test starts without a
        // remembered page.
        LastAppliedLinkPage() = -1;
        // Launches are recorded with the program first and reported as successful, so tests can
        // check what would have started.
        platform::shell::setLauncher([this](const QString& AProgram, const QStringList& AArguments) {
            Launched << QStringList{AProgram} + AArguments;
            return true;
        });
    }
    void TearDown() override
    {
        // The dialog goes first because it was given a pointer to Store, which closes next.
        Dialog.reset();
        platform::shell::setLauncher({});
        Store.ProjectClose();
        platform::registry::setRegistryFolder(QString());
        LastAppliedLinkPage() = -1;
    }

    QString Project(const QString& ARelative) const
    {
        return Folder.filePath(QStringLiteral("objects/") + ARelative);
    }

    // Header and text editors are optional; when given, they supply the edited topic's unsaved
    // anchors and preview text.
    TFrmInsertLink& Make(const QString& ATopicID = QStringLiteral("links"), TQZRichView* AHeader = nullptr,
                         TQZRichView* AText = nullptr)
    {
        Dialog =
            TFrmInsertLink::CreateWithDAL(nullptr, &Store, ATopicID, QStringLiteral("Links"), AHeader, AText);
        return *Dialog;
    }
    // The dialog on an existing link of the kind with its DATA lines.
    TFrmInsertLink& Edit(TQZObjectType AType, const QStringList& AData, const QString& ACaption = QString(),
                         bool AReadOnly = false)
    {
        // The link stays in the fixture because the dialog is initialised on it, and a test may
        // re-initialise the same dialog on it.
        Link = std::make_unique<TQZLink>(nullptr);
        Link->SetObjectType(AType);
        for (const QString& line : AData)
            Link->Data.Add(line);
        Make().Init(*Link, ACaption, AReadOnly);
        return *Dialog;
    }
    TFrmInsertLink& New(const QString& AText)
    {
        // A null link with text opens the dialog for a new link, with the text as its suggested
        // caption.
        Make().Init(nullptr, AText, false);
        return *Dialog;
    }
    std::unique_ptr<TQZLink> Applied()
    {
        auto item = std::make_unique<TQZLink>(nullptr);
        // Applying also records the current page as the one the next new link opens on, as
        // NewLinksOpenOnThePageLastAppliedInTheRun relies on.
        Dialog->ApplyToLink(*item);
        return item;
    }
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const TModalDialogDriver::TMessage& message : Driver.Messages())
            texts << message.Text;
        return texts;
    }

    QTemporaryDir Folder;
    TQZXmlDAL Store;
    std::unique_ptr<TQZLink> Link;
    std::unique_ptr<TFrmInsertLink> Dialog;
    TModalDialogDriver Driver;
    QList<QStringList> Launched;
};

} // namespace

TEST(InsertLinkCreation, OnlyTheConstructorWithAStoreMakesTheDialog)
{
    // Only the constructor that takes a store is usable; the default one throws, and the factory
    // builds a working dialog from an empty context.
    try {
        TFrmInsertLink dialog;
        FAIL() << "made without a store";
    } catch (const EQZException& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Dialog must be created with data abstraction layer!"));
    }
    TQZObjectDialogFactory factory;
    EXPECT_NE(dynamic_cast<TFrmInsertLink*>(factory.CreateInsertLink(TQZObjectDialogContext()).get()),
              nullptr);
}

TEST_F(InsertLink, EveryKindOpensOnItsPageAndIsWrittenBackAsItCame)
{
    struct Case
    {
        const char* Name;
        TQZObjectType Type;
        QStringList Data;
        QString Caption;
        int Page;
        QString Field;
        QStringList Written;
    };
    // Pages are numbered 0 topic, 1 internet, 2 figure, 3 file and 4 script. A topic link without
    // data opens on the edited topic "links" and writes nothing. The caption placeholder shows the
    // caption as the address and is written in upper case with the window in lower case. "MAILTO:"
    // is written in lower case, and a file target is split into name and folder, shown as
    // "name|folder".
    const Case cases[] = {
        {"topic link",
         otTopicLink,
         {"T=target", "A=a2", "W=Main"},
         "to",
         0,
         "target",
         {"T=target", "A=a2", "W=Main"}},
        {"link to the edited topic", otTopicLink, {}, "self", 0, "links", {}},
        {"topic of another project",
         otTopicLink,
         {"T=alpha", "F=other/other.qzxp"},
         "other",
         0,
         "alpha",
         {"T=alpha", "F=other/other.qzxp"}},
        {"address as caption",
         otInternetLink,
         {"T=<%link_caption%>", "W=_TOP"},
         "https://example.com/a",
         1,
         "https://example.com/a",
         {"T=<%LINK_CAPTION%>", "W=_top"}},
        {"e-mail",
         otInternetLink,
         {"T=MAILTO:me@example.com", "W=_blank"},
         "mail",
         1,
         "me@example.com",
         {"T=mailto:me@example.com", "W=_blank"}},
        {"rel",
         otInternetLink,
         {"T=https://x.org", "P=nofollow"},
         "x",
         1,
         "https://x.org",
         {"T=https://x.org", "P=nofollow"}},
        {"file",
         otFileLink,
         {"T=docs\\readme.txt", "P=-x \"a b\""},
         "file",
         3,
         "readme.txt|docs\\",
         {"T=docs\\readme.txt", "P=-x \"a b\""}},
        {"figure", otFigureLink, {"T=target", "A=pic1"}, "fig", 2, "target", {"T=target", "A=pic1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TFrmInsertLink& dialog = Edit(test.Type, test.Data, test.Caption);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Hyperlink"));
        EXPECT_EQ(dialog.pgLinkType->currentIndex(), test.Page);
        const QString field = test.Page == 1   ? dialog.EdInternetAddress->text()
                              : test.Page == 3 ? dialog.EdFilename->text() + '|' + dialog.EdFilePath->text()
                                               : dialog.EdTopicID->text();
        EXPECT_EQ(field, test.Field);
        std::unique_ptr<TQZLink> written = Applied();
        EXPECT_EQ(written->ObjectType(), test.Type);
        EXPECT_EQ(DataLines(*written), test.Written);
    }
    // Scripts and macros keep their text trimmed, and their kind.
    for (TQZObjectType type : {otHTMLScript, otWinhelpMacro}) {
        TFrmInsertLink& dialog = Edit(type, {}, QStringLiteral("run"));
        // The data is cleared and the script with blanks is set as its whole value before the same
        // dialog is initialised again.
        Link->Data.SetText(QString());
        TQZLinkRef(*Link).SetDataValue(QString(), QStringLiteral("  alert(1)\r\n"));
        dialog.Init(*Link, QStringLiteral("run"), false);
        EXPECT_EQ(dialog.pgLinkType->currentIndex(), 4);
        EXPECT_EQ(dialog.MeScript->Text(), QStringLiteral("alert(1)"));
        std::unique_ptr<TQZLink> written = Applied();
        EXPECT_EQ(written->ObjectType(), type);
        EXPECT_EQ(written->DataString().trimmed(), QStringLiteral("alert(1)"));
    }
}

TEST_F(InsertLink, ATextHyperlinkKeepsItsLookAndTakesTheValuesInItsTag)
{
    rv::TRVTextItemInfo existing(0, QStringLiteral("to"));
    existing.Tag = QStringLiteral("VALID=1");
    TQZLinkRef(existing).SetObjectType(otTopicLink);
    TQZLinkRef(existing).SetObjectDisplay(odPlainText);
    TQZLinkRef(existing).SetDataValue(QStringLiteral("T"), QStringLiteral("target"));
    TFrmInsertLink& dialog = Make();
    // The item's plain text display is shown as the plain text style, which counts as a text
    // style.
    dialog.Init(existing, QStringLiteral("to"), false);
    EXPECT_TRUE(dialog.rbStylePlainText->isChecked());
    EXPECT_TRUE(dialog.IsTextStyle());
    dialog.EdTitle->setText(QStringLiteral("Tip"));
    rv::TRVTextItemInfo fresh(0, QStringLiteral("to"));
    fresh.Tag = QStringLiteral("VALID=1");
    // The fresh item is tagged like the first, and applying keeps the plain display while adding
    // the typed title and the T line.
    dialog.ApplyToLink(fresh);
    EXPECT_EQ(TQZLinkRef(fresh).ObjectDisplay(), odPlainText);
    EXPECT_EQ(TQZLinkRef(fresh).Title(), QStringLiteral("Tip"));
    EXPECT_EQ(DataLines(fresh), QStringList{QStringLiteral("T=target")});
}

TEST_F(InsertLink, NewLinksOpenOnThePageTheirTextSuggests)
{
    struct Case
    {
        QString Text;
        int Page;
        bool Email;
        QString Field;
        QString Caption;
        QString FigureCaption;
    };
    // An address goes to the internet page, and one with "@" selects the e-mail kind. "Tar get!"
    // gives the topic ID "target", with the blank and "!" gone and letters in lower case, while
    // the caption keeps the text. Empty text gives the caption "New Link" and the ID "objects". On
    // the figure page the caption gains " <%QZFIGURECAPTION%>", or is that placeholder alone when
    // empty.
    const Case cases[] = {
        {"https://example.com", 1, false, "https://example.com", "https://example.com",
         "https://example.com <%QZFIGURECAPTION%>"},
        {"me@example.com", 1, true, "me@example.com", "me@example.com", "me@example.com <%QZFIGURECAPTION%>"},
        {"Tar get!", 0, false, "target", "Tar get!", "Tar get! <%QZFIGURECAPTION%>"},
        {"", 0, false, "objects", "New Link", "<%QZFIGURECAPTION%>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text.toStdString());
        TFrmInsertLink& dialog = New(test.Text);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Hyperlink"));
        EXPECT_EQ(dialog.pgLinkType->currentIndex(), test.Page);
        EXPECT_EQ(dialog.rbInternetEmail->isChecked(), test.Email);
        EXPECT_EQ(test.Page == 1 ? dialog.EdInternetAddress->text() : dialog.EdTopicID->text(), test.Field);
        EXPECT_EQ(dialog.Caption(), test.Caption);
        // The WinHelp macro choice is hidden for new links.
        EXPECT_FALSE(dialog.rbWinhelpMacro->isVisibleTo(&dialog));
        dialog.pgLinkType->setCurrentIndex(2);
        EXPECT_EQ(dialog.Caption(), test.FigureCaption);
    }
}

TEST_F(InsertLink, NewLinksOpenOnThePageLastAppliedInTheRun)
{
    TFrmInsertLink& first = New(QStringLiteral("first"));
    first.pgLinkType->setCurrentIndex(3);
    first.EdFilename->setText(QStringLiteral("readme.txt"));
    Applied();
    TFrmInsertLink& second = New(QStringLiteral("second"));
    // The second new link opens on the file page applied before, not the topic page its text would
    // suggest; its caption still comes from its own text, and the style panel moves onto the file
    // tab.
    EXPECT_EQ(second.pgLinkType->currentIndex(), 3);
    EXPECT_EQ(second.Caption(), QStringLiteral("second"));
    EXPECT_EQ(second.pnlStyle->parentWidget(), second.tabFileLink);
}

TEST_F(InsertLink, OkNeedsThePagesFieldAndNeverComesWhenReadOnly)
{
    TFrmInsertLink& figure = Edit(otFigureLink, {"T=target"}, QStringLiteral("fig"));
    // A figure link needs a target ID before OK is enabled. With that set, an empty caption
    // disables OK again in the default style, but the button style enables it.
    EXPECT_FALSE(figure.BtnOK->isEnabled());
    figure.CbTargetID->setEditText(QStringLiteral("pic1"));
    EXPECT_TRUE(figure.BtnOK->isEnabled());
    figure.EdCaption->setText(QString());
    EXPECT_FALSE(figure.BtnOK->isEnabled());
    figure.RbStyleButton->setChecked(true);
    EXPECT_TRUE(figure.BtnOK->isEnabled());

    const std::pair<TQZObjectType, QStringList> kinds[] = {{otTopicLink, {"T=target"}},
                                                           {otInternetLink, {"T=https://x.org"}},
                                                           {otFigureLink, {"T=target", "A=pic1"}},
                                                           {otFileLink, {"T=readme.txt"}}};
    for (const auto& [type, data] : kinds) {
        // Read-only dialogs keep OK disabled after any edit, and clicking it leaves the result at
        // 0.
        TFrmInsertLink& dialog = Edit(type, data, QStringLiteral("c"), true);
        EXPECT_FALSE(dialog.BtnOK->isEnabled()) << int(type);
        dialog.EdCaption->setText(QStringLiteral("other"));
        dialog.EdTitle->setText(QStringLiteral("tip"));
        EXPECT_FALSE(dialog.BtnOK->isEnabled()) << int(type);
        dialog.BtnOK->click();
        EXPECT_EQ(dialog.result(), 0);
    }
    // Nothing is validated either.
    TFrmInsertLink& readOnly = Edit(otTopicLink, {"T=target"}, QStringLiteral("c"), true);
    ShowForTest(readOnly);
    Driver.Attach(&readOnly);
    // In a read-only dialog the invalid ID is kept as typed and no message appears, unlike in
    // InvalidCharactersLeaveTheTargetWithAMessage.
    Driver.Set(QStringLiteral("EdTopicID"), QStringLiteral("bad#id"));
    Driver.Leave(QStringLiteral("EdTopicID"));
    EXPECT_EQ(readOnly.EdTopicID->text(), QStringLiteral("bad#id"));
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(InsertLink, ATargetOutsideTheListIsSavedOnlyAfterYes)
{
    TFrmInsertLink& dialog = Edit(otTopicLink, {"T=nosuch"}, QStringLiteral("c"));
    ShowForTest(dialog);
    // Answer 2 declines the question and keeps the dialog open; answer 1 saves and closes it as
    // accepted.
    Driver.SetQuestionAnswer(2);
    dialog.BtnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(MessageTexts(),
              QStringList{"The topic ID \"nosuch\" was not found in the topic list! Do you want "
                          "to save this link?"});
    Driver.SetQuestionAnswer(1);
    dialog.BtnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Closing gave the other project's list back and emptied the list.
    EXPECT_EQ(dialog.LbTopicID->count(), 0);
}

TEST_F(InsertLink, TypingCompletesTheTargetAndBackspaceTakesOnlyTheCompletion)
{
    TFrmInsertLink& dialog = Edit(otTopicLink, {"T=target"}, QStringLiteral("c"));
    ShowForTest(dialog);
    QLineEdit& target = *dialog.EdTopicID;
    target.setFocus();
    target.clear();
    // Typed "TA" completes to the list entry "target" in lower case, with the untyped rest
    // selected and the cursor after the two typed letters.
    QTest::keyClicks(&target, QStringLiteral("TA"));
    EXPECT_EQ(target.text(), QStringLiteral("target"));
    EXPECT_EQ(target.selectedText(), QStringLiteral("rget"));
    EXPECT_EQ(target.cursorPosition(), 2);
    EXPECT_EQ(dialog.LbTopicID->currentItem()->text(), QStringLiteral("target"));

    // The first Backspace removes only the selected completion, leaving "ta"; the second deletes a
    // typed letter.
    QTest::keyClick(&target, Qt::Key_Backspace);
    EXPECT_EQ(target.text(), QStringLiteral("ta"));
    EXPECT_FALSE(target.hasSelectedText());
    QTest::keyClick(&target, Qt::Key_Backspace);
    EXPECT_EQ(target.text(), QStringLiteral("t"));

    // The part before "#" (else ":") is looked for; a missing ID selects where it would stand.
    const std::tuple<QString, bool, QString> lookups[] = {{"target#t1", true, "target"},
                                                          {"LINKS:x", true, "links"},
                                                          {"n", false, "objects"},
                                                          {"m", false, "media"},
                                                          {"zzz", false, "target"}};
    // In the list links, media, objects, target, "LINKS:x" is found regardless of case; "n"
    // selects "objects", the first entry after it; "m" selects "media" though it isn't an ID; and
    // "zzz", past the end, selects the last entry.
    for (const auto& [text, found, selected] : lookups) {
        EXPECT_EQ(dialog.FindNearestID(text), found) << text.toStdString();
        EXPECT_EQ(dialog.LbTopicID->currentItem()->text(), selected) << text.toStdString();
    }
}

TEST_F(InsertLink, InvalidCharactersLeaveTheTargetWithAMessage)
{
    TFrmInsertLink& dialog = Edit(otTopicLink, {"T=target"}, QStringLiteral("c"));
    ShowForTest(dialog);
    Driver.Attach(&dialog);
    // Set returns an empty string here, and leaving the field runs the check: "#" is dropped,
    // giving "new topic1", and the message is shown.
    EXPECT_EQ(Driver.Set(QStringLiteral("EdTopicID"), QStringLiteral("new topic#1")), QString());
    Driver.Leave(QStringLiteral("EdTopicID"));
    EXPECT_EQ(dialog.EdTopicID->text(), QStringLiteral("new topic1"));
    EXPECT_EQ(MessageTexts(),
              QStringList{"Topic ID contains invalid characters. The following characters cannot "
                          "be used: #=+*%!@> \nIn TFS-projects, topic IDs must not start with $"});
    // With true, ValidID also drops the blank, "=", "+", "*", "%", "!", "@", the brackets, ">" and
    // "#", leaving "abc".
    EXPECT_EQ(TFrmInsertLink::ValidID(QStringLiteral("a b=+*%!@[]>#c"), true), QStringLiteral("abc"));
}

TEST_F(InsertLink, TheHelpFileChoosesWhereTargetsComeFromAndAnotherProjectIsNeverWritten)
{
    const QStringList before = FolderState(Project(QStringLiteral("other")));
    TFrmInsertLink& dialog = Edit(otTopicLink, {"T=target"}, QStringLiteral("c"));
    struct Case
    {
        QString Typed;
        QString Shown;
        QStringList Entries;
    };
    // Another project lists its own topics; a name that isn't a project keeps the last list; the
    // current project's file or an empty field shows "(Current)" with this project's topics; a
    // help file lists its pages.
    const Case cases[] = {
        {"other/other.qzxp", "other/other.qzxp", {"alpha", "Beta", "gamma"}},
        // A file that is no project keeps the list as it was.
        {"missing.qzxp", "missing.qzxp", {"alpha", "Beta", "gamma"}},
        {"objects.qzxp", "(Current)", {"links", "media", "objects", "target"}},
        {"help.chm", "help.chm", {"index.htm", "intro.htm"}},
        {"", "(Current)", {"links", "media", "objects", "target"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Typed.toStdString());
        dialog.EdHelpFile->setText(test.Typed);
        dialog.CheckHelpFile();
        EXPECT_EQ(dialog.EdHelpFile->text(), test.Shown);
        EXPECT_EQ(ListEntries(*dialog.LbTopicID), test.Entries);
    }
    dialog.EdHelpFile->setText(QStringLiteral("other/other.qzxp"));
    dialog.CheckHelpFile();
    // The other project is opened as a separate temporary store; FindNearestID with "beta" selects
    // "Beta", whose anchors are then read from it.
    ASSERT_NE(dialog.TempDAL(), &Store);
    dialog.FindNearestID(QStringLiteral("beta"));
    dialog.LoadAnchors(QStringLiteral("Beta"));
    EXPECT_EQ(ComboEntries(*dialog.CbTargetID), QStringList({"(Top)", "Beta_anchor"}));
    dialog.reject();
    // Rejecting releases the temporary store, and the other project's files keep their size and
    // time, so nothing was written.
    EXPECT_EQ(dialog.TempDAL(), nullptr);
    EXPECT_EQ(FolderState(Project(QStringLiteral("other"))), before);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(InsertLink, AMergedChildProjectLendsItsOpenStore)
{
    QFile project(Project(QStringLiteral("objects.qzxp")));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    // The fixture project must contain an empty "<namespaces/>" element; otherwise nothing is
    // replaced and the namespace count check fails.
    const QByteArray content = project.readAll().replace(
        "<namespaces/>",
        "<namespaces><namespace name=\"other\" build=\"ALL\" href=\"other\\other.qzxp\"/></namespaces>");
    project.close();
    ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
    project.write(content);
    project.close();
    TQZXmlDAL master;
    ASSERT_EQ(master.ProjectOpen(Project(QStringLiteral("objects.qzxp")), {qzofReadOnly}, QString()), qzrcOk);
    ASSERT_EQ(master.Project().Namespaces().Count(), 1);
    auto* child = dynamic_cast<TQZDataAbstractionLayer*>(master.Project().Namespaces().GetItem(0)->DAL());
    ASSERT_NE(child, nullptr);

    auto dialog =
        TFrmInsertLink::CreateWithDAL(nullptr, &master, QStringLiteral("links"), QString(), nullptr, nullptr);
    dialog->Init(nullptr, QString(), false);
    dialog->EdHelpFile->setText(QStringLiteral("other/other.qzxp"));
    dialog->CheckHelpFile();
    // The dialog uses the child store that the master already opened instead of opening the
    // project again.
    EXPECT_EQ(dialog->TempDAL(), child);
    EXPECT_EQ(ListEntries(*dialog->LbTopicID), QStringList({"alpha", "Beta", "gamma"}));
    // Closing gives the child back without closing it.
    dialog.reset();
    // Destroying the dialog leaves the child store open and still held by its namespace.
    EXPECT_EQ(master.Project().Namespaces().GetItem(0)->OpenedDAL(), child);
    master.ProjectClose();
}

TEST_F(InsertLink, TheEditedTopicsAnchorsComeFromItsUnsavedEditorsHeaderFirst)
{
    TQZRichView header;
    TQZRichView text;
    LoadBody(header, QStringLiteral("<para><anchor id=\"h1\"/>Head</para>"));
    LoadBody(text, QStringLiteral(
                       "<para>x <anchor id=\"x1\"/> <image src=\"small.png\" id=\"f1\" "
                       "figurelistinclude=\"true\"></image> <image src=\"wide.png\" id=\"f2\"></image> "
                       "<figurelabel id=\"f3\" figurelistinclude=\"false\">Table 1</figurelabel></para>"));
    TFrmInsertLink& dialog = Make(QStringLiteral("target"), &header, &text);
    dialog.Init(nullptr, QString(), false);
    dialog.EdTopicID->setText(QStringLiteral("target"));
    dialog.FindNearestID(QStringLiteral("target"));
    // The list fills as it drops down.
    dialog.CbTargetID->showPopup();
    dialog.CbTargetID->hidePopup();
    // The header's anchors come before the text's, images count by their IDs, and the figure label
    // marked not to be listed is left out.
    EXPECT_EQ(ComboEntries(*dialog.CbTargetID), QStringList({"(Top)", "h1", "x1", "f1", "f2"}));

    dialog.pgLinkType->setCurrentIndex(2);
    dialog.FindNearestID(QStringLiteral("target"));
    dialog.LoadAnchors(QStringLiteral("target"));
    // The figure page lists only the image marked figurelistinclude="true"; f2, which lacks the
    // attribute, is left out.
    EXPECT_EQ(ComboEntries(*dialog.CbTargetID), QStringList{"f1"});
}

TEST_F(InsertLink, AnotherTopicsAnchorsAreScannedFromItsFileAndAnUnreadableOneIsReported)
{
    TFrmInsertLink& dialog = Edit(otTopicLink, {"T=target"}, QStringLiteral("c"));
    dialog.LoadAnchors(QStringLiteral("target"));
    // For a topic that isn't being edited, anchors are read from its file in the project copy.
    EXPECT_EQ(ComboEntries(*dialog.CbTargetID),
              QStringList({"(Top)", "top_anchor", "t1", "t2", "pic1", "pic2"}));

    // Figures from the preview while it shows, else from the file read into it.
    for (bool preview : {true, false}) {
        TFrmInsertLink& figures = Edit(otFigureLink, {"T=target"}, QStringLiteral("c"));
        figures.cbShowPreview->setChecked(preview);
        ShowForTest(figures);
        figures.LoadAnchors(QStringLiteral("target"));
        EXPECT_EQ(ComboEntries(*figures.CbTargetID), QStringList{"pic1"}) << preview;
        figures.reject();
    }

    TFrmInsertLink& broken = Edit(otTopicLink, {"T=target"}, QStringLiteral("c"));
    // Opening the topic's file fails while the fault exists; the scan reports the topic by name
    // and throws nothing.
    const platform::fs::ScopedFault unreadable(Project(QStringLiteral("topics/target.xml")),
                                               platform::fs::Operation::Open);
    EXPECT_NO_THROW(broken.LoadAnchors(QStringLiteral("target")));
    EXPECT_EQ(MessageTexts(), QStringList{"Topic \"target\" could not be loaded"});
}

TEST_F(InsertLink, AnAnchorScanReadsNoMoreThan32MiB)
{
    QFile big(Project(QStringLiteral("topics/big.xml")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // A declared entity is not expanded: only the five of XML are known.
    big.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE topic [<!ENTITY e \"expanded\">]>"
              "<topic version=\"2\"><title>Big</title><body><para><anchor id=\"early\"/>"
              "<anchor id=\"a&amp;&e;\"/>");
    // Thirty-three 1 MiB blocks of filler put the "late" anchor past the 32 MiB limit, so the scan
    // never reaches it.
    const QByteArray filler = QByteArray(1024 * 1024, 'x');
    for (int megabyte = 0; megabyte < 33; ++megabyte)
        big.write(filler);
    big.write("<anchor id=\"late\"/></para></body></topic>");
    big.close();
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(Project(QStringLiteral("objects.qzxp")), {qzofReadOnly}, QString()), qzrcOk);
    auto dialog =
        TFrmInsertLink::CreateWithDAL(nullptr, &store, QStringLiteral("links"), QString(), nullptr, nullptr);
    dialog->Init(nullptr, QString(), false);
    dialog->pgLinkType->setCurrentIndex(0);
    EXPECT_NO_THROW(dialog->LoadAnchors(QStringLiteral("big")));
    // "&amp;" is decoded to "&" and "&e;" stays literal, so the second ID reads "a&&e;".
    EXPECT_EQ(ComboEntries(*dialog->CbTargetID), QStringList({"(Top)", "early", "a&&e;"}));
    dialog.reset();
    store.ProjectClose();
}

TEST_F(InsertLink, ThePreviewShowsTheChosenTopicOfTheCurrentProjectOnly)
{
    TQZRichView text;
    LoadBody(text, QStringLiteral("<para>Unsaved text</para>"));
    TFrmInsertLink& dialog = Make(QStringLiteral("links"), nullptr, &text);
    dialog.Init(nullptr, QString(), false);
    ShowForTest(dialog);
    dialog.LbTopicID->setCurrentRow(ListEntries(*dialog.LbTopicID).indexOf(QStringLiteral("target")));
    // A topic of the current project is shown from its file, with its title as header text.
    EXPECT_TRUE(dialog.Preview()->isEnabled());
    EXPECT_EQ(dialog.Preview()->HeaderText(), QStringLiteral("Target"));
    dialog.LbTopicID->setCurrentRow(ListEntries(*dialog.LbTopicID).indexOf(QStringLiteral("links")));
    EXPECT_EQ(dialog.Preview()->HeaderText(), QStringLiteral("Links"));
    // The edited topic "links" is previewed from its unsaved editor, not from its file.
    EXPECT_TRUE(
        dialog.Preview()->Preview().Document().AsText(0, true).contains(QStringLiteral("Unsaved text")));

    dialog.EdHelpFile->setText(QStringLiteral("other/other.qzxp"));
    dialog.CheckHelpFile();
    dialog.LbTopicID->setCurrentRow(0);
    dialog.UpdatePreview();
    // A topic of another project is not previewed, and neither is anything on the internet page.
    EXPECT_FALSE(dialog.Preview()->isEnabled());
    dialog.pgLinkType->setCurrentIndex(1);
    EXPECT_FALSE(dialog.Preview()->isEnabled());
}

TEST_F(InsertLink, ClickingATopicOfANewLinkGivesTheAutomaticCaptionItsTitle)
{
    TFrmInsertLink& dialog = New(QString());
    ShowForTest(dialog);
    dialog.LbTopicID->setCurrentRow(ListEntries(*dialog.LbTopicID).indexOf(QStringLiteral("target")));
    // Clicking a topic of a new link fills the ID, resets the target to "(Top)" and puts the
    // topic's title in the caption.
    EXPECT_EQ(dialog.EdTopicID->text(), QStringLiteral("target"));
    EXPECT_EQ(dialog.CbTargetID->currentText(), QStringLiteral("(Top)"));
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Target"));

    // Once the user typed a caption, clicks leave it.
    QTest::keyClicks(dialog.EdCaption, QStringLiteral("!"));
    dialog.LbTopicID->setCurrentRow(ListEntries(*dialog.LbTopicID).indexOf(QStringLiteral("links")));
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Target!"));

    // The title commands of the list.
    dialog.LbTopicID->setFocus();
    // Ctrl+2 copies the selected topic's title into the title field.
    QTest::keyClick(dialog.LbTopicID, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(dialog.EdTitle->text(), QStringLiteral("Links"));
    QFile untitled(Project(QStringLiteral("topics/objects.xml")));
    ASSERT_TRUE(untitled.open(QIODevice::ReadOnly));
    // The title of "objects" is emptied on disk after the list was filled; Ctrl+1 then reports it
    // as untitled, so the title is read when the command runs, and the typed caption stays.
    const QByteArray content = untitled.readAll().replace("<title>Objects</title>", "<title></title>");
    untitled.close();
    ASSERT_TRUE(untitled.open(QIODevice::WriteOnly | QIODevice::Truncate));
    untitled.write(content);
    untitled.close();
    dialog.LbTopicID->setCurrentRow(ListEntries(*dialog.LbTopicID).indexOf(QStringLiteral("objects")));
    dialog.LbTopicID->setFocus();
    QTest::keyClick(dialog.LbTopicID, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Target!"));
    EXPECT_EQ(MessageTexts(), QStringList{"This topic has no title"});
}

TEST_F(InsertLink, TabPicturesFollowTheScreenResolution)
{
    // Pixels per inch and the expected square tab icon size: 96 gives 24, 144 gives 32, 192 gives
    // 48, 220 gives 64, 240 gives 69.
    const std::pair<int, int> sizes[] = {{96, 24}, {144, 32}, {192, 48}, {220, 64}, {240, 69}};
    for (const auto& [pixelsPerInch, size] : sizes) {
        SetScreenPixelsPerInch(pixelsPerInch);
        TFrmInsertLink& dialog = Make();
        EXPECT_EQ(dialog.pgLinkType->iconSize(), QSize(size, size)) << pixelsPerInch;
        EXPECT_FALSE(dialog.pgLinkType->tabIcon(2).isNull()) << pixelsPerInch;
    }
    // The default resolution is restored so later tests don't inherit the last one.
    SetScreenPixelsPerInch(96);
}

TEST_F(InsertLink, ThePreviewWidthIsReadAndWrittenPerScreen)
{
    // The value is stored per screen layout below the registry root.
    const QString key = RegistryRootKey + GetScreenLayoutKey();
    const QString name = QStringLiteral("FrmInsertLink_PreviewWidth");
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Read before any value is stored, from a fresh registry folder, so this is the width the
    // dialog has by design.
    int designWidth = 0;
    {
        TFrmInsertLink& dialog = Make();
        designWidth = dialog.pnlPreview->width();
        EXPECT_TRUE(dialog.cbShowPreview->isChecked());
    }
    struct Case
    {
        QString Stored;
        bool Shown;
        int Width;
    };
    // "0" hides the preview; a value that is no number keeps the design width; 180 is used as it
    // is; 99999 is limited so the dialog still fits the screen while the preview gets more than
    // the design width.
    const Case cases[] = {
        {"0", false, 0}, {"wide", true, designWidth}, {"180", true, 180}, {"99999", true, screenWidth}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Stored.toStdString());
        ASSERT_TRUE(WriteUserRegistryString(key, name, test.Stored));
        TFrmInsertLink& dialog = Make();
        ShowForTest(dialog);
        EXPECT_EQ(dialog.cbShowPreview->isChecked(), test.Shown);
        EXPECT_EQ(dialog.pnlPreview->isVisible(), test.Shown);
        if (test.Width == screenWidth) {
            EXPECT_GT(dialog.Splitter->sizes().value(1), designWidth);
            EXPECT_LE(dialog.width(), screenWidth);
        } else if (test.Shown) {
            EXPECT_EQ(dialog.Splitter->sizes().value(1), test.Width);
        }
    }
    TFrmInsertLink& dialog = Make();
    dialog.Init(nullptr, QString(), false);
    ShowForTest(dialog);
    const int shownWidth = dialog.width();
    dialog.cbShowPreview->setChecked(false);
    EXPECT_FALSE(dialog.pnlPreview->isVisible());
    EXPECT_LT(dialog.width(), shownWidth);
    dialog.reject();
    // Hiding the preview shrinks the dialog, and rejecting stores "0" so the next dialog opens
    // without it.
    EXPECT_EQ(ReadUserRegistryString(key, name), QStringLiteral("0"));
}

TEST_F(InsertLink, FileTestOpensDocumentsAndStartsProgramsOnlyAfterTheQuestion)
{
    TFrmInsertLink& dialog = Edit(otFileLink, {"T=readme.txt", "P=-x \"a b\""}, QStringLiteral("c"));
    dialog.btnFileTest->click();
    // A document is opened through xdg-open with its full path in the project copy, without any
    // question.
    EXPECT_EQ(Launched, QList<QStringList>({{"xdg-open", Project(QStringLiteral("readme.txt"))}}));
    EXPECT_TRUE(MessageTexts().isEmpty());

    // An executable copy found through the search path.
    const QString program = Project(QStringLiteral("images/readme.sh"));
    ASSERT_TRUE(QFile::copy(Project(QStringLiteral("readme.txt")), program));
    // Execute permission makes the copy a program, which is started only after the question.
    ASSERT_TRUE(QFile(program).setPermissions(QFile(program).permissions() | QFileDevice::ExeOwner));
    Launched.clear();
    dialog.EdFilename->setText(QStringLiteral("readme.sh"));
    Driver.SetQuestionAnswer(2);
    dialog.btnFileTest->click();
    EXPECT_TRUE(Launched.isEmpty());
    Driver.SetQuestionAnswer(1);
    dialog.btnFileTest->click();
    // The arguments are split at blanks, with quotes grouping "a b" into one argument; answer 2
    // started nothing, answer 1 starts the program.
    EXPECT_EQ(Launched, QList<QStringList>({{program, "-x", "a b"}}));
    ASSERT_EQ(MessageTexts().size(), 2);
    EXPECT_EQ(MessageTexts()[0],
              "Do you want to start the program\n  " + program + "\nwith the arguments\n  [-x]\n  [a b]?");

    Driver.ClearMessages();
    dialog.EdFilename->setText(QStringLiteral("nowhere.txt"));
    dialog.btnFileTest->click();
    // A name found neither in the project nor on the search path is reported instead of launched.
    EXPECT_EQ(MessageTexts(), QStringList{"Cannot locate \"nowhere.txt\" to test it. This file might not be "
                                          "included in the search path."});
}

TEST_F(InsertLink, InternetTestOpensOnlyWebAndMailAddresses)
{
    struct Case
    {
        QStringList Data;
        QString Opened;
    };
    // The caption placeholder is replaced by the caption, alone or inside a query; file and
    // javascript addresses are not opened and give one message each.
    const Case cases[] = {
        {{"T=<%LINK_CAPTION%>"}, "https://example.com/a"},
        {{"T=https://example.com/?q=<%LINK_CAPTION%>"}, "https://example.com/?q=https://example.com/a"},
        {{"T=mailto:me@example.com"}, "mailto:me@example.com"},
        {{"T=file:///etc/passwd"}, ""},
        {{"T=javascript:alert(1)"}, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Data.join(' ').toStdString());
        Launched.clear();
        Driver.ClearMessages();
        TFrmInsertLink& dialog = Edit(otInternetLink, test.Data, QStringLiteral("https://example.com/a"));
        dialog.BtnInternetTest->click();
        if (test.Opened.isEmpty()) {
            EXPECT_TRUE(Launched.isEmpty());
            EXPECT_EQ(MessageTexts().size(), 1);
        } else {
            ASSERT_EQ(Launched.size(), 1);
            // The opened address is the launcher's second entry, compared as parsed QUrl values
            // rather than raw strings.
            EXPECT_EQ(QUrl(Launched[0].value(1)), QUrl(test.Opened));
            EXPECT_TRUE(MessageTexts().isEmpty());
        }
    }
}

TEST_F(InsertLink, ScriptsAreLoadedAndSavedAsUtf8)
{
    const QString file = Folder.filePath(QStringLiteral("script.js"));
    QFile script(file);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script is written as UTF-8 bytes; loading must give the same characters and saving must
    // give these bytes back.
    script.write("alert(\"\xc3\xa4\xe2\x82\xac\");");
    script.close();
    TFrmInsertLink& dialog = Edit(otHTMLScript, {}, QStringLiteral("run"));
    const auto chooseNext = [](const QString& AFileName) {
        WhenModalOpens<QFileDialog>([AFileName](QFileDialog* AFileDialog) {
            AFileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(AFileName);
            QMetaObject::invokeMethod(AFileDialog, "accept");
        });
    };
    chooseNext(file);
    dialog.BtnLoadMacro->click();
    EXPECT_EQ(dialog.MeScript->Text().trimmed(), QStringLiteral("alert(\"\u00e4\u20ac\");"));
    const QString saved = Folder.filePath(QStringLiteral("saved.txt"));
    chooseNext(saved);
    dialog.BtnSaveMacro->click();
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), QByteArray("alert(\"\xc3\xa4\xe2\x82\xac\");"));
}

TEST_F(InsertLink, ThePictureStyleChoosesItsFileInThePictureChooserWithoutProperties)
{
    Link = std::make_unique<TQZLink>(nullptr);
    Link->SetObjectType(otTopicLink);
    Link->SetObjectDisplay(odPicture);
    Link->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("small.png"));
    Link->Data.Add(QStringLiteral("T=target"));
    TFrmInsertLink& dialog = Make();
    dialog.Init(*Link, QString(), false);
    // The caption turns into the picture's full path, resolved in the project's images folder; it
    // is compared by canonical path.
    EXPECT_TRUE(dialog.RbStylePicture->isChecked());
    EXPECT_EQ(QFileInfo(dialog.Caption()).canonicalFilePath(),
              QFileInfo(Project(QStringLiteral("images/small.png"))).canonicalFilePath());
    EXPECT_EQ(dialog.lbCaption->text(), QStringLiteral("Picture:"));
    EXPECT_TRUE(dialog.lbCaption->font().bold());
    EXPECT_TRUE(dialog.EdCaption->ButtonVisible());

    bool propertiesShown = true;
    const QString wide = Project(QStringLiteral("images/wide.png"));
    WhenModalOpens<QFileDialog>([&](QFileDialog* AOpen) {
        // The chooser is passed if its alignment control is hidden, so no picture properties are
        // offered.
        propertiesShown = AOpen->findChild<QWidget*>(QStringLiteral("cbAlignment"))->isVisible();
        // The folder loads after the dialog shows and then selects the starting file again, so
        // the name is typed once it has loaded.
        auto* model = AOpen->findChild<QFileSystemModel*>();
        if (model && model->rowCount(model->index(AOpen->directory().absolutePath())) == 0) {
            QEventLoop loaded;
            QObject::connect(model, &QFileSystemModel::directoryLoaded, &loaded, &QEventLoop::quit);
            // Waiting is capped at five seconds so the test can't hang if the folder never reports
            // loaded.
            QTimer::singleShot(5000, &loaded, &QEventLoop::quit);
            loaded.exec();
        }
        QCoreApplication::processEvents();
        AOpen->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(wide);
        QMetaObject::invokeMethod(AOpen, "accept");
    });
    dialog.EdCaption->ElipsisButton()->click();
    EXPECT_FALSE(propertiesShown);
    EXPECT_EQ(QFileInfo(dialog.Caption()).canonicalFilePath(), QFileInfo(wide).canonicalFilePath());

    std::unique_ptr<TQZLink> written = Applied();
    EXPECT_EQ(written->ObjectDisplay(), odPicture);
    // Only the file name is written for the picture, and the link gets no text.
    EXPECT_EQ(written->PictureFile(QStringLiteral("PIC")), QStringLiteral("wide.png"));
    EXPECT_EQ(written->Text, QString());

    dialog.rbStyleText->setChecked(true);
    // Back in text style the label returns to "&Caption:" and the browse button is hidden.
    EXPECT_EQ(dialog.lbCaption->text(), QStringLiteral("&Caption:"));
    EXPECT_FALSE(dialog.EdCaption->ButtonVisible());
}
