/*
 * Runs the "Font" dialog, which edits one character style in a live preview before the caller
 * reads it back. LoadStyle fills the controls from a TFontInfo while IsUpdating holds back the
 * preview; after that every control change goes through UpdatePreview. UpdatePreview rebuilds text
 * style 0 of the preview view from the controls, and that style is the result the caller reads
 * after OK. The preview is a one-cell table whose middle run is drawn in the edited style and
 * shows the face name. The face, size and script lists depend on each other, so changing the face
 * refills the size and script lists.
 */
#include "editor/topic/uFontStyle.h"

#include "controls/FormLoaded.h"
#include "controls/TBRKColorButton.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TQZFontSizeComboBox.h"
#include "core/QZHooks.h"
#include "core/delphi/StringList.h"
#include "editor/core/QZFontStyleValues.h"
#include "editor/topic/QZStylePreview.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "shell/QZFormHelpers.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Written into VShift for Superscript and, negated, for Subscript; any loaded positive or negative
// shift maps back to these two values.
constexpr int kSuperscriptShift = 40;
constexpr int kPreviewWidth = 340;
constexpr int kFontPreviewHeight = 64;
// Grey behind white text, so that it stays visible.
// The preview cell holds the arrows, the face name (the edited style) and the arrows again.
constexpr int kFaceItem = 1;

// The %1 placeholder receives the face name typed in the face box.
const QString kNotInstalled = QStringLiteral(
    "The selected font name \"%1\" is not installed on this computer! Do you want to use this font though?");

// Values match the order of the entries added to CbStyle, so a combo index is compared with these
// directly.
enum TFontStyleEntry
{
    fseRegular,
    fseItalic,
    fseBold,
    fseBoldItalic
};

// Marks the run as continuing the paragraph of the item before it, so the three preview runs stay
// on one line.
std::unique_ptr<rv::TRVTextItemInfo> RunAfter(int AStyleNo, const QString& AText)
{
    auto item = std::make_unique<rv::TRVTextItemInfo>(AStyleNo, AText);
    item->ItemOptions.Include(rv::rvioSameAsPrev);
    return item;
}

} // namespace

// The pages are built before the preview, and the preview before the buttons, because the page
// handlers and UpdatePreview use RVPreview and table.
TFrmFontStyle::TFrmFontStyle(QWidget* AOwner, IQZFontSource* ASource) : QDialog(AOwner), FSource(ASource)
{
    setObjectName(QStringLiteral("FrmFontStyle"));
    setWindowTitle(QStringLiteral("Font"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    pgFont = new QTabWidget(this);
    pgFont->addTab(CreateFontPage(), QStringLiteral("Font"));
    pgFont->addTab(CreateSpacingPage(), QStringLiteral("Character Spacing"));
    layout->addWidget(pgFont);
    CreatePreview();
    layout->addWidget(RVPreview, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    BtnReset = new QPushButton(QStringLiteral("Reset defaults"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(BtnReset);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnReset, &QPushButton::clicked, this, [this] { BtnResetClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first page is selected after FormLoaded, so the dialog always opens on the Font page.
    FormLoaded(this);
    pgFont->setCurrentIndex(0);
}

TFrmFontStyle::~TFrmFontStyle() = default;

QWidget* TFrmFontStyle::CreateFontPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    cbFace = new QComboBox(page);
    // Editable without insertion: a typed face never joins the list, which is what lets BtnOKClick
    // detect faces that are not in it.
    cbFace->setEditable(true);
    cbFace->setInsertPolicy(QComboBox::NoInsert);
    cbFace->setMinimumWidth(ScaleSizeToScreen(200));
    CbStyle = new QComboBox(page);
    CbStyle->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                       QStringLiteral("Bold Italic")});
    CbSize = new TQZFontSizeComboBox(page, FSource);
    CbSize->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(new QLabel(QStringLiteral("Font:"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Font style:"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), page), 0, 2);
    grid->addWidget(cbFace, 1, 0);
    grid->addWidget(CbStyle, 1, 1);
    grid->addWidget(CbSize, 1, 2);

    CbCharset = new QComboBox(page);
    BtnColor = new TBRKColorButton(page);
    BtnBackColor = new TBRKColorButton(page);
    BtnBackColor->SetCaptionAutoColor(QStringLiteral("Transparent"));
    grid->addWidget(new QLabel(QStringLiteral("Script:"), page), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Color:"), page), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Background:"), page), 2, 2);
    grid->addWidget(CbCharset, 3, 0);
    grid->addWidget(BtnColor, 3, 1);
    grid->addWidget(BtnBackColor, 3, 2);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), page);
    auto* effectsGrid = new QGridLayout(effects);
    CbUnderline = new QCheckBox(QStringLiteral("&Underline"), effects);
    CbStrikethrough = new QCheckBox(QStringLiteral("Stri&kethrough"), effects);
    cbAllcaps = new QCheckBox(QStringLiteral("&All caps"), effects);
    CbSuperscript = new QCheckBox(QStringLiteral("Su&perscript"), effects);
    CbSubscript = new QCheckBox(QStringLiteral("Subscri&pt"), effects);
    cbModifyProtect = new QCheckBox(QStringLiteral("Protect from change"), effects);
    effectsGrid->addWidget(CbUnderline, 0, 0);
    effectsGrid->addWidget(CbStrikethrough, 1, 0);
    effectsGrid->addWidget(cbAllcaps, 2, 0);
    effectsGrid->addWidget(CbSuperscript, 0, 1);
    effectsGrid->addWidget(CbSubscript, 1, 1);
    effectsGrid->addWidget(cbModifyProtect, 2, 1);
    grid->addWidget(effects, 4, 0, 1, 3);

    // Only a choice from the list refills the size and script lists; typed text just updates the
    // preview.
    connect(cbFace, &QComboBox::activated, this, [this] { CbFaceChange(); });
    connect(cbFace, &QComboBox::editTextChanged, this, [this] { UpdatePreview(); });
    connect(CbStyle, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(CbSize, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    connect(CbCharset, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    BtnColor->SetOnColorChanged([this](QObject*) { UpdatePreview(); });
    BtnBackColor->SetOnColorChanged([this](QObject*) { UpdatePreview(); });
    // Underline, strikethrough and all caps only change the preview; superscript and subscript
    // need the extra handling below.
    for (QCheckBox* box : {CbUnderline, CbStrikethrough, cbAllcaps})
        connect(box, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    // Superscript and subscript exclude each other.
    connect(CbSuperscript, &QCheckBox::toggled, this, [this](bool AChecked) {
        // Unchecking the other box emits its own toggled(false), which only repaints the preview
        // again.
        if (AChecked)
            CbSubscript->setChecked(false);
        UpdatePreview();
    });
    connect(CbSubscript, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (AChecked)
            CbSuperscript->setChecked(false);
        UpdatePreview();
    });
    return page;
}

QWidget* TFrmFontStyle::CreateSpacingPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* spacing = new QGroupBox(QStringLiteral("Character spacing"), page);
    auto* spacingGrid = new QGridLayout(spacing);
    rbSpacingNormal = new QRadioButton(QStringLiteral("Normal"), spacing);
    rbSpacingCondensed = new QRadioButton(QStringLiteral("Condensed"), spacing);
    rbSpacingExpanded = new QRadioButton(QStringLiteral("Expanded"), spacing);
    lblCharSpacing = new QLabel(QStringLiteral("By:"), spacing);
    EdCharSpacing = new TBRKSpinEdit(spacing);
    // The spacing amount is limited to 0..10; whether it condenses or expands comes from the radio
    // buttons.
    EdCharSpacing->SetMin(0);
    EdCharSpacing->SetMax(10);
    lblCharSpacing->setBuddy(EdCharSpacing);
    spacingGrid->addWidget(rbSpacingNormal, 0, 0);
    spacingGrid->addWidget(rbSpacingCondensed, 1, 0);
    spacingGrid->addWidget(rbSpacingExpanded, 2, 0);
    spacingGrid->addWidget(lblCharSpacing, 1, 1);
    spacingGrid->addWidget(EdCharSpacing, 1, 2);
    layout->addWidget(spacing);

    auto* scaling = new QFormLayout;
    EdCharScaling = new TBRKSpinEdit(page);
    // Scaling in percent from 20 to 500 in steps of 10, starting at 100, which is also what
    // LoadStyle uses for a non-positive scale.
    EdCharScaling->SetMin(20);
    EdCharScaling->SetMax(500);
    EdCharScaling->SetIncrement(10);
    EdCharScaling->SetValue(100);
    scaling->addRow(QStringLiteral("Horizontal &scaling (%):"), EdCharScaling);
    layout->addLayout(scaling);

    gbVAlign = new QGroupBox(QStringLiteral("Vertical position"), page);
    auto* valign = new QHBoxLayout(gbVAlign);
    cbVAlign = new QComboBox(gbVAlign);
    cbVAlign->addItems(VAlignNames());
    valign->addWidget(cbVAlign);
    layout->addWidget(gbVAlign);
    // Stays hidden until LoadStyle receives an item that has a vertical position.
    gbVAlign->hide();
    layout->addStretch(1);

    rbSpacingNormal->setChecked(true);
    // Normal spacing is checked at start, so the amount and its label start disabled to match.
    EnableControlTree(lblCharSpacing, false);
    EnableControlTree(EdCharSpacing, false);
    // Each switch emits toggled for the button turned off and the one turned on; only the checked
    // one calls SpacingModeChange, so it runs once per switch.
    for (QRadioButton* button : {rbSpacingNormal, rbSpacingCondensed, rbSpacingExpanded}) {
        connect(button, &QRadioButton::toggled, this, [this](bool AChecked) {
            if (AChecked)
                SpacingModeChange();
        });
    }
    EdCharSpacing->SetOnChanged([this](QObject*) { UpdatePreview(); });
    EdCharScaling->SetOnChanged([this](QObject*) { UpdatePreview(); });
    return page;
}

void TFrmFontStyle::CreatePreview()
{
    // Two text styles (0 is the edited one, 1 the arrows) and one centered paragraph style.
    RVPreview = CreateStylePreview(this, 2, 1);
    RVPreview->setFixedSize(ScaleSizeToScreen(kPreviewWidth), ScaleSizeToScreen(kFontPreviewHeight));
    rv::TRVStyle& style = RVPreview->Style();
    style.TextStyles()[1].FontName = QStringLiteral("Arial");
    style.TextStyles()[1].Color = rv::clGray;
    style.ParaStyles()[0].Alignment = rv::rvaCenter;

    rv::TCustomRVData& data = RVPreview->Document().RVData();
    // A 1x1 table with no padding or spacing and a 1-pixel grey border frames the sample text.
    auto preview = std::make_unique<rv::TRVTableItemInfo>(1, 1, &data);
    preview->CellPadding = 0;
    preview->CellHSpacing = preview->CellVSpacing = 0;
    preview->BorderHSpacing = preview->BorderVSpacing = 0;
    preview->CellBorderWidth = 1;
    preview->CellBorderColor = rv::clGray;
    preview->Color = rv::clWhite;
    // The cell is cleared first so that it holds exactly the three runs added below: arrows, the
    // edited run at index kFaceItem, then arrows again.
    rv::TRVTableCellData* cell = preview->Cells(0, 0);
    cell->Clear();
    cell->VAlign = rv::rvcMiddle;
    cell->AddNL(QStringLiteral(">>>   "), 1, 0);
    cell->AddItem(RunAfter(0, QString()));
    cell->AddItem(RunAfter(1, QStringLiteral("   <<<")));
    // The raw pointer is kept before ownership moves to the document; it stays usable as long as
    // the preview document holds the table.
    table = preview.get();
    data.AddItem(std::move(preview));
    // The cell is sized only after the table is in the document, since sizing calls Format on the
    // view.
    SizePreviewCell();
}

void TFrmFontStyle::SizePreviewCell()
{
    rv::TRVTableCellData* cell = table->Cells(0, 0);
    // The cell fills the view less 2 pixels, one for each side of the 1-pixel border, converted
    // with the document PPI; e.g. 340 by 64 pixels at 96 PPI become a cell of 338 by 62 pixels in
    // RV units.
    cell->BestWidth = PixelsToRVUnitsDPI(RVPreview->width() - 2, FDocumentPixelsPerInch);
    cell->BestHeight = PixelsToRVUnitsDPI(RVPreview->height() - 2, FDocumentPixelsPerInch);
    RVPreview->Format();
}

// Keeps the cell matched to the view whenever the dialog is resized.
void TFrmFontStyle::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    SizePreviewCell();
}

// The PPI feeds the pixel-to-unit conversion of the cell size, so the cell is resized at once.
void TFrmFontStyle::SetDocumentPixelsPerInch(int AValue)
{
    FDocumentPixelsPerInch = AValue;
    SizePreviewCell();
}

rv::TRVStyle& TFrmFontStyle::PreviewStyle()
{
    return RVPreview->Style();
}

void TFrmFontStyle::SetFontList(const delphi::TStrings& AFonts)
{
    // Signals are blocked so that clearing and refilling the list does not run the preview for
    // each entry.
    const QSignalBlocker blocker(cbFace);
    cbFace->clear();
    for (int index = 0; index < AFonts.Count(); ++index)
        cbFace->addItem(AFonts[index]);
}

// Only disables the box; its checked state still comes from LoadStyle.
void TFrmFontStyle::SetStyleEditing()
{
    cbModifyProtect->setEnabled(false);
}

void TFrmFontStyle::CbFaceChange()
{
    // IsUpdating suppresses the many changes caused by clearing and refilling the lists, so the
    // preview is built once at the end.
    IsUpdating = true;
    FillFaceLists();
    IsUpdating = false;
    UpdatePreview();
}

void TFrmFontStyle::FillFaceLists()
{
    const QString face = cbFace->currentText();
    // The size list follows the face, so it is refilled before any size is selected.
    CbSize->SetFontName(face);
    CbCharset->clear();
    QList<int> writingSystems;
    // The scripts offered are those the font database reports for the face; each entry carries its
    // charset as item data.
    for (const QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(face))
        writingSystems.append(int(system));
    for (const TQZCharsetScript& script : FontScripts(writingSystems))
        CbCharset->addItem(script.Name, script.Charset);
    // The first script is selected, so a previously chosen charset is lost when the face changes.
    CbCharset->setCurrentIndex(0);
}

void TFrmFontStyle::SelectCharset(int ACharset)
{
    const int index = CbCharset->findData(ACharset);
    // A charset not offered for the face falls back to the first entry; with an empty list nothing
    // is selected, and UpdatePreview then uses the default charset.
    CbCharset->setCurrentIndex(index >= 0 ? index : 0);
}

// IsUpdating is set for the whole load, so none of the many control changes rebuilds the preview
// until the single call at the end.
void TFrmFontStyle::LoadStyle(const rv::TFontInfo& fi, const rv::TCustomRVItemInfo* AItem)
{
    IsUpdating = true;
    // A face that is not in the list leaves no entry selected, but its name is still shown as edit
    // text.
    const int face = cbFace->findText(fi.FontName, Qt::MatchExactly);
    cbFace->setCurrentIndex(face);
    if (face < 0)
        cbFace->setEditText(fi.FontName);
    FillFaceLists();
    // A listed size is selected, and the edit text is set in every case, so a size absent from the
    // list still shows; e.g. 11 appears even when only 10 and 12 are listed.
    const int size = CbSize->findText(QString::number(fi.Size), Qt::MatchExactly);
    if (size >= 0)
        CbSize->setCurrentIndex(size);
    CbSize->setEditText(QString::number(fi.Size));
    // The charset is chosen only after FillFaceLists has built the script list for this face.
    SelectCharset(fi.Charset);

    const bool bold = fi.Style.Contains(rv::fsBold);
    const bool italic = fi.Style.Contains(rv::fsItalic);
    // Bold and italic together map to fseBoldItalic (index 3), either alone to its own entry,
    // neither to Regular.
    CbStyle->setCurrentIndex(bold ? (italic ? fseBoldItalic : fseBold) : (italic ? fseItalic : fseRegular));
    BtnColor->SetSelectedColor(fi.Color);
    BtnBackColor->SetSelectedColor(fi.BackColor);
    CbUnderline->setChecked(fi.Style.Contains(rv::fsUnderline));
    CbStrikethrough->setChecked(fi.Style.Contains(rv::fsStrikeOut));
    cbAllcaps->setChecked(fi.StyleEx.Contains(rv::rvfsAllCaps));
    cbModifyProtect->setChecked(fi.Protection.Contains(rv::rvprModifyProtect));
    // Only the sign of VShift is kept; on the next preview it becomes plus or minus
    // kSuperscriptShift.
    CbSuperscript->setChecked(fi.VShift > 0);
    CbSubscript->setChecked(fi.VShift < 0);

    const TQZCharSpacing spacing = CharSpacingToDialog(fi.CharSpacing);
    rbSpacingNormal->setChecked(spacing.Mode == csmNormal);
    rbSpacingCondensed->setChecked(spacing.Mode == csmCondensed);
    rbSpacingExpanded->setChecked(spacing.Mode == csmExpanded);
    // Called explicitly because the radio may already have the loaded state and then emits no
    // toggled signal; it enables or disables the amount.
    SpacingModeChange();
    // The amount is set after SpacingModeChange, which zeroes it in Normal mode and would
    // otherwise overwrite the loaded value.
    EdCharSpacing->SetValue(spacing.Value);
    EdCharScaling->SetValue(fi.CharScale > 0 ? fi.CharScale : 100);

    // Only rect items have a vertical position; for other or null items the group stays hidden and
    // the position is not edited.
    const auto* rectItem = dynamic_cast<const rv::TRVRectItemInfo*>(AItem);
    const QString position = rectItem ? VAlignName(rectItem->VAlign) : QString();
    gbVAlign->setVisible(!position.isEmpty());
    if (!position.isEmpty())
        cbVAlign->setCurrentIndex(cbVAlign->findText(position));
    IsUpdating = false;
    UpdatePreview();
}

void TFrmFontStyle::SpacingModeChange()
{
    const bool spaced = !rbSpacingNormal->isChecked();
    EnableControlTree(lblCharSpacing, spaced);
    EnableControlTree(EdCharSpacing, spaced);
    if (!spaced)
        EdCharSpacing->SetValue(0);
    UpdatePreview();
}

// Rebuilds text style 0 of the preview from the controls; style, extended style and vertical shift
// start from nothing, so only checked options end up set.
void TFrmFontStyle::UpdatePreview()
{
    if (IsUpdating)
        return;
    // An out-of-range size is corrected in the box itself, so the box and the preview show the
    // same value.
    const QString sizeText = ClampedFontSizeText(CbSize->currentText());
    if (sizeText != CbSize->currentText()) {
        // Blocking signals keeps setEditText from emitting currentTextChanged and running this
        // method again.
        const QSignalBlocker blocker(CbSize);
        CbSize->setEditText(sizeText);
    }
    // Protection is not written here; the caller reads "Protect from change" from the check box
    // directly.
    rv::TFontInfo& font = PreviewStyle().TextStyles()[0];
    font.FontName = cbFace->currentText();
    font.Size = FontSizeFromText(sizeText);
    font.Charset = CbCharset->currentIndex() >= 0 ? CbCharset->currentData().toInt() : rv::DefaultCharset;
    font.Color = BtnColor->SelectedColor();
    font.BackColor = BtnBackColor->SelectedColor();
    const int style = CbStyle->currentIndex();
    // The style set is cleared first; for example, index fseBoldItalic then adds both italic and
    // bold.
    font.Style = {};
    if (style == fseItalic || style == fseBoldItalic)
        font.Style.Include(rv::fsItalic);
    if (style == fseBold || style == fseBoldItalic)
        font.Style.Include(rv::fsBold);
    if (CbUnderline->isChecked())
        font.Style.Include(rv::fsUnderline);
    if (CbStrikethrough->isChecked())
        font.Style.Include(rv::fsStrikeOut);
    font.StyleEx = {};
    if (cbAllcaps->isChecked())
        font.StyleEx.Include(rv::rvfsAllCaps);
    // Superscript takes precedence in the expression, although the check boxes' handlers allow
    // only one of the two at a time.
    font.VShift = CbSuperscript->isChecked() ? kSuperscriptShift
                  : CbSubscript->isChecked() ? -kSuperscriptShift
                                             : 0;
    TQZCharSpacing spacing;
    spacing.Mode = rbSpacingCondensed->isChecked()  ? csmCondensed
                   : rbSpacingExpanded->isChecked() ? csmExpanded
                                                    : csmNormal;
    spacing.Value = EdCharSpacing->Value();
    font.CharSpacing = DialogToCharSpacing(spacing);
    font.CharScale = EdCharScaling->Value();

    // The edited run shows the face name, so the preview displays the face in its own typeface.
    table->Cells(0, 0)->SetItemTextRaw(kFaceItem, font.FontName);
    table->Color = font.Color == rv::clWhite ? rv::clGray : rv::clWhite;
    RVPreview->Format();
    RVPreview->viewport()->update();
}

// Resets only the character spacing page and the vertical position; the Font page is left as it
// is. Checking Normal also zeroes the spacing amount.
void TFrmFontStyle::BtnResetClick()
{
    rbSpacingNormal->setChecked(true);
    EdCharScaling->SetValue(100);
    cbVAlign->setCurrentIndex(0);
    UpdatePreview();
}

// The preview is rebuilt first so that text style 0 holds the final control values when the caller
// reads it.
void TFrmFontStyle::BtnOKClick()
{
    UpdatePreview();
    const QString face = cbFace->currentText();
    // MatchFixedString compares without case, so "arial" counts as the listed "Arial"; any answer
    // other than 1 keeps the dialog open.
    if (cbFace->findText(face, Qt::MatchFixedString) < 0 &&
        DoAskQuestion(this, QZKindWarning, windowTitle(), {QStringLiteral("Yes"), QStringLiteral("No")},
                      kNotInstalled.arg(face)) != 1)
        return;
    accept();
}
