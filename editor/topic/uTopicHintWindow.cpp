/*
 * A rich view hint popup that can add a delayed topic preview below the hint text. ActivateHint
 * splits off a preview block, shows the remaining text at once, and starts a single-shot timer
 * when the block names a topic or anchor. PreviewTimerTimer loads the topic through the store, or
 * copies the source editor when only an anchor is given, then scrolls to the anchor and regrows
 * the window. The store and source are held as QPointer, so a deleted source simply stops the
 * preview. Forget drops them on hide and on a hint without a block.
 */
#include "editor/topic/uTopicHintWindow.h"

#include "editor/topic/QZItemHint.h"
#include "editor/topic/uTopicPreview.h"
#include "gfx/ScreenDPI.h"
#include "session/QZStoreHandle.h"
#include "topic/view/QZRichView.h"

namespace {

// Delay in milliseconds. The preview is at least the scaled minimum width, or a third of the
// source editor's width if wider, and has a fixed scaled height.
constexpr int kPreviewDelay = 1000;
constexpr int kPreviewMinWidth = 350;
constexpr int kPreviewHeight = 200;

} // namespace

TTopicHintWindow::TTopicHintWindow(QWidget* AOwner) : rv::TRVHintPopup(AOwner), fPreview(new TFrmTopicPreview)
{
    setObjectName(QStringLiteral("TopicHintWindow"));
    fPreview->hide();
    SetContentWidget(fPreview);
    fPreviewTimer.setInterval(kPreviewDelay);
    fPreviewTimer.setSingleShot(true);
    connect(&fPreviewTimer, &QTimer::timeout, this, &TTopicHintWindow::PreviewTimerTimer);
}

void TTopicHintWindow::SetPreviewSource(TQZStoreHandle* AStore, TQZRichView* ASource)
{
    fDAL = AStore;
    fSource = ASource;
}

void TTopicHintWindow::ActivateHint(const QPoint& globalPos, const QString& text)
{
    // The timer stops first, so a preview pending from an earlier hint never fires over this one.
    const TQZPreviewBlock block = SplitPreviewBlock(text);
    fPreviewTimer.stop();
    if (block.Text.trimmed().isEmpty()) {
        HideHint();
        return;
    }
    fPopupPoint = globalPos;
    if (block.HasBlock) {
        fSourceTitle = block.Title;
        fTopicID = block.TopicID;
        fAnchorID = block.AnchorID;
    } else {
        Forget();
    }
    // The preview is emptied and hidden before the base shows the text, so the popup first fits
    // the text alone.
    fPreview->hide();
    fPreview->Clear();
    rv::TRVHintPopup::ActivateHint(globalPos, block.Text);
    if (!fTopicID.isEmpty() || !fAnchorID.isEmpty())
        fPreviewTimer.start();
}

void TTopicHintWindow::HideHint()
{
    fPreviewTimer.stop();
    Forget();
    fPreview->hide();
    rv::TRVHintPopup::HideHint();
}

void TTopicHintWindow::Forget()
{
    fDAL = nullptr;
    fSource = nullptr;
    fTopicID.clear();
    fAnchorID.clear();
    fSourceTitle.clear();
}

void TTopicHintWindow::PreviewTimerTimer()
{
    fPreviewTimer.stop();
    // For example, with no scaling, a 1200 px source gives a width of max(350, 400) = 400.
    if ((fTopicID.isEmpty() && fAnchorID.isEmpty()) || !fSource)
        return;
    fPreview->AssignProperties(*fSource);
    fPreview->setFixedSize(std::max(ScaleToScreenDPI(kPreviewMinWidth), fSource->width() / 3),
                           ScaleToScreenDPI(kPreviewHeight));
    fPreview->SetDAL(fDAL ? fDAL->Store() : nullptr);
    // Without a topic ID, only an anchor in the source editor is shown, so that editor's document
    // is copied under the block's title.
    if (fTopicID.isEmpty())
        fPreview->LoadTopicDirect(*fSource, fSourceTitle);
    else
        fPreview->LoadTopic(fTopicID);
    fPreview->ScrollTo(fAnchorID);
    fPreview->show();
    // For example, a hint at y 400, 80 high, with the pointer at 500 grows to 280. It moves to y
    // 200, so its bottom stays at 480.
    const int heightBefore = height();
    adjustSize();
    // A hint above the mouse grows upwards.
    if (y() + heightBefore <= fPopupPoint.y())
        move(x(), y() - (height() - heightBefore));
}
