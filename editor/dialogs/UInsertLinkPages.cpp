/*
 * Fills the hyperlink dialog's pages from an existing link or from default text, keeps the OK
 * button and captions in step with the user's edits, and writes the chosen page back into a link
 * item. Init resets the fields, then InitExisting or InitNew picks the page (FPage) and the field
 * values while IsUpdating keeps the change handlers quiet. ApplyToLink later reads the same
 * fields. FPage doubles as the tab index, so the TLinkPage order must match the tabs. Fields that
 * still show a placeholder such as (Top) stand for defaults and are left out of the stored link.
 */
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "editor/dialogs/UInsertLink.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZSearchPathMaintenance.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Placeholder texts shown in fields to mean the default value. ApplyToLink stores nothing for a
// field that still holds one, and InitExisting puts them back when a data value is empty.
const QString kLinkCurrentFile = QStringLiteral("(Current)");
const QString kLinkTop = QStringLiteral("(Top)");
const QString kLinkSameWindow = QStringLiteral("(Same window)");
// Stored as an Internet link's T value when the address equals the caption, and read back by
// InitExisting as the caption text.
const QString kLinkCaptionVariable = QStringLiteral("<%LINK_CAPTION%>");
// Appended to the figure page's default caption. InitNew uses it alone when the caption is the New
// Link default.
const QString kFigureCaptionVariable = QStringLiteral("<%QZFIGURECAPTION%>");
const QString kNewLinkCaption = QStringLiteral("New Link");

// The order must match the tabs of pgLinkType: FPage is passed to setCurrentIndex and also indexes
// LinkDefaultCaptions and the field table in FocusMainField.
enum TLinkPage
{
    lpTopic,
    lpInternet,
    lpFigure,
    lpFile,
    lpScript
};

// Case-insensitive, so a field where the user typed (top) still counts as the placeholder.
bool SameLinkText(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A value written only when it is not empty and not the field's placeholder.
QString UnlessPlaceholder(const QString& AValue, const QString& APlaceholder)
{
    // Example: (top) compared with (Top) gives an empty string, which SetUnlessEmpty then skips.
    return AValue.isEmpty() || SameLinkText(AValue, APlaceholder) ? QString() : AValue;
}

// An empty value leaves the reference untouched rather than writing an empty data value.
void SetUnlessEmpty(TQZLinkRef& ARef, const QString& AName, const QString& AValue)
{
    if (!AValue.isEmpty())
        ARef.SetDataValue(AName, AValue);
}

// Moves a panel shared between tab pages into APage's vertical layout at AIndex. The page's layout
// must be a QVBoxLayout, and any former parent must have a layout.
void MoveIntoColumn(QWidget* APanel, QWidget* APage, int AIndex, int AStretch)
{
    // The panel is already on this page, so there is nothing to move and its position stays as it
    // is.
    if (APanel->parentWidget() == APage)
        return;
    if (QWidget* former = APanel->parentWidget())
        former->layout()->removeWidget(APanel);
    static_cast<QVBoxLayout*>(APage->layout())->insertWidget(AIndex, APanel, AStretch);
    APanel->show();
}

} // namespace

// Wires the dialog's signals. Most handlers check IsUpdating, so changes made by code during setup
// do not set off validation, previews or completion.
void TFrmInsertLink::ConnectControls()
{
    connect(pgLinkType, &QTabWidget::currentChanged, this, [this](int APage) { PageChanged(APage); });
    // toggled fires for the button being cleared as well as for the one being set. Reacting only
    // when AChecked is true runs StyleChanged once per switch.
    for (QRadioButton* radio : {rbStyleText, rbStylePlainText, RbStyleButton, RbStylePicture})
        connect(radio, &QRadioButton::toggled, this, [this](bool AChecked) {
            if (AChecked && !IsUpdating)
                StyleChanged();
        });
    // textEdited fires only for user edits, so only those mark the caption as user-given.
    // textChanged also fires on setText, and it keeps the OK button up to date.
    connect(EdCaption, &QLineEdit::textEdited, this, [this] { CaptionEdited(); });
    connect(EdCaption, &QLineEdit::textChanged, this, [this] {
        if (!IsUpdating)
            EnableOK();
    });
    EdCaption->SetOnElipsisClick([this](QObject*) { PictureEllipsis(); });
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{EdInternetAddress, EdFilename})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!IsUpdating)
                EnableOK();
        });
    MeScript->SetOnChange([this](TQZMemo*) {
        if (!IsUpdating)
            EnableOK();
    });

    // Key presses on the topic ID field go through eventFilter to TopicIDKey, which handles list
    // navigation and completion.
    EdTopicID->installEventFilter(this);
    connect(EdTopicID, &QLineEdit::textEdited, this, [this] { TopicIDChanged(); });
    connect(EdTopicID, &QLineEdit::textChanged, this, [this] {
        if (!IsUpdating)
            EnableOK();
    });
    connect(EdTopicID, &QLineEdit::editingFinished, this, [this] { TopicIDExit(); });
    connect(LbTopicID, &QListWidget::currentRowChanged, this, [this] { TopicListClicked(); });
    connect(LbTopicID, &QListWidget::itemDoubleClicked, this, [this] { TopicListDoubleClicked(); });
    // The right-click menu lets the user copy the selected topic's title into the caption or the
    // tooltip.
    connect(LbTopicID, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { popPasteTitle->popup(LbTopicID->viewport()->mapToGlobal(APos)); });
    connect(acTitleToCaption, &QAction::triggered, this, [this] { AssignTitle(false); });
    connect(acTitleToTooltip, &QAction::triggered, this, [this] { AssignTitle(true); });
    CbTargetID->OnDropDown = [this] {
        AnchorDropDown();
    };
    connect(CbTargetID, &QComboBox::editTextChanged, this, [this] {
        if (IsUpdating)
            return;
        UpdatePreview();
        EnableOK();
    });
    connect(EdHelpFile, &QLineEdit::editingFinished, this, [this] { CheckHelpFile(); });
    EdHelpFile->SetOnElipsisClick([this](QObject*) { HelpFileEllipsis(); });

    connect(BtnInternetTest, &QPushButton::clicked, this, [this] { InternetTest(); });
    connect(btnFileTest, &QPushButton::clicked, this, [this] { FileTest(); });
    EdFilename->SetOnElipsisClick([this](QObject*) { FileNameEllipsis(); });
    connect(EdFilePath, &QLineEdit::editingFinished, this, [this] { FilePathExit(); });
    connect(BtnLoadMacro, &QPushButton::clicked, this, [this] { LoadScript(); });
    connect(BtnSaveMacro, &QPushButton::clicked, this, [this] { SaveScript(); });
    connect(cbShowPreview, &QCheckBox::toggled, this, [this] { ShowPreviewChanged(); });
}

// Puts every field back on its default before a link is loaded. QZBrowseFile gets a text unlike
// any help file entry, so the next CheckHelpFile sees a change and reloads the topic list.
void TFrmInsertLink::ResetFields()
{
    QZBrowseFile = QStringLiteral("?");
    EdTopicID->clear();
    EdTitle->clear();
    EdHelpFile->setText(kLinkCurrentFile);
    CbWindow->setEditText(kLinkSameWindow);
    LbTopicID->setCurrentRow(-1);
    CbTargetID->setEditText(kLinkTop);
    EdInternetAddress->clear();
    rbInternetWeblink->setChecked(true);
    // ApplyToLink writes index 2 back as _blank, so new Internet links default to a new window.
    cbInternetWindow->setCurrentIndex(2);
    cbInternetRel->setCurrentIndex(0);
    EdFilename->clear();
    EdFilePath->clear();
    EdFileParams->clear();
    rbHTMLScript->setChecked(true);
    MeScript->SetText(QString());
    rbStyleText->setChecked(true);
}

void TFrmInsertLink::Init(rv::TCustomRVItemInfo& AItem, const QString& ADefaultText, bool AReadOnly)
{
    Init(&AItem, ADefaultText, AReadOnly);
}

// Loads the dialog for ALink, or for a new link when ALink is null. The order matters:
// CheckHelpFile returns at once while IsUpdating is set, so it, StyleChanged and EnableOK run only
// after the flag is cleared, once every field holds its final value.
void TFrmInsertLink::Init(rv::TCustomRVItemInfo* ALink, const QString& ADefaultText, bool AReadOnly)
{
    const TQZBusyCursor busy;
    IsUpdating = true;
    SetReadOnly(AReadOnly);
    ResetFields();
    FIsNewLink = ALink == nullptr;
    if (ALink)
        InitExisting(*ALink, ADefaultText);
    else
        InitNew(ADefaultText);
    // The Winhelp macro option is shown only when editing, so it can be kept on an existing link
    // but not picked for a new one.
    rbWinhelpMacro->setVisible(!FIsNewLink);
    // With IsUpdating set, any currentChanged this fires only places the shared panels (see
    // PageChanged).
    pgLinkType->setCurrentIndex(FPage);
    PlacePanels(FPage);
    UpdatePreview();
    IsUpdating = false;
    StyleChanged();
    CheckHelpFile();
    EnableOK();
}

void TFrmInsertLink::InitExisting(rv::TCustomRVItemInfo& ALink, const QString& ADefaultText)
{
    setWindowTitle(QStringLiteral("Edit Hyperlink"));
    TQZLinkRef ref(ALink);
    EdCaption->setText(ADefaultText);
    // An existing caption counts as the user's own, so TopicListClicked does not replace it.
    FCaptionUserGiven = true;
    EdTitle->setText(ref.Title());
    const TQZObjectDisplay display = ref.ObjectDisplay();
    (display == odPlainText ? rbStylePlainText
     : display == odButton  ? RbStyleButton
     : display == odPicture ? RbStylePicture
                            : rbStyleText)
        ->setChecked(true);
    // For picture links the caption field holds the picture's path. The path is looked up in the
    // project's search path when a project is open.
    if (display == odPicture && ref.Link()) {
        const QString file = ref.Link()->PictureFile(QStringLiteral("PIC"));
        EdCaption->setText(FMainDAL ? FindFileInSearchPath(*FMainDAL, file, QStringLiteral("%")) : file);
    }
    const QString target = ref.DataValue(QStringLiteral("T"));
    switch (ref.ObjectType()) {
    case otTopicLink:
    case otFigureLink: {
        const bool figure = ref.ObjectType() == otFigureLink;
        FPage = figure ? lpFigure : lpTopic;
        // An empty T means the link targets the current topic, and ApplyToLink drops T again in
        // that case.
        EdTopicID->setText(target.isEmpty() ? FCurrentTopicID : target);
        const QString helpFile = figure ? QString() : ref.DataValue(QStringLiteral("F"));
        EdHelpFile->setText(helpFile.isEmpty() ? kLinkCurrentFile : helpFile);
        LoadDB(EdHelpFile->text());
        // Selects the nearest list entry, so the list shows where the target would be even if the
        // ID is missing.
        FindNearestID(EdTopicID->text());
        const QString anchor = ref.DataValue(QStringLiteral("A"));
        // Figure links keep an empty anchor empty; only topic links show (Top) for it.
        CbTargetID->setEditText(anchor.isEmpty() && !figure ? kLinkTop : anchor);
        const QString window = figure ? QString() : ref.DataValue(QStringLiteral("W"));
        CbWindow->setEditText(window.isEmpty() ? kLinkSameWindow : window);
        break;
    }
    case otInternetLink: {
        FPage = lpInternet;
        // Example: a T of <%LINK_CAPTION%> with the caption Home shows the address as Home.
        QString address = SameLinkText(target, kLinkCaptionVariable) ? EdCaption->text() : target;
        if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
            rbInternetEmail->setChecked(true);
            // Drops the 7 characters of mailto: and selects the e-mail option; ApplyToLink adds
            // the prefix back for that option.
            EdInternetAddress->setText(address.mid(7));
        } else {
            rbInternetWeblink->setChecked(true);
            EdInternetAddress->setText(address);
            // An unknown P value makes findText return -1, which is clamped to the first entry.
            cbInternetRel->setCurrentIndex(std::max(
                cbInternetRel->findText(ref.DataValue(QStringLiteral("P")), Qt::MatchFixedString), 0));
        }
        const QString window = ref.DataValue(QStringLiteral("W"));
        // Maps _top to 1 and _blank to 2, the same indexes that ApplyToLink writes. Any other
        // window shows as index 0.
        cbInternetWindow->setCurrentIndex(SameLinkText(window, QStringLiteral("_top"))     ? 1
                                          : SameLinkText(window, QStringLiteral("_blank")) ? 2
                                                                                           : 0);
        break;
    }
    case otFileLink:
        FPage = lpFile;
        // The stored target is split so the file name and the folder can be edited apart;
        // ApplyToLink joins them back.
        EdFilename->setText(ExtractFileNameEx(target));
        EdFilePath->setText(ExtractFilePathEx(target));
        EdFileParams->setText(ref.DataValue(QStringLiteral("P")));
        break;
    default:
        // Every other object type is shown on the script page, and only Winhelp macros select the
        // macro option.
        FPage = lpScript;
        (ref.ObjectType() == otWinhelpMacro ? rbWinhelpMacro : rbHTMLScript)->setChecked(true);
        MeScript->SetText(ref.DataString().trimmed());
    }
}

// Picks the first page from the default text. A URL or an e-mail address goes to the Internet
// page, and anything else becomes a guess at a topic ID.
void TFrmInsertLink::InitNew(const QString& ADefaultText)
{
    setWindowTitle(QStringLiteral("Insert Hyperlink"));
    const QString caption = ADefaultText.isEmpty() ? kNewLinkCaption : ADefaultText;
    EdCaption->setText(caption);
    // The New Link filler is not user-given, so picking a topic may replace it with the topic's
    // title.
    FCaptionUserGiven = !ADefaultText.isEmpty();
    const QString start = ADefaultText.left(5).toLower();
    if (!start.isEmpty() && QStringLiteral("http:https:").contains(start)) {
        FPage = lpInternet;
        EdInternetAddress->setText(ADefaultText);
    } else if (ADefaultText.contains(QLatin1Char('@')) && ADefaultText.contains(QLatin1Char('.'))) {
        FPage = lpInternet;
        rbInternetEmail->setChecked(true);
        EdInternetAddress->setText(ADefaultText);
    } else {
        FPage = lpTopic;
        // Example: the caption My Topic gives the ID MyTopic, with spaces and the characters
        // ValidID rejects removed.
        EdTopicID->setText(ValidID(caption, true));
        LoadDB(kLinkCurrentFile);
        // FTopicPrefix is put before the guess when looking for the nearest topic, and the nearest
        // entry's text then replaces the guess.
        FindNearestID(FTopicPrefix + EdTopicID->text());
        if (QListWidgetItem* item = LbTopicID->currentItem())
            EdTopicID->setText(item->text());
    }
    // Every page starts with the same caption, and PageChanged swaps captions as the user moves
    // between pages.
    LinkDefaultCaptions.fill(caption);
    // Example: the caption Chart gives Chart <%QZFIGURECAPTION%> for the figure page, while New
    // Link gives only the variable.
    LinkDefaultCaptions[lpFigure] = caption == kNewLinkCaption
                                        ? kFigureCaptionVariable
                                        : (caption + QLatin1Char(' ') + kFigureCaptionVariable).trimmed();
    // A negative value means no page has been applied yet. Otherwise the dialog reopens on the
    // page used last, showing that page's caption.
    if (LastAppliedLinkPage() >= 0) {
        FPage = LastAppliedLinkPage();
        EdCaption->setText(LinkDefaultCaptions[size_t(FPage)]);
    }
}

// While IsUpdating is set the change comes from code, so only the panels follow it. For a new
// link, a caption the user typed is saved as the old page's default and the new page's default is
// shown, so each page keeps its own caption.
void TFrmInsertLink::PageChanged(int APage)
{
    if (IsUpdating) {
        PlacePanels(APage);
        return;
    }
    const int former = FPage;
    FPage = APage;
    IsUpdating = true;
    if (FIsNewLink) {
        if (FCaptionUserGiven)
            LinkDefaultCaptions[size_t(former)] = EdCaption->text();
        FCaptionUserGiven = false;
        EdCaption->setText(LinkDefaultCaptions[size_t(APage)]);
    }
    PlacePanels(APage);
    // ApplyToLink writes no F for figure links, so the file goes back to the current one. The old
    // anchors are cleared so the figure IDs can be loaded.
    if (APage == lpFigure) {
        CbTargetID->clear();
        CbTargetID->setEditText(QString());
        EdHelpFile->setText(kLinkCurrentFile);
    }
    IsUpdating = false;
    // This runs after IsUpdating is cleared, because CheckHelpFile returns at once while it is
    // set.
    if (APage == lpFigure)
        CheckHelpFile();
    UpdatePreview();
    EnableOK();
}

// The style panel heads every page. The topic panel is shared by the topic and figure pages and
// stretches to fill the rest.
void TFrmInsertLink::PlacePanels(int APage)
{
    QWidget* page = pgLinkType->widget(APage);
    FPage = APage;
    MoveIntoColumn(pnlStyle, page, 0, 0);
    if (APage == lpTopic || APage == lpFigure)
        MoveIntoColumn(pnlTopicLink, page, 1, 1);
}

// In picture style the caption field holds a picture file path: the label changes and turns bold,
// and the field's ellipsis button appears for browsing.
void TFrmInsertLink::StyleChanged()
{
    const bool picture = RbStylePicture->isChecked();
    lbCaption->setText(picture ? QStringLiteral("Picture:") : QStringLiteral("&Caption:"));
    QFont labelFont = lbCaption->font();
    labelFont.setBold(picture);
    lbCaption->setFont(labelFont);
    EdCaption->SetButtonVisible(picture);
    EnableOK();
}

void TFrmInsertLink::CaptionEdited()
{
    if (!IsUpdating)
        FCaptionUserGiven = true;
}

// OK needs the page's main field filled, plus a caption unless the style is button. Figure links
// also need an anchor, because the figure ID is chosen there.
void TFrmInsertLink::EnableOK()
{
    bool field = false;
    switch (FPage) {
    case lpTopic:
        field = !EdTopicID->text().trimmed().isEmpty();
        break;
    case lpInternet:
        field = !EdInternetAddress->text().trimmed().isEmpty();
        break;
    case lpFigure:
        field = !EdTopicID->text().trimmed().isEmpty() && !CbTargetID->currentText().trimmed().isEmpty();
        break;
    case lpFile:
        field = !EdFilename->text().trimmed().isEmpty();
        break;
    default:
        field = !MeScript->Text().trimmed().isEmpty();
    }
    SetOKEnabled(field && (!EdCaption->text().trimmed().isEmpty() || RbStyleButton->isChecked()));
}

void TFrmInsertLink::FocusMainField()
{
    QWidget* field = EdCaption;
    // When editing an existing link, or when the caption is empty, focus goes to the caption
    // instead.
    if (FIsNewLink && !EdCaption->text().isEmpty()) {
        // Indexed by FPage in TLinkPage order; the topic and figure pages share the topic ID
        // field.
        QWidget* const fields[] = {EdTopicID, EdInternetAddress, EdTopicID, EdFilename, MeScript};
        field = fields[FPage];
    }
    field->setFocus();
}

// Closes without asking when not on the topic or figure page, when no topic list is loaded, or
// when the ID is a list entry. Otherwise it asks, and closing goes on only when the question's
// result is 1.
bool TFrmInsertLink::CanClose()
{
    if ((FPage != lpTopic && FPage != lpFigure) || LbTopicID->count() == 0 || IsListEntry(EdTopicID->text()))
        return true;
    return DoAskQuestion(this, QZKindWarning, windowTitle(), {QStringLiteral("Yes"), QStringLiteral("No")},
                         QStringLiteral("The topic ID \"%1\" was not found in the topic list! Do you want to "
                                        "save this link?")
                             .arg(EdTopicID->text())) == 1;
}

bool TFrmInsertLink::IsTextStyle() const
{
    return rbStyleText->isChecked() || rbStylePlainText->isChecked();
}

QString TFrmInsertLink::Caption() const
{
    return EdCaption->text();
}

QString TFrmInsertLink::PictureFile() const
{
    return EdCaption->text().trimmed();
}

// Writes the dialog's state into AItem: first the display style, then the title, then the page's
// own data values. It also records FPage as the starting page for the next new link.
void TFrmInsertLink::ApplyToLink(rv::TCustomRVItemInfo& AItem)
{
    TQZLinkRef ref(AItem);
    TQZLink* link = ref.Link();
    const TQZObjectDisplay display = rbStylePlainText->isChecked() ? odPlainText
                                     : RbStyleButton->isChecked()  ? odButton
                                     : RbStylePicture->isChecked() ? odPicture
                                                                   : odText;
    ref.SetObjectDisplay(display);
    if (display == odButton && link)
        link->Text = EdCaption->text();
    // The picture file is passed to EnsureFilesInSearchPath when a project is open. Only its file
    // name is stored, and the link's text is cleared.
    if (display == odPicture && link) {
        if (FMainDAL) {
            QString kept;
            EnsureFilesInSearchPath(*FMainDAL, PictureFile(), true, kept, false);
        }
        link->Text.clear();
        link->SetPictureFile(QStringLiteral("PIC"), ExtractFileNameEx(PictureFile()));
        link->LoadPicture();
    }
    ref.SetTitle(EdTitle->text());
    const QString target = EdTopicID->text().trimmed();
    // A target equal to the current topic is stored empty, and InitExisting reads it back as the
    // current topic.
    const QString topicTarget = SameLinkText(target, FCurrentTopicID) ? QString() : target;
    switch (FPage) {
    case lpTopic:
        ref.SetObjectType(otTopicLink);
        SetUnlessEmpty(ref, QStringLiteral("T"), topicTarget);
        SetUnlessEmpty(ref, QStringLiteral("A"), UnlessPlaceholder(CbTargetID->currentText(), kLinkTop));
        SetUnlessEmpty(ref, QStringLiteral("F"), UnlessPlaceholder(EdHelpFile->text(), kLinkCurrentFile));
        SetUnlessEmpty(ref, QStringLiteral("W"), UnlessPlaceholder(CbWindow->currentText(), kLinkSameWindow));
        break;
    case lpInternet: {
        ref.SetObjectType(otInternetLink);
        const QString address = EdInternetAddress->text();
        // The e-mail option always writes T with the mailto: prefix. The web option stores the
        // caption variable when the address and caption match, and InitExisting then shows the
        // caption as the address.
        if (rbInternetEmail->isChecked())
            ref.SetDataValue(QStringLiteral("T"), QStringLiteral("mailto:") + address);
        else
            SetUnlessEmpty(ref, QStringLiteral("T"),
                           address.trimmed() == EdCaption->text().trimmed() ? kLinkCaptionVariable : address);
        const int window = cbInternetWindow->currentIndex();
        // Index 0 writes no W. Indexes 1 and 2 match the mapping in InitExisting.
        if (window > 0)
            ref.SetDataValue(QStringLiteral("W"),
                             window == 1 ? QStringLiteral("_top") : QStringLiteral("_blank"));
        if (cbInternetRel->currentIndex() > 0)
            ref.SetDataValue(QStringLiteral("P"), cbInternetRel->currentText());
        break;
    }
    case lpFigure:
        ref.SetObjectType(otFigureLink);
        SetUnlessEmpty(ref, QStringLiteral("T"), topicTarget);
        SetUnlessEmpty(ref, QStringLiteral("A"), UnlessPlaceholder(CbTargetID->currentText(), kLinkTop));
        break;
    case lpFile:
        ref.SetObjectType(otFileLink);
        // Folder and name are joined as they stand, with no separator added, and only the name
        // part of EdFilename is used.
        SetUnlessEmpty(ref, QStringLiteral("T"), EdFilePath->text() + ExtractFileNameEx(EdFilename->text()));
        SetUnlessEmpty(ref, QStringLiteral("P"), EdFileParams->text());
        break;
    default:
        ref.SetObjectType(rbHTMLScript->isChecked() ? otHTMLScript : otWinhelpMacro);
        // The script text is stored as the data value with an empty name.
        ref.SetDataValue(QString(), MeScript->Text().trimmed());
    }
    LastAppliedLinkPage() = FPage;
}
