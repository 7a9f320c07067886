/*
 * Edits a QR code link object: the code data, dot size, margin, colour and alignment. Every change
 * of these controls redraws the preview by encoding the data with TQRCode; data it cannot encode
 * clears the preview and disables OK. Init loads from an existing code or from the selected text,
 * and ApplyToLink writes the link back; line breaks in the memo are stored as tabs in the link's
 * CODE value. IsUpdating is set during Init so the preview is built once, after all controls are
 * loaded.
 */
#include "editor/dialogs/uInsertBarcode.h"

#include "controls/FormLoaded.h"
#include "controls/TBRKColorButton.h"
#include "controls/TBRKSpinEdit.h"
#include "core/QZHooks.h"
#include "editor/dialogs/QZDialogControls.h"
#include "formats/QRCode.h"
#include "richtext/model/RVColor.h"
#include "richtext/model/RVRectItem.h"
#include "shell/QZFormHelpers.h"
#include "topic/QZLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kBarcodeHelpContext = -11168;
constexpr int kDefaultDotSize = 4;
constexpr int kDefaultStoredMargin = 10;

TBRKSpinEdit* NewSpinEdit(QWidget* AParent, const QString& AName, int AMin, int AMax, const QString& AHint)
{
    auto* edit = NewDialogSpinEdit(AParent, AName, AMin, AMax);
    // Every spin starts at the default dot size, the margin too; a new code keeps that, while an
    // existing code without a MARGIN value gets kDefaultStoredMargin.
    edit->SetValue(kDefaultDotSize);
    edit->setToolTip(AHint);
    return edit;
}

} // namespace

TFrmInsertBarcode::TFrmInsertBarcode(const TQZObjectDialogContext&, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertBarcode"), QStringLiteral("Insert QR Code"),
                          kBarcodeHelpContext, AParent)
{
    auto* layout = new QVBoxLayout(this);
    auto* dataLabel = new QLabel(QStringLiteral("Code Data:"), this);
    MeData = new QPlainTextEdit(this);
    MeData->setObjectName(QStringLiteral("MeData"));
    MeData->setToolTip(
        QStringLiteral("Enter the barcode data here (just one string, no returns). You can use "
                       "variables in this field."));
    MeData->setMaximumHeight(80);
    dataLabel->setBuddy(MeData);
    layout->addWidget(dataLabel);
    layout->addWidget(MeData);

    auto* settings = new QFormLayout;
    EdSize = NewSpinEdit(this, QStringLiteral("EdSize"), 2, 50,
                         QStringLiteral("Defines the size of a barcode dot in screen pixels"));
    EdMargin =
        NewSpinEdit(this, QStringLiteral("EdMargin"), 0, 50, QStringLiteral("White space around barcode"));
    BtnColor = new TBRKColorButton(this);
    BtnColor->setObjectName(QStringLiteral("BtnColor"));
    BtnColor->setToolTip(QStringLiteral("Barcode color"));
    BtnColor->SetDropDownCaption(QStringLiteral("Code Color"));
    BtnColor->SetCaptionAutoColor(QStringLiteral("Transparent"));
    BtnColor->SetCaptionOtherColor(QStringLiteral("Other Colors..."));
    BtnColor->SetSelectedColor(rv::clBlack);
    BtnColor->SetGlyphType(gtNone);
    BtnColor->setMinimumSize(ScaleSizeToScreen(56), ScaleSizeToScreen(24));
    cbAlignment = new QComboBox(this);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    cbAlignment->addItems(
        {QStringLiteral("With text"), QStringLiteral("Left of text"), QStringLiteral("Right of text")});
    settings->addRow(QStringLiteral("Dot Size:"), EdSize);
    settings->addRow(QStringLiteral("Margin:"), EdMargin);
    settings->addRow(QStringLiteral("Color:"), BtnColor);
    settings->addRow(QStringLiteral("&Alignment:"), cbAlignment);
    layout->addLayout(settings);

    PreviewBox = new QScrollArea(this);
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    BarcodeImage = new QLabel;
    BarcodeImage->setObjectName(QStringLiteral("BarcodeImage"));
    BarcodeImage->setAlignment(Qt::AlignCenter);
    PreviewBox->setWidget(BarcodeImage);
    PreviewBox->setWidgetResizable(true);
    PreviewBox->setMinimumSize(220, 220);
    layout->addWidget(PreviewBox, 1);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();

    connect(MeData, &QPlainTextEdit::textChanged, this, [this] { UpdatePreview(); });
    EdSize->SetOnChanged([this](QObject*) { UpdatePreview(); });
    EdMargin->SetOnChanged([this](QObject*) { UpdatePreview(); });
    connect(EdSize, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(EdMargin, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    BtnColor->SetOnColorChanged([this](QObject*) { ColorChanged(); });
    FormLoaded(this);
    setMinimumSize(sizeHint());
}

void TFrmInsertBarcode::Init(TQZLink& ALink, const QString& AText, bool AReadOnly)
{
    SetReadOnly(AReadOnly);
    IsUpdating = true;
    if (ALink.ObjectType() == otBarcode) {
        QString data = ALink.DataValue(QStringLiteral("CODE"));
        // Stored tabs come back as memo lines, so "A\tB" shows as two lines.
        MeData->setPlainText(data.replace(QLatin1Char('\t'), QLatin1Char('\n')));
        EdSize->SetValue(LinkDataNumber(ALink, QStringLiteral("SIZE"), kDefaultDotSize));
        EdMargin->SetValue(LinkDataNumber(ALink, QStringLiteral("MARGIN"), kDefaultStoredMargin));
        BtnColor->SetSelectedColor(LinkDataNumber(ALink, QStringLiteral("COLOR"), rv::clBlack));
        // Left and right map to combo items 1 and 2; any other alignment shows as "With text".
        cbAlignment->setCurrentIndex(ALink.VAlign == rv::rvvaLeft    ? 1
                                     : ALink.VAlign == rv::rvvaRight ? 2
                                                                     : 0);
    } else {
        QString data = AText;
        // Selected text becomes one line: CR LF turns into tabs and trimming drops those at the
        // ends, so "AB\r\nCD\r\n" gives "AB\tCD".
        MeData->setPlainText(data.replace(QStringLiteral("\r\n"), QStringLiteral("\t")).trimmed());
        cbAlignment->setCurrentIndex(0);
    }
    // Replaces a loaded transparent or white colour; its own preview call is skipped under
    // IsUpdating, and the single preview after the guard is cleared covers it.
    ColorChanged();
    IsUpdating = false;
    UpdatePreview();
}

void TFrmInsertBarcode::ColorChanged()
{
    // No colour or white would make the code invisible on the page.
    const rv::TColor color = BtnColor->SelectedColor();
    if (color == rv::clNone || color == rv::clWhite)
        BtnColor->SetSelectedColor(rv::clBlack);
    UpdatePreview();
}

void TFrmInsertBarcode::UpdatePreview()
{
    if (IsUpdating)
        return;
    TQRCode code;
    code.encoding = qrAUTO;
    code.code = MeData->toPlainText();
    code.processTilde = true;
    code.preferredVersion = 1;
    code.fnc1Mode = qrNO;
    code.correctionLevel = LEVEL_L;
    // Dot size and margin are scaled to the screen only for the preview; the link keeps the
    // unscaled spin values.
    code.moduleWidth = ScaleSizeToScreen(EdSize->Value());
    code.marginPixels = ScaleSizeToScreen(EdMargin->Value());
    code.applicationIndicator = -1;
    code.structuredAppend = false;
    code.structuredAppendIndex = 1;
    code.structuredAppendCounter = 1;
    code.autoConfigurate = true;
    code.barColor = int(BtnColor->SelectedColor());
    // An encoding failure arrives as an exception from GetBitmap; OK stays disabled until data
    // that encodes is entered, since each successful preview enables it again.
    try {
        BarcodeImage->setPixmap(QPixmap::fromImage(code.GetBitmap()));
        SetOKEnabled(true);
    } catch (const std::exception&) {
        BarcodeImage->clear();
        SetOKEnabled(false);
        DoShowMessage(this, QZKindError, QStringLiteral("Too much or invalid data for the QR code!"));
    }
}

void TFrmInsertBarcode::ApplyToLink(TQZLink& ALink)
{
    ALink.SetObjectType(otBarcode);
    ALink.SetObjectDisplay(odCustomDraw);
    // Earlier data values are cleared, so the link holds only the four values written here.
    ALink.Data.Clear();
    QString data = MeData->toPlainText();
    // CR LF is replaced before a lone LF so that it becomes one tab rather than a CR plus a tab:
    // "A\r\nB\nC" is stored as "A\tB\tC".
    data.replace(QStringLiteral("\r\n"), QStringLiteral("\t")).replace(QLatin1Char('\n'), QLatin1Char('\t'));
    ALink.SetDataValue(QStringLiteral("CODE"), data);
    ALink.SetDataValue(QStringLiteral("SIZE"), QString::number(EdSize->Value()));
    ALink.SetDataValue(QStringLiteral("MARGIN"), QString::number(EdMargin->Value()));
    ALink.SetDataValue(QStringLiteral("COLOR"), QString::number(int(BtnColor->SelectedColor())));
    static const rv::TRVVAlign kPlaces[] = {rv::rvvaBaseline, rv::rvvaLeft, rv::rvvaRight};
    // Clamped so that no selection (index -1) stores baseline, the "With text" choice.
    ALink.VAlign = kPlaces[qBound(0, cbAlignment->currentIndex(), 2)];
}
