/*
 * Lists the files a Subversion operation reports, one row per AddFile, and shows itself only once
 * FShowFormTriggerCount rows have arrived. The operation drives it through the status-window
 * interface: AddFile and SetStatus edit rows, UpdateDisplay lets pending events run, and Finalize
 * holds a visible window briefly at the end. Two hooks keep the column widths: a resize filter
 * fits the file column, and a header handler enforces minimum widths.
 */
#include "vcs/ui/SvnClientStatusForm.h"

#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZWindowConventions.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Minimum widths in unscaled pixels, one for the file column and one shared by the other two.
constexpr int kFileColumnMinimum = 150;
constexpr int kOtherColumnMinimum = 80;
// Stored with red in the low byte.
constexpr qint32 kHeaderColor = 14066811;
// How long Finalize keeps a visible window on screen after the last row arrives.
constexpr int kLingerMilliseconds = 500;

} // namespace

TSvnClientStatusForm::TSvnClientStatusForm(QWidget* AParent)
    : QDialog(AParent ? AParent : ApplicationMainForm(), Qt::Tool)
{
    setWindowTitle(QStringLiteral("SVN Status"));
    setFont(ProgramUIFont());
    setSizeGripEnabled(true);
    resize(ScaleToScreenDPI(760), ScaleToScreenDPI(320));

    pnlHeader = new QWidget(this);
    pnlHeader->setAutoFillBackground(true);
    QPalette headerPalette = pnlHeader->palette();
    headerPalette.setColor(QPalette::Window, gfx::qColorOf(kHeaderColor));
    headerPalette.setColor(QPalette::WindowText, Qt::white);
    pnlHeader->setPalette(headerPalette);
    imgHeader = new QLabel(pnlHeader);
    const int iconSize = ScaleToScreenDPI(32);
    imgHeader->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(iconSize, iconSize));
    lblHeader = new QLabel(QStringLiteral("Action executing, please wait... "), pnlHeader);
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    auto* headerLayout = new QHBoxLayout(pnlHeader);
    const int margin = ScaleToScreenDPI(8);
    headerLayout->setContentsMargins(margin, margin, margin, margin);
    headerLayout->setSpacing(margin);
    headerLayout->addWidget(imgHeader);
    headerLayout->addWidget(lblHeader, 1);

    lvStatus = new QTreeWidget(this);
    lvStatus->setRootIsDecorated(false);
    lvStatus->setUniformRowHeights(true);
    lvStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    lvStatus->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Status"), QStringLiteral("Revision")});
    QHeaderView* header = lvStatus->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(ScaleToScreenDPI(kOtherColumnMinimum));
    lvStatus->setColumnWidth(0, ScaleToScreenDPI(500));
    lvStatus->setColumnWidth(1, ScaleToScreenDPI(120));
    lvStatus->setColumnWidth(2, ScaleToScreenDPI(120));
    // Resetting the width inside this handler emits sectionResized again with the minimum. That
    // width passes the check, so the handler does not loop.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int AColumn, int, int ANewSize) { KeepMinimumWidth(AColumn, ANewSize); });
    // The filter lets FitFileColumn run each time the list itself is resized.
    lvStatus->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHeader);
    layout->addWidget(lvStatus, 1);
}

void TSvnClientStatusForm::showEvent(QShowEvent* AEvent)
{
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(AEvent);
}

bool TSvnClientStatusForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lvStatus && AEvent->type() == QEvent::Resize)
        FitFileColumn();
    return QDialog::eventFilter(AWatched, AEvent);
}

// The file column takes what the other two leave, so no horizontal scroll bar appears.
void TSvnClientStatusForm::FitFileColumn()
{
    // Example at scale 1 with a 760-pixel list, 120 pixels for each other column and a 17-pixel
    // scroll bar: 760 - 120 - 120 - 17 - 4 = 379. A list narrow enough to give less than 150 keeps
    // 150.
    const int scrollBar = lvStatus->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvStatus);
    const int width = lvStatus->width() - lvStatus->columnWidth(1) - lvStatus->columnWidth(2) - scrollBar -
                      ScaleToScreenDPI(4);
    lvStatus->setColumnWidth(0, std::max(width, ScaleToScreenDPI(kFileColumnMinimum)));
}

void TSvnClientStatusForm::KeepMinimumWidth(int AColumn, int ANewSize)
{
    const int minimum = ScaleToScreenDPI(AColumn == 0 ? kFileColumnMinimum : kOtherColumnMinimum);
    if (ANewSize < minimum)
        lvStatus->setColumnWidth(AColumn, minimum);
}

void TSvnClientStatusForm::AddFile(const QString& AFileName, const QString& AStatus, const QString& ARevision)
{
    auto* item = new QTreeWidgetItem(lvStatus, {AFileName, AStatus, ARevision});
    // With the trigger at 5, the first four rows stay hidden. The fifth row shows the window, and
    // it and every later row scroll into view.
    if (lvStatus->topLevelItemCount() >= FShowFormTriggerCount) {
        ShowStatusForm();
        lvStatus->scrollToItem(item);
    }
    // repaint paints at once, since the operation adding rows may not return to the event loop
    // between calls.
    if (isVisible())
        repaint();
}

void TSvnClientStatusForm::SetStatus(const QString& AStatus)
{
    const int count = lvStatus->topLevelItemCount();
    // The status goes to the newest row; with no rows, the call does nothing.
    if (count > 0)
        lvStatus->topLevelItem(count - 1)->setText(1, AStatus);
}

void TSvnClientStatusForm::ShowStatusForm()
{
    if (!isVisible())
        show();
}

void TSvnClientStatusForm::UpdateDisplay()
{
    QApplication::processEvents();
}

void TSvnClientStatusForm::Finalize()
{
    // A form that never reached the trigger count returns at once.
    if (!isVisible())
        return;
    // The window keeps painting while the last rows are read; the user cannot start anything.
    QEventLoop wait;
    QTimer::singleShot(kLingerMilliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
