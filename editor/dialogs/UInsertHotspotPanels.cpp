/*
 * Builds and runs the property panel beside the view: geometry spins in picture pixels, shape
 * style, title, and one stacked page per link kind. DisplayHotspotProperties fills the panel from
 * the selection under IsUpdating, so the change signals this raises are ignored. User edits reach
 * ChangeHotspotProperties, which moves the shape by zoom and image offset and writes the panel
 * into the hotspot's fields and name=value data. With several shapes selected, only the difference
 * between the spins and FPrevious, the values last shown, is applied to each shape. FPrevious is
 * reset after every display and every change.
 */
#include "controls/GuardedHandler.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TControlSizer.h"
#include "controls/TElipsisEdit.h"
#include "core/QZStrUtils.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "editor/dialogs/UInsertHotspotHint.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"
#include "richtext/model/RVUnits.h"
#include "shell/QZFormHelpers.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indices of the stacked pages; they follow the order in which CreatePropertyPanel adds them.
enum THotspotPage
{
    hpTopic,
    hpInternet,
    hpFile,
    hpMacro
};

// Shown when a topic link has no F or W value; ApplyPanelToHotspot leaves the key out when the
// field is empty or equals these, ignoring case.
const QString kHotspotCurrentHelpFile = QStringLiteral("(Current)");
const QString kHotspotSameWindow = QStringLiteral("(Same Window)");

QRadioButton* HotspotRadio(const QString& AName, const QString& ACaption, QWidget* AParent)
{
    auto* radio = new QRadioButton(ACaption, AParent);
    radio->setObjectName(AName);
    return radio;
}

// Editable, but typed text is never added to the list.
QComboBox* HotspotCombo(const QString& AName, QWidget* AParent)
{
    auto* combo = new QComboBox(AParent);
    combo->setObjectName(AName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Link texts compare without regard to case.
bool SameHotspotText(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace

QWidget* TFrmInsertHotspot::CreatePropertyPanel()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* selectedRow = new QHBoxLayout;
    selectedRow->addWidget(new QLabel(QStringLiteral("Selected hotspot:"), panel));
    lbSelected = new QLabel(panel);
    lbSelected->setObjectName(QStringLiteral("lbSelected"));
    QFont bold = lbSelected->font();
    bold.setBold(true);
    lbSelected->setFont(bold);
    lbSelected->setStyleSheet(QStringLiteral("color: navy"));
    selectedRow->addWidget(lbSelected, 1);
    column->addLayout(selectedRow);

    auto* geometry = new QGridLayout;
    edLeft = new TBRKSpinEdit(panel);
    edLeft->setObjectName(QStringLiteral("edLeft"));
    EdTop = new TBRKSpinEdit(panel);
    EdTop->setObjectName(QStringLiteral("EdTop"));
    edWidth = new TBRKSpinEdit(panel);
    edWidth->setObjectName(QStringLiteral("edWidth"));
    edHeight = new TBRKSpinEdit(panel);
    edHeight->setObjectName(QStringLiteral("edHeight"));
    for (TBRKSpinEdit* spin : {edLeft, EdTop, edWidth, edHeight}) {
        // No bounds: Min equal to Max clamps nothing.
        spin->SetMin(0);
        spin->SetMax(0);
    }
    geometry->addWidget(new QLabel(QStringLiteral("Left:"), panel), 0, 0);
    geometry->addWidget(edLeft, 0, 1);
    geometry->addWidget(new QLabel(QStringLiteral("Top:"), panel), 0, 2);
    geometry->addWidget(EdTop, 0, 3);
    geometry->addWidget(new QLabel(QStringLiteral("Width:"), panel), 1, 0);
    geometry->addWidget(edWidth, 1, 1);
    geometry->addWidget(new QLabel(QStringLiteral("Height:"), panel), 1, 2);
    geometry->addWidget(edHeight, 1, 3);
    rbRectangle = HotspotRadio(QStringLiteral("rbRectangle"), QStringLiteral("Rectangle"), panel);
    rbCircle = HotspotRadio(QStringLiteral("rbCircle"), QStringLiteral("Ellipse"), panel);
    geometry->addWidget(rbRectangle, 2, 1);
    geometry->addWidget(rbCircle, 2, 3);
    column->addLayout(geometry);

    EdTitle = new QLineEdit(panel);
    EdTitle->setObjectName(QStringLiteral("EdTitle"));
    EdTitle->setToolTip(QStringLiteral("Specifies the TITLE and ALT tag for hotspots, this text typically "
                                       "appears as a tooltip in the browser"));
    auto* titleRow = new QFormLayout;
    titleRow->addRow(QStringLiteral("Title:"), EdTitle);
    column->addLayout(titleRow);

    // Pages are added in the order of THotspotPage.
    nbHotspot = new QStackedWidget(panel);
    nbHotspot->setObjectName(QStringLiteral("nbHotspot"));
    nbHotspot->addWidget(CreateTopicPage());
    nbHotspot->addWidget(CreateInternetPage());
    nbHotspot->addWidget(CreateFilePage());
    nbHotspot->addWidget(CreateMacroPage());
    column->addWidget(nbHotspot, 1);
    return panel;
}

QWidget* TFrmInsertHotspot::CreateTopicPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Topic"));
    auto* form = new QFormLayout(page);
    cbTopicID = HotspotCombo(QStringLiteral("cbTopicID"), page);
    CbAnchorID = HotspotCombo(QStringLiteral("CbAnchorID"), page);
    EdHelpFile = new TElipsisEdit(page);
    EdHelpFile->setObjectName(QStringLiteral("EdHelpFile"));
    CbWindow = HotspotCombo(QStringLiteral("CbWindow"), page);
    form->addRow(QStringLiteral("Topic ID:"), cbTopicID);
    form->addRow(QStringLiteral("Anchor:"), CbAnchorID);
    form->addRow(QStringLiteral("Help file:"), EdHelpFile);
    form->addRow(QStringLiteral("Window:"), CbWindow);
    return page;
}

QWidget* TFrmInsertHotspot::CreateInternetPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Internet"));
    auto* form = new QFormLayout(page);
    EdInternetAddress = new QLineEdit(page);
    EdInternetAddress->setObjectName(QStringLiteral("EdInternetAddress"));
    rbInternetWeblink = HotspotRadio(QStringLiteral("rbInternetWeblink"), QStringLiteral("Web link"), page);
    rbInternetEmail = HotspotRadio(QStringLiteral("rbInternetEmail"), QStringLiteral("E-mail"), page);
    rbInternetWeblink->setChecked(true);
    cbInternetWindow = new QComboBox(page);
    cbInternetWindow->setObjectName(QStringLiteral("cbInternetWindow"));
    // Index 0 writes no W value, 1 writes _top and 2 writes _blank.
    cbInternetWindow->addItems({QStringLiteral("Same frame as referring topic"), QStringLiteral("Top frame"),
                                QStringLiteral("New window")});
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rbInternetWeblink);
    kinds->addWidget(rbInternetEmail);
    form->addRow(QStringLiteral("Address:"), EdInternetAddress);
    form->addRow(kinds);
    form->addRow(QStringLiteral("Window:"), cbInternetWindow);
    return page;
}

QWidget* TFrmInsertHotspot::CreateFilePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("File"));
    auto* form = new QFormLayout(page);
    EdFilename = new TElipsisEdit(page);
    EdFilename->setObjectName(QStringLiteral("EdFilename"));
    EdFilepath = new QLineEdit(page);
    EdFilepath->setObjectName(QStringLiteral("EdFilepath"));
    EdFileParams = new QLineEdit(page);
    EdFileParams->setObjectName(QStringLiteral("EdFileParams"));
    btnFileTest = new QPushButton(QStringLiteral("Test"), page);
    btnFileTest->setObjectName(QStringLiteral("btnFileTest"));
    form->addRow(QStringLiteral("File:"), EdFilename);
    form->addRow(QStringLiteral("Relative path to publish with:"), EdFilepath);
    form->addRow(QStringLiteral("Parameters:"), EdFileParams);
    form->addRow(btnFileTest);
    return page;
}

QWidget* TFrmInsertHotspot::CreateMacroPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Macro"));
    auto* column = new QVBoxLayout(page);
    auto* kinds = new QHBoxLayout;
    rbHTMLScript = HotspotRadio(QStringLiteral("rbHTMLScript"), QStringLiteral("Javascript"), page);
    rbWinhelpMacro = HotspotRadio(QStringLiteral("rbWinhelpMacro"), QStringLiteral("Winhelp Macro"), page);
    rbHTMLScript->setChecked(true);
    kinds->addWidget(rbHTMLScript);
    kinds->addWidget(rbWinhelpMacro);
    kinds->addStretch(1);
    column->addLayout(kinds);
    MeScript = new TSyntaxHTMLEdit(page);
    MeScript->setObjectName(QStringLiteral("MeScript"));
    ApplyLinkDialogColoring(*MeScript);
    column->addWidget(MeScript, 1);
    return page;
}

void TFrmInsertHotspot::ConnectPropertyControls()
{
    // Every edit goes through this lambda, which does nothing while the panel is being filled.
    const auto changed = [this] {
        if (!IsUpdating)
            ChangeHotspotProperties();
    };
    for (TBRKSpinEdit* spin : {edLeft, EdTop, edWidth, edHeight})
        spin->SetOnChanged([changed](QObject*) { changed(); });
    for (QRadioButton* radio :
         {rbRectangle, rbCircle, rbInternetWeblink, rbInternetEmail, rbHTMLScript, rbWinhelpMacro})
        connect(radio, &QRadioButton::toggled, this, [changed](bool AChecked) {
            if (AChecked)
                changed();
        });
    for (QLineEdit* edit :
         std::initializer_list<QLineEdit*>{EdTitle, EdInternetAddress, EdFilename, EdFilepath, EdFileParams})
        connect(edit, &QLineEdit::textChanged, this, changed);
    // editTextChanged reports both typing and picks from the list.
    for (QComboBox* combo : {cbTopicID, CbAnchorID, CbWindow})
        connect(combo, &QComboBox::editTextChanged, this, changed);
    connect(cbInternetWindow, &QComboBox::currentIndexChanged, this, changed);
    MeScript->SetOnChange([changed](QObject*) { changed(); });

    // The help file is checked on each keystroke and again when editing ends; both paths skip
    // while the panel is being filled.
    connect(EdHelpFile, &QLineEdit::textChanged, this, [this, changed] {
        if (IsUpdating)
            return;
        CheckHelpFile();
        changed();
    });
    connect(EdHelpFile, &QLineEdit::editingFinished, this, [this] {
        if (!IsUpdating)
            CheckHelpFile();
    });
    EdHelpFile->SetOnElipsisClick([this](QObject*) { HelpFileEllipsis(); });
    EdFilename->SetOnElipsisClick([this](QObject*) { FileNameEllipsis(); });
    connect(EdFilepath, &QLineEdit::editingFinished, this, [this] { FilePathExit(); });
    connect(cbTopicID->lineEdit(), &QLineEdit::editingFinished, this, [this] { TopicIDExit(); });
    connect(btnFileTest, &QPushButton::clicked, this, [this] { FileTest(); });
}

void TFrmInsertHotspot::SetSpinValues(const QRect& APixels)
{
    edLeft->SetValue(APixels.x());
    EdTop->SetValue(APixels.y());
    edWidth->SetValue(APixels.width());
    edHeight->SetValue(APixels.height());
}

void TFrmInsertHotspot::DisplayHotspotProperties()
{
    // The guard also stops reentry from change signals raised while the panel is being filled.
    if (IsUpdating)
        return;
    IsUpdating = true;
    const QList<TQZHotspotShape*> selected = SelectedShapes();
    const bool any = !selected.isEmpty();
    // The link pages are shown only for exactly one selected shape.
    nbHotspot->setVisible(selected.size() == 1);
    for (QWidget* control :
         std::initializer_list<QWidget*>{edLeft, EdTop, edWidth, edHeight, rbRectangle, rbCircle, EdTitle})
        EnableControlTree(control, any);
    BtnDelete->setEnabled(any);
    // Aligning needs at least two shapes.
    BtnAlignV->setEnabled(selected.size() > 1);
    BtnAlignH->setEnabled(selected.size() > 1);
    // Auto-exclusive radios cannot be unchecked while exclusive, so it is switched off around the
    // reset. Neither style is left chosen, which ChangeSeveral reads as keeping each shape's own
    // style.
    const auto uncheckStyle = [this] {
        rbRectangle->setAutoExclusive(false);
        rbCircle->setAutoExclusive(false);
        rbRectangle->setChecked(false);
        rbCircle->setChecked(false);
        rbRectangle->setAutoExclusive(true);
        rbCircle->setAutoExclusive(true);
    };
    if (!any) {
        // With three hotspots and none selected the label reads (None of 3).
        lbSelected->setText(QStringLiteral("(None of %1)").arg(FHotspots.size()));
        SetSpinValues(QRect());
        uncheckStyle();
        EdTitle->clear();
        ControlSizer->setToolTip(QString());
    } else if (selected.size() == 1) {
        DisplaySingle(*selected.first()->Tag());
    } else {
        // For two of five selected the label reads (2 of 5), and the spins show the first selected
        // hotspot.
        lbSelected->setText(QStringLiteral("(%1 of %2)").arg(selected.size()).arg(FHotspots.size()));
        const TQZRVHotspot& first = *selected.first()->Tag();
        SetSpinValues(QRect(rv::UnitsToPixels(first.Left), rv::UnitsToPixels(first.Top),
                            rv::UnitsToPixels(first.Width), rv::UnitsToPixels(first.Height)));
        uncheckStyle();
        EdTitle->clear();
    }
    // The values just shown become the base for the deltas that ChangeSeveral applies.
    FPrevious = QRect(edLeft->Value(), EdTop->Value(), edWidth->Value(), edHeight->Value());
    IsUpdating = false;
    // Runs after the guard is released.
    UpdateMenuStates();
}

void TFrmInsertHotspot::DisplaySingle(const TQZRVHotspot& AHotspot)
{
    SetSpinValues(QRect(rv::UnitsToPixels(AHotspot.Left), rv::UnitsToPixels(AHotspot.Top),
                        rv::UnitsToPixels(AHotspot.Width), rv::UnitsToPixels(AHotspot.Height)));
    (AHotspot.HotspotStyle == hsEllipse ? rbCircle : rbRectangle)->setChecked(true);
    EdTitle->setText(AHotspot.Title);
    lbSelected->setText(HotspotKindName(AHotspot.HotspotType));
    const delphi::TStringList& data = AHotspot.Data;
    switch (AHotspot.HotspotType) {
    case htTopicLink: {
        nbHotspot->setCurrentIndex(hpTopic);
        // Data without a T value means the current topic, the same case in which
        // ApplyPanelToHotspot leaves T out.
        const QString topic =
            data.IndexOfName(QStringLiteral("T")) >= 0 ? data.Values(QStringLiteral("T")) : FCurrentTopicID;
        const QString helpFile = data.Values(QStringLiteral("F"));
        const QString window = data.Values(QStringLiteral("W"));
        EdHelpFile->setText(helpFile.isEmpty() ? kHotspotCurrentHelpFile : helpFile);
        CbWindow->setEditText(window.isEmpty() ? kHotspotSameWindow : window);
        // Only CheckHelpFile runs with IsUpdating lowered; the guard is back before the topic and
        // anchor combos are filled.
        IsUpdating = false;
        CheckHelpFile();
        IsUpdating = true;
        // The match ignores case; a topic missing from the list gives index -1.
        RunGuarded(this, [&] { LoadAnchors(cbTopicID->findText(topic, Qt::MatchFixedString)); });
        cbTopicID->setEditText(topic);
        CbAnchorID->setEditText(data.Values(QStringLiteral("A")));
        break;
    }
    case htInternetLink: {
        nbHotspot->setCurrentIndex(hpInternet);
        const QString window = data.Values(QStringLiteral("W"));
        // The window value maps to the combo ignoring case, and any other value selects the first
        // entry.
        cbInternetWindow->setCurrentIndex(SameHotspotText(window, QStringLiteral("_top"))     ? 1
                                          : SameHotspotText(window, QStringLiteral("_blank")) ? 2
                                                                                              : 0);
        const QString target = data.Values(QStringLiteral("T"));
        const bool mail = target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
        (mail ? rbInternetEmail : rbInternetWeblink)->setChecked(true);
        // For an e-mail link the seven characters of mailto: are stripped, so mailto:someone shows
        // as someone.
        EdInternetAddress->setText(mail ? target.mid(7) : target);
        break;
    }
    case htFileLink: {
        nbHotspot->setCurrentIndex(hpFile);
        const QString target = data.Values(QStringLiteral("T"));
        // The target is split into the name field and the path field.
        EdFilename->setText(ExtractFileNameEx(target));
        EdFilepath->setText(ExtractFilePathEx(target));
        EdFileParams->setText(data.Values(QStringLiteral("P")));
        break;
    }
    case htHTMLScript:
    case htWinhelpMacro:
        nbHotspot->setCurrentIndex(hpMacro);
        (AHotspot.HotspotType == htHTMLScript ? rbHTMLScript : rbWinhelpMacro)->setChecked(true);
        MeScript->SetText(data.Text().trimmed());
        break;
    default:
        // Any other kind shows no page.
        nbHotspot->setVisible(false);
        break;
    }
    // The sizer's tooltip follows the single selected hotspot.
    ControlSizer->setToolTip(HotspotHintText(AHotspot));
}

void TFrmInsertHotspot::ChangeHotspotProperties()
{
    const QList<TQZHotspotShape*> selected = SelectedShapes();
    if (selected.isEmpty())
        return;
    if (selected.size() == 1) {
        TQZHotspotShape* shape = selected.first();
        shape->SetEllipse(rbCircle->isChecked());
        const QPoint offset = ImageOffset();
        // Spin values are picture pixels: left 10 at zoom 2 with an image offset of (6,6) puts the
        // shape at x 26.
        shape->setGeometry(edLeft->Value() * FZoom + offset.x(), EdTop->Value() * FZoom + offset.y(),
                           edWidth->Value() * FZoom, edHeight->Value() * FZoom);
        ApplyPanelToHotspot(*shape->Tag());
        shape->setToolTip(HotspotHintText(*shape->Tag()));
        ControlSizer->setToolTip(shape->toolTip());
    } else {
        ChangeSeveral(selected);
    }
    // The sizer is refitted after the shapes have moved.
    RefitSizer();
    FPrevious = QRect(edLeft->Value(), EdTop->Value(), edWidth->Value(), edHeight->Value());
}

void TFrmInsertHotspot::ApplyPanelToHotspot(TQZRVHotspot& AHotspot)
{
    // Geometry is stored in units, converted from the picture pixels in the spins.
    AHotspot.Left = rv::PixelsToUnits(edLeft->Value());
    AHotspot.Top = rv::PixelsToUnits(EdTop->Value());
    AHotspot.Width = rv::PixelsToUnits(edWidth->Value());
    AHotspot.Height = rv::PixelsToUnits(edHeight->Value());
    AHotspot.HotspotStyle = rbCircle->isChecked() ? hsEllipse : hsRectangle;
    AHotspot.Title = EdTitle->text();
    delphi::TStringList& data = AHotspot.Data;
    // Appends one name=value line, for example T followed by = and the topic.
    const auto put = [&data](const char* AName, const QString& AValue) {
        data.Add(QLatin1String(AName) + QLatin1Char('=') + AValue);
    };
    switch (AHotspot.HotspotType) {
    case htTopicLink: {
        // Link data is rebuilt from scratch on each change, so a key whose field emptied
        // disappears.
        data.Clear();
        const QString topic = cbTopicID->currentText().trimmed();
        // A topic equal to the current one, ignoring case, is left out and reads back as the
        // current topic.
        if (!SameHotspotText(topic, FCurrentTopicID))
            put("T", topic);
        if (!CbAnchorID->currentText().isEmpty())
            put("A", CbAnchorID->currentText());
        const QString helpFile = EdHelpFile->text();
        if (!helpFile.isEmpty() && !SameHotspotText(helpFile, kHotspotCurrentHelpFile))
            put("F", helpFile);
        const QString window = CbWindow->currentText().trimmed();
        if (!window.isEmpty() && !SameHotspotText(window, kHotspotSameWindow))
            put("W", window);
        break;
    }
    case htInternetLink: {
        data.Clear();
        const QString address = EdInternetAddress->text();
        put("T", rbInternetEmail->isChecked() ? QStringLiteral("mailto:") + address : address);
        // The first window entry writes no W value.
        if (cbInternetWindow->currentIndex() == 1)
            put("W", QStringLiteral("_top"));
        else if (cbInternetWindow->currentIndex() == 2)
            put("W", QStringLiteral("_blank"));
        break;
    }
    case htFileLink:
        data.Clear();
        // The path field is joined to the name, reduced by ExtractFileNameEx to its name part.
        put("T", EdFilepath->text() + ExtractFileNameEx(EdFilename->text()));
        put("P", EdFileParams->text());
        break;
    case htHTMLScript:
    case htWinhelpMacro:
        // Only the script kinds change type, following the radio; every other kind keeps its type.
        AHotspot.HotspotType = rbHTMLScript->isChecked() ? htHTMLScript : htWinhelpMacro;
        data.SetText(MeScript->Text().trimmed());
        break;
    // Other kinds keep their data and take only geometry, style and title.
    default:
        break;
    }
}

void TFrmInsertHotspot::ChangeSeveral(const QList<TQZHotspotShape*>& AShapes)
{
    const QRect now(edLeft->Value(), EdTop->Value(), edWidth->Value(), edHeight->Value());
    // Spin changes are turned into screen deltas: left going from 10 to 12 at zoom 3 moves every
    // selected shape 6 pixels right.
    const int dx = (now.x() - FPrevious.x()) * FZoom;
    const int dy = (now.y() - FPrevious.y()) * FZoom;
    const int dw = (now.width() - FPrevious.width()) * FZoom;
    const int dh = (now.height() - FPrevious.height()) * FZoom;
    for (TQZHotspotShape* shape : AShapes) {
        // The style is applied only once one of the two radios is chosen; until then each shape
        // keeps its own.
        if (rbRectangle->isChecked() || rbCircle->isChecked())
            shape->SetEllipse(rbCircle->isChecked());
        const QRect bounds = shape->geometry();
        shape->setGeometry(bounds.x() + dx, bounds.y() + dy, bounds.width() + dw, bounds.height() + dh);
        // Each moved shape is passed to TakeShapeGeometry.
        TakeShapeGeometry(shape);
    }
}
