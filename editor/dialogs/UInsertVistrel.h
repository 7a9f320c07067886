#pragma once

#include "core/QZSystemRecords.h"
#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TBRKSpinEdit;
class TElipsisEdit;
class TPicture;

// What the last applied Vistrel graphic was given; a new graphic starts from it. It lives
// as long as the program and is never stored.
struct TQZLastVistrelSettings
{
    double Zoom = 50;
    int Alignment = 0;
    TQZRect Padding;
    bool Lightbox = true;
    bool PlayButton = true;
};
TQZLastVistrelSettings& LastVistrelSettings();

// "Insert Vistrel": a Vistrel graphic package with its size, play and print options. The
// package's preview and settings are read here; the product's command-line tool is only
// needed to insert a new graphic, so an existing one stays editable without it.
class TFrmInsertVistrel : public TQZObjectDialogForm, public IQZVideoDialog
{
public:
    explicit TFrmInsertVistrel(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertVistrel() override;

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    // A link that is no video yet starts a new graphic.
    void Init(TQZLink& ALink, TQZMediaFormat AFormat, bool AReadOnly) override;
    QString VideoFile() const override;
    void SetVideoFile(const QString& AFile) override;
    // The preview travels inside the package.
    QString PreviewImageFile() const override { return QString(); }
    void ApplyToLink(TQZLink& ALink) override;
    void SetImageStyles(const QStringList& AStyles) override;

    int VideoAlignment() const;
    void SetVideoAlignment(int AValue);
    TQZRect VideoPadding() const;
    void SetVideoPadding(const TQZRect& AValue);
    const TPicture& PreviewImage() const { return *FPreviewImage; }
    bool ToolFound() const { return FToolFound; }
    // For tests: the tool lookup's answer.
    void SetToolFound(bool AFound);

    // Reads the package when the file changed; the file field as sender also takes its
    // settings, any other sender only its picture.
    void UpdateVideo(QObject* ASender);
    void cbViewChange(QObject* ASender);
    void rbSizeClick();
    void EdWidthChanged(QObject* ASender);

    QTabWidget* PageControl;
    TElipsisEdit* EdVideo;
    QToolButton* imgVistrel;
    QWidget* pbPreview;
    QLineEdit* edTitle;
    QLineEdit* edCaption;
    QRadioButton* rbFlexSize;
    TBRKSpinEdit* edZoom;
    QLabel* lbZoom;
    QRadioButton* rbFixedSize;
    TBRKSpinEdit* EdWidth;
    QLabel* lbTimes;
    TBRKSpinEdit* EdHeight;
    QCheckBox* cbAutostart;
    TBRKSpinEdit* edAutostart;
    QCheckBox* cbPlayButton;
    QCheckBox* cbLoop;
    QCheckBox* cbLightbox;
    QComboBox* cbImageStyleClass;
    QComboBox* cbAlignment;
    TElipsisEdit* edPadding;
    QRadioButton* rbPrintLink;
    QLabel* lbPrintLink;
    QLineEdit* edPrintLink;
    QRadioButton* rbPrintAllSlides;
    QLabel* lbPrintColumns;
    TBRKSpinEdit* edPrintColumns;

protected:
    // Keeps the window's place for the next time.
    void done(int AResult) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;

private:
    QWidget* CreateVistrelPage();
    QWidget* CreatePrintPage();
    void InitExisting(TQZLink& ALink);
    void InitNew();
    void EdVideoElipsisClick();
    void TakeFile(const QString& AFile);
    void EnableOK();
    void cbImageStyleClassChange();
    void PreviewPaint(QPainter& APainter);

    TQZObjectDialogContext FContext;
    std::unique_ptr<TPicture> FPreviewImage;
    bool FUpdatingControls = false;
    bool FCoupling = false;
    bool FInViewChange = false;
    bool FToolFound = false;
    bool FNewGraphic = true;
    bool TmpVideoChanged = false;
};
