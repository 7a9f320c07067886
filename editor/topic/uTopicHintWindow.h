#pragma once

#include "richtext/view/RVHintPopup.h"

#include <QPointer>
#include <QTimer>

class TFrmTopicPreview;
class TQZRichView;
class TQZStoreHandle;

// The hint window of topic editors and the compare tree. A hint ending in a preview block
// shows the text before it and, after a moment, the block's target topic below it,
// scrolled to the anchor. The store and editor it reads from are given beside the text, as
// guarded pointers, so that no object reference travels in a text.
class TTopicHintWindow : public rv::TRVHintPopup
{
    Q_OBJECT

public:
    explicit TTopicHintWindow(QWidget* AOwner = nullptr);

    // A hint whose text is empty once the block is cut off shows no window.
    void ActivateHint(const QPoint& globalPos, const QString& text) override;
    void HideHint() override;

    // The store and editor of the next hint with a preview block; a hint without a
    // block forgets them.
    void SetPreviewSource(TQZStoreHandle* AStore, TQZRichView* ASource);
    // Shows the preview of the hint's block; the preview timer runs it.
    void PreviewTimerTimer();

    TFrmTopicPreview& Preview() const { return *fPreview; }
    QTimer& PreviewTimer() { return fPreviewTimer; }
    QString TopicID() const { return fTopicID; }
    QString AnchorID() const { return fAnchorID; }

private:
    void Forget();

    TFrmTopicPreview* fPreview;
    QPoint fPopupPoint;
    QTimer fPreviewTimer;
    QPointer<TQZStoreHandle> fDAL;
    QPointer<TQZRichView> fSource;
    QString fTopicID;
    QString fAnchorID;
    QString fSourceTitle;
};
