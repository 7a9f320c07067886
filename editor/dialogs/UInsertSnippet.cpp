/*
 * Lets the user pick a snippet source on one of four tabs: a topic of this project, a topic of the
 * repository project, an external file, or pages of a PDF. Init takes the data layer from the
 * dialog context, fills the topic lists, and then restores either the link being edited or the
 * choices saved in the user registry. A single insert-mode panel is moved to whichever page is
 * current. Edits on each page render a preview image or a PDF page view, and EnableOK rechecks
 * whether the current page names a usable source. The caller reads the result through SnippetKind,
 * TopicID, FileName, PageRange and the other accessors. CanClose writes the choices back to the
 * registry.
 */
#include "editor/dialogs/UInsertSnippet.h"

#include "controls/FormLoaded.h"
#include "controls/TElipsisEdit.h"
#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/QZSystemHelpers.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"
#include "editor/dialogs/QZPaintBox.h"
#include "editor/dialogs/QZSnippetPreview.h"
#include "editor/dialogs/USnippetOpenDialog.h"
#include "editor/topic/QZSnippetReference.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZFormPosition.h"
#include "shell/QZPdfSnippet.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZShellNames.h"
#include "topic/QZLink.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// These page indices must follow the order of the addTab calls in the constructor.
constexpr int kTopicPage = 0;
constexpr int kRepositoryPage = 1;
constexpr int kFilePage = 2;
constexpr int kPDFPage = 3;

// Added to the notes of the topic, repository and file pages only; PDF pages are always linked,
// because InsertLink returns true on that page.
const QString kHowToInsert = QStringLiteral("<br><br><b>How do you want to insert the snippet?</b>");

// A page's note: the information icon, then the text.
QWidget* NewNote(QWidget* AParent, const QString& AText)
{
    // The icon is aligned to the top, so it stays beside the first line when the text wraps.
    auto* note = new QWidget(AParent);
    auto* layout = new QHBoxLayout(note);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(note);
    const int size = ScaleSizeToScreen(16);
    icon->setPixmap(AParent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(AText, note);
    text->setWordWrap(true);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return note;
}

QRect FitInto(const QSize& APicture, const QRect& ABox)
{
    // Scales APicture to fit ABox with its aspect ratio kept, enlarging small pictures too, and
    // centres it. For example, 200x100 in a 100x100 box at 0,0 gives 100x50 at top 25.
    const QSize size = APicture.scaled(ABox.size(), Qt::KeepAspectRatio);
    return QRect(ABox.left() + (ABox.width() - size.width()) / 2,
                 ABox.top() + (ABox.height() - size.height()) / 2, size.width(), size.height());
}

QString RegistryValue(platform::registry::TRegistry& ARegistry, const char* AName)
{
    // Reads a string under RegistryRootKey in the user registry; the name is a Latin-1 literal.
    return ReadUserRegistryString(ARegistry, RegistryRootKey, QString::fromLatin1(AName));
}

void WriteRegistryFlag(const char* AName, bool AValue)
{
    // Flags are stored as "1" or "0". The readers in ApplyStoredSettings differ: some test for
    // "1", so a missing key means off, and others test for "not 0", so a missing key means on.
    WriteUserRegistryString(RegistryRootKey, QString::fromLatin1(AName),
                            AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool HasFolderPart(const QString& AName)
{
    // Either slash counts, so "sub/a.xml" and "sub\a.xml" are both names with folders, while
    // "a.xml" is not.
    return AName.contains(QLatin1Char('/')) || AName.contains(QLatin1Char('\\'));
}

} // namespace

QString& LastSnippetFolder()
{
    // A function-local static, shared by every instance of the dialog for the rest of the process.
    // Init seeds it from the registry, browsing for a file updates it, and StoreSettings saves it.
    static QString folder;
    return folder;
}

TFrmInsertSnippet::TFrmInsertSnippet(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertSnippet"), QStringLiteral("Insert Snippet"), 0, AParent),
      FContext(AContext)
{
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    // West tabs put the four source kinds down the left side.
    pgItemType = new QTabWidget(this);
    pgItemType->setObjectName(QStringLiteral("pgItemType"));
    pgItemType->setTabPosition(QTabWidget::West);
    pgItemType->addTab(CreateTopicPage(), QStringLiteral("From &Topic"));
    pgItemType->addTab(CreateRepositoryPage(), QStringLiteral("From &Repository"));
    pgItemType->addTab(CreateFilePage(), QStringLiteral("From &File"));
    pgItemType->addTab(CreatePDFPage(), QStringLiteral("From &PDF"));
    // Created now but placed into a page layout only by pgItemTypePageChange.
    pnlInsertMode = CreateInsertModePanel();
    body->addWidget(pgItemType, 1);
    body->addWidget(CreatePreviewSide());
    layout->addLayout(body, 1);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();

    // Connected before setCurrentIndex below, so that switching to the file page already runs the
    // page-change handler.
    connect(pgItemType, &QTabWidget::currentChanged, this, [this] { pgItemTypePageChange(); });
    // Fires for typed text as well as for picked items, so every keystroke refreshes the preview
    // and the OK state.
    connect(cbTopicID, &QComboBox::currentTextChanged, this, [this] {
        DoPreview(cbTopicID);
        EnableOK();
    });
    connect(cbTopicID->view(), &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click in the drop-down list accepts only when the OK button would; CanClose
        // also stores the settings.
        if (BtnOK->isEnabled() && CanClose())
            accept();
    });
    connect(cbRepTopicID, &QListWidget::currentRowChanged, this, [this] {
        DoPreview(cbRepTopicID);
        EnableOK();
    });
    connect(edSnippetFile, &QLineEdit::textChanged, this, [this] {
        DoPreview(edSnippetFile);
        EnableOK();
    });
    edSnippetFile->SetOnElipsisClick([this](QObject*) { edSnippetFileElipsisClick(); });
    connect(edMergePDF, &QLineEdit::textChanged, this, [this] { edMergePDFChange(); });
    edMergePDF->SetOnElipsisClick([this](QObject*) { edMergePDFElipsisClick(); });
    connect(edMergePDFRange, &QLineEdit::textChanged, this, [this] { edMergePDFRangeChange(); });
    // Watched for focus loss, so that the page range is normalized when the user leaves the field.
    edMergePDFRange->installEventFilter(this);
    // Each switch toggles both buttons of a pair, so the handler runs twice; it only reads the
    // current state, so this does no harm.
    for (QRadioButton* button : {rbMergePDFAll, rbMergePDFRange})
        connect(button, &QRadioButton::toggled, this, [this] { rbMergePDFAllClick(); });
    for (QRadioButton* button : {rbInsertCopy, rbInsertLink})
        connect(button, &QRadioButton::toggled, this, [this] { rbInsertCopyClick(); });
    connect(scPDF, &QScrollBar::valueChanged, this, [this] { scPDFChange(); });

    // Shown until FillTopicLists finds a repository.
    lblRepository->setText(QStringLiteral("(none)"));
    pgItemType->setCurrentIndex(kFilePage);
    FormLoaded(this);
    // Room for the four tabs on the left without scrolling.
    setMinimumSize(sizeHint().expandedTo(QSize(ScaleSizeToScreen(720), ScaleSizeToScreen(500))));
    setSizeGripEnabled(true);
    // Paired with SaveFormPosition in done.
    RestoreFormPosition(this);
}

TFrmInsertSnippet::~TFrmInsertSnippet()
{
    DisconnectFieldSignals();
}

QWidget* TFrmInsertSnippet::CreateTopicPage()
{
    TabTopic = new QWidget(this);
    TabTopic->setObjectName(QStringLiteral("TabTopic"));
    auto* layout = new QVBoxLayout(TabTopic);
    layout->addWidget(
        NewNote(TabTopic, QStringLiteral("The snippet source is a (small) <b>topic inside this help "
                                         "project</b>. Use this option if you want to compose topics "
                                         "out of smaller topics.") +
                              kHowToInsert));
    auto* label = new QLabel(QStringLiteral("&Select Topic:"), TabTopic);
    cbTopicID = new QComboBox(TabTopic);
    cbTopicID->setObjectName(QStringLiteral("cbTopicID"));
    cbTopicID->setEditable(true);
    // Typed text is never added to the list, so EnableOK can test whether the text names one of
    // the project's topics.
    cbTopicID->setInsertPolicy(QComboBox::NoInsert);
    cbTopicID->setMaxVisibleItems(20);
    label->setBuddy(cbTopicID);
    layout->addWidget(label);
    layout->addWidget(cbTopicID);
    layout->addStretch(1);
    return TabTopic;
}

QWidget* TFrmInsertSnippet::CreateRepositoryPage()
{
    TabRepository = new QWidget(this);
    TabRepository->setObjectName(QStringLiteral("TabRepository"));
    auto* layout = new QVBoxLayout(TabRepository);
    layout->addWidget(NewNote(
        TabRepository,
        QStringLiteral("The snippet source is a (small) <b>topic inside the bound repository project</b>.") +
            kHowToInsert));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Active Repository:"), TabRepository));
    lblRepository = new QLabel(TabRepository);
    lblRepository->setObjectName(QStringLiteral("lblRepository"));
    row->addWidget(lblRepository, 1);
    layout->addLayout(row);
    cbRepTopicID = new QListWidget(TabRepository);
    cbRepTopicID->setObjectName(QStringLiteral("cbRepTopicID"));
    layout->addWidget(cbRepTopicID, 1);
    return TabRepository;
}

QWidget* TFrmInsertSnippet::CreateFilePage()
{
    TabFile = new QWidget(this);
    TabFile->setObjectName(QStringLiteral("TabFile"));
    auto* layout = new QVBoxLayout(TabFile);
    layout->addWidget(
        NewNote(TabFile, QStringLiteral("<b>A snippet</b> can be loaded from an external XML file. Use "
                                        "this option to access a <b>snippet collection</b> located "
                                        "outside this help project.") +
                             kHowToInsert));
    auto* label = new QLabel(QStringLiteral("&Snippet File:"), TabFile);
    edSnippetFile = new TElipsisEdit(TabFile);
    edSnippetFile->setObjectName(QStringLiteral("edSnippetFile"));
    label->setBuddy(edSnippetFile);
    layout->addWidget(label);
    layout->addWidget(edSnippetFile);
    layout->addStretch(1);
    return TabFile;
}

QWidget* TFrmInsertSnippet::CreatePDFPage()
{
    TabPDF = new QWidget(this);
    TabPDF->setObjectName(QStringLiteral("TabPDF"));
    auto* layout = new QVBoxLayout(TabPDF);
    layout->addWidget(
        NewNote(TabPDF, QStringLiteral("Merge pages from a <b>PDF file</b>: this will insert native "
                                       "pages if you create a PDF with Quorvel, and images of the PDF "
                                       "pages for all HTML-based outputs.")));
    auto* label = new QLabel(QStringLiteral("&PDF File:"), TabPDF);
    edMergePDF = new TElipsisEdit(TabPDF);
    edMergePDF->setObjectName(QStringLiteral("edMergePDF"));
    label->setBuddy(edMergePDF);
    cbUsePDFSearchpath = new QCheckBox(QStringLiteral("Use project search path to locate PDF file"), TabPDF);
    cbUsePDFSearchpath->setObjectName(QStringLiteral("cbUsePDFSearchpath"));
    // Both search-path boxes start checked; ApplyStoredSettings may change only the file page's
    // box.
    cbUsePDFSearchpath->setChecked(true);
    rbMergePDFAll = new QRadioButton(QStringLiteral("Merge all pages"), TabPDF);
    rbMergePDFAll->setObjectName(QStringLiteral("rbMergePDFAll"));
    rbMergePDFRange = new QRadioButton(QStringLiteral("Merge page range:"), TabPDF);
    rbMergePDFRange->setObjectName(QStringLiteral("rbMergePDFRange"));
    auto* ranges = new QButtonGroup(TabPDF);
    ranges->addButton(rbMergePDFAll);
    ranges->addButton(rbMergePDFRange);
    rbMergePDFAll->setChecked(true);
    edMergePDFRange = new QLineEdit(TabPDF);
    edMergePDFRange->setObjectName(QStringLiteral("edMergePDFRange"));
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rbMergePDFRange);
    rangeRow->addWidget(edMergePDFRange, 1);
    layout->addWidget(label);
    layout->addWidget(edMergePDF);
    layout->addWidget(cbUsePDFSearchpath);
    layout->addWidget(rbMergePDFAll);
    layout->addLayout(rangeRow);
    layout->addWidget(new QLabel(QStringLiteral("Example: 1-4, 8, 9, 15-19"), TabPDF));
    layout->addStretch(1);
    return TabPDF;
}

QWidget* TFrmInsertSnippet::CreateInsertModePanel()
{
    auto* panel = new QWidget(TabFile);
    panel->setObjectName(QStringLiteral("pnlInsertMode"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The doubled ampersand shows one literal "&" instead of marking a shortcut key.
    rbInsertCopy = new QRadioButton(QStringLiteral("Copy && Paste into text"), panel);
    rbInsertCopy->setObjectName(QStringLiteral("rbInsertCopy"));
    rbInsertLink = new QRadioButton(QStringLiteral("Snippet is linked"), panel);
    rbInsertLink->setObjectName(QStringLiteral("rbInsertLink"));
    rbInsertLink->setChecked(true);
    cbUseSearchpath = new QCheckBox(QStringLiteral("Use project search path to locate snippet"), panel);
    cbUseSearchpath->setObjectName(QStringLiteral("cbUseSearchpath"));
    cbUseSearchpath->setChecked(true);
    cbInsertPara = new QCheckBox(QStringLiteral("Snippet begins a new paragraph"), panel);
    cbInsertPara->setObjectName(QStringLiteral("cbInsertPara"));
    cbInsertPara->setChecked(true);
    layout->addWidget(rbInsertCopy);
    layout->addWidget(rbInsertLink);
    layout->addWidget(cbUseSearchpath);
    layout->addWidget(cbInsertPara);
    return panel;
}

QWidget* TFrmInsertSnippet::CreatePreviewSide()
{
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* preview = new TQZPaintBox(side, [this](QPainter& APainter) { PaintPreview(APainter); });
    // A click shows FPreview in a larger window.
    preview->OnClick = [this] {
        ShowSnippetPreviewWindow(this, FPreview, QStringLiteral("Snippet Preview"), true);
    };
    ImgPreview = preview;
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    ImgPreview->setMinimumSize(ScaleSizeToScreen(180), ScaleSizeToScreen(233));
    layout->addWidget(ImgPreview, 1);

    pnlPDFView = new QWidget(side);
    pnlPDFView->setObjectName(QStringLiteral("pnlPDFView"));
    auto* pdfLayout = new QVBoxLayout(pnlPDFView);
    pdfLayout->setContentsMargins(0, 0, 0, 0);
    auto* pageRow = new QHBoxLayout;
    PdfPageView = new TQZPaintBox(pnlPDFView, [this](QPainter& APainter) { PaintPdfPage(APainter); });
    PdfPageView->setObjectName(QStringLiteral("PdfPageView"));
    PdfPageView->setMinimumSize(ScaleSizeToScreen(180), ScaleSizeToScreen(233));
    scPDF = new QScrollBar(Qt::Vertical, pnlPDFView);
    scPDF->setObjectName(QStringLiteral("scPDF"));
    // Page numbers start at 1; the range grows when a PDF loads.
    scPDF->setRange(1, 1);
    pageRow->addWidget(PdfPageView, 1);
    pageRow->addWidget(scPDF);
    lbPDFPage = new QLabel(pnlPDFView);
    lbPDFPage->setObjectName(QStringLiteral("lbPDFPage"));
    lbPDFPage->setAlignment(Qt::AlignCenter);
    pdfLayout->addLayout(pageRow, 1);
    pdfLayout->addWidget(lbPDFPage);
    // Hidden until edMergePDFChange loads a PDF while the PDF page is current.
    pnlPDFView->hide();
    layout->addWidget(pnlPDFView, 1);
    return side;
}

void TFrmInsertSnippet::Init(TQZLink& ALink, bool AReadOnly)
{
    DAL = FContext.DAL;
    SetReadOnly(AReadOnly);
    CurrentTopic = FContext.TopicID;
    // The lists must be filled before SelectReference, which looks names up in them and checks
    // whether the repository list is enabled.
    FillTopicLists();
    if (ALink.ObjectType() == otEmbeddedTopic) {
        // An existing embedded snippet stored with INLINE "1" starts no new paragraph.
        cbInsertPara->setChecked(ALink.DataValue(QStringLiteral("INLINE")) != u"1");
        SelectReference(ALink.DataValue(QStringLiteral("T")), ALink.DataValue(QStringLiteral("PAGERANGE")));
    } else {
        ApplyStoredSettings();
        if (!LastSnippetReference().isEmpty())
            SelectReference(LastSnippetReference(), QString());
    }
    platform::registry::TRegistry registry(false);
    const QString lastDir = RegistryValue(registry, "SnippetLastDir");
    // The folder remembered from an earlier run is used only when one was saved.
    if (!lastDir.isEmpty())
        LastSnippetFolder() = lastDir;
    // Run after all values are restored, to bring the dependent controls and the OK button in
    // line.
    rbInsertCopyClick();
    pgItemTypePageChange();
    EnableImgPreview();
    EnableOK();
}

void TFrmInsertSnippet::FillTopicLists()
{
    const TQZBusyCursor busy;
    cbTopicID->clear();
    cbRepTopicID->clear();
    if (DAL) {
        // Sorted list of topic keys from the project.
        const std::unique_ptr<TQZStringList> topics = TQZStringList::CreateSorted();
        DAL->Project().AssignKeyListW(*topics, {qzpftTopic});
        for (const QString& topic : *topics)
            cbTopicID->addItem(topic);
    }
    // Adding the first item to an empty combo box selects it, so the selection and text are
    // cleared to start with no topic chosen.
    cbTopicID->setCurrentIndex(-1);
    cbTopicID->setEditText(QString());
    TQZDataAbstractionLayer* repository = DAL ? RepositoryDAL(*DAL) : nullptr;
    if (repository) {
        const std::unique_ptr<TQZStringList> topics = TQZStringList::CreateSorted();
        repository->Project().AssignKeyListW(*topics, {qzpftTopic});
        for (const QString& topic : *topics)
            cbRepTopicID->addItem(topic);
        lblRepository->setText(DAL->Project().RepositoryName());
    } else {
        lblRepository->setText(QStringLiteral("(none)"));
    }
    cbRepTopicID->setEnabled(repository != nullptr);
    // Without a repository the tab cannot be selected; ApplyStoredSettings and SelectReference
    // both check for this.
    pgItemType->setTabEnabled(kRepositoryPage, repository != nullptr);
}

void TFrmInsertSnippet::ApplyStoredSettings()
{
    platform::registry::TRegistry registry(false);
    // StoreSettings writes both page flags, so at most one is "1". If neither is set, the page
    // stays on the file page chosen by the constructor.
    if (RegistryValue(registry, "SnippetFromTopic") == u"1")
        pgItemType->setCurrentIndex(kTopicPage);
    if (RegistryValue(registry, "SnippetFromRepository") == u"1" && pgItemType->isTabEnabled(kRepositoryPage))
        pgItemType->setCurrentIndex(kRepositoryPage);
    // Only an explicit "1" switches to copying; otherwise the link default stays.
    if (RegistryValue(registry, "SnippetInsertCopy") == u"1")
        rbInsertCopy->setChecked(true);
    cbInsertPara->setChecked(RegistryValue(registry, "SnippetInsertPara") != u"0");
    cbUseSearchpath->setChecked(RegistryValue(registry, "SnippetUsePath") != u"0");
}

void TFrmInsertSnippet::SelectReference(const QString& AReference, const QString& APageRange)
{
    // A reference without "::" is a topic of this project. "file::name" is a file or PDF. Any
    // other prefix is a repository topic when a repository is loaded, and otherwise it is handled
    // like a file.
    const int separator = AReference.indexOf(QStringLiteral("::"));
    if (separator < 0) {
        pgItemType->setCurrentIndex(kTopicPage);
        // MatchFixedString ignores case. If there is no match the index is -1, but the text is
        // still shown so that the user sees the reference.
        const int index = cbTopicID->findText(AReference, Qt::MatchFixedString);
        cbTopicID->setCurrentIndex(index);
        cbTopicID->setEditText(AReference);
        DoPreview(cbTopicID);
        return;
    }
    const QString prefix = AReference.left(separator);
    const QString target = AReference.mid(separator + 2);
    if (prefix.compare(u"file", Qt::CaseInsensitive) != 0 && cbRepTopicID->isEnabled()) {
        pgItemType->setCurrentIndex(kRepositoryPage);
        const QList<QListWidgetItem*> found = cbRepTopicID->findItems(target, Qt::MatchFixedString);
        cbRepTopicID->setCurrentRow(found.isEmpty() ? -1 : cbRepTopicID->row(found.first()));
        DoPreview(cbRepTopicID);
        return;
    }
    const bool withFolder = HasFolderPart(target);
    QString file = target;
    // A name with a folder part is expanded against the project name, and a bare name is looked up
    // in the search path. For example, "file::sub/a.xml" is expanded and clears cbUseSearchpath,
    // while "file::a.xml" is searched and checks it.
    if (withFolder && DAL)
        file = ExpandRelativePath(DAL->ProjectName(), target);
    else if (!withFolder && DAL)
        file = FindFileInSearchPath(*DAL, target, QStringLiteral("%"));
    // The check uses the stored target, not the expanded path, to tell a PDF from a snippet file.
    if (ExtractFileExtEx(target).compare(u".pdf", Qt::CaseInsensitive) != 0) {
        pgItemType->setCurrentIndex(kFilePage);
        cbUseSearchpath->setChecked(!withFolder);
        edSnippetFile->setText(file);
        DoPreview(edSnippetFile);
        return;
    }
    pgItemType->setCurrentIndex(kPDFPage);
    cbUsePDFSearchpath->setChecked(!withFolder);
    // Setting the text triggers edMergePDFChange, which sets the range to the whole document for a
    // new file. The stored range is therefore set afterwards, so that it is the one kept.
    edMergePDF->setText(file);
    edMergePDFRange->setText(APageRange);
    if (APageRange.isEmpty())
        rbMergePDFAll->setChecked(true);
    else
        rbMergePDFRange->setChecked(true);
}

TQZSnippetKind TFrmInsertSnippet::SnippetKind() const
{
    switch (pgItemType->currentIndex()) {
    case kFilePage:
        return skFile;
    case kPDFPage:
        return skPDFFile;
    case kTopicPage:
        return skTopic;
    default:
        // The repository page is the only index left, so it is the default case.
        return skRepository;
    }
}

bool TFrmInsertSnippet::InsertPara() const
{
    return cbInsertPara->isChecked();
}

bool TFrmInsertSnippet::InsertLink() const
{
    // A PDF merge is always reported as linked, whichever insert-mode radio is checked.
    return rbInsertLink->isChecked() || pgItemType->currentIndex() == kPDFPage;
}

QString TFrmInsertSnippet::TopicID() const
{
    return cbTopicID->currentText();
}

QString TFrmInsertSnippet::RepositoryTopicID() const
{
    const QListWidgetItem* item = cbRepTopicID->currentItem();
    return item ? item->text() : QString();
}

QString TFrmInsertSnippet::FileName() const
{
    return pgItemType->currentIndex() == kPDFPage ? edMergePDF->text() : edSnippetFile->text();
}

bool TFrmInsertSnippet::UseSearchPath() const
{
    // Each of the two file-based pages has its own search-path box.
    return pgItemType->currentIndex() == kPDFPage ? cbUsePDFSearchpath->isChecked()
                                                  : cbUseSearchpath->isChecked();
}

QString TFrmInsertSnippet::PageRange() const
{
    // Empty means all pages.
    return rbMergePDFRange->isChecked() ? edMergePDFRange->text() : QString();
}

void TFrmInsertSnippet::pgItemTypePageChange()
{
    QWidget* page = pgItemType->currentWidget();
    const bool pdf = page == TabPDF;
    if (pnlInsertMode->parentWidget() != page) {
        // Adding the panel to the new page's layout reparents it to that page, so parentWidget
        // always tells which page holds it.
        if (QLayout* former = pnlInsertMode->parentWidget()->layout())
            former->removeWidget(pnlInsertMode);
        auto* layout = static_cast<QVBoxLayout*>(page->layout());
        // Above the page's closing stretch on the file page, below everything elsewhere.
        if (page == TabFile)
            layout->insertWidget(layout->count() - 1, pnlInsertMode);
        else
            layout->addWidget(pnlInsertMode);
    }
    pnlInsertMode->setVisible(!pdf);
    ImgPreview->setVisible(!pdf);
    // Entering the PDF page reloads the PDF so that the page view appears; any other page hides
    // the view.
    if (pdf)
        edMergePDFChange();
    else
        pnlPDFView->hide();
    rbInsertCopyClick();
    EnableOK();
}

void TFrmInsertSnippet::rbInsertCopyClick()
{
    const bool linked = rbInsertLink->isChecked();
    // The search path applies only to linked file snippets, and copying disables the new-paragraph
    // choice.
    cbUseSearchpath->setEnabled(linked && pgItemType->currentIndex() == kFilePage);
    cbInsertPara->setEnabled(linked);
}

void TFrmInsertSnippet::EnableOK()
{
    bool ok = false;
    switch (pgItemType->currentIndex()) {
    case kTopicPage: {
        const QString topic = cbTopicID->currentText();
        // The topic must be a listed one, compared without case, and must not be the topic being
        // edited. For example, with CurrentTopic "Intro", typing "intro" keeps OK disabled.
        ok = cbTopicID->findText(topic, Qt::MatchFixedString) >= 0 &&
             topic.compare(CurrentTopic, Qt::CaseInsensitive) != 0;
        break;
    }
    case kRepositoryPage:
        ok = cbRepTopicID->currentItem() != nullptr;
        break;
    case kFilePage:
        ok = !edSnippetFile->text().isEmpty();
        break;
    default:
        ok = !edMergePDF->text().isEmpty();
        break;
    }
    SetOKEnabled(ok);
}

void TFrmInsertSnippet::DoPreview(QObject* ASender)
{
    // Cleared first, so a failed lookup or an unknown topic shows no picture.
    FPreview = QImage();
    if (ASender == cbTopicID && DAL) {
        const QString topic = cbTopicID->currentText();
        if (cbTopicID->findText(topic, Qt::MatchFixedString) >= 0)
            FPreview = RenderSnippetTopicPreview(*DAL, topic);
    } else if (ASender == cbRepTopicID && DAL) {
        TQZDataAbstractionLayer* repository = RepositoryDAL(*DAL);
        if (repository && cbRepTopicID->currentItem())
            FPreview = RenderSnippetTopicPreview(*repository, cbRepTopicID->currentItem()->text());
    } else if (ASender == edSnippetFile) {
        // The file preview is rendered even without a data layer; DAL is passed as it is.
        FPreview = RenderSnippetFilePreview(DAL, edSnippetFile->text());
    }
    EnableImgPreview();
}

void TFrmInsertSnippet::EnableImgPreview()
{
    // A width above zero is taken to mean that a picture is present; an empty preview cannot be
    // clicked.
    const bool hasPicture = FPreview.width() > 0;
    ImgPreview->setEnabled(hasPicture);
    ImgPreview->setCursor(hasPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ImgPreview->update();
}

void TFrmInsertSnippet::PaintPreview(QPainter& APainter)
{
    if (!FPreview.isNull())
        APainter.drawImage(FitInto(FPreview.size(), ImgPreview->rect()), FPreview);
}

void TFrmInsertSnippet::edSnippetFileElipsisClick()
{
    TFrmSnippetOpenDialog dialog(this, DAL);
    // The open dialog gets the current preview, and its own picture of the chosen file replaces
    // FPreview afterwards.
    dialog.SetPreviewPicture(FPreview);
    TQZOpenDialog& open = dialog.OpenDialog();
    open.Filter = QStringLiteral("Quorvel Snippet or Topic (*.xml)|*.xml|HTML Files (*.html)|*.htm;*.html");
    const QString current = edSnippetFile->text();
    // Starts in the current file's folder, or in the last folder used if the field is empty.
    open.InitialDir = current.isEmpty() ? LastSnippetFolder() : ExtractFilePathEx(current);
    open.FileName = ExtractFileNameEx(current);
    if (!open.Execute())
        return;
    const QImage chosen = dialog.PreviewPicture();
    // setText renders a preview through textChanged; the picture from the dialog then overwrites
    // it.
    edSnippetFile->setText(open.FileName);
    LastSnippetFolder() = ExtractFilePathEx(open.FileName);
    FPreview = chosen;
    EnableImgPreview();
    EnableOK();
}

void TFrmInsertSnippet::edMergePDFChange()
{
    const QString file = edMergePDF->text();
    // FPdfFile holds only the last file that loaded successfully. Reloading that same file, as
    // happens on a page switch, keeps the user's range, while a new file resets it.
    const bool changed = file != FPdfFile;
    FPdfDocument.reset();
    FPdfFile.clear();
    FPdfPage = QImage();
    if (!file.isEmpty() && platform::fs::isFile(file)) {
        if (const std::optional<QByteArray> data = platform::fs::readFile(file))
            FPdfDocument = TQZPdfSnippetDocument::Load(*data);
    }
    if (FPdfDocument) {
        FPdfFile = file;
        const int pages = FPdfDocument->PageCount();
        rbMergePDFAll->setText(QStringLiteral("Merge all %1 pages").arg(pages));
        rbMergePDFRange->setEnabled(pages > 1);
        if (changed) {
            rbMergePDFAll->setChecked(true);
            // For a new 12-page file this gives "Merge all 12 pages" and the range "1-12"; a
            // single page disables the range choice.
            edMergePDFRange->setText(QStringLiteral("1-%1").arg(pages));
        }
        pnlPDFView->setVisible(pgItemType->currentIndex() == kPDFPage);
        // The blocker stops setRange and setValue from calling scPDFChange; it is called once,
        // explicitly, after both.
        const QSignalBlocker blocker(scPDF);
        scPDF->setRange(1, std::max(1, pages));
        scPDF->setValue(1);
        scPDFChange();
    } else {
        pnlPDFView->hide();
        rbMergePDFAll->setText(QStringLiteral("Merge all pages"));
        rbMergePDFRange->setEnabled(false);
        rbMergePDFAll->setChecked(true);
        edMergePDFRange->clear();
        // With no document, any page change that results renders an empty page.
        scPDF->setMaximum(1);
    }
    rbMergePDFAllClick();
    EnableOK();
}

void TFrmInsertSnippet::scPDFChange()
{
    const int page = scPDF->value();
    // The scroll bar value is used as the page number, starting at 1.
    FPdfPage = FPdfDocument ? FPdfDocument->RenderPage(page) : QImage();
    lbPDFPage->setText(QStringLiteral("Page %1").arg(page));
    PdfPageView->update();
}

void TFrmInsertSnippet::PaintPdfPage(QPainter& APainter)
{
    // The background is filled first, so that an empty or narrower page leaves no old drawing
    // behind.
    APainter.fillRect(PdfPageView->rect(), palette().window());
    if (!FPdfPage.isNull())
        APainter.drawImage(FitInto(FPdfPage.size(), PdfPageView->rect()), FPdfPage);
}

void TFrmInsertSnippet::edMergePDFRangeChange()
{
    const QString text = edMergePDFRange->text();
    // A text without a page number names no first page (the parser would answer page 1),
    // so the view stays where it is.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar ACharacter) { return ACharacter.isDigit(); }))
        return;
    QList<qint32> pages;
    ParsePageRanges(text, pages);
    // Moves the view to the first page the parser returns; setValue clamps it to the document's
    // page count.
    if (!pages.isEmpty())
        scPDF->setValue(pages.first());
}

QString TFrmInsertSnippet::NormalizePageRange(const QString& AText)
{
    QString kept;
    // Keeps digits, commas and dashes and removes spaces. Any other character becomes a comma, but
    // only after a digit. For example, " 1-4; 8 x9" becomes "1-4,8,9", and "1 2" becomes "12".
    for (const QChar character : AText.trimmed()) {
        if (character.isDigit() || character == u',' || character == u'-')
            kept += character;
        else if (character.isSpace())
            continue;
        else if (!kept.isEmpty() && kept.back().isDigit())
            kept += u',';
    }
    return kept;
}

void TFrmInsertSnippet::edMergePDFRangeExit()
{
    edMergePDFRange->setText(NormalizePageRange(edMergePDFRange->text()));
}

void TFrmInsertSnippet::rbMergePDFAllClick()
{
    // The range field is usable only while "Merge page range" is checked.
    EnableControlTree(edMergePDFRange, rbMergePDFRange->isChecked());
}

void TFrmInsertSnippet::edMergePDFElipsisClick()
{
    TQZOpenDialog open(this);
    open.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    open.InitialDir = ExtractFilePathEx(edMergePDF->text());
    open.FileName = ExtractFileNameEx(edMergePDF->text());
    // The new text triggers edMergePDFChange, which loads the chosen file.
    if (open.Execute())
        edMergePDF->setText(open.FileName);
}

bool TFrmInsertSnippet::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edMergePDFRange && AEvent->type() == QEvent::FocusOut)
        edMergePDFRangeExit();
    // The event is always passed on, so the field still handles its own focus loss.
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}

bool TFrmInsertSnippet::CanClose()
{
    // Never refuses to close; it only saves the current choices each time it is asked.
    StoreSettings();
    return true;
}

void TFrmInsertSnippet::StoreSettings()
{
    // The folder is written only once it is known, so an empty value never replaces a saved one.
    if (!LastSnippetFolder().isEmpty())
        WriteUserRegistryString(RegistryRootKey, QStringLiteral("SnippetLastDir"), LastSnippetFolder());
    WriteRegistryFlag("SnippetFromTopic", pgItemType->currentIndex() == kTopicPage);
    WriteRegistryFlag("SnippetFromRepository", pgItemType->currentIndex() == kRepositoryPage);
    WriteRegistryFlag("SnippetInsertCopy", rbInsertCopy->isChecked());
    WriteRegistryFlag("SnippetInsertPara", cbInsertPara->isChecked());
    WriteRegistryFlag("SnippetUsePath", cbUseSearchpath->isChecked());
}

void TFrmInsertSnippet::done(int AResult)
{
    // Runs on every close, whether the dialog was accepted or rejected.
    SaveFormPosition(this);
    TQZObjectDialogForm::done(AResult);
}
