/*
 * A dialog that inserts or edits a Vistrel package as a video link with custom drawing. It has two
 * tabs: the file with its display options, and the print options. Init fills the controls either
 * from an existing link (InitExisting) or from the process-wide LastVistrelSettings (InitNew).
 * UpdateVideo reads the package file for its preview picture and, when the file was edited, for
 * title, link and play options. cbViewChange, rbSizeClick and EdWidthChanged keep dependent
 * controls consistent. ApplyToLink writes everything back into the link and remembers some choices
 * for next time. The flags FUpdatingControls, FCoupling and FInViewChange stop handlers from
 * re-entering through their own change signals.
 */
#include "editor/dialogs/UInsertVistrel.h"

#include "controls/FormLoaded.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "core/delphi/StringList.h"
#include "editor/dialogs/QZDialogControls.h"
#include "editor/dialogs/QZPaintBox.h"
#include "editor/dialogs/UOpenPicture.h"
#include "editor/dialogs/uEditPadding.h"
#include "gfx/TPicture.h"
#include "platform/fs/FileSystem.h"
#include "project/styles/QZStyleValues.h"
#include "shell/QZExternalTools.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZFormPosition.h"
#include "shell/QZProjectFileLookup.h"
#include "topic/QZLink.h"
#include "topic/QZRVUnits.h"
#include "topic/QZVistrel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// The default fixed size, used for a new Vistrel or when an existing link has no picture.
constexpr int kNaturalWidth = 1920;
constexpr int kNaturalHeight = 1080;

// A dialog spin edit whose width is fitted to the widest text it must show.
TBRKSpinEdit* NewFittedSpinEdit(QWidget* AParent, const QString& AName, int AMin, int AMax,
                                const QString& AWidest)
{
    auto* edit = NewDialogSpinEdit(AParent, AName, AMin, AMax);
    edit->FitWidthTo(AWidest);
    return edit;
}

// Copies a picture by saving it to data and loading that data; an empty source clears the target
// instead.
void CopyPicture(const TPicture& ASource, TPicture& ATarget)
{
    if (ASource.Empty())
        ATarget.Clear();
    else
        ATarget.LoadBitmapFromData(ASource.SaveBitmapToData());
}

// The "1"/"0" flag form that InitExisting compares against "1" when reading link data back.
QString OneOrZero(bool AValue)
{
    return AValue ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// A function-local static, so there is one settings object per process, made on first use and kept
// from one opening of the dialog to the next.
TQZLastVistrelSettings& LastVistrelSettings()
{
    static TQZLastVistrelSettings settings;
    return settings;
}

// Both pages are built before any connect, because the connections below use the widget pointers
// those builders assign.
TFrmInsertVistrel::TFrmInsertVistrel(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertVistrel"), QStringLiteral("Insert Vistrel"), 0, AParent),
      FContext(AContext), FPreviewImage(std::make_unique<TPicture>())
{
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(CreateVistrelPage(), QStringLiteral("Vistrel"));
    PageControl->addTab(CreatePrintPage(), QStringLiteral("Print Options"));
    layout->addWidget(PageControl, 1);
    auto* btnPrintOptions = new QPushButton(QStringLiteral("Print Options"), this);
    btnPrintOptions->setObjectName(QStringLiteral("btnPrintOptions"));
    // The extra button goes in at index 1 of the shared button row, before the row is added to the
    // layout and moved last in tab order.
    ButtonRow()->insertWidget(1, btnPrintOptions);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    // Drops are handled by dragEnterEvent and dropEvent.
    setAcceptDrops(true);

    EdVideo->SetOnElipsisClick([this](QObject*) { EdVideoElipsisClick(); });
    connect(imgVistrel, &QToolButton::clicked, this, [this] { EdVideoElipsisClick(); });
    // Typing only marks the file as changed and updates OK; the package is re-read on
    // editingFinished or through TakeFile.
    connect(EdVideo, &QLineEdit::textChanged, this, [this] {
        TmpVideoChanged = true;
        EnableOK();
    });
    // Passing EdVideo as the sender makes UpdateVideo also read title, link and play options from
    // the package.
    connect(EdVideo, &QLineEdit::editingFinished, this, [this] { UpdateVideo(EdVideo); });
    // The clicked box is passed as the sender, which cbViewChange needs to react to the lightbox
    // being unchecked.
    for (QCheckBox* box : {cbAutostart, cbLightbox})
        connect(box, &QCheckBox::clicked, this, [this, box] { cbViewChange(box); });
    for (QRadioButton* button : {rbPrintLink, rbPrintAllSlides})
        connect(button, &QRadioButton::clicked, this, [this, button] { cbViewChange(button); });
    // Changing the seconds also runs cbViewChange, where FInViewChange stops the loop when that
    // method sets the seconds itself.
    edAutostart->SetOnChanged([this](QObject*) { cbViewChange(edAutostart); });
    // toggled fires for both buttons on each switch; rbSizeClick only sets enable states, so
    // running it twice does no harm.
    for (QRadioButton* button : {rbFlexSize, rbFixedSize})
        connect(button, &QRadioButton::toggled, this, [this] { rbSizeClick(); });
    // Editing one side recalculates the other from the preview picture's ratio.
    for (TBRKSpinEdit* edit : {EdWidth, EdHeight})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EdWidthChanged(edit); });
    connect(btnPrintOptions, &QPushButton::clicked, this, [this] { PageControl->setCurrentIndex(1); });
    connect(cbImageStyleClass, &QComboBox::currentTextChanged, this, [this] { cbImageStyleClassChange(); });

    // Whether vistrelcmd.exe can be found; EnableOK uses this to allow inserting a new Vistrel.
    FToolFound = !FindExternalToolPath(QStringLiteral("vistrelcmd.exe")).isEmpty();
    FormLoaded(this);
    // The minimum size is taken from the layout's hint before any saved position and size are
    // restored.
    setMinimumSize(sizeHint());
    setSizeGripEnabled(true);
    RestoreFormPosition(this);
}

TFrmInsertVistrel::~TFrmInsertVistrel()
{
    // Runs in the destructor body, before the base class and the child widgets are destroyed.
    DisconnectFieldSignals();
}

QWidget* TFrmInsertVistrel::CreateVistrelPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabVistrel"));
    auto* layout = new QGridLayout(page);
    auto* fields = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    EdVideo = new TElipsisEdit(page);
    EdVideo->setObjectName(QStringLiteral("EdVideo"));
    imgVistrel = new QToolButton(page);
    imgVistrel->setObjectName(QStringLiteral("imgVistrel"));
    imgVistrel->setText(QStringLiteral("Vistrel"));
    imgVistrel->setAutoRaise(true);
    fileRow->addWidget(EdVideo, 1);
    fileRow->addWidget(imgVistrel);
    fields->addRow(QStringLiteral("File:"), fileRow);
    edTitle = new QLineEdit(page);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    fields->addRow(QStringLiteral("Title (Alt tag):"), edTitle);
    edCaption = new QLineEdit(page);
    edCaption->setObjectName(QStringLiteral("edCaption"));
    fields->addRow(QStringLiteral("Caption:"), edCaption);
    layout->addLayout(fields, 0, 0);

    // The paint box calls PreviewPaint to draw its content.
    pbPreview = new TQZPaintBox(page, [this](QPainter& APainter) { PreviewPaint(APainter); });
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    // A 240x135 minimum, scaled to the screen; this is 16:9, the same ratio as the 1920x1080
    // default.
    pbPreview->setMinimumSize(ScaleSizeToScreen(240), ScaleSizeToScreen(135));
    layout->addWidget(pbPreview, 0, 1, 2, 1);

    auto* display = new QGroupBox(QStringLiteral("Display Options"), page);
    display->setObjectName(QStringLiteral("gbDisplay"));
    auto* grid = new QGridLayout(display);
    rbFlexSize = new QRadioButton(QStringLiteral("Variable Size, Width is"), display);
    rbFlexSize->setObjectName(QStringLiteral("rbFlexSize"));
    // The page-width percentage ranges from 10 to 100 and shows two decimals.
    edZoom = NewFittedSpinEdit(display, QStringLiteral("edZoom"), 10, 100, QStringLiteral("100.00"));
    edZoom->SetDecimals(2);
    edZoom->SetIncrement(100);
    lbZoom = new QLabel(QStringLiteral("% of Page"), display);
    rbFixedSize = new QRadioButton(QStringLiteral("Fixed Size in Pixels"), display);
    rbFixedSize->setObjectName(QStringLiteral("rbFixedSize"));
    auto* sizeKinds = new QButtonGroup(display);
    sizeKinds->addButton(rbFlexSize);
    sizeKinds->addButton(rbFixedSize);
    EdWidth = NewFittedSpinEdit(display, QStringLiteral("EdWidth"), 0, 0, QStringLiteral("99999"));
    lbTimes = new QLabel(QStringLiteral("x"), display);
    EdHeight = NewFittedSpinEdit(display, QStringLiteral("EdHeight"), 0, 0, QStringLiteral("99999"));
    cbAutostart = new QCheckBox(QStringLiteral("Play after (s)"), display);
    cbAutostart->setObjectName(QStringLiteral("cbAutostart"));
    // The autostart delay is 0 to 10 seconds.
    edAutostart = NewFittedSpinEdit(display, QStringLiteral("edAutostart"), 0, 10, QStringLiteral("10"));
    cbPlayButton = new QCheckBox(QStringLiteral("Add Play Button"), display);
    cbPlayButton->setObjectName(QStringLiteral("cbPlayButton"));
    cbLoop = new QCheckBox(QStringLiteral("Play in Endless Loop"), display);
    cbLoop->setObjectName(QStringLiteral("cbLoop"));
    cbLightbox = new QCheckBox(QStringLiteral("Run in Lightbox after Click"), display);
    cbLightbox->setObjectName(QStringLiteral("cbLightbox"));
    cbImageStyleClass = new QComboBox(display);
    cbImageStyleClass->setObjectName(QStringLiteral("cbImageStyleClass"));
    cbImageStyleClass->setEditable(true);
    cbImageStyleClass->setMaxVisibleItems(20);
    cbAlignment = new QComboBox(display);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    // The item order fixes the index mapping used when reading and writing the link: 0 is with
    // text, 1 is left, 2 is right.
    cbAlignment->addItems(
        {QStringLiteral("With text"), QStringLiteral("Left of text"), QStringLiteral("Right of text")});
    edPadding = new TElipsisEdit(display);
    edPadding->setObjectName(QStringLiteral("edPadding"));
    // The ellipsis opens the padding editor on this field.
    edPadding->SetOnElipsisClick([this](QObject*) { TFrmEditPadding::CreateAndShow(edPadding); });

    grid->addWidget(rbFlexSize, 0, 0);
    grid->addWidget(edZoom, 0, 1);
    grid->addWidget(lbZoom, 0, 2, 1, 2);
    grid->addWidget(rbFixedSize, 1, 0);
    grid->addWidget(EdWidth, 1, 1);
    grid->addWidget(lbTimes, 1, 2);
    grid->addWidget(EdHeight, 1, 3);
    grid->addWidget(cbAutostart, 2, 0);
    grid->addWidget(edAutostart, 2, 1);
    grid->addWidget(cbPlayButton, 3, 0);
    grid->addWidget(cbLoop, 4, 0);
    grid->addWidget(cbLightbox, 5, 0);
    auto* placement = new QFormLayout;
    placement->addRow(QStringLiteral("Image St&yle:"), cbImageStyleClass);
    placement->addRow(QStringLiteral("&Alignment:"), cbAlignment);
    placement->addRow(QStringLiteral("&Margins:"), edPadding);
    grid->addLayout(placement, 6, 0, 1, 4);
    layout->addWidget(display, 1, 0);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TFrmInsertVistrel::CreatePrintPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabPrint"));
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(QStringLiteral("When publishing a <b>PDF/Print manual</b> and <b>Microsoft Word "
                                           "(DOCX)</b>, use the following display options for this Vistrel:"),
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);
    rbPrintLink = new QRadioButton(
        QStringLiteral("Print the first slide only, and link this Vistrel to the following Web page"), page);
    rbPrintLink->setObjectName(QStringLiteral("rbPrintLink"));
    lbPrintLink = new QLabel(QStringLiteral("Web Address (leave blank for no link):"), page);
    edPrintLink = new QLineEdit(page);
    edPrintLink->setObjectName(QStringLiteral("edPrintLink"));
    lbPrintLink->setBuddy(edPrintLink);
    rbPrintAllSlides = new QRadioButton(QStringLiteral("Print all slides in a tabular grid"), page);
    rbPrintAllSlides->setObjectName(QStringLiteral("rbPrintAllSlides"));
    auto* printKinds = new QButtonGroup(page);
    printKinds->addButton(rbPrintLink);
    printKinds->addButton(rbPrintAllSlides);
    lbPrintColumns = new QLabel(QStringLiteral("Number of Columns:"), page);
    // 0 to 10 columns; InitExisting and ApplyToLink treat 0 as print-and-link mode.
    edPrintColumns = NewFittedSpinEdit(page, QStringLiteral("edPrintColumns"), 0, 10, QStringLiteral("10"));
    lbPrintColumns->setBuddy(edPrintColumns);
    auto* columns = new QHBoxLayout;
    columns->addWidget(lbPrintColumns);
    columns->addWidget(edPrintColumns);
    columns->addStretch(1);
    layout->addWidget(rbPrintLink);
    layout->addWidget(lbPrintLink);
    layout->addWidget(edPrintLink);
    layout->addWidget(rbPrintAllSlides);
    layout->addLayout(columns);
    layout->addStretch(1);
    return page;
}

void TFrmInsertVistrel::Init(TQZLink& ALink, TQZMediaFormat, bool AReadOnly)
{
    // While this flag is set, EdWidthChanged does no coupling, so the loaded width and height both
    // stay as read. Enable states are worked out only after the flag is cleared.
    FUpdatingControls = true;
    PageControl->setCurrentIndex(0);
    SetReadOnly(AReadOnly);
    // Any link that is not already a video is set up as a new Vistrel.
    FNewGraphic = ALink.ObjectType() != otVideo;
    if (FNewGraphic)
        InitNew();
    else
        InitExisting(ALink);
    // Both init paths leave TmpVideoChanged false, so this only updates the OK button.
    UpdateVideo(this);
    FUpdatingControls = false;
    rbSizeClick();
    cbViewChange(this);
}

void TFrmInsertVistrel::InitExisting(TQZLink& ALink)
{
    const QString movie = ALink.DataValue(QStringLiteral("MOVIE"));
    // With a data layer, the stored name is resolved through the project's search path.
    EdVideo->setText(FContext.DAL ? FindFileInSearchPath(*FContext.DAL, movie, QStringLiteral("%")) : movie);
    // setText above fired textChanged and set the flag; clearing it keeps the link's own picture
    // instead of reloading from the file.
    TmpVideoChanged = false;
    const TPicture* current = ALink.CurrentPicture();
    if (current)
        CopyPicture(*current, *FPreviewImage);
    else
        FPreviewImage->Clear();
    pbPreview->update();

    // A positive FlexWidth means variable size as a percentage of the page; 0 or less means fixed
    // pixels.
    rbFlexSize->setChecked(ALink.FlexWidth > 0);
    rbFixedSize->setChecked(ALink.FlexWidth <= 0);
    edZoom->SetValueExt(ALink.FlexWidth > 0 ? ALink.FlexWidth : 100);
    const bool hasPicture = current && !current->Empty();
    const int naturalWidth = hasPicture ? current->Width() : kNaturalWidth;
    const int naturalHeight = hasPicture ? current->Height() : kNaturalHeight;
    // The shown size is the stored WIDTH/HEIGHT times PictureZoom/100. The picture's size, or
    // 1920x1080, is the fallback given to LinkDataNumber. Example: WIDTH 1280 at PictureZoom 50
    // shows 640.
    EdWidth->SetValue(int(delphi::Round(LinkDataNumber(ALink, QStringLiteral("WIDTH"), naturalWidth) / 100.0 *
                                        ALink.PictureZoom)));
    EdHeight->SetValue(int(delphi::Round(LinkDataNumber(ALink, QStringLiteral("HEIGHT"), naturalHeight) /
                                         100.0 * ALink.PictureZoom)));

    edTitle->setText(ALink.Title());
    edCaption->setText(ALink.Text);
    // Maps the link's alignment to the combo index: left 1, right 2, anything else 0.
    SetVideoAlignment(ALink.VAlign == rv::rvvaLeft ? 1 : ALink.VAlign == rv::rvvaRight ? 2 : 0);
    cbImageStyleClass->setEditText(ALink.ImageStyleClass);
    const QMargins padding = ALink.Padding();
    // Padding is kept in RV units on the link and shown in pixels in the field.
    SetVideoPadding({RVUnitsToPixels(padding.left()), RVUnitsToPixels(padding.top()),
                     RVUnitsToPixels(padding.right()), RVUnitsToPixels(padding.bottom())});

    cbLightbox->setChecked(ALink.DataValue(QStringLiteral("LIGHTBOX")) == u"1");
    // A PLAYAFTER of 0 or a missing value means no autostart.
    const int playAfter = LinkDataNumber(ALink, QStringLiteral("PLAYAFTER"), 0);
    edAutostart->SetValue(playAfter);
    cbAutostart->setChecked(playAfter > 0);
    cbLoop->setChecked(ALink.DataValue(QStringLiteral("LOOP")) == u"1");
    cbPlayButton->setChecked(ALink.DataValue(QStringLiteral("PLAYBUTTON")) == u"1");
    // A positive column count chooses the all-slides grid; otherwise the print-and-link option is
    // chosen.
    const int columns = LinkDataNumber(ALink, QStringLiteral("PRINTCOLUMNS"), 0);
    edPrintColumns->SetValue(columns);
    rbPrintAllSlides->setChecked(columns > 0);
    rbPrintLink->setChecked(columns <= 0);
    edPrintLink->setText(ALink.DataValue(QStringLiteral("PRINTURL")));
}

void TFrmInsertVistrel::InitNew()
{
    const TQZLastVistrelSettings& last = LastVistrelSettings();
    // A remembered Zoom of 0 selects fixed size; any other value selects variable size.
    rbFlexSize->setChecked(last.Zoom != 0);
    rbFixedSize->setChecked(last.Zoom == 0);
    edZoom->SetValueExt(last.Zoom);
    EdWidth->SetValue(kNaturalWidth);
    EdHeight->SetValue(kNaturalHeight);
    TmpVideoChanged = false;
    edTitle->clear();
    edCaption->clear();
    cbImageStyleClass->setEditText(QStringLiteral("Default"));
    SetVideoAlignment(last.Alignment);
    SetVideoPadding(last.Padding);
    cbLightbox->setChecked(last.Lightbox);
    cbPlayButton->setChecked(last.PlayButton);
    // Autostart, loop and the print options are not remembered; a new Vistrel always starts with
    // them reset.
    cbAutostart->setChecked(false);
    edAutostart->SetValue(0);
    cbLoop->setChecked(false);
    edPrintLink->clear();
    edPrintColumns->SetValue(0);
    rbPrintLink->setChecked(true);
}

QString TFrmInsertVistrel::VideoFile() const
{
    return EdVideo->text();
}

void TFrmInsertVistrel::SetVideoFile(const QString& AFile)
{
    EdVideo->setText(AFile);
}

void TFrmInsertVistrel::SetToolFound(bool AFound)
{
    FToolFound = AFound;
    EnableOK();
}

// Does work only when the file text changed. An existing file edited in EdVideo loads both picture
// and metadata; an existing file from any other sender loads only the picture; anything else
// clears the preview. The flag is then cleared and OK is updated in every case.
void TFrmInsertVistrel::UpdateVideo(QObject* ASender)
{
    if (TmpVideoChanged) {
        const QString file = EdVideo->text();
        if (!file.isEmpty() && platform::fs::isFile(file) && ASender == EdVideo) {
            delphi::TStringList values;
            FPreviewImage->Clear();
            // Cleared again on failure, so a partly loaded picture is not left behind.
            if (!ReadVistrelPackageFile(file, FPreviewImage.get(), &values, false)) {
                FPreviewImage->Clear();
                DoShowMessage(this, QZKindError, QStringLiteral("Cannot load Vistrel \"%1\"").arg(file));
            } else {
                edCaption->setText(values.Values(QStringLiteral("title")));
                // The package's "title" fills both the caption and the title.
                edTitle->setText(edCaption->text());
                edPrintLink->setText(values.Values(QStringLiteral("url")));
                // Parsed as a number, with 0 as the default. Only a positive value replaces the
                // seconds, rounded to whole seconds; 0 just unchecks autostart.
                const double playAfter =
                    delphi::StrToFloatDef(values.Values(QStringLiteral("autoplayafter")), 0);
                if (playAfter > 0)
                    edAutostart->SetValue(int(delphi::Round(playAfter)));
                cbAutostart->setChecked(playAfter > 0);
                cbLoop->setChecked(
                    values.Values(QStringLiteral("loop")).compare(u"yes", Qt::CaseInsensitive) == 0);
                // Re-applies the dependent enable rules for the values just loaded; EdVideo
                // matches none of the sender-specific branches.
                cbViewChange(EdVideo);
            }
        } else if (!file.isEmpty() && platform::fs::isFile(file)) {
            FPreviewImage->Clear();
            if (!ReadVistrelPackageFile(file, FPreviewImage.get(), nullptr, false))
                FPreviewImage->Clear();
        } else {
            FPreviewImage->Clear();
        }
        pbPreview->update();
        TmpVideoChanged = false;
    }
    EnableOK();
}

void TFrmInsertVistrel::EnableOK()
{
    // OK needs a file name, and for a new Vistrel it also needs the external tool; editing an
    // existing one does not.
    SetOKEnabled((FToolFound || !FNewGraphic) && !EdVideo->text().isEmpty());
}

void TFrmInsertVistrel::cbViewChange(QObject* ASender)
{
    // Setting the seconds below comes back here through their change signal.
    if (FInViewChange)
        return;
    FInViewChange = true;
    // Unchecking the lightbox turns autostart on. Then the seconds go to 0 when autostart is off,
    // or to 2 when it is on at 0; for example, checking autostart with 0 seconds gives 2.
    if (ASender == cbLightbox && !cbLightbox->isChecked())
        cbAutostart->setChecked(true);
    EnableControlTree(edAutostart, cbAutostart->isChecked());
    if (!cbAutostart->isChecked())
        edAutostart->SetValue(0);
    else if (edAutostart->Value() == 0)
        edAutostart->SetValue(2);
    // A graphic that plays by itself inline needs no play button.
    cbPlayButton->setEnabled(cbLightbox->isChecked() || !cbAutostart->isChecked() ||
                             edAutostart->Value() == 0);
    // Each print option enables only its own controls.
    EnableControlTree(lbPrintLink, rbPrintLink->isChecked());
    EnableControlTree(edPrintLink, rbPrintLink->isChecked());
    EnableControlTree(lbPrintColumns, rbPrintAllSlides->isChecked());
    EnableControlTree(edPrintColumns, rbPrintAllSlides->isChecked());
    // The column count reacts only when the grid option itself was clicked: 0 when off, 3 when on
    // and still at 0.
    if (ASender == rbPrintAllSlides) {
        if (!rbPrintAllSlides->isChecked())
            edPrintColumns->SetValue(0);
        else if (edPrintColumns->Value() == 0)
            edPrintColumns->SetValue(3);
    }
    pbPreview->update();
    FInViewChange = false;
}

// Only the chosen sizing mode's controls are enabled: zoom for variable size, width and height for
// fixed size.
void TFrmInsertVistrel::rbSizeClick()
{
    EnableControlTree(edZoom, rbFlexSize->isChecked());
    EnableControlTree(lbZoom, rbFlexSize->isChecked());
    EnableControlTree(EdWidth, rbFixedSize->isChecked());
    EnableControlTree(lbTimes, rbFixedSize->isChecked());
    EnableControlTree(EdHeight, rbFixedSize->isChecked());
}

// Keeps the fixed size at the preview picture's ratio. Example: with a 1920x1080 picture, setting
// width 960 gives height 540. FCoupling stops that SetValue from coupling back into the width.
void TFrmInsertVistrel::EdWidthChanged(QObject* ASender)
{
    const int pictureWidth = FPreviewImage->Width();
    const int pictureHeight = FPreviewImage->Height();
    // Without a preview there is no ratio: the other side stays as it is.
    if (FUpdatingControls || FCoupling || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    FCoupling = true;
    if (ASender == EdWidth)
        EdHeight->SetValue(int(delphi::Round(double(EdWidth->Value()) / pictureWidth * pictureHeight)));
    else
        EdWidth->SetValue(int(delphi::Round(double(EdHeight->Value()) / pictureHeight * pictureWidth)));
    FCoupling = false;
}

// Stores only the file name, not the path, as both MOVIE and the PREVIEW picture file. Data is
// cleared first, so old keys do not stay. AUTOSTART, PLAYAFTER and PRINTCOLUMNS are written only
// when their values are positive.
void TFrmInsertVistrel::ApplyToLink(TQZLink& ALink)
{
    const QString name = ExtractFileNameEx(EdVideo->text());
    ALink.SetObjectType(otVideo);
    ALink.SetObjectDisplay(odCustomDraw);
    ALink.CheckPictureNeeded();
    ALink.SetPictureFile(QStringLiteral("PREVIEW"), name);
    if (TPicture* picture = ALink.CurrentPicture())
        CopyPicture(*FPreviewImage, *picture);
    ALink.SavePicture = false;
    ALink.Data.Clear();
    ALink.SetDataValue(QStringLiteral("MOVIE"), name);
    ALink.SetDataValue(QStringLiteral("LIGHTBOX"), OneOrZero(cbLightbox->isChecked()));
    if (edAutostart->Value() > 0) {
        ALink.SetDataValue(QStringLiteral("AUTOSTART"), QStringLiteral("1"));
        ALink.SetDataValue(QStringLiteral("PLAYAFTER"), QString::number(edAutostart->Value()));
    }
    ALink.SetDataValue(QStringLiteral("LOOP"), OneOrZero(cbLoop->isChecked()));
    // The play button is saved as on only if it is both enabled and checked.
    ALink.SetDataValue(QStringLiteral("PLAYBUTTON"),
                       OneOrZero(cbPlayButton->isEnabled() && cbPlayButton->isChecked()));
    if (rbPrintAllSlides->isChecked() && edPrintColumns->Value() > 0)
        ALink.SetDataValue(QStringLiteral("PRINTCOLUMNS"), QString::number(edPrintColumns->Value()));
    ALink.SetDataValue(QStringLiteral("PRINTURL"), edPrintLink->text());
    ALink.SetTitle(edTitle->text());
    ALink.Text = edCaption->text();
    ALink.FlexWidth = rbFlexSize->isChecked() ? edZoom->ValueExt() : 0;
    // Without a preview the fixed size has nothing to scale.
    const int pictureWidth = FPreviewImage->Width();
    // In fixed mode, the zoom is the width as a percentage of the preview's width; for example,
    // 960 over 1920 gives 50. Otherwise it is 100.
    ALink.PictureZoom =
        rbFixedSize->isChecked() && pictureWidth > 0 ? double(EdWidth->Value()) / pictureWidth * 100 : 100;
    ALink.ImageStyleClass = cbImageStyleClass->currentText();
    const TQZRect padding = VideoPadding();
    ALink.SetPadding(QMargins(PixelsToRVUnits(padding.Left), PixelsToRVUnits(padding.Top),
                              PixelsToRVUnits(padding.Right), PixelsToRVUnits(padding.Bottom)));
    const int alignment = VideoAlignment();
    // Maps the combo index back to an alignment: 1 left, 2 right, anything else baseline.
    ALink.VAlign = alignment == 1 ? rv::rvvaLeft : alignment == 2 ? rv::rvvaRight : rv::rvvaBaseline;

    // These values feed InitNew the next time a new Vistrel is inserted.
    TQZLastVistrelSettings& last = LastVistrelSettings();
    last.Zoom = edZoom->ValueExt();
    last.Alignment = alignment;
    last.Padding = padding;
    last.Lightbox = cbLightbox->isChecked();
    last.PlayButton = cbPlayButton->isChecked();
}

int TFrmInsertVistrel::VideoAlignment() const
{
    return cbAlignment->currentIndex();
}

void TFrmInsertVistrel::SetVideoAlignment(int AValue)
{
    SelectObjectAlignment(*cbAlignment, AValue);
}

TQZRect TFrmInsertVistrel::VideoPadding() const
{
    return PaddingFieldValue(*edPadding);
}

void TFrmInsertVistrel::SetVideoPadding(const TQZRect& AValue)
{
    edPadding->setText(PaddingFieldText(AValue));
}

void TFrmInsertVistrel::SetImageStyles(const QStringList& AStyles)
{
    FillStyleClassCombo(*cbImageStyleClass, AStyles);
}

void TFrmInsertVistrel::cbImageStyleClassChange()
{
    MarkUnlistedStyleClass(*cbImageStyleClass);
}

// Opens the project picture chooser limited to .vistrel files, starting at the current file's
// folder.
void TFrmInsertVistrel::EdVideoElipsisClick()
{
    TFrmOpenPicture chooser(FContext);
    chooser.EnableProperties(false);
    chooser.OpenDialog().Filter = QStringLiteral("Vistrel Projects (*.vistrel)|*.vistrel");
    chooser.SetInitialDir(ExtractFilePathEx(EdVideo->text()));
    chooser.SetFilename(EdVideo->text());
    if (chooser.Execute() == 1)
        TakeFile(chooser.FileName());
}

// Marks the file as changed and reloads at once with EdVideo as the sender, so a picked or dropped
// file fills its metadata without waiting for editingFinished.
void TFrmInsertVistrel::TakeFile(const QString& AFile)
{
    EdVideo->setText(AFile);
    TmpVideoChanged = true;
    UpdateVideo(EdVideo);
}

void TFrmInsertVistrel::dragEnterEvent(QDragEnterEvent* AEvent)
{
    // Any URL drag is accepted here; non-Vistrel files are filtered out on drop.
    if (AEvent->mimeData()->hasUrls())
        AEvent->acceptProposedAction();
}

void TFrmInsertVistrel::dropEvent(QDropEvent* AEvent)
{
    // Each local Vistrel file is taken in turn, so if several are dropped the last one stays.
    for (const QUrl& url : AEvent->mimeData()->urls()) {
        if (url.isLocalFile() && GetVideoFormat(url.toLocalFile(), false) == foVistrel)
            TakeFile(url.toLocalFile());
    }
    AEvent->acceptProposedAction();
}

// Fits the picture inside the box with a 2-pixel margin. Example: 1920x1080 in a 240x135 box gives
// ratios 8.14 against 8.24, so the height-bound branch gives 1920*131/1080 = 233 wide, drawn
// 233x131 at x=3, y=2.
void TFrmInsertVistrel::PreviewPaint(QPainter& APainter)
{
    const QRect box = pbPreview->rect();
    APainter.fillRect(box, Qt::white);
    const int width = FPreviewImage->Width();
    const int height = FPreviewImage->Height();
    if (width <= 0 || height <= 0)
        return;
    const int room = 4;
    QRect target;
    // A picture that already fits is drawn unscaled, centred, and at least 2 pixels from the
    // edges.
    if (width <= box.width() - room && height <= box.height() - room) {
        target = QRect(std::max(2, (box.width() - width) / 2), std::max(2, (box.height() - height) / 2),
                       width, height);
    } else if (double(width) / (box.width() - room) >= double(height) / (box.height() - room)) {
        const int scaled = int(delphi::Round(double(height) * (box.width() - room) / width));
        target = QRect(2, (box.height() - scaled) / 2, box.width() - room, scaled);
    } else {
        const int scaled = int(delphi::Round(double(width) * (box.height() - room) / height));
        target = QRect((box.width() - scaled) / 2, 2, scaled, box.height() - room);
    }
    FPreviewImage->Draw(APainter, target);
}

void TFrmInsertVistrel::done(int AResult)
{
    // The position is saved on every close, whether by OK or Cancel, before the base class
    // finishes.
    SaveFormPosition(this);
    TQZObjectDialogForm::done(AResult);
}
