/*
 * Tests for the snippet insert dialog and the snippet open dialog. The fixture redirects the
 * settings registry to a temporary folder, clears the remembered snippet reference, registers the
 * XML store and starts repository services. OpenProject opens a fixture project read-only and
 * fills the dialog context. Open then builds a link from a reference and page range, initialises
 * and shows the dialog, and attaches the modal driver. The tests check which tab each reference
 * form selects ("topic", "repository::topic", "file::path"), when OK is enabled, the previews, PDF
 * page ranges, and the choices kept for the next snippet.
 */
#include "controls/TElipsisEdit.h"
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/UInsertSnippet.h"
#include "editor/dialogs/USnippetOpenDialog.h"
#include "editor/topic/QZSnippetReference.h"
#include "platform/registry/Registry.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZShellNames.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kObjects = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects");
const QString kTwoPages = QStringLiteral(LINGROVE_TEST_DATA "/shell/links/docs/two_pages.pdf");
const QString kOnePage =
    QStringLiteral(LINGROVE_TEST_DATA "/session/projects/manual_en/baggage/quickref.pdf");

// The snippet dialog on the objects fixture (bound to its repository) or on the project
// beside it (without one), with the settings in a registry of its own.
class InsertSnippet : public ::testing::Test
{
protected:
    // The registry folder is swapped before anything reads settings, so stored choices come only
    // from the temporary folder, and the remembered reference is cleared so an earlier test cannot
    // seed this one.
    void SetUp() override
    {
        FormerRegistry = platform::registry::registryFolder();
        platform::registry::setRegistryFolder(Registry.path());
        SetLastSnippetReference(QString());
        TQZXmlDAL::Register();
        StartRepositoryServices();
    }
    // The dialog and the store are destroyed before repository services stop, and only then is the
    // real registry folder put back.
    void TearDown() override
    {
        Dialog.reset();
        Store.reset();
        StopRepositoryServices();
        platform::registry::setRegistryFolder(FormerRegistry);
    }

    void OpenProject(const QString& AProject, const QString& ATopic)
    {
        Store = std::make_unique<TQZXmlDAL>();
        ASSERT_EQ(Store->ProjectOpen(kObjects + AProject, TQZProjectOpenFlags{qzofReadOnly}, QString()),
                  qzrcOk);
        // The context keeps a raw pointer to the store, which is why TearDown resets Dialog before
        // Store.
        Context.DAL = Store.get();
        Context.TopicID = ATopic;
    }

    // A snippet object with that reference, or a new snippet for an empty one.
    void Open(const QString& AReference, const QString& APageRange = QString())
    {
        // With an empty reference the link keeps no object type or data, and the dialog treats it
        // as a new snippet.
        TQZLink link(nullptr);
        if (!AReference.isEmpty()) {
            link.SetObjectType(otEmbeddedTopic);
            link.SetDataValue(QStringLiteral("T"), AReference);
            link.SetDataValue(QStringLiteral("PAGERANGE"), APageRange);
        }
        // Assigning a new dialog destroys the previous one, so a test can call Open more than
        // once.
        Dialog = std::make_unique<TFrmInsertSnippet>(Context);
        Dialog->Init(link, false);
        Dialog->show();
        Driver.Attach(Dialog.get());
    }

    QWidget* Page() const { return Dialog->pgItemType->currentWidget(); }

    // Temporary folder that holds this fixture's registry settings for the test's lifetime.
    QTemporaryDir Registry;
    QString FormerRegistry;
    std::unique_ptr<TQZXmlDAL> Store;
    TQZObjectDialogContext Context;
    std::unique_ptr<TFrmInsertSnippet> Dialog;
    TModalDialogDriver Driver;
};

} // namespace

// Each pair is the typed text and the text left after normalising; letters and spaces drop out, a
// semicolon comes back as a comma, and empty text stays empty.
TEST(InsertSnippetRange, LeavingTheFieldKeepsDigitsCommasAndDashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1 - 4; 8", "1-4,8"}, {"a,b", ","}, {" 3 ,5 x", "3,5,"}, {"x2", "2"}, {"", ""}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(TFrmInsertSnippet::NormalizePageRange(QString::fromUtf8(typed)), QString::fromUtf8(kept))
            << typed;
}

// The edited topic is "objects", so "OBJECTS" must also disable OK; an unknown topic disables it
// too and clears the preview.
TEST_F(InsertSnippet, TheTopicListRefusesTheEditedTopicInAnyLetterCase)
{
    OpenProject(QStringLiteral("/objects.qzxp"), QStringLiteral("objects"));
    Open(QStringLiteral("target"));
    EXPECT_EQ(Page(), Dialog->TabTopic);
    EXPECT_TRUE(Dialog->BtnOK->isEnabled());
    EXPECT_GT(Dialog->PreviewPicture().width(), 0);
    Driver.Set(QStringLiteral("cbTopicID"), QStringLiteral("OBJECTS"));
    EXPECT_FALSE(Dialog->BtnOK->isEnabled());
    Driver.Set(QStringLiteral("cbTopicID"), QStringLiteral("nothing"));
    EXPECT_FALSE(Dialog->BtnOK->isEnabled());
    EXPECT_TRUE(Dialog->PreviewPicture().isNull());
}

// The "shared::" prefix selects the repository tab, names the repository in the label and lists
// two topics with "contact" first.
TEST_F(InsertSnippet, TheBoundRepositoryListsItsTopics)
{
    OpenProject(QStringLiteral("/objects.qzxp"), QStringLiteral("objects"));
    Open(QStringLiteral("shared::contact"));
    EXPECT_EQ(Page(), Dialog->TabRepository);
    EXPECT_EQ(Dialog->lblRepository->text(), QStringLiteral("shared"));
    ASSERT_EQ(Dialog->cbRepTopicID->count(), 2);
    EXPECT_EQ(Dialog->cbRepTopicID->item(0)->text(), QStringLiteral("contact"));
    EXPECT_EQ(Dialog->RepositoryTopicID(), QStringLiteral("contact"));
    EXPECT_EQ(Dialog->SnippetKind(), skRepository);
    EXPECT_GT(Dialog->PreviewPicture().width(), 0);
}

// Settings ask for the repository tab, but this project has none, so tab 1 is disabled and the
// dialog falls back to the file tab.
TEST_F(InsertSnippet, WithoutRepositoryItsPageIsOffAndTheStoredChoiceFallsBack)
{
    platform::registry::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(RegistryRootKey, true));
    registry.WriteString(QStringLiteral("SnippetFromRepository"), QStringLiteral("1"));
    registry.CloseKey();
    OpenProject(QStringLiteral("/other/other.qzxp"), QStringLiteral("alpha"));
    Open(QString());
    EXPECT_FALSE(Dialog->pgItemType->isTabEnabled(1));
    EXPECT_EQ(Dialog->lblRepository->text(), QStringLiteral("(none)"));
    EXPECT_EQ(Page(), Dialog->TabFile);
}

// A folder in the reference is resolved against the project folder with the search path off, while
// a bare name is also shown as a full path but with the search path on.
TEST_F(InsertSnippet, FileReferencesWithAFolderAreRelativeAndBareNamesUseTheSearchPath)
{
    OpenProject(QStringLiteral("/objects.qzxp"), QStringLiteral("objects"));
    Open(QStringLiteral("file::topics/target.xml"));
    EXPECT_EQ(Page(), Dialog->TabFile);
    EXPECT_EQ(Dialog->edSnippetFile->text(), kObjects + QStringLiteral("/topics/target.xml"));
    EXPECT_FALSE(Dialog->cbUseSearchpath->isChecked());
    EXPECT_GT(Dialog->PreviewPicture().width(), 0);

    // Only ".xml" files are drawn.
    Open(QStringLiteral("file::readme.txt"));
    EXPECT_EQ(Dialog->edSnippetFile->text(), kObjects + QStringLiteral("/readme.txt"));
    EXPECT_TRUE(Dialog->cbUseSearchpath->isChecked());
    EXPECT_TRUE(Dialog->PreviewPicture().isNull());
}

// With a loaded range of "2", Merge all reports the file's two pages while the view still starts
// on page 1.
TEST_F(InsertSnippet, APdfKeepsItsRangeUntilAnotherPdfIsChosen)
{
    OpenProject(QStringLiteral("/objects.qzxp"), QStringLiteral("objects"));
    Open(QStringLiteral("file::") + kTwoPages, QStringLiteral("2"));
    EXPECT_EQ(Page(), Dialog->TabPDF);
    EXPECT_TRUE(Dialog->rbMergePDFRange->isChecked());
    EXPECT_EQ(Dialog->PageRange(), QStringLiteral("2"));
    EXPECT_EQ(Dialog->rbMergePDFAll->text(), QStringLiteral("Merge all 2 pages"));
    EXPECT_EQ(Dialog->lbPDFPage->text(), QStringLiteral("Page 1"));

    // The view follows the first page of the range; a text without a page leaves it.
    Driver.Set(QStringLiteral("edMergePDFRange"), QStringLiteral("2"));
    EXPECT_EQ(Dialog->lbPDFPage->text(), QStringLiteral("Page 2"));
    // Leaving the field with "a,b" normalises it to "," and keeps the view on page 2, since that
    // text names no page.
    Driver.Set(QStringLiteral("edMergePDFRange"), QStringLiteral("a,b"));
    Driver.Leave(QStringLiteral("edMergePDFRange"));
    EXPECT_EQ(Dialog->edMergePDFRange->text(), QStringLiteral(","));
    EXPECT_EQ(Dialog->scPDF->value(), 2);
    Driver.Set(QStringLiteral("edMergePDFRange"), QStringLiteral("1 - 4; 8"));
    Driver.Leave(QStringLiteral("edMergePDFRange"));
    EXPECT_EQ(Dialog->PageRange(), QStringLiteral("1-4,8"));
    EXPECT_EQ(Dialog->scPDF->value(), 1);

    // A one-page PDF switches to merging all pages, fills the range with "1-1", disables the range
    // choice and empties PageRange.
    Driver.Set(QStringLiteral("edMergePDF"), kOnePage);
    EXPECT_TRUE(Dialog->rbMergePDFAll->isChecked());
    EXPECT_EQ(Dialog->edMergePDFRange->text(), QStringLiteral("1-1"));
    EXPECT_FALSE(Dialog->rbMergePDFRange->isEnabled());
    EXPECT_EQ(Dialog->PageRange(), QString());
    EXPECT_TRUE(Dialog->InsertLink()) << "PDF pages are always linked";
}

TEST_F(InsertSnippet, OkStoresTheChoicesAndANewSnippetStartsFromThem)
{
    OpenProject(QStringLiteral("/objects.qzxp"), QStringLiteral("objects"));
    Open(QStringLiteral("target"));
    // Choosing an inserted copy disables the insert-paragraph box.
    Driver.Set(QStringLiteral("rbInsertCopy"), QStringLiteral("1"));
    EXPECT_FALSE(Dialog->cbInsertPara->isEnabled());
    Driver.Click(QStringLiteral("OK"));
    ASSERT_FALSE(Driver.IsOpen());

    // This overrides the reference stored by OK, so the new dialog opens on this topic while still
    // taking copy mode from the stored choices.
    SetLastSnippetReference(QStringLiteral("links"));
    Open(QString());
    EXPECT_EQ(Page(), Dialog->TabTopic);
    EXPECT_EQ(Dialog->TopicID(), QStringLiteral("links"));
    EXPECT_TRUE(Dialog->rbInsertCopy->isChecked());
    EXPECT_FALSE(Dialog->InsertLink());
}

// Edits the found snippet through a registered dialog factory, clicks OK in the modal dialog and
// checks that the placed link's reference is the one remembered; the factory is unregistered at
// the end so later tests do not use it.
TEST(InsertSnippetCommand, TheInsertedSnippetIsRememberedForTheNextOne)
{
    RegisterObjectDialogFactory(std::make_unique<TQZObjectDialogFactory>());
    SetLastSnippetReference(QString());
    TObjectEditSession session;
    QString error;
    ASSERT_TRUE(session.Open(kObjects + QStringLiteral("/objects.qzxp"), QStringLiteral("media"), error))
        << error.toStdString();
    ASSERT_NE(session.FindObject(QStringLiteral("snippet"), 2), nullptr);
    TModalDialogDriver driver;
    EXPECT_TRUE(driver.Run([&session] { session.EditFoundObject(); },
                           [](TModalDialogDriver& ADriver) { ADriver.Click(QStringLiteral("OK")); }));
    // ItemInPlace can be null, so it is checked before a link is read from it.
    const TQZLink* placed = session.ItemInPlace() ? TQZLinkRef(*session.ItemInPlace()).Link() : nullptr;
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->DataValue(QStringLiteral("T")).endsWith(QStringLiteral("topics/target.xml")));
    EXPECT_EQ(LastSnippetReference(), placed->DataValue(QStringLiteral("T")));
    RegisterObjectDialogFactory(nullptr);
}

// Only an existing ".xml" file gets a preview; a text file and a missing XML file get none, and
// the preview menu item follows the same rule.
TEST_F(InsertSnippet, TheOpenDialogPreviewsOnlyXmlSnippets)
{
    OpenProject(QStringLiteral("/objects.qzxp"), QStringLiteral("objects"));
    TFrmSnippetOpenDialog open(nullptr, Store.get());
    const std::pair<QString, bool> files[] = {{kObjects + QStringLiteral("/topics/target.xml"), true},
                                              {kObjects + QStringLiteral("/readme.txt"), false},
                                              {kObjects + QStringLiteral("/topics/missing.xml"), false}};
    for (const auto& [file, previewed] : files) {
        open.OpenDialog().FileName = file;
        open.OpenDialogSelectionChange();
        EXPECT_EQ(!open.PreviewPicture().isNull(), previewed) << file.toStdString();
        EXPECT_EQ(open.MnuPreview->isEnabled(), previewed) << file.toStdString();
    }
}
