/*
 * Builds and runs the main window. A page control with a hidden tab bar holds the start page as
 * page 0 and one session window on each later page. It sits in a horizontal splitter beside the
 * DeepL plugin panel and the report panel. The constructor builds the panels, the start page and
 * the menus. Loaded then reads the user settings, opens the bus channels and accepts project
 * drops, and the destructor and closeEvent undo these. Menu commands reach the open session
 * through CurrentSession. UpdateMainControls derives the enabled state of actions and start-page
 * buttons after sessions open, close or save.
 */
#include "app/uMain.h"

#include "app/ProjectDropPanel.h"
#include "app/SessionsListModel.h"
#include "app/uAbout.h"
#include "app/uExport.h"
#include "app/uImport.h"
#include "app/uPreferences.h"
#include "app/uSession.h"
#include "core/QZCommunicationBase.h"
#include "core/QZHooks.h"
#include "core/QZSystemHelpers.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "platform/fs/DriveKind.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/store/QZVersionControlServices.h"
#include "session/PackageSteps.h"
#include "shell/HtmlPanel.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZHelpFileCache.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"
#include "shell/QZWindowConventions.h"
#include "shell/THelpRouter.h"
#include "shell/uDM.h"
#include "shell/uShowProgress.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

bool DefaultPreviewVisible = true;
int DefaultPreviewHeight = 0;
qint32 DefaultSessionOptions = 0;
std::array<int, 3> DefaultColWidths = {0, 0, 0};

namespace {

// Registers the outside tools anew and hands the Dropbox choice to the project store.
void ApplyVersionControlUserSettings()
{
    UserSettings->ApplyVersionControlSettings();
    VersionControlServices().SuppressDropboxWarning = UserSettings->SuppressDropboxWarning;
}

// The glyph of the panels' close buttons in the data module's button images.
constexpr int kCloseGlyph = 2;

QToolButton* panelCloseButton(QWidget* AParent, const QString& AHint)
{
    // The icon is set only while the data module exists. Without it the button has no icon but
    // keeps its tooltip and its clicks.
    auto* button = new QToolButton(AParent);
    button->setAutoRaise(true);
    button->setToolTip(AHint);
    if (DM)
        button->setIcon(QIcon(QPixmap::fromImage(DM->buttonImages.Image(kCloseGlyph))));
    button->setIconSize(QSize(ScaleSizeToScreen(12), ScaleSizeToScreen(12)));
    return button;
}

// A side panel: a bold header with its close button, then the content.
QWidget* sidePanel(QWidget* AParent, const QString& ACaption, QToolButton*& ACloseButton,
                   const QString& AHint)
{
    // The panel's layout stays open for the caller, who adds the content below the line. The close
    // button comes back through ACloseButton so the caller can connect it.
    auto* panel = new QWidget(AParent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(panel);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, ScaleSizeToScreen(2), ScaleSizeToScreen(2), ScaleSizeToScreen(2));
    auto* caption = new QLabel(ACaption, header);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    headerLayout->addWidget(caption, 1);
    ACloseButton = panelCloseButton(header, AHint);
    headerLayout->addWidget(ACloseButton);
    layout->addWidget(header);
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    layout->addWidget(line);
    return panel;
}

// A program started from a network share reads its help from a local copy.
bool runsFromNetwork()
{
    const QString program = QCoreApplication::applicationFilePath();
    // Two leading backslashes mean the program was started straight from a share path. A mapped
    // network drive is caught through the drive kind of the program's folder.
    return program.startsWith(QLatin1String("\\\\")) ||
           platform::fs::driveKind(QCoreApplication::applicationDirPath()) == platform::fs::DriveKind::Remote;
}

} // namespace

TFrmMain::TFrmMain(QWidget* AParent) : QMainWindow(AParent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("lingrove"));
    setFont(ProgramUIFont());
    // Every dialog from here on follows the program's window conventions.
    new TQZWindowConventions(this);
    resize(ScaleSizeToScreen(1388), ScaleSizeToScreen(669));
    setMinimumSize(ScaleSizeToScreen(600), ScaleSizeToScreen(400));

    FHelpRouter = new THelpRouter(this);
    FHelpRouter->HelpType = htHTMLhelp;
    FHelpRouter->ShowType = stMain;
    // Each help request passes through HelpRouterHelp, which may switch the help file to a local
    // copy.
    FHelpRouter->OnHelp = [this](int ACommand, const QVariant& AData, bool& ACallHelp) {
        return HelpRouterHelp(ACommand, AData, ACallHelp);
    };
    // The order matters. CreatePanels makes pgMain and TabStart, which the start page is built
    // into. Loaded and UpdateMainControls then use the widgets and actions that all three steps
    // create.
    CreatePanels();
    CreateStartPage();
    CreateMenus();
    statusBar()->setSizeGripEnabled(true);
    Loaded();
}

TFrmMain::~TFrmMain()
{
    // Undoes what Loaded set up, in reverse order: drops, long-operation hooks, then the bus
    // channels.
    AcceptProjectDrops(false);
    RemoveLongOperationHooks();
    CloseBusChannels();
}

void TFrmMain::Loaded()
{
    if (UserSettings) {
        // The registry is opened with false for loading here, while PreferencesClick opens it with
        // true before saving.
        platform::registry::TRegistry registry(false);
        UserSettings->LoadFromRegistry(registry, RegistryRootKey);
        // Forced on after loading, so a stored off value for the topic preview never takes effect.
        UserSettings->EditorShowTopicPreview = true;
        ApplyVersionControlUserSettings();
    }
    // The help file sits next to the executable and takes the application's name plus .chm: an
    // application named X in folder D gives D/X.chm.
    SetApplicationHelpFile(QCoreApplication::applicationDirPath() + u'/' +
                           QCoreApplication::applicationName() + QStringLiteral(".chm"));
    pgMain->setCurrentWidget(TabStart);
    pnlPlugin->setMinimumWidth(ScaleSizeToScreen(250));
    pnlReport->setMinimumWidth(ScaleSizeToScreen(150));
    // The side panels leave the session's tree room to work in.
    pgMain->setMinimumWidth(ScaleSizeToScreen(400));
    pnlStartLeft->setMinimumWidth(ScaleSizeToScreen(250));
    OpenBusChannels();
    FDeeplPlugin->InitializePlugin();
    NotifyConfigActive();
    FillLanguageLists();
    InstallLongOperationHooks();
    LoadLayout();
    AcceptProjectDrops(true);
    // While FIsUpdating is set, the Show Editor action ignores its triggers. It is cleared only at
    // the end, when every part of the window exists.
    FIsUpdating = false;
    UpdateMainControls();
}

void TFrmMain::CreatePanels()
{
    splitMain = new QSplitter(Qt::Horizontal, this);
    splitMain->setObjectName(QStringLiteral("splitMain"));
    splitMain->setChildrenCollapsible(false);
    splitMain->setHandleWidth(1);
    setCentralWidget(splitMain);

    pgMain = new QTabWidget(splitMain);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    pgMain->setDocumentMode(true);
    // The tab bar stays hidden, so pages change only from code: GotoSession, CloseSession and
    // Loaded.
    pgMain->tabBar()->hide();
    TabStart = new QWidget(pgMain);
    TabStart->setObjectName(QStringLiteral("TabStart"));
    TabStart->setAutoFillBackground(true);
    TabStart->setBackgroundRole(QPalette::Base);
    // TabStart is added first and stays page 0. Each session page follows it, so the session at
    // index i of FSessions sits on page i+1.
    pgMain->addTab(TabStart, QStringLiteral(" Start"));
    splitMain->addWidget(pgMain);
    // Only the page control grows with the window, while the two side panels keep their widths.
    splitMain->setStretchFactor(0, 1);

    pnlPlugin = sidePanel(splitMain, QStringLiteral("  DeepL® Translator Plugin"), btnClosePlugin,
                          QStringLiteral("Close Plugin"));
    pnlPlugin->setObjectName(QStringLiteral("pnlPlugin"));
    FDeeplPlugin = new TDeepLPluginForm(pnlPlugin);
    pnlPlugin->layout()->addWidget(FDeeplPlugin);
    splitMain->addWidget(pnlPlugin);
    splitMain->setStretchFactor(1, 0);
    pnlPlugin->hide();
    connect(btnClosePlugin, &QToolButton::clicked, this, [this] {
        ShowPlugin(false);
        // Closing the plugin by its own button also drops the user's wish to see it. Without this,
        // UpdateMainControls would show the panel again.
        FDeeplPluginVisible = false;
    });

    pnlReport =
        sidePanel(splitMain, QStringLiteral("  Report"), bntCloseReport, QStringLiteral("Close Report"));
    pnlReport->setObjectName(QStringLiteral("pnlReport"));
    htReport = new HtmlPanel(pnlReport);
    htReport->setObjectName(QStringLiteral("htReport"));
    pnlReport->layout()->addWidget(htReport);
    splitMain->addWidget(pnlReport);
    splitMain->setStretchFactor(2, 0);
    pnlReport->hide();
    // Closing the report only hides it. FReportOwner stays, so a later report from the same
    // session still counts as owned.
    connect(bntCloseReport, &QToolButton::clicked, this, [this] { ShowReport(false); });
    connect(htReport, &HtmlPanel::LinkClicked, this, &TFrmMain::RunReportLink);
    connect(splitMain, &QSplitter::splitterMoved, this, [this] {
        // A width is remembered only while its panel is visible, so ApplyPanelWidths can give it
        // back when the panel reappears.
        if (pnlPlugin->isVisible())
            FPluginWidth = pnlPlugin->width();
        if (pnlReport->isVisible())
            FReportWidth = pnlReport->width();
    });
}

void TFrmMain::CreateMenus()
{
    QMenu* sessionMenu = menuBar()->addMenu(QStringLiteral("&Session"));
    actSave = sessionMenu->addAction(QStringLiteral("&Save Session"), this, &TFrmMain::SaveSessionClick);
    actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actClose = sessionMenu->addAction(QStringLiteral("&Close Session"), this, &TFrmMain::CloseSessionClick);
    sessionMenu->addSeparator();
    mnuExport = sessionMenu->addAction(QStringLiteral("Export Translation..."), this, [this] {
        if (TFrmSession* session = CurrentSession())
            DoExport(*this, *session);
    });
    mnuImport = sessionMenu->addAction(QStringLiteral("Import Translation..."), this, [this] {
        if (TFrmSession* session = CurrentSession())
            DoImport(*this, *session);
    });
    sessionMenu->addSeparator();
    mnuPreferences =
        sessionMenu->addAction(QStringLiteral("Preferences..."), this, &TFrmMain::PreferencesClick);
    sessionMenu->addSeparator();
    mnuQuit = sessionMenu->addAction(QStringLiteral("&Quit"), this, [this] {
        // The close is queued, so it runs after the menu has finished handling the click.
        // closeEvent may still refuse it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });

    mnuCompare = menuBar()->addMenu(QStringLiteral("&Compare"));
    actFind = mnuCompare->addAction(QStringLiteral("&Find..."));
    actFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // F3 has no menu entry. It is added to the window itself so that its shortcut still works.
    actFindRepeat = new QAction(this);
    actFindRepeat->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(actFindRepeat);
    for (QAction* find : {actFind, actFindRepeat}) {
        // One handler serves both keys: Ctrl+F calls FindText(true, false) and F3 calls
        // FindText(false, true).
        connect(find, &QAction::triggered, this, [this, find] {
            if (TFrmSession* session = CurrentSession())
                session->FindText(find == actFind, find == actFindRepeat);
        });
    }
    mnuCompare->addSeparator();
    // A QActionGroup is exclusive by default, so the two compare modes behave as radio items. Each
    // mode's TCompareFunc value travels in the action's data.
    auto* compareBy = new QActionGroup(this);
    mnuCompareTimestamp = mnuCompare->addAction(QStringLiteral("Compare Timestamp/Size/Content"));
    mnuCompareTimestamp->setData(int(cfTimestamp));
    mnuCompareContent = mnuCompare->addAction(QStringLiteral("Compare Size/Content Only"));
    mnuCompareContent->setData(int(cfContent));
    for (QAction* radio : {mnuCompareTimestamp, mnuCompareContent}) {
        radio->setCheckable(true);
        compareBy->addAction(radio);
        connect(radio, &QAction::triggered, this, [this, radio] {
            if (TFrmSession* session = CurrentSession())
                session->CompareBy(TCompareFunc(radio->data().toInt()));
        });
    }
    // Timestamp is only checked at the start. A session receives a mode only when the user picks
    // one, since setChecked does not emit triggered.
    mnuCompareTimestamp->setChecked(true);
    mnuColumnsSortable = mnuCompare->addAction(QStringLiteral("Columns are Sortable"));
    mnuColumnsSortable->setCheckable(true);
    connect(mnuColumnsSortable, &QAction::triggered, this, [this](bool AChecked) {
        if (TFrmSession* session = CurrentSession())
            session->SetTreeSessionSortable(AChecked);
    });
    mnuResetTimestamps = mnuCompare->addAction(QStringLiteral("Reset Timestamps..."), this, [this] {
        if (TFrmSession* session = CurrentSession())
            session->ResetTimestamps();
    });
    // mnuEditBreak marks where the session's own items begin. CompareMenuPopup rebuilds everything
    // after it each time the menu opens.
    mnuEditBreak = mnuCompare->addSeparator();
    connect(mnuCompare, &QMenu::aboutToShow, this, &TFrmMain::CompareMenuPopup);

    // Their keys act inside a session window only (NewSession adds them there), so that
    // the panels beside it keep Del and Ctrl+A.
    actSessionSelectAll = new QAction(QStringLiteral("Select All"), this);
    actSessionSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(actSessionSelectAll, &QAction::triggered, this, [this] {
        if (TFrmSession* session = CurrentSession())
            session->SelectAll();
    });
    actSessionDelete = new QAction(QStringLiteral("Delete"), this);
    actSessionDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(actSessionDelete, &QAction::triggered, this, [this] {
        if (TFrmSession* session = CurrentSession())
            session->popDeleteClick();
    });
    for (QAction* action : {actSessionSelectAll, actSessionDelete})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    actToggleSessionPreview = viewMenu->addAction(QStringLiteral("Show Editor"));
    actToggleSessionPreview->setCheckable(true);
    actToggleSessionPreview->setToolTip(QStringLiteral("Toggle Preview/Editor"));
    connect(actToggleSessionPreview, &QAction::triggered, this, [this] {
        if (TFrmSession* session = CurrentSession(); session && !FIsUpdating)
            session->btnTogglePreviewClick();
    });
    actTogglePlugin = viewMenu->addAction(QStringLiteral("Show DeepL Plugin"));
    actTogglePlugin->setCheckable(true);
    actTogglePlugin->setToolTip(QStringLiteral("Toggle DeepL Plugin"));
    connect(actTogglePlugin, &QAction::triggered, this, [this](bool AChecked) {
        ShowPlugin(AChecked);
        FDeeplPluginVisible = AChecked;
    });

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpOverview = helpMenu->addAction(QStringLiteral("Help &Overview"), this, [] {
        if (QZHelpCommandHook)
            QZHelpCommandHook(qzhcContents, 0);
    });
    mnuHelpOverview->setShortcut(QKeySequence(Qt::Key_F1));
    mnuAbout = helpMenu->addAction(QStringLiteral("&About"), this, &TFrmMain::AboutClick);

    // The object names let ActionNamed find each action by name, for instance "actFind".
    const std::pair<QAction*, const char*> named[] = {{actSave, "actSave"},
                                                      {actClose, "actClose"},
                                                      {mnuExport, "mnuExport"},
                                                      {mnuImport, "mnuImport"},
                                                      {mnuPreferences, "mnuPreferences"},
                                                      {mnuQuit, "mnuQuit"},
                                                      {mnuCompare->menuAction(), "mnuCompare"},
                                                      {actFind, "actFind"},
                                                      {actFindRepeat, "actFindRepeat"},
                                                      {mnuCompareTimestamp, "mnuCompareTimestamp"},
                                                      {mnuCompareContent, "mnuCompareContent"},
                                                      {mnuColumnsSortable, "mnuColumnsSortable"},
                                                      {mnuResetTimestamps, "mnuResetTimestamps"},
                                                      {mnuEditBreak, "mnuEditBreak"},
                                                      {actToggleSessionPreview, "actToggleSessionPreview"},
                                                      {actSessionSelectAll, "actSessionSelectAll"},
                                                      {actSessionDelete, "actSessionDelete"},
                                                      {actTogglePlugin, "actTogglePlugin"},
                                                      {mnuHelpOverview, "mnuHelpOverview"},
                                                      {mnuAbout, "mnuAbout"}};
    for (const auto& [action, name] : named)
        action->setObjectName(QLatin1String(name));
}

QAction* TFrmMain::ActionNamed(const QString& AName) const
{
    // The session windows below have actions of their own.
    for (const QObject* owner :
         {static_cast<const QObject*>(this), static_cast<const QObject*>(mnuTreeSession)}) {
        // Direct children of the window and of mnuTreeSession are searched first, then anything
        // below the menu bar, which holds the menus and their items. The first match wins, so a
        // name used in two places resolves to the window's own action.
        if (auto* action = owner->findChild<QAction*>(AName, Qt::FindDirectChildrenOnly))
            return action;
    }
    return menuBar()->findChild<QAction*>(AName);
}

// The session part of the menu: copies of the session's tree menu items in their states.
void TFrmMain::CompareMenuPopup()
{
    const QList<QAction*> items = mnuCompare->actions();
    // The items after the break are the copies from the last opening. They leave the menu now and
    // are deleted once control returns to the event loop.
    for (qsizetype index = items.indexOf(mnuEditBreak) + 1; index < items.size(); ++index) {
        mnuCompare->removeAction(items[index]);
        items[index]->deleteLater();
    }
    TFrmSession* session = CurrentSession();
    // With no current session the menu keeps only its fixed items. This is also the case when
    // several sessions are open.
    if (!session)
        return;
    // The session first brings its actions up to date for this menu, so the copies below read
    // current states.
    session->UpdateSessionActions(mnuCompare);
    // A std::function rather than auto lets the lambda call itself for submenus, to any depth.
    const std::function<void(QMenu*, const QList<QAction*>&)> copyItems = [&](QMenu* AMenu,
                                                                              const QList<QAction*>& AItems) {
        for (QAction* item : AItems) {
            if (item->isSeparator()) {
                AMenu->addSeparator();
                continue;
            }
            if (QMenu* sub = item->menu()) {
                // A submenu is rebuilt as a new submenu with the same text, visibility and enabled
                // state, and its items are copied by recursion.
                QMenu* copy = AMenu->addMenu(item->text());
                copy->menuAction()->setVisible(item->isVisible());
                copy->menuAction()->setEnabled(item->isEnabled());
                copyItems(copy, sub->actions());
                continue;
            }
            QAction* copy = AMenu->addAction(item->text());
            copy->setShortcut(item->shortcut());
            copy->setToolTip(item->toolTip());
            copy->setCheckable(item->isCheckable());
            copy->setChecked(item->isChecked());
            copy->setVisible(item->isVisible());
            copy->setEnabled(item->isEnabled());
            copy->setData(item->data());
            // A click on a copy sets the original's checked state and emits its triggered signal,
            // so the session's own handler runs. The connection ends when either the copy or the
            // original is deleted.
            connect(copy, &QAction::triggered, item, [item, copy] {
                item->setChecked(copy->isChecked());
                Q_EMIT item->triggered(copy->isChecked());
            });
        }
    };
    copyItems(mnuCompare, session->TreeMenuActions());
}

bool TFrmMain::HelpRouterHelp(int, const QVariant&, bool&)
{
    // Always returns false. Its only work is to point the help file at a local copy when the
    // program runs from the network and the file exists. An empty copy path keeps the old file.
    const QString helpFile = ApplicationHelpFile();
    if (runsFromNetwork() && QFileInfo::exists(helpFile)) {
        const QString copy = LocalHelpFileCopy(helpFile, HelpFileCacheFolder());
        if (!copy.isEmpty())
            SetApplicationHelpFile(copy);
    }
    return false;
}

TFrmSession* TFrmMain::CurrentSession()
{
    // With more than one session it shows a message on every call and returns null, so each
    // command routed through here does nothing. With no session it returns null without a message.
    if (FSessions.size() > 1) {
        DoShowMessage(this, 0, QStringLiteral("multiple sessions not implemented"));
        return nullptr;
    }
    return FSessions.isEmpty() ? nullptr : FSessions.front();
}

int TFrmMain::SessionIndex(TFrmSession* ASession) const
{
    return int(FSessions.indexOf(ASession));
}

bool TFrmMain::CloseSession(int Index)
{
    // An index out of range returns false and changes nothing, just like a session that refuses to
    // close.
    if (Index < 0 || Index >= FSessions.size())
        return false;
    TFrmSession* session = FSessions[Index];
    // Taken before the question, whose answer may close the sides.
    const QString lastIndex = session->LastIndex();
    // Only a session that agrees to close gives its entry back to the start page.
    if (!session->CanClose())
        return false;
    // The start page's entry forgets the session but keeps its last editor position.
    // CreateAndGotoSession can return to that position on a later open.
    if (TSessionsListEntry* entry = FSessionsModel->List().EntryOfSession(session)) {
        entry->Session = nullptr;
        entry->Node.LastIndex = lastIndex;
        SessionsTreeChange(FSessionsModel->IndexOf(entry));
    }
    // The report belongs to the session that last wrote it. It is hidden only when that session
    // closes.
    if (FReportOwner == session) {
        ShowReport(false);
        FReportOwner = nullptr;
    }
    TQZCommBase::Instance()->SetNamedInstance(QStringLiteral("CurrentDAL"), nullptr);
    FSessions.removeAt(Index);
    NotifyConfigActive(false);
    // Page Index+1, because page 0 is the start page: the session at index 0 sits on page 1.
    QWidget* page = pgMain->widget(Index + 1);
    pgMain->removeTab(Index + 1);
    // Later, so that a session may ask for its own closing from one of its handlers.
    page->deleteLater();
    pgMain->setCurrentWidget(TabStart);
    // The status text was the closed session's editor's.
    statusBar()->clearMessage();
    UpdateMainControls();
    return true;
}

TFrmSession* TFrmMain::NewSession(const QString& aTitle, const QStringList& Sources,
                                  const QList<bool>& Readonly)
{
    auto* session = new TFrmSession(this);
    session->setWindowTitle(aTitle);
    session->addActions({actSessionSelectAll, actSessionDelete});
    FSessions.append(session);
    // The callbacks receive the session as an argument, so one handler serves every session.
    session->OnPreviewToggled = [this](TFrmSession* ASession) {
        SessionPreviewToggled(ASession);
    };
    session->OnStatusTextChanged = [this](TFrmSession* ASession) {
        statusBar()->showMessage(ASession->StatusText());
    };
    // The action's check mark and the status bar take the new session's state at once, before any
    // callback fires.
    SessionPreviewToggled(session);
    statusBar()->showMessage(session->StatusText());
    // Large projects take seconds to read and compare; the progress window shows the step.
    const TLongOperationScope operation(this, false);
    const QString task = QStringLiteral("Opening session ...");
    bool proceed = true;
    session->SetIsUpdating(true);
    session->SetColumnCount(int(Sources.size()));
    for (int side = 0; side < Sources.size(); ++side) {
        // Progress is split into Sources.size()+1 parts, one for each project and one for the
        // compare. With two sources the bar shows 0 and 33 while reading, and 66 for comparing.
        DoShowProgress(this, task, Sources[side], int(side * 100 / (Sources.size() + 1)), proceed);
        session->OpenProject(side, Sources[side], Readonly.value(side));
    }
    session->SetIsUpdating(false);
    DoShowProgress(this, task, QStringLiteral("Comparing projects..."),
                   int(Sources.size() * 100 / (Sources.size() + 1)), proceed);
    session->InitEditors();
    session->UpdateColumns();
    session->UpdateControls(true, true);
    session->DoCompareTree(nullptr);
    return session;
}

void TFrmMain::SessionPreviewToggled(TFrmSession* ASession)
{
    const bool wasUpdating = FIsUpdating;
    FIsUpdating = true;
    actToggleSessionPreview->setChecked(ASession->PreviewVisible());
    // FIsUpdating is restored rather than cleared, so a call made while it is set leaves it set.
    FIsUpdating = wasUpdating;
}

void TFrmMain::CreateAndGotoSession(const QString& aTitle, const QStringList& Sources,
                                    const QList<bool>& Readonly, const QString& LastIndex)
{
    {
        // The busy cursor lasts only for the inner block. UpdateMainControls runs after the cursor
        // is back.
        const TQZBusyCursor busy;
        auto* page = new QWidget(pgMain);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // The page is added before NewSession appends to FSessions, which keeps the rule that a
        // session's page is its index plus one.
        pgMain->addTab(page, aTitle);
        TFrmSession* session = NewSession(aTitle, Sources, Readonly);
        // The session is moved onto its page as a direct child, which is where GotoSession looks
        // for it.
        session->setParent(page);
        layout->addWidget(session);
        session->show();
        GotoSession(session);
        // The stored position goes to CurrentSession, which is null when several sessions are
        // open.
        if (!LastIndex.isEmpty())
            if (TFrmSession* current = CurrentSession())
                current->EditorCommand(LastIndex);
    }
    UpdateMainControls();
}

bool TFrmMain::GotoSession(TFrmSession* ASession)
{
    // The loop starts at 1 to skip the start page. It returns false when no page holds the
    // session.
    for (int index = 1; index < pgMain->count(); ++index) {
        if (pgMain->widget(index)->findChild<TFrmSession*>(QString(), Qt::FindDirectChildrenOnly) ==
            ASession) {
            pgMain->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

void TFrmMain::SaveSessionClick()
{
    if (TFrmSession* session = CurrentSession())
        session->SaveAll();
    UpdateMainControls();
}

void TFrmMain::CloseSessionClick()
{
    if (TFrmSession* session = CurrentSession())
        CloseSession(SessionIndex(session));
}

void TFrmMain::UpdateMainControls()
{
    const bool sessionOpen = !FSessions.isEmpty();
    // The start page cannot be reached while a session is open, by no key either.
    pgMain->setTabEnabled(pgMain->indexOf(TabStart), !sessionOpen);
    actSessionSelectAll->setEnabled(sessionOpen);
    actSessionDelete->setEnabled(sessionOpen);
    actToggleSessionPreview->setEnabled(sessionOpen);
    actTogglePlugin->setEnabled(sessionOpen);
    actClose->setEnabled(sessionOpen);
    mnuExport->setEnabled(sessionOpen);
    mnuImport->setEnabled(sessionOpen);
    pgMain->tabBar()->hide();
    // Save is enabled only with exactly one session, and only when that session reports changes.
    actSave->setEnabled(actClose->isEnabled() && FSessions.size() == 1 && FSessions.front()->Modified());
    mnuCompare->setEnabled(actClose->isEnabled());
    actFind->setEnabled(actClose->isEnabled());
    actFindRepeat->setEnabled(actClose->isEnabled());
    // True only when every field names an existing file and no two names are equal ignoring case:
    // "A.prj" and "a.PRJ" count as one file, so Open stays off.
    const auto existingDistinct = [](const QList<QLineEdit*>& AFields) {
        for (int index = 0; index < AFields.size(); ++index) {
            if (!platform::fs::isFile(AFields[index]->text()))
                return false;
            for (int other = index + 1; other < AFields.size(); ++other) {
                if (AFields[index]->text().compare(AFields[other]->text(), Qt::CaseInsensitive) == 0)
                    return false;
            }
        }
        return true;
    };
    // A save gives the files new dates.
    const std::pair<QLineEdit*, QLabel*> dated[] = {{ed2Projects0, lb2ProjectsFiledate0},
                                                    {ed2Projects1, lb2ProjectsFiledate1},
                                                    {ed3Projects0, lb3ProjectsFiledate0},
                                                    {ed3Projects1, lb3ProjectsFiledate1},
                                                    {ed3Projects2, lb3ProjectsFiledate2}};
    for (const auto& [field, label] : dated)
        UpdateFileDate(field->text(), label);
    btn2ProjectsOpen->setEnabled(existingDistinct({ed2Projects0, ed2Projects1}));
    btn3ProjectsOpen->setEnabled(existingDistinct({ed3Projects0, ed3Projects1, ed3Projects2}));
    // Needs both file names and a language picked in each combo. An index of -1 means nothing is
    // picked.
    btnCreateLanguageSibling->setEnabled(
        !edNewSiblingSource->text().isEmpty() && !edNewSiblingTarget->text().isEmpty() &&
        cbNewSiblingSourceLang->currentIndex() >= 0 && cbNewSiblingTargetLang->currentIndex() >= 0);
    // The plugin shows only while the user wants it and a session is open. Closing the last
    // session hides it but keeps the wish for the next session.
    ShowPlugin(FDeeplPluginVisible && actTogglePlugin->isEnabled());
}

void TFrmMain::ApplyPanelWidths()
{
    // isVisibleTo asks whether the panel would show along with the window, so it gives the right
    // answer even before the window is shown.
    const int plugin = pnlPlugin->isVisibleTo(this) ? FPluginWidth : 0;
    const int report = pnlReport->isVisibleTo(this) ? FReportWidth : 0;
    const int total = std::max(splitMain->width(), width());
    // A hidden panel gets 0 and the page control takes the rest, at least 1. Example: a total of
    // 1400 with the plugin shown at 300 and the report hidden gives 1100, 300 and 0.
    splitMain->setSizes({std::max(total - plugin - report, 1), plugin, report});
}

void TFrmMain::ShowPlugin(bool Visible)
{
    // Sizes are set again only when the visibility really changes, so a repeated call keeps the
    // layout the user dragged.
    if (pnlPlugin->isVisibleTo(this) == Visible)
        return;
    pnlPlugin->setVisible(Visible);
    // Keeps the menu check in step with the panel. setChecked emits toggled, not triggered, so the
    // menu handler does not run again.
    actTogglePlugin->setChecked(Visible);
    ApplyPanelWidths();
}

void TFrmMain::ShowReport(bool Visible)
{
    if (pnlReport->isVisibleTo(this) == Visible)
        return;
    pnlReport->setVisible(Visible);
    ApplyPanelWidths();
}

bool TFrmMain::PanelShown(TMainPanel APanel) const
{
    // APanel is used directly as a splitter index. The splitter holds the page control, the plugin
    // panel and the report panel, in that order.
    return splitMain->widget(APanel)->isVisibleTo(this);
}

QRect TFrmMain::PanelGeometry(TMainPanel APanel) const
{
    return splitMain->widget(APanel)->geometry();
}

bool TFrmMain::StartPageShown() const
{
    return pgMain->currentWidget() == TabStart;
}

void TFrmMain::RunReportLink(const QString& AHref)
{
    if (TFrmSession* session = CurrentSession())
        session->EditorCommand(AHref);
}

void TFrmMain::Report(TFrmSession* ASession, const QString& AText, bool ClearReport)
{
    // The last caller becomes the owner, whose closing hides the panel.
    FReportOwner = ASession;
    if (ClearReport)
        FReportText.clear();
    // Text builds up until a call with ClearReport. Each piece ends with a newline, and the whole
    // text is set as HTML again.
    FReportText += AText + u'\n';
    htReport->setHtml(FReportText);
}

void TFrmMain::PreferencesClick()
{
    TFrmPreferences dialog(this);
    dialog.InitSettings(*UserSettings);
    // Nothing is saved or applied unless the dialog is accepted. Then the settings go to the
    // registry, to the version-control tools and to every open session.
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.ApplySettings(*UserSettings);
    platform::registry::TRegistry registry(true);
    UserSettings->SaveToRegistry(registry, RegistryRootKey);
    ApplyVersionControlUserSettings();
    for (TFrmSession* session : FSessions)
        session->ApplyUserSettings();
}

void TFrmMain::AboutClick()
{
    TFrmAbout about(this);
    about.exec();
}

void TFrmMain::closeEvent(QCloseEvent* AEvent)
{
    while (!FSessions.isEmpty()) {
        // Index 0 every time, because each close shifts the remaining sessions down. A refusal
        // stops the whole close: sessions already closed stay closed, and the rest stay open with
        // the window.
        if (!CloseSession(0)) {
            AEvent->ignore();
            return;
        }
    }
    CloseBusChannels();
    // The layout is saved only once every session has closed.
    SaveLayout();
    AEvent->accept();
}
