/*
 * Lets the user pick which changed and unversioned files of a working copy to commit, and resolve
 * conflicts first. The caller sets the working copy with SetWorkingCopy, adds paths with AddFile
 * and runs Execute, then reads GetSelectedFileList and CommentText. Each row stores its full path
 * and status kind in item roles on the file-name column; the kind drives the row's colour, the
 * Select menu and which resolve actions are enabled. Each resolve action calls the working-copy
 * client, then re-queries the row through FinishRowAction. EvalButtonState blocks OK, Cancel and
 * closing while any row is conflicted.
 */
#include "vcs/ui/SvnFileUpdateForm.h"

#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZWindowConventions.h"
#include "vcs/ui/SvnConflictEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

constexpr int kFileNameColumn = 0;
constexpr int kStatusColumn = 1;

const TSvnStatusKinds kUnversionedKinds = TSvnStatusKinds::Range(svnWcStatusNone, svnWcStatusUnversioned);
// Selecting takes the kinds a commit handles; the entry is offered for any versioned kind.
const TSvnStatusKinds kSelectVersionedKinds =
    TSvnStatusKinds::Range(svnWcStatusNormal, svnWcStatusConflicted);
const TSvnStatusKinds kAddedKinds = TSvnStatusKinds::Range(svnWcStatusAdded, svnWcStatusAdded);
const TSvnStatusKinds kDeletedKinds = TSvnStatusKinds::Range(svnWcStatusDeleted, svnWcStatusDeleted);
const TSvnStatusKinds kModifiedKinds = TSvnStatusKinds::Range(svnWcStatusModified, svnWcStatusModified);

// Qt's rich text reads no percent font size, so the labels' own font is 110% large and the
// markup keeps the colour.
const QString kErrorFormat = QStringLiteral("<font color=\"#A00000\">%s</font>");

// Row colours, stored with red in the low byte; other kinds keep the list's colour.
std::optional<qint32> KindColor(int AKind)
{
    switch (AKind) {
    case svnWcStatusUnversioned:
        return 0x000000;
    case svnWcStatusAdded:
        return 0x800000;
    case svnWcStatusDeleted:
        return 0x000080;
    case svnWcStatusModified:
        return 0x800080;
    case svnWcStatusConflicted:
        return 0x0000FF;
    default:
        return std::nullopt;
    }
}

// The button shows what its action shows, but stays on the form when the action's menu
// entry is hidden.
void BindButton(QPushButton* AButton, QAction* AAction)
{
    // The lambda runs once now and again on every change of the action, so the button's text,
    // tooltip and enabled state follow what EnablePopupMenus sets.
    auto update = [AButton, AAction] {
        AButton->setText(AAction->text());
        AButton->setToolTip(AAction->toolTip());
        AButton->setEnabled(AAction->isEnabled());
    };
    update();
    QObject::connect(AAction, &QAction::changed, AButton, update);
    QObject::connect(AButton, &QPushButton::clicked, AAction, &QAction::trigger);
}

// The caption is what menus and buttons show; the hint serves as both tooltip and status tip.
QAction* NewAction(QObject* AOwner, const QString& ACaption, const QString& AHint)
{
    auto* action = new QAction(ACaption, AOwner);
    action->setToolTip(AHint);
    action->setStatusTip(AHint);
    return action;
}

// Writes the source over the target in one step, so a failed copy leaves the target whole.
bool CopyOver(const QString& ASource, const QString& ATarget)
{
    QFile source(ASource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit; any early
    // return discards the temporary.
    QSaveFile target(ATarget);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    // An empty source writes 0 bytes, which passes this check, so the target ends up empty.
    if (target.write(source.readAll()) < 0)
        return false;
    return target.commit();
}

} // namespace

// Owned by the main form when no parent is given, and kept above other windows. The build order
// matters: the menus add the actions, and the layout gives popSelect to a button and binds buttons
// to actions. The last two calls need the menu entries to exist.
TSvnFileUpdateForm::TSvnFileUpdateForm(QWidget* AParent)
    : QDialog(AParent ? AParent : ApplicationMainForm(), Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Uncommitted and Unversioned Files"));
    setFont(ProgramUIFont());
    setSizeGripEnabled(true);
    resize(ScaleToScreenDPI(760), ScaleToScreenDPI(560));
    BuildActions();
    BuildMenus();
    BuildLayout();
    // Sets the resolve actions for no selected row, and the Select entries for the still empty
    // list.
    EnablePopupMenus(nullptr);
    UpdateSelectMenu();
}

void TSvnFileUpdateForm::BuildActions()
{
    acResolveEdit = NewAction(this, QStringLiteral("Edit conflict"),
                              QStringLiteral("Choose which versions to use line by line"));
    acResolveRevert = NewAction(this, QStringLiteral("Discard changes"),
                                QStringLiteral("Restore old version before my changes"));
    acResolveUseTheirs = NewAction(this, QStringLiteral("Use server version"),
                                   QStringLiteral("Delete my changes and update with server version"));
    acResolveUseMine = NewAction(this, QStringLiteral("Use my version"),
                                 QStringLiteral("Delete master changes and update with my version"));
    acCaptionRevertConflict =
        NewAction(this, QStringLiteral("Discard both versions"),
                  QStringLiteral("Restore old version before conflicts - deletes all conflicted changes"));
    // The plain caption and hint are kept so EnablePopupMenus can switch back from the conflict
    // wording taken from acCaptionRevertConflict.
    FSaveRevertActionCaption = acResolveRevert->text();
    FSaveRevertActionHint = acResolveRevert->toolTip();

    connect(acResolveEdit, &QAction::triggered, this, [this] { ResolveEditExecute(); });
    connect(acResolveRevert, &QAction::triggered, this, [this] { ResolveRevertExecute(); });
    // Each of these resolutions copies one of the conflict files over the working file; the member
    // pointer picks which one.
    connect(acResolveUseTheirs, &QAction::triggered, this,
            [this] { ResolveWithFile(&TSvnConflictFiles::TheirsNew); });
    connect(acResolveUseMine, &QAction::triggered, this,
            [this] { ResolveWithFile(&TSvnConflictFiles::Working); });
}

void TSvnFileUpdateForm::BuildMenus()
{
    popActions = new QMenu(this);
    popActions->addAction(acResolveEdit);
    popActionsSeparator = popActions->addSeparator();
    // The revert entry hides for some kinds while its button stays, so it is an entry of its own.
    miResolveRevert = popActions->addAction(acResolveRevert->text());
    // Copies text, tips and enabled state from the action onto the entry, but not visibility,
    // which EnablePopupMenus sets on the entry alone.
    auto mirror = [this] {
        miResolveRevert->setText(acResolveRevert->text());
        miResolveRevert->setToolTip(acResolveRevert->toolTip());
        miResolveRevert->setStatusTip(acResolveRevert->statusTip());
        miResolveRevert->setEnabled(acResolveRevert->isEnabled());
    };
    connect(acResolveRevert, &QAction::changed, this, mirror);
    // Choosing the entry fires the action, so the menu entry and the button run the same handler.
    connect(miResolveRevert, &QAction::triggered, acResolveRevert, &QAction::trigger);
    popActions->addAction(acResolveUseTheirs);
    popActions->addAction(acResolveUseMine);

    popSelect = new QMenu(this);
    auto entry = [this](const QString& ACaption, std::function<void()> AHandler) {
        QAction* action = popSelect->addAction(ACaption);
        connect(action, &QAction::triggered, this, std::move(AHandler));
        return action;
    };
    miSelectAll = entry(QStringLiteral("Select all files"), [this] { SelectAll(); });
    miUnselectAll = entry(QStringLiteral("Unselect all files"), [this] { UnselectAll(); });
    miSelectUnversioned = entry(QStringLiteral("Select unversioned files"),
                                [this] { SelectWithStatusKinds(kUnversionedKinds); });
    miSelectVersioned = entry(QStringLiteral("Select versioned files"),
                              [this] { SelectWithStatusKinds(kSelectVersionedKinds); });
    miSelectAdded =
        entry(QStringLiteral("Select added files"), [this] { SelectWithStatusKinds(kAddedKinds); });
    miSelectDeleted =
        entry(QStringLiteral("Select deleted files"), [this] { SelectWithStatusKinds(kDeletedKinds); });
    miSelectModified =
        entry(QStringLiteral("Select modified files"), [this] { SelectWithStatusKinds(kModifiedKinds); });
    // Enablement is recomputed from the current rows each time the menu opens.
    connect(popSelect, &QMenu::aboutToShow, this, [this] { UpdateSelectMenu(); });
}

void TSvnFileUpdateForm::BuildLayout()
{
    // The header is set as rich text, so the <br> in it breaks the line.
    lblHeader = new QLabel(
        QStringLiteral(
            "There are some files in the project folder, which are not already committed or new and "
            "unversionized.<br>Please select the files you want to commit to Subversion. By pressing "
            "OK the files will be added and/or committed to your SVN repository."),
        this);
    lblHeader->setTextFormat(Qt::RichText);
    lblHeader->setWordWrap(true);
    QFont headerFont = lblHeader->font();
    SetFontPoints(headerFont, FontPoints(headerFont) * 1.1);
    lblHeader->setFont(headerFont);

    lblChangedFiles = new QLabel(QStringLiteral("Changed files"), this);
    btnSelect = new QPushButton(QStringLiteral("Select files"), this);
    btnSelect->setMenu(popSelect);

    lvStatus = new QTreeWidget(this);
    lvStatus->setRootIsDecorated(false);
    lvStatus->setUniformRowHeights(true);
    lvStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    const int iconSize = ScaleToScreenDPI(16);
    lvStatus->setIconSize(QSize(iconSize, iconSize));
    lvStatus->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Status")});
    lvStatus->header()->setStretchLastSection(false);
    lvStatus->header()->setMinimumSectionSize(ScaleToScreenDPI(80));
    lvStatus->setColumnWidth(kFileNameColumn, ScaleToScreenDPI(420));
    lvStatus->setColumnWidth(kStatusColumn, ScaleToScreenDPI(120));
    // Uses the same minimum rule as the status window, but with 130 for the file-name column.
    // Resetting the width inside the handler re-emits the signal with a width that passes the
    // check.
    connect(lvStatus->header(), &QHeaderView::sectionResized, this, [this](int AColumn, int, int ASize) {
        const int minimum = ScaleToScreenDPI(AColumn == kFileNameColumn ? 130 : 80);
        if (ASize < minimum)
            lvStatus->setColumnWidth(AColumn, minimum);
    });
    lvStatus->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from viewport coordinates to the screen.
    connect(lvStatus, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { popActions->popup(lvStatus->viewport()->mapToGlobal(APos)); });
    // Each selection change re-reads the selected row's status from the client to set the actions.
    connect(lvStatus, &QTreeWidget::itemSelectionChanged, this, [this] { EnablePopupMenus(SelectedRow()); });

    btnResolveEdit = new QPushButton(this);
    btnResolveRevert = new QPushButton(this);
    btnResolveUseTheirs = new QPushButton(this);
    btnResolveUseMine = new QPushButton(this);
    BindButton(btnResolveEdit, acResolveEdit);
    BindButton(btnResolveRevert, acResolveRevert);
    BindButton(btnResolveUseTheirs, acResolveUseTheirs);
    BindButton(btnResolveUseMine, acResolveUseMine);

    lblComments = new QLabel(QStringLiteral("Comments"), this);
    memComments = new QPlainTextEdit(this);
    memComments->setTabChangesFocus(true);

    lblCorruptedWarning = new QLabel(
        QStringLiteral("<font color=\"#B00000\">There are conflicts between the version on the "
                       "server and your version. Resolve them by clicking on the file marked in red and then "
                       "selecting one of the resolution options.</font>"),
        this);
    lblCorruptedWarning->setTextFormat(Qt::RichText);
    lblCorruptedWarning->setWordWrap(true);
    lblCorruptedWarning->setFont(headerFont);
    // pnlCorruptedWarning is this same label; EvalButtonState shows it while any row is
    // conflicted.
    pnlCorruptedWarning = lblCorruptedWarning;
    pnlCorruptedWarning->hide();

    lblErrors = new QLabel(this);
    lblErrors->setTextFormat(Qt::RichText);
    lblErrors->setWordWrap(true);
    lblErrors->setFont(headerFont);
    lblErrors->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // pnlErrors is this same label; SetErrorText shows it when given non-blank text.
    pnlErrors = lblErrors;
    pnlErrors->hide();

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // OK and Cancel go through accept and reject, and reject here refuses while conflicts remain.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* listCaption = new QHBoxLayout;
    listCaption->addWidget(lblChangedFiles);
    listCaption->addStretch();
    listCaption->addWidget(btnSelect);
    auto* actionButtons = new QVBoxLayout;
    for (QPushButton* button : {btnResolveEdit, btnResolveRevert, btnResolveUseTheirs, btnResolveUseMine})
        actionButtons->addWidget(button);
    actionButtons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lvStatus, 1);
    listRow->addLayout(actionButtons);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addSpacing(ScaleToScreenDPI(4));
    layout->addLayout(listCaption);
    layout->addLayout(listRow, 3);
    layout->addWidget(pnlCorruptedWarning);
    layout->addWidget(lblComments);
    layout->addWidget(memComments, 1);
    layout->addWidget(pnlErrors);
    layout->addWidget(bevel);
    layout->addLayout(bottom);
}

void TSvnFileUpdateForm::showEvent(QShowEvent* AEvent)
{
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(AEvent);
}

void TSvnFileUpdateForm::changeEvent(QEvent* AEvent)
{
    // Activation also raises the window, putting it on top of its siblings.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow())
        raise();
    QDialog::changeEvent(AEvent);
}

// Only EvalButtonState changes OK's enabled state, and it disables OK while any row is conflicted.
// So Escape, Cancel and the close box all stay blocked until every conflict is resolved.
bool TSvnFileUpdateForm::CloseAllowed() const
{
    return btnOK->isEnabled();
}

void TSvnFileUpdateForm::reject()
{
    if (CloseAllowed())
        QDialog::reject();
}

void TSvnFileUpdateForm::closeEvent(QCloseEvent* AEvent)
{
    if (!CloseAllowed()) {
        AEvent->ignore();
        return;
    }
    QDialog::closeEvent(AEvent);
}

// Must be called before AddFile, which looks up each new row's status through the client; without
// a client, rows count as unversioned.
void TSvnFileUpdateForm::SetWorkingCopy(IQZSvnWorkingCopy* AClient, const QString& ABasePath)
{
    FSvnClient = AClient;
    FBasePath = ABasePath;
}

// Icons are cached by lowercased suffix, so "a.CPP" and "b.cpp" share one lookup, and all files
// without a suffix share the icon of the first such file. FExtensions maps each suffix to an index
// into FImages.
QIcon TSvnFileUpdateForm::ExtensionIcon(const QString& AFileName)
{
    const QString extension = QFileInfo(AFileName).suffix().toLower();
    const auto cached = FExtensions.constFind(extension);
    if (cached != FExtensions.constEnd())
        return FImages.at(*cached);
    QIcon icon = QFileIconProvider().icon(QFileInfo(AFileName));
    // Falls back to the style's generic file icon when the platform provider returns none.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    FExtensions.insert(extension, int(FImages.size()));
    FImages.append(icon);
    return icon;
}

void TSvnFileUpdateForm::AddFile(const QString& AFileName)
{
    QString caption = AFileName;
    // Example: base "C:/proj" and file "C:/proj/src/a.cpp" give the caption "src/a.cpp"; a file
    // outside the base keeps its full path.
    if (!FBasePath.isEmpty() && caption.startsWith(FBasePath)) {
        caption.remove(0, FBasePath.size());
        if (caption.startsWith(QLatin1Char('/')) || caption.startsWith(QLatin1Char('\\')))
            caption.remove(0, 1);
    }
    auto* item = new QTreeWidgetItem(lvStatus);
    item->setText(kFileNameColumn, caption);
    item->setIcon(kFileNameColumn, ExtensionIcon(AFileName));
    // Rows start checked. The full path is kept in FullPathRole because the caption may be
    // relative.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kFileNameColumn, Qt::Checked);
    item->setData(kFileNameColumn, FullPathRole, AFileName);
    // The lookup goes through ItemPath, which reads the caption, so it must run after the text is
    // set.
    const std::optional<int> kind = FSvnClient ? FSvnClient->ItemStatus(ItemPath(item), false) : std::nullopt;
    SetItemKind(item, kind.value_or(svnWcStatusUnversioned));
}

QString TSvnFileUpdateForm::ItemPath(const QTreeWidgetItem* AItem)
{
    // Converts the caption, not the full path, so the result is relative to the base path whenever
    // AddFile could strip it.
    return AItem->text(kFileNameColumn).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

int TSvnFileUpdateForm::ItemKind(const QTreeWidgetItem* AItem)
{
    return AItem->data(kFileNameColumn, StatusKindRole).toInt();
}

void TSvnFileUpdateForm::SetItemKind(QTreeWidgetItem* AItem, int AKind)
{
    // Stores the kind in StatusKindRole, which ItemKind reads for the Select menu, the check
    // helpers and EvalButtonState.
    AItem->setText(kStatusColumn, SvnStatusKindName(AKind));
    AItem->setData(kFileNameColumn, StatusKindRole, AKind);
    const std::optional<qint32> color = KindColor(AKind);
    // Kinds without a colour clear any foreground set earlier, so a row whose kind changes loses
    // its old colour.
    for (int column : {kFileNameColumn, kStatusColumn}) {
        if (color)
            AItem->setForeground(column, gfx::qColorOf(*color));
        else
            AItem->setData(column, Qt::ForegroundRole, QVariant());
    }
}

// Returns full paths from FullPathRole, not captions, each with its row's kind, in list order;
// unchecked rows are left out.
QList<QPair<QString, int>> TSvnFileUpdateForm::GetSelectedFileList() const
{
    QList<QPair<QString, int>> files;
    for (int i = 0; i < lvStatus->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvStatus->topLevelItem(i);
        if (item->checkState(kFileNameColumn) == Qt::Checked)
            files.append({item->data(kFileNameColumn, FullPathRole).toString(), ItemKind(item)});
    }
    return files;
}

QString TSvnFileUpdateForm::CommentText() const
{
    return memComments->toPlainText();
}

// Rows whose kind is outside AKinds keep their check state.
void TSvnFileUpdateForm::SetCheckedWithStatusKinds(TSvnStatusKinds AKinds, bool AChecked)
{
    for (int i = 0; i < lvStatus->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvStatus->topLevelItem(i);
        if (AKinds.Contains(ItemKind(item)))
            item->setCheckState(kFileNameColumn, AChecked ? Qt::Checked : Qt::Unchecked);
    }
}

void TSvnFileUpdateForm::SelectAll()
{
    SetCheckedWithStatusKinds(TSvnStatusKinds(0xFFFF), true);
}

void TSvnFileUpdateForm::UnselectAll()
{
    SetCheckedWithStatusKinds(TSvnStatusKinds(0xFFFF), false);
}

void TSvnFileUpdateForm::SelectWithStatusKinds(TSvnStatusKinds AKinds)
{
    SetCheckedWithStatusKinds(AKinds, true);
}

void TSvnFileUpdateForm::UnselectWithStatusKinds(TSvnStatusKinds AKinds)
{
    SetCheckedWithStatusKinds(AKinds, false);
}

bool TSvnFileUpdateForm::AnyRowOfKinds(TSvnStatusKinds AKinds) const
{
    for (int i = 0; i < lvStatus->topLevelItemCount(); ++i) {
        if (AKinds.Contains(ItemKind(lvStatus->topLevelItem(i))))
            return true;
    }
    return false;
}

// An entry with no matching row is disabled; the select-all and unselect-all entries are never
// changed here.
void TSvnFileUpdateForm::UpdateSelectMenu()
{
    miSelectUnversioned->setEnabled(AnyRowOfKinds(kUnversionedKinds));
    miSelectVersioned->setEnabled(AnyRowOfKinds(svnVersionedKinds));
    miSelectAdded->setEnabled(AnyRowOfKinds(kAddedKinds));
    miSelectDeleted->setEnabled(AnyRowOfKinds(kDeletedKinds));
    miSelectModified->setEnabled(AnyRowOfKinds(kModifiedKinds));
}

// A single conflicted row disables OK and Cancel, which also blocks closing through CloseAllowed,
// and shows the warning panel.
void TSvnFileUpdateForm::EvalButtonState()
{
    const bool conflicted =
        AnyRowOfKinds(TSvnStatusKinds::Range(svnWcStatusConflicted, svnWcStatusConflicted));
    btnOK->setEnabled(!conflicted);
    btnCancel->setEnabled(!conflicted);
    pnlCorruptedWarning->setVisible(conflicted);
    UpdateSelectMenu();
}

// Brings the window forward, then runs it modally; the answer is true only when the dialog was
// accepted.
bool TSvnFileUpdateForm::Execute()
{
    raise();
    activateWindow();
    return exec() == QDialog::Accepted;
}

void TSvnFileUpdateForm::SetErrorText(const QString& AText)
{
    // Escapes the text first, then turns each CRLF, LF and CR into <br>. CRLF is replaced first,
    // so it becomes one break, not two.
    QString text = AText.toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    lblErrors->setText(QString(kErrorFormat).replace(QStringLiteral("%s"), text));
    // The panel shows only for text with non-whitespace content; blank text leaves it hidden.
    pnlErrors->setVisible(!AText.trimmed().isEmpty());
}

void TSvnFileUpdateForm::ClearErrorText()
{
    // Hides the panel only; the old text stays in the label until SetErrorText replaces it.
    pnlErrors->hide();
}

QTreeWidgetItem* TSvnFileUpdateForm::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = lvStatus->selectedItems();
    // The list allows single selection only, so there is at most one row; the result is null when
    // none is selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

void TSvnFileUpdateForm::EnablePopupMenus(QTreeWidgetItem* AItem)
{
    // With no row or no client, the kind falls back to 0. The revert action keeps its button in
    // every case. Its menu entry is visible only for kinds from Normal to Merged, while the action
    // is enabled for kinds from Normal to Incomplete.
    const std::optional<int> found =
        AItem && FSvnClient ? FSvnClient->ItemStatus(ItemPath(AItem), false) : std::nullopt;
    const int kind = found.value_or(0);
    const bool conflicted = kind == svnWcStatusConflicted;
    miResolveRevert->setVisible(kind >= svnWcStatusNormal && kind <= svnWcStatusMerged);
    // A conflicted row gets the discard-both wording; any other kind restores the saved plain
    // caption and hint.
    acResolveRevert->setText(conflicted ? acCaptionRevertConflict->text() : FSaveRevertActionCaption);
    acResolveRevert->setToolTip(conflicted ? acCaptionRevertConflict->toolTip() : FSaveRevertActionHint);
    acResolveRevert->setStatusTip(acResolveRevert->toolTip());
    acResolveEdit->setEnabled(conflicted);
    acResolveUseTheirs->setEnabled(conflicted);
    acResolveUseMine->setEnabled(conflicted);
    popActionsSeparator->setEnabled(conflicted);
    acResolveRevert->setEnabled(kind >= svnWcStatusNormal && kind <= svnWcStatusIncomplete);
}

bool TSvnFileUpdateForm::RefreshItem(QTreeWidgetItem* AItem)
{
    // Unlike AddFile and EnablePopupMenus, this lookup passes true as the second argument. A
    // Normal result deletes the row and returns false, so callers must not touch AItem afterwards;
    // no result counts as unversioned.
    const std::optional<int> kind = FSvnClient ? FSvnClient->ItemStatus(ItemPath(AItem), true) : std::nullopt;
    if (kind == svnWcStatusNormal) {
        delete AItem;
        return false;
    }
    SetItemKind(AItem, kind.value_or(svnWcStatusUnversioned));
    return true;
}

void TSvnFileUpdateForm::RefreshAllItems()
{
    // Runs from the last row down, so deleting a row does not shift the indexes still to visit:
    // with three rows, removing row 2 leaves rows 0 and 1 where they were.
    for (int i = lvStatus->topLevelItemCount() - 1; i >= 0; --i)
        RefreshItem(lvStatus->topLevelItem(i));
    lvStatus->viewport()->update();
    EvalButtonState();
}

void TSvnFileUpdateForm::FinishRowAction(QTreeWidgetItem* AItem)
{
    // A surviving row is checked again, so it appears in GetSelectedFileList; a deleted row is not
    // touched.
    if (RefreshItem(AItem))
        AItem->setCheckState(kFileNameColumn, Qt::Checked);
    lvStatus->viewport()->update();
    // The selection may have vanished with a deleted row, so the actions are recomputed for
    // whatever row is now selected.
    EnablePopupMenus(SelectedRow());
    EvalButtonState();
}

void TSvnFileUpdateForm::ResolveEditExecute()
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item || !FSvnClient)
        return;
    // The merged text goes to the row's full path, with the working file on the left and the
    // server's new text on the right.
    const QString fileName = item->data(kFileNameColumn, FullPathRole).toString();
    const TSvnConflictFiles files = FSvnClient->ItemConflictFiles(ItemPath(item));
    try {
        if (EditSvnConflict(this, files.Working, files.TheirsNew, fileName)) {
            // The file already holds the chosen text, so the conflict is marked resolved with the
            // merged choice.
            FSvnClient->SvnResolve(fileName, SvnWcConflictChooseMerged);
            FinishRowAction(item);
        }
    } catch (const std::runtime_error& error) {
        // Client failures thrown as std::runtime_error appear in the error panel instead of
        // leaving the handler.
        SetErrorText(QString::fromUtf8(error.what()));
    }
    EvalButtonState();
}

void TSvnFileUpdateForm::ResolveWithFile(QString TSvnConflictFiles::*ASource)
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item || !FSvnClient)
        return;
    const QString fileName = item->data(kFileNameColumn, FullPathRole).toString();
    const QString source = FSvnClient->ItemConflictFiles(ItemPath(item)).*ASource;
    try {
        // An empty or missing source path, or a failed copy, leaves the row unchanged without a
        // message.
        if (!source.isEmpty() && QFileInfo(source).isFile() && CopyOver(source, fileName)) {
            FSvnClient->SvnResolve(fileName, SvnWcConflictChooseMerged);
            FinishRowAction(item);
        }
    } catch (const std::runtime_error& error) {
        SetErrorText(QString::fromUtf8(error.what()));
    }
    EvalButtonState();
}

void TSvnFileUpdateForm::ResolveRevertExecute()
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item || !FSvnClient)
        return;
    // A conflicted row is reverted by copying the old base file over it, as the other resolutions
    // do; any other row goes through the client's revert.
    if (FSvnClient->ItemStatus(ItemPath(item), false) == svnWcStatusConflicted) {
        ResolveWithFile(&TSvnConflictFiles::BaseOld);
        return;
    }
    try {
        FSvnClient->SvnRevert(item->data(kFileNameColumn, FullPathRole).toString());
        // If the refreshed status is Normal, FinishRowAction removes the row from the list.
        FinishRowAction(item);
    } catch (const std::runtime_error& error) {
        SetErrorText(QString::fromUtf8(error.what()));
    }
}
