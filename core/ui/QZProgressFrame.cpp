/*
 * Lays a framed panel over its owner holding a spinner, an action label and a status list, all
 * placed in design units scaled to the screen. StartProgress shows the box at once or arms a
 * one-shot timer. ShowFrame then records whether the owner was disabled explicitly, disables it
 * and raises the box. EndProgress stops the timer, gives that state back and hides or deletes the
 * box. The kind sets the height, the label's boldness and whether status text goes to the label or
 * the list.
 */
#include "core/ui/QZProgressFrame.h"

#include "core/ui/TProgressSpinner.h"
#include "gfx/ScreenDPI.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

// The left offsets put label and list just past the spinner, which sits at 7 and is 24 wide, or
// near the edge when the spinner is off.
constexpr int kFrameWidth = 385;
constexpr int kSmallHeight = 41;
constexpr int kExtendedHeight = 225;
constexpr int kPartsLeftWithSpinner = 40;
constexpr int kPartsLeftWithoutSpinner = 8;
constexpr int kRightMargin = 8;

// Each of the four values is scaled separately.
QRect scaledRect(int left, int top, int width, int height)
{
    return QRect(ScaleToScreenDPI(left), ScaleToScreenDPI(top), ScaleToScreenDPI(width),
                 ScaleToScreenDPI(height));
}

// The box stays readable while the owner, and so the box, is disabled.
void keepActiveColoursWhenDisabled(QWidget* widget)
{
    QPalette palette = widget->palette();
    // Copies the active colour of each role into the disabled group.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = QPalette::ColorRole(role);
        palette.setColor(QPalette::Disabled, colorRole, palette.color(QPalette::Active, colorRole));
    }
    widget->setPalette(palette);
}

} // namespace

// The parts are children of pnlProgress, itself a child of the frame, so Qt deletes them with the
// frame.
TProgressFrame::TProgressFrame(QWidget* AOwner)
    : QFrame(AOwner), pnlProgress(new QFrame(this)), imgSpinner(new TProgressSpinner(pnlProgress)),
      lblCurrentAction(new QLabel(pnlProgress)), lvStatus(new QTreeWidget(pnlProgress))
{
    setObjectName(QStringLiteral("ProgressFrame"));
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    pnlProgress->setFrameStyle(QFrame::Box | QFrame::Plain);
    pnlProgress->setAutoFillBackground(true);
    imgSpinner->setObjectName(QStringLiteral("imgSpinner"));
    imgSpinner->setGeometry(scaledRect(7, 7, 24, 24));
    lblCurrentAction->setObjectName(QStringLiteral("lblCurrentAction"));
    lvStatus->setObjectName(QStringLiteral("lvStatus"));
    lvStatus->setColumnCount(1);
    lvStatus->setHeaderLabels({QStringLiteral("Status")});
    lvStatus->setColumnWidth(0, ScaleToScreenDPI(310));
    lvStatus->setHeaderHidden(true);
    lvStatus->setRootIsDecorated(false);
    lvStatus->setFrameShape(QFrame::NoFrame);
    lvStatus->setSelectionMode(QAbstractItemView::NoSelection);
    // One-shot, so each StartProgress shows the box at most once.
    tmrShow.setSingleShot(true);
    // A coarse timer may fire a little early and show the box for work shorter than the delay.
    tmrShow.setTimerType(Qt::PreciseTimer);
    connect(&tmrShow, &QTimer::timeout, this, &TProgressFrame::ShowFrame);
    keepActiveColoursWhenDisabled(this);

    // Order matters: ShowSpinner sets the left edge of label and list, which ApplyKindLayout then
    // needs to size them.
    hide();
    ShowSpinner(false);
    ApplyKindLayout();
}

void TProgressFrame::StartProgress(int ADelay)
{
    // A delay of zero or less shows the box at once.
    if (ADelay <= 0) {
        ShowFrame();
        return;
    }
    // Starting an armed timer restarts its countdown.
    tmrShow.start(ADelay);
}

void TProgressFrame::EndProgress(bool DoFree)
{
    // Stopping first keeps a pending delayed show from firing after the end.
    tmrShow.stop();
    if (QWidget* owner = parentWidget())
        owner->setEnabled(FSaveEnabled);
    hide();
    // After this the object is gone, and the caller must not touch it again.
    if (DoFree)
        delete this;
}

void TProgressFrame::AddStatusText(const QString& AText)
{
    // In the small kind each text replaces the action, and an empty text clears it.
    if (FKind == pkSmall) {
        lblCurrentAction->setText(AText);
        return;
    }
    if (AText.isEmpty())
        return;
    // Appended at the bottom and scrolled into view.
    auto* line = new QTreeWidgetItem(lvStatus, {AText});
    lvStatus->scrollToItem(line);
}

void TProgressFrame::ClearStatusTexts()
{
    // Clears only the part the current kind shows.
    if (FKind == pkSmall)
        lblCurrentAction->clear();
    else
        lvStatus->clear();
}

void TProgressFrame::SetProgressKind(TProgressKind AKind)
{
    if (AKind == FKind)
        return;
    FKind = AKind;
    ApplyKindLayout();
}

void TProgressFrame::ShowSpinner(bool AShow)
{
    imgSpinner->setVisible(AShow);
    // With the spinner on, 40 design units; otherwise 8.
    const int left = ScaleToScreenDPI(AShow ? kPartsLeftWithSpinner : kPartsLeftWithoutSpinner);
    lblCurrentAction->move(left, lblCurrentAction->y());
    lvStatus->move(left, lvStatus->y());
    // The width depends on the new left edge, so it is recomputed.
    PlaceParts();
}

QString TProgressFrame::ProgressText() const
{
    return lblCurrentAction->text();
}

void TProgressFrame::SetProgressText(const QString& AText)
{
    lblCurrentAction->setText(AText);
}

// repaint paints at once instead of waiting for the event loop.
void TProgressFrame::Update()
{
    repaint();
    imgSpinner->repaint();
    lblCurrentAction->repaint();
    lvStatus->repaint();
}

void TProgressFrame::ApplyKindLayout()
{
    const bool extended = FKind == pkExtended;
    // The width is the same for both kinds; only the height changes.
    resize(ScaleToScreenDPI(kFrameWidth), ScaleToScreenDPI(extended ? kExtendedHeight : kSmallHeight));
    pnlProgress->setGeometry(rect());
    lvStatus->setVisible(extended);
    // The label takes the owner's font when there is one, bold only in the extended kind.
    QFont labelFont = parentWidget() ? parentWidget()->font() : font();
    labelFont.setBold(extended);
    lblCurrentAction->setFont(labelFont);
    // Recentred because the height may have changed.
    CenterInOwner();
    PlaceParts();
}

// Label and list reach to a margin before the right edge, wherever they begin.
void TProgressFrame::PlaceParts()
{
    // In design units with the spinner on: 385 - 40 - 8 = 337; with it off, 369.
    const int width = pnlProgress->width() - lblCurrentAction->x() - ScaleToScreenDPI(kRightMargin);
    lblCurrentAction->setGeometry(lblCurrentAction->x(), ScaleToScreenDPI(12), width, ScaleToScreenDPI(17));
    // The list starts at 38 and ends at 209, inside the 225 extended height.
    lvStatus->setGeometry(lvStatus->x(), ScaleToScreenDPI(38), width, ScaleToScreenDPI(171));
}

void TProgressFrame::CenterInOwner()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    // Example with an unscaled small box on an 800×600 owner: x = (800 - 385) / 2 = 207, y = (600
    // - 41) / 2 = 279.
    move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
}

void TProgressFrame::ShowFrame()
{
    pnlProgress->show();
    show();
    if (QWidget* owner = parentWidget()) {
        // WA_ForceDisabled marks a widget disabled by its own setEnabled(false). EndProgress
        // therefore leaves an owner that was disabled on its own disabled.
        FSaveEnabled = !owner->testAttribute(Qt::WA_ForceDisabled);
        owner->setEnabled(false);
    }
    // Raised above its siblings so no child of the owner covers it.
    raise();
}

TProgressFrame* FindOrCreateProgressFrame(QWidget* AControl)
{
    // Only direct children are searched, so a box on a nested widget is not reused.
    if (auto* frame = AControl->findChild<TProgressFrame*>(QString(), Qt::FindDirectChildrenOnly))
        return frame;
    return new TProgressFrame(AControl);
}
