/*
 * A modal form that edits one equation item of a topic. The user types the expression in a memo,
 * chooses font, size, colour, spacing and alignment, and sees the result in a read-only rich view
 * holding a single equation item. Every change of the memo or the format lists is pushed into that
 * preview item at once. Only ApplyToItem or GetNewItem write the settings into an editor's real
 * item. The FUpdatingUI flag lets the load paths fill the controls without each fill rewriting the
 * preview, and FEquation is a separate equation object used by the Check button.
 */
#include "editor/dialogs/UEquationEditor.h"

#include "editor/dialogs/QZDialogControls.h"
#include "editor/dialogs/QZEquationGallery.h"

#include "controls/FormLoaded.h"
#include "controls/TBRKColorButton.h"
#include "controls/TBRKSpinEdit.h"
#include "core/delphi/Rounding.h"
#include "equation/syntax/MathEquation.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZFormPosition.h"
#include "topic/QZLink.h"
#include "topic/QZMathFonts.h"
#include "topic/QZRVStyleSettings.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kEquationHelpContext = 12139;
// Sizes here are in half points. 28 is the 14 points of the equation the Check button parses; 20
// is the 10 points the preview uses while the size list is empty.
constexpr int kCheckHalfPoints = 28;
constexpr int kPreviewDefaultHalfPoints = 20;
// Upper bound of both spacing spin edits, in pixels.
constexpr int kMaxSpacing = 500;
const QString kDefaultFont = QStringLiteral("Cambria Math");

// The alignment list's entries and the places they stand for.
constexpr rv::TRVVAlign kAlignments[] = {rv::rvvaBaseline,  rv::rvvaAbsTop, rv::rvvaAbsBottom,
                                         rv::rvvaAbsMiddle, rv::rvvaLeft,   rv::rvvaRight};

int AlignmentIndex(rv::TRVVAlign AVAlign)
{
    // Searches from index 1, so rvvaBaseline and any alignment not in the list both give entry 0.
    for (int index = 1; index < int(std::size(kAlignments)); ++index)
        if (kAlignments[index] == AVAlign)
            return index;
    return 0;
}

bool IsAutomatic(rv::TColor AColor)
{
    // Both clNone and clDefault count as the Automatic entry.
    return AColor == rv::clNone || AColor == clDefault;
}

// The memo's lines, each followed by CR LF, as the item keeps them.
QString ExpressionOf(const QPlainTextEdit& AMemo)
{
    // Example: "x\ny" becomes "x\r\ny\r\n". An empty memo gives an empty expression with no line
    // break.
    const QString text = AMemo.toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString MemoTextOf(const QString& AExpression)
{
    // Undoes ExpressionOf: "x\r\ny\r\n" becomes "x\ny", dropping only the final line break.
    QString text = AExpression;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The text style of a new equation: that of the editor's current item.
int NewItemStyleNo(TQZRichView& AEditor)
{
    // A link's own math style comes first, then the style of a text item (StyleNo 0 or above), and
    // for other items their associated text style. With no current item, style 0 is used.
    const rv::TCustomRVItemInfo* current = AEditor.Document().RVEditor().GetTopLevelEditor().GetCurrentItem();
    if (!current)
        return 0;
    if (const auto* link = dynamic_cast<const TQZLink*>(current))
        return link->mathStyleNo();
    if (current->StyleNo >= 0)
        return current->StyleNo;
    return current->GetAssociatedTextStyleNo();
}

// The preview takes the editor's styles but never its paragraph marks and other hidden
// characters: it shows the equation as the topic will.
void TakeEditorStyle(TQZRichView& AEditor, TQZRichView& APreview)
{
    CopyRVStyleSettings(AEditor.Style(), APreview.Style());
    APreview.SetShowSpecialCharacters(false);
}

TBRKSpinEdit* NewSpacingEdit(QWidget* AParent, const QString& AName)
{
    auto* edit = NewDialogSpinEdit(AParent, AName, 0, kMaxSpacing);
    edit->SetValue(0);
    return edit;
}

} // namespace

// Builds the widgets top to bottom, then the single preview item, and connects the signals last.
// Filling the controls during construction therefore calls no handler.
TfrmEquationEditor::TfrmEquationEditor(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("frmEquationEditor"), QStringLiteral("Equation Editor"),
                          kEquationHelpContext, AParent),
      FContext(AContext), FEquation(std::make_unique<TMathEquation>())
{
    // The check equation's size is set once here; FormatChanged later changes only its font name.
    FEquation->Properties().SetFontsizeDouble(kCheckHalfPoints);
    auto* layout = new QVBoxLayout(this);

    auto* galleries = new QHBoxLayout;
    for (const QString& name : EquationGalleryButtons()) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        // The button shows its object name without the "btnGallery" part. OpenGallery receives the
        // button itself to know which gallery to open.
        button->setText(QString(name).remove(QStringLiteral("btnGallery")));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(button, &QToolButton::clicked, this, [this, button] { OpenGallery(button); });
        galleries->addWidget(button);
        GalleryButtons << button;
    }
    galleries->addStretch(1);
    layout->addLayout(galleries);

    memExpression = new QPlainTextEdit(this);
    memExpression->setObjectName(QStringLiteral("memExpression"));
    memExpression->setFont(QFont(QStringLiteral("Consolas")));
    memExpression->setPlainText(QStringLiteral("a=b+c"));
    layout->addWidget(memExpression, 1);

    rvPreview = new TQZRichView(this);
    rvPreview->setObjectName(QStringLiteral("rvPreview"));
    rvPreview->SetReadOnly(true);
    rvPreview->setFocusPolicy(Qt::NoFocus);
    rvPreview->setMinimumHeight(ScaleSizeToScreen(120));
    layout->addWidget(rvPreview, 2);

    auto* settings = new QGridLayout;
    cmbFont = new QComboBox(this);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setEditable(true);
    cmbFont->addItems(EnumMathFonts());
    cmbFontSize = new QComboBox(this);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cmbFontSize->addItem(QString::number(size));
    // No size is selected at first, so FormatChanged uses the 20 half-point default until the user
    // picks one.
    cmbFontSize->setCurrentIndex(-1);
    cmbTextColor = new TBRKColorButton(this);
    cmbTextColor->setObjectName(QStringLiteral("cmbTextColor"));
    cmbTextColor->SetCaptionAutoColor(QStringLiteral("Automatic"));
    cmbTextColor->SetCaptionOtherColor(QStringLiteral("Other Colors..."));
    cmbTextColor->SetDropDownCaption(QStringLiteral("Equation text color"));
    cmbTextColor->SetSelectedColor(rv::clNone);
    // Automatic paints the colour bar in the button face: the letter and a raised frame keep
    // the button in sight.
    cmbTextColor->SetGlyphType(gtText);
    cmbTextColor->SetFlat(false);
    cmbTextColor->setMinimumSize(ScaleSizeToScreen(56), cmbFontSize->sizeHint().height());
    seOuterHSpacing = NewSpacingEdit(this, QStringLiteral("seOuterHSpacing"));
    seOuterVSpacing = NewSpacingEdit(this, QStringLiteral("seOuterVSpacing"));
    cbAlignment = new QComboBox(this);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    cbAlignment->addItems({QStringLiteral("In line with text (baseline)"), QStringLiteral("Top of text"),
                           QStringLiteral("Bottom of text"),
                           QStringLiteral("Middle (center vertically in line)"), QStringLiteral("Float left"),
                           QStringLiteral("Float right")});
    settings->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    settings->addWidget(cmbFont, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("Size:"), this), 0, 2);
    settings->addWidget(cmbFontSize, 0, 3);
    settings->addWidget(new QLabel(QStringLiteral("Color:"), this), 0, 4);
    settings->addWidget(cmbTextColor, 0, 5);
    settings->addWidget(new QLabel(QStringLiteral("Horizontal spacing:"), this), 1, 0);
    settings->addWidget(seOuterHSpacing, 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("Vertical spacing:"), this), 1, 2);
    settings->addWidget(seOuterVSpacing, 1, 3);
    settings->addWidget(new QLabel(QStringLiteral("Alignment:"), this), 2, 0);
    settings->addWidget(cbAlignment, 2, 1, 1, 5);
    layout->addLayout(settings);

    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnCheck = new QPushButton(QStringLiteral("Check"), this);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    // Clear and Check go in at positions 1 and 2 of the dialog's button row.
    ButtonRow()->insertWidget(1, btnClear);
    ButtonRow()->insertWidget(2, btnCheck);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();

    // The preview holds one equation item in the editor's styles.
    if (FContext.Editor)
        TakeEditorStyle(*FContext.Editor, *rvPreview);
    rv::TCustomRVData& data = rvPreview->Document().RVData();
    // The item is added before the spin edits read their values, so they start from the item's own
    // spacing. PreviewItem relies on this item staying at index 0.
    auto item =
        std::make_unique<TQZLink>(&data, FContext.Editor ? NewItemStyleNo(*FContext.Editor) : 0, QString());
    item->SetObjectType(otMathObject);
    item->SetObjectDisplay(odCustomDraw);
    item->VAlign = rv::rvvaBaseline;
    item->SetMathExpression(ExpressionOf(*memExpression));
    data.AddItem(std::move(item));
    // The equation is updated before Format lays the view out; each preview refresh below keeps
    // the same order.
    PreviewItem().mathForceUpdate();
    rvPreview->Format();
    seOuterHSpacing->SetValue(RVUnitsToPixels(PreviewItem().OuterHSpacing));
    seOuterVSpacing->SetValue(RVUnitsToPixels(PreviewItem().OuterVSpacing));

    connect(memExpression, &QPlainTextEdit::textChanged, this, [this] { ExpressionChanged(); });
    connect(cmbFont, &QComboBox::currentTextChanged, this, [this] { FormatChanged(); });
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, [this] { FormatChanged(); });
    cmbTextColor->SetOnColorChanged([this](QObject*) { FormatChanged(); });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        memExpression->clear();
        memExpression->setFocus();
    });
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(); });
    FormLoaded(this);
    // The minimum size is taken after all widgets are in the layout and FormLoaded has run, and
    // before RestoreFormPosition applies a saved place.
    setMinimumSize(sizeHint());
    RestoreFormPosition(this);
}

TfrmEquationEditor::~TfrmEquationEditor()
{
    SaveFormPosition(this);
    DisconnectFieldSignals();
}

TQZLink& TfrmEquationEditor::PreviewItem() const
{
    // Casts without checking. This is valid only while the constructor's TQZLink stays at index 0
    // of the preview.
    return static_cast<TQZLink&>(rvPreview->Document().RVData().GetItem(0));
}

void TfrmEquationEditor::showEvent(QShowEvent* AEvent)
{
    TQZObjectDialogForm::showEvent(AEvent);
    // The form is on screen before the galleries' work starts.
    if (!FGalleriesBuilt)
        QTimer::singleShot(0, this, [this] { BuildGalleries(); });
}

void TfrmEquationEditor::Init(const QString& AExpression)
{
    // FormatChanged runs once, after the flag is cleared, and writes the lists' current font, size
    // and colour into the preview. The memo change still refreshes the preview's expression,
    // because ExpressionChanged ignores the flag.
    FUpdatingUI = true;
    if (FContext.Editor)
        TakeEditorStyle(*FContext.Editor, *rvPreview);
    memExpression->setPlainText(AExpression);
    cbAlignment->setCurrentIndex(0);
    FUpdatingUI = false;
    FormatChanged();
}

void TfrmEquationEditor::Init(TQZLink& ALink, TQZRichView& AEditor)
{
    TakeEditorStyle(AEditor, *rvPreview);
    LoadItem(ALink);
    // LoadItem clears the flag at its own end, so the alignment is set under a flag of its own.
    FUpdatingUI = true;
    cbAlignment->setCurrentIndex(AlignmentIndex(ALink.VAlign));
    FUpdatingUI = false;
}

bool TfrmEquationEditor::SetItem(TQZRichView& AEditor)
{
    // Only a TQZLink counts. Any other current item, or none, returns false and leaves the form
    // unchanged.
    auto* link = dynamic_cast<TQZLink*>(AEditor.Document().RVEditor().GetTopLevelEditor().GetCurrentItem());
    if (!link)
        return false;
    TakeEditorStyle(AEditor, *rvPreview);
    LoadItem(*link);
    return true;
}

void TfrmEquationEditor::LoadItem(TQZLink& ALink)
{
    // Without the flag, each setCurrentText would rewrite the preview through FormatChanged with
    // half-loaded values. The flag holds that back until all controls are filled.
    FUpdatingUI = true;
    memExpression->setPlainText(MemoTextOf(ALink.mathExpression()));
    seOuterHSpacing->SetValue(RVUnitsToPixels(ALink.OuterHSpacing));
    seOuterVSpacing->SetValue(RVUnitsToPixels(ALink.OuterVSpacing));
    cmbFont->setCurrentText(ALink.mathFontName());
    // The item stores half points, so "24" shows as 12.
    cmbFontSize->setCurrentText(HalfPointsToSize(ALink.mathFontSize()));
    bool isNumber = false;
    // The colour is stored as a number in text; anything else shows as Automatic.
    const int color = ALink.mathTextColor().toInt(&isNumber);
    cmbTextColor->SetSelectedColor(isNumber ? rv::TColor(color) : rv::clNone);
    FUpdatingUI = false;
    // Spacing goes to the preview directly, because the spin edits have no change handler in this
    // form.
    ApplySpacing(PreviewItem());
    FormatChanged();
}

QString TfrmEquationEditor::SizeToHalfPoints(const QString& ASizeText)
{
    bool isNumber = false;
    // Tries the user's locale first, then the C locale, so "10.5" is read even where the decimal
    // mark is a comma. "10.5" gives "21"; "0", a negative size or text that is no number gives "".
    double points = QLocale().toDouble(ASizeText.trimmed(), &isNumber);
    if (!isNumber)
        points = QLocale::c().toDouble(ASizeText.trimmed(), &isNumber);
    if (!isNumber)
        return {};
    const qint64 halfPoints = delphi::Round(points * 2);
    return halfPoints > 0 ? QString::number(halfPoints) : QString();
}

QString TfrmEquationEditor::HalfPointsToSize(const QString& AHalfPoints)
{
    bool isNumber = false;
    const int halfPoints = AHalfPoints.trimmed().toInt(&isNumber);
    // Example: "24" gives "12"; "0" or "abc" gives "".
    return isNumber && halfPoints > 0 ? QString::number(halfPoints / 2) : QString();
}

void TfrmEquationEditor::ExpressionChanged()
{
    // Runs on every memo change and ignores FUpdatingUI, so the preview always follows the memo.
    TQZLink& item = PreviewItem();
    item.SetMathExpression(ExpressionOf(*memExpression));
    item.mathForceUpdate();
    item.UpdateDisplay();
    rvPreview->Format();
}

void TfrmEquationEditor::FormatChanged()
{
    if (FUpdatingUI)
        return;
    TQZLink& item = PreviewItem();
    // An empty font list falls back to kDefaultFont, and an empty size list to 20 half points. A
    // size that is no number still goes in as "".
    const QString font = cmbFont->currentText().isEmpty() ? kDefaultFont : cmbFont->currentText();
    const QString size = SizeToHalfPoints(cmbFontSize->currentText());
    const rv::TColor color = cmbTextColor->SelectedColor();
    item.SetMathFontName(font);
    item.SetMathFontSize(cmbFontSize->currentText().isEmpty() ? QString::number(kPreviewDefaultHalfPoints)
                                                              : size);
    // The preview gets colour 0 for Automatic. ApplyValues, by contrast, writes no colour for
    // Automatic.
    item.SetMathTextColor(QString::number(IsAutomatic(color) ? 0 : int(color)));
    // The check equation is kept on the same font name as the preview.
    FEquation->Properties().SetFontname(font);
    item.mathForceUpdate();
    item.UpdateDisplay();
    rvPreview->Format();
}

void TfrmEquationEditor::ApplySpacing(TQZLink& ALink) const
{
    // An indeterminate spin edit leaves that spacing of the item as it was. Values are converted
    // from pixels to the item's units.
    if (!seOuterHSpacing->Indeterminate())
        ALink.OuterHSpacing = PixelsToRVUnits(seOuterHSpacing->Value());
    if (!seOuterVSpacing->Indeterminate())
        ALink.OuterVSpacing = PixelsToRVUnits(seOuterVSpacing->Value());
    ALink.UpdateDisplay();
}

void TfrmEquationEditor::ApplyValues(TQZLink& ALink) const
{
    // Writes the settings that GetNewItem and ApplyToItem share; font name, alignment and spacing
    // are left to them.
    ALink.SetObjectType(otMathObject);
    ALink.SetObjectDisplay(odCustomDraw);
    ALink.SetMathExpression(ExpressionOf(*memExpression));
    const rv::TColor color = cmbTextColor->SelectedColor();
    // Automatic writes no colour, leaving the item's colour as it stands.
    if (!IsAutomatic(color))
        ALink.SetMathTextColor(QString::number(int(color)));
    // The size is written even when it is "", which happens for an empty or unreadable size list.
    ALink.SetMathFontSize(SizeToHalfPoints(cmbFontSize->currentText()));
}

std::unique_ptr<rv::TCustomRVItemInfo> TfrmEquationEditor::GetNewItem(TQZRichView& AEditor)
{
    // A new item takes the style of the editor's current item and always the baseline alignment;
    // the alignment list is not read here.
    auto item = std::make_unique<TQZLink>(&AEditor.Document().RVData(), NewItemStyleNo(AEditor), QString());
    item->VAlign = rv::rvvaBaseline;
    ApplyValues(*item);
    // Unlike ApplyToItem, this writes the font name even when the list is empty.
    item->SetMathFontName(cmbFont->currentText());
    ApplySpacing(*item);
    item->mathForceUpdate();
    return item;
}

void TfrmEquationEditor::ApplyToItem(TQZLink& ALink)
{
    // The display mode is no setting of this form; it stays with the equation.
    const QString displayInline = ALink.mathDisplayInline();
    // Clear empties the item's Data. That is why the display mode is read beforehand and written
    // back afterwards.
    ALink.Data.Clear();
    ApplyValues(ALink);
    if (!displayInline.isEmpty())
        ALink.SetMathDisplayInline(displayInline);
    if (!cmbFont->currentText().trimmed().isEmpty())
        ALink.SetMathFontName(cmbFont->currentText());
    // The index is clamped, so no selection (-1) gives the baseline entry.
    ALink.VAlign = kAlignments[qBound(0, cbAlignment->currentIndex(), int(std::size(kAlignments)) - 1)];
    ApplySpacing(ALink);
    ALink.mathForceUpdate();
    ALink.UpdateDisplay();
}
