/*
 * Edits an HTML code object in one of three modes: static HTML typed in the editor, or a "#MERGE "
 * line naming a file or a web address. In both merge modes the editor is disabled and shows the
 * merge line that edFileChange builds from the address field, and ApplyToLink stores whatever the
 * editor holds. rbCodeClick resets the fields for the chosen mode and clears the editor, so code
 * that fills the editor calls it first. DAL, when set, turns file paths into project-relative ones
 * and back.
 */
#include "editor/dialogs/UInsertHTMLCode.h"

#include "controls/FormLoaded.h"
#include "core/uQZCommonFiles.h"
#include "editor/dialogs/QZCodeFindBar.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"
#include "editor/topic/IQZObjectDialogFactory.h"
#include "platform/codepage/Windows1252.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZHtmlSnippetFiles.h"
#include "shell/QZUserRegSettings.h"
#include "topic/QZLink.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHTMLCodeHelpContext = 1090;
const QString kMergePrefix = QStringLiteral("#MERGE ");
// Pairs of description and patterns separated by "|", which DialogNameFilters turns into Qt
// filters.
const QString kHTMLFileFilter = QStringLiteral("HTML Files (*.html)|*.htm;*.html|Text Files (*.txt)|*.txt");

bool isWebAddress(const QString& ATarget)
{
    return ATarget.startsWith(u"http://", Qt::CaseInsensitive) ||
           ATarget.startsWith(u"https://", Qt::CaseInsensitive);
}

// Snippet files are UTF-8 now; older ones were written in the Windows code page.
QString htmlCodeFromFile(const QByteArray& ABytes)
{
    // Stateless, so a sequence cut off at the end counts as an error instead of being held for a
    // next chunk, and any invalid UTF-8 leads to the Windows-1252 reading.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(ABytes);
    return utf8.hasError() ? platform::codepage::windows1252::decode(ABytes) : text;
}

} // namespace

TFrmInsertHTMLCode::TFrmInsertHTMLCode(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertHTMLCode"), QStringLiteral("Insert HTML Code"),
                          kHTMLCodeHelpContext, AParent),
      DAL(AContext.DAL)
{
    CreateControls();
    FormLoaded(this);
    // Taken after the controls are laid out, so the dialog cannot shrink below its contents.
    setMinimumSize(sizeHint());
    setSizeGripEnabled(true);
}

TFrmInsertHTMLCode::~TFrmInsertHTMLCode() = default;

void TFrmInsertHTMLCode::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout;
    rbStatic = new QRadioButton(QStringLiteral("Static HTML Code"), this);
    rbFile = new QRadioButton(QStringLiteral("Merge Content of File"), this);
    rbWeb = new QRadioButton(QStringLiteral("Merge Web Content"), this);
    for (QRadioButton* button : {rbStatic, rbFile, rbWeb}) {
        button->setObjectName(button->text());
        modes->addButton(button);
        modeRow->addWidget(button);
        // The group makes the three buttons exclusive, and all of them share one handler.
        connect(button, &QRadioButton::clicked, this, [this] { rbCodeClick(); });
    }
    modeRow->addStretch(1);
    rbStatic->setChecked(true);
    layout->addLayout(modeRow);

    auto* fileRow = new QHBoxLayout;
    lblFile = new QLabel(QStringLiteral("File / Web Address:"), this);
    edFile = new QLineEdit(this);
    edFile->setObjectName(QStringLiteral("edFile"));
    lblFile->setBuddy(edFile);
    btnFile = new QToolButton(this);
    btnFile->setText(QStringLiteral("..."));
    btnFile->setObjectName(btnFile->text());
    fileRow->addWidget(lblFile);
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btnFile);
    layout->addLayout(fileRow);
    connect(edFile, &QLineEdit::textChanged, this, [this] { edFileChange(); });
    connect(btnFile, &QToolButton::clicked, this, [this] { BtnFileClick(); });

    EdCode = new TSyntaxHTMLEdit(this);
    EdCode->setObjectName(QStringLiteral("EdCode"));
    ApplyLinkDialogColoring(*EdCode);
    EdCode->setMinimumSize(ScaleSizeToScreen(520), ScaleSizeToScreen(240));
    if (UserSettings && !UserSettings->EditorXMLFontName.isEmpty()) {
        QFont font(UserSettings->EditorXMLFontName);
        if (UserSettings->EditorXMLFontSize > 0)
            font.setPointSize(UserSettings->EditorXMLFontSize);
        EdCode->setFont(font);
    }
    layout->addWidget(EdCode, 1);
    FindBar = new TQZCodeFindBar(*EdCode, this);
    layout->addWidget(FindBar);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, FindBar, &TQZCodeFindBar::Open);

    cbInline =
        new QCheckBox(QStringLiteral("HTML code must not be enclosed in a block tag  (<p> or <div>)"), this);
    cbInline->setObjectName(cbInline->text());
    layout->addWidget(cbInline);

    BtnLoad = new QPushButton(QStringLiteral("Load from File"), this);
    BtnSave = new QPushButton(QStringLiteral("Save to File"), this);
    for (QPushButton* button : {BtnLoad, BtnSave})
        button->setObjectName(button->text());
    // Load and Save go right after the row's first entry.
    ButtonRow()->insertWidget(1, BtnLoad);
    ButtonRow()->insertWidget(2, BtnSave);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    connect(BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    // Brings the fields into the static-mode state before Init runs.
    rbCodeClick();
}

void TFrmInsertHTMLCode::Init(TQZDataAbstractionLayer* ADAL, const TQZLink* ALink, bool AReadOnly)
{
    DAL = ADAL;
    const QString data = ALink ? ALink->DataString() : QString();
    // A null link gives empty data and opens in static mode with an empty editor.
    if (!data.startsWith(kMergePrefix)) {
        rbStatic->setChecked(true);
        rbCodeClick();
        // rbCodeClick has just cleared the editor, so the text is set after it.
        EdCode->SetText(data);
    } else {
        QString target = data.mid(kMergePrefix.size()).trimmed();
        const bool web = isWebAddress(target);
        (web ? rbWeb : rbFile)->setChecked(true);
        edFile->setToolTip(target);
        if (!web && DAL)
            target = ExpandRelativePath(DAL->ProjectName(), target);
        rbCodeClick();
        // Setting the field rebuilds the merge line through edFileChange; the stored data then
        // overwrites it, so the editor shows the link's text unchanged.
        edFile->setText(target);
        EdCode->SetText(data);
    }
    cbInline->setChecked(ALink && ALink->ObjectType() == otHtmlCodeInline);
    SetReadOnly(AReadOnly);
    SetOKEnabled(true);
}

void TFrmInsertHTMLCode::rbCodeClick()
{
    const bool isStatic = rbStatic->isChecked();
    const bool file = rbFile->isChecked();
    {
        const QSignalBlocker blocker(edFile);
        edFile->setText(rbWeb->isChecked() ? QStringLiteral("https://") : QString());
    }
    lblFile->setEnabled(!isStatic);
    edFile->setEnabled(!isStatic);
    // In file mode the path can only come from the browse button.
    edFile->setReadOnly(file);
    btnFile->setVisible(file);
    EdCode->setEnabled(isStatic);
    EdCode->setBackgroundRole(isStatic ? QPalette::Base : QPalette::Window);
    // Switching modes discards the editor's text; in merge modes edFileChange then writes the new
    // merge line.
    EdCode->Clear();
    edFileChange();
}

void TFrmInsertHTMLCode::edFileChange()
{
    if (rbStatic->isChecked())
        return;
    QString target = edFile->text();
    if (!target.isEmpty() && rbFile->isChecked() && DAL)
        target = MakeRelativePath(DAL->ProjectName(), target);
    EdCode->SetText(kMergePrefix + target);
}

void TFrmInsertHTMLCode::BtnFileClick()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = DialogNameFilters(kHTMLFileFilter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // Only an accepted dialog with a file changes the field, which in turn rebuilds the merge
    // line.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edFile->setText(dialog.selectedFiles().first());
}

void TFrmInsertHTMLCode::BtnLoadClick()
{
    const QByteArray bytes = LoadHTMLSnippetFromFile(this);
    // Empty bytes change nothing.
    if (bytes.isEmpty())
        return;
    // Loaded code is static HTML, so the mode switches first and its clearing runs before the text
    // is set.
    rbStatic->setChecked(true);
    rbCodeClick();
    EdCode->SetText(htmlCodeFromFile(bytes));
}

void TFrmInsertHTMLCode::BtnSaveClick()
{
    // Saved as UTF-8, the encoding htmlCodeFromFile tries first.
    SaveHTMLSnippetToFile(EdCode->Text().toUtf8(), this);
}

void TFrmInsertHTMLCode::ApplyToLink(TQZLink& ALink)
{
    ALink.Data.Clear();
    ALink.SetObjectType(cbInline->isChecked() ? otHtmlCodeInline : otHtmlCode);
    ALink.SetObjectDisplay(odCustomDraw);
    // Stored trimmed under an empty key; in the merge modes this is the "#MERGE " line.
    ALink.SetDataValue(QString(), EdCode->Text().trimmed());
}

void TFrmInsertHTMLCode::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

int TFrmInsertHTMLCode::ShowModal()
{
    return exec() == QDialog::Accepted ? qzmrOk : 0;
}

void TFrmInsertHTMLCode::Init(TQZLink& ALink, const QString&, bool AReadOnly)
{
    // The caption text is unused, and the DAL taken from the context is kept.
    Init(DAL, &ALink, AReadOnly);
}
