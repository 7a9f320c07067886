/*
 * A modal editor for one glossary, with two stacked pages: a protected word list saved as a text
 * file, and a glossary kept by the translation service, with a name, a language and tab-separated
 * entries. The caller picks the page with SetGlossaryMode and then calls Init, which fills the
 * shown memo and clears fAnyChanges. From then on, any edit in either memo sets fAnyChanges and
 * refreshes the entry count. OK branches on the page: the word list is tidied and written to
 * fGlossaryFile, while the service glossary goes to the FOnApiGlossarySave handler, which decides
 * whether the dialog closes. Import and Export copy the shown memo from or to a file, and each
 * page remembers the encoding of the last file loaded into it.
 */
#include "mt/ui/QZDeepLGlossaryEdit.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "gfx/ScreenDPI.h"
#include "platform/fs/FileSystem.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZHtmlSnippetFiles.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Pairs of a description and a pattern, all joined by '|'; DialogNameFilters turns this into the
// file dialog's filter list.
const QString kGlossaryFileFilter =
    QStringLiteral("Text Files (*.txt)|*.txt") + u'|' + QStringLiteral("All files (*.*)|*.*");
// Given to SetFormHelpContext, so that Help (ShowFormHelpTopic) opens this dialog's topic.
constexpr int kGlossaryEditHelpContext = 12249;
// Design size in unscaled pixels; Loaded scales it by ScaleToScreenDPI and uses it as both the
// start size and the minimum size.
constexpr int kGlossaryEditWidth = 560;
constexpr int kGlossaryEditHeight = 420;

// The answers of DoAskQuestion are 1-based positions in this list, so 1 means Yes and 2 means No,
// as reject and MayOverwrite test them.
const QStringList& glossaryEditYesNo()
{
    static const QStringList buttons{QStringLiteral("Yes"), QStringLiteral("No")};
    return buttons;
}

} // namespace

TfrmDeepLGlossaryEdit::TfrmDeepLGlossaryEdit(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmDeepLGlossaryEdit"));
    setWindowTitle(QStringLiteral("New Translation Glossary"));
    SetFormHelpContext(this, kGlossaryEditHelpContext);

    pcGlossary = new QStackedWidget(this);
    // The page order is relied on elsewhere: the word list must be index 0 and the service
    // glossary index 1, because GlossaryMode, SetGlossaryMode and ShownMemo map modes to these
    // indices.
    pcGlossary->addWidget(CreateLocalPage());
    pcGlossary->addWidget(CreateApiPage());

    lbGlossaryInfo = new QLabel(this);
    btnImport = new QPushButton(QStringLiteral("Import..."), this);
    btnExport = new QPushButton(QStringLiteral("Export..."), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnHelp = new QPushButton(QStringLiteral("Help"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnImport);
    buttons->addWidget(btnExport);
    buttons->addWidget(lbGlossaryInfo, 1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcGlossary, 1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TfrmDeepLGlossaryEdit::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDeepLGlossaryEdit::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowFormHelpTopic(this); });
    connect(btnImport, &QPushButton::clicked, this, &TfrmDeepLGlossaryEdit::btnImportClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmDeepLGlossaryEdit::btnExportClick);
    // Switching pages recounts the entries, so the label always describes the memo that is
    // visible.
    connect(pcGlossary, &QStackedWidget::currentChanged, this, &TfrmDeepLGlossaryEdit::UpdateGlossaryInfo);
    Loaded();
}

QWidget* TfrmDeepLGlossaryEdit::CreateLocalPage()
{
    auto* page = new QWidget;
    meLocalGlossary = new QPlainTextEdit(page);
    meLocalGlossary->setObjectName(QStringLiteral("meLocalGlossary"));
    // A fixed-width font with no wrapping shows each entry on exactly one line. Tab moves the
    // focus here, while in the service memo Tab types the separator between original and
    // translation.
    meLocalGlossary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    meLocalGlossary->setLineWrapMode(QPlainTextEdit::NoWrap);
    meLocalGlossary->setTabChangesFocus(true);
    auto* caption = new QLabel(
        QStringLiteral("Do NOT translate the following words or phrases (case-sensitive!):"), page);
    caption->setBuddy(meLocalGlossary);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(meLocalGlossary, 1);
    connect(meLocalGlossary, &QPlainTextEdit::textChanged, this, &TfrmDeepLGlossaryEdit::MemoChanged);
    return page;
}

QWidget* TfrmDeepLGlossaryEdit::CreateApiPage()
{
    auto* page = new QWidget;
    edApiGlossaryName = new QLineEdit(page);
    edApiGlossaryName->setObjectName(QStringLiteral("edApiGlossaryName"));
    cbApiGlossaryLang = new QComboBox(page);
    cbApiGlossaryLang->setObjectName(QStringLiteral("cbApiGlossaryLang"));
    meApiGlossary = new QPlainTextEdit(page);
    meApiGlossary->setObjectName(QStringLiteral("meApiGlossary"));
    meApiGlossary->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The viewport's resize events are watched so that eventFilter can keep the tab stop at half
    // the memo's width.
    meApiGlossary->viewport()->installEventFilter(this);

    auto* nameCaption = new QLabel(QStringLiteral("Name:"), page);
    nameCaption->setBuddy(edApiGlossaryName);
    auto* languageCaption = new QLabel(QStringLiteral("Language:"), page);
    languageCaption->setBuddy(cbApiGlossaryLang);
    auto* entriesCaption =
        new QLabel(QStringLiteral("Glossary List (Original - [tab] - Translation):"), page);
    entriesCaption->setBuddy(meApiGlossary);
    auto* header = new QHBoxLayout;
    header->addWidget(nameCaption);
    header->addWidget(edApiGlossaryName, 1);
    header->addWidget(languageCaption);
    header->addWidget(cbApiGlossaryLang);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(entriesCaption);
    layout->addWidget(meApiGlossary, 1);
    connect(meApiGlossary, &QPlainTextEdit::textChanged, this, &TfrmDeepLGlossaryEdit::MemoChanged);
    return page;
}

void TfrmDeepLGlossaryEdit::Loaded()
{
    // Setting the same scaled size as the minimum stops the dialog from being shrunk below its
    // design size.
    const QSize designed(ScaleToScreenDPI(kGlossaryEditWidth), ScaleToScreenDPI(kGlossaryEditHeight));
    resize(designed);
    setMinimumSize(designed);
    UpdateGlossaryInfo();
}

TQZDeeplGlossaryMode TfrmDeepLGlossaryEdit::GlossaryMode() const
{
    // Only index 1 counts as service mode; 0, or -1 for an empty stack, reads as the word list.
    return pcGlossary->currentIndex() == 1 ? gmApi : gmLocal;
}

void TfrmDeepLGlossaryEdit::SetGlossaryMode(TQZDeeplGlossaryMode AMode)
{
    pcGlossary->setCurrentIndex(AMode == gmApi ? 1 : 0);
}

// Splits on '\n' and drops one empty last piece, so a final line break does not count as a line.
// For example, "a\nb\n" gives [a, b], "a\n\n" gives [a, ""], "\n" gives [""], and empty text gives
// no lines at all.
QStringList TfrmDeepLGlossaryEdit::MemoLines(const QPlainTextEdit* AMemo)
{
    const QString text = AMemo->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TfrmDeepLGlossaryEdit::SetMemoLines(QPlainTextEdit* AMemo, const QStringList& ALines)
{
    // No trailing line break is added. Because setPlainText emits textChanged, this also runs
    // MemoChanged and sets fAnyChanges.
    AMemo->setPlainText(ALines.join(u'\n'));
}

void TfrmDeepLGlossaryEdit::Init(const QString& AGlossaryName, const QString& AText)
{
    // SetGlossaryMode must be called before Init, since Init branches on the page that is shown.
    if (GlossaryMode() == gmLocal) {
        // In local mode AGlossaryName is a path and is only loaded when a file exists there. Init
        // does not set fGlossaryFile; that is left to SetGlossaryFile.
        if (!AGlossaryName.isEmpty() && platform::fs::isFile(AGlossaryName))
            LoadMemo(meLocalGlossary, AGlossaryName);
        setWindowTitle(AGlossaryName.isEmpty() ? QStringLiteral("New Protected Word List")
                                               : ExtractFileNameEx(AGlossaryName) + QStringLiteral(" in ") +
                                                     ExtractFileDirEx(AGlossaryName));
    } else {
        // An empty AText leaves the service memo as it is.
        if (!AText.isEmpty())
            meApiGlossary->setPlainText(AText);
        setWindowTitle(AGlossaryName.isEmpty() ? QStringLiteral("New DeepL Glossary")
                                               : QStringLiteral("Edit \"%1\"").arg(AGlossaryName));
    }
    UpdateGlossaryInfo();
    // Loading the memo fired MemoChanged, so the flag is cleared last; otherwise a dialog that was
    // merely opened would ask to save on Cancel.
    fAnyChanges = false;
}

QPlainTextEdit* TfrmDeepLGlossaryEdit::ShownMemo() const
{
    return GlossaryMode() == gmApi ? meApiGlossary : meLocalGlossary;
}

void TfrmDeepLGlossaryEdit::UpdateGlossaryInfo()
{
    // Blank lines count as entries too; for example "a\n\nb" shows "3 entries".
    lbGlossaryInfo->setText(QStringLiteral("%1 entries").arg(MemoLines(ShownMemo()).size()));
}

void TfrmDeepLGlossaryEdit::MemoChanged()
{
    fAnyChanges = true;
    UpdateGlossaryInfo();
}

void TfrmDeepLGlossaryEdit::btnOKClick()
{
    if (GlossaryMode() == gmApi)
        SubmitApiGlossary();
    else
        SaveLocalGlossary();
}

void TfrmDeepLGlossaryEdit::SaveLocalGlossary()
{
    // Every line but the last is cleaned; the last one stays exactly as typed, blanks included.
    QStringList lines = MemoLines(meLocalGlossary);
    // Set when the tidying changed or removed any line, so that the memo is rewritten only when
    // needed.
    bool cleaned = false;
    // The bound is re-read on every pass, because removeAt shrinks the list. The index advances
    // only when the current line is kept, since removal moves the next line into the same slot.
    // For an empty list the bound is -1 and the loop does not run.
    for (qsizetype index = 0; index < lines.size() - 1;) {
        QString line = lines[index].trimmed();
        const qsizetype tab = line.indexOf(u'\t');
        // Only the first tab splits the line; both halves are trimmed. For example, " foo \t bar "
        // becomes "foo\tbar".
        if (tab >= 0)
            line = line.left(tab).trimmed() + u'\t' + line.mid(tab + 1).trimmed();
        if (line.isEmpty()) {
            lines.removeAt(index);
            cleaned = true;
            continue;
        }
        if (line != lines[index]) {
            lines[index] = line;
            cleaned = true;
        }
        ++index;
    }
    // The tidied text is written back, so that what gets saved is what the user sees. A tidied
    // list always counts as changed.
    if (cleaned) {
        SetMemoLines(meLocalGlossary, lines);
        fAnyChanges = true;
    }
    // With nothing edited and nothing tidied, the dialog closes without writing the file.
    if (!fAnyChanges) {
        QDialog::accept();
        return;
    }
    // A new list has no file yet, so the user is asked for one, with "MyGlossary.txt" proposed.
    // Cancelling that dialog, or declining to overwrite, keeps this dialog open.
    if (fGlossaryFile.isEmpty()) {
        const QString chosen = ChooseGlossaryFile(QFileDialog::AcceptSave, QStringLiteral("MyGlossary.txt"));
        if (chosen.isEmpty() || !MayOverwrite(chosen))
            return;
        fGlossaryFile = chosen;
    }
    // If the write fails, SaveMemo has already shown the error and the dialog stays open.
    if (SaveMemo(meLocalGlossary, fGlossaryFile))
        QDialog::accept();
}

void TfrmDeepLGlossaryEdit::SubmitApiGlossary()
{
    // CanClose starts false, so without a handler, or when the handler leaves it unset, OK never
    // closes the dialog.
    bool canClose = false;
    QString message;
    if (FOnApiGlossarySave)
        FOnApiGlossarySave(this, canClose, message);
    // A message beside CanClose tells of a failure after the glossary was stored.
    if (!message.isEmpty())
        DoShowMessage(this, QZKindError, message);
    if (canClose)
        QDialog::accept();
}

void TfrmDeepLGlossaryEdit::reject()
{
    if (!fAnyChanges) {
        QDialog::reject();
        return;
    }
    const int answer =
        DoAskQuestion(this, QZKindWarning, windowTitle(), glossaryEditYesNo(),
                      QStringLiteral("Your changes have not been saved. Do you want to save your changes?"));
    // Yes runs the same path as OK, which may still leave the dialog open when saving fails or is
    // cancelled. Only No discards the changes; any other answer keeps the dialog open.
    if (answer == 1)
        btnOKClick();
    else if (answer == 2)
        QDialog::reject();
}

void TfrmDeepLGlossaryEdit::btnImportClick()
{
    // Importing replaces the shown memo's text. Through textChanged this marks the dialog as
    // changed, and the file's encoding becomes the page's encoding for later saves.
    const QString chosen = ChooseGlossaryFile(QFileDialog::AcceptOpen, QString());
    if (!chosen.isEmpty())
        LoadMemo(ShownMemo(), chosen);
}

void TfrmDeepLGlossaryEdit::btnExportClick()
{
    // Export writes a copy only; fGlossaryFile and fAnyChanges are left as they are.
    const QString chosen = ChooseGlossaryFile(QFileDialog::AcceptSave, QString());
    if (!chosen.isEmpty() && MayOverwrite(chosen))
        SaveMemo(ShownMemo(), chosen);
}

QString TfrmDeepLGlossaryEdit::ChooseGlossaryFile(QFileDialog::AcceptMode AMode, const QString& AProposedName)
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(AMode);
    // Opening accepts only an existing file; saving accepts any name.
    dialog.setFileMode(AMode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The overwrite question is ours, with our own texts.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(DialogNameFilters(kGlossaryFileFilter));
    // A name typed without an extension gets ".txt" appended by the file dialog.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (!AProposedName.isEmpty())
        dialog.selectFile(AProposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool TfrmDeepLGlossaryEdit::MayOverwrite(const QString& AFileName)
{
    // Writing to a path that does not exist yet needs no question.
    if (!platform::fs::isFile(AFileName))
        return true;
    return DoAskQuestionFmt(this, QZKindWarning, windowTitle(), glossaryEditYesNo(),
                            QStringLiteral("The file \"%s\" already exists. Do you want to overwrite it?"),
                            {AFileName}) == 1;
}

bool TfrmDeepLGlossaryEdit::LoadMemo(QPlainTextEdit* AMemo, const QString& AFileName)
{
    delphi::TStringList lines;
    try {
        // On failure an error is shown and the memo keeps its text and its remembered encoding.
        lines.LoadFromFile(AFileName);
    } catch (const EQZException&) {
        DoShowMessage(this, QZKindError,
                      QStringLiteral("Text file \"%1\" could not be loaded!").arg(AFileName));
        return false;
    }
    // Slot 1 belongs to the service memo and slot 0 to the word list, the same mapping that
    // SaveMemo reads.
    FEncodings[AMemo == meApiGlossary ? 1 : 0] = lines.Encoding();
    QStringList text;
    for (int i = 0; i < lines.GetCount(); ++i)
        text << lines.Get(i);
    SetMemoLines(AMemo, text);
    return true;
}

bool TfrmDeepLGlossaryEdit::SaveMemo(const QPlainTextEdit* AMemo, const QString& AFileName)
{
    delphi::TStringList lines;
    // Writes in the encoding last loaded into this memo, or in Ansi when nothing has been loaded
    // yet.
    lines.SetEncoding(FEncodings[AMemo == meApiGlossary ? 1 : 0]);
    for (const QString& line : MemoLines(AMemo))
        lines.Add(line);
    try {
        lines.SaveToFile(AFileName);
    } catch (const EQZException&) {
        DoShowMessage(this, QZKindError,
                      QStringLiteral("Text file \"%1\" could not be saved!").arg(AFileName));
        return false;
    }
    return true;
}

void TfrmDeepLGlossaryEdit::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // This runs after the base showEvent, so rect() already has the final size. The dialog is then
    // centred over the main window when there is one; otherwise its position is left to Qt.
    if (const QWidget* mainForm = ApplicationMainForm())
        move(mainForm->frameGeometry().center() - rect().center());
}

bool TfrmDeepLGlossaryEdit::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // One tab stop in the middle lines the translations up in a column.
    if (AWatched == meApiGlossary->viewport() && AEvent->type() == QEvent::Resize)
        meApiGlossary->setTabStopDistance(meApiGlossary->viewport()->width() / 2.0);
    // The event is always passed on, so the memo still receives its own resize. For example, a
    // 500-pixel-wide viewport gets a tab stop at 250.
    return QDialog::eventFilter(AWatched, AEvent);
}
