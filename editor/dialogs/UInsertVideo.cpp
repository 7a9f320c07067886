/*
 * Builds and runs the video dialog. The constructor lays out the address row, a Video tab and an
 * Embed Code tab, then ConnectControls wires the signals. Init fills the controls in one of two
 * ways: from a link that already holds a video (InitExisting), or from the program-wide last
 * settings (InitNew). CanClose checks the address against the chosen service and the poster
 * against the view and size. It returns false or asks the user when a check fails. ApplyToLink
 * writes the controls back into the link's data values and picture, then stores the choices so the
 * next new video starts from them.
 */
#include "editor/dialogs/UInsertVideo.h"

#include "controls/FormLoaded.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "editor/core/QZCodeHighlighter.h"
#include "editor/dialogs/QZDialogControls.h"
#include "editor/dialogs/QZPaintBox.h"
#include "editor/dialogs/QZVideoDialogRules.h"
#include "editor/dialogs/uEditPadding.h"
#include "gfx/TPicture.h"
#include "project/styles/QZStyleValues.h"
#include "shell/QZFormPosition.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZUserRegSettings.h"
#include "shell/QZWindowConventions.h"
#include "topic/QZLink.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kVideoHelpContext = 1095;
// Used when a new video starts, and when an existing link has no WIDTH or HEIGHT value and no
// picture to take the size from.
constexpr int kVideoDefaultWidth = 640;
constexpr int kVideoDefaultHeight = 360;
// The style class combo shows up to this many rows before it scrolls.
constexpr int kVideoMaxStyleRows = 20;

// Embed code is kept in the link data with CRLF line ends and shown in the editor with LF line
// ends. InitExisting and ApplyToLink convert between the two.
const QString kVideoCRLF = QStringLiteral("\r\n");

TBRKSpinEdit* NewVideoSizeEdit(QWidget* AParent, const QString& AName)
{
    return NewDialogSpinEdit(AParent, AName, 0, 9999);
}

QCheckBox* NewVideoCheckBox(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* box = new QCheckBox(ACaption, AParent);
    box->setObjectName(AName);
    return box;
}

} // namespace

// A function-local static: it is created on first call and lives until the program ends. InitNew
// reads it and ApplyToLink writes it.
TQZLastVideoSettings& LastVideoSettings()
{
    static TQZLastVideoSettings settings;
    return settings;
}

TFrmInsertVideo::TFrmInsertVideo(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertVideo"), QStringLiteral("Insert Video"), kVideoHelpContext,
                          AParent),
      FContext(AContext), FPreviewImage(std::make_unique<TPicture>())
{
    // Without a text context, DocumentPixelsPerInch keeps its default of 96.
    if (FContext.TEXT)
        DocumentPixelsPerInch = FContext.TEXT->DocumentPixelsPerInch();
    setFont(ProgramUIFont());
    auto* layout = new QVBoxLayout(this);
    auto* addressRow = new QHBoxLayout;
    lbVideo = new QLabel(QStringLiteral("File:"), this);
    lbVideo->setObjectName(QStringLiteral("lbVideo"));
    EdVideo = new TElipsisEdit(this);
    EdVideo->setObjectName(QStringLiteral("EdVideo"));
    // Drops go to the form, which tells files from addresses.
    EdVideo->setAcceptDrops(false);
    lbVideo->setBuddy(EdVideo);
    imgVideoFormat = new QToolButton(this);
    imgVideoFormat->setObjectName(QStringLiteral("imgVideoFormat"));
    imgVideoFormat->setAutoRaise(true);
    imgVideoFormat->setIconSize(QSize(32, 32));
    addressRow->addWidget(lbVideo);
    addressRow->addWidget(EdVideo, 1);
    addressRow->addWidget(imgVideoFormat);
    layout->addLayout(addressRow);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    TabVideo = CreateVideoPage();
    TabHTML = CreateCodePage();
    Tabs->addTab(TabVideo, QStringLiteral("Video"));
    Tabs->addTab(TabHTML, QStringLiteral("Embed Code"));
    layout->addWidget(Tabs, 1);
    layout->addLayout(ButtonRow());
    CreatePosterPanel();
    // Runs after every control and the button row exist, so that the buttons come last in the tab
    // order.
    ButtonsLastInTabOrder();
    // ConnectControls uses every widget pointer, so it must run after both pages and the poster
    // panel are built.
    ConnectControls();
    setAcceptDrops(true);
    FormLoaded(this);
    // The minimum size is taken from the finished layout, so the dialog can't be shrunk below what
    // its controls need.
    setMinimumSize(sizeHint());
    setSizeGripEnabled(true);
    RestoreFormPosition(this);
    Tabs->setCurrentWidget(TabVideo);
}

TFrmInsertVideo::~TFrmInsertVideo()
{
    // The position is saved before the signals are disconnected. Disconnecting before the child
    // widgets are destroyed keeps handlers from running on a form that is half torn down.
    SaveFormPosition(this);
    disconnect(FFocusWatch);
    DisconnectFieldSignals();
}

QWidget* TFrmInsertVideo::CreateVideoPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabVideo"));
    auto* columns = new QHBoxLayout(page);
    auto* form = new QFormLayout;
    EdWidth = NewVideoSizeEdit(page, QStringLiteral("EdWidth"));
    EdHeight = NewVideoSizeEdit(page, QStringLiteral("EdHeight"));
    form->addRow(QStringLiteral("Width (px):"), EdWidth);
    form->addRow(QStringLiteral("Height (px):"), EdHeight);
    cbRatio = new QComboBox(page);
    cbRatio->setObjectName(QStringLiteral("cbRatio"));
    cbRatio->addItems({QStringLiteral("4:3 Classic Ratio"), QStringLiteral("16:9 Widescreen"),
                       QStringLiteral("16:10 Widescreen"), QStringLiteral("Custom Aspect Ratio")});
    form->addRow(QString(), cbRatio);
    cbView = new QComboBox(page);
    cbView->setObjectName(QStringLiteral("cbView"));
    cbView->addItems({QStringLiteral("Play Inline"), QStringLiteral("Use Lightbox")});
    form->addRow(QStringLiteral("View:"), cbView);
    // Zoom runs from 10 to 100 with two decimals. cbViewChange forces 100 for the inline view and
    // gives the lightbox view a smaller default.
    edZoom = new TBRKSpinEdit(page);
    edZoom->setObjectName(QStringLiteral("edZoom"));
    edZoom->SetMin(10);
    edZoom->SetMax(100);
    edZoom->SetDecimals(2);
    edZoom->SetIncrement(100);
    edZoom->SetValueExt(100);
    form->addRow(QStringLiteral("Preview zoom %:"), edZoom);
    cbFlexWidth =
        NewVideoCheckBox(page, QStringLiteral("cbFlexWidth"), QStringLiteral("% is proportional to page"));
    form->addRow(QString(), cbFlexWidth);
    // Only one of the two shows: "Play automatically" for Flash, "Show Controls" for the rest.
    auto* playRow = new QHBoxLayout;
    cbAutostart = NewVideoCheckBox(page, QStringLiteral("cbAutostart"), QStringLiteral("Play automatically"));
    cbShowControls =
        NewVideoCheckBox(page, QStringLiteral("cbShowControls"), QStringLiteral("Show Controls"));
    playRow->addWidget(cbAutostart);
    playRow->addWidget(cbShowControls);
    playRow->addStretch(1);
    form->addRow(QString(), playRow);
    cbPlayButton = NewVideoCheckBox(page, QStringLiteral("cbPlayButton"), QStringLiteral("Add Play Button"));
    // This default only matters until Init, which sets the box from the link or from the last
    // settings.
    cbPlayButton->setChecked(true);
    form->addRow(QString(), cbPlayButton);
    cbImageStyleClass = new QComboBox(page);
    cbImageStyleClass->setObjectName(QStringLiteral("cbImageStyleClass"));
    cbImageStyleClass->setEditable(true);
    form->addRow(QStringLiteral("Style class:"), cbImageStyleClass);
    cbAlignment = new QComboBox(page);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    cbAlignment->addItems(
        {QStringLiteral("With text"), QStringLiteral("Left of text"), QStringLiteral("Right of text")});
    form->addRow(QStringLiteral("&Alignment:"), cbAlignment);
    edPadding = new TElipsisEdit(page);
    edPadding->setObjectName(QStringLiteral("edPadding"));
    // The ellipsis opens the padding editor on this field. Its text is later read back through
    // PaddingFieldValue.
    edPadding->SetOnElipsisClick([this](QObject*) { TFrmEditPadding::CreateAndShow(edPadding); });
    form->addRow(QStringLiteral("&Margins:"), edPadding);
    edTitle = new QLineEdit(page);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    form->addRow(QStringLiteral("Title (Alt tag):"), edTitle);
    edCaption = new QLineEdit(page);
    edCaption->setObjectName(QStringLiteral("edCaption"));
    form->addRow(QStringLiteral("Caption:"), edCaption);
    columns->addLayout(form);

    auto* posterColumn = new QVBoxLayout;
    // The paint callback reads Preview, which is assigned below before the page can be shown and
    // painted.
    auto* preview =
        new TQZPaintBox(page, [this](QPainter& ACanvas) { PreviewPaint(ACanvas, Preview->size()); });
    // Double-clicking the preview starts a snapshot of the video to use as the poster.
    preview->OnDoubleClick = [this] {
        RunSnapshot();
    };
    preview->setObjectName(QStringLiteral("Preview"));
    preview->setMinimumSize(240, 150);
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Preview = preview;
    BtnPreview = new QPushButton(QStringLiteral("Select Poster Image"), page);
    BtnPreview->setObjectName(QStringLiteral("BtnPreview"));
    posterColumn->addWidget(Preview, 1);
    posterColumn->addWidget(BtnPreview, 0, Qt::AlignRight);
    columns->addLayout(posterColumn, 1);
    return page;
}

QWidget* TFrmInsertVideo::CreateCodePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabHTML"));
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(
        QStringLiteral(
            "Quorvel inserts the required HTML code for your video automatically . This option is for "
            "special situations only when you really need to manually modify the embedded HTML code."),
        page);
    note->setWordWrap(true);
    CbCodeManual = NewVideoCheckBox(page, QStringLiteral("CbCodeManual"),
                                    QStringLiteral("I want to enter the embed code manually"));
    EdCode = new QPlainTextEdit(page);
    EdCode->setObjectName(QStringLiteral("EdCode"));
    EdCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Colours the embed code as HTML. The highlighter is not stored; it is attached to the
    // editor's document.
    new TQZCodeHighlighter(clHTML, EdCode->document());
    // The editor font applies only when a font name is set. The point size is applied only when it
    // is positive, otherwise the font keeps its default size.
    if (UserSettings && !UserSettings->EditorXMLFontName.isEmpty()) {
        QFont font(UserSettings->EditorXMLFontName);
        if (UserSettings->EditorXMLFontSize > 0)
            font.setPointSize(UserSettings->EditorXMLFontSize);
        EdCode->setFont(font);
    }
    layout->addWidget(note);
    layout->addWidget(CbCodeManual);
    layout->addWidget(EdCode, 1);
    return page;
}

void TFrmInsertVideo::ConnectControls()
{
    // eventFilter watches focus-in and focus-out on the address field. Focus-in records the old
    // address; focus-out runs UpdateVideo.
    EdVideo->installEventFilter(this);
    EdVideo->SetOnElipsisClick([this](QObject*) { EdVideoElipsisClick(); });
    connect(imgVideoFormat, &QToolButton::clicked, this, [this] { EdVideoElipsisClick(); });
    // Any edit marks the video as changed, so the next UpdateVideo re-reads the size and clears
    // the poster.
    connect(EdVideo, &QLineEdit::textChanged, this, [this] { TmpVideoChanged = true; });
    connect(cbRatio, &QComboBox::currentIndexChanged, this, [this] { cbRatioChange(); });
    connect(EdWidth, &QLineEdit::textChanged, this, [this] { EdWidthChanged(); });
    // Height edits also go to EdWidthChanged. For a fixed ratio, that recomputes height from
    // width.
    connect(EdHeight, &QLineEdit::textChanged, this, [this] { EdWidthChanged(); });
    connect(cbView, &QComboBox::currentIndexChanged, this, [this] { cbViewChange(); });
    // Autostart takes part in enabling the play button, so a click re-runs cbViewChange.
    connect(cbAutostart, &QCheckBox::clicked, this, [this] { cbViewChange(); });
    connect(edZoom, &QLineEdit::textChanged, this, [this] { EdZoomChanged(); });
    // The play button setting only changes how the preview is drawn, so toggling it just repaints.
    connect(cbPlayButton, &QCheckBox::toggled, Preview, qOverload<>(&QWidget::update));
    // true means the user checked the box, so EdCode is filled with generated code.
    connect(CbCodeManual, &QCheckBox::clicked, this, [this] { CbCodeManualClick(true); });
    connect(cbImageStyleClass, &QComboBox::currentTextChanged, this, [this] { cbImageStyleClassChange(); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { BtnPreviewClick(); });
}

void TFrmInsertVideo::Init(TQZLink& ALink, TQZMediaFormat AFormat, bool AReadOnly)
{
    tmpDAL = FContext.DAL;
    fTmpLink = &ALink;
    SetReadOnly(AReadOnly);
    // A link that is already a video is edited. Otherwise AFormat picks the kind of new video.
    FEditing = ALink.ObjectType() == otVideo;
    if (FEditing)
        InitExisting(ALink);
    else
        InitNew(AFormat);
    // Reset after setup, so loading the link's picture doesn't count as a poster change in
    // CanClose.
    PreviewChanged = false;
}

void TFrmInsertVideo::InitExisting(TQZLink& ALink)
{
    const QString movie = ALink.DataValue(QStringLiteral("MOVIE"));
    const TQZMediaFormat format = GetMediaFormat(movie);
    SetMediaFormat(format);
    // A local file is looked up in the project's search path. An online address is shown as
    // stored.
    EdVideo->setText(format == mfLocal && tmpDAL ? FindFileInSearchPath(*tmpDAL, movie, QStringLiteral("%"))
                                                 : movie);
    // Cleared after the format and text are set, so UpdateVideo only refreshes the enabling. The
    // stored size and poster are kept.
    TmpVideoChanged = false;
    UpdateVideo(false);

    const TPicture* picture = ALink.CurrentPicture();
    const QString pictureFile = ALink.CurrentPictureFile();
    // The picture file name is resolved only when there is both a name and a data layer. An empty
    // name stays empty.
    FPreviewImageFile = pictureFile.isEmpty() || !tmpDAL
                            ? pictureFile
                            : FindFileInSearchPath(*tmpDAL, pictureFile, QString());
    FPreviewImage->Clear();
    // The link's picture is copied into the preview only when it has a file name as well.
    if (picture && !picture->Empty() && !FPreviewImageFile.isEmpty())
        FPreviewImage->LoadBitmapFromData(picture->SaveBitmapToData());

    // Stops EdWidthChanged from recomputing height while the two values load. For example, with a
    // fixed ratio, setting width 800 first would overwrite height before the stored height
    // arrives.
    IsUpdating = true;
    EdWidth->SetValue(LinkDataNumber(ALink, QStringLiteral("WIDTH"),
                                     picture && !picture->Empty() ? picture->Width() : kVideoDefaultWidth));
    EdHeight->SetValue(
        LinkDataNumber(ALink, QStringLiteral("HEIGHT"),
                       picture && !picture->Empty() ? picture->Height() : kVideoDefaultHeight));
    IsUpdating = false;
    // setCurrentIndex emits a change only when the index differs, so cbRatioChange is also called
    // directly.
    cbRatio->setCurrentIndex(VideoRatioForSize(EdWidth->Value(), EdHeight->Value()));
    cbRatioChange();

    cbAutostart->setChecked(ALink.DataValue(QStringLiteral("AUTOSTART")) == QLatin1String("1"));
    cbShowControls->setChecked(ALink.DataValue(QStringLiteral("SHOWCONTROLS")) == QLatin1String("1"));
    cbPlayButton->setChecked(ALink.DataValue(QStringLiteral("PLAYBUTTON")) == QLatin1String("1"));
    // The inline view is chosen when zoom is 100 or flex width is set. Otherwise the lightbox view
    // is chosen.
    cbView->setCurrentIndex(ALink.PictureZoom == 100 || ALink.FlexWidth > 0 ? 0 : 1);
    cbViewChange();
    // cbViewChange has just overwritten the zoom, so the link's own value is set back. Flex width
    // wins over PictureZoom; for example, FlexWidth 80 gives inline view, zoom 80 and flex
    // checked.
    InitialZoom = ALink.FlexWidth > 0 ? ALink.FlexWidth : ALink.PictureZoom;
    edZoom->SetValueExt(InitialZoom);
    cbFlexWidth->setChecked(ALink.FlexWidth > 0);

    edTitle->setText(ALink.Title());
    edCaption->setText(ALink.Text);
    // Left maps to 1, right to 2, and any other alignment to 0 ("With text").
    SetVideoAlignment(ALink.VAlign == rv::rvvaLeft ? 1 : ALink.VAlign == rv::rvvaRight ? 2 : 0);
    cbImageStyleClass->setEditText(ALink.ImageStyleClass);
    const QMargins padding = ALink.Padding();
    // The link stores padding in RV units; the field shows pixels.
    SetVideoPadding({RVUnitsToPixels(padding.left()), RVUnitsToPixels(padding.top()),
                     RVUnitsToPixels(padding.right()), RVUnitsToPixels(padding.bottom())});
    const QString data = ALink.DataString();
    // Everything after "HTMLCODE=" is the manual embed code. The 9 skips that key's nine
    // characters.
    const qsizetype code = data.indexOf(QLatin1String("HTMLCODE="));
    if (code >= 0) {
        CbCodeManual->setChecked(true);
        EdCode->setPlainText(data.mid(code + 9).replace(kVideoCRLF, QStringLiteral("\n")));
    }
    // false so the stored code is only enabled or disabled, not replaced by generated code.
    CbCodeManualClick(false);
}

void TFrmInsertVideo::InitNew(TQZMediaFormat AFormat)
{
    const TQZLastVideoSettings& last = LastVideoSettings();
    IsUpdating = true;
    EdWidth->SetValue(kVideoDefaultWidth);
    EdHeight->SetValue(kVideoDefaultHeight);
    IsUpdating = false;
    // A new video starts at the default size with the ratio at vrWide. cbRatioChange then
    // recomputes height for that ratio.
    cbRatio->setCurrentIndex(vrWide);
    cbRatioChange();
    TmpVideoChanged = false;
    // Set before cbViewChange, whose lightbox branch derives the zoom from InitialZoom.
    InitialZoom = last.Zoom;
    cbView->setCurrentIndex(last.View);
    cbViewChange();
    edZoom->SetValueExt(InitialZoom);
    cbFlexWidth->setChecked(last.FlexWidth);
    cbShowControls->setChecked(last.ShowControls);
    cbPlayButton->setChecked(last.PlayButton);
    // Autostart is never carried over from the last video.
    cbAutostart->setChecked(false);
    edTitle->clear();
    edCaption->clear();
    cbImageStyleClass->setEditText(QStringLiteral("Default"));
    SetVideoAlignment(last.Alignment);
    SetVideoPadding(last.Padding);
    CbCodeManual->setChecked(false);
    EdCode->clear();
    CbCodeManualClick(false);
    // The format is set last so the label, icon, tab caption and title match it. UpdateVideo then
    // refreshes the enabling for the empty address.
    SetMediaFormat(AFormat);
    UpdateVideo(false);
}

QString TFrmInsertVideo::VideoFile() const
{
    return EdVideo->text().trimmed();
}

void TFrmInsertVideo::SetVideoFile(const QString& AFile)
{
    EdVideo->setText(AFile);
}

void TFrmInsertVideo::SetImageStyles(const QStringList& AStyles)
{
    cbImageStyleClass->setMaxVisibleItems(kVideoMaxStyleRows);
    FillStyleClassCombo(*cbImageStyleClass, AStyles);
}

int TFrmInsertVideo::VideoAlignment() const
{
    return cbAlignment->currentIndex();
}

void TFrmInsertVideo::SetVideoAlignment(int AValue)
{
    SelectObjectAlignment(*cbAlignment, AValue);
}

TQZRect TFrmInsertVideo::VideoPadding() const
{
    return PaddingFieldValue(*edPadding);
}

void TFrmInsertVideo::SetVideoPadding(const TQZRect& AValue)
{
    edPadding->setText(PaddingFieldText(AValue));
}

void TFrmInsertVideo::cbImageStyleClassChange()
{
    MarkUnlistedStyleClass(*cbImageStyleClass);
}

bool TFrmInsertVideo::AskYes(const QString& AText)
{
    // True only when DoAskQuestion returns 1. Any other result counts as No.
    return DoAskQuestion(this, QZKindWarning, windowTitle(), {QStringLiteral("Yes"), QStringLiteral("No")},
                         AText) == 1;
}

bool TFrmInsertVideo::CanClose()
{
    // Lower-cased so the service checks ignore case.
    const QString address = EdVideo->text().toLower();
    if (fMediaFormat == mfYoutube && !address.contains(QLatin1String("youtube.com/v/"))) {
        DoShowMessage(this, QZKindError,
                      QStringLiteral("The YouTube url seems to be incorrect! Expected address:\r\n"
                                     "https://www.youtube.com/v/XXXXXXXXXXX"));
        return false;
    }
    if (fMediaFormat == mfVimeo && !address.contains(QLatin1String("vimeo"))) {
        DoShowMessage(this, QZKindError, QStringLiteral("The Vimeo url seems to be incorrect!"));
        return false;
    }
    if (fMediaFormat == mfPrezi && !address.contains(QLatin1String("prezi"))) {
        DoShowMessage(this, QZKindError, QStringLiteral("The Prezi url seems to be incorrect!"));
        return false;
    }
    // A poster counts as missing when it is empty or has zero width.
    const bool noPoster = FPreviewImage->Empty() || FPreviewImage->Width() == 0;
    // The lightbox view (index 1) needs a poster, so the user must confirm inserting without one.
    // The inline view goes on.
    if (noPoster && cbView->currentIndex() == 1)
        return AskYes(QStringLiteral(
            "No poster image defined! Do you want to insert this video without a poster image?"));
    // The poster ratio is checked only when the poster changed in this session and one exists.
    if (!PreviewChanged || noPoster)
        return true;
    const QSize poster(FPreviewImage->Width(), FPreviewImage->Height());
    if (PosterRatioMatches(poster, QSize(EdWidth->Value(), EdHeight->Value())))
        return true;
    return AskYes(
        QStringLiteral("The asprect ratio of the poster image (%1px x %2px) does not match the video "
                       "size! Do you want to use it though?")
            .arg(poster.width())
            .arg(poster.height()));
}

void TFrmInsertVideo::ApplyToLink(TQZLink& ALink)
{
    ALink.SetObjectType(otVideo);
    ALink.SetObjectDisplay(odCustomDraw);
    ALink.CheckPictureNeeded();
    // Only the file name of the poster is stored, under the key "PREVIEW".
    ALink.SetPictureFile(QStringLiteral("PREVIEW"), ExtractFileNameEx(FPreviewImageFile));
    if (TPicture* picture = ALink.CurrentPicture()) {
        picture->Clear();
        if (!FPreviewImage->Empty())
            picture->LoadBitmapFromData(FPreviewImage->SaveBitmapToData());
    }
    // The poster bitmap is copied into the link's picture, and SavePicture is set to false.
    ALink.SavePicture = false;
    // The old data is cleared so that keys from an earlier setup, such as HTMLCODE, don't remain.
    ALink.Data.Clear();
    const QString address = EdVideo->text().trimmed();
    const auto flag = [](bool AValue) {
        return AValue ? QStringLiteral("1") : QStringLiteral("0");
    };
    // Autostart counts only while its box is visible, which is for the Flash player kind.
    const bool autostart = !cbAutostart->isHidden() && cbAutostart->isChecked();
    ALink.SetDataValue(QStringLiteral("MOVIE"),
                       address.contains(QLatin1String("//")) ? address : ExtractFileNameEx(address));
    ALink.SetDataValue(QStringLiteral("WIDTH"), QString::number(EdWidth->Value()));
    ALink.SetDataValue(QStringLiteral("HEIGHT"), QString::number(EdHeight->Value()));
    ALink.SetDataValue(QStringLiteral("AUTOSTART"), flag(autostart));
    ALink.SetDataValue(QStringLiteral("SHOWCONTROLS"),
                       flag(!cbShowControls->isHidden() && cbShowControls->isChecked()));
    // PLAYBUTTON is written only when the video doesn't start by itself.
    if (!autostart)
        ALink.SetDataValue(QStringLiteral("PLAYBUTTON"), flag(cbPlayButton->isChecked()));
    if (CbCodeManual->isChecked())
        ALink.Data.SetText(ALink.DataString() + QStringLiteral("HTMLCODE=") +
                           EdCode->toPlainText().replace(QLatin1Char('\n'), kVideoCRLF));
    ALink.SetTitle(edTitle->text());
    ALink.Text = edCaption->text();
    ALink.PictureZoom = edZoom->ValueExt();
    // 0 means no flex width. Otherwise the zoom is stored here too, and InitExisting reads any
    // positive value as flex.
    ALink.FlexWidth = cbFlexWidth->isChecked() ? edZoom->ValueExt() : 0;
    ALink.ImageStyleClass = cbImageStyleClass->currentText();
    const TQZRect padding = VideoPadding();
    ALink.SetPadding(QMargins(PixelsToRVUnits(padding.Left), PixelsToRVUnits(padding.Top),
                              PixelsToRVUnits(padding.Right), PixelsToRVUnits(padding.Bottom)));
    const int alignment = VideoAlignment();
    ALink.VAlign = alignment == 1 ? rv::rvvaLeft : alignment == 2 ? rv::rvvaRight : rv::rvvaBaseline;

    // These choices become the starting values for the next new video in InitNew.
    TQZLastVideoSettings& last = LastVideoSettings();
    last.Alignment = alignment;
    last.Padding = padding;
    last.View = cbView->currentIndex();
    last.Zoom = edZoom->ValueExt();
    last.FlexWidth = cbFlexWidth->isChecked();
    last.ShowControls = cbShowControls->isChecked();
    last.PlayButton = cbPlayButton->isChecked();
}
