/*
 * Keeps the dialog's own copy of the tab stops in FTabs and mirrors it in a list that shows each
 * stop's position, in the chosen unit, next to an alignment mark. Changes to the position field,
 * the alignment or the leader go to the stop at the list's current row. The list is then rebuilt
 * or resorted and the preview refreshed. Every rebuild ends in TabSelect, which loads the selected
 * stop into the controls under IsUpdating so that filling them writes nothing back.
 */
#include "controls/TBRKSpinEdit.h"
#include "core/QZHooks.h"
#include "core/delphi/FloatText.h"
#include "editor/topic/uParaStyle.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZInputQuery.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Side of the drawn mark in pixels; the list's icon size is this value scaled to the screen.
constexpr int kTabMarkSize = 12;

const QString kTabNote = QStringLiteral(
    "Important note: Tab stops are implemented for backward compatibility only. If you plan to export HTML "
    "(either HTML Help or Browser based help), you must use TABLES, because the HTML formatting language "
    "does not support tab stops!");

// The mark of a tab stop's alignment: its stem, and its foot pointing where the text runs.
QIcon TabMark(rv::TRVTabAlign AAlign)
{
    // With size 12 the stem runs at x 6 from y 1 to y 10. A foot at y 10 goes right for left
    // stops, left for right stops and across for centre stops.
    QPixmap mark(kTabMarkSize, kTabMarkSize);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setPen(QPen(Qt::black, 2));
    const int middle = kTabMarkSize / 2;
    const int foot = kTabMarkSize - 2;
    painter.drawLine(middle, 1, middle, foot);
    switch (AAlign) {
    case rv::rvtaLeft:
        painter.drawLine(middle, foot, kTabMarkSize - 1, foot);
        break;
    case rv::rvtaRight:
        painter.drawLine(1, foot, middle, foot);
        break;
    case rv::rvtaCenter:
        painter.drawLine(1, foot, kTabMarkSize - 1, foot);
        break;
    }
    return QIcon(mark);
}

} // namespace

// The position field and unit sit on rows 0 and 1 of the first column, with the list on rows 2 to
// 4. Alignment, leader and buttons take the second column, and the note spans both columns on row
// 5.
QWidget* TFrmParaStyle::CreateTabsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    LbTabs = new QListWidget(page);
    LbTabs->setIconSize(QSize(ScaleSizeToScreen(kTabMarkSize), ScaleSizeToScreen(kTabMarkSize)));
    EdTab = LengthEdit(page, 0);
    CbTabUnits = new QComboBox(page);
    CbTabUnits->addItems(RulerUnitNames());
    auto* position = new QHBoxLayout;
    position->addWidget(EdTab);
    position->addWidget(CbTabUnits);
    layout->addWidget(new QLabel(QStringLiteral("Tab stop position:"), page), 0, 0);
    layout->addLayout(position, 1, 0);
    layout->addWidget(LbTabs, 2, 0, 3, 1);

    gbTabAlign = new QGroupBox(QStringLiteral("Alignment"), page);
    auto* alignColumn = new QVBoxLayout(gbTabAlign);
    rbTabLeft = AddRadio(QStringLiteral("Left"), gbTabAlign, alignColumn);
    rbTabRight = AddRadio(QStringLiteral("Right"), gbTabAlign, alignColumn);
    rbTabCenter = AddRadio(QStringLiteral("Center"), gbTabAlign, alignColumn);
    layout->addWidget(gbTabAlign, 0, 1, 2, 1);

    rgLeader = new QGroupBox(QStringLiteral("Leader"), page);
    auto* leaderColumn = new QVBoxLayout(rgLeader);
    const QStringList leaders = TabLeaderNames();
    // Buttons are stored in entry order so TabSelect can check a stop's leader by its entry index;
    // each click passes that index to LeaderClick.
    for (int entry = 0; entry < leaders.size(); ++entry) {
        QRadioButton* button = AddRadio(leaders[entry], rgLeader, leaderColumn);
        connect(button, &QRadioButton::clicked, this, [this, entry] { LeaderClick(entry); });
        FLeaderButtons.push_back(button);
    }
    layout->addWidget(rgLeader, 2, 1);

    auto* commands = new QHBoxLayout;
    BtnAdd = new QPushButton(QStringLiteral("&Add"), page);
    BtnDelete = new QPushButton(QStringLiteral("&Delete"), page);
    BtnDeleteAll = new QPushButton(QStringLiteral("Delete &All"), page);
    commands->addWidget(BtnAdd);
    commands->addWidget(BtnDelete);
    commands->addWidget(BtnDeleteAll);
    layout->addLayout(commands, 3, 1);
    auto* note = new QLabel(kTabNote, page);
    note->setWordWrap(true);
    layout->addWidget(note, 5, 0, 1, 2);

    connect(CbTabUnits, &QComboBox::currentIndexChanged, this, [this] { CbUnitsChange(CbTabUnits); });
    connect(LbTabs, &QListWidget::currentRowChanged, this, [this] { TabSelect(); });
    EdTab->SetOnChanged([this](QObject*) { EdTabChange(); });
    connect(rbTabLeft, &QRadioButton::clicked, this, [this] { TabAlignClick(rv::rvtaLeft); });
    connect(rbTabRight, &QRadioButton::clicked, this, [this] { TabAlignClick(rv::rvtaRight); });
    connect(rbTabCenter, &QRadioButton::clicked, this, [this] { TabAlignClick(rv::rvtaCenter); });
    connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
    connect(BtnDeleteAll, &QPushButton::clicked, this, [this] { BtnDeleteAllClick(); });
    return page;
}

void TFrmParaStyle::CopyTabsToParastyles(rv::TParaInfo& pi) const
{
    // Clearing first means a list the user emptied also empties the style's tabs.
    pi.Tabs.Clear();
    for (const rv::TRVTabInfo& tab : FTabs)
        pi.Tabs.Add(tab);
}

int TFrmParaStyle::SelectedTab() const
{
    // A row past FTabs, or -1 for no current row, maps to -1, which every caller here treats as
    // nothing selected.
    const int row = LbTabs->currentRow();
    return row >= 0 && row < int(FTabs.size()) ? row : -1;
}

void TFrmParaStyle::ShowTabs(int ASelected)
{
    // Blocking signals keeps clear and setCurrentRow from calling TabSelect mid-rebuild; it runs
    // once at the end instead.
    const QSignalBlocker blocker(LbTabs);
    LbTabs->clear();
    for (const rv::TRVTabInfo& tab : FTabs)
        new QListWidgetItem(TabMark(tab.Align), QString::asprintf("%.1f", IntToUnits(FUnits, tab.Position)),
                            LbTabs);
    LbTabs->setCurrentRow(ASelected);
    TabSelect();
}

void TFrmParaStyle::SortTabs()
{
    // The selected stop's old index is tracked so that the same stop stays selected after it
    // moves.
    const int selected = SelectedTab();
    std::vector<std::pair<QString, int>> keys;
    for (size_t index = 0; index < FTabs.size(); ++index)
        keys.emplace_back(TabSortKey(FTabs[index]), int(index));
    // Keys compare as strings; the stable sort keeps stops with equal keys in their current order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& ALeft, const auto& ARight) { return ALeft.first < ARight.first; });
    std::vector<rv::TRVTabInfo> sorted;
    int reselected = -1;
    for (const auto& [key, index] : keys) {
        if (index == selected)
            reselected = int(sorted.size());
        sorted.push_back(FTabs[size_t(index)]);
    }
    FTabs = std::move(sorted);
    ShowTabs(reselected);
}

void TFrmParaStyle::TabSelect()
{
    const int selected = SelectedTab();
    const bool any = selected >= 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{EdTab, CbTabUnits, gbTabAlign, rgLeader, BtnDelete})
        EnableControlTree(control, any);
    BtnDeleteAll->setEnabled(!FTabs.empty());
    if (!any)
        return;
    // The flag is restored rather than cleared, so a caller that is already updating stays so.
    // While it is set, EdTabChange ignores the field being filled.
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    const rv::TRVTabInfo& tab = FTabs[size_t(selected)];
    ShowLength(EdTab, tab.Position);
    rbTabLeft->setChecked(tab.Align == rv::rvtaLeft);
    rbTabRight->setChecked(tab.Align == rv::rvtaRight);
    rbTabCenter->setChecked(tab.Align == rv::rvtaCenter);
    FLeaderButtons[size_t(TabLeaderEntry(tab.Leader))]->setChecked(true);
    IsUpdating = wasUpdating;
}

void TFrmParaStyle::EdTabChange()
{
    const int selected = SelectedTab();
    if (IsUpdating || selected < 0)
        return;
    // A new position can move the stop, so the list is resorted. SortTabs ends in TabSelect, which
    // refills the field under IsUpdating and so does not come back here.
    FTabs[size_t(selected)].Position = LengthOf(EdTab);
    SortTabs();
    UpdatePreview();
}

void TFrmParaStyle::TabAlignClick(rv::TRVTabAlign AAlign)
{
    const int selected = SelectedTab();
    if (selected < 0)
        return;
    FTabs[size_t(selected)].Align = AAlign;
    // The list is rebuilt only to redraw this row's alignment mark; the same row stays selected.
    ShowTabs(selected);
    UpdatePreview();
}

void TFrmParaStyle::LeaderClick(int AEntry)
{
    const int selected = SelectedTab();
    if (selected < 0)
        return;
    // The list shows no leaders, so only the preview needs refreshing.
    FTabs[size_t(selected)].Leader = TabLeaderFromEntry(AEntry);
    UpdatePreview();
}

void TFrmParaStyle::BtnAddClick()
{
    QString value = QStringLiteral("0.0");
    if (!InputQuery(QStringLiteral("Insert Tab"), QStringLiteral("New tab position:"), value))
        return;
    double position = 0;
    if (!delphi::TryStrToFloat(value.trimmed(), position)) {
        DoShowMessage(this, QZKindError, value + QStringLiteral(" is not a valid numeric value"));
        return;
    }
    // Zero is refused. Any other number is read in the unit the lengths show and converted to the
    // stored length.
    if (position == 0) {
        DoShowMessage(this, QZKindWarning, QStringLiteral("Please enter a valid tab value"));
        return;
    }
    // A new stop is left aligned with no leader. Selecting it at the end first lets SortTabs keep
    // it selected wherever it lands.
    FTabs.push_back({UnitsToInt(FUnits, position), rv::rvtaLeft, QString()});
    ShowTabs(int(FTabs.size()) - 1);
    SortTabs();
    UpdatePreview();
}

void TFrmParaStyle::BtnDeleteClick()
{
    const int selected = SelectedTab();
    if (selected < 0)
        return;
    FTabs.erase(FTabs.begin() + selected);
    // Selects the row now at the deleted index, or the new last row. Deleting row 2 of three
    // selects row 1, and deleting the only stop gives -1.
    ShowTabs(std::min(selected, int(FTabs.size()) - 1));
    UpdatePreview();
}

void TFrmParaStyle::BtnDeleteAllClick()
{
    FTabs.clear();
    ShowTabs(-1);
    UpdatePreview();
}
