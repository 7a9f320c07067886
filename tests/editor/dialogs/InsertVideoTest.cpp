/*
 * Checks the video dialog's rules and the insert-video dialog itself. Stand-alone tests call the
 * ratio, poster-name, preview-rectangle and size functions directly. The InsertVideoTest fixture
 * fills a link's DATA lines, opens a TFrmInsertVideo on it and drives its controls, then reads
 * back the shown values or the written DATA. FlashHeader writes Flash files on the fly so the size
 * reader sees a known stage. Tests that expect a message or a question create a TModalDialogDriver
 * before opening the dialog and read its recorded messages afterwards.
 */
#include "controls/TActiveXHost.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "controls/TQZMediaPlayer.h"
#include "editor/dialogs/QZVideoDialogRules.h"
#include "editor/dialogs/UInsertVideo.h"
#include "editor/dialogs/UInsertVideoPreview.h"
#include "gfx/TPicture.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

namespace {

// Both clips come from the test data folder. The size test expects clip.mp4 to report 1280x720,
// and the colour-bar test expects bars.webm to start with a light grey bar.
const QString kVideoClip = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/media/clip.mp4");
const QString kVideoBars = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/video/bars.webm");

// An uncompressed Flash header whose stage is AWidth x AHeight pixels (20 twips each).
QByteArray FlashHeader(int AWidth, int AHeight)
{
    // The stage rectangle: 5 bits give the field size, then four fields of 16 bits.
    const quint32 fields[] = {0, quint32(AWidth * 20), 0, quint32(AHeight * 20)};
    // The bits are built as text of '0' and '1' characters and packed into bytes afterwards. For a
    // 550 x 400 stage the fields hold 0, 11000, 0 and 8000 twips, each as 16 binary digits after
    // the 5-digit size 10000.
    QByteArray bits;
    bits.append(QByteArray::number(16, 2).rightJustified(5, '0'));
    for (quint32 field : fields)
        bits.append(QByteArray::number(field, 2).rightJustified(16, '0'));
    // 5 + 4 * 16 = 69 bits are padded with zeros to 72, so the rectangle takes 9 bytes.
    while (bits.size() % 8)
        bits.append('0');
    QByteArray rect;
    // Each group of 8 characters is read as a base-2 number and becomes one byte, first group
    // first.
    for (qsizetype at = 0; at < bits.size(); at += 8)
        rect.append(char(bits.mid(at, 8).toInt(nullptr, 2)));
    // The body is 9 + 4 + 32 = 45 bytes.
    QByteArray body = rect + QByteArray("\x00\x18\x01\x00", 4) + QByteArray(32, '\0');
    QByteArray header("FWS");
    header.append(char(10));
    // The length counts the whole file: 8 header bytes (3 signature bytes, 1 byte holding 10, 4
    // length bytes) plus the body. That is 53 for the 45-byte body, stored little-endian.
    quint32 length = qToLittleEndian(quint32(8 + body.size()));
    header.append(reinterpret_cast<const char*>(&length), 4);
    return header + body;
}

// Document is declared before Link because Link is built on Document's RVData, and members are
// constructed in declaration order.
class InsertVideoTest : public ::testing::Test
{
protected:
    // Every fixture test starts from a video link with custom drawing. CheckPictureNeeded runs
    // after the type and display are set, so it sees both.
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Link.SetObjectType(otVideo);
        Link.SetObjectDisplay(odCustomDraw);
        Link.CheckPictureNeeded();
    }

    // The dialog on the link with the DATA lines given.
    TFrmInsertVideo& Open(const QStringList& AData, double AZoom = 100)
    {
        // Clearing first lets one test call Open several times on the same link without old lines
        // staying behind.
        Link.Data.Clear();
        for (const QString& line : AData)
            Link.Data.Add(line);
        // Set before Init so the dialog starts from this zoom. The lightbox test shows that 70
        // opens in view 1.
        Link.PictureZoom = AZoom;
        // Replacing the pointer destroys any dialog an earlier Open made, so a reference returned
        // by that call must not be used afterwards.
        Dialog = std::make_unique<TFrmInsertVideo>(TQZObjectDialogContext());
        Dialog->Init(Link, mfLocal, false);
        return *Dialog;
    }

    // A failed save is reported as a test failure, but the path is still returned.
    QString WriteImage(const QString& AName, int AWidth, int AHeight) const
    {
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = Folder.filePath(AName);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QTemporaryDir Folder;
    TQZTopicDocument Document;
    TQZLink Link{&Document.RVData()};
    std::unique_ptr<TFrmInsertVideo> Dialog;
};

} // namespace

// 1000 * 9 / 16 is 562.5, and the derived 16:9 height is 562 (checked below), so only 562 counts
// as widescreen and 563 is custom. A zero height has no ratio and gives vrCustom.
TEST(VideoDialogRules, RatiosFollowTheRoundedHeight)
{
    const struct
    {
        int Width;
        int Height;
        TQZVideoRatio Ratio;
    } cases[] = {{1280, 720, vrWide},   {1000, 562, vrWide},   {1000, 563, vrCustom},
                 {640, 480, vrClassic}, {1280, 800, vrWide10}, {640, 0, vrCustom}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.Width).arg(c.Height).toStdString());
        EXPECT_EQ(VideoRatioForSize(c.Width, c.Height), c.Ratio);
    }
    // With a fixed ratio the passed height is ignored and derived from the width. vrCustom returns
    // the passed height unchanged.
    EXPECT_EQ(VideoRatioHeight(vrWide, 1000, 0), 562);
    EXPECT_EQ(VideoRatioHeight(vrCustom, 1000, 77), 77);
}

// Web posters are named after the service and the video identifier, without the query. Local
// posters sit next to the video. A poster name already given wins.
TEST(VideoDialogRules, PostersProposeNamesAndCompareRoundedRatios)
{
    EXPECT_EQ(
        ProposedPosterFile(QStringLiteral("https://www.youtube.com/v/abc_DEF-123?rel=0"), mfYoutube, {}),
        QStringLiteral("youtube_abc_DEF-123_preview.jpg"));
    // The dot and the space in the address become underscores.
    EXPECT_EQ(ProposedPosterFile(QStringLiteral("https://vimeo.com/a.b c"), mfVimeo, {}),
              QStringLiteral("vimeo_a_b_c_preview.jpg"));
    EXPECT_EQ(ProposedPosterFile(QStringLiteral("/videos/clip.mp4"), mfLocal, {}),
              QStringLiteral("/videos/clip_preview.jpg"));
    EXPECT_EQ(ProposedPosterFile(QStringLiteral("/videos/clip.mp4"), mfLocal, QStringLiteral("/p/old.jpg")),
              QStringLiteral("/p/old.jpg"));
    // 400x300 is 1.33 against 1.78 for 640x360 and fails, while 500x300 at 1.67 passes, so the
    // check is coarser than an exact comparison. A zero height on either side fails.
    EXPECT_FALSE(PosterRatioMatches({400, 300}, {640, 360}));
    EXPECT_TRUE(PosterRatioMatches({500, 300}, {640, 360}));
    EXPECT_FALSE(PosterRatioMatches({500, 300}, {640, 0}));
    EXPECT_FALSE(PosterRatioMatches({500, 0}, {640, 360}));
}

TEST(VideoDialogRules, PreviewRectangleKeepsTheVideoRatio)
{
    // A video smaller than the box is centred at its own size: (300 - 160) / 2 = 70 and (200 - 90)
    // / 2 = 55. For 1280x720 in 244x244 the width is 240, the height is 240 * 720 / 1280 = 135,
    // and y = (244 - 135) / 2 is 54 after dropping the half.
    EXPECT_EQ(VideoPreviewRect({300, 200}, {160, 90}), QRect(70, 55, 160, 90));
    // Wider than the box: the width fills it less 4 pixels, the height follows the video.
    EXPECT_EQ(VideoPreviewRect({244, 244}, {1280, 720}), QRect(2, 54, 240, 135));
    // Here the video is taller than the box. The height is 104 - 4 = 100, the width follows at
    // 100, x = (404 - 100) / 2 = 152 and y = 2.
    EXPECT_EQ(VideoPreviewRect({404, 104}, {400, 400}), QRect(152, 2, 100, 100));
}

TEST(VideoDialogRules, SizesComeFromHeadersAndFlashStagesAreBounded)
{
    QTemporaryDir folder;
    const QString wide = folder.filePath(QStringLiteral("wide.swf"));
    const QString small = folder.filePath(QStringLiteral("small.swf"));
    for (const auto& [file, width] : {std::pair{wide, 2000}, std::pair{small, 550}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(FlashHeader(width, 400));
    }
    // 320 and 200 are the defaults passed below. The too-wide stage returns false and keeps width
    // 320 with the stage height 400. The smaller stage gives its own size. A web address gives
    // 640x360, and a missing local file still returns true with the defaults.
    const struct
    {
        QString File;
        TQZRVVideoFormat Format;
        bool Result;
        int Width;
        int Height;
    } cases[] = {{kVideoClip, foMediaPlayer, true, 1280, 720},
                 {QStringLiteral("https://example.com/v"), foWebVideo, true, 640, 360},
                 {wide, foFlash, false, 320, 400},
                 {small, foFlash, true, 550, 400},
                 {folder.filePath(QStringLiteral("missing.mp4")), foMediaPlayer, true, 320, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // Starting at zero makes the size check show only what GetVideoSize wrote.
        int width = 0;
        int height = 0;
        int version = 0;
        EXPECT_EQ(GetVideoSize(c.File, width, height, version, 320, 200, c.Format), c.Result);
        EXPECT_EQ(QSize(width, height), QSize(c.Width, c.Height));
    }
}

TEST_F(InsertVideoTest, EditedClipKeepsItsSizeAndWritesItsDataInOrder)
{
    TFrmInsertVideo& dialog = Open(
        {"MOVIE=" + kVideoClip, "WIDTH=1280", "HEIGHT=720", "AUTOSTART=0", "SHOWCONTROLS=1", "PLAYBUTTON=0"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Video"));
    EXPECT_EQ(dialog.cbRatio->currentText(), QStringLiteral("16:9 Widescreen"));
    EXPECT_FALSE(dialog.EdHeight->isEnabled());
    // At 16:9, a width of 1000 gives a height of 562. The height only becomes editable after
    // switching to vrCustom, which makes 563 possible.
    dialog.EdWidth->setText(QStringLiteral("1000"));
    EXPECT_EQ(dialog.EdHeight->Value(), 562);
    dialog.cbRatio->setCurrentIndex(vrCustom);
    dialog.EdHeight->setText(QStringLiteral("563"));
    // Manual code starts from generated markup naming the clip, which is then replaced by hand.
    dialog.CbCodeManual->click();
    EXPECT_TRUE(dialog.EdCode->toPlainText().contains(QLatin1String("clip.mp4")));
    dialog.EdCode->setPlainText(QStringLiteral("<video>\n</video>"));
    TQZLink written(&Document.RVData());
    // This writes into a second link, so the link the dialog was opened on is left as it was.
    // MOVIE is written as the bare file name, the keys follow the order shown, and the code's line
    // break is written as CRLF.
    dialog.ApplyToLink(written);
    EXPECT_EQ(written.DataString(),
              QStringLiteral("MOVIE=clip.mp4\r\nWIDTH=1000\r\nHEIGHT=563\r\nAUTOSTART=0\r\nSHOWCONTROLS=1\r\n"
                             "PLAYBUTTON=0\r\nHTMLCODE=<video>\r\n</video>\r\n"));
    // Applying also stores last-used settings, and an inline video is remembered as view 0.
    EXPECT_EQ(LastVideoSettings().View, 0);
}

TEST_F(InsertVideoTest, LightboxFromFullSizeSetsHalfAndBackAtFullSizePlaysInline)
{
    TFrmInsertVideo& dialog = Open({"MOVIE=" + kVideoClip, "WIDTH=640", "HEIGHT=360"});
    // View index 1 is the lightbox. From a full-size video it sets the zoom to 50 and disables
    // flexible width. Typing 100 goes back to inline with flexible width checked.
    dialog.cbView->setCurrentIndex(1);
    EXPECT_EQ(dialog.edZoom->ValueExt(), 50);
    EXPECT_FALSE(dialog.cbFlexWidth->isEnabled());
    dialog.edZoom->setText(QStringLiteral("100"));
    EXPECT_EQ(dialog.cbView->currentIndex(), 0);
    EXPECT_TRUE(dialog.cbFlexWidth->isChecked());

    // A video that started at 70 % goes back to 70 % in the lightbox.
    TFrmInsertVideo& smaller = Open({"MOVIE=" + kVideoClip, "WIDTH=640", "HEIGHT=360"}, 70);
    EXPECT_EQ(smaller.cbView->currentIndex(), 1);
    smaller.cbView->setCurrentIndex(0);
    smaller.cbView->setCurrentIndex(1);
    EXPECT_EQ(smaller.edZoom->ValueExt(), 70);
}

TEST_F(InsertVideoTest, FlashStageTooWideKeepsTheDefaultWidthAndSaysSo)
{
    const QString flash = Folder.filePath(QStringLiteral("wide.swf"));
    QFile out(flash);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(FlashHeader(2000, 300));
    out.close();
    // Created before Open, so the size message ends up in driver.Messages().
    TModalDialogDriver driver;
    TFrmInsertVideo& dialog = Open({"MOVIE=" + kVideoClip, "WIDTH=1280", "HEIGHT=720"});
    dialog.EdVideo->setText(flash);
    // The 2000-pixel stage gives no usable size. The width is set to 640 rather than taken from
    // the stage, and exactly one message is raised.
    dialog.UpdateVideo(true);
    EXPECT_EQ(dialog.EdWidth->Value(), 640);
    ASSERT_EQ(driver.Messages().size(), 1);
    EXPECT_EQ(driver.Messages()[0].Text,
              QStringLiteral("Video size cannot be determined. Please enter width and "
                             "height of this video manually!"));
    // Flash shows "Play automatically" in place of "Show Controls".
    EXPECT_FALSE(dialog.cbAutostart->isHidden());
    EXPECT_TRUE(dialog.cbShowControls->isHidden());
}

TEST_F(InsertVideoTest, YoutubeWatchAddressBecomesThePlayerAddressAndOtherServicesAsk)
{
    TModalDialogDriver driver;
    TFrmInsertVideo& dialog =
        Open({"MOVIE=https://www.youtube.com/v/Xy1Z2a3B4c5?rel=0", "WIDTH=560", "HEIGHT=315"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit YouTube Video"));
    // A watch address with extra parameters is rewritten to the player form, keeping only the
    // identifier plus rel=0, and the size becomes 640x360.
    dialog.EdVideo->setText(QStringLiteral("https://www.youtube.com/watch?v=abc_DEF-123&t=5"));
    dialog.UpdateVideo(true);
    EXPECT_EQ(dialog.EdVideo->text(), QStringLiteral("https://www.youtube.com/v/abc_DEF-123?rel=0"));
    EXPECT_EQ(QSize(dialog.EdWidth->Value(), dialog.EdHeight->Value()), QSize(640, 360));

    // Answer 2 declines the media-type question, so the format stays YouTube. Answer 1 later
    // accepts it, and the format follows the dropped Vimeo address.
    driver.SetQuestionAnswer(2);
    dialog.EdVideo->setText(QStringLiteral("https://vimeo.com/123"));
    dialog.UpdateVideo(true);
    EXPECT_EQ(dialog.MediaFormat(), mfYoutube);
    EXPECT_EQ(driver.Messages().last().Text,
              QStringLiteral(
                  "The media type of this link is not the same. Would you like to change the media type?"));
    // Only web addresses are taken from a drop.
    const QString before = dialog.EdVideo->text();
    // Neither a file address nor a script address changes the address field.
    dialog.DoDropUrl(QStringLiteral("file:///etc/passwd"));
    dialog.DoDropUrl(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(dialog.EdVideo->text(), before);
    driver.SetQuestionAnswer(1);
    dialog.DoDropUrl(QStringLiteral("https://vimeo.com/456"));
    EXPECT_EQ(dialog.MediaFormat(), mfVimeo);
    EXPECT_EQ(dialog.EdVideo->text(), QStringLiteral("https://vimeo.com/456"));
}

TEST_F(InsertVideoTest, LoadedPosterAsksOnlyWhenItsRoundedRatioDiffers)
{
    // 400x300 differs from 640x360 and asks. 500x300 passes the coarser comparison and closes
    // without asking.
    const struct
    {
        int Width;
        int Height;
        bool Asks;
    } cases[] = {{400, 300, true}, {500, 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        const QString poster = WriteImage(QStringLiteral("poster%1.png").arg(c.Width), c.Width, c.Height);
        // A new driver for each case counts only that case's questions. Answer 2 declines, leaving
        // the dialog open.
        TModalDialogDriver driver;
        driver.SetQuestionAnswer(2);
        TFrmInsertVideo& dialog = Open({"MOVIE=" + kVideoClip, "WIDTH=640", "HEIGHT=360"});
        // The file dialog is answered as a user types the name and presses Open. selectFile()
        // would not do: once the name field has the focus it leaves the field as it is.
        QTimer answer;
        // BtnLoadPosterImage blocks in the file dialog's modal loop. The 10 ms timer keeps firing
        // inside that loop until a visible file dialog with its name field exists, then types the
        // path and accepts.
        QObject::connect(&answer, &QTimer::timeout, [poster] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* open = qobject_cast<QFileDialog*>(window);
                auto* name = open ? open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                if (!name || !open->isVisible())
                    continue;
                name->setText(poster);
                static_cast<QDialog*>(open)->accept();
            }
        });
        answer.start(10);
        dialog.BtnLoadPosterImage();
        // Stopped at once so the timer cannot act on a later file dialog.
        answer.stop();
        ASSERT_EQ(dialog.PreviewImage().Width(), c.Width);
        EXPECT_EQ(dialog.PreviewImageFile(), poster);
        // OK needs a shown dialog. A declined ratio question keeps it visible; otherwise OK closes
        // it.
        ShowForTest(dialog);
        ClickButton(dialog, QStringLiteral("BtnOK"));
        EXPECT_EQ(!driver.Messages().isEmpty(), c.Asks);
        EXPECT_EQ(dialog.isVisible(), c.Asks);
        // Closes a dialog left open by a declined question before the next case replaces it.
        dialog.reject();
    }
}

TEST_F(InsertVideoTest, PosterPanelOffersNoPlayerForUnknownFilesAndSnapshotsAreSavedAsJpeg)
{
    TFrmInsertVideo& dialog = Open({"MOVIE=" + kVideoClip, "WIDTH=640", "HEIGHT=360"});
    ShowForTest(dialog);
    // Shown first, since isVisible is only true for widgets of a shown dialog. The preview button
    // opens the poster panel, with Run enabled for a playable clip.
    dialog.BtnPreviewClick();
    EXPECT_TRUE(dialog.pnlSelectPosterImg->isVisible());
    EXPECT_TRUE(dialog.BtnRun->isEnabled());
    dialog.BtnSnapshotCancel->click();
    EXPECT_FALSE(dialog.pnlSelectPosterImg->isVisible());

    const QString unknown = Folder.filePath(QStringLiteral("clip.xyz"));
    QFile file(unknown);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data");
    file.close();
    // A file with an unknown extension still gets the panel, but no player to run.
    dialog.EdVideo->setText(unknown);
    dialog.UpdateVideo(false);
    dialog.BtnPreviewClick();
    EXPECT_FALSE(dialog.BtnRun->isEnabled());

    const QString saved = Folder.filePath(QStringLiteral("clip_preview.jpg"));
    // Registered before the frame arrives, because saving it opens a modal save dialog. The dialog
    // proposes clip_preview.jpg next to the video, and the test saves into the temporary folder
    // instead.
    WhenModalOpens<QFileDialog>([saved](QFileDialog* ASave) {
        EXPECT_EQ(ASave->selectedFiles().value(0),
                  QFileInfo(kVideoClip).absolutePath() + "/clip_preview.jpg");
        ASave->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(saved);
        static_cast<QDialog*>(ASave)->accept();
    });
    dialog.EdVideo->setText(kVideoClip);
    QImage frame(320, 180, QImage::Format_RGB32);
    frame.fill(Qt::red);
    // A frame is saved as the poster, becomes the preview file and sets the video size, 320x180
    // here.
    dialog.UpdateInsertVideoPreview(frame);
    EXPECT_EQ(QImage(saved).size(), QSize(320, 180));
    EXPECT_EQ(dialog.PreviewImageFile(), saved);
    EXPECT_EQ(QSize(dialog.EdWidth->Value(), dialog.EdHeight->Value()), QSize(320, 180));
    dialog.reject();
}

TEST(InsertVideoPreview, TakeSnapshotGivesAPictureOfTheVideoSize)
{
    // After OK the window is accepted, and the snapshot has exactly the size asked for.
    TFrmInsertVideoPreview window(kVideoClip, 320, 180);
    ShowForTest(window);
    ASSERT_NE(window.Player(), nullptr);
    window.BtnOKClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.SnapshotBmp().size(), QSize(320, 180));
}

TEST(InsertVideoPreview, TakeSnapshotTakesThePlayedFrameOfTheColourBars)
{
    // Registered before the window is built, because the window's player control is cast to
    // TQZMediaPlayer below.
    TQZMediaPlayer::Register();
    TFrmInsertVideoPreview window(kVideoBars, 320, 240);
    ShowForTest(window);
    ASSERT_NE(window.Player(), nullptr);
    auto* player = qobject_cast<TQZMediaPlayer*>(window.Player()->Control());
    ASSERT_NE(player, nullptr);
    // Playback runs on its own, so the test waits up to 20 seconds for either a frame or an error,
    // then requires that there was no error.
    ASSERT_TRUE(QTest::qWaitFor(
        [player] { return !player->Snapshot().isNull() || !player->ErrorString().isEmpty(); }, 20000));
    ASSERT_EQ(player->ErrorString(), QString());
    window.BtnOKClick();
    ASSERT_EQ(window.SnapshotBmp().size(), QSize(320, 240));
    // The first bar is light grey.
    const QColor corner = window.SnapshotBmp().pixelColor(20, 20);
    for (int channel : {corner.red(), corner.green(), corner.blue()})
        EXPECT_NEAR(channel, 192, 16);
}
