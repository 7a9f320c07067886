#pragma once

#include "controls/TQZOpenDialog.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TBRKSpinEdit;
class TElipsisEdit;
class TPicture;
class TQZPicturePreviewBox;

// The settings last applied to a picture, kept for the rest of the run.
struct TQZLastPictureSettings
{
    int Alignment = 0;
    TQZRect Padding;
    bool Autosize = true;
    double Zoom = 100;
    bool FlexWidth = false;
    QString HtmlClass;
};
TQZLastPictureSettings& LastPictureSettings();

// The dialog "Open Image": the file dialog with a preview and the picture's properties on a
// panel below its file list. Without its properties it is the picture chooser of other
// dialogs.
class TFrmOpenPicture : public QWidget, public IQZOpenPictureDialog
{
public:
    explicit TFrmOpenPicture(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmOpenPicture() override;

    void SetCaption(const QString& ACaption) override;
    // Execute's answer.
    int ShowModal() override;
    void Init(const TQZPictureDialogValues& AValues, bool AReadOnly) override;
    QString FileName() const override;
    TQZNewImageDefinition GetImageDefinition() const override;
    bool AddToFigures() const override;
    const TQZRVHotspotList* Hotspots() const override;

    // 1 when the user chose a file with OK, else 0; a read-only dialog answers 0.
    int Execute();
    // Shows or hides the properties; the preview and the hotspot button stay.
    void EnableProperties(bool AValue);
    // An "All in" filter entry per folder; the project file is not used.
    void SetDefaultFolders(const QString& AProjectFile, const QStringList& AFolders);
    // A graphics-import plug-in's filter ("description|patterns") and its patterns.
    void AddFilter(const QString& AFilters, const QString& AExtensions);
    void SetImageStyles(const QStringList& AStyles);
    void ClearHotspots();
    int GetFilterIndex(const QString& AFileName) const;
    TQZOpenDialog& OpenDialog() { return FOpenDialog; }

    QString InitialDir() const { return FOpenDialog.InitialDir; }
    void SetInitialDir(const QString& AValue) { FOpenDialog.InitialDir = AValue; }
    QString Filename() const;
    void SetFilename(const QString& AValue);
    int ImageAlignment() const;
    void SetImageAlignment(int AValue);
    TQZRect ImagePadding() const;
    void SetImagePadding(const TQZRect& AValue);
    QString ImageID() const;
    void SetImageID(const QString& AValue);
    QString ImageTitle() const;
    void SetImageTitle(const QString& AValue);
    // Lines joined by CR LF.
    QString ImageCaption() const;
    void SetImageCaption(const QString& AValue);
    bool ImageAutosize() const;
    void SetImageAutosize(bool AValue);
    double ImageZoom() const;
    void SetImageZoom(double AValue);
    bool ImageFlexWidth() const;
    void SetImageFlexWidth(bool AValue);
    QString ImageStyleClass() const;
    void SetImageStyleClass(const QString& AValue);
    QString ImageHtmlClass() const;
    void SetImageHtmlClass(const QString& AValue);
    bool FigureListInclude() const;
    void SetFigureListInclude(bool AValue);

    // The preview of a new selection: hotspot button, picture, size label.
    void FileSelectionChange(const QString& AFileName);
    // The full picture of the preview, read on first use; null without one.
    const TPicture* Picture();

    QWidget* PnlExtension;
    QLabel* lbPicture;
    TQZPicturePreviewBox* PreviewBox;
    QMenu* PreviewMenu;
    QPushButton* BtnHotspots;
    QWidget* PnlProperties;
    QComboBox* cbAlignment;
    TElipsisEdit* edPadding;
    QLineEdit* EdID;
    QLineEdit* EdTitle;
    QPlainTextEdit* MeCaption;
    TBRKSpinEdit* edZoom;
    QComboBox* cbZoomOption;
    QComboBox* cbImageStyleClass;
    QLineEdit* edHtmlClass;
    QCheckBox* cbAddToFigures;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreatePreviewPanel(QWidget* AParent);
    void CreatePropertiesPanel(QWidget* AParent);
    void DialogShow();
    void FilterTypeChange();
    void ZoomOptionChange();
    void ZoomValueChange();
    void AddToFiguresClick();
    void CheckPictureID();
    void StyleClassChange();
    void HotspotsClick();
    void ShowFullSizePreview();
    void SetReadOnlyControls();
    QStringList TopicIDs() const;

    TQZObjectDialogContext FContext;
    TQZOpenDialog FOpenDialog;
    TQZRVHotspotList FHotspots;
    std::unique_ptr<TPicture> fPicture;
    QString FPictureFile;
    bool FPictureLoaded = false;
    bool FReadOnly = false;
    bool IsUpdating = false;
    int DialogResult = 0;
};
