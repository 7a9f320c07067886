/*
 * Hosts one editing column per compared side. Each column is a TframeTopicEdit whose edit and
 * option panels are moved onto the form's two pages and placed side by side by SetColumnWidth,
 * with a diff bar between the first two columns. WireFrame routes the events of every view and
 * field to form methods, and the event filter turns focus changes into the current view, the
 * current store and the toolbar's enabled state. Init binds each column to a store by its Column
 * index, and ApplyUserSettings pushes zoom, symbols and grid settings into all views. Scrolling
 * one view scrolls the views of the same name in the other columns.
 */
#include "editor/topic/uTopicEditor.h"

#include "controls/FormLoaded.h"
#include "controls/TQZStyleComboBox.h"
#include "controls/tabs/TQZTBXPageControl.h"
#include "controls/tabs/TQZTBXTabSheet.h"
#include "controls/trees/TQZEditTree.h"
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Rounding.h"
#include "core/delphi/TryFinally.h"
#include "editor/bridge/QZCommEditorsHelper.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "gfx/ScreenDPI.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVStyle.h"
#include "session/QZStoreHandle.h"
#include "session/SessionContext.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZLinkVerification.h"
#include "shell/QZProjectPictures.h"
#include "shell/QZUserRegSettings.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Interval in milliseconds of the single-shot timer that runs CompareTimerTimer.
constexpr int kCompareDelay = 400;
// Background that DrawStyleText gives to variable items.
const QColor kVariableShade(224, 232, 240);

// Links shown with their own colour and validity: topic, internet, file and figure links,
// scripts, macros and toggles.
bool IsDrawnLink(TQZObjectType AType)
{
    // Relies on the declaration order of TQZObjectType: every type up to otWinhelpMacro counts.
    return AType <= otWinhelpMacro || AType == otToggle;
}

// Links that Ctrl and the mouse follow.
bool IsFollowedLink(TQZObjectType AType)
{
    // Also relies on enum order: types before otHTMLScript count, plus embedded topics.
    return AType < otHTMLScript || AType == otEmbeddedTopic;
}

// The object item or tagged text item under a point, or null.
rv::TCustomRVItemInfo* LinkAt(TQZRichView& AView, QPoint AClient)
{
    rv::TRVItemHit hit;
    if (!AView.GetItemAt(AClient, hit, true) || !hit.Data)
        return nullptr;
    // GetItem returns a const item; the cast lets it be returned as mutable.
    auto& item = const_cast<rv::TCustomRVItemInfo&>(hit.Data->GetItem(hit.ItemNo));
    // Text counts only when it is tagged; untagged text under the point gives null.
    if (TQZLink::IsNonTextLink(item) || (item.IsText() && !item.Tag.isEmpty()))
        return &item;
    return nullptr;
}

} // namespace

// Paints nothing itself, so without OnPaint the bar stays blank.
void TQZDiffBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
}

TFrmTopicEditor::TFrmTopicEditor(QWidget* AOwner, int AColumnCount) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrmTopicEditor"));
    setWindowTitle(QStringLiteral("Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolbar();
    CreatePages();
    CreatePopupMenu();
    layout->addWidget(tbFormat);
    layout->addWidget(pgEditor, 1);
    // The first frame gets a fixed object name and the others get one with their index. Each edit
    // panel goes onto the editor page and each options panel onto the options page, so the frame
    // widget holds neither.
    for (int side = 0; side < AColumnCount; ++side) {
        auto* frame = new TframeTopicEdit(this);
        frame->setObjectName(side == 0 ? QStringLiteral("frameTopicEdit0")
                                       : QStringLiteral("frameTopicEdiDyn%1").arg(side));
        frame->Column = side;
        frame->pnlTopicEdit->setParent(tabEditor);
        frame->pnlOptions->setParent(tabOptions);
        WireFrame(*frame);
        FTopicEditors.push_back(frame);
    }
    // The diff bar was created on the same page before the panels; raising it keeps it above them.
    pbDiff->raise();
    CompareTimer.setInterval(kCompareDelay);
    CompareTimer.setSingleShot(true);
    connect(&CompareTimer, &QTimer::timeout, this, &TFrmTopicEditor::CompareTimerTimer);
    FormLoaded(this);
    pgEditor->SetActivePage(tabEditor);
}

TFrmTopicEditor::~TFrmTopicEditor()
{
    // Clears the helper's last entered control when it belongs to this form, so the helper keeps
    // no pointer into widgets being destroyed. The two views are checked by pointer as well as the
    // frame's children.
    TQZCommEditorsHelper* bridge = TQZCommEditorsHelper::Instance();
    for (TframeTopicEdit* frame : FTopicEditors) {
        for (QObject* control : frame->findChildren<QObject*>()) {
            if (bridge->IsThisTheLastEnteredControl(control))
                bridge->SetLastEnteredControl(nullptr);
        }
        for (TQZRichView* view : {frame->HEADER, frame->TEXT}) {
            if (bridge->IsThisTheLastEnteredControl(view))
                bridge->SetLastEnteredControl(nullptr);
        }
    }
    // Replaces the published CurrentDAL handle with null.
    PublishCurrentDAL(nullptr);
}

void TFrmTopicEditor::CreateToolbar()
{
    tbFormat = new QWidget(this);
    tbFormat->setObjectName(QStringLiteral("tbFormat"));
    auto* bar = new QHBoxLayout(tbFormat);
    bar->setContentsMargins(2, 2, 2, 2);
    cbStyles = new TQZStyleComboBox(tbFormat);
    cbStyles->setObjectName(QStringLiteral("cbStyles"));
    cbStyles->setMinimumWidth(ScaleSizeToScreen(160));
    // activated fires only on a user's choice, not when FillStyleCombos refills the list.
    connect(cbStyles, &QComboBox::activated, this, [this] { cbStylesChange(); });
    cbTableStyles = new QComboBox(tbFormat);
    cbTableStyles->setPlaceholderText(QStringLiteral("Table Styles"));
    cbImageStyles = new QComboBox(tbFormat);
    cbImageStyles->setPlaceholderText(QStringLiteral("Image Styles"));
    btnFormatText = new QPushButton(QStringLiteral("Text Format"), tbFormat);
    btnFormatPara = new QPushButton(QStringLiteral("Paragraph"), tbFormat);
    btnFormatObject = new QPushButton(QStringLiteral("Edit Object"), tbFormat);
    connect(btnFormatText, &QPushButton::clicked, this, [this] { btnFormatTextClick(); });
    connect(btnFormatPara, &QPushButton::clicked, this, [this] { btnFormatParaClick(); });
    for (QWidget* control : std::initializer_list<QWidget*>{cbStyles, cbTableStyles, cbImageStyles,
                                                            btnFormatText, btnFormatPara, btnFormatObject}) {
        bar->addWidget(control);
    }
    bar->addStretch(1);
    connect(btnFormatObject, &QPushButton::clicked, this, [this] { EditObject(); });
    // Formatting stays off until a view is entered. UpdateControls then turns it on for editable
    // views but keeps Edit Object off.
    for (QWidget* control :
         std::initializer_list<QWidget*>{cbStyles, btnFormatText, btnFormatPara, btnFormatObject})
        control->setEnabled(false);
}

void TFrmTopicEditor::CreatePages()
{
    pgEditor = new TQZTBXPageControl(this);
    pgEditor->setObjectName(QStringLiteral("pgEditor"));
    tabEditor = new TQZTBXTabSheet(pgEditor);
    tabEditor->SetCaption(QStringLiteral(" Topic Editor"));
    tabOptions = new TQZTBXTabSheet(pgEditor);
    tabOptions->SetCaption(QStringLiteral(" Topic Options"));
    bvTopLine = new QFrame(tabEditor);
    bvTopLine->setFrameShape(QFrame::HLine);
    bvTopLine->setFixedHeight(1);
    // The filter on the editor page lets eventFilter lay out the columns again when the page is
    // resized.
    tabEditor->installEventFilter(this);
    pbDiff = new TQZDiffBar(tabEditor);
    pbDiff->setObjectName(QStringLiteral("pbDiff"));
    pbDiff->OnPaint = [this](QPainter& APainter) {
        PaintDiff(APainter);
    };
    // The format toolbar is visible only while the editor page is active.
    pgEditor->SetOnChange([this](QObject*) { tbFormat->setVisible(pgEditor->ActivePage() == tabEditor); });
}

void TFrmTopicEditor::WireFrame(TframeTopicEdit& AFrame)
{
    // HEADER and TEXT get the same wiring; each lambda captures its own view, so the handlers know
    // which view fired.
    for (TQZRichView* view : {AFrame.HEADER, AFrame.TEXT}) {
        view->Style().GridColor = rv::RGBColor(128, 128, 128);
        view->Style().GridReadOnlyColor = rv::RGBColor(128, 128, 128);
        view->Style().GridStyle = Qt::DotLine;
        view->Style().GridReadOnlyStyle = Qt::DotLine;
        view->Style().OnDrawStyleText = [this, view](rv::TRVStyle&, const rv::TCustomRVData& AData,
                                                     int AStyleNo, int AItemNo, QPainter& APainter,
                                                     const QRect& ARect, bool ASelected) {
            DrawStyleText(*view, AData, AStyleNo, AItemNo, APainter, ARect, ASelected);
        };
        // The filter on the view catches focus and keys. The filter on its viewport catches mouse
        // moves, and mouse tracking delivers them even with no button pressed, so the Ctrl hand
        // cursor can follow the pointer.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->viewport()->setMouseTracking(true);
        WireRichviewPopup(*view);
        view->Document().OnVerifyLink = [this, view](QObject*, rv::TCustomRVItemInfo* AItem, bool& AValid) {
            RichviewVerifyLink(*view, AItem, AValid);
        };
        view->Document().OnLinkPictureRequest = [this](QObject*, rv::TCustomRVItemInfo* AItem,
                                                       bool& ALoaded) {
            RichviewLinkPictureRequest(AItem, ALoaded);
        };
        // The view asks before it changes, and DoChangeTopic's answer decides whether the change
        // goes ahead.
        connect(view, &rv::EditorControl::Changing, this,
                [this, view](bool& AAllow) { AAllow = DoChangeTopic(view); });
        connect(view, &rv::EditorControl::Changed, this, [this, view] { EditorChange(view); });
        connect(view, &rv::EditorControl::VScrolled, this, [this, view] { RichviewVScrolled(*view); });
        connect(view, &rv::EditorControl::SelectionChanged, this, [this, view] { RichviewSelect(*view); });
        view->Document().RVEditor().OnStyleConversion = [this, view](int AStyleNo, void* AUserData,
                                                                     bool AAppliedToText, int& ANewStyleNo) {
            RichviewStyleConversion(*view, AStyleNo, AUserData, AAppliedToText, ANewStyleNo);
        };
        view->Document().RVEditor().OnParaStyleConversion =
            [this, view](int AStyleNo, void* AUserData, bool AAppliedToText, int& ANewStyleNo) {
                RichviewParaStyleConversion(*view, AStyleNo, AUserData, AAppliedToText, ANewStyleNo);
            };
        connect(view, &rv::EditorControl::RVMouseDown, this,
                [this, &AFrame, view](Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers,
                                      int AClickCount, const rv::TCustomRVData*, int) {
                    RichviewMouseDown(AFrame, *view, AButton, AModifiers, AClickCount);
                });
    }
    // Text fields, memos and the variables grid report edits through EditorChange and focus
    // through the event filter, which ends in ControlEnter.
    for (QLineEdit* edit : {AFrame.edTopicTitle, AFrame.edTopicDescription}) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditorChange(edit); });
        edit->installEventFilter(this);
    }
    for (QPlainTextEdit* memo : {AFrame.meTopicKeywords, AFrame.meTopicAKeywords}) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { EditorChange(memo); });
        memo->installEventFilter(this);
    }
    AFrame.gridTopicVariables->SetOnNewText(
        [this, &AFrame](TCustomVirtualStringTree*, TVirtualNode*, int, const QString&) {
            EditorChange(AFrame.gridTopicVariables);
        });
    AFrame.gridTopicVariables->installEventFilter(this);
}

TframeTopicEdit* TFrmTopicEditor::EditorFromControl(const QObject* Sender) const
{
    // Walks the parents because controls sit in panels moved onto the pages, so the chain reaches
    // a frame's panel rather than the frame. A control that belongs to no frame throws.
    for (const QObject* owner = Sender; owner; owner = owner->parent()) {
        for (TframeTopicEdit* frame : FTopicEditors) {
            if (owner == frame || owner == frame->pnlTopicEdit || owner == frame->pnlOptions)
                return frame;
        }
    }
    throw EQZException(QStringLiteral("Editor control has no owner"));
}

void TFrmTopicEditor::Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores, ISessionContext* AContext)
{
    FContext = AContext;
    // The flag is saved and restored so that a caller's value survives. While it is set,
    // RichviewVScrolled does nothing.
    const bool wasUpdating = FIsUpdating;
    FIsUpdating = true;
    for (TframeTopicEdit* frame : FTopicEditors) {
        // Column indexes AStores, so it must be 0, 1 or 2.
        TQZDataAbstractionLayer* store = AStores[size_t(frame->Column)];
        // A column whose store is unchanged is skipped, except while FEditorMustInit is set; this
        // call clears that flag.
        if (!FEditorMustInit && frame->DAL == store)
            continue;
        frame->DAL = store;
        FHintStores[size_t(frame->Column)].reset();
        // A new binding keeps the user's zoom, which the settings gave the views before.
        for (TQZRichView* view : {frame->HEADER, frame->TEXT})
            view->SetDocumentPixelsPerInch(ZoomedPixelsPerInch());
        FillStyleLists(*frame);
        // The combo shows the templates of the focused side, which were just renewed.
        if (FCurrentRichView == frame->HEADER || FCurrentRichView == frame->TEXT)
            FillStyleCombos(*frame);
        // A side with no store, or whose project cannot be modified, becomes read-only.
        frame->SetReadonly(!store || !store->ProjectCanModify());
    }
    FEditorMustInit = false;
    FIsUpdating = wasUpdating;
}

int TFrmTopicEditor::ZoomedPixelsPerInch()
{
    // Zoom is a percentage: 96 screen pixels per inch at zoom 150 gives 144. Without settings the
    // zoom is 0, and any result below 1 falls back to the screen resolution.
    const int zoom = UserSettings ? UserSettings->EditorZoom : 0;
    const int pixelsPerInch = delphi::MulDiv(ScreenPixelsPerInch(), zoom, 100);
    return pixelsPerInch < 1 ? ScreenPixelsPerInch() : pixelsPerInch;
}

void TFrmTopicEditor::ApplyUserSettings()
{
    // Static, so the string is built once; it ends with the no-break space.
    static const QString delimiters = QStringLiteral(" .;,:(){}\"/\\<>!?[]‘’“”-+*=„«»…") + QChar(0x00A0);
    const bool showSymbols = UserSettings && UserSettings->EditorShowSymbols;
    // Blanks are drawn as marks by every editor of the process that shows special characters.
    rv::TRVSpecialCharacters shown = rv::VisibleSpecialCharacters();
    if (UserSettings && UserSettings->EditorShowSpaces)
        shown.Include(rv::rvscSpace);
    else
        shown.Exclude(rv::rvscSpace);
    rv::SetVisibleSpecialCharacters(shown);
    // Grid lines are on when there are no settings. When they are off, the grid is drawn in the
    // button face colour.
    const bool gridLines = !UserSettings || UserSettings->EditorTableGridLines;
    const int pixelsPerInch = ZoomedPixelsPerInch();
    for (TframeTopicEdit* frame : FTopicEditors) {
        for (TQZRichView* view : {frame->HEADER, frame->TEXT}) {
            view->SetWordDelimiters(delimiters);
            view->SetShowSpecialCharacters(showSymbols);
            const QColor face = palette().button().color();
            const rv::TColor grid =
                gridLines ? rv::RGBColor(128, 128, 128) : rv::RGBColor(face.red(), face.green(), face.blue());
            view->Style().GridColor = grid;
            view->Style().GridReadOnlyColor = grid;
            view->Style().SelectionMode = rv::rvsmWord;
            view->Style().SelectionStyle = rv::rvssLines;
            view->Style().LineWrapMode = rv::rvwmNormal;
            // The tab width is set after the resolution changes so that it stays half an inch;
            // Format then lays the text out with the new settings.
            view->UpdateDPI(pixelsPerInch);
            view->Style().DefTabWidth = HalfInchInRVUnits(pixelsPerInch);
            view->Format();
        }
        frame->HEADER->Document().DefaultStyleName = QStringLiteral("Heading1");
        frame->TEXT->Document().DefaultStyleName = QStringLiteral("Normal");
    }
}

void TFrmTopicEditor::SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth)
{
    // Kept so that a resize of the page can run the layout again with the same values.
    FLefts = ALefts;
    FGroupWidth = AGroupWidth;
    std::array<int, 3> lefts = ALefts;
    const int count = ColumnCount();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int last = count - 1;
    // Pulls the last column left so that its panel, scroll bar included, ends at the page edge.
    // Page width 1000, group 400, scroll bar 17 and left 700 give 583.
    if (lefts[size_t(last)] + AGroupWidth + scrollBar > tabEditor->width())
        lefts[size_t(last)] = tabEditor->width() - (scrollBar + AGroupWidth);
    const int top = bvTopLine->height();
    // The page not shown keeps the size it had when it was last shown.
    const int height = std::max(tabEditor->height(), tabOptions->height()) - top;
    bvTopLine->setGeometry(0, 0, tabEditor->width(), 1);
    for (TframeTopicEdit* frame : FTopicEditors) {
        const int left = lefts[size_t(frame->Column)];
        // The edit panel is widened by the scroll bar; the options panel is not.
        frame->pnlTopicEdit->setGeometry(left, top, AGroupWidth + scrollBar, height);
        frame->pnlOptions->setGeometry(left, top, AGroupWidth, height);
        frame->pnlTopicEdit->show();
        frame->pnlOptions->show();
    }
    // Fills the gap between the first column's edit panel and the second column. Lefts 0 and 450
    // with group 400 and scroll bar 17 give x 417 and width 33.
    if (count > 1)
        pbDiff->setGeometry(lefts[0] + AGroupWidth + scrollBar, top,
                            lefts[1] - lefts[0] - (scrollBar + AGroupWidth), height);
}

void TFrmTopicEditor::UpdateControls()
{
    const bool editable = FCurrentRichView && !FCurrentRichView->ReadOnly();
    cbStyles->setEnabled(editable);
    btnFormatText->setEnabled(editable);
    btnFormatPara->setEnabled(editable);
    // Edit Object stays off; objects are opened by double-clicking them instead.
    btnFormatObject->setEnabled(false);
}

void TFrmTopicEditor::ShowTextReadOnly(TQZRichView& ARichview)
{
    if (!ARichview.ReadOnly()) {
        ARichview.SetBackgroundImage(QImage());
        return;
    }
    // Diagonal stripes behind the text tell a side that cannot be changed.
    QImage stripes(32, 32, QImage::Format_ARGB32_Premultiplied);
    stripes.fill(Qt::white);
    QPainter painter(&stripes);
    painter.setPen(QColor(225, 225, 225));
    // Lines run every 8 pixels, starting left of the image so that the corners are covered.
    // Because 8 divides 32, the stripes meet at the image edges.
    for (int offset = -32; offset < 32; offset += 8)
        painter.drawLine(offset, 32, offset + 32, 0);
    ARichview.SetBackgroundImage(stripes);
}

void TFrmTopicEditor::PublishCurrentDAL(TQZDataAbstractionLayer* AStore)
{
    // The handle is renewed only when the store changes. The form owns it and publishes its raw
    // pointer as CurrentDAL, or null when there is no store.
    if (FCurrentDALHandle && FCurrentDALHandle->Store() == AStore)
        return;
    FCurrentDALHandle = AStore ? std::make_unique<TQZStoreHandle>(AStore) : nullptr;
    TQZCommBase::Instance()->SetNamedInstance(QStringLiteral("CurrentDAL"), FCurrentDALHandle.get());
}

void TFrmTopicEditor::ControlEnter(TframeTopicEdit& AFrame, QObject* AControl)
{
    // The bridge records the control first, then the context learns which column is active.
    TQZCommEditorsHelper::Instance()->SetLastEnteredControl(AControl);
    if (FContext)
        FContext->OnEditorEnter(AFrame.Column);
}

void TFrmTopicEditor::RichviewEnter(TframeTopicEdit& AFrame, TQZRichView& AView)
{
    PublishCurrentDAL(AFrame.DAL);
    FCurrentRichView = &AView;
    FCurrentDAL = AFrame.DAL;
    // Leaves a selection in only one view across all columns.
    for (TframeTopicEdit* frame : FTopicEditors) {
        for (TQZRichView* view : {frame->HEADER, frame->TEXT}) {
            if (view != &AView)
                view->Deselect();
        }
    }
    FillStyleCombos(AFrame);
    UpdateControls();
    ControlEnter(AFrame, &AView);
}

void TFrmTopicEditor::FillStyleCombos(TframeTopicEdit& AFrame)
{
    const auto fill = [](QComboBox* ABox, const delphi::TStringList& AList) {
        ABox->clear();
        for (int index = 0; index < AList.Count(); ++index)
            ABox->addItem(AList.Strings(index));
    };
    cbStyles->clear();
    // The first entry is empty and has no template.
    cbStyles->AddStyle(QString(), nullptr);
    for (int index = 0; index < AFrame.Styles.Count(); ++index)
        cbStyles->AddStyle(AFrame.Styles.Strings(index), AFrame.Styles.StyleTemplate(index));
    fill(cbTableStyles, AFrame.TableStyles);
    fill(cbImageStyles, AFrame.ImageStyles);
}

bool TFrmTopicEditor::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The columns follow the page as the page control sizes it.
    if (AWatched == tabEditor && AEvent->type() == QEvent::Resize && FGroupWidth > 0)
        SetColumnWidth(FLefts, FGroupWidth);
    if (AEvent->type() == QEvent::FocusIn) {
        // Focus coming back from a dialog, menu or other window re-enters nothing: the toolbar
        // keeps what the unchanged selection set.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(AEvent)->reason();
        const bool returning = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // A view is entered again unless focus is only returning to the current view. Other
        // watched widgets, scroll bars excepted, only record the last entered control.
        if (auto* view = qobject_cast<TQZRichView*>(AWatched)) {
            if (!(returning && view == FCurrentRichView))
                RichviewEnter(*EditorFromControl(view), *view);
        } else if (AWatched->isWidgetType() && !qobject_cast<QWidget*>(AWatched)->inherits("QScrollBar"))
            ControlEnter(*EditorFromControl(AWatched), AWatched);
    }
    // Returning true consumes a key that RichviewKeyDown handled.
    if (AEvent->type() == QEvent::KeyPress && qobject_cast<TQZRichView*>(AWatched) &&
        RichviewKeyDown(*static_cast<QKeyEvent*>(AEvent)))
        return true;
    // Mouse moves come from the viewport, whose parent is the view.
    if (AEvent->type() == QEvent::MouseMove) {
        if (auto* view = qobject_cast<TQZRichView*>(AWatched->parent()))
            RichviewMouseMove(*view, static_cast<QMouseEvent*>(AEvent)->position().toPoint());
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TFrmTopicEditor::RichviewVScrolled(TQZRichView& ASender)
{
    // The flag stops the re-entry that each SetVScrollPos would cause, and it also blocks syncing
    // during Init.
    if (FIsUpdating)
        return;
    FIsUpdating = true;
    delphi::TryFinally(
        [&] {
            for (TframeTopicEdit* frame : FTopicEditors) {
                for (TQZRichView* view : {frame->HEADER, frame->TEXT}) {
                    // Views are matched across columns by object name, so each view follows only
                    // views named like the scrolled one.
                    if (view != &ASender && view->objectName() == ASender.objectName())
                        view->SetVScrollPos(ASender.VScrollPos());
                }
            }
        },
        [this] {
            // Runs in the finally part, so the flag is cleared and the compare repainted even if
            // scrolling throws.
            FIsUpdating = false;
            RepaintCompareStruct();
        });
}

void TFrmTopicEditor::RichviewMouseMove(TQZRichView& AView, QPoint AClient)
{
    bool hand = false;
    // The hand shows only with Ctrl and no other modifier held, and only over a link that
    // Ctrl-click follows.
    if (QApplication::keyboardModifiers() == Qt::ControlModifier) {
        if (rv::TCustomRVItemInfo* item = LinkAt(AView, AClient))
            hand = IsFollowedLink(TQZLinkRef(*item).ObjectType());
    }
    AView.viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void TFrmTopicEditor::RichviewMouseDown(TframeTopicEdit& AFrame, TQZRichView& AView, Qt::MouseButton AButton,
                                        Qt::KeyboardModifiers AModifiers, int AClickCount)
{
    const bool control = AModifiers.testFlag(Qt::ControlModifier);
    // Left button only. A double-click without Ctrl edits the item; Ctrl with any click count
    // follows it.
    if (AButton != Qt::LeftButton || (AClickCount < 2 && !control))
        return;
    // The signal carries no point, so the item is looked up under the current cursor position.
    const QPoint client = AView.viewport()->mapFromGlobal(QCursor::pos());
    rv::TCustomRVItemInfo* item = LinkAt(AView, client);
    if (!item)
        return;
    if (!control) {
        EditObject(AFrame, AView, *item);
        return;
    }
    if (!FContext)
        return;
    try {
        AView.Deselect();
        // Follows the link with a TOPICS: command built from the link's T value.
        FContext->OnCommand(QStringLiteral("TOPICS:") + TQZLinkRef(*item).DataValue(QStringLiteral("T")));
    } catch (const EQZException&) {
        // The command reported its own failure.
    } catch (const std::exception&) {
        DoShowMessage(this, QZKindError, QStringLiteral("Error 1173"));
    }
}

void TFrmTopicEditor::RichviewVerifyLink(TQZRichView& AView, rv::TCustomRVItemInfo* AItem, bool& AValid)
{
    // Links count as valid when there is no store or no item.
    AValid = true;
    if (!FCurrentDAL || !AItem)
        return;
    try {
        // Checked against FCurrentDAL, the store of the side last entered, for the topic in
        // FTopicID.
        VerifyLinkTarget(*FCurrentDAL, AView.Document(), *AItem, AValid, true, FTopicID);
    } catch (const std::exception&) {
        // On any other error a message shows and AValid keeps whatever it held.
        DoShowMessage(this, QZKindError, QStringLiteral("Error 1175"));
    }
}

void TFrmTopicEditor::RichviewLinkPictureRequest(rv::TCustomRVItemInfo* AItem, bool& ALoaded)
{
    // Without a store, ALoaded keeps the caller's value.
    if (FCurrentDAL)
        LoadLinkPictures(FCurrentDAL, AItem, ALoaded);
}

void TFrmTopicEditor::DrawStyleText(TQZRichView&, const rv::TCustomRVData& AData, int AStyleNo, int AItemNo,
                                    QPainter& APainter, const QRect& ARect, bool ASelected)
{
    const rv::TRVStyle* style = const_cast<rv::TCustomRVData&>(AData).GetRVStyle();
    // Style or item numbers out of range get no extra drawing.
    if (!style || AStyleNo < 0 || AStyleNo >= style->TextStyles().Count() || AItemNo < 0 ||
        AItemNo >= AData.ItemCount())
        return;
    // Modify-protected text gets a grey cross hatch, which is left off while the text is selected.
    if (style->TextStyles()[AStyleNo].Protection.Contains(rv::rvprModifyProtect) && !ASelected)
        APainter.fillRect(ARect, QBrush(QColor(192, 192, 192), Qt::DiagCrossPattern));
    auto& item = const_cast<rv::TCustomRVItemInfo&>(AData.GetItem(AItemNo));
    // Only tagged items that IsLinkItem accepts get further decoration.
    if (item.Tag.isEmpty() || !IsLinkItem(item))
        return;
    const TQZLinkRef link(item);
    const TQZObjectType type = link.ObjectType();
    if (IsDrawnLink(type)) {
        // Invalid links get a red background. Links displayed as text leave a blue pen and an
        // underlined font on the painter.
        if (!link.IsValidLink())
            APainter.fillRect(ARect, QColor(255, 0, 0));
        if (link.ObjectDisplay() == odText) {
            QFont font = APainter.font();
            font.setUnderline(true);
            APainter.setFont(font);
            APainter.setPen(QColor(0, 0, 255));
        }
    } else if (type == otVariable) {
        // Variables get a pale shade instead.
        APainter.fillRect(ARect, kVariableShade);
    }
}
