#pragma once

#include "controls/TQZClipboardHandler.h"
#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"
#include "topic/QZRVHotspot.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class TBRKSpinEdit;
class TControlSizer;
class TElipsisEdit;
class TQZDataAbstractionLayer;
class TQZHotspotPaintBox;
class TQZHotspotShape;
class TSyntaxHTMLEdit;

// Edits the hotspots of a picture: shapes over a zoomable view of it, each a link with a
// title. The caller gives the picture and the list, runs the dialog and, on OK, copies
// Hotspots() back into its own list.
class TFrmInsertHotspot : public TQZObjectDialogForm
{
public:
    explicit TFrmInsertHotspot(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertHotspot() override;

    // The picture the hotspots lie on; before Init.
    void SetPicture(const QImage& APicture);
    // Copies the hotspots; OK only when not read-only.
    void Init(const TQZRVHotspotList& aHotspotList, bool AReadOnly);
    // The edited copies, in list order.
    const TQZRVHotspotList& Hotspots() const { return FHotspots; }
    int Zoom() const { return FZoom; }
    void SetZoom(int Value);
    // The shape that shows a hotspot on the view.
    TQZHotspotShape* ShapeOf(const TQZRVHotspot* AHotspot) const;

    QScrollArea* scPreview;
    TQZHotspotPaintBox* PaintBox;
    QLabel* Image;
    // Holds the shapes and the sizer one pixel in, so that the sizer's grid (the zoom) falls
    // on picture pixels at every zoom.
    QWidget* ShapeLayer;
    TControlSizer* ControlSizer;
    QRadioButton* rbZoom100;
    QRadioButton* rbZoom200;
    QRadioButton* rbZoom300;
    QToolButton* BtnTopicLink;
    QToolButton* BtnInternetLink;
    QToolButton* BtnFileLink;
    QToolButton* BtnMacro;
    QToolButton* BtnDelete;
    QToolButton* BtnAlignV;
    QToolButton* BtnAlignH;
    QLabel* lbSelected;
    TBRKSpinEdit* edLeft;
    TBRKSpinEdit* EdTop;
    TBRKSpinEdit* edWidth;
    TBRKSpinEdit* edHeight;
    QRadioButton* rbRectangle;
    QRadioButton* rbCircle;
    QLineEdit* EdTitle;
    QStackedWidget* nbHotspot;
    QComboBox* cbTopicID;
    QComboBox* CbAnchorID;
    TElipsisEdit* EdHelpFile;
    QComboBox* CbWindow;
    QLineEdit* EdInternetAddress;
    QRadioButton* rbInternetWeblink;
    QRadioButton* rbInternetEmail;
    QComboBox* cbInternetWindow;
    TElipsisEdit* EdFilename;
    QLineEdit* EdFilepath;
    QLineEdit* EdFileParams;
    QPushButton* btnFileTest;
    QRadioButton* rbHTMLScript;
    QRadioButton* rbWinhelpMacro;
    TSyntaxHTMLEdit* MeScript;
    QMenu* PopHotspots;
    QAction* acInsert;
    QAction* acDelete;
    QAction* acCopy;
    QAction* acCut;
    QAction* acPasteFromClipboard;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void done(int AResult) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreateView();
    QWidget* CreateToolBar();
    QWidget* CreatePropertyPanel();
    QWidget* CreateTopicPage();
    QWidget* CreateInternetPage();
    QWidget* CreateFilePage();
    QWidget* CreateMacroPage();
    void CreatePopupMenu();
    void ConnectPropertyControls();

    // View and shapes.
    QPoint ImageOffset() const;
    TQZHotspotShape* AddShape(TQZRVHotspot* AHotspot);
    TQZHotspotShape* NewShape(TQZRVHotspot* AHotspot);
    void PlaceShape(TQZHotspotShape* AShape);
    void TakeShapeGeometry(TQZHotspotShape* AShape);
    QList<TQZHotspotShape*> SelectedShapes() const;
    void InsertHotspot(TQZHotspotType AType);
    void DeleteSelected();
    void DeleteHotspots();
    void AlignSelected(bool AVertically);
    void SizerChanged();
    void RefitSizer();

    // The panels.
    void DisplayHotspotProperties();
    void DisplaySingle(const TQZRVHotspot& AHotspot);
    void ChangeHotspotProperties();
    void ApplyPanelToHotspot(TQZRVHotspot& AHotspot);
    void ChangeSeveral(const QList<TQZHotspotShape*>& AShapes);
    void SetSpinValues(const QRect& APixels);
    void FileTest();

    // Topic lists.
    QString CurrentProjectFile() const;
    void CheckHelpFile();
    void LoadDB(const QString& AHelpFile);
    void LoadAnchors(int ATopicIndex);
    void TopicIDExit();
    void HelpFileEllipsis();
    void FileNameEllipsis();
    void FilePathExit();

    // Clipboard.
    bool TextControlFocused() const;
    void CopyHotspots();
    void CutHotspots();
    void PasteHotspots();
    void UpdateMenuStates();

    // Closing.
    bool ValidateHotspots();

    TQZObjectDialogContext FContext;
    TQZDataAbstractionLayer* FDAL = nullptr;
    QString FCurrentTopicID;
    std::unique_ptr<TQZDataAbstractionLayer> FOwnedDAL;
    TQZDataAbstractionLayer* FTempDAL = nullptr;
    QString QZBrowseFile;
    TQZRVHotspotList FHotspots;
    QHash<const TQZRVHotspot*, TQZHotspotShape*> FShapes;
    QImage FPicture;
    QPixmap Background;
    TQZClipboardHandler Clip;
    int FZoom = 1;
    bool IsUpdating = false;
    bool FPositioned = false;
    QRect FPrevious;
};
