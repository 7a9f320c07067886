/*
 * Dialog form for inserting or editing a toggle link: either expanding text (caption, icons, and a
 * table or inline hidden text to show) or a screenshot toggle, plus an ID and print/help export
 * flags shared by both kinds. Init fills the style combos, then loads an existing link through
 * InitText or InitPicture, or starts a new one through InitNewText from the process-wide
 * LastToggleSettings. IsUpdating is held true across Init, so the change handlers neither validate
 * nor overwrite remembered settings while fields are filled. CheckOK colours and reports missing
 * fields and IDs already in ObjectIDList, which SetObjectIDList fills and extends with anchor
 * names. ApplyToLink writes the dialog state into the link's data values and, only for a new link,
 * stores the choices back into LastToggleSettings for the next new toggle.
 */
#include "editor/dialogs/UInsertToggle.h"

#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonText.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVWalker.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZProjectFileLookup.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVEditCommands.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Passed to the base form as the dialog's help context.
constexpr int kToggleHelpContext = -1160;
// Base colour CheckControl gives a field that fails its check.
const QColor kToggleFieldInvalid(255, 128, 128);
// Shown in the print icon field when no print icon of its own is set; ApplyText writes no
// ICON_PRINT value for it, while an empty field writes "none".
const QString kToggleAutomatic = QStringLiteral("(automatic)");
// Always entry 0 of cbTextTable; cbTextTableChange offers a table style only while it is selected.
const QString kToggleNewTable = QStringLiteral("Create new table");
// Only added as entry 1 when FindToggleTable finds a table at the caret's item.
const QString kToggleTableBelow = QStringLiteral("Toggle the table below this link");
const QString kToggleEnterText = QStringLiteral("Enter text here");
// %1 gets UsedIDs(), every known ID joined by ", ".
const QString kToggleIDInUse =
    QStringLiteral("This ID is already in use! The ID must be unique. The following "
                   "IDs are currently used in this topic:\n\n%1");

// Variables stand for IDs that only the output knows.
bool IsToggleVariableID(const QString& AID)
{
    // Such an ID, e.g. one written as "<%...%>", skips the character and uniqueness checks in
    // EdIDExit.
    return AID.startsWith(QLatin1String("<%")) && AID.endsWith(QLatin1String("%>"));
}

// Case-insensitive, so icon file names, "none" and TYPE values match in any letter case.
bool SameToggleText(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Hidden text is stored on one line with tabs between its lines; the memo shows each as its own
// line, so "a\tb" becomes two lines.
QString TabsToMemoLines(QString AText)
{
    return AText.replace(QLatin1Char('\t'), QLatin1Char('\n'));
}

// Reverse of TabsToMemoLines, used when writing HIDDEN_TEXT.
QString MemoLinesToTabs(const QPlainTextEdit* AMemo)
{
    return AMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\t'));
}

// Replaces the combo's items with the names in their order, so a combo index equals the name's
// position.
void FillToggleCombo(QComboBox* ACombo, const delphi::TStrings& ANames)
{
    ACombo->clear();
    for (int index = 0; index < ANames.Count(); ++index)
        ACombo->addItem(ANames.Strings(index));
}

} // namespace

// Indexed like the first four CbTextIcon entries (None, Plus/Minus, Folder, Arrow); the fifth,
// Custom Icons, has no set. Entry 0 holds empty names, so empty icon fields match None.
const std::array<TQZToggleIconSet, 4> ToggleIconSets = {{
    {QString(), QString()},
    {QStringLiteral("qztoggle_plus0.gif"), QStringLiteral("qztoggle_plus1.gif")},
    {QStringLiteral("qztoggle_folder0.gif"), QStringLiteral("qztoggle_folder1.gif")},
    {QStringLiteral("qztoggle_arrow0.gif"), QStringLiteral("qztoggle_arrow1.gif")},
}};

// One function-local static per process, created on the first call and shared by every dialog
// instance; it carries the choices a new toggle starts from.
TQZLastToggleSettings& LastToggleSettings()
{
    static TQZLastToggleSettings settings;
    return settings;
}

TFrmInsertToggle::TFrmInsertToggle(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertToggle"), QStringLiteral("Insert Toggle"),
                          kToggleHelpContext, AParent),
      FContext(AContext), FDAL(AContext.DAL)
{
    // Builds the type radio row, a stacked page per type, the common ID and export grid, and the
    // button row, top to bottom.
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    rbText = new QRadioButton(QStringLiteral("Expanding Text"), this);
    rbText->setObjectName(QStringLiteral("rbText"));
    rbPic = new QRadioButton(QStringLiteral("Screenshot Toggle"), this);
    rbPic->setObjectName(QStringLiteral("rbPic"));
    auto* types = new QButtonGroup(this);
    // The stack below adds the text page first and the picture page second, matching the indexes
    // rbTypeClick picks.
    types->addButton(rbText, 0);
    types->addButton(rbPic, 1);
    rbText->setChecked(true);
    typeRow->addWidget(rbText);
    typeRow->addWidget(rbPic);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);

    nbType = new QStackedWidget(this);
    nbType->setObjectName(QStringLiteral("nbType"));
    nbType->addWidget(CreateTextPage());
    nbType->addWidget(CreatePicturePage());
    layout->addWidget(nbType, 1);

    auto* common = new QGridLayout;
    EdID = new QLineEdit(this);
    EdID->setObjectName(QStringLiteral("EdID"));
    // Lets eventFilter see EdID losing focus and learn which widget gains it.
    EdID->installEventFilter(this);
    auto* idLabel = new QLabel(QStringLiteral("Toggle &ID:"), this);
    idLabel->setBuddy(EdID);
    common->addWidget(idLabel, 0, 0);
    common->addWidget(EdID, 0, 1, 1, 2);
    cbPrintExpanded = new QCheckBox(QStringLiteral("Print: Expanded"), this);
    cbPrintExpanded->setObjectName(QStringLiteral("cbPrintExpanded"));
    cbHelpExpanded = new QCheckBox(QStringLiteral("Help: Expanded"), this);
    cbHelpExpanded->setObjectName(QStringLiteral("cbHelpExpanded"));
    common->addWidget(new QLabel(QStringLiteral("Export Options:"), this), 1, 0);
    common->addWidget(cbPrintExpanded, 1, 1);
    common->addWidget(cbHelpExpanded, 1, 2);
    common->setColumnStretch(2, 1);
    layout->addLayout(common);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();

    // Both radio buttons sit in one exclusive group, so rbPic's toggled signal fires on every type
    // change and one handler covers both.
    connect(rbPic, &QRadioButton::toggled, this, [this] { rbTypeClick(); });
    // editingFinished checks with no next field, so a taken ID is only coloured, not reported; the
    // guard skips it while eventFilter is running its own check.
    connect(EdID, &QLineEdit::editingFinished, this, [this] {
        if (!FCheckingID)
            EdIDExit(nullptr);
    });
    ConnectTextPage();
    ConnectPicturePage();
    resize(560, 520);
}

TFrmInsertToggle::~TFrmInsertToggle()
{
    DisconnectFieldSignals();
}

// Lays the text page out as label and field rows; addRow spans the field over columns 1 and 2
// unless an extra widget takes column 2, and returns the label so callers can enable it together
// with its field.
QWidget* TFrmInsertToggle::CreateTextPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabText"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Captures row by reference and advances it, so rows added directly below must use row++ as
    // well to stay in step.
    const auto addRow = [&](const QString& ALabel, QWidget* AField, QWidget* AExtra = nullptr) {
        auto* label = new QLabel(ALabel, page);
        label->setBuddy(AField);
        grid->addWidget(label, row, 0);
        grid->addWidget(AField, row, 1, 1, AExtra ? 1 : 2);
        if (AExtra)
            grid->addWidget(AExtra, row, 2);
        ++row;
        return label;
    };

    EdCaption = new QLineEdit(page);
    EdCaption->setObjectName(QStringLiteral("EdCaption"));
    addRow(QStringLiteral("&Caption:"), EdCaption);
    cbTextLinkStyle = new QCheckBox(QStringLiteral("&Link style (blue underlined)"), page);
    cbTextLinkStyle->setObjectName(QStringLiteral("cbTextLinkStyle"));
    grid->addWidget(cbTextLinkStyle, row++, 1, 1, 2);
    EdTextTitle = new QLineEdit(page);
    EdTextTitle->setObjectName(QStringLiteral("EdTextTitle"));
    addRow(QStringLiteral("&Tooltip:"), EdTextTitle);

    CbTextIcon = new QComboBox(page);
    CbTextIcon->setObjectName(QStringLiteral("CbTextIcon"));
    // The order must match ToggleIconSets, and Custom Icons must stay last: CbTextIconChange and
    // InitText find it as count() - 1.
    CbTextIcon->addItems({QStringLiteral("None"), QStringLiteral("Plus/Minus Symbol"),
                          QStringLiteral("Folder"), QStringLiteral("Arrow"), QStringLiteral("Custom Icons")});
    addRow(QStringLiteral("I&cons:"), CbTextIcon);
    const auto iconEdit = [this, page](const QString& AName) {
        auto* edit = new TElipsisEdit(page);
        edit->setObjectName(AName);
        // The ellipsis button of each icon field opens ChoosePictureFile for that field.
        edit->SetOnElipsisClick([this, edit](QObject*) { ChoosePictureFile(edit); });
        return edit;
    };
    EdTextIconCollapsed = iconEdit(QStringLiteral("EdTextIconCollapsed"));
    addRow(QStringLiteral("Collapsed:"), EdTextIconCollapsed);
    EdTextIconExpanded = iconEdit(QStringLiteral("EdTextIconExpanded"));
    addRow(QStringLiteral("Expanded:"), EdTextIconExpanded);
    EdTextIconPrint = iconEdit(QStringLiteral("EdTextIconPrint"));
    cbTextIconPrintRemove = new QCheckBox(QStringLiteral("Remove icon when printing"), page);
    cbTextIconPrintRemove->setObjectName(QStringLiteral("cbTextIconPrintRemove"));
    addRow(QStringLiteral("Print:"), EdTextIconPrint, cbTextIconPrintRemove);

    rbTextTable = new QRadioButton(QStringLiteral("Toggle a T&able:"), page);
    rbTextTable->setObjectName(QStringLiteral("rbTextTable"));
    cbTextTable = new QComboBox(page);
    cbTextTable->setObjectName(QStringLiteral("cbTextTable"));
    grid->addWidget(rbTextTable, row, 0);
    grid->addWidget(cbTextTable, row++, 1, 1, 2);
    cbTextTableFormat = new QComboBox(page);
    cbTextTableFormat->setObjectName(QStringLiteral("cbTextTableFormat"));
    // The label is kept so cbTextTableChange can enable it together with its combo.
    lbTextTableFormat = addRow(QStringLiteral("Format &new table with Style:"), cbTextTableFormat);
    lbTextTableFormat->setObjectName(QStringLiteral("lbTextTableFormat"));

    rbTextInline = new QRadioButton(QStringLiteral("Toggle I&nline Text:"), page);
    rbTextInline->setObjectName(QStringLiteral("rbTextInline"));
    // A separate group makes table and inline exclusive within this page only, apart from the
    // rbText/rbPic group.
    auto* modes = new QButtonGroup(page);
    modes->addButton(rbTextTable);
    modes->addButton(rbTextInline);
    rbTextTable->setChecked(true);
    grid->addWidget(rbTextInline, row++, 0, 1, 3);
    MeInlineText = new QPlainTextEdit(page);
    MeInlineText->setObjectName(QStringLiteral("MeInlineText"));
    // A tab typed in the memo would come back as a line break after the tab/line round trip of
    // HIDDEN_TEXT; Tab moves focus instead.
    MeInlineText->setTabChangesFocus(true);
    // Four text lines high plus 12 pixels of frame.
    MeInlineText->setFixedHeight(MeInlineText->fontMetrics().lineSpacing() * 4 + 12);
    grid->addWidget(MeInlineText, row++, 1, 1, 2);
    cbInlineStyle = new QComboBox(page);
    cbInlineStyle->setObjectName(QStringLiteral("cbInlineStyle"));
    lbInlineStyle = addRow(QStringLiteral("St&yle:"), cbInlineStyle);
    lbInlineStyle->setObjectName(QStringLiteral("lbInlineStyle"));
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

void TFrmInsertToggle::ConnectTextPage()
{
    // Every field change ends in CheckOK, which does nothing while IsUpdating is set.
    connect(EdCaption, &QLineEdit::textChanged, this, [this] { CheckOK(EdCaption); });
    connect(CbTextIcon, &QComboBox::currentIndexChanged, this, [this] { CbTextIconChange(); });
    // Only the collapsed and expanded fields; the print field is wired below because it mirrors
    // the remove check box.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(EdTextIconCollapsed), static_cast<QLineEdit*>(EdTextIconExpanded)})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { CheckOK(edit); });
    // Checking clears the print field (no icon when printing); unchecking puts "(automatic)" back.
    connect(cbTextIconPrintRemove, &QCheckBox::toggled, this, [this](bool AChecked) {
        EdTextIconPrint->setText(AChecked ? QString() : kToggleAutomatic);
        CheckOK(cbTextIconPrintRemove);
    });
    // Any text unchecks the box and an empty field checks it; the echo through setChecked with an
    // unchanged state emits no toggled signal, so the pair does not loop.
    connect(EdTextIconPrint, &QLineEdit::textChanged, this, [this](const QString& AText) {
        cbTextIconPrintRemove->setChecked(AText.isEmpty());
        CheckOK(EdTextIconPrint);
    });
    connect(rbTextInline, &QRadioButton::toggled, this, [this] { rbTextTableClick(); });
    connect(cbTextTable, &QComboBox::currentIndexChanged, this, [this] { cbTextTableChange(); });
    // Only the user's own choices are remembered; while Init fills the combo the stored style
    // stays.
    connect(cbTextTableFormat, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
        if (!IsUpdating)
            LastToggleSettings().TableStyle = AText;
    });
    connect(MeInlineText, &QPlainTextEdit::textChanged, this, [this] { CheckOK(MeInlineText); });
}

// Takes ownership of the list of IDs in use; a null list makes IsIDFree accept every ID. Each
// added anchor keeps its item pointer as the object, which IsIDFree compares with CurrentLink.
void TFrmInsertToggle::SetObjectIDList(std::unique_ptr<TQZStringList> AList)
{
    ObjectIDList = std::move(AList);
    if (!ObjectIDList)
        return;
    // Links reach anchors by name as they reach toggles by ID, so a toggle may not take an
    // anchor's name either.
    for (TQZRichView* editor : {FContext.HEADER, FContext.TEXT}) {
        // Header and text editors are both walked; either may be absent.
        if (!editor)
            continue;
        rv::WalkItems(editor->Document().RVData(), [this](rv::TCustomRVData& AData, int AItemNo) {
            rv::TCustomRVItemInfo& item = AData.GetItem(AItemNo);
            const TQZLinkRef ref(item);
            // Only anchor links give a name, taken from their "A" data value; other items and
            // empty names add nothing.
            const QString name =
                ref.Link() && ref.ObjectType() == otAnchor ? ref.DataValue(QStringLiteral("A")) : QString();
            if (!name.isEmpty())
                ObjectIDList->AddObject(name, &item);
            return true;
        });
    }
}

int TFrmInsertToggle::ShowModal()
{
    // Accepted maps to qzmrOk; any other result becomes 0.
    return exec() == QDialog::Accepted ? qzmrOk : 0;
}

QString TFrmInsertToggle::LookUpFile(const QString& AName) const
{
    // Without a data layer or a name there is nothing to look up, and the name comes back
    // unchanged.
    if (!FDAL || AName.isEmpty())
        return AName;
    return FindFileInSearchPath(*FDAL, AName, QStringLiteral("%"));
}

QString TFrmInsertToggle::OriginalType() const
{
    // TYPE of the link being edited, empty for a new toggle; rbTextTableClick uses it to tell
    // whether an existing toggle was a dropdown.
    return CurrentLink ? TQZLinkRef(*CurrentLink).DataValue(QStringLiteral("TYPE")) : QString();
}

void TFrmInsertToggle::Init(TQZRichView& AEditor, rv::TCustomRVItemInfo* AItem,
                            const delphi::TStrings& AStyles, const delphi::TStrings& ATableStyles,
                            const delphi::TStrings& AImageStyles, const QString& AText, bool AReadOnly)
{
    // Held until the end of Init so the handlers fired by the setText and setChecked calls below
    // neither validate nor store settings.
    IsUpdating = true;
    SetReadOnly(AReadOnly);
    SetOKEnabled(true);
    TQZLastToggleSettings& last = LastToggleSettings();
    FillToggleCombo(cbInlineStyle, AStyles);
    FillToggleCombo(cbTextTableFormat, ATableStyles);
    // The stored table style wins if the combo has it, else "Default"; with neither, index -1
    // leaves no selection.
    const int lastStyle = last.TableStyle.isEmpty() ? -1 : cbTextTableFormat->findText(last.TableStyle);
    cbTextTableFormat->setCurrentIndex(
        lastStyle >= 0 ? lastStyle : cbTextTableFormat->findText(QStringLiteral("Default")));
    QStringList imageStyles;
    for (int index = 0; index < AImageStyles.Count(); ++index)
        imageStyles << AImageStyles.Strings(index);
    SetImageStyles(imageStyles);
    CurrentLink = AItem;

    cbTextTable->clear();
    cbTextTable->addItem(kToggleNewTable);
    rv::TRVEditor& top = AEditor.Document().RVEditor().GetTopLevelEditor();
    // The search starts at the caret's item in the top-level editor.
    if (TQZRVEditCommands::FindToggleTable(&top.RVData(), top.GetCurrentItemNo()))
        cbTextTable->addItem(kToggleTableBelow);

    if (AItem) {
        const TQZLinkRef ref(*AItem);
        EdID->setText(ref.ID());
        // Checks the loaded ID with no next field, so a clash is only coloured; an ID with invalid
        // characters is still rewritten with a message.
        EdIDExit(nullptr);
        cbPrintExpanded->setChecked(ref.DataValue(QStringLiteral("PRINT-EXPANDED")) == u"1");
        cbHelpExpanded->setChecked(ref.DataValue(QStringLiteral("HELP-EXPANDED")) == u"1");
        // Only a picture display that has a link goes to the picture page; every other item loads
        // as text.
        if (ref.ObjectDisplay() == odPicture && ref.Link())
            InitPicture(*ref.Link());
        else
            InitText(*AItem, AText);
    } else {
        InitNewText(AText);
    }
    // Makes sure one table entry is always selected.
    if (cbTextTable->currentIndex() < 0)
        cbTextTable->setCurrentIndex(0);
    // Focus goes to the first field of whichever page is showing.
    QWidget* first = rbPic->isChecked() ? static_cast<QWidget*>(EdPicFileExpanded) : EdCaption;
    first->setFocus();
    IsUpdating = false;
}

void TFrmInsertToggle::InitText(rv::TCustomRVItemInfo& AItem, const QString& AText)
{
    const TQZLinkRef ref(AItem);
    rbText->setChecked(true);
    // An existing text toggle cannot be switched to a picture one.
    rbPic->setEnabled(false);
    EdCaption->setText(AText);
    cbTextLinkStyle->setChecked(ref.ObjectDisplay() == odText);
    EdTextTitle->setText(ref.DataValue(QStringLiteral("TITLE_COLLAPSED")));
    // Icon names are resolved through the search path for display; ApplyText strips them back to
    // file names with ExtractFileNameEx.
    EdTextIconCollapsed->setText(LookUpFile(ref.DataValue(QStringLiteral("ICON_COLLAPSED"))));
    EdTextIconExpanded->setText(LookUpFile(ref.DataValue(QStringLiteral("ICON_EXPANDED"))));
    const QString print = ref.DataValue(QStringLiteral("ICON_PRINT"));
    // Three cases: no ICON_PRINT shows "(automatic)", "none" shows an empty field (icon removed),
    // anything else is looked up as a file.
    if (print.isEmpty())
        EdTextIconPrint->setText(kToggleAutomatic);
    else if (SameToggleText(print, QStringLiteral("none")))
        EdTextIconPrint->setText(QString());
    else
        EdTextIconPrint->setText(LookUpFile(print));
    cbTextIconPrintRemove->setChecked(EdTextIconPrint->text().isEmpty());
    {
        // Selects Custom Icons without running CbTextIconChange, which would overwrite the fields
        // with a preset's names.
        const QSignalBlocker blocker(CbTextIcon);
        CbTextIcon->setCurrentIndex(CbTextIcon->count() - 1);
    }
    // A print icon of its own makes the icons custom ones.
    if (print.isEmpty() || SameToggleText(print, QStringLiteral("none")))
        SelectMatchingIconSet();
    // Runs CbTextIconChange for the chosen entry; for a matched preset it replaces the looked-up
    // paths with the set's bare names.
    SelectTextIcon(CbTextIcon->currentIndex());
    // Only TYPE "Dropdown" selects the last table entry; any other TYPE loads as inline text.
    if (SameToggleText(ref.DataValue(QStringLiteral("TYPE")), QStringLiteral("Dropdown"))) {
        cbTextTable->setCurrentIndex(cbTextTable->count() - 1);
        rbTextTable->setChecked(true);
    } else {
        rbTextInline->setChecked(true);
        MeInlineText->setPlainText(TabsToMemoLines(ref.DataValue(QStringLiteral("HIDDEN_TEXT"))));
        // A stored style missing from the combo gives index -1 and no selection.
        cbInlineStyle->setCurrentIndex(
            cbInlineStyle->findText(ref.DataValue(QStringLiteral("HIDDEN_STYLE"))));
    }
    // IsUpdating is still set, so this only applies the enabled states, without the placeholder or
    // icon reset.
    rbTextTableClick();
}

void TFrmInsertToggle::InitNewText(const QString& AText)
{
    // Starts from fixed defaults, then overlays LastToggleSettings according to last.Type:
    // "Picture", "Inline", or anything else as a dropdown with the stored icons.
    const TQZLastToggleSettings& last = LastToggleSettings();
    rbText->setChecked(true);
    EdCaption->setText(AText);
    cbTextLinkStyle->setChecked(true);
    SelectTextIcon(1);
    rbTextTable->setChecked(true);
    // The picture page is reset in every case, even when a text toggle follows.
    ResetPicturePage();
    if (last.Type == u"Picture") {
        InitNewPicture();
    } else {
        EdTextTitle->setText(last.TitleCollapsed);
        cbTextLinkStyle->setChecked(!last.NoLinkStyle);
        if (last.Type == u"Inline") {
            SelectTextIcon(0);
            rbTextInline->setChecked(true);
            rbTextTableClick();
            cbInlineStyle->setCurrentIndex(cbInlineStyle->findText(last.InlineStyle));
        } else {
            EdTextIconCollapsed->setText(last.IconCollapsed);
            EdTextIconExpanded->setText(last.IconExpanded);
            {
                const QSignalBlocker blocker(CbTextIcon);
                CbTextIcon->setCurrentIndex(CbTextIcon->count() - 1);
            }
            // Moves from Custom Icons to a preset only when both stored names match one.
            SelectMatchingIconSet();
            EdTextIconPrint->setText(last.IconPrint);
            cbTextIconPrintRemove->setChecked(last.IconPrintRemove);
        }
    }
    // The setting is stored negated, so a first toggle with no stored value starts printed
    // expanded.
    cbPrintExpanded->setChecked(!last.PrintCollapsed);
    CbTextIconChange();
    // A new toggle always starts on "Create new table", even when a table lies below.
    cbTextTable->setCurrentIndex(0);
    rbTextTableClick();
    for (QObject* box : {cbPicFileCollapsed, cbPicTitleCollapsed, cbPicCaptionCollapsed})
        SyncThumbnailOptions(box);
    // A new toggle always starts without an ID.
    EdID->clear();
}

// Compares the file-name parts case-insensitively with each set, first match wins; no match leaves
// the combo unchanged. E.g. "qztoggle_folder0.gif" and "QZTOGGLE_FOLDER1.GIF" select index 2,
// Folder. Signals are blocked so the fields are not rewritten.
void TFrmInsertToggle::SelectMatchingIconSet()
{
    const QString collapsed = ExtractFileNameEx(EdTextIconCollapsed->text());
    const QString expanded = ExtractFileNameEx(EdTextIconExpanded->text());
    for (int index = 0; index < int(ToggleIconSets.size()); ++index) {
        if (SameToggleText(collapsed, ToggleIconSets[index].Collapsed) &&
            SameToggleText(expanded, ToggleIconSets[index].Expanded)) {
            const QSignalBlocker blocker(CbTextIcon);
            CbTextIcon->setCurrentIndex(index);
            return;
        }
    }
}

// Sets the index silently, then runs CbTextIconChange once, even when the index did not change and
// currentIndexChanged would not fire.
void TFrmInsertToggle::SelectTextIcon(int AIndex)
{
    {
        const QSignalBlocker blocker(CbTextIcon);
        CbTextIcon->setCurrentIndex(AIndex);
    }
    CbTextIconChange();
}

void TFrmInsertToggle::rbTypeClick()
{
    // Index 0 is the text page and 1 the picture page; the help-expanded option is hidden for
    // pictures.
    nbType->setCurrentIndex(rbPic->isChecked() ? 1 : 0);
    cbHelpExpanded->setVisible(!rbPic->isChecked());
}

void TFrmInsertToggle::CbTextIconChange()
{
    const int index = CbTextIcon->currentIndex();
    // Custom is the last entry; only it enables the three file fields, while the remove check box
    // is enabled for any choice but None.
    const bool custom = index == CbTextIcon->count() - 1;
    for (QWidget* edit : {EdTextIconCollapsed, EdTextIconExpanded, EdTextIconPrint})
        EnableControlTree(edit, custom);
    EnableControlTree(cbTextIconPrintRemove, index > 0);
    // A preset writes its names, e.g. index 3 gives the arrow files and "(automatic)" for printing
    // unless removal is checked; None writes empty names.
    if (!custom && index >= 0 && index < int(ToggleIconSets.size())) {
        EdTextIconCollapsed->setText(ToggleIconSets[index].Collapsed);
        EdTextIconExpanded->setText(ToggleIconSets[index].Expanded);
        EdTextIconPrint->setText(cbTextIconPrintRemove->isChecked() ? QString() : kToggleAutomatic);
    }
    CheckOK(CbTextIcon);
}

void TFrmInsertToggle::rbTextTableClick()
{
    const bool inlineText = rbTextInline->isChecked();
    EnableControlTree(cbTextTable, !inlineText);
    for (QWidget* control : {static_cast<QWidget*>(MeInlineText), static_cast<QWidget*>(cbInlineStyle),
                             static_cast<QWidget*>(lbInlineStyle)})
        EnableControlTree(control, inlineText);
    // Switching to inline by hand, on a new toggle or one that was a dropdown, drops the icons to
    // None and fills an empty memo with a placeholder; during Init this is skipped.
    if (!IsUpdating && inlineText &&
        (!CurrentLink || SameToggleText(OriginalType(), QStringLiteral("Dropdown")))) {
        SelectTextIcon(0);
        if (MeInlineText->toPlainText().isEmpty())
            MeInlineText->setPlainText(kToggleEnterText);
    }
    cbTextTableChange();
}

void TFrmInsertToggle::cbTextTableChange()
{
    // The table style only applies to "Create new table" while the table combo is enabled.
    const bool newTable = cbTextTable->isEnabled() && cbTextTable->currentIndex() == 0;
    EnableControlTree(lbTextTableFormat, newTable);
    EnableControlTree(cbTextTableFormat, newTable);
}

bool TFrmInsertToggle::CheckControl(QWidget* ACtl, bool AOkCondition)
{
    // Sets the field's base colour to the application default or the invalid red, and returns the
    // condition so calls can be chained.
    QPalette palette = ACtl->palette();
    palette.setColor(QPalette::Base,
                     AOkCondition ? QApplication::palette().color(QPalette::Base) : kToggleFieldInvalid);
    ACtl->setPalette(palette);
    return AOkCondition;
}

bool TFrmInsertToggle::IsIDFree(const QString& AID) const
{
    // Matching is case-insensitive, and an entry whose object is CurrentLink does not count. E.g.
    // editing the toggle that owns "Intro" leaves "intro" free, while a new toggle (CurrentLink
    // null) finds it taken.
    if (!ObjectIDList)
        return true;
    for (int index = 0; index < ObjectIDList->Count(); ++index) {
        if (ObjectIDList->Strings(index).compare(AID, Qt::CaseInsensitive) == 0 &&
            (!CurrentLink || ObjectIDList->Objects(index) != static_cast<void*>(CurrentLink)))
            return false;
    }
    return true;
}

QStringList TFrmInsertToggle::TakenIDs() const
{
    QStringList used;
    // Lists every entry, anchors and the edited toggle's own ID included.
    for (int index = 0; ObjectIDList && index < ObjectIDList->Count(); ++index)
        used << ObjectIDList->Strings(index);
    return used;
}

QString TFrmInsertToggle::UsedIDs() const
{
    return TakenIDs().join(QStringLiteral(", "));
}

void TFrmInsertToggle::EdIDExit(QWidget* ANewFocus)
{
    const QString id = EdID->text();
    // Empty, "*" and variable IDs are not checked here.
    if (id.isEmpty() || id == u"*" || IsToggleVariableID(id))
        return;
    const QString reduced = QString::fromLatin1(SanitizeIdentifierA(id.toLatin1()));
    // If sanitizing changes the ID, the user is told, the reduced text replaces it, and the
    // uniqueness check waits for the next exit.
    if (reduced != id) {
        QApplication::beep();
        DoShowMessage(this, QZKindError, QStringLiteral("Toggle ID contains invalid characters!"));
        EdID->setText(reduced);
        return;
    }
    // The field is coloured in every case; the message and clearing happen only when focus moves
    // on to another field.
    const bool free = CheckControl(EdID, IsIDFree(id));
    // Leaving for OK, Cancel or Help is no move to another field: OK tells it once more,
    // Cancel needs no message.
    const bool toField = ANewFocus && ANewFocus != BtnOK && ANewFocus != BtnCancel && ANewFocus != BtnHelp;
    if (!free && toField) {
        QApplication::beep();
        DoShowMessage(this, QZKindError, kToggleIDInUse.arg(UsedIDs()));
        EdID->clear();
    }
}

bool TFrmInsertToggle::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Runs only while the dialog is visible and not already inside a check.
    if (AWatched == EdID && AEvent->type() == QEvent::FocusOut && !FCheckingID && isVisible()) {
        // Only the focus moving inside the dialog leaves the field; a message box over it does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(AEvent)->reason();
        // ActiveWindowFocusReason comes when the dialog loses activation and PopupFocusReason when
        // a popup opens; neither counts as leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            FCheckingID = true;
            QWidget* next = QApplication::focusWidget();
            // The new focus widget only counts if it lies inside this dialog.
            EdIDExit(next && next != EdID && isAncestorOf(next) ? next : nullptr);
            FCheckingID = false;
        }
    }
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}

bool TFrmInsertToggle::CheckOK(QObject* ASender)
{
    // While loading or read-only nothing is checked and false comes back.
    if (IsUpdating || ReadOnly())
        return false;
    const QString id = EdID->text();
    // An ID containing "%>" skips the uniqueness check; a clash returns before the other fields
    // are checked.
    if (!id.isEmpty() && !id.contains(u"%>") && !IsIDFree(id)) {
        CheckControl(EdID, false);
        // While the user types elsewhere the field's colour says enough.
        if (ASender == BtnOK) {
            QApplication::beep();
            DoShowMessage(this, QZKindError, kToggleIDInUse.arg(UsedIDs()));
        }
        return false;
    }
    bool valid = true;
    if (rbText->isChecked()) {
        // CheckControl is called before "&& valid", so every field is checked and coloured, not
        // only up to the first failure.
        valid = CheckControl(EdCaption, !EdCaption->text().isEmpty()) && valid;
        // Both icon names are required for any choice but None.
        if (CbTextIcon->currentIndex() > 0) {
            valid = CheckControl(EdTextIconCollapsed, !EdTextIconCollapsed->text().isEmpty()) && valid;
            valid = CheckControl(EdTextIconExpanded, !EdTextIconExpanded->text().isEmpty()) && valid;
        }
        if (rbTextInline->isChecked())
            valid = CheckControl(MeInlineText, !MeInlineText->toPlainText().isEmpty()) && valid;
    } else {
        valid = CheckControl(EdPicFileExpanded, !EdPicFileExpanded->text().isEmpty()) && valid;
        if (cbPicFileCollapsed->isChecked())
            valid = CheckControl(EdPicFileCollapsed, !EdPicFileCollapsed->text().isEmpty()) && valid;
    }
    // The summary message appears only when OK asked; otherwise the colours speak.
    if (ASender == BtnOK && !valid)
        DoShowMessage(
            this, QZKindInformation,
            QStringLiteral("One or more entries are missing or invalid. Please correct the entries and "
                           "click <OK> again."));
    return valid;
}

void TFrmInsertToggle::ApplyToLink(rv::TCustomRVItemInfo& AItem)
{
    // Marks the item as a toggle, writes the data of the chosen kind, then the ID and both export
    // flags as "1" or "0".
    TQZLinkRef ref(AItem);
    ref.SetObjectType(otToggle);
    if (rbText->isChecked())
        ApplyText(AItem);
    else if (ref.Link())
        ApplyPicture(*ref.Link());
    ref.SetID(EdID->text());
    ref.SetDataValue(QStringLiteral("PRINT-EXPANDED"),
                     cbPrintExpanded->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ref.SetDataValue(QStringLiteral("HELP-EXPANDED"),
                     cbHelpExpanded->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Editing an existing toggle leaves the remembered settings unchanged; only a new one stores
    // them.
    if (CurrentLink)
        return;
    TQZLastToggleSettings& last = LastToggleSettings();
    // Stores the TYPE just written, which InitNewText reads back as "Inline", "Picture" or
    // anything else as a dropdown.
    last.Type = ref.DataValue(QStringLiteral("TYPE"));
    last.PrintCollapsed = !cbPrintExpanded->isChecked();
    if (rbText->isChecked())
        RememberText();
    else
        RememberPicture();
}

void TFrmInsertToggle::ApplyText(rv::TCustomRVItemInfo& AItem)
{
    // Counterpart of InitText: the values written here are the ones it reads back.
    TQZLinkRef ref(AItem);
    ref.SetObjectDisplay(cbTextLinkStyle->isChecked() ? odText : odPlainText);
    ref.SetDataValue(QStringLiteral("TITLE_COLLAPSED"), EdTextTitle->text());
    // With None selected no icon values are written.
    if (CbTextIcon->currentIndex() > 0) {
        ref.SetDataValue(QStringLiteral("ICON_COLLAPSED"), ExtractFileNameEx(EdTextIconCollapsed->text()));
        ref.SetDataValue(QStringLiteral("ICON_EXPANDED"), ExtractFileNameEx(EdTextIconExpanded->text()));
        const QString print = EdTextIconPrint->text();
        // An empty print field writes "none" and "(automatic)" writes nothing, matching the three
        // cases InitText reads.
        if (print.isEmpty())
            ref.SetDataValue(QStringLiteral("ICON_PRINT"), QStringLiteral("none"));
        else if (!SameToggleText(print, kToggleAutomatic))
            ref.SetDataValue(QStringLiteral("ICON_PRINT"), ExtractFileNameEx(print));
    }
    const bool inlineText = rbTextInline->isChecked();
    ref.SetDataValue(QStringLiteral("TYPE"),
                     inlineText ? QStringLiteral("Inline") : QStringLiteral("Dropdown"));
    if (inlineText) {
        ref.SetDataValue(QStringLiteral("HIDDEN_TEXT"), MemoLinesToTabs(MeInlineText));
        ref.SetDataValue(QStringLiteral("HIDDEN_STYLE"), cbInlineStyle->currentText());
    }
}

// Stores file names only, not looked-up paths; the inline style is remembered only in inline mode.
void TFrmInsertToggle::RememberText()
{
    TQZLastToggleSettings& last = LastToggleSettings();
    last.TitleCollapsed = EdTextTitle->text();
    last.NoLinkStyle = !cbTextLinkStyle->isChecked();
    last.IconCollapsed = ExtractFileNameEx(EdTextIconCollapsed->text());
    last.IconExpanded = ExtractFileNameEx(EdTextIconExpanded->text());
    last.IconPrint = ExtractFileNameEx(EdTextIconPrint->text());
    last.IconPrintRemove = cbTextIconPrintRemove->isChecked();
    if (rbTextInline->isChecked())
        last.InlineStyle = cbInlineStyle->currentText();
}

bool TFrmInsertToggle::IsPictureToggle() const
{
    return rbPic->isChecked();
}

QString TFrmInsertToggle::Caption() const
{
    return EdCaption->text();
}

int TFrmInsertToggle::TextIcon() const
{
    // Index into CbTextIcon: 0 is None and count() - 1 is Custom Icons.
    return CbTextIcon->currentIndex();
}

int TFrmInsertToggle::TextIconCount() const
{
    return CbTextIcon->count();
}

QString TFrmInsertToggle::TextIconCollapsed() const
{
    return EdTextIconCollapsed->text();
}

QString TFrmInsertToggle::TextIconExpanded() const
{
    return EdTextIconExpanded->text();
}

QString TFrmInsertToggle::TextIconPrint() const
{
    return EdTextIconPrint->text();
}

bool TFrmInsertToggle::TextTable() const
{
    return rbTextTable->isChecked();
}

int TFrmInsertToggle::TextTableIndex() const
{
    // Index 0 is "Create new table"; 1, if present, is the table below the link.
    return cbTextTable->currentIndex();
}

QString TFrmInsertToggle::TextTableFormat() const
{
    return cbTextTableFormat->currentText();
}
