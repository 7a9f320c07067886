#pragma once

#include "core/QZSystemRecords.h"
#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <QImage>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TBRKSpinEdit;
class TElipsisEdit;
class TPicture;

// What the last applied video was given; a new video starts from it. It lives as long as
// the program and is never stored.
struct TQZLastVideoSettings
{
    int Alignment = 0;
    TQZRect Padding;
    // 0 "Play Inline", 1 "Use Lightbox".
    int View = 0;
    double Zoom = 100;
    bool FlexWidth = true;
    bool ShowControls = true;
    bool PlayButton = false;
};
TQZLastVideoSettings& LastVideoSettings();

// "Edit Video": a local video file or an online video (YouTube, Vimeo, Prezi, other web
// content) with its size, poster picture, play options, title, caption, place and margins,
// and for local files and web content an optional hand-written embed code.
class TFrmInsertVideo : public TQZObjectDialogForm, public IQZVideoDialog
{
public:
    explicit TFrmInsertVideo(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertVideo() override;

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    void Init(TQZLink& ALink, TQZMediaFormat AFormat, bool AReadOnly) override;
    QString VideoFile() const override;
    void SetVideoFile(const QString& AFile) override;
    QString PreviewImageFile() const override { return FPreviewImageFile; }
    void ApplyToLink(TQZLink& ALink) override;

    void SetImageStyles(const QStringList& AStyles) override;
    TQZMediaFormat MediaFormat() const { return fMediaFormat; }
    void SetMediaFormat(TQZMediaFormat AValue);
    // 0 with text, 1 left of text, 2 right of text.
    int VideoAlignment() const;
    void SetVideoAlignment(int AValue);
    TQZRect VideoPadding() const;
    void SetVideoPadding(const TQZRect& AValue);
    int DocumentPixelsPerInch = 96;

    // The address field's leaving handler when AFromAddress; any other caller only
    // updates the player kind, the size after a change and the enabling.
    void UpdateVideo(bool AFromAddress);
    // A dropped address: only http and https are taken.
    void DoDropUrl(const QString& AUrl);
    // Dropped files: each of a known video format goes into the field in turn.
    void DropFiles(const QStringList& AFiles);

    // The poster picture: the panel, a snapshot of the playing video, a picture file.
    void BtnPreviewClick();
    void BtnRunClick();
    void BtnLoadPosterImage();
    void RunSnapshot();
    // Saves a snapshot as the poster, under a name the user confirms.
    void UpdateInsertVideoPreview(const QImage& ABitmap);
    void PreviewPaint(QPainter& ACanvas, const QSize& ABox) const;
    const TPicture& PreviewImage() const { return *FPreviewImage; }
    // The address's player kind, ".mp4" counted as a media-player video.
    TQZRVVideoFormat PlayerFormat() const;

    QLabel* lbVideo;
    TElipsisEdit* EdVideo;
    QToolButton* imgVideoFormat;
    QTabWidget* Tabs;
    QWidget* TabVideo;
    QWidget* TabHTML;
    TBRKSpinEdit* EdWidth;
    TBRKSpinEdit* EdHeight;
    QComboBox* cbRatio;
    QComboBox* cbView;
    TBRKSpinEdit* edZoom;
    QCheckBox* cbFlexWidth;
    QCheckBox* cbAutostart;
    QCheckBox* cbShowControls;
    QCheckBox* cbPlayButton;
    QComboBox* cbImageStyleClass;
    QComboBox* cbAlignment;
    TElipsisEdit* edPadding;
    QLineEdit* edTitle;
    QLineEdit* edCaption;
    QCheckBox* CbCodeManual;
    QPlainTextEdit* EdCode;
    QWidget* Preview;
    QPushButton* BtnPreview;
    QFrame* pnlSelectPosterImg;
    QPushButton* BtnRun;
    QPushButton* BtnLoad;
    QPushButton* BtnSnapshotCancel;

protected:
    bool CanClose() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;

private:
    QWidget* CreateVideoPage();
    QWidget* CreateCodePage();
    void CreatePosterPanel();
    void ConnectControls();
    void InitExisting(TQZLink& ALink);
    void InitNew(TQZMediaFormat AFormat);
    void cbRatioChange();
    void EdWidthChanged();
    void cbViewChange();
    void EdZoomChanged();
    void CbCodeManualClick(bool AByUser);
    void EdVideoElipsisClick();
    void cbImageStyleClassChange();
    void ClearPoster();
    void SetPoster(const QImage& AImage, const QString& AFile);
    bool AskYes(const QString& AText);
    bool IsOnline() const { return fMediaFormat != mfLocal; }

    TQZObjectDialogContext FContext;
    TQZDataAbstractionLayer* tmpDAL = nullptr;
    TQZMediaFormat fMediaFormat = mfLocal;
    TQZLink* fTmpLink = nullptr;
    QString TmpVideoUrl;
    bool TmpVideoChanged = false;
    std::unique_ptr<TPicture> FPreviewImage;
    QString FPreviewImageFile;
    bool PreviewChanged = false;
    double InitialZoom = 100;
    bool FEditing = false;
    bool IsUpdating = false;
    QMetaObject::Connection FFocusWatch;
};
