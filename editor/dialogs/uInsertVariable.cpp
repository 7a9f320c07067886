/*
 * Lists text variables for insertion: the fixed standard names when asked for, plus every variable
 * of the project, sorted together. A custom delegate draws each entry as "<%NAME%>", bold for
 * project variables, with an icon marking HTML or plain text. Init fills the list and preselects
 * the entry named by the selected text, and SelectedVariable wraps a selected entry in the
 * markers. OK is enabled only while something is selected, and a double click presses it. More
 * closes the dialog with qzmrConfigure, and the Multiselect and EditVariables pairs switch the
 * selection mode and the visibility of More and its hint.
 */
#include "editor/dialogs/uInsertVariable.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTextVariables.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZFormHelpers.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kVariableHelpContext = -1150;
// Sizes are in pixels before screen scaling. The icon sits 1 px in and is 16 wide, ending at 17,
// so text at 19 leaves a 2 px gap.
constexpr int kVariableItemHeight = 18;
constexpr int kVariableTextLeft = 19;
constexpr int kVariableIconSize = 16;
// Item data: whether the entry is a project variable, and whether it holds HTML.
constexpr int kProjectVariableRole = Qt::UserRole;
constexpr int kHtmlVariableRole = Qt::UserRole + 1;

// One entry as it stands in the text, project variables bold, an icon for text or HTML.
class TVariableItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        // The base paint is not called, so the background is filled here for every state.
        const bool selected = AOption.state & QStyle::State_Selected;
        const QPalette& palette = AOption.palette;
        APainter->fillRect(AOption.rect, selected ? palette.highlight() : palette.base());
        // DrawIcon changes render hint, pen, brush and font; restore hands the next item a clean
        // painter.
        APainter->save();
        const int iconSize = ScaleSizeToScreen(kVariableIconSize);
        // Centred vertically: a row at y 0 and 18 high has centre y 8, so a 16 px icon starts at
        // 0.
        const QRect icon(AOption.rect.left() + 1, AOption.rect.center().y() - iconSize / 2, iconSize,
                         iconSize);
        DrawIcon(*APainter, icon, AIndex.data(kHtmlVariableRole).toBool());
        QFont font = AOption.font;
        font.setBold(AIndex.data(kProjectVariableRole).toBool());
        APainter->setFont(font);
        APainter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QRect text = AOption.rect.adjusted(ScaleSizeToScreen(kVariableTextLeft), 0, 0, 0);
        // Markers are added only when painting; the item text stays the bare name, which Init and
        // SelectedVariable rely on.
        APainter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                           QStringLiteral("<%") + AIndex.data(Qt::DisplayRole).toString() +
                               QStringLiteral("%>"));
        APainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // Width is the base hint plus the text indent; height is fixed, so uniform item sizes
        // hold.
        return {QStyledItemDelegate::sizeHint(AOption, AIndex).width() + ScaleSizeToScreen(kVariableTextLeft),
                ScaleSizeToScreen(kVariableItemHeight)};
    }

private:
    static void DrawIcon(QPainter& APainter, const QRect& ARect, bool AHtml)
    {
        APainter.setRenderHint(QPainter::Antialiasing);
        const QColor tint = AHtml ? QColor(0xd0, 0x60, 0x20) : QColor(0x30, 0x60, 0xb0);
        APainter.setPen(QPen(tint, 1));
        APainter.setBrush(tint.lighter(180));
        // The half-pixel inset keeps the 1 px pen inside the icon rectangle.
        APainter.drawRoundedRect(QRectF(ARect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        QFont glyph = APainter.font();
        // The glyph is 5/8 of the icon height and at least 6 px: a 16 px icon gives 10 px.
        glyph.setPixelSize(qMax(6, ARect.height() * 5 / 8));
        glyph.setBold(true);
        APainter.setFont(glyph);
        APainter.drawText(ARect, Qt::AlignCenter, AHtml ? QStringLiteral("<>") : QStringLiteral("T"));
    }
};

} // namespace

TFrmInsertVariable::TFrmInsertVariable(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertVariable"), QStringLiteral("Insert Text Variable"),
                          kVariableHelpContext, AParent),
      FDAL(AContext.DAL)
{
    auto* layout = new QVBoxLayout(this);
    LbVariables = new QListWidget(this);
    LbVariables->setObjectName(QStringLiteral("LbVariables"));
    // Parented to the list, so it is deleted with it.
    LbVariables->setItemDelegate(new TVariableItemDelegate(LbVariables));
    LbVariables->setUniformItemSizes(true);
    layout->addWidget(LbVariables, 1);
    auto* moreRow = new QHBoxLayout;
    LblMore = new QLabel(QStringLiteral("Click \"More...\" to add and change user defined variables."), this);
    LblMore->setObjectName(QStringLiteral("LblMore"));
    LblMore->setWordWrap(true);
    BtnMore = new QPushButton(QStringLiteral("&More ..."), this);
    BtnMore->setObjectName(QStringLiteral("BtnMore"));
    moreRow->addWidget(LblMore, 1);
    moreRow->addWidget(BtnMore);
    layout->addLayout(moreRow);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    // Ends the modal loop so that ShowModal returns qzmrConfigure.
    connect(BtnMore, &QPushButton::clicked, this, [this] { done(qzmrConfigure); });
    connect(LbVariables, &QListWidget::itemSelectionChanged, this,
            [this] { SetOKEnabled(!LbVariables->selectedItems().isEmpty()); });
    // Goes through the OK button so that a double click follows the same accept path and does
    // nothing while OK is disabled.
    connect(LbVariables, &QListWidget::itemDoubleClicked, this, [this] {
        if (BtnOK->isEnabled())
            BtnOK->click();
    });
    resize(320, 400);
    setMinimumSize(240, 240);
}

const QStringList& TFrmInsertVariable::StandardVariableNames()
{
    // Built once, on the first call.
    static const QStringList names = {QStringLiteral("TITLE"),
                                      QStringLiteral("AUTHOR"),
                                      QStringLiteral("SUMMARY"),
                                      QStringLiteral("COPYRIGHT"),
                                      QStringLiteral("VERSION"),
                                      QStringLiteral("VERSION_MAJOR"),
                                      QStringLiteral("VERSION_MINOR"),
                                      QStringLiteral("VERSION_BUILD"),
                                      QStringLiteral("SELF"),
                                      QStringLiteral("DATE"),
                                      QStringLiteral("DATELONG"),
                                      QStringLiteral("TIME"),
                                      QStringLiteral("TIMELONG"),
                                      QStringLiteral("NOW"),
                                      QStringLiteral("YEAR"),
                                      QStringLiteral("MONTHNAME"),
                                      QStringLiteral("OUTPUTFILENAME"),
                                      QStringLiteral("OUTPUTFILEPATH"),
                                      QStringLiteral("OUTPUTFILEDIR"),
                                      QStringLiteral("TOPICLASTEDITED"),
                                      QStringLiteral("TOPICLASTEDITEDUSER"),
                                      QStringLiteral("TOPICLASTEDITEDTIME"),
                                      QStringLiteral("TOPICTITLE"),
                                      QStringLiteral("TOPICSTATUS"),
                                      QStringLiteral("QZFIGCOUNTER"),
                                      QStringLiteral("QZFIGCOUNTER-"),
                                      QStringLiteral("QZFIGCOUNTER+"),
                                      QStringLiteral("QZTBLCOUNTER"),
                                      QStringLiteral("QZTBLCOUNTER-"),
                                      QStringLiteral("QZTBLCOUNTER+"),
                                      QStringLiteral("QZUSRCOUNTER"),
                                      QStringLiteral("QZUSRCOUNTER-"),
                                      QStringLiteral("QZUSRCOUNTER+")};
    return names;
}

void TFrmInsertVariable::FillList(bool AIncludeStandard)
{
    // Clearing first keeps a repeated Init from duplicating entries.
    LbVariables->clear();
    if (AIncludeStandard) {
        for (const QString& name : StandardVariableNames())
            LbVariables->addItem(name);
    }
    if (FDAL) {
        const TQZVariableCollection& variables = FDAL->Project().Variables();
        for (int i = 0; i < variables.Count(); ++i) {
            const TQZVariableItem* variable = variables.GetItem(i);
            auto* item = new QListWidgetItem(variable->Name(), LbVariables);
            item->setData(kProjectVariableRole, true);
            // Only a type equal to "HTML", ignoring case, gets the HTML icon.
            item->setData(kHtmlVariableRole,
                          variable->VarType().compare(QLatin1String("HTML"), Qt::CaseInsensitive) == 0);
        }
    }
    // Sorts by item text, so standard and project names are interleaved.
    LbVariables->sortItems();
}

void TFrmInsertVariable::Init(const QString& ASelectedText, bool AIncludeStandard, bool AReadOnly)
{
    SetReadOnly(AReadOnly);
    FillList(AIncludeStandard);
    // Strips two characters from each end: "<%DATE%>" gives "DATE".
    const QString name = ASelectedText.mid(2, ASelectedText.size() - 4);
    // Nothing stays selected from an earlier fill; if no entry matches, OK ends up disabled.
    LbVariables->clearSelection();
    LbVariables->setCurrentItem(nullptr);
    // The first case-insensitive match is taken and the search stops.
    for (int row = 0; row < LbVariables->count() && !name.isEmpty(); ++row) {
        if (LbVariables->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            LbVariables->setCurrentRow(row);
            break;
        }
    }
    SetOKEnabled(!LbVariables->selectedItems().isEmpty());
}

QString TFrmInsertVariable::SelectedVariable() const
{
    const QList<QListWidgetItem*> selected = LbVariables->selectedItems();
    // With several entries selected, only the first item of the selection list is returned.
    return selected.isEmpty() ? QString()
                              : QStringLiteral("<%") + selected.front()->text() + QStringLiteral("%>");
}

bool TFrmInsertVariable::Multiselect() const
{
    return LbVariables->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TFrmInsertVariable::SetMultiselect(bool AValue)
{
    LbVariables->setSelectionMode(AValue ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

bool TFrmInsertVariable::EditVariables() const
{
    // isHidden is used rather than isVisible so that the answer holds before the dialog is shown.
    return !BtnMore->isHidden();
}

void TFrmInsertVariable::SetEditVariables(bool AValue)
{
    BtnMore->setVisible(AValue);
    LblMore->setVisible(AValue);
}
