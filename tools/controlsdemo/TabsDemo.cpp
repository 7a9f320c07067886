/*
 * Builds the tabs demo window from three group boxes in a grid: a matrix of small page controls,
 * with five tab styles across four orientations, a page control set up as the dialogs use it, and
 * three trees. The constructor fills the image list with four drawn page pictures before any group
 * is built, because pageControl passes that list to its control. The list is owned by m_pageImages
 * for the window's whole life. trees() stores the edit grid in m_variables, and the constructor
 * calls FormLoaded on the window and then UpdateNodes on that grid. Helpers in the anonymous
 * namespace draw the pictures and build each cell of the matrix.
 */
#include "TabsDemo.h"

#include "controls/FormLoaded.h"
#include "controls/tabs/TQZTBXPageControl.h"
#include "controls/tabs/TQZTBXTabSheet.h"
#include "controls/trees/TQZEditTree.h"
#include "controls/trees/TQZIncludeList.h"
#include "controls/trees/TQZVTree.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TCustomImageList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A 24-pixel page picture in one colour, drawn here.
QImage pagePicture(const QColor& color)
{
    // ARGB32 with a transparent fill, so everything outside the rounded page stays transparent.
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(150));
    painter.setBrush(color);
    // The .5 offsets put the one-pixel outline on pixel centres, so antialiasing does not smear it
    // over two pixels. The page spans x 3.5 to 20.5 and y 2.5 to 21.5.
    painter.drawRoundedRect(QRectF(3.5, 2.5, 17, 19), 2, 2);
    painter.setPen(Qt::white);
    // Draws three white lines at y 8.5, 12.5 and 16.5, each from x 7 to 17, across the page.
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QPointF(7, 8.5 + 4 * line), QPointF(17, 8.5 + 4 * line));
    return picture;
}

// Builds one cell of the style matrix with three pages and the second page active. The group box
// is the parent, and the caller places the control in the grid.
TQZTBXPageControl* tabs(QWidget* parent, TQZTBXTabStyle style, TQZTBXTabOrientation orientation,
                        TQZTBXTabSequence sequence)
{
    auto* control = new TQZTBXPageControl(parent);
    control->SetTabStyle(style);
    control->SetTabOrientation(orientation);
    control->SetTabSequence(sequence);
    control->SetBoldCurrentTab(true);
    // Scaled through ScaleToScreenDPI, so every cell of the matrix has the same size at the chosen
    // screen resolution.
    control->setFixedSize(ScaleToScreenDPI(190), ScaleToScreenDPI(150));
    // Tabs down the sides carry turned text, but for round corners, as in the dialogs.
    if (IsVerticalTabs(orientation) && style != tsRoundCorners)
        control->SetTextOrientation(orVertical);
    // The captions include an '&' before a letter and a doubled '&&', so the matrix shows how the
    // tabs draw mnemonic markers.
    for (const QString& caption : {QStringLiteral("&One"), QStringLiteral("T&wo"), QStringLiteral("a&&b")}) {
        // Each sheet joins the control by being created with the control as its parent; there is
        // no separate add call.
        auto* page = new TQZTBXTabSheet(control);
        page->SetCaption(caption);
    }
    // Pages(1) is the second page, "T&wo". It exists because the loop above has just created three
    // sheets.
    control->SetActivePageDefault(control->Pages(1));
    return control;
}

} // namespace

// The list holds 24 by 24 pictures, which matches the size pagePicture draws.
TabsDemo::TabsDemo() : m_pageImages(std::make_unique<TCustomImageList>(24, 24))
{
    setWindowTitle(QStringLiteral("controlsdemo: tabs"));
    // The four colours become image indexes 0 to 3, one for each page of pageControl, which calls
    // SetImageIndex(i) for i from 0 to 3.
    for (const QColor& color :
         {QColor(70, 130, 180), QColor(60, 160, 90), QColor(200, 120, 40), QColor(150, 80, 160)})
        m_pageImages->Add(pagePicture(color));
    auto* layout = new QGridLayout(this);
    // The style matrix spans both grid rows in column 0. The dialogs' page control and the trees
    // stack above each other in column 1.
    layout->addWidget(tabStyles(), 0, 0, 2, 1);
    layout->addWidget(pageControl(), 0, 1);
    layout->addWidget(trees(), 1, 1, Qt::AlignTop);
    // Called only after all three groups are built and laid out, and before the grid's nodes are
    // updated.
    FormLoaded(this);
    // A loaded grid starts empty; its rows come from its lines afterwards.
    m_variables->UpdateNodes();
}

TabsDemo::~TabsDemo() = default;

QWidget* TabsDemo::tabStyles()
{
    // The box gets no parent here; adding it to the constructor's grid reparents it to the window.
    auto* box = new QGroupBox(QStringLiteral("Tab styles and orientations"));
    auto* grid = new QGridLayout(box);
    const struct
    {
        const char* name;
        TQZTBXTabStyle style;
    } styles[] = {{"Single slant", tsSingleSlant},
                  {"Double slant", tsDoubleSlant},
                  {"Cut corner", tsCutCorner},
                  {"Round corners", tsRoundCorners},
                  {"Back slant", tsBackSlant}};
    const TQZTBXTabOrientation orientations[] = {toTop, toLeft, toBottom, toRight};
    // Columns 1 and 3 (Left and Right) get tsReverse below, which is why their headers say
    // "reversed".
    const char* orientationNames[] = {"Top", "Left, reversed", "Bottom", "Right, reversed"};
    for (int column = 0; column < 4; ++column)
        grid->addWidget(new QLabel(QLatin1String(orientationNames[column])), 0, column + 1, Qt::AlignHCenter);
    int row = 1;
    for (const auto& style : styles) {
        grid->addWidget(new QLabel(QLatin1String(style.name)), row, 0);
        for (int column = 0; column < 4; ++column) {
            const TQZTBXTabOrientation orientation = orientations[column];
            // The odd columns are Left and Right, so side tabs run in reverse order and top and
            // bottom tabs in standard order.
            const TQZTBXTabSequence sequence = column % 2 == 1 ? tsReverse : tsStandard;
            TQZTBXPageControl* control = tabs(box, style.style, orientation, sequence);
            // Only the back-slant cell with tabs on top gets close and menu buttons, plus four
            // extra pages, for seven pages in all.
            if (style.style == tsBackSlant && orientation == toTop) {
                control->SetShowCloseButton(true);
                control->SetShowMenuButton(true);
                for (int extra = 0; extra < 4; ++extra)
                    (new TQZTBXTabSheet(control))->SetCaption(QStringLiteral("More %1").arg(extra + 1));
            }
            // Only the cut-corner cell with tabs at the bottom colours its tabs. Its three pages
            // get a light orange, a light blue and white.
            if (style.style == tsCutCorner && orientation == toBottom) {
                control->SetUseColoredTabs(true);
                control->Pages(0)->SetColor(rv::RGBColor(255, 230, 200));
                control->Pages(1)->SetColor(rv::RGBColor(210, 235, 255));
                control->Pages(2)->SetColor(rv::clWhite);
            }
            grid->addWidget(control, row, column + 1);
        }
        // row runs from 1 to 5, one row per style, below the header row.
        ++row;
    }
    return box;
}

// The dialogs' set-up: tabs down the left side, round corners, pictures above left-aligned
// captions, white pages.
QWidget* TabsDemo::pageControl()
{
    auto* box = new QGroupBox(QStringLiteral("Page control as the dialogs use it"));
    auto* layout = new QVBoxLayout(box);
    auto* control = new TQZTBXPageControl(box);
    control->SetTabOrientation(toLeft);
    control->SetTabSequence(tsReverse);
    control->SetTabStyle(tsRoundCorners);
    control->SetSoftCorners(true);
    control->SetTabOverlap(1);
    control->SetBoldCurrentTab(true);
    control->SetTransparent(true);
    control->SetShowFocusRect(false);
    control->SetColor(rv::clWhite);
    control->SetImageMargin(6);
    // Only the raw pointer is passed; ownership stays with m_pageImages, a member of this window.
    control->SetImages(m_pageImages.get());
    control->SetTextAlignment(haLeft);
    control->setFixedSize(ScaleToScreenDPI(460), ScaleToScreenDPI(230));
    // The second caption holds a CR-LF break inside it, and the third carries a mnemonic.
    const QStringList captions = {QStringLiteral("Topic"), QStringLiteral("Internet\r\nlink"),
                                  QStringLiteral("&File"), QStringLiteral("Script")};
    // Page i uses picture i of the image list, so the four captions pair with the four colours in
    // order.
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new TQZTBXTabSheet(control);
        page->SetCaption(captions[i]);
        page->SetImageIndex(i);
        page->SetColor(rv::clWhite);
        auto* form = new QGridLayout(page);
        // The label text comes from the caption: lower-cased, with '&' removed and CR-LF replaced
        // by a space. For example, "&File" gives "Target of the file link:".
        form->addWidget(new QLabel(QStringLiteral("Target of the %1 link:")
                                       .arg(captions[i]
                                                .toLower()
                                                .remove(QLatin1Char('&'))
                                                .replace(QStringLiteral("\r\n"), QStringLiteral(" ")))),
                        0, 0);
        form->addWidget(new QLineEdit(page), 1, 0);
        form->addWidget(new QCheckBox(QStringLiteral("Open in a new window"), page), 2, 0);
        // Stretch on the empty row 3 pushes the three controls to the top of the page.
        form->setRowStretch(3, 1);
    }
    // The fourth page, "Script", has a disabled tab; the third page, "&File", starts active.
    control->Pages(3)->SetTabEnabled(false);
    control->SetActivePageDefault(control->Pages(2));
    layout->addWidget(control);
    return box;
}

// The three trees of the dialogs: a table of contents with node records, the variables
// grid with a memo column, and build conditions to include.
QWidget* TabsDemo::trees()
{
    auto* box = new QGroupBox(QStringLiteral("Node-data tree, edit grid and include list"));
    auto* layout = new QHBoxLayout(box);

    auto* contents = new TQZVTree(box);
    contents->setFixedSize(ScaleToScreenDPI(150), ScaleToScreenDPI(170));
    contents->Header().SetOptions(TVTHeaderOptions());
    // Adds a node under parent (nullptr for a top-level node) and fills its record. DataType is 1
    // when a topic is given and 0 for a plain heading, and the topic is stored in DataString in
    // both cases.
    const auto entry = [contents](TVirtualNode* parent, const QString& text, const QString& topic) {
        TVirtualNode* node = contents->AddChild(parent);
        TQZNodeData& data = *contents->GetNodeData(node);
        data.Text = text;
        data.DataType = topic.isEmpty() ? 0 : 1;
        data.DataString = topic;
        return node;
    };
    TVirtualNode* start = entry(nullptr, QStringLiteral("Getting started"), QString());
    entry(start, QStringLiteral("Installation"), QStringLiteral("install"));
    entry(start, QStringLiteral("First project"), QStringLiteral("first#steps"));
    TVirtualNode* reference = entry(nullptr, QStringLiteral("Reference"), QString());
    entry(reference, QStringLiteral("Menus"), QStringLiteral("menus"));
    contents->expandAll();
    // The search text "FIRST" differs in case and length from the stored topic "first#steps".
    // Which node gets selected depends on how FindData matches.
    contents->SetSelected(contents->FindData(QStringLiteral("FIRST")), true);
    layout->addWidget(contents);

    auto* variables = new TQZEditTree(box);
    variables->setFixedSize(ScaleToScreenDPI(260), ScaleToScreenDPI(170));
    // Three columns of 80 scaled pixels each, 240 in all, inside the grid's 260-pixel width.
    const char* captions[] = {"Name", "Value", "Note"};
    for (const char* caption : captions) {
        TVirtualTreeColumn* column = variables->Header().AddColumn();
        column->Text = QLatin1String(caption);
        column->Width = ScaleToScreenDPI(80);
    }
    // Column 2, "Note", edits through the link named "Memo". toVariableNodeHeight is set directly
    // in the options, so OptionsChanged is called afterwards.
    variables->EditHeader().EditColumn(2)->SetEditLinkName(QStringLiteral("Memo"));
    variables->TreeOptions().MiscOptions |= toVariableNodeHeight;
    variables->OptionsChanged();
    // Kept so the constructor can call UpdateNodes after FormLoaded.
    m_variables = variables;
    // Lines are split on '\n' and cells on tab, giving rows PRODUCT, VERSION and YEAR; YEAR has no
    // note. In VERSION's note, character 27 sits between "first line" and "second line".
    variables->Data().SetText(QStringLiteral("PRODUCT\tLingrove\tshort name\nVERSION\t2.1\tfirst line") +
                              QChar(27) + QStringLiteral("second line\nYEAR\t2024"));
    layout->addWidget(variables);

    auto* conditions = new TQZIncludeList(box);
    conditions->setFixedSize(ScaleToScreenDPI(130), ScaleToScreenDPI(170));
    // Grayed states are allowed, which the partial check on item 3 below relies on.
    conditions->SetAllowGrayed(true);
    // Items are NAME=caption lines; item 3 is BETA.
    conditions->SetItems(QStringLiteral("PDF=Printed manual\nHTML=Web help\nCHM=Help file\nBETA=Beta only"));
    // The selection is given as a comma-and-space list in lower case, while the item names are
    // upper case.
    conditions->SetSelected(QStringLiteral("pdf, html"));
    // item(3), the fourth entry BETA, is set directly to partially checked.
    conditions->item(3)->setCheckState(Qt::PartiallyChecked);
    layout->addWidget(conditions);
    return box;
}
