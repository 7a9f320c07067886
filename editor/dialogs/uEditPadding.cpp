/*
 * Drives a margins pop-up for a line edit: ReadText parses the field into four spin edits, and
 * every change of a spin redraws the preview square and writes the field's text again through
 * PaddingText. FUpdating holds back writing while the spins are being loaded. The pop-up sits
 * under or above the field, closes on Escape, Return or Enter, writes once more when hidden and
 * deletes itself on close.
 */
#include "editor/dialogs/uEditPadding.h"

#include "controls/TBRKSpinEdit.h"
#include "project/styles/QZStyleValues.h"
#include "shell/QZWindowConventions.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kPaddingLimit = 100;
constexpr int kOuterSize = 86;
// The preview shows at most this much of each margin.
constexpr int kPreviewMarginLimit = 10;

} // namespace

TFrmEditPadding::TFrmEditPadding(QLineEdit* AEdit) : QWidget(AEdit, Qt::Popup), FEdit(AEdit)
{
    setObjectName(QStringLiteral("FrmEditPadding"));
    // Freed on close, so the pointer CreateAndShow returns must not be used after the pop-up
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    TQZWindowConventions::SetPlacesItself(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(QStringLiteral("Edit Margins"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Mid);
    header->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(header);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 8);
    edTop = AddSpinEdit(QStringLiteral("edTop"));
    edRight = AddSpinEdit(QStringLiteral("edRight"));
    edBottom = AddSpinEdit(QStringLiteral("edBottom"));
    edLeft = AddSpinEdit(QStringLiteral("edLeft"));
    const auto labelled = [this](const QString& ACaption, TBRKSpinEdit* AEdit) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(ACaption, this);
        label->setBuddy(AEdit);
        box->addWidget(label);
        box->addWidget(AEdit);
        return box;
    };
    shOuter = new QFrame(this);
    shOuter->setObjectName(QStringLiteral("shOuter"));
    shOuter->setFixedSize(kOuterSize, kOuterSize);
    shOuter->setStyleSheet(QStringLiteral("QFrame#shOuter { border: 1px dotted gray; }"));
    shInner = new QFrame(shOuter);
    shInner->setObjectName(QStringLiteral("shInner"));
    shInner->setStyleSheet(
        QStringLiteral("QFrame#shInner { background: #a0c0e0; border: 1px solid #4070a0; }"));
    grid->addLayout(labelled(QStringLiteral("Top:"), edTop), 0, 1, Qt::AlignCenter);
    grid->addLayout(labelled(QStringLiteral("Left:"), edLeft), 1, 0, Qt::AlignVCenter);
    grid->addWidget(shOuter, 1, 1, Qt::AlignCenter);
    grid->addLayout(labelled(QStringLiteral("Right:"), edRight), 1, 2, Qt::AlignVCenter);
    grid->addLayout(labelled(QStringLiteral("Bottom:"), edBottom), 2, 1, Qt::AlignCenter);
    layout->addLayout(grid);
    ReadText();
}

TBRKSpinEdit* TFrmEditPadding::AddSpinEdit(const QString& AName)
{
    auto* edit = new TBRKSpinEdit(this);
    edit->setObjectName(AName);
    edit->SetMin(0);
    edit->SetMax(kPaddingLimit);
    edit->SetWantReturns(false);
    edit->setFixedWidth(56);
    // The filter lets Escape, Return and Enter typed in any spin close the pop-up.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this] { ValuesChanged(); });
    return edit;
}

TFrmEditPadding* TFrmEditPadding::CreateAndShow(QLineEdit* AEdit)
{
    auto* popup = new TFrmEditPadding(AEdit);
    // Laid out first so that size() is the real pop-up size when the position is worked out.
    popup->adjustSize();
    const QRect onScreen(AEdit->mapToGlobal(QPoint(0, 0)), AEdit->size());
    // Falls back to the primary screen when the field reports none.
    const QScreen* screen = AEdit->screen() ? AEdit->screen() : QApplication::primaryScreen();
    popup->move(PopupPosition(onScreen, popup->size(), screen->geometry()));
    popup->show();
    return popup;
}

QString TFrmEditPadding::PaddingText(int ATop, int ARight, int ABottom, int ALeft)
{
    // Checked in this order: 5,5,5,5 gives "5"; top and bottom 2 with right and left 4 gives "2
    // 4"; otherwise all four, so 1,2,3,4 gives "1 2 3 4".
    if (ATop == ARight && ATop == ABottom && ATop == ALeft)
        return QString::number(ATop);
    if (ARight == ALeft && ABottom == ATop)
        return QStringLiteral("%1 %2").arg(ATop).arg(ALeft);
    return QStringLiteral("%1 %2 %3 %4").arg(ATop).arg(ARight).arg(ABottom).arg(ALeft);
}

QPoint TFrmEditPadding::PopupPosition(const QRect& AEditOnScreen, const QSize& APopup, const QRect& AScreen)
{
    QPoint position = AEditOnScreen.bottomLeft() + QPoint(0, 1);
    // QRect's bottom() and right() are one less than the far edge, hence the +1. If the pop-up
    // would run off the screen it moves above so its bottom edge meets the field's top: a field at
    // y 900, 20 high, with a 150-high pop-up and the screen ending at 1050 gives 920, which
    // overflows, so 750. A pop-up too wide is pushed left to end at the screen's right edge.
    if (position.y() + APopup.height() > AScreen.bottom() + 1)
        position.setY(position.y() - AEditOnScreen.height() - APopup.height());
    if (position.x() + APopup.width() > AScreen.right() + 1)
        position.setX(AScreen.right() + 1 - APopup.width());
    return position;
}

void TFrmEditPadding::ReadText()
{
    // The four SetValue calls may each fire ValuesChanged; the flag keeps them from writing
    // half-loaded text, and the single call at the end writes the normalized text once, so "5 5"
    // in the field becomes "5".
    FUpdating = true;
    // Read as CSS margins, so that the two-number text written here reads back the same.
    const TQZRect margins = StrToPaddingRect(FEdit ? FEdit->text().toUtf8() : QByteArray(), TQZRect{});
    edTop->SetValue(margins.Top);
    edRight->SetValue(margins.Right);
    edBottom->SetValue(margins.Bottom);
    edLeft->SetValue(margins.Left);
    FUpdating = false;
    ValuesChanged();
}

void TFrmEditPadding::ValuesChanged()
{
    const auto shown = [](TBRKSpinEdit* AEdit) {
        // Only up to 10 px of each margin shows in the 86 px square: left 3, top 20, right 0,
        // bottom 5 give an inner frame at (3, 10), 83 wide and 71 high.
        return qBound(0, AEdit->Value(), kPreviewMarginLimit);
    };
    shInner->setGeometry(QRect(0, 0, kOuterSize, kOuterSize)
                             .adjusted(shown(edLeft), shown(edTop), -shown(edRight), -shown(edBottom)));
    if (!FUpdating)
        WriteText();
}

void TFrmEditPadding::WriteText()
{
    if (FEdit)
        FEdit->setText(PaddingText(edTop->Value(), edRight->Value(), edBottom->Value(), edLeft->Value()));
}

void TFrmEditPadding::hideEvent(QHideEvent* AEvent)
{
    // Clicking outside a Qt::Popup also hides it, so the values are kept however the pop-up
    // closes.
    WriteText();
    QWidget::hideEvent(AEvent);
}

bool TFrmEditPadding::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Closing means accepting, since the text is written again on hide; returning true
            // stops the key from reaching the spin edit.
            close();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
