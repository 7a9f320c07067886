/*
 * Builds the hotspot editor window and runs its zoomable view. A scroll area holds a paint box
 * with the picture label and, one pixel in, a layer that carries the hotspot shapes and the sizer
 * that selects and drags them. Init copies each given hotspot into FHotspots and makes a shape for
 * it, keyed by hotspot in FShapes; SetZoom then scales the picture and places every shape from its
 * hotspot. Sizer events, toolbar buttons, the popup menu and its window-wide shortcuts drive the
 * insert, delete, align, clipboard and panel methods, and IsUpdating is shared with the panel code
 * so that changes made by code are not taken as user edits.
 */
#include "editor/dialogs/UInsertHotspot.h"

#include "controls/QZHotspotClipboard.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TControlSizer.h"
#include "controls/TElipsisEdit.h"
#include "core/delphi/Rounding.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVUnits.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZFormPosition.h"
#include "shell/QZWindowConventions.h"
#include "topic/view/QZRichView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Handed to the base form's constructor together with the form's name and caption.
constexpr int kHotspotHelpContext = -1080;
// Pixel gap between the paint box's edge and the picture on each side; SetZoom adds it twice to
// each dimension, so a 100×50 picture at zoom 2 gives a 214×114 paint box.
constexpr int kHotspotImageMargin = 7;

// A text-only tool button whose caption doubles as its tooltip; the caller connects its click.
QToolButton* HotspotSpeedButton(const QString& AName, const QString& AHint, QWidget* AParent)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setText(AHint);
    button->setToolTip(AHint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// The order of construction matters: CreateView must run before scPreview is added to the row, and
// ConnectPropertyControls needs the widgets made by CreatePropertyPanel.
TFrmInsertHotspot::TFrmInsertHotspot(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertHotspot"), QStringLiteral("Picture Hotspot Editor"),
                          kHotspotHelpContext, AParent),
      FContext(AContext), FDAL(AContext.DAL), FCurrentTopicID(AContext.TopicID)
{
    // The dialog stays above other windows and can be maximized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    setFont(ProgramUIFont());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateToolBar());
    auto* middle = new QHBoxLayout;
    CreateView();
    // Stretch factor 1 gives the view all spare width, so the property panel keeps its own width.
    middle->addWidget(scPreview, 1);
    middle->addWidget(CreatePropertyPanel());
    layout->addLayout(middle, 1);

    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();

    // The actions must exist before the clipboard and focus signals below are connected, since
    // UpdateMenuStates enables and disables them.
    CreatePopupMenu();
    ConnectPropertyControls();
    // Paste follows the clipboard and the focus (text into fields, hotspots elsewhere).
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateMenuStates(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateMenuStates(); });
    // Sets the clipboard format name under which Clip exchanges hotspot data.
    Clip.SetFormatName(QString::fromLatin1(QZHotspotClipboardFormat));
    // The background tile is made for the screen's pixels per inch and painted by the paint box.
    Background = HotspotBackgroundTile(ScreenPixelsPerInch());
    PaintBox->SetBackground(Background);
    // Taken after all rows are laid out, so the window cannot shrink below its natural size.
    setMinimumSize(sizeHint());
    // Clipboard keys go to the hotspots until a field is chosen.
    scPreview->setFocus();
}

TFrmInsertHotspot::~TFrmInsertHotspot()
{
    // Closing the window moves the focus while the widget is torn down; the menu states must
    // not be refreshed from the shapes freed here.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // The shapes point into the list; they go first. A detached sizer has no parent.
    ControlSizer->SetOnDetach({});
    // The detach callback is cleared first, so detaching cannot call DisplayHotspotProperties on a
    // form that is being torn down.
    ControlSizer->Detach();
    delete ControlSizer;
    qDeleteAll(FShapes);
}

// The paint box is the scroll area's widget. The picture label sits at the margin and ShapeLayer
// at (1,1), so every shape position is measured from the layer, not the picture.
void TFrmInsertHotspot::CreateView()
{
    scPreview = new QScrollArea(this);
    scPreview->setObjectName(QStringLiteral("scPreview"));
    scPreview->setBackgroundRole(QPalette::Base);
    // At least 320×240, scaled to the screen's resolution.
    scPreview->setMinimumSize(ScaleSizeToScreen(320), ScaleSizeToScreen(240));
    PaintBox = new TQZHotspotPaintBox;
    Image = new QLabel(PaintBox);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image->move(kHotspotImageMargin, kHotspotImageMargin);
    ShapeLayer = new QWidget(PaintBox);
    ShapeLayer->setObjectName(QStringLiteral("ShapeLayer"));
    ShapeLayer->move(1, 1);
    scPreview->setWidget(PaintBox);
    // Filtering the viewport lets eventFilter take wheel events before the scroll area handles
    // them.
    scPreview->viewport()->installEventFilter(this);
    // The sizer lives on ShapeLayer, so its coordinates match those of the shapes.
    ControlSizer = new TControlSizer(ShapeLayer);
    ControlSizer->setObjectName(QStringLiteral("ControlSizer"));
    ControlSizer->SetWorkspace(scPreview);
    // Lets eventFilter catch the Delete key pressed while the sizer has the focus.
    ControlSizer->installEventFilter(this);
    // A click selects only a hotspot shape; clicks on anything else are rejected.
    ControlSizer->SetOnControlClick([](TControlSizer*, QWidget* AControl, QPoint, bool& AValid) {
        AValid = dynamic_cast<TQZHotspotShape*>(AControl) != nullptr;
    });
    ControlSizer->SetOnSelectionChange([this](QObject*) { DisplayHotspotProperties(); });
    ControlSizer->SetOnDetach([this](QObject*) { DisplayHotspotProperties(); });
    // Selection changes and detaching refresh the panel, while drags and resizes go to
    // SizerChanged.
    ControlSizer->SetOnChanged([this](QObject*) { SizerChanged(); });
    scPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scPreview, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        // Refreshed just before the popup opens, so the items match the selection and the
        // clipboard at the moment of the click.
        UpdateMenuStates();
        PopHotspots->popup(scPreview->mapToGlobal(APos));
    });
}

QWidget* TFrmInsertHotspot::CreateToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    rbZoom100 = new QRadioButton(QStringLiteral("Zoom 100%"), bar);
    rbZoom100->setObjectName(QStringLiteral("rbZoom100"));
    rbZoom200 = new QRadioButton(QStringLiteral("200%"), bar);
    rbZoom200->setObjectName(QStringLiteral("rbZoom200"));
    rbZoom300 = new QRadioButton(QStringLiteral("300%"), bar);
    rbZoom300->setObjectName(QStringLiteral("rbZoom300"));
    rbZoom100->setChecked(true);
    // Each lambda captures tag by value, so the three radios call SetZoom with 1, 2 and 3.
    int tag = 1;
    for (QRadioButton* radio : {rbZoom100, rbZoom200, rbZoom300}) {
        row->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this, tag](bool AChecked) {
            // IsUpdating blocks the call while Init checks the radio that matches the document's
            // zoom.
            if (AChecked && !IsUpdating)
                SetZoom(tag);
        });
        ++tag;
    }
    row->addSpacing(ScaleSizeToScreen(12));
    BtnTopicLink =
        HotspotSpeedButton(QStringLiteral("BtnTopicLink"), QStringLiteral("Insert Topic Link"), bar);
    BtnInternetLink =
        HotspotSpeedButton(QStringLiteral("BtnInternetLink"), QStringLiteral("Insert Internet Link"), bar);
    BtnFileLink = HotspotSpeedButton(QStringLiteral("BtnFileLink"), QStringLiteral("Insert File Link"), bar);
    BtnMacro = HotspotSpeedButton(QStringLiteral("BtnMacro"), QStringLiteral("Insert Macro / Script"), bar);
    BtnDelete =
        HotspotSpeedButton(QStringLiteral("BtnDelete"), QStringLiteral("Delete selected hotspot"), bar);
    BtnAlignV =
        HotspotSpeedButton(QStringLiteral("BtnAlignV"), QStringLiteral("Align hotspots vertically"), bar);
    BtnAlignH =
        HotspotSpeedButton(QStringLiteral("BtnAlignH"), QStringLiteral("Align hotspots horizontally"), bar);
    for (QToolButton* button :
         {BtnTopicLink, BtnInternetLink, BtnFileLink, BtnMacro, BtnDelete, BtnAlignV, BtnAlignH})
        row->addWidget(button);
    row->addStretch(1);
    connect(BtnTopicLink, &QToolButton::clicked, this, [this] { InsertHotspot(htTopicLink); });
    connect(BtnInternetLink, &QToolButton::clicked, this, [this] { InsertHotspot(htInternetLink); });
    connect(BtnFileLink, &QToolButton::clicked, this, [this] { InsertHotspot(htFileLink); });
    // The macro button always starts a hotspot as an HTML script.
    connect(BtnMacro, &QToolButton::clicked, this, [this] { InsertHotspot(htHTMLScript); });
    connect(BtnDelete, &QToolButton::clicked, this, [this] { DeleteSelected(); });
    connect(BtnAlignV, &QToolButton::clicked, this, [this] { AlignSelected(true); });
    connect(BtnAlignH, &QToolButton::clicked, this, [this] { AlignSelected(false); });
    return bar;
}

void TFrmInsertHotspot::CreatePopupMenu()
{
    PopHotspots = new QMenu(this);
    PopHotspots->setObjectName(QStringLiteral("PopHotspots"));
    acInsert = PopHotspots->addAction(QStringLiteral("Insert new Hotspot"));
    acInsert->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    acDelete = PopHotspots->addAction(QStringLiteral("Delete"));
    acCopy = PopHotspots->addAction(QStringLiteral("Copy"));
    acCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    acCut = PopHotspots->addAction(QStringLiteral("Cut"));
    acCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    acPasteFromClipboard = PopHotspots->addAction(QStringLiteral("Paste"));
    acPasteFromClipboard->setObjectName(QStringLiteral("acPasteFromClipboard"));
    acPasteFromClipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // The first four actions take their caption as object name; Paste gets its own name below.
    for (QAction* action : {acInsert, acDelete, acCopy, acCut})
        action->setObjectName(action->text());
    // Added to the form with window context, so the shortcuts work while the menu is closed.
    for (QAction* action : {acInsert, acDelete, acCopy, acCut, acPasteFromClipboard}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // Insert from the menu or Shift+Insert always makes a topic link.
    connect(acInsert, &QAction::triggered, this, [this] { InsertHotspot(htTopicLink); });
    connect(acDelete, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(acCopy, &QAction::triggered, this, [this] { CopyHotspots(); });
    connect(acCut, &QAction::triggered, this, [this] { CutHotspots(); });
    connect(acPasteFromClipboard, &QAction::triggered, this, [this] { PasteHotspots(); });
}

void TFrmInsertHotspot::SetPicture(const QImage& APicture)
{
    FPicture = APicture;
    Image->setPixmap(QPixmap::fromImage(APicture));
    // Re-sizes the label and the paint box for the new picture at the current zoom.
    SetZoom(FZoom);
}

void TFrmInsertHotspot::Init(const TQZRVHotspotList& aHotspotList, bool AReadOnly)
{
    QZBrowseFile = QStringLiteral("?");
    SetReadOnly(AReadOnly);
    SetOKEnabled(true);
    // Zoom follows the document's pixels per inch in steps of 96: 192 gives 2, 288 gives 3, 480
    // rounds to 5 and clamps to 3, and no text gives 0, which clamps to 1.
    const int pixelsPerInch = FContext.TEXT ? FContext.TEXT->DocumentPixelsPerInch() : 0;
    const int zoom = std::clamp(int(delphi::Round(pixelsPerInch / 96.0)), 1, 3);
    // The radio is set under IsUpdating so its toggle does not call SetZoom before the shapes
    // exist; SetZoom(zoom) further down applies the zoom once they do.
    IsUpdating = true;
    (zoom == 1 ? rbZoom100 : zoom == 2 ? rbZoom200 : rbZoom300)->setChecked(true);
    IsUpdating = false;

    CbWindow->clear();
    // The first entry matches the panel's same-window placeholder; the project's help windows
    // follow by name.
    CbWindow->addItem(QStringLiteral("(Same Window)"));
    if (FDAL) {
        TQZHelpWindowCollection& windows = FDAL->Project().HelpWindows();
        for (int i = 0; i < windows.Count(); ++i)
            CbWindow->addItem(windows.GetItem(i)->Name());
    }
    // Each hotspot is copied with Assign, so edits do not reach the caller's list until it reads
    // Hotspots(). The shape takes the raw pointer before the unique_ptr is moved; the object
    // itself stays where it is.
    for (const auto& hotspot : aHotspotList) {
        auto copy = std::make_unique<TQZRVHotspot>();
        copy->Assign(*hotspot);
        AddShape(copy.get());
        FHotspots.push_back(std::move(copy));
    }
    SetZoom(zoom);
    // The Winhelp macro choice is offered only when the dialog opened with at least one hotspot.
    rbWinhelpMacro->setVisible(!aHotspotList.empty());
    DisplayHotspotProperties();
}

void TFrmInsertHotspot::SetZoom(int Value)
{
    FZoom = std::clamp(Value, 1, 3);
    const int pixelsPerInch = ScreenPixelsPerInch();
    // The grab handles grow with the screen: 96 ppi gives 9, 144 gives 13 and 192 gives 17.
    ControlSizer->SetGrabHandleSize(pixelsPerInch < 121 ? 9 : pixelsPerInch <= 144 ? 13 : 17);
    // A grid equal to the zoom makes drags step by whole picture pixels; at zoom 3 a shape moves 3
    // screen pixels at a time.
    ControlSizer->SetGridX(FZoom);
    ControlSizer->SetGridY(FZoom);
    const QSize imageSize = FPicture.size() * FZoom;
    Image->resize(imageSize);
    PaintBox->SetImageRect(Image->geometry());
    PaintBox->resize(imageSize + QSize(2 * kHotspotImageMargin, 2 * kHotspotImageMargin));
    // One pixel smaller than the paint box, matching the layer's (1,1) position.
    ShapeLayer->resize(PaintBox->size() - QSize(1, 1));
    // Every shape is placed again from its hotspot at the new scale.
    for (TQZHotspotShape* shape : std::as_const(FShapes))
        PlaceShape(shape);
    RefitSizer();
    PaintBox->update();
}

// The picture's corner in ShapeLayer coordinates: (7,7) minus (1,1) gives (6,6), which is added to
// zoomed picture pixels to place a shape.
QPoint TFrmInsertHotspot::ImageOffset() const
{
    return Image->pos() - ShapeLayer->pos();
}

TQZHotspotShape* TFrmInsertHotspot::ShapeOf(const TQZRVHotspot* AHotspot) const
{
    // QHash::value gives nullptr for a hotspot that has no shape.
    return FShapes.value(AHotspot);
}

void TFrmInsertHotspot::showEvent(QShowEvent* AEvent)
{
    // The saved position is restored once, on the first show triggered by the program; the panel
    // is refreshed on every show.
    if (!AEvent->spontaneous() && !FPositioned) {
        FPositioned = true;
        RestoreFormPosition(this);
    }
    TQZObjectDialogForm::showEvent(AEvent);
    DisplayHotspotProperties();
}

void TFrmInsertHotspot::done(int AResult)
{
    // OK is refused while ValidateHotspots fails, so the dialog stays open; other results close it
    // at once, and the position is saved either way.
    if (AResult == QDialog::Accepted && !ValidateHotspots())
        return;
    SaveFormPosition(this);
    TQZObjectDialogForm::done(AResult);
}

bool TFrmInsertHotspot::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Delete on the focused sizer removes the selected hotspots, and the key is consumed.
    if (AWatched == ControlSizer && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        DeleteHotspots();
        return true;
    }
    // Each wheel event scrolls by the system's wheel line count in single steps, whatever its
    // delta: with three lines, one notch moves three steps. Shift scrolls sideways, and a vertical
    // delta of 0 counts as downward.
    if (AWatched == scPreview->viewport() && AEvent->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(AEvent);
        QScrollBar* bar = wheel->modifiers() & Qt::ShiftModifier ? scPreview->horizontalScrollBar()
                                                                 : scPreview->verticalScrollBar();
        const QScrollBar::SliderAction step = wheel->angleDelta().y() > 0
                                                  ? QAbstractSlider::SliderSingleStepSub
                                                  : QAbstractSlider::SliderSingleStepAdd;
        for (int line = 0; line < QApplication::wheelScrollLines(); ++line)
            bar->triggerAction(step);
        // Returning true keeps the scroll area from scrolling the same event again.
        return true;
    }
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}
