/*
 * Builds the "Open Image" chooser: a preview panel and a properties panel are placed on one
 * extension widget that the file dialog shows below its file list, and the dialog's show,
 * selection and filter events are routed back into this form. Init fills the controls and the
 * hotspot list from the caller's values, applies read-only mode and then previews the starting
 * file. Execute runs the file dialog and answers 1 only for OK on an editable dialog. In that
 * case, if the properties panel is enabled, it also stores the chosen settings in
 * LastPictureSettings for the next picture.
 */
#include "editor/dialogs/UOpenPicture.h"

#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "editor/dialogs/QZDialogControls.h"
#include "editor/dialogs/QZPictureFilters.h"
#include "editor/dialogs/QZPicturePreview.h"
#include "editor/dialogs/uEditPadding.h"
#include "gfx/TPicture.h"
#include "shell/QZWindowConventions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// A function-local static is created on the first call and then shared by every caller for the
// rest of the run.
TQZLastPictureSettings& LastPictureSettings()
{
    static TQZLastPictureSettings settings;
    return settings;
}

// The extension's layout must exist before CreatePreviewPanel runs, because that method adds its
// panel through AParent->layout(). The preview is added first and sits on the left; the properties
// panel gets stretch 1 and takes any extra width.
TFrmOpenPicture::TFrmOpenPicture(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : QWidget(AParent), FContext(AContext), FOpenDialog(AParent)
{
    setObjectName(QStringLiteral("TFrmOpenPicture"));
    PnlExtension = new QWidget(this);
    PnlExtension->setObjectName(QStringLiteral("PnlExtension"));
    auto* layout = new QHBoxLayout(PnlExtension);
    layout->setContentsMargins(0, 0, 0, 0);
    CreatePreviewPanel(PnlExtension);
    CreatePropertiesPanel(PnlExtension);
    layout->addWidget(PnlProperties, 1);
    PnlExtension->setFont(ProgramUIFont());
    PnlExtension->hide();

    FOpenDialog.Title = QStringLiteral("Open Image");
    FOpenDialog.Filter = DefaultPictureFilter();
    FOpenDialog.SetBottomExtension(PnlExtension);
    // The callbacks capture this. FOpenDialog is a member, so it cannot outlive the form. Each new
    // selection passes the file dialog's selected file to FileSelectionChange, which refreshes the
    // preview.
    FOpenDialog.SetOnShow([this](TQZOpenDialog*) { DialogShow(); });
    FOpenDialog.SetOnSelectionChange(
        [this](TQZOpenDialog* ASender) { FileSelectionChange(ASender->SelectedFile()); });
    FOpenDialog.SetOnTypeChange([this](TQZOpenDialog*) { FilterTypeChange(); });
}

TFrmOpenPicture::~TFrmOpenPicture() = default;

void TFrmOpenPicture::CreatePropertiesPanel(QWidget* AParent)
{
    PnlProperties = new QWidget(AParent);
    PnlProperties->setObjectName(QStringLiteral("PnlProperties"));
    auto* form = new QFormLayout(PnlProperties);

    cbAlignment = new QComboBox(PnlProperties);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    cbAlignment->addItems(
        {QStringLiteral("With text"), QStringLiteral("Left of text"), QStringLiteral("Right of text")});
    form->addRow(QStringLiteral("&Alignment:"), cbAlignment);

    edPadding = new TElipsisEdit(PnlProperties);
    edPadding->setObjectName(QStringLiteral("edPadding"));
    // The ellipsis button opens the padding editor on this same edit.
    edPadding->SetOnElipsisClick([this](QObject*) { TFrmEditPadding::CreateAndShow(edPadding); });
    form->addRow(QStringLiteral("&Margins:"), edPadding);

    EdID = new QLineEdit(PnlProperties);
    EdID->setObjectName(QStringLiteral("EdID"));
    form->addRow(QStringLiteral("Picture &ID:"), EdID);

    EdTitle = new QLineEdit(PnlProperties);
    EdTitle->setObjectName(QStringLiteral("EdTitle"));
    form->addRow(QStringLiteral("T&ooltip (title):"), EdTitle);

    MeCaption = new QPlainTextEdit(PnlProperties);
    MeCaption->setObjectName(QStringLiteral("MeCaption"));
    MeCaption->setTabChangesFocus(true);
    // Sized for three text lines plus 12 pixels. With a line spacing of 16 the box is 48 + 12 = 60
    // pixels high.
    MeCaption->setFixedHeight(MeCaption->fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(QStringLiteral("Image &Caption:"), MeCaption);

    auto* zoomRow = new QHBoxLayout;
    edZoom = new TBRKSpinEdit(PnlProperties);
    edZoom->setObjectName(QStringLiteral("edZoom"));
    // The zoom runs from 5 to 500 with two decimals and starts at 100.
    edZoom->SetMin(5);
    edZoom->SetMax(500);
    edZoom->SetDecimals(2);
    edZoom->SetIncrement(100);
    edZoom->SetValueExt(100);
    edZoom->SetOnChanged([this](QObject*) { ZoomValueChange(); });
    cbZoomOption = new QComboBox(PnlProperties);
    cbZoomOption->setObjectName(QStringLiteral("cbZoomOption"));
    cbZoomOption->addItems({QStringLiteral("Physical image size (100%)"),
                            QStringLiteral("% of physical image size"),
                            QStringLiteral("% of page width, maximum is physical size"),
                            QStringLiteral("Scaled to full page width (100%)")});
    connect(cbZoomOption, &QComboBox::currentIndexChanged, this, [this] { ZoomOptionChange(); });
    // Sized to the widest value the range allows.
    edZoom->FitWidthTo(QStringLiteral("500.00"));
    zoomRow->addWidget(edZoom);
    zoomRow->addWidget(cbZoomOption, 1);
    // A row of two controls gets no label buddy of its own, so the accelerator is set here.
    auto* zoomLabel = new QLabel(QStringLiteral("Display &Size:"), PnlProperties);
    zoomLabel->setBuddy(edZoom);
    form->addRow(zoomLabel, zoomRow);

    cbImageStyleClass = new QComboBox(PnlProperties);
    cbImageStyleClass->setObjectName(QStringLiteral("cbImageStyleClass"));
    cbImageStyleClass->setEditable(true);
    cbImageStyleClass->setMaxVisibleItems(20);
    // The combo is editable, so typed text fires this handler as well as choosing an entry.
    connect(cbImageStyleClass, &QComboBox::currentTextChanged, this, [this] { StyleClassChange(); });
    form->addRow(QStringLiteral("&Image Style:"), cbImageStyleClass);

    edHtmlClass = new QLineEdit(PnlProperties);
    edHtmlClass->setObjectName(QStringLiteral("edHtmlClass"));
    form->addRow(QStringLiteral("&HTML Class:"), edHtmlClass);

    cbAddToFigures = new QCheckBox(QStringLiteral("Add to Table of Figures"), PnlProperties);
    cbAddToFigures->setObjectName(QStringLiteral("cbAddToFigures"));
    connect(cbAddToFigures, &QCheckBox::toggled, this, [this] { AddToFiguresClick(); });
    // The empty label keeps the check box aligned with the field column.
    form->addRow(QString(), cbAddToFigures);

    // Leaving either the ID field or the HTML class field runs the same ID check.
    connect(EdID, &QLineEdit::editingFinished, this, [this] { CheckPictureID(); });
    connect(edHtmlClass, &QLineEdit::editingFinished, this, [this] { CheckPictureID(); });
}

void TFrmOpenPicture::SetCaption(const QString& ACaption)
{
    // The title goes to the file dialog, because that dialog is the window the user sees, not this
    // widget.
    FOpenDialog.Title = ACaption;
}

int TFrmOpenPicture::ShowModal()
{
    return Execute();
}

int TFrmOpenPicture::Execute()
{
    // Reset on every run so an earlier OK cannot leak into a cancelled run.
    DialogResult = 0;
    if (FOpenDialog.Execute() && !FReadOnly)
        DialogResult = 1;
    // isVisibleTo asks whether the panel would show within the extension, so it is false after
    // EnableProperties(false). A plain picture chooser therefore never overwrites the remembered
    // settings.
    if (DialogResult == 1 && PnlProperties->isVisibleTo(PnlExtension)) {
        TQZLastPictureSettings& last = LastPictureSettings();
        last.Alignment = ImageAlignment();
        last.Padding = ImagePadding();
        last.Autosize = ImageAutosize();
        last.Zoom = ImageZoom();
        last.FlexWidth = ImageFlexWidth();
        last.HtmlClass = ImageHtmlClass();
    }
    return DialogResult;
}

void TFrmOpenPicture::Init(const TQZPictureDialogValues& AValues, bool AReadOnly)
{
    FReadOnly = AReadOnly;
    // The first folder entry goes in as the project file, which is ignored; the rest become folder
    // filters. On an empty list, value(0) gives an empty string and mid(1) an empty list.
    SetDefaultFolders(AValues.DefaultFolders.value(0), AValues.DefaultFolders.mid(1));
    SetInitialDir(AValues.InitialDir);
    SetFilename(AValues.FileName);
    SetImageAlignment(AValues.Alignment);
    SetImagePadding(
        {AValues.Padding.left(), AValues.Padding.top(), AValues.Padding.right(), AValues.Padding.bottom()});
    SetImageID(AValues.ID);
    SetImageTitle(AValues.Title);
    SetImageCaption(AValues.Caption);
    SetImageZoom(AValues.Zoom);
    SetImageFlexWidth(AValues.FlexWidth);
    SetImageHtmlClass(AValues.HtmlClass);
    // The style list is filled before the style class is set, so the class is applied to the
    // finished list.
    SetImageStyles(AValues.ImageStyles);
    SetImageStyleClass(AValues.ImageStyleClass);
    SetFigureListInclude(AValues.FigureListInclude);
    // Old hotspots are dropped even when the new values bring none, because a null Hotspots
    // pointer copies nothing.
    ClearHotspots();
    if (AValues.Hotspots)
        CopyHotspotList(*AValues.Hotspots, FHotspots);
    SetReadOnlyControls();
    // Runs last because FileSelectionChange reads FHotspots to decide whether the hotspot button
    // is bold.
    FileSelectionChange(AValues.FileName);
}

void TFrmOpenPicture::SetReadOnlyControls()
{
    // edPadding and edZoom are cast to line edits so they can be made read-only. Read-only edits
    // still allow selecting and copying text.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(edPadding), EdID, EdTitle, edHtmlClass, static_cast<QLineEdit*>(edZoom)})
        edit->setReadOnly(FReadOnly);
    MeCaption->setReadOnly(FReadOnly);
    // These controls have no read-only mode, so they are disabled instead.
    const QList<QWidget*> controls = {cbAlignment, cbZoomOption, cbImageStyleClass, cbAddToFigures,
                                      edPadding->ElipsisButton()};
    for (QWidget* control : controls)
        control->setEnabled(!FReadOnly);
}

QString TFrmOpenPicture::FileName() const
{
    return FOpenDialog.FileName;
}

TQZNewImageDefinition TFrmOpenPicture::GetImageDefinition() const
{
    TQZNewImageDefinition definition;
    definition.Filename = Filename();
    definition.ImageAlignment = quint16(ImageAlignment());
    definition.ImagePadding = ImagePadding();
    // Transparency and text style are fixed here; every other field comes from the controls.
    definition.ImageTransparent = false;
    definition.ImageID = ImageID();
    definition.ImageTitle = ImageTitle();
    definition.ImageCaption = ImageCaption();
    definition.ImageAutosize = ImageAutosize();
    definition.ImageZoom = ImageZoom();
    definition.ImageFlexWidth = ImageFlexWidth();
    definition.ImageStyleClass = ImageStyleClass();
    definition.ImageHtmlClass = ImageHtmlClass();
    definition.TextStyleNo = 0;
    return definition;
}

bool TFrmOpenPicture::AddToFigures() const
{
    return cbAddToFigures->isChecked();
}

const TQZRVHotspotList* TFrmOpenPicture::Hotspots() const
{
    // Points into the form itself, so the pointer is never null and stays valid as long as the
    // form exists.
    return &FHotspots;
}

void TFrmOpenPicture::EnableProperties(bool AValue)
{
    // Hiding the panel also makes Execute skip saving the last settings.
    PnlProperties->setVisible(AValue);
}

void TFrmOpenPicture::SetDefaultFolders(const QString&, const QStringList& AFolders)
{
    AddPictureFolderFilters(FOpenDialog.Filter, FOpenDialog.FilterIndex, AFolders);
}

void TFrmOpenPicture::AddFilter(const QString& AFilters, const QString& AExtensions)
{
    AddPicturePluginFilter(FOpenDialog.Filter, AFilters, AExtensions);
}

void TFrmOpenPicture::SetImageStyles(const QStringList& AStyles)
{
    FillStyleClassCombo(*cbImageStyleClass, AStyles);
}

void TFrmOpenPicture::ClearHotspots()
{
    FHotspots.clear();
}

int TFrmOpenPicture::GetFilterIndex(const QString& AFileName) const
{
    return PictureFilterIndexOf(FOpenDialog.Filter, AFileName);
}

void TFrmOpenPicture::DialogShow()
{
    QFileDialog* dialog = FOpenDialog.DialogHandle();
    dialog->setObjectName(QStringLiteral("TFrmOpenPicture"));
    // An editable dialog keeps its OK button. A read-only one disables every accept-role button
    // and watches it, so eventFilter can undo the file dialog's own re-enabling.
    if (!FReadOnly)
        return;
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                button->setEnabled(false);
                button->installEventFilter(this);
            }
        }
    }
}

bool TFrmOpenPicture::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The preview's only menu action is enabled only while a picture is loaded, so it doubles as
    // the loaded flag here. A left-click release then opens the full-size preview and the event is
    // consumed.
    if (AWatched == PreviewBox && AEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton &&
        PreviewMenu->actions().constFirst()->isEnabled()) {
        ShowFullSizePreview();
        return true;
    }
    // The file dialog enables its OK button whenever a file is selected.
    if (AEvent->type() == QEvent::EnabledChange && FReadOnly) {
        auto* button = qobject_cast<QWidget*>(AWatched);
        // EnabledChange arrives after the state has changed. Disabling the button again fires a
        // second EnabledChange, but isEnabled is false by then, so there is no loop.
        if (button && button->isEnabled())
            button->setEnabled(false);
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TFrmOpenPicture::FilterTypeChange()
{
    // Only folder filter entries yield a folder. Choosing any other entry leaves the current
    // folder as it is.
    const QString folder = PictureFilterFolder(FOpenDialog.Filter, FOpenDialog.FilterIndex);
    if (!folder.isEmpty())
        FOpenDialog.SetFolderExt(folder);
}
