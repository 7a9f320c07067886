/*
 * Builds the main window's start tab and runs it: a sessions tree on the left, a stack of form
 * pages in the middle, and an HTML viewer on the right. Selecting a tree entry picks the form
 * page. Fixed entries show an emptied form. Remembered entries either jump to their open session
 * or refill the two- or three-project form from their stored files. The open buttons turn the
 * form's fields into a session, record it as a new remembered entry in the pinned or unpinned
 * group (replacing a remembered start entry) and save the list. FShownEntry, the entry whose form
 * is on show, links tree selection, opening and deletion.
 */
#include "app/CharsetList.h"
#include "app/ProjectDropPanel.h"
#include "app/SessionsListModel.h"
#include "app/uMain.h"
#include "core/QZHooks.h"
#include "core/QZLanguages.h"
#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"
#include "gfx/ScreenDPI.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "shell/HtmlPanel.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZHtmlSnippetFiles.h"
#include "shell/uDM.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Written as "description|pattern"; BrowseProjectFile passes it through DialogNameFilters and
// joins the result with ";;" for QFileDialog.
const QString kProjectFilter = QStringLiteral("Quorvel Project - Uncompressed XML (*.qzxp)|*.qzxp");
// Link prefixes that RunLinkCommand acts on; the logo's "!help:0" link uses the second one.
const QString kUrlCommand = QStringLiteral("!url:");
const QString kHelpCommand = QStringLiteral("!help:");

// CreateStartPage replaces %VERSIONINFO% only when DM exists; without it the placeholder is shown
// as it stands.
const QString kLogoHtml =
    QStringLiteral("<div align=\"center\"><p><img src=\"lingrove.png\" width=\"96\" height=\"96\"></p>"
                   "<h2>lingrove</h2><p>Keeps translated help projects in step with their master.</p>"
                   "<p><b>Version %VERSIONINFO%</b></p>"
                   "<p><a href=\"!help:0\">Help Overview</a></p></div>");

QLabel* explanation(const QString& AText, QWidget* AParent)
{
    auto* label = new QLabel(AText, AParent);
    label->setWordWrap(true);
    // Rich text so that the pages' HTML headings and paragraphs render instead of showing their
    // tags.
    label->setTextFormat(Qt::RichText);
    return label;
}

// A form of the start page with its help context and its explanation on top.
QWidget* formPage(QWidget* AParent, int AHelpContext, const QString& AExplanation)
{
    auto* page = new QWidget(AParent);
    SetFormHelpContext(page, AHelpContext);
    // Callers static_cast the page's layout() to QVBoxLayout, so this must stay a vertical box
    // layout.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(explanation(AExplanation, page));
    return page;
}

// Starts empty; UpdateFileDate fills or clears it whenever the linked field's text changes.
QLabel* dateLabel(QWidget* AParent)
{
    auto* label = new QLabel(AParent);
    label->setToolTip(QStringLiteral("Timestamp when this project file was last modified"));
    return label;
}

} // namespace

void TFrmMain::CreateStartPage()
{
    auto* layout = new QHBoxLayout(TabStart);
    layout->setContentsMargins(0, 0, 0, 0);
    splitLeft = new QSplitter(Qt::Horizontal, TabStart);
    splitLeft->setObjectName(QStringLiteral("splitLeft"));
    splitLeft->setChildrenCollapsible(false);
    layout->addWidget(splitLeft);

    pnlStartLeft = new QWidget(splitLeft);
    pnlStartLeft->setObjectName(QStringLiteral("pnlStartLeft"));
    auto* leftLayout = new QVBoxLayout(pnlStartLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The model must exist before the tree so that setModel below can give the tree its selection
    // model.
    FSessionsModel = new TSessionsListModel(this);
    treeSessions = new QTreeView(pnlStartLeft);
    treeSessions->setObjectName(QStringLiteral("treeSessions"));
    treeSessions->setModel(FSessionsModel);
    treeSessions->setHeaderHidden(true);
    treeSessions->setRootIsDecorated(false);
    treeSessions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeSessions->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeSessions->setContextMenuPolicy(Qt::CustomContextMenu);
    treeSessions->setIndentation(ScaleSizeToScreen(20));
    treeSessions->setIconSize(QSize(ScaleSizeToScreen(16), ScaleSizeToScreen(16)));
    leftLayout->addWidget(treeSessions);
    splitLeft->addWidget(pnlStartLeft);
    // Connected after setModel because setting a model gives the view a new selection model;
    // connecting earlier would bind to the discarded one.
    connect(treeSessions->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmMain::SessionsTreeChange);
    connect(treeSessions, &QTreeView::doubleClicked, this, &TFrmMain::SessionsTreeDoubleClick);
    connect(FSessionsModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& AParent, int AFirst, int ALast) {
                // Only top-level insertions expand the new rows; rows inserted inside a group
                // leave the tree's expansion as it is.
                if (!AParent.isValid())
                    ExpandGroups(AParent, AFirst, ALast);
            });
    connect(FSessionsModel, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex& ADestination, int ARow) {
                // Expands the destination group, or for a move among top-level rows the row at the
                // destination index.
                ExpandGroups(ADestination, ARow, ARow);
            });
    connect(FSessionsModel, &QAbstractItemModel::modelReset, treeSessions, &QTreeView::expandAll);
    connect(treeSessions, &QWidget::customContextMenuRequested, this, &TFrmMain::SessionsTreePopup);

    mnuTreeSession = new QMenu(treeSessions);
    mnuOpenSession = mnuTreeSession->addAction(QStringLiteral("Open Session"));
    mnuRenameSession = mnuTreeSession->addAction(QStringLiteral("Rename Session..."));
    mnuTreeSession->addSeparator();
    mnuPinSession = mnuTreeSession->addAction(QStringLiteral("Pin Session"));
    mnuUnpinSession = mnuTreeSession->addAction(QStringLiteral("Unpin Session"));
    mnuTreeSession->addSeparator();
    mnuDeleteSession = mnuTreeSession->addAction(QStringLiteral("Delete from MRU List"));
    mnuOpenSession->setObjectName(QStringLiteral("mnuOpenSession"));
    mnuRenameSession->setObjectName(QStringLiteral("mnuRenameSession"));
    mnuPinSession->setObjectName(QStringLiteral("mnuPinSession"));
    mnuUnpinSession->setObjectName(QStringLiteral("mnuUnpinSession"));
    mnuDeleteSession->setObjectName(QStringLiteral("mnuDeleteSession"));
    // Each action passes itself, so one handler tells the five menu entries apart.
    for (QAction* action :
         {mnuOpenSession, mnuRenameSession, mnuPinSession, mnuUnpinSession, mnuDeleteSession})
        connect(action, &QAction::triggered, this, [this, action] { SessionsTreeMenuClick(action); });

    pgSessions = new QStackedWidget(splitLeft);
    pgSessions->setObjectName(QStringLiteral("pgSessions"));
    // Page 0 stands for no form; the fixed entries keep the numbers of the others.
    pgSessions->addWidget(new QWidget(pgSessions));
    // The stack's order must match TSessionsList's fpNewSibling, fpTwoProjects and
    // fpThreeProjects, because the stack index is set straight from those values. The builders
    // also parent their pages to pgSessions, so it must exist first.
    pgSessions->addWidget(CreateNewSiblingPage());
    pgSessions->addWidget(CreateTwoProjectsPage());
    pgSessions->addWidget(CreateThreeProjectsPage());
    splitLeft->addWidget(pgSessions);

    Viewer = new HtmlPanel(splitLeft);
    Viewer->setObjectName(QStringLiteral("Viewer"));
    Viewer->setMinimumWidth(ScaleSizeToScreen(200));
    QString logo = kLogoHtml;
    if (DM)
        logo.replace(QStringLiteral("%VERSIONINFO%"), DM->Version + u'.' + DM->Build);
    Viewer->setHtml(logo);
    connect(Viewer, &HtmlPanel::LinkClicked, this, &TFrmMain::RunLinkCommand);
    splitLeft->addWidget(Viewer);
    // Only the middle form stack grows with the window; the sessions list and the viewer keep
    // their widths.
    splitLeft->setStretchFactor(0, 0);
    splitLeft->setStretchFactor(1, 1);
    splitLeft->setStretchFactor(2, 0);
    connect(splitLeft, &QSplitter::splitterMoved, this,
            [this] { FSessionsListWidth = pnlStartLeft->width(); });
    // Must follow the page builders, as ProjectPanels returns the panels they create.
    for (TProjectDropPanel* panel : ProjectPanels())
        connect(panel, &TProjectDropPanel::FilesDropped, this,
                [this, panel](const QStringList& AFiles) { ProjectFilesDropped(panel, AFiles); });
    // The forms' controls go by their names, for the user's assistive tools as for tests.
    const std::pair<QWidget*, const char*> named[] = {
        {pnlNewSiblingSource, "pnlNewSiblingSource"},
        {edNewSiblingSource, "edNewSiblingSource"},
        {cbNewSiblingSourceReadonly, "cbNewSiblingSourceReadonly"},
        {cbNewSiblingSourceLang, "cbNewSiblingSourceLang"},
        {edNewSiblingTarget, "edNewSiblingTarget"},
        {cbNewSiblingTargetLang, "cbNewSiblingTargetLang"},
        {cbNewSiblingTargetCharset, "cbNewSiblingTargetCharset"},
        {rbNewSiblingCopyAll, "rbNewSiblingCopyAll"},
        {rbNewSiblingCopyProject, "rbNewSiblingCopyProject"},
        {cbNewSiblingStatusTranslate, "cbNewSiblingStatusTranslate"},
        {btnCreateLanguageSibling, "btnCreateLanguageSibling"},
        {pnl2Projects0, "pnl2Projects0"},
        {ed2Projects0, "ed2Projects0"},
        {cb2ProjectsReadOnly0, "cb2ProjectsReadOnly0"},
        {lb2ProjectsFiledate0, "lb2ProjectsFiledate0"},
        {pnl2Projects1, "pnl2Projects1"},
        {ed2Projects1, "ed2Projects1"},
        {lb2ProjectsFiledate1, "lb2ProjectsFiledate1"},
        {btn2ProjectsOpen, "btn2ProjectsOpen"},
        {pnl3Projects0, "pnl3Projects0"},
        {ed3Projects0, "ed3Projects0"},
        {ed3ProjectsHide0, "ed3ProjectsHide0"},
        {lb3ProjectsFiledate0, "lb3ProjectsFiledate0"},
        {pnl3Projects1, "pnl3Projects1"},
        {ed3Projects1, "ed3Projects1"},
        {cb3ProjectsReadOnly1, "cb3ProjectsReadOnly1"},
        {lb3ProjectsFiledate1, "lb3ProjectsFiledate1"},
        {pnl3Projects2, "pnl3Projects2"},
        {ed3Projects2, "ed3Projects2"},
        {lb3ProjectsFiledate2, "lb3ProjectsFiledate2"},
        {btn3ProjectsOpen, "btn3ProjectsOpen"},
    };
    // Runs last because the page builders above create these widgets.
    for (const auto& [widget, name] : named)
        widget->setObjectName(QLatin1String(name));
}

// A project path field with a trailing folder-icon action that opens BrowseProjectFile for this
// field. With a date label, every text change refreshes the label and the main controls; the
// sibling page passes nullptr and gets no date.
QLineEdit* TFrmMain::CreateProjectField(QWidget* AParent, QLabel* ADateLabel)
{
    auto* field = new QLineEdit(AParent);
    QAction* ellipsis =
        field->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(ellipsis, &QAction::triggered, this, [this, field] { BrowseProjectFile(field); });
    if (ADateLabel)
        connect(field, &QLineEdit::textChanged, this, [this, ADateLabel](const QString& AText) {
            UpdateFileDate(AText, ADateLabel);
            UpdateMainControls();
        });
    return field;
}

QWidget* TFrmMain::CreateNewSiblingPage()
{
    tabSessionNewSibling =
        formPage(pgSessions, 40100,
                 QStringLiteral("<h3>New Language Sibling</h3><p>Creates a translation copy "
                                "of a master project and opens both side by side.</p>"));
    // Relies on formPage having given the page a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(tabSessionNewSibling->layout());
    pnlNewSiblingSource = new TProjectDropPanel(tabSessionNewSibling);
    auto* source = new QGridLayout(pnlNewSiblingSource);
    source->addWidget(
        new QLabel(QStringLiteral("Master Project to create a copy from:"), pnlNewSiblingSource), 0, 0, 1, 2);
    edNewSiblingSource = CreateProjectField(pnlNewSiblingSource, nullptr);
    source->addWidget(edNewSiblingSource, 1, 0);
    cbNewSiblingSourceLang = new QComboBox(pnlNewSiblingSource);
    // The user cannot pick this language here; it is only filled by FillLanguageLists.
    cbNewSiblingSourceLang->setEnabled(false);
    source->addWidget(cbNewSiblingSourceLang, 1, 1);
    cbNewSiblingSourceReadonly = new QCheckBox(QStringLiteral("Open read-only"), pnlNewSiblingSource);
    source->addWidget(cbNewSiblingSourceReadonly, 2, 0);
    source->addWidget(
        new QLabel(QStringLiteral("Folder and Name of New Language Sibling:"), pnlNewSiblingSource), 3, 0, 1,
        2);
    edNewSiblingTarget = CreateProjectField(pnlNewSiblingSource, nullptr);
    source->addWidget(edNewSiblingTarget, 4, 0);
    cbNewSiblingTargetLang = new QComboBox(pnlNewSiblingSource);
    cbNewSiblingTargetLang->setMaxVisibleItems(24);
    source->addWidget(cbNewSiblingTargetLang, 4, 1);
    cbNewSiblingTargetCharset = new QComboBox(pnlNewSiblingSource);
    // Hidden and never added to a layout; FillLanguageLists still fills it with the charset list.
    cbNewSiblingTargetCharset->hide();
    source->setColumnStretch(0, 1);
    layout->addWidget(pnlNewSiblingSource);
    rbNewSiblingCopyAll = new QRadioButton(
        QStringLiteral("Copy all files from source folder including folder structure (recommended)"),
        tabSessionNewSibling);
    // The two radio buttons share a parent and are auto-exclusive, so copying all files is the
    // default choice.
    rbNewSiblingCopyAll->setChecked(true);
    layout->addWidget(rbNewSiblingCopyAll);
    rbNewSiblingCopyProject = new QRadioButton(
        QStringLiteral("Copy project file only, with topics and baggage files"), tabSessionNewSibling);
    layout->addWidget(rbNewSiblingCopyProject);
    cbNewSiblingStatusTranslate =
        new QCheckBox(QStringLiteral("Apply \"TRANSLATE\" flag to all entries"), tabSessionNewSibling);
    cbNewSiblingStatusTranslate->setChecked(true);
    layout->addWidget(cbNewSiblingStatusTranslate);
    btnCreateLanguageSibling = new QPushButton(
        QStringLiteral("Create new Language Sibling from Master Project"), tabSessionNewSibling);
    btnCreateLanguageSibling->setToolTip(QStringLiteral("Open both projects at once"));
    layout->addWidget(btnCreateLanguageSibling, 0, Qt::AlignLeft);
    layout->addStretch();
    InstallNewSiblingPage();
    return tabSessionNewSibling;
}

// Adds a captioned project column to APage and returns the panel through AField and ADateLabel
// into the caller's members. The date label is made before the field because CreateProjectField
// connects to it. A parentless AReadOnly checkbox is moved into the panel at row 2; nullptr leaves
// row 2 with only the date.
TProjectDropPanel* TFrmMain::CreateColumnPanel(QWidget* APage, const QString& ACaption, QLineEdit*& AField,
                                               QLabel*& ADateLabel, QCheckBox* AReadOnly)
{
    auto* panel = new TProjectDropPanel(APage);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(ACaption, panel), 0, 0, 1, 2);
    ADateLabel = dateLabel(panel);
    AField = CreateProjectField(panel, ADateLabel);
    grid->addWidget(AField, 1, 0, 1, 2);
    if (AReadOnly) {
        AReadOnly->setParent(panel);
        grid->addWidget(AReadOnly, 2, 0);
    }
    grid->addWidget(ADateLabel, 2, 1, Qt::AlignRight);
    // Appended to the page's layout, so columns stack in the order they are created.
    APage->layout()->addWidget(panel);
    return panel;
}

// Each button passes itself to SessionOpenClick, which uses that to choose between two and three
// projects. Call it after the page's panels, since the stretch added here pushes everything above
// it to the top.
QPushButton* TFrmMain::CreateOpenButton(QWidget* APage)
{
    auto* button = new QPushButton(QStringLiteral("Open Projects for Comparison"), APage);
    connect(button, &QPushButton::clicked, this, [this, button] { SessionOpenClick(button); });
    auto* layout = static_cast<QVBoxLayout*>(APage->layout());
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addStretch();
    return button;
}

QWidget* TFrmMain::CreateTwoProjectsPage()
{
    tabSession2Projects =
        formPage(pgSessions, 40200,
                 QStringLiteral("<h3>Compare 2 Projects</h3><p>Opens the master project on the "
                                "left and its translation on the right.</p>"));
    // Created without a parent; CreateColumnPanel moves it into the column panel.
    cb2ProjectsReadOnly0 = new QCheckBox(QStringLiteral("Open read-only"));
    pnl2Projects0 = CreateColumnPanel(tabSession2Projects, QStringLiteral("Left Column:"), ed2Projects0,
                                      lb2ProjectsFiledate0, cb2ProjectsReadOnly0);
    // The right column has no read-only box; SessionOpenClick always opens it writable.
    pnl2Projects1 = CreateColumnPanel(tabSession2Projects, QStringLiteral("Right Column:"), ed2Projects1,
                                      lb2ProjectsFiledate1, nullptr);
    btn2ProjectsOpen = CreateOpenButton(tabSession2Projects);
    return tabSession2Projects;
}

QWidget* TFrmMain::CreateThreeProjectsPage()
{
    tabSession3Projects =
        formPage(pgSessions, 40300,
                 QStringLiteral("<h3>Compare 3 Projects</h3><p>Shows what changed between an "
                                "older and the current version of the master beside the "
                                "translation.</p>"));
    // Checked, disabled and kept in no member: SessionOpenClick always passes read-only for the
    // older master, whatever this box shows.
    auto* alwaysReadOnly = new QCheckBox(QStringLiteral("Open read-only (always read-only)"));
    alwaysReadOnly->setChecked(true);
    alwaysReadOnly->setEnabled(false);
    pnl3Projects0 = CreateColumnPanel(tabSession3Projects,
                                      QStringLiteral("Left Column (Older Version of Master Project):"),
                                      ed3Projects0, lb3ProjectsFiledate0, alwaysReadOnly);
    ed3ProjectsHide0 = new QCheckBox(QStringLiteral("Temporarily hide this column to increase editing space"),
                                     pnl3Projects0);
    // Row 3 of the first column's grid, below the read-only box and the date.
    static_cast<QGridLayout*>(pnl3Projects0->layout())->addWidget(ed3ProjectsHide0, 3, 0, 1, 2);
    cb3ProjectsReadOnly1 = new QCheckBox(QStringLiteral("Open read-only"));
    pnl3Projects1 = CreateColumnPanel(tabSession3Projects,
                                      QStringLiteral("Middle Column (Current Version of Master Project):"),
                                      ed3Projects1, lb3ProjectsFiledate1, cb3ProjectsReadOnly1);
    pnl3Projects2 =
        CreateColumnPanel(tabSession3Projects, QStringLiteral("Right Column (Translation Sibling):"),
                          ed3Projects2, lb3ProjectsFiledate2, nullptr);
    btn3ProjectsOpen = CreateOpenButton(tabSession3Projects);
    return tabSession3Projects;
}

// Both language combos get the same items. Each item's data is the LCID at the same index of
// LanguageTable, so FillLanguageList must list languages in that table's order. Every call appends
// another full set of items.
void TFrmMain::FillLanguageLists()
{
    delphi::TStringList languages;
    FillLanguageList(languages);
    for (QComboBox* list : {cbNewSiblingSourceLang, cbNewSiblingTargetLang}) {
        for (int index = 0; index < languages.Count(); ++index)
            list->addItem(languages[index], QVariant::fromValue(LanguageTable().LCID(index)));
    }
    cbNewSiblingTargetLang->setProperty("Tag", -1);
    FillCharsetList(*cbNewSiblingTargetCharset);
}

QList<TProjectDropPanel*> TFrmMain::ProjectPanels() const
{
    // Fixed order of all six drop panels; used both for wiring drops and by AcceptProjectDrops.
    return {pnlNewSiblingSource, pnl2Projects0, pnl2Projects1, pnl3Projects0, pnl3Projects1, pnl3Projects2};
}

void TFrmMain::AcceptProjectDrops(bool AAccept)
{
    for (TProjectDropPanel* panel : ProjectPanels())
        panel->setAcceptDrops(AAccept);
}

// Keeps only files with a "qzxp" suffix, ignoring case, and writes each one into every target
// field, so the last match wins. For example, dropping a.txt, b.QZXP and c.qzxp fills the fields
// with c.qzxp. Column panels hold one direct-child field.
void TFrmMain::ProjectFilesDropped(TProjectDropPanel* APanel, const QStringList& AFiles)
{
    // The sibling's panel holds the target's field too; a drop names the master.
    const QList<QLineEdit*> fields =
        APanel == pnlNewSiblingSource
            ? QList<QLineEdit*>{edNewSiblingSource}
            : APanel->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    bool dropped = false;
    for (const QString& file : AFiles) {
        if (QFileInfo(file).suffix().toLower() != QLatin1String("qzxp"))
            continue;
        for (QLineEdit* field : fields)
            field->setText(file);
        dropped = true;
    }
    if (dropped && APanel == pnlNewSiblingSource)
        edNewSiblingSourceExit();
    // Runs even when nothing was taken.
    UpdateMainControls();
}

void TFrmMain::BrowseProjectFile(QLineEdit* AField)
{
    // The dialog starts from the field's current text; a cancelled dialog returns an empty string
    // and leaves the field unchanged.
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), AField->text(), DialogNameFilters(kProjectFilter).join(QStringLiteral(";;")));
    if (!chosen.isEmpty())
        AField->setText(chosen);
    if (!chosen.isEmpty() && AField == edNewSiblingSource)
        edNewSiblingSourceExit();
    UpdateMainControls();
}

void TFrmMain::UpdateFileDate(const QString& AFileName, QLabel* ADateLabel)
{
    const std::optional<QDateTime> modified =
        platform::fs::isFile(AFileName) ? platform::fs::lastModified(AFileName) : std::nullopt;
    ADateLabel->setText(modified ? delphi::DateTimeToStr(delphi::FromQDateTime(*modified)) : QString());
}

// The busy cursor lasts for this call. For "!url:" the rest of the href is opened. For "!help:"
// the rest is parsed as a number: "!help:40100" gives 40100, and "!help:x" falls back to 0.
// Without a help hook, and for any other href, nothing happens.
void TFrmMain::RunLinkCommand(const QString& AHref)
{
    const TQZBusyCursor busy;
    if (AHref.startsWith(kUrlCommand))
        platform::shell::openUrl(AHref.mid(kUrlCommand.size()));
    else if (AHref.startsWith(kHelpCommand) && QZHelpCommandHook)
        QZHelpCommandHook(qzhcContext, delphi::StrToIntDef(AHref.mid(kHelpCommand.size()), 0));
}

QItemSelectionModel* TFrmMain::SessionsSelection() const
{
    return treeSessions->selectionModel();
}

int TFrmMain::ShownFormPage() const
{
    // Index into the form stack, where 0 is the blank page.
    return pgSessions->currentIndex();
}

void TFrmMain::SetCurrentEntry(const TSessionsListEntry* AEntry)
{
    treeSessions->setCurrentIndex(FSessionsModel->IndexOf(AEntry));
}

void TFrmMain::ExpandGroups(const QModelIndex& AParent, int AFirst, int ALast)
{
    // A valid parent is a group that got rows, so only that group is expanded; otherwise each
    // top-level row in the range is expanded.
    if (AParent.isValid()) {
        treeSessions->expand(AParent);
        return;
    }
    for (int row = AFirst; row <= ALast; ++row)
        treeSessions->expand(FSessionsModel->index(row, 0));
}

void TFrmMain::SessionsTreeChange(const QModelIndex& ACurrent)
{
    TSessionsListEntry* entry = FSessionsModel->Entry(ACurrent);
    // Group rows, other session types and a cleared selection change no page and only refresh the
    // main controls.
    if (entry && entry->Node.SessionType == snNewSession)
        ShowFixedEntryPage(entry);
    else if (entry && entry->Node.SessionType == snMruSession)
        ShowRememberedEntry(entry);
    UpdateMainControls();
}

void TFrmMain::ShowFixedEntryPage(TSessionsListEntry* AEntry)
{
    // Remembered for SessionOpenClick, which starts from this entry.
    FShownEntry = AEntry;
    pgSessions->setCurrentIndex(AEntry->FormPage);
    switch (AEntry->FormPage) {
    case TSessionsList::fpNewSibling:
        edNewSiblingSource->clear();
        edNewSiblingTarget->clear();
        // A fixed entry resets its form to empty fields with the master opened read-only by
        // default. The sibling page's languages and copy options are left as they were.
        cbNewSiblingSourceReadonly->setChecked(true);
        break;
    case TSessionsList::fpTwoProjects:
        ed2Projects0->clear();
        ed2Projects1->clear();
        cb2ProjectsReadOnly0->setChecked(true);
        break;
    case TSessionsList::fpThreeProjects:
        ed3Projects0->clear();
        ed3Projects1->clear();
        ed3Projects2->clear();
        ed3ProjectsHide0->setChecked(false);
        cb3ProjectsReadOnly1->setChecked(true);
        break;
    // A FormPage of 0 shows the blank page and resets nothing.
    default:
        break;
    }
}

void TFrmMain::ShowRememberedEntry(TSessionsListEntry* AEntry)
{
    FShownEntry = AEntry;
    // An entry whose session is open jumps to it and leaves the form as it was.
    if (auto* session = qobject_cast<TFrmSession*>(AEntry->Session)) {
        GotoSession(session);
        return;
    }
    const TSessionNode& node = AEntry->Node;
    // Exactly three files restore the three-project form; the older master's read-only flag is not
    // restored because it always opens read-only.
    if (node.Files.size() == 3) {
        pgSessions->setCurrentIndex(TSessionsList::fpThreeProjects);
        ed3Projects0->setText(node.Files[0]);
        ed3ProjectsHide0->setChecked(
            TSessionOptions::FromBits(quint32(node.Options)).Contains(coLeftSideHidden));
        ed3Projects1->setText(node.Files[1]);
        cb3ProjectsReadOnly1->setChecked(node.Readonly.value(1));
        ed3Projects2->setText(node.Files[2]);
        return;
    }
    // Any other count falls back to two projects. value() yields an empty path or false for
    // missing items, so an entry with one file shows an empty right column, and files beyond the
    // second are not shown.
    pgSessions->setCurrentIndex(TSessionsList::fpTwoProjects);
    ed2Projects0->setText(node.Files.value(0));
    cb2ProjectsReadOnly0->setChecked(node.Readonly.value(0));
    ed2Projects1->setText(node.Files.value(1));
}

void TFrmMain::SessionsTreeDoubleClick(const QModelIndex& AIndex)
{
    const TSessionsListEntry* entry = FSessionsModel->Entry(AIndex);
    // Only the current remembered row acts, so the form on show belongs to the clicked entry.
    if (!entry || AIndex != treeSessions->currentIndex() || entry->Node.SessionType != snMruSession)
        return;
    QPushButton* open = pgSessions->currentIndex() == TSessionsList::fpTwoProjects ? btn2ProjectsOpen
                        : pgSessions->currentIndex() == TSessionsList::fpThreeProjects
                            ? btn3ProjectsOpen
                            : btnCreateLanguageSibling;
    // A disabled button, for example with fields the main controls reject, makes the double-click
    // do nothing.
    if (open->isEnabled())
        open->click();
}

void TFrmMain::SessionOpenClick(QObject* Sender)
{
    // The menu's Open maps to the open button of the page on show and is ignored on any other
    // page.
    if (Sender == mnuOpenSession) {
        if (pgSessions->currentIndex() == TSessionsList::fpTwoProjects)
            Sender = btn2ProjectsOpen;
        else if (pgSessions->currentIndex() == TSessionsList::fpThreeProjects)
            Sender = btn3ProjectsOpen;
        else
            return;
    }
    TSessionsListEntry* start = FShownEntry;
    if (!start)
        return;
    // An open session is shown, not opened a second time over its own entry.
    if (auto* open = qobject_cast<TFrmSession*>(start->Session)) {
        GotoSession(open);
        return;
    }
    mnuCompareTimestamp->setChecked(true);
    TSessionsList& list = FSessionsModel->List();
    // The new entry goes to group 1 when the start entry is pinned and to group 2 otherwise.
    TSessionsListEntry* group = list.GetGroupNode(list.IsPinnedNode(start) ? 1 : 2);
    const bool remembered = start->Node.SessionType == snMruSession;
    const bool threeProjects = Sender == btn3ProjectsOpen;
    QString title;
    TSessionOptions options;
    QString lastIndex;
    if (remembered) {
        title = start->Node.Title;
        options = TSessionOptions::FromBits(quint32(start->Node.Options));
        lastIndex = start->Node.LastIndex;
    } else {
        const QString right = ExtractFileNameEx(threeProjects ? ed3Projects2->text() : ed2Projects1->text());
        const QString left = ExtractFileNameEx(threeProjects ? ed3Projects1->text() : ed2Projects0->text());
        // Titles are built from the names ExtractFileNameEx returns. Left "Manual" and right
        // "Guide" give "Manual <--> Guide", while left "Manual" and right "manual" differ only in
        // case and give just "manual".
        title =
            left.compare(right, Qt::CaseInsensitive) != 0 ? left + QStringLiteral(" <--> ") + right : right;
        options = TSessionOptions::FromBits(quint32(DefaultSessionOptions));
    }

    QStringList files;
    QList<bool> readOnly;
    if (!threeProjects) {
        files = {ed2Projects0->text(), ed2Projects1->text()};
        readOnly = {cb2ProjectsReadOnly0->isChecked(), false};
        CreateAndGotoSession(title, files, readOnly, lastIndex);
    } else {
        mnuCompareContent->setChecked(true);
        files = {ed3Projects0->text(), ed3Projects1->text(), ed3Projects2->text()};
        readOnly = {true, cb3ProjectsReadOnly1->isChecked(), false};
        if (ed3ProjectsHide0->isChecked()) {
            options.Include(coLeftSideHidden);
            // With the older master hidden, only the middle and right files are opened, but all
            // three files and read-only flags are still remembered below, with coLeftSideHidden in
            // the options.
            CreateAndGotoSession(title, files.mid(1), readOnly.mid(1), lastIndex);
        } else {
            options.Exclude(coLeftSideHidden);
            CreateAndGotoSession(title, files, readOnly, lastIndex);
        }
    }

    // The new entry is created before the start entry is deleted, so its DeepL settings can still
    // be copied across.
    TSessionsListEntry* entry = RememberSession(group, title, files, readOnly, qint32(options.Bits()));
    if (remembered) {
        entry->Node.DeepL_Source = start->Node.DeepL_Source;
        entry->Node.DeepL_Target = start->Node.DeepL_Target;
        entry->Node.DeepL_ApiGlossary = start->Node.DeepL_ApiGlossary;
        entry->Node.DeepL_LocalGlossaries = start->Node.DeepL_LocalGlossaries;
    }
    NotifyConfigActive();
    if (remembered) {
        // Cleared before Delete so that FShownEntry never points to a deleted entry.
        FShownEntry = nullptr;
        list.Delete(start);
    }
    // Selecting the new entry goes through currentChanged, so SessionsTreeChange runs for it.
    SetCurrentEntry(entry);
    SaveSessionsList();
}

// Adds a remembered entry to AGroup and points the current session's FSessionNode at the entry's
// node, so that session and entry refer to each other. When there is no current session, nothing
// is linked. The date is the integer part of delphi::Date(), which is whole days.
TSessionsListEntry* TFrmMain::RememberSession(TSessionsListEntry* AGroup, const QString& ATitle,
                                              const QStringList& AFiles, const QList<bool>& AReadOnly,
                                              qint32 AOptions)
{
    TFrmSession* session = CurrentSession();
    TSessionsListEntry* entry = FSessionsModel->List().AddMruItem(AGroup, ATitle, snMruSession,
                                                                  int(AFiles.size()), -1, session, true);
    if (session)
        session->FSessionNode = &entry->Node;
    entry->Node.Files = AFiles;
    entry->Node.Readonly = AReadOnly;
    entry->Node.Options = AOptions;
    entry->Node.Title = ATitle;
    entry->Node.Date = qint32(delphi::Date());
    return entry;
}

void TFrmMain::SessionsTreePopup(const QPoint& APosition)
{
    // A right-click selects the row under the cursor first, so the menu acts on it through the
    // current index.
    const QModelIndex index = treeSessions->indexAt(APosition);
    const TSessionsListEntry* entry = FSessionsModel->Entry(index);
    if (entry)
        treeSessions->setCurrentIndex(index);
    const bool remembered = entry && entry->Node.SessionType == snMruSession;
    const bool pinned = remembered && FSessionsModel->List().IsPinnedNode(entry);
    mnuOpenSession->setEnabled(remembered);
    mnuRenameSession->setEnabled(remembered);
    // Pin and Unpin take turns in the same place. On a row that is not remembered, Pin is shown
    // but disabled and Unpin is hidden.
    mnuPinSession->setVisible(!pinned);
    mnuPinSession->setEnabled(remembered && !pinned);
    mnuUnpinSession->setVisible(pinned);
    mnuDeleteSession->setEnabled(remembered);
    // The position is mapped from the viewport's coordinates, which an item view uses for this
    // signal.
    mnuTreeSession->popup(treeSessions->viewport()->mapToGlobal(APosition));
}

void TFrmMain::SessionsTreeMenuClick(QAction* AAction)
{
    // Uses the current index, which SessionsTreePopup has just set to the clicked row.
    TSessionsListEntry* entry = FSessionsModel->Entry(treeSessions->currentIndex());
    if (!entry || entry->Node.SessionType != snMruSession)
        return;
    if (AAction == mnuOpenSession) {
        SessionOpenClick(mnuOpenSession);
        return;
    }
    TSessionsList& list = FSessionsModel->List();
    if (AAction == mnuDeleteSession) {
        // The open session keeps its options and files in its entry.
        if (entry->Session) {
            DoShowMessage(this, QZKindError,
                          QStringLiteral("The session \"%1\" is open. Close it before you delete it "
                                         "from the list.")
                              .arg(entry->Node.Title));
            return;
        }
        // Clears FShownEntry before deletion so that it never refers to a deleted entry.
        if (FShownEntry == entry)
            FShownEntry = nullptr;
        list.Delete(entry);
    } else if (AAction == mnuUnpinSession) {
        list.MoveMruItem(entry, false);
    } else if (AAction == mnuPinSession) {
        list.MoveMruItem(entry, true);
    } else if (AAction == mnuRenameSession) {
        bool accepted = false;
        const QString title =
            QInputDialog::getText(this, QStringLiteral("Rename Session"), QStringLiteral("New Title"),
                                  QLineEdit::Normal, entry->Node.Title, &accepted);
        // A cancelled dialog keeps the old title; an accepted empty title is passed on as it
        // stands.
        if (accepted)
            list.Rename(entry, title);
    }
    // Runs after every action except Open and a refused delete, so an unpinned last entry can
    // leave no empty pinned group.
    list.DeleteEmptyPinnedGroup();
}
