/*
 * Builds a gallery window of the custom controls: a grid of buttons in each background mode and
 * look, a panel of labels, combo boxes and edits, and a design surface with a control sizer and an
 * ActiveX host. The constructor puts one drawn glyph into the shared 16-pixel image list before
 * any button uses it, calls FormLoaded once every child exists, and only then sets the colour
 * button's colour. The window owns the image list and deletes it itself. The style templates live
 * in m_styles, and the style combo is given raw pointers into it. StyleListItems paints the
 * combo's entries into an image, so it depends on addStyles having filled the combo.
 */
#include "DemoWindow.h"

#include "controls/FormLoaded.h"
#include "controls/TActiveXHost.h"
#include "controls/TBRKColorButton.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TControlSizer.h"
#include "controls/TElipsisEdit.h"
#include "controls/TQZButton.h"
#include "controls/TQZButtonGlyphPainter.h"
#include "controls/TQZCaptionLabel.h"
#include "controls/TQZFontComboBox.h"
#include "controls/TQZFontSizeComboBox.h"
#include "controls/TQZLabel.h"
#include "controls/TQZSpeedButtonProperties.h"
#include "controls/TQZStyleComboBox.h"
#include "controls/TQZTntComboBox.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TCustomImageList.h"
#include "project/styles/QZRVStyleTemplate.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A 16-pixel glyph drawn here: a page with a folded corner.
QImage pageGlyph()
{
    // The image is cleared to transparent so that only the page outline and fill show.
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 90, 140));
    painter.setBrush(QColor(230, 240, 252));
    // Half-pixel coordinates put the one-pixel antialiased pen on pixel centres, so the outline
    // stays sharp. The polygon's cut corner runs from (10.5, 1.5) to (13.5, 4.5).
    painter.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    // These two lines draw the fold: down from the cut at x 10.5 to y 4.5, then across to the
    // right edge at x 13.5.
    painter.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    painter.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    return glyph;
}

int scaled(int value)
{
    return ScaleToScreenDPI(value);
}

// buttonLooks turns a column index into a Look, so the order here must match its header list:
// column 0 is Normal and column 4 is Default.
enum class Look
{
    Normal,
    Hot,
    Pressed,
    Disabled,
    Default,
};

// Each pressed button gets a group of its own, so that it stays down beside the others.
TQZButton* button(QWidget* parent, const QString& caption, TQZButtonBackgroundMode mode, Look look,
                  TCustomImageList* glyphs)
{
    auto* created = new TQZButton(parent);
    created->SetCaption(caption);
    created->setFixedSize(scaled(104), scaled(28));
    TQZSpeedButtonProperties& props = created->Properties();
    props.SetBackgroundMode(mode);
    props.SetImages(glyphs);
    props.SetImageIndex(0);
    props.SetSelectMarker(bsmBottom);
    // A hot look is faked by sending an enter event, with the local, window and screen positions
    // all at (2, 2).
    if (look == Look::Hot) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(created, &enter);
    } else if (look == Look::Pressed) {
        // The group index follows the mode, so each mode's pressed button gets a different nonzero
        // group. For example, a mode with value 2 gets group 3.
        props.SetGroupIndex(int(mode) + 1);
        props.SetAllowAllUp(true);
        props.SetDown(true);
    } else if (look == Look::Disabled) {
        created->setEnabled(false);
    } else if (look == Look::Default) {
        created->SetDefault(true);
    }
    return created;
}

} // namespace

// The image list is a raw allocation, released in the destructor.
DemoWindow::DemoWindow() : m_glyphs(new TCustomImageList(16, 16))
{
    setWindowTitle(QStringLiteral("controlsdemo"));
    m_glyphs->Add(pageGlyph());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonLooks());
    auto* lower = new QHBoxLayout;
    lower->addWidget(inputs());
    lower->addWidget(designSurface());
    layout->addLayout(lower);
    // This runs after buttonLooks, inputs and designSurface have created every child.
    // m_colorButton exists only after inputs has run.
    FormLoaded(this);
    m_colorButton->SetSelectedColor(rv::RGBColor(0x33, 0x66, 0xFF));
}

DemoWindow::~DemoWindow()
{
    delete m_glyphs;
}

QWidget* DemoWindow::buttonLooks()
{
    auto* box = new QGroupBox(QStringLiteral("Buttons"));
    auto* grid = new QGridLayout(box);
    const QStringList looks = {QStringLiteral("Normal"), QStringLiteral("Hot"), QStringLiteral("Pressed"),
                               QStringLiteral("Disabled"), QStringLiteral("Default")};
    // Each entry is one grid row, with its label in column 0.
    const struct
    {
        const char* name;
        TQZButtonBackgroundMode mode;
    } modes[] = {{"Flat", bgmFlat},
                 {"Themes", bgmThemes},
                 {"Resource", bgmResource},
                 {"Resource flat", bgmResourceFlat},
                 {"Resource tool", bgmResourceTool}};
    // The look headers fill row 0 from column 1, leaving column 0 for the mode names.
    for (int column = 0; column < looks.size(); ++column)
        grid->addWidget(new QLabel(looks[column]), 0, column + 1, Qt::AlignHCenter);
    int row = 1;
    for (const auto& mode : modes) {
        grid->addWidget(new QLabel(QLatin1String(mode.name)), row, 0);
        // Each cell is Look(column), so row by row the five looks appear in header order.
        for (int column = 0; column < looks.size(); ++column)
            grid->addWidget(button(box, QStringLiteral("&Save"), mode.mode, Look(column), m_glyphs), row,
                            column + 1);
        ++row;
    }
    // After five mode rows, row is 6, so the extra buttons go on their own row below the grid.
    grid->addWidget(new QLabel(QStringLiteral("Drop-down, HTML")), row, 0);
    auto* dropDown = button(box, QStringLiteral("Language"), bgmThemes, Look::Normal, nullptr);
    dropDown->Properties().SetDropDownMarker(ddmRight);
    grid->addWidget(dropDown, row, 1);
    // This button has no caption: its glyph sits above a bottom drop-down arrow, so it is made 44
    // scaled pixels tall instead of 28.
    auto* bottomArrow = button(box, QString(), bgmResource, Look::Normal, m_glyphs);
    bottomArrow->Properties().SetDropDownMarker(ddmBottom);
    bottomArrow->Properties().SetLayout(blGlyphTop);
    bottomArrow->Properties().SetMargin(4);
    bottomArrow->setFixedHeight(scaled(44));
    grid->addWidget(bottomArrow, row, 2);
    // The caption is plain markup until SetCaptionIsHTML makes the button render it.
    auto* html = button(box, QStringLiteral("<b>Bold</b> <i>text</i>"), bgmResource, Look::Normal, nullptr);
    html->Properties().SetCaptionIsHTML(true);
    html->Properties().SetHTMLLeftAligned(false);
    grid->addWidget(html, row, 3);
    auto* bordered = button(box, QStringLiteral("Border"), bgmFlat, Look::Normal, nullptr);
    bordered->Properties().SetBorderWidth(2);
    bordered->Properties().SetBorderColor(rv::RGBColor(0xC0, 0x40, 0x40));
    grid->addWidget(bordered, row, 4);
    return box;
}

QWidget* DemoWindow::inputs()
{
    auto* box = new QGroupBox(QStringLiteral("Labels, combo boxes and edits"));
    auto* grid = new QGridLayout(box);
    auto* caption = new TQZCaptionLabel(box);
    caption->setText(QStringLiteral("Caption at 150 %"));
    caption->SetRelativeFontSize(150);
    grid->addWidget(caption, 0, 0, 1, 2);
    auto* label = new TQZLabel(box);
    label->setText(QStringLiteral("Label in its own style"));
    rv::TFontStyles styles;
    // Include returns the set, so the two styles can be chained.
    styles.Include(rv::fsBold).Include(rv::fsItalic);
    label->SetFontStyle(styles);
    label->SetFontColor(rv::RGBColor(0x00, 0x66, 0xCC));
    grid->addWidget(label, 1, 0, 1, 2);

    auto* fonts = new TQZFontComboBox(box);
    fonts->SetFontName(QStringLiteral("DejaVu Sans"));
    grid->addWidget(new QLabel(QStringLiteral("Font")), 2, 0);
    grid->addWidget(fonts, 2, 1);
    auto* sizes = new TQZFontSizeComboBox(box);
    sizes->SetFontName(QStringLiteral("DejaVu Sans"));
    sizes->SetFontSize(12);
    grid->addWidget(new QLabel(QStringLiteral("Size")), 3, 0);
    grid->addWidget(sizes, 3, 1);
    // The combo must exist before addStyles, which adds its entries. SetStyleName comes after, so
    // the named style is already in the list.
    m_styleCombo = new TQZStyleComboBox(box);
    m_styleCombo->SetMinItemHeight(scaled(24));
    addStyles();
    m_styleCombo->SetStyleName(QStringLiteral("Heading 1"));
    m_styleCombo->SetDisplayState(TQZStyleDisplayState::dsModified);
    grid->addWidget(new QLabel(QStringLiteral("Style")), 4, 0);
    grid->addWidget(m_styleCombo, 4, 1);
    auto* free = new TQZTntComboBox(box);
    free->addItems({QStringLiteral("English"), QStringLiteral("German")});
    // The value is not one of the two items, so the combo shows a free value outside its list.
    free->SetValue(QStringLiteral("Klingon"));
    grid->addWidget(new QLabel(QStringLiteral("Free value")), 5, 0);
    grid->addWidget(free, 5, 1);

    auto* spin = new TBRKSpinEdit(box);
    spin->SetDecimals(2);
    spin->SetIncrement(5);
    // With two decimals the value reads 1.50, and each step changes it by 5.
    spin->SetValueExt(1.5);
    grid->addWidget(new QLabel(QStringLiteral("Spin edit")), 6, 0);
    grid->addWidget(spin, 6, 1);
    // The button is kept in a member so that the constructor can set its colour after FormLoaded.
    m_colorButton = new TBRKColorButton(box);
    m_colorButton->setToolTip(QStringLiteral("Text color"));
    m_colorButton->setFixedSize(scaled(32), scaled(22));
    grid->addWidget(new QLabel(QStringLiteral("Colour")), 7, 0);
    grid->addWidget(m_colorButton, 7, 1, Qt::AlignLeft);
    auto* path = new TElipsisEdit(box);
    path->setText(QStringLiteral("/home/user/manual/intro.qzxp"));
    grid->addWidget(new QLabel(QStringLiteral("File")), 8, 0);
    grid->addWidget(path, 8, 1);
    return box;
}

// A small tree of styles: a base style, two headings below it (the first with a blue
// font, the second with a shaded, framed paragraph) and a note in white below the first.
void DemoWindow::addStyles()
{
    // Every template starts with the same font and a size of 10, which the callers override. Its
    // level is one more than its parent's: Normal is 0, Heading 1 is 1 and Note is 2.
    const auto style = [this](const QString& name, TQZRVStyleTemplate* parent, bool hasNextSibling) {
        auto created = std::make_unique<TQZRVStyleTemplate>(name);
        created->SetParent(parent);
        created->SetLevel(parent ? parent->Level() + 1 : 0);
        created->SetHasNextSibling(hasNextSibling);
        created->SetValue(TQZRVStyleTemplate::piFontname, QStringLiteral("DejaVu Sans"));
        created->SetIntValue(TQZRVStyleTemplate::piSize, 10);
        m_styles.push_back(std::move(created));
        return m_styles.back().get();
    };
    TQZRVStyleTemplate* normal = style(QStringLiteral("Normal"), nullptr, false);
    // Heading 1 is marked as having a next sibling because Heading 2 follows it under Normal. The
    // others have none at their level.
    TQZRVStyleTemplate* heading1 = style(QStringLiteral("Heading 1"), normal, true);
    heading1->SetBoolValue(TQZRVStyleTemplate::piBold, true);
    heading1->SetIntValue(TQZRVStyleTemplate::piSize, 12);
    heading1->SetIntValue(TQZRVStyleTemplate::piColor, rv::RGBColor(0x1F, 0x4E, 0x9A));
    TQZRVStyleTemplate* note = style(QStringLiteral("Note"), heading1, false);
    note->SetIntValue(TQZRVStyleTemplate::piColor, rv::clWhite);
    note->SetIntValue(TQZRVStyleTemplate::piAlignment, 1);
    TQZRVStyleTemplate* heading2 = style(QStringLiteral("Heading 2"), normal, false);
    heading2->SetIntValue(TQZRVStyleTemplate::piParaColor, rv::RGBColor(0xFF, 0xF4, 0xC0));
    heading2->SetIntValue(TQZRVStyleTemplate::piBorderStyle, 1);
    heading2->SetIntValue(TQZRVStyleTemplate::piBorderColor, rv::RGBColor(0xC0, 0x80, 0x00));
    heading2->SetIntValue(TQZRVStyleTemplate::piAlignment, 2);
    // An empty entry with no template comes first, so Normal follows it and Heading 1 is third.
    m_styleCombo->AddStyle(QString(), nullptr);
    for (const auto& template_ : {normal, heading1, note, heading2})
        m_styleCombo->AddStyle(template_->Name(), template_);
}

// The image is one scaled 260-pixel-wide row per combo entry, each row MinItemHeight tall. With
// the empty entry and four styles at 24 pixels and 100 % scale, it would be 120 pixels high.
QImage DemoWindow::StyleListItems() const
{
    const int width = scaled(260);
    const int height = m_styleCombo->MinItemHeight();
    // The image is filled white first, so rows that paint no background show white.
    QImage list(width, height * m_styleCombo->count(), QImage::Format_RGB32);
    list.fill(Qt::white);
    QPainter painter(&list);
    for (int index = 0; index < m_styleCombo->count(); ++index)
        m_styleCombo->DrawListItem(painter, QRect(0, index * height, width, height), index, index == 2,
                                   false);
    return list;
}

QWidget* DemoWindow::designSurface()
{
    auto* box = new QGroupBox(QStringLiteral("Sizer and video player"));
    auto* layout = new QVBoxLayout(box);
    auto* workspace = new QWidget(box);
    // The workspace has a fixed size and a light fill, and the hotspot is placed at scaled
    // coordinates inside it for the sizer to act on.
    workspace->setFixedSize(scaled(240), scaled(120));
    workspace->setAutoFillBackground(true);
    QPalette palette = workspace->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 240));
    workspace->setPalette(palette);
    auto* hotspot = new QLabel(QStringLiteral("hotspot"), workspace);
    hotspot->setFrameShape(QFrame::Box);
    hotspot->setAlignment(Qt::AlignCenter);
    hotspot->setGeometry(scaled(40), scaled(30), scaled(90), scaled(40));
    auto* sizer = new TControlSizer(box);
    // The sizer gets its workspace before the hotspot is attached to it.
    sizer->SetWorkspace(workspace);
    sizer->Attach(hotspot);
    layout->addWidget(workspace);
    // The host is created from a class id string and given a Source path for the control to play.
    auto* player =
        new TActiveXHost(box, QUuid::fromString(QLatin1String("{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}")));
    player->SetPropertyValue(QStringLiteral("Source"), QStringLiteral("/home/user/manual/videos/intro.mp4"));
    player->setFixedSize(scaled(240), scaled(110));
    layout->addWidget(player);
    return box;
}
