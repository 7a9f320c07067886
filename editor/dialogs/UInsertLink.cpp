/*
 * Builds the insert-hyperlink dialog: one tab per link kind on the left of a splitter, a topic
 * preview on its right, and the dialog's button row below. A working dialog comes only from
 * CreateWithDAL, because the public constructor throws. The constructor builds the controls, calls
 * ConnectControls and LoadTabImages, and fills the window combo from the project's help windows.
 * It then takes the laid-out size as the form's minimum and restores the saved position and
 * preview width. The preview width is kept in the user registry under the screen-layout key, where
 * "0" means the preview was switched off. done writes it back together with the form position.
 */
#include "editor/dialogs/UInsertLink.h"

#include "controls/TElipsisEdit.h"
#include "core/QZRegistryUtils.h"
#include "core/delphi/Exceptions.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"
#include "editor/topic/uTopicPreview.h"
#include "gfx/RCData.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZHelpWindows.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZFormPosition.h"
#include "shell/QZShellNames.h"
#include "shell/QZWindowConventions.h"
#include "topic/view/QZRichView.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kInsertLinkHelpContext = -1110;
// Smallest preview width in 96-dpi design pixels; ScaleToScreenDPI converts it each time it is
// used.
constexpr int kLinkSplitterMinimum = 120;
// Starting width of the preview in design pixels; after scaling it becomes FPreviewDefaultWidth,
// the fallback for an unreadable stored width.
constexpr int kLinkPreviewDesignWidth = 300;
// Appended to the form's object name to form the registry value name, e.g.
// "FrmInsertLink_PreviewWidth".
const QString kPreviewWidthSuffix = QStringLiteral("_PreviewWidth");

// The cells of the data-image strips the five tabs show, in page order.
constexpr int kLinkTabImageCells[] = {18, 21, 20, 19, 16};

QRadioButton* LinkRadio(const QString& AName, const QString& ACaption, QWidget* AParent)
{
    auto* radio = new QRadioButton(ACaption, AParent);
    radio->setObjectName(AName);
    return radio;
}

QLineEdit* LinkEdit(const QString& AName, QWidget* AParent)
{
    auto* edit = new QLineEdit(AParent);
    edit->setObjectName(AName);
    return edit;
}

QPushButton* LinkButton(const QString& AName, const QString& ACaption, QWidget* AParent)
{
    auto* button = new QPushButton(ACaption, AParent);
    button->setObjectName(AName);
    // With auto-default off, focusing a Test, Load or Save button does not make it the button that
    // Enter presses in the dialog.
    button->setAutoDefault(false);
    return button;
}

QWidget* LinkPage(const QString& AName)
{
    // Created without a parent; the tab widget takes ownership when addTab is called.
    auto* page = new QWidget;
    page->setObjectName(AName);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    return page;
}

QVBoxLayout* PageColumn(QWidget* APage)
{
    // Valid only for pages made by LinkPage, which installs a QVBoxLayout as the page layout.
    return static_cast<QVBoxLayout*>(APage->layout());
}

} // namespace

int& LastAppliedLinkPage()
{
    // A function-local static shared by every dialog in the process and set to -1 on the first
    // call. The reference lets callers record the page.
    static int page = -1;
    return page;
}

TFrmInsertLink::TFrmInsertLink(QWidget* AOwner)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertLink"), QStringLiteral("Insert Hyperlink"),
                          kInsertLinkHelpContext, AOwner)
{
    throw EQZException(QStringLiteral("Dialog must be created with data abstraction layer!"));
}

TFrmInsertLink::TFrmInsertLink(QWidget* AOwner, TQZDataAbstractionLayer* aDAL, const QString& ATopicID,
                               const QString& ATopicTitle, TQZRichView* AHeader, TQZRichView* AText)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertLink"), QStringLiteral("Insert Hyperlink"),
                          kInsertLinkHelpContext, AOwner),
      FMainDAL(aDAL), FCurrentTopicID(ATopicID), FCurrentTopicTitle(ATopicTitle), FHEADER(AHeader),
      FTEXT(AText)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setFont(ProgramUIFont());
    // The topic prefix is read only when a project store is bound; otherwise it stays empty.
    if (FMainDAL)
        FTopicPrefix = FMainDAL->Project().ProjectGetPropertyString(QStringLiteral("project.topicprefix"));
    CreateControls();
    ConnectControls();
    LoadTabImages();

    FPreview->SetDAL(FMainDAL);
    if (FTEXT)
        FPreview->AssignProperties(*FTEXT);

    // "(Same window)" is always item 0, so help window i of the collection appears at combo index
    // i + 1.
    CbWindow->addItem(QStringLiteral("(Same window)"));
    if (FMainDAL) {
        TQZHelpWindowCollection& windows = FMainDAL->Project().HelpWindows();
        for (int i = 0; i < windows.Count(); ++i)
            CbWindow->addItem(windows.GetItem(i)->Name());
    }

    // The natural width after layout is kept as FDefaultMinWidth. ShowPreviewChanged lowers the
    // minimum from it while the preview is hidden and restores it afterwards.
    adjustSize();
    FDefaultMinWidth = width();
    FPreviewDefaultWidth = pnlPreview->width();
    setMinimumSize(size());
    // The position is restored first because ReadPreviewWidth resizes relative to the form's
    // current width.
    RestoreFormPosition(this);
    ReadPreviewWidth();
}

TFrmInsertLink::~TFrmInsertLink()
{
    DisconnectFieldSignals();
    CloseTemporaryDB();
}

std::unique_ptr<TFrmInsertLink> TFrmInsertLink::CreateWithDAL(QWidget* AOwner, TQZDataAbstractionLayer* aDAL,
                                                              const QString& ATopicID,
                                                              const QString& ATopicTitle,
                                                              TQZRichView* AHeader, TQZRichView* AText)
{
    // Reaches the private constructor; the caller owns the returned dialog.
    return std::unique_ptr<TFrmInsertLink>(
        new TFrmInsertLink(AOwner, aDAL, ATopicID, ATopicTitle, AHeader, AText));
}

void TFrmInsertLink::CreateControls()
{
    pgLinkType = new QTabWidget(this);
    pgLinkType->setObjectName(QStringLiteral("pgLinkType"));
    pgLinkType->setTabPosition(QTabWidget::West);
    // Every tab shows: the form is at least as high as the tabs.
    pgLinkType->setUsesScrollButtons(false);
    // Pages are added in this order; tab index 0 is the topic page and 4 the script page.
    tabTopicLink = LinkPage(QStringLiteral("tabTopicLink"));
    tabInternetLink = LinkPage(QStringLiteral("tabInternetLink"));
    tabFigureLink = LinkPage(QStringLiteral("tabFigureLink"));
    tabFileLink = LinkPage(QStringLiteral("tabFileLink"));
    tabMacroLink = LinkPage(QStringLiteral("tabMacroLink"));
    pgLinkType->addTab(tabTopicLink, QStringLiteral("&Topic Link"));
    pgLinkType->addTab(tabInternetLink, QStringLiteral("&Internet Link"));
    pgLinkType->addTab(tabFigureLink, QStringLiteral("Fi&gure Link"));
    pgLinkType->addTab(tabFileLink, QStringLiteral("&File Link"));
    pgLinkType->addTab(tabMacroLink, QStringLiteral("&Script Link"));

    pnlStyle = CreateStylePanel();
    pnlTopicLink = CreateTopicLinkPanel();
    pnlHelpfile = CreateHelpFilePanel();
    PageColumn(tabTopicLink)->addWidget(pnlStyle);
    // Of the three panels, only the target panel has stretch 1, so extra height goes to the topic
    // list.
    PageColumn(tabTopicLink)->addWidget(pnlTopicLink, 1);
    PageColumn(tabTopicLink)->addWidget(pnlHelpfile);
    CreateInternetPage();
    CreateFilePage();
    CreateScriptPage();

    pnlPreview = new QWidget(this);
    pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    auto* previewLayout = new QVBoxLayout(pnlPreview);
    previewLayout->setContentsMargins(4, 0, 0, 0);
    FPreview = new TFrmTopicPreview(pnlPreview);
    previewLayout->addWidget(FPreview);
    pnlPreview->resize(ScaleToScreenDPI(kLinkPreviewDesignWidth), pnlPreview->height());

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither side can be dragged down to zero width; hiding the preview goes through
    // cbShowPreview instead.
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(pgLinkType);
    Splitter->addWidget(pnlPreview);
    // When the form is resized, the extra width goes to the tabs and the preview keeps its width.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    pnlPreview->setMinimumWidth(ScaleToScreenDPI(kLinkSplitterMinimum));
    Splitter->setSizes({ScaleToScreenDPI(460), ScaleToScreenDPI(kLinkPreviewDesignWidth)});

    cbShowPreview = new QCheckBox(QStringLiteral("Show Topic Preview"), this);
    cbShowPreview->setObjectName(QStringLiteral("cbShowPreview"));
    cbShowPreview->setChecked(true);
    // Placed at position 1 of the dialog's button row, next to the first item there.
    ButtonRow()->insertWidget(1, cbShowPreview);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter, 1);
    layout->addLayout(ButtonRow());
    // Called after every field exists, so the dialog buttons come after all fields in tab order.
    ButtonsLastInTabOrder();
}

QWidget* TFrmInsertLink::CreateStylePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlStyle"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    lbCaption = new QLabel(QStringLiteral("&Caption:"), panel);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    EdCaption = new TElipsisEdit(panel);
    EdCaption->setObjectName(QStringLiteral("EdCaption"));
    // The caption field starts with its ellipsis button hidden.
    EdCaption->SetButtonVisible(false);
    lbCaption->setBuddy(EdCaption);
    EdTitle = LinkEdit(QStringLiteral("EdTitle"), panel);
    auto* tooltip = new QLabel(QStringLiteral("T&ooltip:"), panel);
    tooltip->setBuddy(EdTitle);
    rbStyleText = LinkRadio(QStringLiteral("rbStyleText"), QStringLiteral("Link"), panel);
    rbStylePlainText = LinkRadio(QStringLiteral("rbStylePlainText"), QStringLiteral("Text"), panel);
    RbStyleButton = LinkRadio(QStringLiteral("RbStyleButton"), QStringLiteral("Button"), panel);
    RbStylePicture = LinkRadio(QStringLiteral("RbStylePicture"), QStringLiteral("Picture"), panel);
    rbStyleText->setChecked(true);
    auto* styles = new QHBoxLayout;
    styles->addWidget(new QLabel(QStringLiteral("Style:"), panel));
    for (QRadioButton* radio : {rbStyleText, rbStylePlainText, RbStyleButton, RbStylePicture})
        styles->addWidget(radio);
    styles->addStretch(1);
    grid->addWidget(lbCaption, 0, 0);
    grid->addWidget(EdCaption, 0, 1);
    grid->addWidget(tooltip, 1, 0);
    grid->addWidget(EdTitle, 1, 1);
    grid->addLayout(styles, 2, 0, 1, 2);
    return panel;
}

QWidget* TFrmInsertLink::CreateTopicLinkPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlTopicLink"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* labels = new QHBoxLayout;
    // The label stretches 2:1 match the edit and combo below, so each label sits over its field.
    labels->addWidget(new QLabel(QStringLiteral("Target:"), panel), 2);
    labels->addWidget(new QLabel(QStringLiteral("Anchor:"), panel), 1);
    column->addLayout(labels);
    auto* targetRow = new QHBoxLayout;
    targetRow->setSpacing(ScaleToScreenDPI(4));
    EdTopicID = LinkEdit(QStringLiteral("EdTopicID"), panel);
    CbTargetID = new TQZLinkAnchorCombo(panel);
    CbTargetID->setObjectName(QStringLiteral("CbTargetID"));
    CbTargetID->setEditable(true);
    CbTargetID->setMaxVisibleItems(20);
    // A typed anchor stays in the edit field and is not added to the drop-down list.
    CbTargetID->setInsertPolicy(QComboBox::NoInsert);
    targetRow->addWidget(EdTopicID, 2);
    targetRow->addWidget(CbTargetID, 1);
    column->addLayout(targetRow);
    LbTopicID = new QListWidget(panel);
    LbTopicID->setObjectName(QStringLiteral("LbTopicID"));
    LbTopicID->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(LbTopicID, 1);

    popPasteTitle = new QMenu(this);
    popPasteTitle->setObjectName(QStringLiteral("popPasteTitle"));
    acTitleToCaption = popPasteTitle->addAction(QStringLiteral("Assign topic title to link caption"));
    acTitleToCaption->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    acTitleToTooltip = popPasteTitle->addAction(QStringLiteral("Assign topic title to tooltip"));
    acTitleToTooltip->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    for (QAction* action : {acTitleToCaption, acTitleToTooltip}) {
        // With WidgetShortcut, Ctrl+1 and Ctrl+2 fire only while the topic list has focus, so they
        // do not clash with shortcuts elsewhere in the form.
        action->setShortcutContext(Qt::WidgetShortcut);
        LbTopicID->addAction(action);
    }
    return panel;
}

QWidget* TFrmInsertLink::CreateHelpFilePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlHelpfile"));
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    EdHelpFile = new TElipsisEdit(panel);
    EdHelpFile->setObjectName(QStringLiteral("EdHelpFile"));
    CbWindow = new QComboBox(panel);
    CbWindow->setObjectName(QStringLiteral("CbWindow"));
    // Editable so that a window name the project does not list can still be typed.
    CbWindow->setEditable(true);
    CbWindow->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("&Help file:"), EdHelpFile);
    form->addRow(QStringLiteral("&Window:"), CbWindow);
    return panel;
}

void TFrmInsertLink::CreateInternetPage()
{
    auto* form = new QFormLayout;
    auto* addressRow = new QHBoxLayout;
    EdInternetAddress = LinkEdit(QStringLiteral("EdInternetAddress"), tabInternetLink);
    BtnInternetTest = LinkButton(QStringLiteral("BtnInternetTest"), QStringLiteral("Test"), tabInternetLink);
    addressRow->addWidget(EdInternetAddress, 1);
    addressRow->addWidget(BtnInternetTest);
    rbInternetWeblink = LinkRadio(QStringLiteral("rbInternetWeblink"),
                                  QStringLiteral("Links to an Internet address"), tabInternetLink);
    rbInternetEmail =
        LinkRadio(QStringLiteral("rbInternetEmail"), QStringLiteral("Sends an E-Mail"), tabInternetLink);
    rbInternetWeblink->setChecked(true);
    cbInternetWindow = new QComboBox(tabInternetLink);
    cbInternetWindow->setObjectName(QStringLiteral("cbInternetWindow"));
    cbInternetWindow->addItems({QStringLiteral("Same as referring topic"), QStringLiteral("Top frame"),
                                QStringLiteral("New window")});
    cbInternetRel = new QComboBox(tabInternetLink);
    cbInternetRel->setObjectName(QStringLiteral("cbInternetRel"));
    // Item 0 "(None)" stands for no rel value; the other items are the plain rel keywords.
    cbInternetRel->addItems({QStringLiteral("(None)"), QStringLiteral("nofollow"),
                             QStringLiteral("noreferrer"), QStringLiteral("noopener"),
                             QStringLiteral("external"), QStringLiteral("alternate"),
                             QStringLiteral("author"), QStringLiteral("bookmark"), QStringLiteral("help"),
                             QStringLiteral("license"), QStringLiteral("prev"), QStringLiteral("next"),
                             QStringLiteral("search")});
    form->addRow(QStringLiteral("&Address:"), addressRow);
    form->addRow(rbInternetWeblink);
    form->addRow(rbInternetEmail);
    form->addRow(QStringLiteral("&Window:"), cbInternetWindow);
    form->addRow(QStringLiteral("&Rel:"), cbInternetRel);
    PageColumn(tabInternetLink)->addLayout(form);
    PageColumn(tabInternetLink)->addStretch(1);
}

void TFrmInsertLink::CreateFilePage()
{
    auto* form = new QFormLayout;
    EdFilename = new TElipsisEdit(tabFileLink);
    EdFilename->setObjectName(QStringLiteral("EdFilename"));
    EdFilePath = LinkEdit(QStringLiteral("EdFilePath"), tabFileLink);
    EdFileParams = LinkEdit(QStringLiteral("EdFileParams"), tabFileLink);
    btnFileTest = LinkButton(QStringLiteral("btnFileTest"), QStringLiteral("Test"), tabFileLink);
    form->addRow(QStringLiteral("File &name:"), EdFilename);
    form->addRow(QStringLiteral("&Relative path to export with:"), EdFilePath);
    form->addRow(QStringLiteral("Execution &parameters:"), EdFileParams);
    form->addRow(QString(), btnFileTest);
    PageColumn(tabFileLink)->addLayout(form);
    PageColumn(tabFileLink)->addStretch(1);
}

void TFrmInsertLink::CreateScriptPage()
{
    auto* kinds = new QHBoxLayout;
    rbHTMLScript =
        LinkRadio(QStringLiteral("rbHTMLScript"), QStringLiteral("HTML &Java Script"), tabMacroLink);
    rbWinhelpMacro =
        LinkRadio(QStringLiteral("rbWinhelpMacro"), QStringLiteral("Winhelp &Macro"), tabMacroLink);
    rbHTMLScript->setChecked(true);
    kinds->addWidget(rbHTMLScript);
    kinds->addWidget(rbWinhelpMacro);
    kinds->addStretch(1);
    MeScript = new TSyntaxHTMLEdit(tabMacroLink);
    MeScript->setObjectName(QStringLiteral("MeScript"));
    ApplyLinkDialogColoring(*MeScript);
    // The script editor starts from the dialog font and switches to a fixed-pitch face. The
    // TypeWriter hint chooses a monospaced fallback where Courier New is missing.
    QFont courier = font();
    courier.setFamily(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    MeScript->setFont(courier);
    auto* buttons = new QHBoxLayout;
    BtnLoadMacro = LinkButton(QStringLiteral("BtnLoadMacro"), QStringLiteral("Load from File"), tabMacroLink);
    BtnSaveMacro = LinkButton(QStringLiteral("BtnSaveMacro"), QStringLiteral("Save to File"), tabMacroLink);
    buttons->addWidget(BtnLoadMacro);
    buttons->addWidget(BtnSaveMacro);
    buttons->addStretch(1);
    PageColumn(tabMacroLink)->addLayout(kinds);
    PageColumn(tabMacroLink)->addWidget(MeScript, 1);
    PageColumn(tabMacroLink)->addLayout(buttons);
}

void TFrmInsertLink::LoadTabImages()
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    // Chooses which strip to load by screen density: below 144 ppi 24 px, below 192 32 px, below
    // 220 48 px, otherwise 64 px. At 96 ppi, for example, the 24 px strip is used.
    const int size = pixelsPerInch < 144 ? 24 : pixelsPerInch < 192 ? 32 : pixelsPerInch < 220 ? 48 : 64;
    const QImage strip = QImage::fromData(RCDataResource(QStringLiteral("DATAIMAGES%1").arg(size)));
    // Only the 64 px strip is scaled further, in proportion to 220 ppi. At 288 ppi, 64 × 288 / 220
    // = 83 px in integer division.
    const int shown = size == 64 ? 64 * pixelsPerInch / 220 : size;
    for (int page = 0; page < pgLinkType->count(); ++page) {
        const int cell = kLinkTabImageCells[page];
        // A missing or too-narrow strip only leaves that tab without an icon. With 24 px cells,
        // cell 18 needs a strip at least 456 px wide.
        if (strip.width() < (cell + 1) * size)
            continue;
        const QImage image = strip.copy(cell * size, 0, size, size);
        pgLinkType->setTabIcon(
            page, QIcon(QPixmap::fromImage(shown == size ? image
                                                         : image.scaled(shown, shown, Qt::KeepAspectRatio,
                                                                        Qt::SmoothTransformation))));
    }
    // The icon size is set even when no icon was loaded.
    pgLinkType->setIconSize(QSize(shown, shown));
}

void TFrmInsertLink::ReadPreviewWidth()
{
    // A value that was never written reads as the sentinel: nothing changes then.
    const QString absent = QStringLiteral("\x01");
    QString value = absent;
    // A registry error is ignored, so the value stays the sentinel and nothing changes.
    try {
        value = ReadUserRegistryStringDef(RegistryRootKey + GetScreenLayoutKey(),
                                          objectName() + kPreviewWidthSuffix, absent);
    } catch (const ERegistryException&) {
    }
    if (value == absent)
        return;
    if (value == QLatin1String("0")) {
        // A stored "0" means the preview was switched off and only unchecks the box; no width is
        // applied.
        cbShowPreview->setChecked(false);
        return;
    }
    bool isNumber = false;
    int previewWidth = value.toInt(&isNumber);
    // A non-numeric or non-positive value falls back to the default width.
    if (!isNumber || previewWidth <= 0)
        previewWidth = FPreviewDefaultWidth;
    // A width from a larger screen is cut so that the form still fits on this one.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        previewWidth = std::max(
            std::min(previewWidth, screen->availableGeometry().width() - (width() - pnlPreview->width())),
            ScaleToScreenDPI(kLinkSplitterMinimum));
    // The tabs' width is taken before the resize, so the tabs keep it and only the preview absorbs
    // the change.
    const int pagesWidth = pgLinkType->width();
    resize(width() + previewWidth - pnlPreview->width(), height());
    // Activating the layout applies the new form width before the splitter sizes are set against
    // it.
    layout()->activate();
    Splitter->setSizes({pagesWidth, previewWidth});
}

void TFrmInsertLink::WritePreviewWidth()
{
    // "0" is written when the preview is switched off, so the next ReadPreviewWidth unchecks the
    // box.
    const QString value =
        cbShowPreview->isChecked() ? QString::number(pnlPreview->width()) : QStringLiteral("0");
    WriteUserRegistryString(RegistryRootKey + GetScreenLayoutKey(), objectName() + kPreviewWidthSuffix,
                            value);
}

void TFrmInsertLink::ShowPreviewChanged()
{
    const bool show = cbShowPreview->isChecked();
    // Returns when the visibility already matches the checkbox, so repeated signals do not resize
    // the form twice.
    if (show == !pnlPreview->isHidden())
        return;
    // On hide, the preview width plus the splitter handle is removed and remembered. Example: a
    // 300 px preview and a 5 px handle shrink a 900 px form to 595, and showing the preview grows
    // it back to 900.
    const int amount = show ? FHiddenPreviewWidth : pnlPreview->width() + Splitter->handleWidth();
    if (show) {
        // The minimum is restored before growing, and lowered before shrinking, because resize
        // cannot go below the minimum width.
        setMinimumWidth(FDefaultMinWidth);
        pnlPreview->show();
        resize(width() + amount, height());
        // The preview is refreshed after it becomes visible again.
        UpdatePreview();
    } else {
        FHiddenPreviewWidth = amount;
        pnlPreview->hide();
        // Clamped at 0 so a minimum smaller than the removed width cannot become negative.
        setMinimumWidth(std::max(FDefaultMinWidth - amount, 0));
        resize(width() - amount, height());
    }
}

void TFrmInsertLink::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

int TFrmInsertLink::ShowModal()
{
    // Only an accepted dialog maps to qzmrOk; any other result gives 0.
    return exec() == QDialog::Accepted ? qzmrOk : 0;
}

void TFrmInsertLink::done(int AResult)
{
    // Position and preview width are saved before the base class closes the dialog; then the
    // temporary store is released and the topic list emptied.
    SaveFormPosition(this);
    WritePreviewWidth();
    CloseTemporaryDB();
    LbTopicID->clear();
    TQZObjectDialogForm::done(AResult);
}

void TFrmInsertLink::showEvent(QShowEvent* AEvent)
{
    TQZObjectDialogForm::showEvent(AEvent);
    // Focus is set after the base show, once the widgets are visible.
    FocusMainField();
}
