/*
 * The screenshot page of the Insert Toggle dialog: it builds and wires the picture controls, fills
 * them from a picture or toggle link or from the last-used settings, and writes them back into a
 * link as a picture toggle. Three check boxes decide whether the collapsed state has its own
 * picture, tooltip and caption; while one is unchecked, SyncThumbnailOptions disables the
 * collapsed field and copies the expanded value into it. The thumbnail size edit keeps its
 * starting value in a dynamic property so the value can be restored. Captions are edited as lines
 * but stored with tabs in data values and with CR LF in the link text.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Rounding.h"
#include "editor/dialogs/QZDialogControls.h"
#include "editor/dialogs/QZPictureFigureID.h"
#include "editor/dialogs/UInsertToggle.h"
#include "editor/dialogs/UOpenPicture.h"
#include "editor/dialogs/uEditPadding.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleValues.h"
#include "shell/QZCaptionNumbering.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZUserRegSettings.h"
#include "topic/QZLink.h"
#include "topic/QZRVUnits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The kind passed to SetCaptionNumbering, HasCaptionCounter and GetCaptionNumberPrefix for this
// page's captions.
constexpr int kToggleFigureKind = 1;
// Thumbnail size used when the page is built and when ResetPicturePage runs.
constexpr double kToggleDefaultZoom = 25;
// The thumbnail size the dialog started with, times 100, for the collapsed-picture switch.
const char kToggleZoomTag[] = "ToggleZoomTag";

// Turns stored caption text into memo lines; both stored forms load the same way, e.g. "A\tB" and
// "A\r\nB" both become two lines "A" and "B".
QString ToggleMemoText(QString AText)
{
    return AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\t'), QLatin1Char('\n'));
}

// The form written to the CAPTION_* data values: "A" and "B" on two lines become "A\tB";
// ToggleMemoText reverses it.
QString ToggleCaptionTabs(const QPlainTextEdit* AMemo)
{
    return AMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\t'));
}

// The CR LF form used for the link text, the remembered settings and the caption numbering calls.
QString ToggleCaptionLines(const QPlainTextEdit* AMemo)
{
    return AMemo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The start value is kept as an int times 100 so two decimals survive: 12.5 is stored as 1250 and
// read back by SyncThumbnailOptions as 1250 / 100.0 = 12.5.
void SetToggleZoom(TBRKSpinEdit* AEdit, double AZoom, bool AKeepAsStart)
{
    AEdit->SetValueExt(AZoom);
    if (AKeepAsStart)
        AEdit->setProperty(kToggleZoomTag, int(delphi::Round(AZoom * 100)));
}

} // namespace

// Builds the picture page: a form of expanded-state fields above a group of collapsed-state
// overrides, each override a check box in column 0 and its field in column 1.
QWidget* TFrmInsertToggle::CreatePicturePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabScreenshot"));
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Both picture fields use this, so each ellipsis button opens the chooser for its own edit.
    const auto pictureEdit = [this, page](const QString& AName) {
        auto* edit = new TElipsisEdit(page);
        edit->setObjectName(AName);
        edit->SetOnElipsisClick([this, edit](QObject*) { ChoosePictureFile(edit); });
        return edit;
    };

    EdPicFileExpanded = pictureEdit(QStringLiteral("EdPicFileExpanded"));
    form->addRow(QStringLiteral("&Picture file:"), EdPicFileExpanded);

    auto* zoomRow = new QHBoxLayout;
    EdPicZoomCollapsed = new TBRKSpinEdit(page);
    EdPicZoomCollapsed->setObjectName(QStringLiteral("EdPicZoomCollapsed"));
    // Two decimals and a width fitted to "500.00" let the widest allowed value show in full.
    EdPicZoomCollapsed->SetMin(5);
    EdPicZoomCollapsed->SetMax(500);
    EdPicZoomCollapsed->SetDecimals(2);
    EdPicZoomCollapsed->SetIncrement(500);
    EdPicZoomCollapsed->FitWidthTo(QStringLiteral("500.00"));
    // Stored as the start value so unchecking the collapsed picture goes back to 25.
    SetToggleZoom(EdPicZoomCollapsed, kToggleDefaultZoom, true);
    rbPicZoom = new QRadioButton(QStringLiteral("% of picture size"), page);
    rbPicZoom->setObjectName(QStringLiteral("rbPicZoom"));
    rbPicFlexWidth = new QRadioButton(QStringLiteral("% of document width"), page);
    rbPicFlexWidth->setObjectName(QStringLiteral("rbPicFlexWidth"));
    // The group makes the two choices exclusive; ApplyPicture reads the spin value as a percent of
    // the picture or, with rbPicFlexWidth, of the document width.
    auto* zoomKinds = new QButtonGroup(page);
    zoomKinds->addButton(rbPicZoom);
    zoomKinds->addButton(rbPicFlexWidth);
    rbPicZoom->setChecked(true);
    zoomRow->addWidget(EdPicZoomCollapsed);
    zoomRow->addWidget(rbPicZoom);
    zoomRow->addWidget(rbPicFlexWidth);
    zoomRow->addStretch(1);
    auto* zoomLabel = new QLabel(QStringLiteral("Thumbnail &size:"), page);
    zoomLabel->setBuddy(EdPicZoomCollapsed);
    form->addRow(zoomLabel, zoomRow);

    cbImageStyleClass = new QComboBox(page);
    cbImageStyleClass->setObjectName(QStringLiteral("cbImageStyleClass"));
    cbImageStyleClass->setEditable(true);
    cbImageStyleClass->setMaxVisibleItems(20);
    form->addRow(QStringLiteral("Image St&yle:"), cbImageStyleClass);
    cbAlignment = new QComboBox(page);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    cbAlignment->addItems(
        {QStringLiteral("With text"), QStringLiteral("Left of text"), QStringLiteral("Right of text")});
    form->addRow(QStringLiteral("&Alignment:"), cbAlignment);
    edPadding = new TElipsisEdit(page);
    edPadding->setObjectName(QStringLiteral("edPadding"));
    edPadding->SetOnElipsisClick([this](QObject*) { TFrmEditPadding::CreateAndShow(edPadding); });
    form->addRow(QStringLiteral("&Margins:"), edPadding);
    EdPicTitleExpanded = new QLineEdit(page);
    EdPicTitleExpanded->setObjectName(QStringLiteral("EdPicTitleExpanded"));
    form->addRow(QStringLiteral("&Tooltip:"), EdPicTitleExpanded);
    MePicCaptionExpanded = new QPlainTextEdit(page);
    MePicCaptionExpanded->setObjectName(QStringLiteral("MePicCaptionExpanded"));
    MePicCaptionExpanded->setTabChangesFocus(true);
    // Two text lines plus 12 pixels of frame; the collapsed caption memo gets the same height.
    MePicCaptionExpanded->setFixedHeight(MePicCaptionExpanded->fontMetrics().lineSpacing() * 2 + 12);
    form->addRow(QStringLiteral("&Caption:"), MePicCaptionExpanded);
    cbAddToFigures = new QCheckBox(QStringLiteral("Add to Table of &Figures"), page);
    cbAddToFigures->setObjectName(QStringLiteral("cbAddToFigures"));
    // An empty label puts the check box in the field column under the caption.
    form->addRow(QString(), cbAddToFigures);

    auto* collapsed = new QGroupBox(QStringLiteral("When collapsed, use different settings..."), page);
    collapsed->setObjectName(QStringLiteral("gbCollapsed"));
    auto* grid = new QGridLayout(collapsed);
    cbPicFileCollapsed = new QCheckBox(QStringLiteral("&Picture:"), collapsed);
    cbPicFileCollapsed->setObjectName(QStringLiteral("cbPicFileCollapsed"));
    EdPicFileCollapsed = pictureEdit(QStringLiteral("EdPicFileCollapsed"));
    cbPicTitleCollapsed = new QCheckBox(QStringLiteral("T&ooltip:"), collapsed);
    cbPicTitleCollapsed->setObjectName(QStringLiteral("cbPicTitleCollapsed"));
    EdPicTitleCollapsed = new QLineEdit(collapsed);
    EdPicTitleCollapsed->setObjectName(QStringLiteral("EdPicTitleCollapsed"));
    cbPicCaptionCollapsed = new QCheckBox(QStringLiteral("Ca&ption:"), collapsed);
    cbPicCaptionCollapsed->setObjectName(QStringLiteral("cbPicCaptionCollapsed"));
    MePicCaptionCollapsed = new QPlainTextEdit(collapsed);
    MePicCaptionCollapsed->setObjectName(QStringLiteral("MePicCaptionCollapsed"));
    MePicCaptionCollapsed->setTabChangesFocus(true);
    MePicCaptionCollapsed->setFixedHeight(MePicCaptionCollapsed->fontMetrics().lineSpacing() * 2 + 12);
    grid->addWidget(cbPicFileCollapsed, 0, 0);
    grid->addWidget(EdPicFileCollapsed, 0, 1);
    grid->addWidget(cbPicTitleCollapsed, 1, 0);
    grid->addWidget(EdPicTitleCollapsed, 1, 1);
    grid->addWidget(cbPicCaptionCollapsed, 2, 0, Qt::AlignTop);
    grid->addWidget(MePicCaptionCollapsed, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(collapsed);
    layout->addStretch(1);
    return page;
}

// Each override box re-syncs its own field and re-validates when toggled. Edits to the expanded
// picture, tooltip and caption re-sync the matching collapsed field, so an unchecked collapsed
// field follows the expanded one as the user types. Syncing is skipped while IsUpdating is set;
// validation is not.
void TFrmInsertToggle::ConnectPicturePage()
{
    for (QCheckBox* box : {cbPicFileCollapsed, cbPicTitleCollapsed, cbPicCaptionCollapsed}) {
        connect(box, &QCheckBox::toggled, this, [this, box] {
            if (!IsUpdating)
                SyncThumbnailOptions(box);
            CheckOK(box);
        });
    }
    connect(EdPicFileExpanded, &QLineEdit::textChanged, this, [this] {
        if (!IsUpdating)
            SyncThumbnailOptions(cbPicFileCollapsed);
        // With a field as sender, CheckOK only validates and colours; only BtnOK can close.
        CheckOK(EdPicFileExpanded);
    });
    connect(EdPicFileCollapsed, &QLineEdit::textChanged, this, [this] { CheckOK(EdPicFileCollapsed); });
    connect(EdPicTitleExpanded, &QLineEdit::textChanged, this, [this] {
        if (!IsUpdating)
            SyncThumbnailOptions(cbPicTitleCollapsed);
    });
    connect(MePicCaptionExpanded, &QPlainTextEdit::textChanged, this, [this] {
        if (!IsUpdating)
            SyncThumbnailOptions(cbPicCaptionCollapsed);
    });
    connect(cbAddToFigures, &QCheckBox::toggled, this, [this] { cbAddToFiguresClick(); });
    connect(cbImageStyleClass, &QComboBox::currentTextChanged, this, [this] { cbImageStyleClassChange(); });
}

// Index 0 is "With text", 1 "Left of text", 2 "Right of text"; InitPicture and ApplyPicture map
// VAlign to and from these indexes.
int TFrmInsertToggle::ImageAlignment() const
{
    return cbAlignment->currentIndex();
}

void TFrmInsertToggle::SetImageAlignment(int AValue)
{
    SelectObjectAlignment(*cbAlignment, AValue);
}

TQZRect TFrmInsertToggle::ImagePadding() const
{
    return PaddingFieldValue(*edPadding);
}

void TFrmInsertToggle::SetImagePadding(const TQZRect& AValue)
{
    edPadding->setText(PaddingFieldText(AValue));
}

QString TFrmInsertToggle::ImageStyleClass() const
{
    return cbImageStyleClass->currentText();
}

void TFrmInsertToggle::SetImageStyleClass(const QString& AValue)
{
    // setEditText shows a class even when it is not in the list.
    cbImageStyleClass->setEditText(AValue);
}

void TFrmInsertToggle::SetImageStyles(const QStringList& AStyles)
{
    FillStyleClassCombo(*cbImageStyleClass, AStyles);
}

void TFrmInsertToggle::cbImageStyleClassChange()
{
    MarkUnlistedStyleClass(*cbImageStyleClass);
}

// Defaults for the page: with text, zero margins, class "Default", 25 % of picture size, with 25
// kept as the start value.
void TFrmInsertToggle::ResetPicturePage()
{
    SetImageAlignment(0);
    SetImagePadding(TQZRect());
    SetImageStyleClass(QStringLiteral("Default"));
    SetToggleZoom(EdPicZoomCollapsed, kToggleDefaultZoom, true);
    rbPicZoom->setChecked(true);
}

// Fills a new picture toggle from the remembered settings; the picture file is left as it is and
// "Add to Table of Figures" always starts unchecked. The collapsed tooltip comes from
// TitleCollapsed, which the text toggle shares.
void TFrmInsertToggle::InitNewPicture()
{
    const TQZLastToggleSettings& last = LastToggleSettings();
    rbPic->setChecked(true);
    SetToggleZoom(EdPicZoomCollapsed, last.PicZoom, true);
    // Both radio buttons are set explicitly so the pair matches the remembered value.
    rbPicFlexWidth->setChecked(last.PicFlexWidth);
    rbPicZoom->setChecked(!last.PicFlexWidth);
    edPadding->setText(last.PicPadding);
    EdPicTitleCollapsed->setText(last.TitleCollapsed);
    EdPicTitleExpanded->setText(last.PicTitleExpanded);
    MePicCaptionCollapsed->setPlainText(ToggleMemoText(last.PicCaptionCollapsed));
    MePicCaptionExpanded->setPlainText(ToggleMemoText(last.PicCaptionExpanded));
    cbAddToFigures->setChecked(false);
}

// Loads an existing link; the text type is disabled because this link can only become a picture
// toggle.
void TFrmInsertToggle::InitPicture(const TQZLink& ALink)
{
    rbPic->setChecked(true);
    rbText->setEnabled(false);
    // A positive FlexWidth wins: FlexWidth 50 shows 50 with "% of document width"; FlexWidth 0
    // shows PictureZoom with "% of picture size".
    const double zoom = ALink.FlexWidth > 0 ? ALink.FlexWidth : ALink.PictureZoom;
    SetToggleZoom(EdPicZoomCollapsed, zoom, true);
    rbPicZoom->setChecked(ALink.FlexWidth == 0);
    rbPicFlexWidth->setChecked(ALink.FlexWidth > 0);
    SetImageAlignment(ALink.VAlign == rv::rvvaLeft ? 1 : ALink.VAlign == rv::rvvaRight ? 2 : 0);
    // The link holds margins in RV units; the field shows pixels, and ApplyPicture converts back.
    const QMargins padding = ALink.Padding();
    SetImagePadding({RVUnitsToPixels(padding.left()), RVUnitsToPixels(padding.top()),
                     RVUnitsToPixels(padding.right()), RVUnitsToPixels(padding.bottom())});
    SetImageStyleClass(ALink.ImageStyleClass);
    // Only the exact value "1" counts as included.
    const bool inFigures = ALink.DataValue(QStringLiteral("FigureListInclude")) == u"1";
    // A plain picture has one state, so the collapsed fields copy the expanded ones and every
    // override starts unchecked; other object types leave the fields unchanged.
    if (ALink.ObjectType() == otPicture) {
        EdPicFileExpanded->setText(LookUpFile(ALink.PictureFile(QStringLiteral("PIC"))));
        EdPicTitleExpanded->setText(ALink.Title());
        MePicCaptionExpanded->setPlainText(ToggleMemoText(ALink.Text));
        cbAddToFigures->setChecked(inFigures);
        EdPicFileCollapsed->setText(EdPicFileExpanded->text());
        EdPicTitleCollapsed->setText(EdPicTitleExpanded->text());
        MePicCaptionCollapsed->setPlainText(MePicCaptionExpanded->toPlainText());
        cbPrintExpanded->setChecked(true);
    } else if (ALink.ObjectType() == otToggle) {
        EdPicFileExpanded->setText(LookUpFile(ALink.PictureFile(QStringLiteral("PIC_EXPANDED"))));
        EdPicTitleExpanded->setText(ALink.DataValue(QStringLiteral("TITLE_EXPANDED")));
        MePicCaptionExpanded->setPlainText(
            ToggleMemoText(ALink.DataValue(QStringLiteral("CAPTION_EXPANDED"))));
        cbAddToFigures->setChecked(inFigures);
        EdPicFileCollapsed->setText(LookUpFile(ALink.PictureFile(QStringLiteral("PIC_COLLAPSED"))));
        EdPicTitleCollapsed->setText(ALink.DataValue(QStringLiteral("TITLE_COLLAPSED")));
        MePicCaptionCollapsed->setPlainText(
            ToggleMemoText(ALink.DataValue(QStringLiteral("CAPTION_COLLAPSED"))));
    }
    // An override is checked only when its collapsed value differs; picture names compare without
    // regard to case, so "A.png" and "a.PNG" count as the same.
    cbPicFileCollapsed->setChecked(
        EdPicFileCollapsed->text().compare(EdPicFileExpanded->text(), Qt::CaseInsensitive) != 0);
    cbPicTitleCollapsed->setChecked(EdPicTitleCollapsed->text() != EdPicTitleExpanded->text());
    cbPicCaptionCollapsed->setChecked(MePicCaptionCollapsed->toPlainText() !=
                                      MePicCaptionExpanded->toPlainText());
    // toggled fires only on a real change, so each box is synced explicitly to set the enabled
    // states and the size even when a box keeps its state.
    for (QObject* box : {cbPicFileCollapsed, cbPicTitleCollapsed, cbPicCaptionCollapsed})
        SyncThumbnailOptions(box);
}

// A collapsed picture of its own fixes the thumbnail size at 100 and disables it; unchecking
// restores the start value, e.g. start 25 gives 100, then 25 again. Changes made to the size since
// the start are not kept across this switch.
void TFrmInsertToggle::SyncThumbnailOptions(QObject* ASender)
{
    if (ASender == cbPicFileCollapsed) {
        const bool own = cbPicFileCollapsed->isChecked();
        EnableControlTree(EdPicFileCollapsed, own);
        EnableControlTree(EdPicZoomCollapsed, !own);
        if (own) {
            SetToggleZoom(EdPicZoomCollapsed, 100, false);
        } else {
            SetToggleZoom(EdPicZoomCollapsed, EdPicZoomCollapsed->property(kToggleZoomTag).toInt() / 100.0,
                          false);
            // While unchecked, the collapsed picture follows the expanded one.
            EdPicFileCollapsed->setText(EdPicFileExpanded->text());
        }
    } else if (ASender == cbPicTitleCollapsed) {
        EnableControlTree(EdPicTitleCollapsed, cbPicTitleCollapsed->isChecked());
        if (!cbPicTitleCollapsed->isChecked())
            EdPicTitleCollapsed->setText(EdPicTitleExpanded->text());
    } else if (ASender == cbPicCaptionCollapsed) {
        EnableControlTree(MePicCaptionCollapsed, cbPicCaptionCollapsed->isChecked());
        if (!cbPicCaptionCollapsed->isChecked())
            MePicCaptionCollapsed->setPlainText(MePicCaptionExpanded->toPlainText());
    }
}

// Adds or removes caption numbering on the expanded caption; the caption goes through CR LF form
// for the numbering call and back to memo lines.
void TFrmInsertToggle::cbAddToFiguresClick()
{
    if (IsUpdating)
        return;
    const bool add = cbAddToFigures->isChecked();
    const QString caption = ToggleCaptionLines(MePicCaptionExpanded);
    MePicCaptionExpanded->setPlainText(ToggleMemoText(SetCaptionNumbering(caption, add, kToggleFigureKind)));
    // The generated ID must not be one the topic uses already.
    if (add && EdID->text().isEmpty())
        EdID->setText(NewPictureFigureID(ExtractFileNameEx(EdPicFileExpanded->text()), TakenIDs()));
}

// Opens the picture chooser at the field's current file and folder, with the project's search path
// as default folders when a data layer exists. Only a result of 1 writes the chosen name back;
// anything else leaves the field unchanged.
void TFrmInsertToggle::ChoosePictureFile(QLineEdit* AEdit)
{
    TFrmOpenPicture chooser(FContext);
    if (FDAL) {
        QStringList folders;
        const TQZStringList& searchPath = FDAL->Project().SearchPath();
        for (int index = 0; index < searchPath.Count(); ++index)
            folders << searchPath.Strings(index);
        chooser.SetDefaultFolders(FDAL->ProjectName(), folders);
    }
    chooser.EnableProperties(false);
    chooser.SetFilename(AEdit->text());
    chooser.SetInitialDir(ExtractFilePathEx(AEdit->text()));
    if (chooser.Execute() == 1)
        AEdit->setText(chooser.FileName());
}

// Always writes a picture toggle with picture display, so a plain picture opened here is
// converted.
void TFrmInsertToggle::ApplyPicture(TQZLink& ALink)
{
    ALink.SetObjectType(otToggle);
    ALink.SetObjectDisplay(odPicture);
    ALink.CheckPictureNeeded();
    // FlexWidth is cleared first; in flex-width mode the rounded percent goes to the FLEXWIDTH
    // data value and PictureZoom is set to 1, e.g. 33.4 stores "33".
    ALink.FlexWidth = 0;
    const double zoom = EdPicZoomCollapsed->ValueExt();
    if (rbPicFlexWidth->isChecked()) {
        ALink.SetDataValue(QStringLiteral("FLEXWIDTH"), QString::number(delphi::Round(zoom)));
        ALink.PictureZoom = 1;
    } else {
        ALink.PictureZoom = zoom;
    }
    ALink.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("Picture"));
    const TQZRect padding = ImagePadding();
    ALink.SetPadding(QMargins(PixelsToRVUnits(padding.Left), PixelsToRVUnits(padding.Top),
                              PixelsToRVUnits(padding.Right), PixelsToRVUnits(padding.Bottom)));
    ALink.ImageStyleClass = ImageStyleClass();
    const int alignment = ImageAlignment();
    ALink.VAlign = alignment == 1 ? rv::rvvaLeft : alignment == 2 ? rv::rvvaRight : rv::rvvaBaseline;
    // Only file names, without folders, are stored.
    ALink.SetPictureFile(QStringLiteral("PIC_COLLAPSED"), ExtractFileNameEx(EdPicFileCollapsed->text()));
    ALink.SetPictureFile(QStringLiteral("PIC_EXPANDED"), ExtractFileNameEx(EdPicFileExpanded->text()));
    ALink.SetDataValue(QStringLiteral("TITLE_COLLAPSED"), EdPicTitleCollapsed->text());
    ALink.SetDataValue(QStringLiteral("TITLE_EXPANDED"), EdPicTitleExpanded->text());
    ALink.SetDataValue(QStringLiteral("CAPTION_COLLAPSED"), ToggleCaptionTabs(MePicCaptionCollapsed));
    ALink.SetDataValue(QStringLiteral("CAPTION_EXPANDED"), ToggleCaptionTabs(MePicCaptionExpanded));
    // The link text carries the collapsed caption in CR LF form.
    ALink.Text = ToggleCaptionLines(MePicCaptionCollapsed);
    ALink.SetDataValue(QStringLiteral("figurelistinclude"),
                       cbAddToFigures->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString expanded = ToggleCaptionLines(MePicCaptionExpanded);
    // When the expanded caption has a figure counter, its number prefix is kept in the user
    // settings, if these exist.
    if (UserSettings && HasCaptionCounter(expanded, kToggleFigureKind))
        UserSettings->LastFigureLabel = GetCaptionNumberPrefix(expanded, kToggleFigureKind);
}

// Stores this toggle's values for the next new toggle; captions are kept in CR LF form, which
// InitNewPicture turns back into lines. The size stored is the current one, so it is 100 when the
// collapsed picture was its own.
void TFrmInsertToggle::RememberPicture()
{
    TQZLastToggleSettings& last = LastToggleSettings();
    last.PicZoom = EdPicZoomCollapsed->ValueExt();
    last.PicFlexWidth = rbPicFlexWidth->isChecked();
    last.PicPadding = edPadding->text();
    last.TitleCollapsed = EdPicTitleCollapsed->text();
    last.PicTitleExpanded = EdPicTitleExpanded->text();
    last.PicCaptionCollapsed = ToggleCaptionLines(MePicCaptionCollapsed);
    last.PicCaptionExpanded = ToggleCaptionLines(MePicCaptionExpanded);
}

QString TFrmInsertToggle::PicFileExpanded() const
{
    return EdPicFileExpanded->text();
}

void TFrmInsertToggle::SetPicFileExpanded(const QString& AFile)
{
    EdPicFileExpanded->setText(AFile);
}

QString TFrmInsertToggle::PicFileCollapsed() const
{
    return EdPicFileCollapsed->text();
}

void TFrmInsertToggle::SetPicFileCollapsed(const QString& AFile)
{
    EdPicFileCollapsed->setText(AFile);
}

// Follows the collapsed-picture check box through SyncThumbnailOptions; isEnabled is also false
// while a parent widget is disabled.
bool TFrmInsertToggle::PicFileCollapsedEnabled() const
{
    return EdPicFileCollapsed->isEnabled();
}
