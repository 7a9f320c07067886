/*
 * Runs the "Paragraph" dialog, which edits one paragraph style shown in a three-paragraph preview.
 * LoadStyle copies the style into paragraph style 1 of the preview and fills the controls in the
 * chosen ruler units; from then on UpdatePreview writes the controls back into that style, which
 * is what the caller reads. Lengths are held in RV units and shown in the selected units,
 * converted with FDocumentPixelsPerInch, so SetRVE has to run before LoadStyle for the loaded
 * values to be converted with the document's PPI. The two unit combo boxes stay in step, and
 * IsUpdating holds back the handlers while the code itself changes the controls.
 */
#include "editor/topic/uParaStyle.h"

#include "controls/FormLoaded.h"
#include "controls/TBRKSpinEdit.h"
#include "core/delphi/Rounding.h"
#include "editor/topic/QZStylePreview.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZUserRegSettings.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 1030;
// Bound of every length edit; indents may go as low as its negative, spacing only down to 0.
constexpr int kLengthLimit = 99999;
constexpr int kParaPreviewHeight = 150;
constexpr rv::TColor kPreviewHighlight = 14024703;

const QString kPreviewText =
    QStringLiteral("Text text text text text text text text text text text text text text text text");
// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
// buttons are cleared and then restored.
void CheckNone(QButtonGroup* AGroup)
{
    AGroup->setExclusive(false);
    for (QAbstractButton* button : AGroup->buttons())
        button->setChecked(false);
    AGroup->setExclusive(true);
}

} // namespace

TFrmParaStyle::TFrmParaStyle(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmParaStyle"));
    setWindowTitle(QStringLiteral("Paragraph"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetFormHelpContext(this, kHelpContext);
    auto* layout = new QVBoxLayout(this);
    pgPara = new QTabWidget(this);
    pgPara->addTab(CreateIndentsPage(), QStringLiteral("Indents and Spacing"));
    pgPara->addTab(CreateTabsPage(), QStringLiteral("Tabs"));
    pgPara->addTab(CreateBreaksPage(), QStringLiteral("Text Flow"));
    layout->addWidget(pgPara);
    CreatePreview();
    layout->addWidget(RVPreview);
    // The preview has no room beside the tab stops.
    connect(pgPara, &QTabWidget::currentChanged, this,
            [this](int APage) { RVPreview->setVisible(pgPara->widget(APage) != LbTabs->parentWidget()); });

    auto* buttons = new QHBoxLayout;
    BtnHelp = new QPushButton(QStringLiteral("&Help"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(BtnHelp);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnHelp, &QPushButton::clicked, this, [this] { ShowFormHelpTopic(this); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormLoaded(this);
    // The tab widget already emitted currentChanged when the first page was added, before the
    // handler was connected, so the preview starts visible.
    pgPara->setCurrentIndex(0);
    TabSelect();
}

TFrmParaStyle::~TFrmParaStyle() = default;

// The button is not put into any group; buttons sharing a parent widget still exclude each other
// as radio buttons do.
QRadioButton* TFrmParaStyle::AddRadio(const QString& ACaption, QWidget* AParent, QBoxLayout* ALayout)
{
    auto* button = new QRadioButton(ACaption, AParent);
    ALayout->addWidget(button);
    return button;
}

// Length edits do not take Return, so it is left for the dialog's default button.
TBRKSpinEdit* TFrmParaStyle::LengthEdit(QWidget* AParent, int AMin)
{
    auto* edit = new TBRKSpinEdit(AParent);
    edit->SetMin(AMin);
    edit->SetMax(kLengthLimit);
    edit->SetWantReturns(false);
    return edit;
}

QWidget* TFrmParaStyle::CreateIndentsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    auto* alignment = new QGroupBox(QStringLiteral("Alignment"), page);
    auto* alignmentRow = new QHBoxLayout(alignment);
    rbLeft = AddRadio(QStringLiteral("Left"), alignment, alignmentRow);
    rbCenter = AddRadio(QStringLiteral("Center"), alignment, alignmentRow);
    rbRight = AddRadio(QStringLiteral("Right"), alignment, alignmentRow);
    rbJustify = AddRadio(QStringLiteral("Justify"), alignment, alignmentRow);
    layout->addWidget(alignment);

    auto* units = new QFormLayout;
    CbUnits = new QComboBox(page);
    CbUnits->addItems(RulerUnitNames());
    units->addRow(QStringLiteral("&Units:"), CbUnits);
    layout->addLayout(units);

    auto* indents = new QGroupBox(QStringLiteral("Indents"), page);
    auto* indentGrid = new QGridLayout(indents);
    EdLeftIndent = LengthEdit(indents, -kLengthLimit);
    EdRightIndent = LengthEdit(indents, -kLengthLimit);
    EdFirstIndent = LengthEdit(indents, -kLengthLimit);
    rbIndented = new QRadioButton(QStringLiteral("Indented"), indents);
    rbHanging = new QRadioButton(QStringLiteral("Hanging"), indents);
    // The group makes Indented and Hanging exclusive; CheckNone relies on this group to clear
    // both.
    auto* firstKind = new QButtonGroup(indents);
    firstKind->addButton(rbIndented);
    firstKind->addButton(rbHanging);
    indentGrid->addWidget(new QLabel(QStringLiteral("Left:"), indents), 0, 0);
    indentGrid->addWidget(EdLeftIndent, 0, 1);
    indentGrid->addWidget(new QLabel(QStringLiteral("Right:"), indents), 1, 0);
    indentGrid->addWidget(EdRightIndent, 1, 1);
    indentGrid->addWidget(new QLabel(QStringLiteral("First line:"), indents), 0, 2);
    indentGrid->addWidget(EdFirstIndent, 0, 3);
    indentGrid->addWidget(rbIndented, 1, 2);
    indentGrid->addWidget(rbHanging, 1, 3);
    layout->addWidget(indents);

    auto* spacing = new QGroupBox(QStringLiteral("Spacing"), page);
    auto* spacingGrid = new QGridLayout(spacing);
    EdSpaceBefore = LengthEdit(spacing, 0);
    EdSpaceAfter = LengthEdit(spacing, 0);
    CbLineSpacing = new QComboBox(spacing);
    CbLineSpacing->addItems(LineSpacingNames());
    EdLineSpacing = new TBRKSpinEdit(spacing);
    // Line spacing is edited as a factor from 1 to 5 with two decimals and stored as a percentage,
    // e.g. 1.5 becomes 150.
    EdLineSpacing->SetMin(1);
    EdLineSpacing->SetMax(5);
    EdLineSpacing->SetDecimals(2);
    EdLineSpacing->SetIncrement(10);
    EdLineSpacing->SetWantReturns(false);
    spacingGrid->addWidget(new QLabel(QStringLiteral("Before:"), spacing), 0, 0);
    spacingGrid->addWidget(EdSpaceBefore, 0, 1);
    spacingGrid->addWidget(new QLabel(QStringLiteral("After:"), spacing), 1, 0);
    spacingGrid->addWidget(EdSpaceAfter, 1, 1);
    spacingGrid->addWidget(new QLabel(QStringLiteral("Line spacing:"), spacing), 0, 2);
    spacingGrid->addWidget(CbLineSpacing, 0, 3);
    spacingGrid->addWidget(new QLabel(QStringLiteral("Lines:"), spacing), 1, 2);
    spacingGrid->addWidget(EdLineSpacing, 1, 3);
    layout->addWidget(spacing);
    layout->addStretch(1);

    for (QRadioButton* button : {rbLeft, rbCenter, rbRight, rbJustify})
        connect(button, &QRadioButton::toggled, this, [this] { UpdatePreview(); });
    // Both unit boxes share CbUnitsChange, which is told which box changed so it can sync the
    // other one.
    connect(CbUnits, &QComboBox::currentIndexChanged, this, [this] { CbUnitsChange(CbUnits); });
    for (TBRKSpinEdit* edit : {EdLeftIndent, EdRightIndent, EdSpaceBefore, EdSpaceAfter})
        edit->SetOnChanged([this](QObject*) { UpdatePreview(); });
    // The first-line edit has its own handler, which may choose Indented before repainting.
    EdFirstIndent->SetOnChanged([this](QObject*) { FirstIndentChange(); });
    connect(rbIndented, &QRadioButton::clicked, this, [this] { IndentKindClick(); });
    connect(rbHanging, &QRadioButton::clicked, this, [this] { IndentKindClick(); });
    // Only user choices in the list count as a line spacing change; programmatic index changes do
    // not emit activated.
    connect(CbLineSpacing, &QComboBox::activated, this, [this] { LineSpacingListChange(); });
    EdLineSpacing->SetOnChanged([this](QObject*) { LineSpacingEditChange(); });
    return page;
}

// Each flow option maps to one paragraph option; Word wrap is stored inverted as rvpaoNoWrap.
QWidget* TFrmParaStyle::CreateBreaksPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    cbKeepLinesTogether = new QCheckBox(QStringLiteral("Keep paragraph lines together"), page);
    cbKeepWithNext = new QCheckBox(QStringLiteral("Keep paragraph with next"), page);
    cbWordWrap = new QCheckBox(QStringLiteral("Word wrap"), page);
    for (QCheckBox* box : {cbKeepLinesTogether, cbKeepWithNext, cbWordWrap}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    }
    layout->addStretch(1);
    return page;
}

void TFrmParaStyle::CreatePreview()
{
    // Two text and two paragraph styles: style 0 of each frames the sample, style 1 is the edited
    // one.
    RVPreview = CreateStylePreview(this, 2, 2);
    RVPreview->setFixedHeight(ScaleSizeToScreen(kParaPreviewHeight));
    rv::TRVStyle& style = RVPreview->Style();
    style.TextStyles()[0].Color = rv::clGray;
    style.TextStyles()[1].BackColor = kPreviewHighlight;
    rv::TCustomRVData& data = RVPreview->Document().RVData();
    // The middle paragraph uses text style 1 and paragraph style 1, so only it shows the edited
    // style, highlighted between two grey paragraphs.
    data.AddNL(kPreviewText, 0, 0);
    data.AddNL(kPreviewText, 1, 1);
    data.AddNL(kPreviewText, 0, 0);
    RVPreview->Format();
}

// Only the PPI is taken from the given view; every length conversion after this uses it.
void TFrmParaStyle::SetRVE(TQZRichView* Value)
{
    FDocumentPixelsPerInch = GetRVDocumentPPI(&Value->Document());
    RVPreview->UpdateDPI(FDocumentPixelsPerInch);
}

rv::TRVStyle& TFrmParaStyle::PreviewStyle()
{
    return RVPreview->Style();
}

// Paragraph style 1 of the preview is both the edited style and the dialog's result.
rv::TParaInfo& TFrmParaStyle::EditedStyle()
{
    return PreviewStyle().ParaStyles()[1];
}

double TFrmParaStyle::IntToUnits(TQZRulerUnits AUnits, int AValue) const
{
    return ::IntToUnits(AUnits, AValue, FDocumentPixelsPerInch);
}

int TFrmParaStyle::UnitsToInt(TQZRulerUnits AUnits, double AValue) const
{
    return ::UnitsToInt(AUnits, AValue, FDocumentPixelsPerInch);
}

// Units with no decimals get a rounded integer value; e.g. a length that converts to 12.6 shows as
// 13.
void TFrmParaStyle::ShowLength(TBRKSpinEdit* AEdit, int AValue)
{
    const int decimals = RulerUnitDecimals(FUnits);
    AEdit->SetDecimals(decimals);
    const double shown = IntToUnits(FUnits, AValue);
    if (decimals == 0)
        AEdit->SetValue(int(delphi::Round(shown)));
    else
        AEdit->SetValueExt(shown);
}

// Reads the edit in the current units, so it must run before FUnits changes to get the value
// right.
int TFrmParaStyle::LengthOf(const TBRKSpinEdit* AEdit) const
{
    return UnitsToInt(FUnits, AEdit->ValueExt());
}

void TFrmParaStyle::LoadStyle(const rv::TParaInfo& pi)
{
    IsUpdating = true;
    // The whole style is copied first, so fields the dialog does not edit keep their loaded values
    // in the result.
    EditedStyle() = pi;
    // Without user settings, the setting value 0 is used.
    FUnits = RulerUnitsFromSetting(UserSettings ? UserSettings->EditorRulerUnits : 0);
    // IsUpdating is already set, so these index changes do not reach CbUnitsChange.
    CbUnits->setCurrentIndex(FUnits);
    CbTabUnits->setCurrentIndex(FUnits);
    switch (pi.Alignment) {
    case rv::rvaCenter:
        rbCenter->setChecked(true);
        break;
    case rv::rvaRight:
        rbRight->setChecked(true);
        break;
    case rv::rvaJustify:
        rbJustify->setChecked(true);
        break;
    default:
        rbLeft->setChecked(true);
    }
    // Left and first-line indents are split into the shown left value, first-line amount and kind;
    // the right indent is shown as stored.
    const TQZIndents indents = IndentsToDialog(pi.LeftIndent, pi.FirstIndent);
    ShowLength(EdLeftIndent, indents.Left);
    ShowLength(EdRightIndent, pi.RightIndent);
    ShowLength(EdFirstIndent, indents.First);
    // Both kind buttons are cleared first, because setChecked(false) alone cannot uncheck a button
    // of an exclusive group; with neither kind both stay clear.
    CheckNone(rbIndented->group());
    rbIndented->setChecked(indents.Kind == fikIndented);
    rbHanging->setChecked(indents.Kind == fikHanging);
    ShowLength(EdSpaceBefore, pi.SpaceBefore);
    ShowLength(EdSpaceAfter, pi.SpaceAfter);
    // The stored percentage is shown as a factor, e.g. 150 as 1.50.
    EdLineSpacing->SetValueExt(pi.LineSpacing / 100.0);
    // The loaded value, type and shown text are remembered so that untouched line spacing of
    // another type is written back unchanged.
    FLoadedLineSpacing = pi.LineSpacing;
    FLoadedLineSpacingType = pi.LineSpacingType;
    FLineSpacingChanged = false;
    FLoadedLineSpacingText = EdLineSpacing->text();
    FTabs.clear();
    for (int index = 0; index < pi.Tabs.Count(); ++index)
        FTabs.push_back(pi.Tabs[index]);
    cbKeepLinesTogether->setChecked(pi.Options.Contains(rv::rvpaoKeepLinesTogether));
    cbKeepWithNext->setChecked(pi.Options.Contains(rv::rvpaoKeepWithNext));
    // Word wrap is checked unless the style has rvpaoNoWrap.
    cbWordWrap->setChecked(!pi.Options.Contains(rv::rvpaoNoWrap));
    ShowTabs(-1);
    // Selects the list entry matching the loaded factor without emitting activated.
    ShowLineSpacingEntry();
    IsUpdating = false;
    UpdatePreview();
}

// Every length is read in the old units before FUnits changes and shown again in the new ones, so
// the values in RV units stay the same.
void TFrmParaStyle::CbUnitsChange(QComboBox* Sender)
{
    if (IsUpdating)
        return;
    const std::vector<TBRKSpinEdit*> edits = {EdLeftIndent,  EdRightIndent, EdFirstIndent,
                                              EdSpaceBefore, EdSpaceAfter,  EdTab};
    std::vector<int> lengths;
    for (const TBRKSpinEdit* edit : edits)
        lengths.push_back(LengthOf(edit));
    // IsUpdating keeps the sync of the other combo box from re-entering this method and keeps the
    // edits' changes from updating the preview.
    IsUpdating = true;
    const int unit = Sender->currentIndex();
    (Sender == CbUnits ? CbTabUnits : CbUnits)->setCurrentIndex(unit);
    FUnits = TQZRulerUnits(unit);
    for (size_t index = 0; index < edits.size(); ++index)
        ShowLength(edits[index], lengths[index]);
    // The tab list is redrawn in the new units with the same tab selected.
    ShowTabs(SelectedTab());
    IsUpdating = false;
}

void TFrmParaStyle::FirstIndentChange()
{
    if (IsUpdating)
        return;
    // A positive first-line amount with no kind chosen defaults to Indented.
    if (EdFirstIndent->ValueExt() > 0 && !rbIndented->isChecked() && !rbHanging->isChecked())
        rbIndented->setChecked(true);
    UpdatePreview();
}

void TFrmParaStyle::IndentKindClick()
{
    // Choosing a kind while the amount is zero fills in HalfInchInRVUnits for the document PPI, so
    // the choice has a visible effect.
    if (LengthOf(EdFirstIndent) == 0)
        ShowLength(EdFirstIndent, HalfInchInRVUnits(FDocumentPixelsPerInch));
    UpdatePreview();
}

void TFrmParaStyle::LineSpacingListChange()
{
    if (IsUpdating)
        return;
    // Any change, even back to the loaded factor, makes UpdatePreview store the percentage form.
    FLineSpacingChanged = true;
    const double factor = LineSpacingFactor(CbLineSpacing->currentIndex());
    // A non-positive factor means the entry has no fixed factor, so the edit keeps its value.
    if (factor > 0)
        EdLineSpacing->SetValueExt(factor);
    UpdatePreview();
}

void TFrmParaStyle::LineSpacingEditChange()
{
    if (IsUpdating)
        return;
    FLineSpacingChanged = true;
    // The list follows the typed factor so both show the same spacing.
    ShowLineSpacingEntry();
    UpdatePreview();
}

bool TFrmParaStyle::LineSpacingChanged() const
{
    // The text comparison also catches an edited value whose change handler did not run, for
    // example while IsUpdating was set.
    return FLineSpacingChanged || EdLineSpacing->text() != FLoadedLineSpacingText;
}

void TFrmParaStyle::ShowLineSpacingEntry()
{
    const QSignalBlocker blocker(CbLineSpacing);
    // The factor is turned into a percentage to look up the entry, e.g. 2.00 gives 200.
    CbLineSpacing->setCurrentIndex(LineSpacingEntry(int(delphi::Round(EdLineSpacing->ValueExt() * 100))));
}

void TFrmParaStyle::UpdatePreview()
{
    if (IsUpdating)
        return;
    // Writes the controls into paragraph style 1, which the caller reads as the result.
    rv::TParaInfo& para = EditedStyle();
    if (rbCenter->isChecked())
        para.Alignment = rv::rvaCenter;
    else if (rbRight->isChecked())
        para.Alignment = rv::rvaRight;
    else if (rbJustify->isChecked())
        para.Alignment = rv::rvaJustify;
    else
        para.Alignment = rv::rvaLeft;
    TQZIndents indents;
    indents.Left = LengthOf(EdLeftIndent);
    indents.First = LengthOf(EdFirstIndent);
    // Only Hanging is passed on; Indented and no choice both go as fikNone.
    indents.Kind = rbHanging->isChecked() ? fikHanging : fikNone;
    DialogToIndents(indents, para.LeftIndent, para.FirstIndent);
    para.RightIndent = LengthOf(EdRightIndent);
    para.SpaceBefore = LengthOf(EdSpaceBefore);
    para.SpaceAfter = LengthOf(EdSpaceAfter);
    // Untouched line spacing of a non-percent type keeps its loaded value and type; a change or a
    // percent type stores the factor times 100 as a percentage.
    if (LineSpacingChanged() || FLoadedLineSpacingType == rv::rvlsPercent) {
        para.LineSpacing = int(delphi::Round(EdLineSpacing->ValueExt() * 100));
        para.LineSpacingType = rv::rvlsPercent;
    } else {
        para.LineSpacing = FLoadedLineSpacing;
        para.LineSpacingType = FLoadedLineSpacingType;
    }
    // Options are rebuilt from the check boxes, so only the three flow options can end up set.
    para.Options = {};
    if (cbKeepLinesTogether->isChecked())
        para.Options.Include(rv::rvpaoKeepLinesTogether);
    if (cbKeepWithNext->isChecked())
        para.Options.Include(rv::rvpaoKeepWithNext);
    if (!cbWordWrap->isChecked())
        para.Options.Include(rv::rvpaoNoWrap);
    // The tab list is copied in on every update, so the result always carries the current tabs.
    CopyTabsToParastyles(para);
    RVPreview->Format();
    RVPreview->viewport()->update();
}

void TFrmParaStyle::OKClick()
{
    // The style is written once more before accepting, so it holds the final control values even
    // when the last edit sent no change signal.
    UpdatePreview();
    accept();
}
