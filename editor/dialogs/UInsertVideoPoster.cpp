/*
 * Supplies the poster-image part of TFrmInsertVideo, meaning the still picture shown for a video.
 * It builds a hidden floating panel that offers two ways to get that picture: run the video and
 * snapshot a frame, or load an image file. BtnPreviewClick checks the address, places the panel
 * under the preview button and shows it. A snapshot comes back from TFrmInsertVideoPreview and is
 * saved as JPEG in UpdateInsertVideoPreview before SetPoster takes it. Loading, SetPoster and
 * ClearPoster all end by setting FPreviewImage, FPreviewImageFile and PreviewChanged and
 * repainting Preview. PreviewPaint draws the poster inside the rect VideoPreviewRect gives for the
 * width and height fields, and can add a play glyph on top.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "editor/dialogs/QZVideoDialogRules.h"
#include "editor/dialogs/UInsertVideo.h"
#include "editor/dialogs/UInsertVideoPreview.h"
#include "editor/dialogs/UOpenPicture.h"
#include "gfx/TPicture.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZProjectPictures.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVUnits.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rich text for the panel's label; its <b>, <u> and <br> tags render only because the label is
// switched to Qt::RichText when the panel is built.
const QString kPosterText = QStringLiteral(
    "The <b>poster image</b> shows a <b>still image</b> of the video. This image is used at design-time and "
    "as "
    "a placeholder in the output format, before the video starts playing. A poster image is <u>mandatory for "
    "several output formats</u>!<br><br><b>To select a poster image</b>, either run the video in a preview "
    "window and <b>take a snapshot</b> of a particular scene, <b>or load an existing image</b> from file.");

// Players exist for local files only: Flash, RealPlayer and online videos have none here.
bool HasSnapshotPlayer(TQZRVVideoFormat AFormat)
{
    // Only for these three formats does RunSnapshot open a player and BtnRun stay enabled; every
    // other format leaves loading from file as the only route.
    return AFormat == foMediaPlayer || AFormat == foMP4 || AFormat == foQuickTime;
}

} // namespace

// The panel is a child widget of the dialog, not a window of its own, so it floats over the other
// controls and has to be raised when shown. It stays hidden until BtnPreviewClick.
void TFrmInsertVideo::CreatePosterPanel()
{
    pnlSelectPosterImg = new QFrame(this);
    pnlSelectPosterImg->setObjectName(QStringLiteral("pnlSelectPosterImg"));
    pnlSelectPosterImg->setFrameShape(QFrame::StyledPanel);
    pnlSelectPosterImg->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(pnlSelectPosterImg);
    auto* text = new QLabel(kPosterText, pnlSelectPosterImg);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // The fixed width of 320 is the width that heightForWidth is asked about on the next line, so
    // the label's fixed height fits the wrapped text exactly.
    text->setFixedWidth(320);
    // A wrapped label inside a child widget gets no height for its width from the layout.
    text->setFixedHeight(text->heightForWidth(320));
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    BtnRun = new QPushButton(QStringLiteral("Run video and take snapshot"), pnlSelectPosterImg);
    BtnRun->setObjectName(QStringLiteral("BtnRun"));
    BtnLoad = new QPushButton(QStringLiteral("Load image from file"), pnlSelectPosterImg);
    BtnLoad->setObjectName(QStringLiteral("BtnLoad"));
    BtnSnapshotCancel = new QPushButton(QStringLiteral("Cancel"), pnlSelectPosterImg);
    BtnSnapshotCancel->setObjectName(QStringLiteral("BtnSnapshotCancel"));
    for (QPushButton* button : {BtnRun, BtnLoad, BtnSnapshotCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // Sizes the panel to its content so that later placement can use its width and height.
    pnlSelectPosterImg->adjustSize();
    pnlSelectPosterImg->hide();
    connect(BtnRun, &QPushButton::clicked, this, [this] { BtnRunClick(); });
    connect(BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadPosterImage(); });
    // Cancel only hides the panel; the poster and its file stay as they were.
    connect(BtnSnapshotCancel, &QPushButton::clicked, pnlSelectPosterImg, &QWidget::hide);
    // The panel hides itself once the focus leaves it.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) {
        // Focus that moves to another window, such as a dialog opened from the panel, or to no
        // widget at all, keeps the panel open. Only focus on another widget of this dialog outside
        // the panel hides it. Because this is the context object, Qt drops the connection when the
        // dialog is destroyed.
        if (pnlSelectPosterImg->isVisible() && ANow && ANow->window() == this &&
            !pnlSelectPosterImg->isAncestorOf(ANow))
            pnlSelectPosterImg->hide();
    });
}

void TFrmInsertVideo::BtnPreviewClick()
{
    const QString address = EdVideo->text().trimmed();
    // Only local media must name an existing file; web addresses are passed on without a check.
    if (fMediaFormat == mfLocal && !QFileInfo(address).isFile()) {
        DoShowMessage(this, QZKindError, QStringLiteral("Please select a valid Video file!"));
        return;
    }
    BtnRun->setText(fMediaFormat == mfWebCustom ? QStringLiteral("Load url and take snapshot")
                                                : QStringLiteral("Run video and take snapshot"));
    // With no player for the format, Run is greyed out but Load still works, and focus goes to
    // Load instead.
    BtnRun->setEnabled(HasSnapshotPlayer(PlayerFormat()));
    // Measured again because the Run button's text, and so its width, may just have changed.
    pnlSelectPosterImg->adjustSize();
    // The bottom-right corner of the preview button, in dialog coordinates.
    const QPoint below = BtnPreview->mapTo(this, QPoint(BtnPreview->width(), BtnPreview->height()));
    // The panel's right edge lines up with the button's right edge, with x clamped at 0. It sits
    // just below the button unless it would run past the dialog's bottom. Example: dialog height
    // 400, panel height 150, button bottom 300 gives y = min(300, 250) = 250.
    pnlSelectPosterImg->move(std::max(0, below.x() - pnlSelectPosterImg->width()),
                             std::min(below.y(), std::max(0, height() - pnlSelectPosterImg->height())));
    pnlSelectPosterImg->show();
    pnlSelectPosterImg->raise();
    (BtnRun->isEnabled() ? BtnRun : BtnLoad)->setFocus();
}

void TFrmInsertVideo::BtnRunClick()
{
    // Hidden before the modal preview opens, so it is not left showing behind it.
    pnlSelectPosterImg->hide();
    RunSnapshot();
}

void TFrmInsertVideo::RunSnapshot()
{
    // Checked again because RunSnapshot can be reached without the Run button.
    if (!HasSnapshotPlayer(PlayerFormat()))
        return;
    // Passes the size fields as the snapshot size; the preview dialog raises each value to at
    // least 1.
    TFrmInsertVideoPreview window(EdVideo->text().trimmed(), EdWidth->Value(), EdHeight->Value(), this);
    // Only an accepted preview carries a snapshot; Cancel leaves the poster unchanged.
    if (window.exec() == QDialog::Accepted)
        UpdateInsertVideoPreview(window.SnapshotBmp());
}

void TFrmInsertVideo::BtnLoadPosterImage()
{
    pnlSelectPosterImg->hide();
    TFrmOpenPicture chooser(FContext);
    chooser.EnableProperties(false);
    // The filter uses the "description|patterns" form with ';' between patterns.
    chooser.OpenDialog().Filter = QStringLiteral("Image files|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ipp");
    // Browsing starts in the video's folder.
    chooser.SetInitialDir(ExtractFilePathEx(EdVideo->text().trimmed()));
    // Execute returns 1 when a file was chosen. A cancel or a failed load changes nothing, though
    // the preview is still repainted.
    if (chooser.Execute() == 1) {
        QString file = chooser.FileName().trimmed();
        TPicture picture;
        if (LoadPictureFromProject(nullptr, picture, file)) {
            // The image is copied as data into FPreviewImage, so the local picture can go away
            // when the method ends.
            FPreviewImage->LoadBitmapFromData(picture.SaveBitmapToData());
            FPreviewImageFile = file;
            PreviewChanged = true;
        }
    }
    Preview->update();
}

void TFrmInsertVideo::UpdateInsertVideoPreview(const QImage& ABitmap)
{
    // The suggested name is built from the address, the media format and the current poster file.
    QString proposed = ProposedPosterFile(EdVideo->text().trimmed(), fMediaFormat, FPreviewImageFile);
    // A bare name goes to the project's first picture folder.
    if (QFileInfo(proposed).isRelative() && tmpDAL)
        proposed = QDir(GetFirstSearchFolder(*tmpDAL)).filePath(proposed);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("JPEG (*.jpg)")});
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // If the suggestion stayed relative because tmpDAL is null, QFileInfo resolves its folder
    // against the process's current directory.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    // If the save dialog is cancelled, nothing is written and the poster stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    // A file left from before does not count as saved.
    if (!ABitmap.convertToFormat(QImage::Format_RGB888).save(file, "JPG") || !QFileInfo(file).isFile()) {
        DoShowMessage(this, QZKindError, QStringLiteral("Cannot save video preview file %1.").arg(file));
        return;
    }
    // The size fields take the snapshot's pixel size, so a 640x360 frame sets 640 and 360.
    // IsUpdating is raised meanwhile, so code that reads it can tell this change apart from a user
    // edit.
    IsUpdating = true;
    EdWidth->SetValue(ABitmap.width());
    EdHeight->SetValue(ABitmap.height());
    IsUpdating = false;
    // Runs after the size fields are set, so the repaint it triggers already uses the new size.
    SetPoster(ABitmap, file);
}

// Encodes the image as PNG in memory and loads those bytes into FPreviewImage. AFile is then
// recorded as the poster's file, and the preview is marked changed.
void TFrmInsertVideo::SetPoster(const QImage& AImage, const QString& AFile)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
    FPreviewImage->LoadBitmapFromData(data);
    FPreviewImageFile = AFile;
    PreviewChanged = true;
    Preview->update();
}

// Removing the poster also sets PreviewChanged, so an empty poster counts as a change.
void TFrmInsertVideo::ClearPoster()
{
    FPreviewImage->Clear();
    FPreviewImageFile.clear();
    PreviewChanged = true;
    Preview->update();
}

void TFrmInsertVideo::PreviewPaint(QPainter& ACanvas, const QSize& ABox) const
{
    const QSize video(EdWidth->Value(), EdHeight->Value());
    const QRect box(QPoint(0, 0), ABox);
    // With no poster, or a width or height of 0 or less, the box is only filled white.
    if (FPreviewImage->Empty() || video.width() <= 0 || video.height() <= 0) {
        ACanvas.fillRect(box, Qt::white);
        return;
    }
    const QRect area = VideoPreviewRect(ABox, video);
    // Only the region around the image area is filled white, so the image is not painted over.
    const QRegion around = QRegion(box).subtracted(area);
    for (const QRect& part : around)
        ACanvas.fillRect(part, Qt::white);
    FPreviewImage->Draw(ACanvas, area);
    if (!cbPlayButton->isChecked())
        return;
    const TQZGDIPPicture& glyph = QZRVGlyphs().MoviePlayOverlay;
    if (glyph.Empty())
        return;
    // The glyph's size is scaled from RV units at DocumentPixelsPerInch, then shrunk to fit the
    // box with its ratio kept. Example: a 200x100 glyph in a 150x300 box becomes 150x75, and the
    // height check then does nothing. The glyph is centred on the whole box, not on the image
    // area.
    double width = ScaleRVUnitsByDPI(glyph.Width(), DocumentPixelsPerInch);
    double height = ScaleRVUnitsByDPI(glyph.Height(), DocumentPixelsPerInch);
    if (width > ABox.width()) {
        height = height * ABox.width() / width;
        width = ABox.width();
    }
    if (height > ABox.height()) {
        width = width * ABox.height() / height;
        height = ABox.height();
    }
    glyph.Draw(ACanvas, QRect(qRound((ABox.width() - width) / 2), qRound((ABox.height() - height) / 2),
                              int(width), int(height)));
}
