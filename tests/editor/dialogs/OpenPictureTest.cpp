/*
 * Tests the picture dialog and the helpers behind it: the zoom model, the file-type filter string,
 * figure IDs, and the dialog's fields, preview and read-only mode. The OpenPictureTest fixture
 * writes a PNG and a JPEG into a temporary folder, routes messages through QZShowMessageHook into
 * a list, and makes a new TFrmOpenPicture for each test. RunDialog registers an action for the
 * file dialog that ShowModal opens, then calls ShowModal. That action types into the property
 * controls found inside that file dialog and ends it. Tests that only need the fields call setters
 * and getters on the unshown dialog.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/uQZCommonText.h"
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/QZPictureFigureID.h"
#include "editor/dialogs/QZPictureFilters.h"
#include "editor/dialogs/QZPicturePreview.h"
#include "editor/dialogs/QZPictureZoomModel.h"
#include "editor/dialogs/UOpenPicture.h"
#include "gfx/TPicture.h"
#include "tests/support/TModalDialogDriver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Finds the button with the accept role in the file dialog's button box, which is the Open button.
// Returns nullptr when no button has that role.
QPushButton* OpenButton(QFileDialog* ADialog)
{
    auto* buttons = ADialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

class OpenPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        shot = folder.filePath(QStringLiteral("shot.png"));
        photo = folder.filePath(QStringLiteral("photo.jpg"));
        // Two images of known size: shot.png at 640x400 and a 1600x1200 JPEG scaled from it. The
        // preview tests expect these sizes.
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(shot));
        ASSERT_TRUE(image.scaled(1600, 1200).save(photo, "JPEG"));
        // Records each message as its kind and text, e.g. "3000 Picture ID contains invalid
        // characters!". The hook captures this, so TearDown clears it before the fixture is
        // destroyed.
        QZShowMessageHook = [this](void*, int AKind, const QString& AText) {
            messages << QStringLiteral("%1 %2").arg(AKind).arg(AText);
        };
        dialog = std::make_unique<TFrmOpenPicture>(TQZObjectDialogContext());
    }

    void TearDown() override { QZShowMessageHook = nullptr; }

    // The .qzxp entry in DefaultFolders is not a folder. The folder filter test shows that such an
    // entry gets no filter of its own.
    TQZPictureDialogValues ShotValues() const
    {
        TQZPictureDialogValues values;
        values.FileName = shot;
        values.InitialDir = folder.path();
        values.DefaultFolders = {folder.filePath(QStringLiteral("p.qzxp")), folder.path() + QLatin1Char('/')};
        return values;
    }

    // Runs the dialog; AUser acts in it once it shows.
    int RunDialog(std::function<void(QFileDialog*)> AUser)
    {
        // Registered before ShowModal because ShowModal blocks until the dialog closes. The result
        // is qzmrOk after Open and 0 after cancelling.
        WhenModalOpens<QFileDialog>([AUser](QFileDialog* AOpen) { AUser(AOpen); });
        return dialog->ShowModal();
    }

    QTemporaryDir folder;
    QString shot;
    QString photo;
    QStringList messages;
    std::unique_ptr<TFrmOpenPicture> dialog;
};

} // namespace

TEST(PictureZoomModel, OptionAndSpinValueGiveZoomFlexWidthAndAutosize)
{
    struct Case
    {
        int option;
        double spin;
        double zoom;
        bool flex;
        bool autosize;
    };
    // pzoNone gives zoom 0. Physical size gives 100 with autosize. Page width sets flex width and
    // keeps the zoom below 100, so 120 becomes 99.99. Full width gives 100 with flex width.
    const Case cases[] = {{pzoNone, 70, 0, false, false},      {pzoPhysical, 70, 100, false, true},
                          {pzoPercent, 70, 70, false, false},  {pzoPageWidth, 120, 99.99, true, false},
                          {pzoPageWidth, 50, 50, true, false}, {pzoFullWidth, 70, 100, true, false}};
    for (const Case& c : cases) {
        const TQZPictureZoom zoom = PictureZoomOf(c.option, c.spin);
        EXPECT_DOUBLE_EQ(zoom.Zoom, c.zoom) << c.option << " " << c.spin;
        EXPECT_EQ(zoom.FlexWidth, c.flex) << c.option;
        EXPECT_EQ(zoom.Autosize, c.autosize) << c.option;
    }
}

TEST(PictureZoomModel, UserChangesMoveTheOtherControl)
{
    struct Case
    {
        int option;
        double spin;
        double spinForOption;
        int optionForSpin;
    };
    // SpinValueForOption gives the spin value after the option changes; OptionForSpinValue gives
    // the option after the spin changes. For example, typing 100 under page width moves to full
    // width, 150 moves to percent, and choosing page width from 100 shows 99.9.
    const Case cases[] = {{pzoPhysical, 70, 100, pzoPercent},    {pzoPercent, 100, 60, pzoPhysical},
                          {pzoPercent, 70, 70, pzoPercent},      {pzoPageWidth, 100, 99.9, pzoFullWidth},
                          {pzoPageWidth, 150, 99.9, pzoPercent}, {pzoPageWidth, 50, 50, pzoPageWidth},
                          {pzoFullWidth, 50, 100, pzoPageWidth}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SpinValueForOption(c.option, c.spin), c.spinForOption) << c.option << " " << c.spin;
        EXPECT_EQ(OptionForSpinValue(c.option, c.spin), c.optionForSpin) << c.option << " " << c.spin;
    }
}

// Values set in code pick the matching option. With flex width, 100 is full width, 50 is page
// width and 150 is percent. Autosize off then shows physical with 100 in the spin.
TEST_F(OpenPictureTest, ZoomWrittenByCodeFollowsTheFullWidthChoice)
{
    dialog->SetImageFlexWidth(true);
    dialog->SetImageZoom(100);
    EXPECT_EQ(dialog->cbZoomOption->currentIndex(), pzoFullWidth);
    dialog->SetImageZoom(50);
    EXPECT_EQ(dialog->cbZoomOption->currentIndex(), pzoPageWidth);
    dialog->SetImageZoom(150);
    EXPECT_EQ(dialog->cbZoomOption->currentIndex(), pzoPercent);
    dialog->SetImageAutosize(false);
    EXPECT_EQ(dialog->cbZoomOption->currentIndex(), pzoPhysical);
    EXPECT_DOUBLE_EQ(dialog->edZoom->ValueExt(), 100);
}

TEST_F(OpenPictureTest, EditedPropertiesComeBackAsTheImageDefinition)
{
    TQZRVHotspotList hotspots;
    hotspots.push_back(TQZRVHotspot::CreateFromData(QStringLiteral("LEFT=1")));
    hotspots.push_back(TQZRVHotspot::CreateFromData(QStringLiteral("LEFT=2")));
    TQZPictureDialogValues values = ShotValues();
    values.Hotspots = &hotspots;
    values.ImageStyleClass = QStringLiteral("Framed");
    values.ImageStyles = {QStringLiteral("Plain"), QStringLiteral("Framed")};
    dialog->Init(values, false);
    // Types into the controls as a user would inside the shown file dialog. Return commits the
    // zoom of 50 before the option changes, and Open ends the dialog with qzmrOk.
    const int result = RunDialog([](QFileDialog* AOpen) {
        auto* title = AOpen->findChild<QLineEdit*>(QStringLiteral("EdTitle"));
        QTest::keyClicks(title, QStringLiteral("Shot"));
        auto* padding = AOpen->findChild<TElipsisEdit*>(QStringLiteral("edPadding"));
        padding->selectAll();
        QTest::keyClicks(padding, QStringLiteral("2 4"));
        AOpen->findChild<QComboBox*>(QStringLiteral("cbAlignment"))->setCurrentIndex(2);
        auto* zoom = AOpen->findChild<TBRKSpinEdit*>(QStringLiteral("edZoom"));
        zoom->selectAll();
        QTest::keyClicks(zoom, QStringLiteral("50"));
        QTest::keyClick(zoom, Qt::Key_Return);
        AOpen->findChild<QComboBox*>(QStringLiteral("cbZoomOption"))->setCurrentIndex(2);
        QTest::mouseClick(OpenButton(AOpen), Qt::LeftButton);
    });
    ASSERT_EQ(result, qzmrOk);
    EXPECT_EQ(dialog->FileName(), shot);
    const TQZNewImageDefinition definition = dialog->GetImageDefinition();
    EXPECT_EQ(definition.ImageTitle, QStringLiteral("Shot"));
    EXPECT_EQ(definition.ImageAlignment, 2);
    // "2 4" reads as CSS: 2 above and below, 4 left and right, giving {4, 2, 4, 2}.
    EXPECT_EQ(definition.ImagePadding, (TQZRect{4, 2, 4, 2}));
    EXPECT_DOUBLE_EQ(double(definition.ImageZoom), 50);
    EXPECT_TRUE(definition.ImageFlexWidth);
    EXPECT_FALSE(definition.ImageAutosize);
    EXPECT_EQ(definition.ImageStyleClass, QStringLiteral("Framed"));
    ASSERT_NE(dialog->Hotspots(), nullptr);
    EXPECT_EQ(dialog->Hotspots()->size(), 2u);
    // Alignment, padding and flex width are also kept as last-used picture settings.
    EXPECT_EQ(LastPictureSettings().Alignment, 2);
    EXPECT_EQ(LastPictureSettings().Padding, (TQZRect{4, 2, 4, 2}));
    EXPECT_TRUE(LastPictureSettings().FlexWidth);
}

TEST_F(OpenPictureTest, MarginsShowOneNumberForEqualSidesAndReadInCssOrder)
{
    dialog->SetImagePadding({4, 4, 4, 4});
    EXPECT_EQ(dialog->edPadding->text(), QStringLiteral("4"));
    // The fields are left, top, right, bottom, so {4, 1, 2, 3} is shown in CSS order (top, right,
    // bottom, left) as "1 2 3 4".
    dialog->SetImagePadding({4, 1, 2, 3});
    EXPECT_EQ(dialog->edPadding->text(), QStringLiteral("1 2 3 4"));
    // One number sets all sides, two set top/bottom then left/right, and four follow CSS order.
    const std::pair<QString, TQZRect> reads[] = {{QStringLiteral("5"), {5, 5, 5, 5}},
                                                 {QStringLiteral("2 4"), {4, 2, 4, 2}},
                                                 {QStringLiteral("1 2 3 4"), {4, 1, 2, 3}}};
    for (const auto& [text, rect] : reads) {
        dialog->edPadding->setText(text);
        EXPECT_EQ(dialog->ImagePadding(), rect) << text.toStdString();
    }
}

TEST_F(OpenPictureTest, FolderFiltersComeFirstInSearchPathOrderAndAllImagesStaysSelected)
{
    TQZPictureDialogValues values = ShotValues();
    // The .qzxp entry yields no filter. The two folders become the first two entries in the given
    // order, and All Images after them stays selected.
    values.DefaultFolders = {QStringLiteral("/p/p.qzxp"), QStringLiteral("/p/"),
                             QStringLiteral("/p/images/")};
    dialog->Init(values, false);
    QStringList filters;
    QString selected;
    RunDialog([&](QFileDialog* AOpen) {
        filters = AOpen->nameFilters();
        selected = AOpen->selectedNameFilter();
        AOpen->reject();
    });
    ASSERT_GE(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("All in /p/ (*.bmp"))) << filters[0].toStdString();
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("All in /p/images/ (*.bmp")));
    EXPECT_TRUE(filters[2].startsWith(QStringLiteral("All Images (")));
    EXPECT_EQ(selected, filters[2]);
}

TEST_F(OpenPictureTest, ChoosingAFolderEntryOpensThatFolder)
{
    const QString images = folder.filePath(QStringLiteral("images"));
    ASSERT_TRUE(QDir().mkpath(images));
    TQZPictureDialogValues values = ShotValues();
    values.DefaultFolders = {QStringLiteral("p.qzxp"), folder.path() + QLatin1Char('/'),
                             images + QLatin1Char('/')};
    dialog->Init(values, false);
    QString shown;
    RunDialog([&](QFileDialog* AOpen) {
        // Up in the file type list moves from All Images to the entry before it, the images
        // folder, and the dialog then shows that folder.
        QTest::keyClick(AOpen->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Up);
        shown = AOpen->directory().absolutePath();
        AOpen->reject();
    });
    EXPECT_EQ(shown, images);
}

// The filter is a pipe-separated list of label and pattern pairs. One folder entry raises the
// index from 1 to 2; entry 1 names that folder, and entry 2 names none. Any file, known extension
// or not, maps to entry 1. A plugin's pattern goes to the front of the folder entry's patterns and
// also becomes its own entry at the end. A later folder entry is put first and lists *.xyz after
// the built-in patterns.
TEST(PictureFilters, EntriesByExtensionFolderAndPlugin)
{
    QString filter = DefaultPictureFilter();
    int index = 1;
    AddPictureFolderFilters(filter, index, {QStringLiteral("C:\\help\\")});
    EXPECT_EQ(index, 2);
    EXPECT_EQ(PictureFilterFolder(filter, 1), QStringLiteral("C:\\help\\"));
    EXPECT_EQ(PictureFilterFolder(filter, 2), QString());
    EXPECT_EQ(PictureFilterIndexOf(filter, QStringLiteral("a.PNG")), 1);
    EXPECT_EQ(PictureFilterIndexOf(filter, QStringLiteral("a.xyz")), 1);
    AddPicturePluginFilter(filter, QStringLiteral("XYZ Pictures|*.xyz"), QStringLiteral("*.xyz"));
    EXPECT_TRUE(filter.startsWith(QStringLiteral("All in C:\\help\\|*.xyz;*.bmp;")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral("|XYZ Pictures|*.xyz")));
    AddPictureFolderFilters(filter, index, {QStringLiteral("/more/")});
    EXPECT_TRUE(filter.startsWith(QStringLiteral("All in /more/|*.bmp;")));
    EXPECT_TRUE(filter.section(QLatin1Char('|'), 1, 1).contains(QStringLiteral("*.svgz;*.xyz")));
}

TEST_F(OpenPictureTest, TableOfFiguresNumbersTheCaptionAndGivesAnID)
{
    dialog->SetFilename(shot);
    dialog->SetImageCaption(QStringLiteral("A shot"));
    // Checking the box numbers the caption and sets the ID to FIG plus the upper-case hex hash of
    // the file name, zero-padded to 6 digits. Unchecking restores the caption but keeps the ID.
    dialog->cbAddToFigures->click();
    const QString id = dialog->ImageID();
    EXPECT_EQ(id, QStringLiteral("FIG") + QString::number(quint32(TextHash(QStringLiteral("shot.png"))), 16)
                                              .toUpper()
                                              .rightJustified(6, '0'));
    EXPECT_NE(dialog->ImageCaption(), QStringLiteral("A shot"));
    dialog->cbAddToFigures->click();
    EXPECT_EQ(dialog->ImageCaption(), QStringLiteral("A shot"));
    EXPECT_EQ(dialog->ImageID(), id);
}

TEST(PictureFigureID, ATakenHashIDIsDrawnAnewAsAnUnusedFigureID)
{
    const QString hashID = NewPictureFigureID(QStringLiteral("/x/shot.png"), {});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FIG[0-9A-F]{6,8}$")).match(hashID).hasMatch());
    // Only the file name is hashed, so the same name in another folder and with backslashes gives
    // the same ID.
    EXPECT_EQ(NewPictureFigureID(QStringLiteral("C:\\y\\shot.png"), {}), hashID);
    // Taken IDs are compared without case. When the hash ID is taken, a FIG_ ID with 6 hex digits
    // that is not in the list is drawn instead.
    const QStringList taken = {hashID.toLower(), QStringLiteral("FIG_000001")};
    const QString fresh = NewPictureFigureID(QStringLiteral("/x/shot.png"), taken);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FIG_[0-9A-F]{6}$")).match(fresh).hasMatch())
        << fresh.toStdString();
    EXPECT_FALSE(taken.contains(fresh, Qt::CaseInsensitive));
    // An empty file name still yields an ID of the hash form.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FIG[0-9A-F]{6}$"))
                    .match(NewPictureFigureID(QString(), {}))
                    .hasMatch());
}

TEST_F(OpenPictureTest, InvalidPictureIDsAreReducedWithAMessage)
{
    // Placeholders, "*" and the characters . : _ - are kept, while "my id!" loses the space and
    // the "!". Only that last case raises a message, so exactly one is expected.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<%PRODUCT%>"), QStringLiteral("<%PRODUCT%>")},
        {QStringLiteral("*"), QStringLiteral("*")},
        {QStringLiteral("fig.1:a_b-c"), QStringLiteral("fig.1:a_b-c")},
        {QStringLiteral("my id!"), QStringLiteral("myid")}};
    for (const auto& [typed, kept] : cases) {
        dialog->EdID->setText(typed);
        QTest::keyClick(dialog->EdID, Qt::Key_Return);
        EXPECT_EQ(dialog->ImageID(), kept) << typed.toStdString();
    }
    EXPECT_EQ(messages, QStringList{QStringLiteral("3000 Picture ID contains invalid characters!")});
}

TEST_F(OpenPictureTest, EnterInTheCaptionBreaksTheLineAndEscapeCancels)
{
    dialog->Init(ShotValues(), false);
    QString caption;
    // The caption is read before Escape, which cancels the dialog. A typed Return stays in the
    // caption as CRLF, and the cancelled run gives result 0.
    const int result = RunDialog([&](QFileDialog* AOpen) {
        auto* memo = AOpen->findChild<QPlainTextEdit*>(QStringLiteral("MeCaption"));
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("one"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("two"));
        caption = dialog->ImageCaption();
        QTest::keyClick(memo, Qt::Key_Escape);
    });
    EXPECT_EQ(caption, QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(result, 0);
}

TEST_F(OpenPictureTest, PreviewLabelShowsThePictureSize)
{
    const std::pair<QString, QString> cases[] = {
        {shot, QStringLiteral("Picture: (640x400)")},
        {photo, QStringLiteral("Picture: (1600x1200)")},
        {folder.filePath(QStringLiteral("none.png")), QStringLiteral("Picture:")}};
    // A missing file shows the label without a size.
    for (const auto& [file, label] : cases) {
        dialog->FileSelectionChange(file);
        EXPECT_EQ(dialog->lbPicture->text(), label) << file.toStdString();
    }
    // After the missing file the hotspot button is off. A readable picture turns it on and becomes
    // Picture().
    EXPECT_FALSE(dialog->BtnHotspots->isEnabled());
    dialog->FileSelectionChange(photo);
    EXPECT_TRUE(dialog->BtnHotspots->isEnabled());
    ASSERT_NE(dialog->Picture(), nullptr);
    EXPECT_EQ(dialog->Picture()->Width(), 1600);

    dialog->Init(ShotValues(), false);
    QString label;
    RunDialog([&](QFileDialog* AOpen) {
        // The list shows the folder once it is read, with the given file selected.
        auto* list = AOpen->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // The folder is read in the background, which takes longer on a busy machine.
        QModelIndexList found;
        // Waits up to 30 seconds for the list to have a selection and to show photo.jpg. Then
        // photo.jpg is made current, so the label follows the selection.
        const bool listed = QTest::qWaitFor(
            [&] {
                found = list->model()->match(list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                                             QStringLiteral("photo.jpg"), 1, Qt::MatchExactly);
                return list->selectionModel()->hasSelection() && !found.isEmpty();
            },
            30000);
        EXPECT_TRUE(listed);
        if (listed)
            list->setCurrentIndex(found.first());
        label = dialog->lbPicture->text();
        AOpen->reject();
    });
    EXPECT_EQ(label, QStringLiteral("Picture: (1600x1200)"));
}

TEST_F(OpenPictureTest, AClickOnThePreviewShowsThePictureAtFullSize)
{
    dialog->FileSelectionChange(shot);
    QSize shown;
    QString title;
    WhenModalOpens<QDialog>([&](QDialog* APreview) {
        shown = APreview->size();
        title = APreview->windowTitle();
        QTest::keyClick(APreview, Qt::Key_Escape);
    });
    // The click opens a modal preview, hence the action registered before it. The window is
    // 650x410: the 640x400 picture plus 10 pixels each way.
    QTest::mouseClick(dialog->PreviewBox, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Preview"));
    EXPECT_EQ(shown, QSize(650, 410));
}

TEST_F(OpenPictureTest, ReadOnlyOffersNoOK)
{
    dialog->Init(ShotValues(), true);
    bool openEnabled = true;
    // In read-only mode Open is disabled and the title cannot be edited. Accepting by code still
    // gives result 0.
    const int result = RunDialog([&](QFileDialog* AOpen) {
        openEnabled = OpenButton(AOpen)->isEnabled();
        EXPECT_TRUE(AOpen->findChild<QLineEdit*>(QStringLiteral("EdTitle"))->isReadOnly());
        static_cast<QDialog*>(AOpen)->accept();
    });
    EXPECT_FALSE(openEnabled);
    EXPECT_EQ(result, 0);
}

TEST_F(OpenPictureTest, WithoutPropertiesOnlyTheChooserAndPreviewShow)
{
    // With properties off, the alignment control is hidden while the preview stays visible.
    dialog->Init(ShotValues(), false);
    dialog->EnableProperties(false);
    bool propertiesShown = true;
    bool previewShown = false;
    RunDialog([&](QFileDialog* AOpen) {
        propertiesShown = AOpen->findChild<QWidget*>(QStringLiteral("cbAlignment"))->isVisible();
        previewShown = AOpen->findChild<QWidget*>(QStringLiteral("PreviewBox"))->isVisible();
        AOpen->reject();
    });
    EXPECT_FALSE(propertiesShown);
    EXPECT_TRUE(previewShown);
}

TEST(ObjectDialogFactory, MakesThePictureDialog)
{
    TQZObjectDialogFactory factory;
    EXPECT_NE(dynamic_cast<TFrmOpenPicture*>(factory.CreateOpenPicture(TQZObjectDialogContext()).get()),
              nullptr);
}
