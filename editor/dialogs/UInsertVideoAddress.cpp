/*
 * Handles the address field and what follows from it. The media format sets the field's label and
 * icon, the tab caption, the window title, and whether the Embed Code tab shows. UpdateVideo is
 * the hub, called on focus-out of the address field through eventFilter, after a file is picked or
 * dropped, and after a format change. It normalises service addresses, re-reads the video size
 * when TmpVideoChanged is set, and refreshes the OK button and the play options. The ratio, width,
 * view and zoom handlers keep height and zoom consistent, using IsUpdating to stop their own
 * signals from re-entering.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "editor/dialogs/QZVideoDialogRules.h"
#include "editor/dialogs/UInsertVideo.h"
#include "gfx/TPicture.h"
#include "platform/shell/Shell.h"
#include "shell/QZHtmlSnippetFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

namespace {

// Pairs of caption and patterns separated by "|". DialogNameFilters turns them into the file
// dialog's filters.
const QString kVideoFilter = QStringLiteral(
    "Generally compatible video formats (*.mp4,*.m4v)|*.mp4;*.m4v;*.webm|Mobile video formats (*.m4v)|*.m4v|"
    "Windows MediaPlayer (*.mpg,*.avi,*.wmv)|*.mpg;*.mpeg;*.mpe;*.avi;*.wmv;*.wma|All video formats "
    "(*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.mov;*.rm;*.ram;*.mp4;*.m4v;*.ogg;*.ogv;*.webm)|*.mpg;*.mpeg;*.mpe;*."
    "avi;"
    "*.wmv;*.wma;*.mov;*.rm;*.ram;*.mp4;*.m4v;*.ogg;*.ogv;*.webm|All files (*.*)|*.*");

// The three services whose addresses UpdateVideo checks and rewrites.
bool IsServiceFormat(TQZMediaFormat AFormat)
{
    return AFormat == mfYoutube || AFormat == mfVimeo || AFormat == mfPrezi;
}

QString VideoTabCaption(TQZMediaFormat AFormat)
{
    switch (AFormat) {
    case mfYoutube:
        return QStringLiteral("YouTube Video");
    case mfVimeo:
        return QStringLiteral("Vimeo Video");
    case mfPrezi:
        return QStringLiteral("Prezi Presentation");
    case mfWebCustom:
        return QStringLiteral("Custom Web Content");
    default:
        return QStringLiteral("Video");
    }
}

// The format pictures: a film strip for files, a badge in the service's colour otherwise.
QIcon VideoFormatIcon(TQZMediaFormat AFormat)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter canvas(&pixmap);
    canvas.setRenderHint(QPainter::Antialiasing);
    if (AFormat == mfLocal) {
        canvas.fillRect(QRect(4, 6, 24, 20), QColor(0x40, 0x40, 0x40));
        for (int y : {8, 22})
            for (int x = 6; x < 28; x += 5)
                canvas.fillRect(QRect(x, y, 3, 2), Qt::white);
        canvas.fillRect(QRect(7, 12, 18, 8), QColor(0x70, 0xa0, 0xd0));
        return QIcon(pixmap);
    }
    const QColor colours[] = {QColor(0xe0, 0x20, 0x20), QColor(0x1a, 0xb7, 0xea), QColor(0x31, 0x81, 0xff),
                              QColor(0x50, 0x80, 0x50)};
    const QString letters[] = {QStringLiteral("YT"), QStringLiteral("V"), QStringLiteral("P"),
                               QStringLiteral("W")};
    // The format value minus one, clamped into the four-entry tables. For example, a value of 7
    // gives index 3.
    const int index = std::clamp(int(AFormat) - 1, 0, 3);
    canvas.setBrush(colours[index]);
    canvas.setPen(Qt::NoPen);
    canvas.drawRoundedRect(QRect(2, 6, 28, 20), 5, 5);
    canvas.setPen(Qt::white);
    QFont font = canvas.font();
    font.setBold(true);
    font.setPixelSize(11);
    canvas.setFont(font);
    canvas.drawText(QRect(2, 6, 28, 20), Qt::AlignCenter, letters[index]);
    return QIcon(pixmap);
}

bool IsVideoWebAddress(const QString& AUrl)
{
    const QString scheme = QUrl(AUrl.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

TQZRVVideoFormat TFrmInsertVideo::PlayerFormat() const
{
    return GetVideoFormat(EdVideo->text().trimmed(), true);
}

void TFrmInsertVideo::SetMediaFormat(TQZMediaFormat AValue)
{
    if (AValue != mfLocal) {
        lbVideo->setText(QStringLiteral("URL:"));
        EdVideo->setToolTip(QStringLiteral(" < Paste url here or drag from browser >"));
        EdVideo->setPlaceholderText(QStringLiteral(" < Paste url here or drag from browser >"));
    } else {
        lbVideo->setText(QStringLiteral("File:"));
        EdVideo->setToolTip(QString());
        EdVideo->setPlaceholderText(QString());
    }
    // The label, icon and titles refresh on every call, even when the format is unchanged.
    imgVideoFormat->setIcon(VideoFormatIcon(AValue));
    const QString caption = VideoTabCaption(AValue);
    Tabs->setTabText(Tabs->indexOf(TabVideo), caption);
    setWindowTitle((FEditing ? QStringLiteral("Edit %1") : QStringLiteral("Insert %1")).arg(caption));
    // Only a real change marks the video as changed, toggles the Embed Code tab and calls
    // UpdateVideo.
    if (AValue == fMediaFormat)
        return;
    fMediaFormat = AValue;
    TmpVideoChanged = true;
    // Embed code can be edited only for local files and custom web content.
    Tabs->setTabVisible(Tabs->indexOf(TabHTML), AValue == mfLocal || AValue == mfWebCustom);
    UpdateVideo(false);
}

void TFrmInsertVideo::UpdateVideo(bool AFromAddress)
{
    const QString text = EdVideo->text().trimmed();
    // Normalisation runs only when leaving the field with a service format and a non-empty
    // address.
    if (AFromAddress && IsServiceFormat(fMediaFormat) && !text.isEmpty()) {
        const TQZMediaFormat format = GetMediaFormat(text);
        if (IsServiceFormat(format) && format != fMediaFormat &&
            AskYes(QStringLiteral(
                "The media type of this link is not the same. Would you like to change the media type?")))
            SetMediaFormat(format);
        EdVideo->setText(BuildVideoURL(text, fMediaFormat, false, false, false, false));
        // The address held at focus-in is normalised the same way and compared without case.
        // Tabbing through without editing then keeps the size and the poster.
        if (!TmpVideoUrl.isEmpty()) {
            const TQZMediaFormat formerFormat = GetMediaFormat(TmpVideoUrl);
            const QString former = BuildVideoURL(TmpVideoUrl, formerFormat, false, false, false, false);
            TmpVideoChanged =
                formerFormat != fMediaFormat || former.compare(EdVideo->text(), Qt::CaseInsensitive) != 0;
        }
    }
    const TQZRVVideoFormat format = PlayerFormat();
    if (TmpVideoChanged) {
        int width = 0;
        int height = 0;
        int version = 0;
        // 640 and 360 are passed as defaults. Width and height are taken from GetVideoSize whether
        // or not it succeeds.
        if (!GetVideoSize(EdVideo->text().trimmed(), width, height, version, 640, 360, format))
            DoShowMessage(
                this, QZKindInformation,
                QStringLiteral("Video size cannot be determined. Please enter width and height of this "
                               "video manually!"));
        EdWidth->SetValue(width);
        EdHeight->SetValue(height);
        // The poster belonged to the previous video, so it is dropped.
        ClearPoster();
        TmpVideoChanged = false;
    }
    SetOKEnabled(!EdVideo->text().trimmed().isEmpty());
    // The Flash player kind shows "Play automatically"; every other kind shows "Show Controls".
    cbAutostart->setVisible(format == foFlash);
    cbShowControls->setVisible(format != foFlash);
}

void TFrmInsertVideo::cbRatioChange()
{
    // The combo index is cast straight to the ratio, so the item order must match TQZVideoRatio.
    const TQZVideoRatio ratio = TQZVideoRatio(cbRatio->currentIndex());
    if (ratio != vrCustom) {
        IsUpdating = true;
        EdHeight->SetValue(VideoRatioHeight(ratio, EdWidth->Value(), EdHeight->Value()));
        IsUpdating = false;
    }
    // Height can be edited only for a custom ratio.
    EdHeight->setEnabled(ratio == vrCustom);
    Preview->update();
}

void TFrmInsertVideo::EdWidthChanged()
{
    // Setting height fires EdHeight's textChanged, which comes back here. IsUpdating stops that
    // loop.
    if (IsUpdating)
        return;
    const TQZVideoRatio ratio = TQZVideoRatio(cbRatio->currentIndex());
    if (ratio != vrCustom) {
        IsUpdating = true;
        EdHeight->SetValue(VideoRatioHeight(ratio, EdWidth->Value(), EdHeight->Value()));
        IsUpdating = false;
    }
    Preview->update();
}

void TFrmInsertVideo::cbViewChange()
{
    // The caller's IsUpdating is saved and restored, so a call made during InitExisting or InitNew
    // doesn't end its guard early.
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    if (cbView->currentIndex() == 0) {
        cbFlexWidth->setEnabled(true);
        cbFlexWidth->setChecked(true);
        edZoom->SetValueExt(100);
        cbAutostart->setEnabled(true);
    } else {
        cbFlexWidth->setEnabled(false);
        cbFlexWidth->setChecked(false);
        // In lightbox view the zoom drops to 50 when the starting zoom rounds to 100, so 99.6
        // gives 50. Any other starting zoom is kept.
        edZoom->SetValueExt(qRound(InitialZoom) == 100 ? 50 : InitialZoom);
        cbAutostart->setEnabled(false);
    }
    IsUpdating = wasUpdating;
    // The play button is disabled only while autostart is visible, enabled and checked.
    cbPlayButton->setEnabled(
        !(!cbAutostart->isHidden() && cbAutostart->isEnabled() && cbAutostart->isChecked()));
    Preview->update();
}

void TFrmInsertVideo::EdZoomChanged()
{
    // Only a zoom typed back to exactly 100 switches to the inline view. If the view is already
    // inline, it is re-applied. Otherwise the index change fires cbViewChange through its signal.
    if (IsUpdating || edZoom->ValueExt() != 100)
        return;
    if (cbView->currentIndex() == 0)
        cbViewChange();
    else
        cbView->setCurrentIndex(0);
}

void TFrmInsertVideo::CbCodeManualClick(bool AByUser)
{
    const bool manual = CbCodeManual->isChecked();
    EdCode->setEnabled(manual);
    // Code is generated only when the user checks the box. Unchecking keeps the text and only
    // disables it.
    if (AByUser && manual)
        EdCode->setPlainText(BuildVideoHTMLCode(EdVideo->text().trimmed(), QString(), true, false,
                                                EdWidth->Value(), EdHeight->Value(), false,
                                                cbShowControls->isChecked(), false));
}

void TFrmInsertVideo::EdVideoElipsisClick()
{
    const QString text = EdVideo->text().trimmed();
    if (IsOnline()) {
        // Only web addresses are handed to the desktop.
        const QString page = BuildVideoURL(text, fMediaFormat, true, false, false, false);
        if (IsVideoWebAddress(page))
            platform::shell::openUrl(page);
        return;
    }
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(DialogNameFilters(kVideoFilter));
    // The dialog opens in the folder of the current address and preselects its file name.
    dialog.setDirectory(ExtractFilePathEx(text));
    dialog.selectFile(ExtractFileNameEx(text));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    EdVideo->setText(dialog.selectedFiles().first());
    // Marked as changed so that UpdateVideo re-reads the size of the new file.
    TmpVideoChanged = true;
    UpdateVideo(false);
}

void TFrmInsertVideo::DoDropUrl(const QString& AUrl)
{
    const QString url = AUrl.trimmed();
    if (!IsVideoWebAddress(url))
        return;
    const TQZMediaFormat format = GetMediaFormat(url);
    if (format != fMediaFormat) {
        // Declining keeps the current format and ignores the drop.
        if (!AskYes(QStringLiteral(
                "The media type of this link is not the same. Would you like to change the media type?")))
            return;
        SetMediaFormat(format);
    }
    EdVideo->setText(url);
    // true runs the same normalisation as leaving the field.
    UpdateVideo(true);
}

void TFrmInsertVideo::DropFiles(const QStringList& AFiles)
{
    // Each recognised video file is put in the field and processed in turn, so the last one stays.
    // Unknown formats are skipped.
    for (const QString& file : AFiles) {
        if (GetVideoFormat(file, true) == foUnknown)
            continue;
        EdVideo->setText(file);
        UpdateVideo(false);
    }
}

void TFrmInsertVideo::dragEnterEvent(QDragEnterEvent* AEvent)
{
    // A read-only dialog refuses drags.
    if (!ReadOnly() && (AEvent->mimeData()->hasUrls() || AEvent->mimeData()->hasText()))
        AEvent->acceptProposedAction();
}

void TFrmInsertVideo::dropEvent(QDropEvent* AEvent)
{
    const QMimeData* data = AEvent->mimeData();
    // Local videos take only local-file URLs. Online formats take the first URL, or the plain text
    // when there are no URLs.
    if (!IsOnline()) {
        QStringList files;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
        DropFiles(files);
    } else if (data->hasUrls() && !data->urls().isEmpty()) {
        DoDropUrl(data->urls().first().toString());
    } else {
        DoDropUrl(data->text());
    }
    AEvent->acceptProposedAction();
}

bool TFrmInsertVideo::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The address at focus-in is kept so that UpdateVideo can tell on focus-out whether it really
    // changed.
    if (AWatched == EdVideo && AEvent->type() == QEvent::FocusIn)
        TmpVideoUrl = EdVideo->text().trimmed();
    else if (AWatched == EdVideo && AEvent->type() == QEvent::FocusOut)
        UpdateVideo(true);
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}
