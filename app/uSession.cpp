/*
 * Hosts a comparison session: a toolbar, a header with one panel per side, the compare tree and a
 * preview pane that holds a generic and a topic editor. The widget owns the session model FModel,
 * and the tree view shows FModel's own tree model. FModel's callbacks reach back into the widget
 * to beep, to resolve TOC conflicts in a TFrmRereadSync dialog, and to reinitialise the editors
 * when the sides change. User actions from the toolbar, the tree and the editors go into FModel.
 * UpdateControls then refreshes buttons and header marks from each side's store. Many handlers
 * check IsUpdating, so that changing widths, scroll position or selection from code does not run
 * them again.
 */
#include "app/uSession.h"

#include "app/CompareTreeDelegate.h"
#include "app/uMain.h"
#include "app/uRereadSync.h"
#include "controls/TQZCaptionLabel.h"
#include "core/QZHooks.h"
#include "editor/generic/uGenericEditor.h"
#include "editor/topic/QZItemHint.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/CompareTreeModel.h"
#include "session/QZSessionNode.h"
#include "session/QZStoreHandle.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZUserRegSettings.h"
#include "shell/uDM.h"

#include <QApplication>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Glyphs of the toolbar in the data module's small image lists.
enum TToolbarImage
{
    // The glyphs are consecutive entries in the image lists, counted up from this first index.
    tiOpen = 6,
    tiSave,
    tiSaveAll,
    tiRefresh,
    tiClose,
    tiCloseAll,
    tiEditor,
    tiDeepL,
    tiReport,
    tiSwap,
    tiSync,
    tiCopyLeft,
    tiCopyRight,
    tiCopyNone,
    tiTranslate
};

// Above this screen resolution the toolbar takes the large images.
constexpr int kLargeImagesDPI = 120;

QFrame* bevel(QWidget* AParent)
{
    auto* line = new QFrame(AParent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The preview block that makes the hint window show the topic of a TOC item or topic file.
QString PreviewBlock(const TTreeData& AData, int ASide)
{
    if (!UserSettings || !UserSettings->EditorShowTopicPreview)
        return QString();
    if (const TQZTopicRef* item =
            AData.NodeType == ntTocItem ? AData.DataInfoAs<TQZTopicRef>(ASide) : nullptr)
        return PreviewBlockText(QString(), item->HRef(), item->Anchor());
    const TQZTopicInfoCacheEntry* topic =
        AData.NodeType == ntTopicFile ? AData.DataInfoAs<TQZTopicInfoCacheEntry>(ASide) : nullptr;
    return topic ? PreviewBlockText(QString(), topic->TopicName(), QString()) : QString();
}

// Auto-filling the background is needed for the Window colour to be painted. The label starts
// hidden, and UpdateControls shows it when its state applies.
QLabel* markLabel(QWidget* AParent, const QString& AText, const QString& AHint, const QColor& AColor)
{
    auto* label = new QLabel(AText, AParent);
    label->setToolTip(AHint);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, AColor);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->hide();
    return label;
}

} // namespace

TFrmSession::TFrmSession(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrmSession"));
    FModel.Owner = this;
    // The beep is plain QApplication::beep and does not depend on this widget.
    FModel.OnBeep = [] {
        QApplication::beep();
    };
    // The model's conflict step asks for a resolution through the modal dialog, and the dialog's
    // OK result becomes the step's answer.
    FModel.ConflictStep.OnResolve = [this](TTocConflicts& AConflicts) {
        return TFrmRereadSync::Execute(this, AConflicts);
    };
    // The editors are set up again only when the stores behind the sides changed. The controls are
    // refreshed in every case.
    FModel.OnSidesChanged = [this](bool AStoresChanged) {
        if (AStoresChanged)
            InitEditors();
        UpdateControls(true, true);
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The parts must exist before their commands are connected, and Loaded runs last because it
    // touches the tree, the toolbar and the popup actions.
    CreateToolbar();
    CreateHeader();
    CreateTree();
    CreatePreview();
    CreateTreeMenu();
    ConnectEntryCommands();
    ConnectSideCommands();
    layout->addWidget(tbSession);
    layout->addWidget(pnlHeader);
    layout->addWidget(splitBottom, 1);
    Loaded();
}

TFrmSession::~TFrmSession() = default;

void TFrmSession::Loaded()
{
    // IsUpdating makes the header's sectionResized handler skip the width changes below, so they
    // are not treated as user resizes.
    SetIsUpdating(true);
    const std::array<int, 6> widths = {250, 80, 130, 80, 22, 40};
    for (int column = 0; column < TCompareTreeModel::kColumnCount; ++column) {
        // Columns repeat in groups of six. Example: column 7 has place 1, so it uses
        // DefaultColWidths[0] if that is above zero, and otherwise the larger of the scaled 80 and
        // ContentWidth(1).
        const int place = column % 6;
        const int remembered = place >= 1 && place <= 3 ? DefaultColWidths[size_t(place - 1)] : 0;
        const int design = ScaleSizeToScreen(widths[size_t(place)]);
        treeCompare->setColumnWidth(column, remembered > 0             ? remembered
                                            : place >= 1 && place <= 3 ? std::max(design, ContentWidth(place))
                                                                       : design);
    }
    SetTreeSessionSortable(
        TSessionOptions::FromBits(quint32(DefaultSessionOptions)).Contains(coColumnsSortable));
    // ToolButton always sets the icon size to 16, so on high-DPI screens the buttons are enlarged
    // here to match the 32-pixel images.
    if (ScreenPixelsPerInch() > kLargeImagesDPI) {
        for (QToolButton* button : tbSession->findChildren<QToolButton*>())
            button->setIconSize(QSize(32, 32));
    }
    // The text after the tab is shown by QMenu as the item's shortcut column.
    popCopyLeft->setText(popCopyLeft->text() + QStringLiteral("\tCtrl+Shift+Left"));
    popCopyRight->setText(popCopyRight->text() + QStringLiteral("\tCtrl+Shift+Right"));
    popDelete->setText(popDelete->text() + QStringLiteral("\tDel"));
    popTranslateFlag->setText(popTranslateFlag->text() + QStringLiteral("\tCtrl+Shift+T"));
    ApplyUserSettings();
    SetIsUpdating(false);
}

// Buttons are added to the toolbar layout in the order this is called, so the order of calls in
// CreateToolbar is the order on screen. Without the data module the button gets no icon.
QToolButton* TFrmSession::ToolButton(const QString& ACaption, const QString& AHint, int AImage)
{
    auto* button = new QToolButton(tbSession);
    button->setText(ACaption);
    button->setToolTip(AHint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (DM) {
        const TCustomImageList& images =
            ScreenPixelsPerInch() > kLargeImagesDPI ? DM->cxSmallImages32 : DM->cxSmallImages16;
        button->setIcon(QIcon(QPixmap::fromImage(images.Image(AImage))));
    }
    button->setIconSize(QSize(16, 16));
    tbSession->layout()->addWidget(button);
    return button;
}

void TFrmSession::CreateToolbar()
{
    tbSession = new QWidget(this);
    tbSession->setObjectName(QStringLiteral("tbSession"));
    tbSession->setFixedHeight(ScaleSizeToScreen(41));
    auto* layout = new QHBoxLayout(tbSession);
    layout->setContentsMargins(ScaleSizeToScreen(4), 0, ScaleSizeToScreen(4), 0);
    layout->setSpacing(ScaleSizeToScreen(2));
    const auto separate = [this, layout] {
        layout->addWidget(bevel(tbSession));
    };
    btnOpenLeft = ToolButton(QStringLiteral("Open"), QStringLiteral("Open project"), tiOpen);
    btnSaveLeft = ToolButton(QStringLiteral("Save"), QStringLiteral("Save project"), tiSave);
    btnRefreshLeft = ToolButton(QStringLiteral("Refresh"), QStringLiteral("Refresh project"), tiRefresh);
    btnCloseLeft = ToolButton(QStringLiteral("Close"), QStringLiteral("Close project"), tiClose);
    separate();
    btnSaveAll = ToolButton(QStringLiteral("Save All"), QStringLiteral("Save all projects"), tiSaveAll);
    btnCloseAll = ToolButton(QStringLiteral("Close All"), QStringLiteral("Close session"), tiCloseAll);
    separate();
    btnPreview =
        ToolButton(QStringLiteral("Editor"), QStringLiteral("Show or hide preview/editor"), tiEditor);
    btnToggleDeepL =
        ToolButton(QStringLiteral("DeepL"), QStringLiteral("Show or hide DeepL plugin"), tiDeepL);
    btnReport = ToolButton(QStringLiteral("Report"), QStringLiteral("Show or hide report window"), tiReport);
    separate();
    btnSwap = ToolButton(QStringLiteral("Swap"), QStringLiteral("Swap sides"), tiSwap);
    btnCopy = ToolButton(QStringLiteral("Copy"), QStringLiteral("Copy from one pane to another"), tiCopyNone);
    btnSync = ToolButton(QStringLiteral("Sync"), QStringLiteral("Synchronize projects"), tiSync);
    btnTranslate = ToolButton(QStringLiteral("Translate"),
                              QStringLiteral("Bulk translate one or more entries"), tiTranslate);
    // The stretch pushes the right-side Open, Save, Refresh and Close buttons to the far end of
    // the toolbar.
    layout->addStretch(1);
    btnOpenRight = ToolButton(QStringLiteral("Open"), QStringLiteral("Open project"), tiOpen);
    btnSaveRight = ToolButton(QStringLiteral("Save"), QStringLiteral("Save project"), tiSave);
    btnRefreshRight = ToolButton(QStringLiteral("Refresh"), QStringLiteral("Refresh project"), tiRefresh);
    btnCloseRight = ToolButton(QStringLiteral("Close"), QStringLiteral("Close project"), tiClose);
    // The per-side Open and Close buttons are built and connected but stay hidden.
    for (QToolButton* hidden : {btnOpenLeft, btnOpenRight, btnCloseLeft, btnCloseRight})
        hidden->hide();

    // The lambdas pass on the clicked button, so one handler can tell the left side, the right
    // side and all sides apart.
    for (QToolButton* button : {btnSaveLeft, btnSaveRight, btnSaveAll})
        connect(button, &QToolButton::clicked, this, [this, button] { btnSaveClick(button); });
    for (QToolButton* button : {btnRefreshLeft, btnRefreshRight})
        connect(button, &QToolButton::clicked, this, [this, button] { btnRefreshClick(button); });
    for (QToolButton* button : {btnCloseLeft, btnCloseRight})
        connect(button, &QToolButton::clicked, this, [this, button] { btnCloseClick(button); });
    for (QToolButton* button : {btnOpenLeft, btnOpenRight})
        connect(button, &QToolButton::clicked, this, [this, button] { btnOpenOneSideClick(button); });
    connect(btnCloseAll, &QToolButton::clicked, this, &TFrmSession::btnCloseAllClick);
    connect(btnTranslate, &QToolButton::clicked, this, &TFrmSession::btnTranslateClick);
    // These buttons only trigger the main window's actions. While the session is updating, clicks
    // are ignored.
    connect(btnPreview, &QToolButton::clicked, this, [this] {
        if (TFrmMain* main = MainForm(); main && !IsUpdating())
            main->ActionNamed(QStringLiteral("actToggleSessionPreview"))->trigger();
    });
    connect(btnToggleDeepL, &QToolButton::clicked, this, [this] {
        if (TFrmMain* main = MainForm(); main && !IsUpdating())
            main->ActionNamed(QStringLiteral("actTogglePlugin"))->trigger();
    });
    // The report button flips the report panel's current visibility.
    connect(btnReport, &QToolButton::clicked, this, [this] {
        if (TFrmMain* main = MainForm())
            main->ShowReport(!main->PanelShown(TFrmMain::mpReport));
    });
}

void TFrmSession::CreateHeader()
{
    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setFixedHeight(ScaleSizeToScreen(21));
    auto* layout = new QHBoxLayout(pnlHeader);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int side = 0; side < TSessionModel::kSides; ++side) {
        QWidget* panel = pnlHeaderSide[size_t(side)] = new QWidget(pnlHeader);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(ScaleSizeToScreen(2), 0, ScaleSizeToScreen(2), 0);
        row->setSpacing(ScaleSizeToScreen(3));
        QPushButton* language = btnLang[size_t(side)] = new QPushButton(panel);
        QFont bold = language->font();
        bold.setBold(true);
        language->setFont(bold);
        language->setFlat(true);
        language->setEnabled(false);
        row->addWidget(language);
        lbReadOnly[size_t(side)] = markLabel(panel, QStringLiteral(" READ "),
                                             QStringLiteral("Project is read-only"), QColor(255, 187, 187));
        row->addWidget(lbReadOnly[size_t(side)]);
        lbModified[size_t(side)] = markLabel(panel, QStringLiteral(" MOD "),
                                             QStringLiteral("Project has been modified"), QColor(Qt::yellow));
        row->addWidget(lbModified[size_t(side)]);
        auto* file = new TQZCaptionLabel(panel);
        file->SetAutoSize(false);
        file->SetEllipsisPosition(epPathEllipsis);
        file->SetShowAccelChar(false);
        lbSourcefile[size_t(side)] = file;
        row->addWidget(file, 1);
        layout->addWidget(panel);
        // A divider follows only sides 0 and 1. The third panel and the second divider stay hidden
        // until SetColumnCount switches to three columns.
        if (side < 2) {
            QLabel*& divider = side == 0 ? lbDivider1 : lbDivider2;
            divider = new QLabel(pnlHeader);
            layout->addWidget(divider);
        }
    }
    layout->addStretch(1);
    // The columns below place the panels (UpdateColumns).
    layout->setEnabled(false);
    lbDivider2->hide();
    pnlHeaderSide[2]->hide();
}

void TFrmSession::CreateTree()
{
    splitBottom = new QSplitter(Qt::Vertical, this);
    splitBottom->setObjectName(QStringLiteral("splitBottom"));
    splitBottom->setChildrenCollapsible(false);
    treeCompare = new QTreeView(splitBottom);
    treeCompare->setObjectName(QStringLiteral("treeCompare"));
    // The session owns the model. What the view reports reaches the window only while the
    // model lives: it goes with the session, before the view.
    FTreeModel = &FModel.TreeModel();
    FTreeModel->Glyphs = DM ? &DM->treeImages : nullptr;
    FTreeModel->HintPreview = [this](const TTreeData& AData, int ASide) {
        return PreviewBlock(AData, ASide);
    };
    // A reset forgets what the view showed; the window keeps it across (saved before the
    // selection hears of the reset, restored after the view has reset).
    connect(FTreeModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { SaveViewState(); });
    treeCompare->setModel(FTreeModel);
    connect(FTreeModel, &QAbstractItemModel::modelReset, this, [this] { RestoreViewState(); });
    treeCompare->setItemDelegate(new TCompareTreeDelegate(*this, *FTreeModel, treeCompare));
    treeCompare->setIndentation(0);
    treeCompare->setRootIsDecorated(false);
    treeCompare->setUniformRowHeights(false);
    treeCompare->setAllColumnsShowFocus(true);
    treeCompare->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeCompare->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeCompare->setDragEnabled(true);
    treeCompare->setAcceptDrops(true);
    treeCompare->setDragDropMode(QAbstractItemView::DragDrop);
    treeCompare->setContextMenuPolicy(Qt::CustomContextMenu);
    treeCompare->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Using the model as the connection's context object ties every connection below to the
    // model's lifetime.
    connect(treeCompare->horizontalScrollBar(), &QScrollBar::valueChanged, FTreeModel, [this] {
        if (!IsUpdating())
            UpdateColumns();
    });
    // Key presses and drag-and-drop go through eventFilter, which needs both the view and its
    // viewport.
    treeCompare->installEventFilter(this);
    treeCompare->viewport()->installEventFilter(this);
    QPalette palette = treeCompare->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Highlight, QColor(0, 101, 183));
    treeCompare->setPalette(palette);
    QHeaderView* header = treeCompare->header();
    header->setFixedHeight(ScaleSizeToScreen(18));
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSortIndicatorShown(true);
    // A sort column of -1 shows no sort indicator until a header is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setMinimumSectionSize(ScaleSizeToScreen(16));
    header->setSectionResizeMode(QHeaderView::Interactive);
    connect(header, &QHeaderView::sectionClicked, FTreeModel,
            [this](int AColumn) { treeCompareHeaderClick(AColumn); });
    connect(header, &QHeaderView::sectionResized, FTreeModel, [this](int AColumn, int, int) {
        if (!IsUpdating())
            treeCompareColumnResize(AColumn);
    });
    // This is a single-shot timer with a 700 ms delay by default. SetColumnResizeDelay changes the
    // delay.
    ColumnResizeTimer.setSingleShot(true);
    ColumnResizeTimer.setInterval(700);
    connect(&ColumnResizeTimer, &QTimer::timeout, this, &TFrmSession::ColumnResizeTimerTimer);
    connect(treeCompare->selectionModel(), &QItemSelectionModel::currentChanged, FTreeModel,
            [this] { FocusChanged(); });
    connect(treeCompare, &QTreeView::clicked, FTreeModel, [this](const QModelIndex& AIndex) {
        treeCompareColumnClick(AIndex.column(), QApplication::keyboardModifiers());
    });
    // The node's Expanded flag follows the view, so the tree keeps the expansion that the user
    // set.
    connect(treeCompare, &QTreeView::expanded, FTreeModel, [this](const QModelIndex& AIndex) {
        if (TCompareNode* node = FTreeModel->Node(AIndex))
            node->Expanded = true;
    });
    connect(treeCompare, &QTreeView::collapsed, FTreeModel, [this](const QModelIndex& AIndex) {
        if (TCompareNode* node = FTreeModel->Node(AIndex))
            node->Expanded = false;
    });
    connect(treeCompare, &QWidget::customContextMenuRequested, FTreeModel, [this](const QPoint& APosition) {
        const QModelIndex index = treeCompare->indexAt(APosition);
        // A right click selects the row under the mouse unless it belongs to the selection.
        if (index.isValid() && !treeCompare->selectionModel()->isSelected(index))
            treeCompare->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
        else if (index.isValid())
            treeCompare->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        // The menu's actions are updated for the current selection just before it appears.
        UpdateSessionActions(popTree);
        popTree->popup(treeCompare->viewport()->mapToGlobal(APosition));
    });
    splitBottom->addWidget(treeCompare);
}

void TFrmSession::CreatePreview()
{
    pnlPreview = new QWidget(splitBottom);
    pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    auto* layout = new QVBoxLayout(pnlPreview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTogglePreview = new QWidget(pnlPreview);
    pnlTogglePreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bar = new QHBoxLayout(pnlTogglePreview);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    btnTogglePreview = new QToolButton(pnlTogglePreview);
    btnTogglePreview->setAutoRaise(true);
    btnTogglePreview->setToolTip(QStringLiteral("Toggle Preview"));
    bar->addWidget(btnTogglePreview);
    layout->addWidget(pnlTogglePreview);
    connect(btnTogglePreview, &QToolButton::clicked, this, &TFrmSession::btnTogglePreviewClick);
    splitBottom->addWidget(pnlPreview);
    // Extra height goes to the tree, and the preview keeps its own size.
    splitBottom->setStretchFactor(0, 1);
    splitBottom->setStretchFactor(1, 0);
    // The preview height is remembered only while the preview is open, because a closed preview
    // has only the height of its bar.
    connect(splitBottom, &QSplitter::splitterMoved, this, [this] {
        if (FPreviewVisible)
            DefaultPreviewHeight = pnlPreview->height();
    });
}

TFrmMain* TFrmSession::MainForm() const
{
    // This returns null when the session is not inside a TFrmMain window, and callers check for
    // that.
    return qobject_cast<TFrmMain*>(window());
}

void TFrmSession::SetColumnCount(int Value)
{
    // Setting the same count again does nothing and keeps the existing editors.
    if (Value == ColumnCount())
        return;
    // Both editors are built for a fixed column count, so they are destroyed here and created
    // again for the new count after the model has changed.
    delete FGenericEditor;
    delete FTopicEditor;
    FModel.SetColumnCount(Value);
    const bool three = Value == 3;
    lbDivider2->setVisible(three);
    pnlHeaderSide[2]->setVisible(three);
    // Columns from 11 onward belong to the third side and are shown only with three columns.
    for (int column = 11; column < TCompareTreeModel::kColumnCount; ++column)
        treeCompare->setColumnHidden(column, !three);
    FGenericEditor = new TFrmGenericEditor(pnlPreview, Value);
    FTopicEditor = new TFrmTopicEditor(pnlPreview, Value);
    FTopicEditor->ApplyUserSettings();
    FTopicEditor->hide();
    auto* layout = static_cast<QVBoxLayout*>(pnlPreview->layout());
    layout->addWidget(FGenericEditor, 1);
    layout->addWidget(FTopicEditor, 1);
}

bool TFrmSession::OpenProject(int ASide, const QString& AFilename, bool AReadOnly)
{
    return FModel.OpenProject(ASide, AFilename, AReadOnly);
}

void TFrmSession::UpdateSide(int ASide)
{
    // A side with no store is skipped. Otherwise the model updates the side, the last focused node
    // is reset to 0, and the focused node's data is loaded again for that side.
    if (!GetDAL(ASide))
        return;
    FModel.UpdateSide(ASide);
    FLastNodeFocused = 0;
    LoadTreeData(FocusedNode(), ASide);
}

void TFrmSession::InitEditors()
{
    // Both editors get all three stores, and a side without a project gets null.
    const std::array<TQZDataAbstractionLayer*, 3> stores = {GetDAL(0), GetDAL(1), GetDAL(2)};
    if (FGenericEditor)
        FGenericEditor->Init(stores, this);
    if (FTopicEditor)
        FTopicEditor->Init(stores, this);
    FLastNodeFocused = 0;
}

void TFrmSession::UpdateControls(bool StructureChanged, bool SelectionChanged)
{
    if (SelectionChanged) {
        UpdateCopyButton();
        btnTranslate->setEnabled(CanBulkTranslate());
    }
    if (!StructureChanged)
        return;
    // Each side shows its MOD and READ marks, its language code in upper case, and its file name
    // from its own store. A side without a store gets empty text and a disabled language button.
    for (int side = 0; side < TSessionModel::kSides; ++side) {
        TQZDataAbstractionLayer* store = GetDAL(side);
        const size_t index = size_t(side);
        lbModified[index]->setVisible(store && store->ProjectDirty());
        lbReadOnly[index]->setVisible(store && !store->ProjectCanModify());
        btnLang[index]->setEnabled(store != nullptr);
        btnLang[index]->setText(
            store ? store->Project()
                        .GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("LCID"), QString())
                        .toUpper()
                  : QString());
        lbSourcefile[index]->setText(store ? store->ProjectName() : QString());
        lbSourcefile[index]->setToolTip(lbSourcefile[index]->text());
    }
    const auto dirty = [this](int ASide) {
        return GetDAL(ASide) && GetDAL(ASide)->ProjectDirty();
    };
    // Saving and refreshing follow FModel's LeftSide and RightSide rather than fixed side numbers.
    btnSaveLeft->setEnabled(dirty(FModel.LeftSide()));
    btnSaveRight->setEnabled(dirty(FModel.RightSide()));
    btnSaveAll->setEnabled(btnSaveLeft->isEnabled() || btnSaveRight->isEnabled());
    for (QToolButton* left : {btnRefreshLeft, btnCloseLeft})
        left->setEnabled(GetDAL(FModel.LeftSide()) != nullptr);
    for (QToolButton* right : {btnRefreshRight, btnCloseRight})
        right->setEnabled(GetDAL(FModel.RightSide()) != nullptr);
    btnCloseAll->setEnabled(btnCloseLeft->isEnabled() || btnCloseRight->isEnabled());
    // Sync changes the translation only; without one it could do nothing.
    btnSync->setEnabled(ColumnCount() > 1 && FModel.CanModify(FModel.RightSide()));
    TFrmMain* main = MainForm();
    btnReport->setEnabled(main && main->ReportOwner() == this);
    // The main window's save follows the modified state of the sides.
    if (main)
        main->UpdateMainControls();
}

// "Copy" points from the current side to its neighbour: leftwards from the last side,
// rightwards from any other; it needs a focused entry and a target that can be changed.
void TFrmSession::UpdateCopyButton()
{
    const bool focused = FocusedNode() != nullptr;
    const int side = CurrentSide();
    const int direction = side == ColumnCount() - 1 ? -1 : 1;
    const int image = !focused ? tiCopyNone : direction < 0 ? tiCopyLeft : tiCopyRight;
    btnCopy->setProperty("Tag", focused ? direction : 0);
    btnCopy->setProperty("ImageIndex", image);
    if (DM) {
        const TCustomImageList& images =
            ScreenPixelsPerInch() > kLargeImagesDPI ? DM->cxSmallImages32 : DM->cxSmallImages16;
        btnCopy->setIcon(QIcon(QPixmap::fromImage(images.Image(image))));
    }
    // The target side must be one that can be modified.
    btnCopy->setEnabled(focused && FModel.CanModify(side + direction));
}

void TFrmSession::ApplyUserSettings()
{
    FTreeModel->ShowHints = UserSettings && UserSettings->ApplicationShowHintExplorer;
    if (FTopicEditor)
        FTopicEditor->ApplyUserSettings();
}

TQZStoreHandle* TFrmSession::HintStore(int ASide)
{
    // One handle is cached per side and recreated whenever the side's store changes. The handle is
    // dropped when the side has no store.
    std::unique_ptr<TQZStoreHandle>& handle = FHintStores[size_t(ASide)];
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        handle.reset();
    else if (!handle || handle->Store() != store)
        handle = std::make_unique<TQZStoreHandle>(store);
    return handle.get();
}

TQZRichView* TFrmSession::HintSource(int ASide) const
{
    // There is no source for a side beyond the topic editor's column count, or when no topic
    // editor exists.
    if (!FTopicEditor || ASide >= FTopicEditor->ColumnCount())
        return nullptr;
    const TframeTopicEdit* frame = FTopicEditor->EditorFromSide(ASide);
    return frame ? frame->TEXT : nullptr;
}

void TFrmSession::SelectAll()
{
    DoShowMessage(this, 0, QStringLiteral("select all"));
}

bool TFrmSession::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // A key that treeCompareKeyDown handles is consumed, so the view does not process it again.
    if (AWatched == treeCompare && AEvent->type() == QEvent::KeyPress &&
        treeCompareKeyDown(*static_cast<QKeyEvent*>(AEvent)))
        return true;
    // A scroll bar coming or going changes the room of the name columns.
    if (AWatched == treeCompare->viewport() && AEvent->type() == QEvent::Resize && !IsUpdating())
        UpdateColumns();
    if (AWatched == treeCompare->viewport() &&
        (AEvent->type() == QEvent::DragEnter || AEvent->type() == QEvent::DragMove)) {
        // Drag enter and drag move are accepted or refused by treeCompareDragOver. The view's own
        // drag handling never sees them.
        auto* drag = static_cast<QDropEvent*>(AEvent);
        drag->setAccepted(treeCompareDragOver(drag->position().toPoint(), drag->source()));
        return true;
    }
    if (AWatched == treeCompare->viewport() && AEvent->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(AEvent);
        if (treeCompareDragOver(drop->position().toPoint(), drop->source()))
            treeCompareDragDrop(drop->position().toPoint());
        // The drop is accepted with IgnoreAction, so a dragging item view does not treat it as a
        // move and removes nothing at the source.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TFrmSession::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // The remembered preview state is applied only on the first show, because ShowPreview sizes
    // the panes from the splitter's height.
    if (FFirstShow) {
        FFirstShow = false;
        ShowPreview(DefaultPreviewVisible, DefaultPreviewHeight);
    }
    UpdateColumns();
}

void TFrmSession::ShowPreview(bool Visible, int PreviewHeight)
{
    const int barHeight = btnTogglePreview->sizeHint().height();
    const int total = splitBottom->height();
    if (Visible) {
        // A height at or below the bar falls back to 30% of the splitter. The result is then
        // capped to leave the tree a scaled 100 pixels. Example: a total of 1000, a bar of 20 and
        // no remembered height give 300, so the sizes are {700, 300}.
        int height = PreviewHeight != 0 ? PreviewHeight : FPreviewHeight;
        if (height <= barHeight)
            height = total * 3 / 10;
        height = std::min(height, std::max(total - ScaleSizeToScreen(100), barHeight));
        // The editors' height caps are lifted before setSizes. Otherwise the height cap of 0 set
        // when the preview was closed would keep them from growing.
        for (QWidget* editor : Editors()) {
            if (editor)
                editor->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        pnlPreview->setMaximumHeight(QWIDGETSIZE_MAX);
        splitBottom->setSizes({std::max(total - height, 1), height});
        btnTogglePreview->setText(QStringLiteral("▼"));
        DefaultPreviewHeight = height;
    } else {
        // The current height is kept in FPreviewHeight, so reopening without an explicit height
        // brings back the same size.
        FPreviewHeight = PreviewHeight != 0 ? PreviewHeight : pnlPreview->height();
        pnlPreview->setMaximumHeight(barHeight);
        btnTogglePreview->setText(QStringLiteral("▲ Editor"));
        DefaultPreviewHeight = FPreviewHeight;
    }
    // Handle 1 is the one between the tree and the preview. It is disabled while the preview is
    // closed, so the user cannot drag the closed panel open.
    splitBottom->handle(1)->setEnabled(Visible);
    for (QWidget* editor : Editors()) {
        if (editor && !Visible)
            editor->setMaximumHeight(0);
    }
    DefaultPreviewVisible = Visible;
    FPreviewVisible = Visible;
}

void TFrmSession::btnTogglePreviewClick()
{
    ShowPreview(!FPreviewVisible, 0);
    if (OnPreviewToggled)
        OnPreviewToggled(this);
}

std::array<QWidget*, 2> TFrmSession::Editors() const
{
    return {FGenericEditor, FTopicEditor};
}

TTreeData* TFrmSession::NodeData(TNodeHandle ANode)
{
    TCompareNode* node = FModel.Tree().Node(ANode);
    // While updating, this returns null so that editors and the delegate do not use nodes that are
    // in the middle of a rebuild.
    return node && !IsUpdating() ? &node->Data : nullptr;
}

void TFrmSession::OnModify(int ASide)
{
    if (TQZDataAbstractionLayer* store = GetDAL(ASide))
        store->ProjectModify(true);
    UpdateControls(true, true);
    if (const TCompareNode* focused = FocusedNode()) {
        // The focused node's Modified flag is copied to each ancestor up to, but not including,
        // the root.
        for (TCompareNode* node = focused->Parent(); node && node->Parent(); node = node->Parent())
            node->Data.Modified = focused->Data.Modified;
    }
    treeCompare->viewport()->update();
}

void TFrmSession::OnEditorEnter(int ASide)
{
    SetCurrentSide(ASide);
}

void TFrmSession::OnEditorSave(TNodeHandle ANode, int ASide, const QStringList& AValues)
{
    const TCompareNode* node = FModel.Tree().Node(ANode);
    // Anything other than a topic file goes through the generic save, which also ends in
    // TreeSaveTopic. A topic file, or a handle with no node, goes straight to TreeSaveTopic.
    if (node && node->Data.NodeType != ntTopicFile)
        TreeSaveGenericData(ANode, ASide, AValues);
    else
        TreeSaveTopic(ANode, ASide);
}

void TFrmSession::TreeSaveGenericData(TNodeHandle ANode, int ASide, const QStringList& AValues)
{
    TCompareNode* node = FModel.Tree().Node(ANode);
    if (!node)
        return;
    FModel.DoSaveGenericSide(node, ASide, AValues);
    // Saving a path item changes the path structure, so that side's path items are loaded again
    // and the comparison is run again.
    if (node->Data.NodeType == ntPathItem) {
        FModel.LoadTree(GetDAL(ASide), ASide, TNodeTypes{ntPathItem});
        FModel.DoCompareTree(nullptr);
    }
    TreeSaveTopic(ANode, ASide);
}

void TFrmSession::TreeSaveTopic(TNodeHandle ANode, int ASide)
{
    TCompareNode* node = FModel.Tree().Node(ANode);
    // The translate flag is changed only when the session's options include
    // coRemoveTranslateOnEdit. The controls are refreshed in any case.
    if (node && FSessionNode &&
        TSessionOptions::FromBits(quint32(FSessionNode->Options)).Contains(coRemoveTranslateOnEdit))
        FModel.SetTranslateFlag(true, false, ASide, TNodeTypes{node->Data.NodeType}, node, false);
    UpdateControls(true, true);
}

QList<QAction*> TFrmSession::TreeMenuActions() const
{
    return popTree->actions();
}

void TFrmSession::SaveAll()
{
    btnSaveClick(btnSaveAll);
}

QString TFrmSession::SideLanguage(int ASide) const
{
    return btnLang[size_t(ASide)]->text();
}

bool TFrmSession::CanChangeLanguage(int ASide) const
{
    return btnLang[size_t(ASide)]->isEnabled();
}

QString TFrmSession::SideFileName(int ASide) const
{
    return lbSourcefile[size_t(ASide)]->text();
}

bool TFrmSession::MarkedModified(int ASide) const
{
    // isVisibleTo(this) reports the mark's own state even while the session widget itself is
    // hidden.
    return lbModified[size_t(ASide)]->isVisibleTo(this);
}

bool TFrmSession::MarkedReadOnly(int ASide) const
{
    return lbReadOnly[size_t(ASide)]->isVisibleTo(this);
}

QAbstractButton* TFrmSession::Button(TToolbarButton AButton) const
{
    // The index is the TToolbarButton value, so the order of this array must match that enum's
    // order.
    const std::array<QAbstractButton*, 13> buttons = {
        btnSaveLeft, btnSaveRight, btnSaveAll, btnRefreshLeft, btnRefreshRight, btnCloseLeft, btnCloseRight,
        btnCloseAll, btnPreview,   btnSwap,    btnCopy,        btnSync,         btnTranslate};
    return buttons[size_t(AButton)];
}

bool TFrmSession::ButtonEnabled(TToolbarButton AButton) const
{
    return Button(AButton)->isEnabled();
}

void TFrmSession::ClickButton(TToolbarButton AButton)
{
    Button(AButton)->click();
}

int TFrmSession::CopyDirection() const
{
    // This returns -1 for left, 1 for right and 0 when there is nothing to copy, as set by
    // UpdateCopyButton.
    return btnCopy->property("Tag").toInt();
}

int TFrmSession::CopyImageIndex() const
{
    return btnCopy->property("ImageIndex").toInt();
}

QString TFrmSession::TranslateFlagText() const
{
    return popTranslateFlag->text();
}

void TFrmSession::SetColumnResizeDelay(int AMilliseconds)
{
    ColumnResizeTimer.setInterval(AMilliseconds);
}
