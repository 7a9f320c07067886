/*
 * Places a square button over the right end of a line edit and keeps it sized to the edit's
 * height, with a matching right text margin so text never runs under it. The button's enabled
 * state follows the edit's. Clicks run the handler through RunGuarded. Each text change updates
 * the tooltip.
 */
#include "controls/TElipsisEdit.h"

#include "controls/GuardedHandler.h"

#include <QEvent>
#include <QToolButton>

TElipsisEdit::TElipsisEdit(QWidget* AOwner) : QLineEdit(AOwner), fElipsis(new QToolButton(this))
{
    resize(150, 24);
    fElipsis->setText(QStringLiteral("..."));
    fElipsis->setCursor(Qt::ArrowCursor);
    fElipsis->setFocusPolicy(Qt::TabFocus);
    connect(fElipsis, &QToolButton::clicked, this, [this] {
        if (fElipsisClick)
            RunGuarded(this, [this] { fElipsisClick(this); });
    });
    connect(this, &QLineEdit::textChanged, this, [this] { FollowTextWithHint(); });
    LayoutButton();
}

bool TElipsisEdit::ButtonVisible() const
{
    return !fElipsis->isHidden();
}

void TElipsisEdit::SetButtonVisible(bool Value)
{
    if (Value == ButtonVisible())
        return;
    fElipsis->setVisible(Value);
    LayoutButton();
}

void TElipsisEdit::LayoutButton()
{
    // The button is a square as tall as the edit; when it is hidden, the right text margin goes
    // back to zero.
    const int side = height();
    fElipsis->setGeometry(width() - side, 0, side, side);
    setTextMargins(0, 0, ButtonVisible() ? side : 0, 0);
}

void TElipsisEdit::FollowTextWithHint()
{
    const auto isPath = [](const QString& text) {
        return text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('/'));
    };
    // A tooltip without a slash or backslash counts as set elsewhere and is kept. An empty tooltip
    // or one that looks like a path is replaced: typing C:\a sets it to C:\a, and clearing the
    // text empties it.
    if (!toolTip().isEmpty() && !isPath(toolTip()))
        return;
    setToolTip(isPath(text()) ? text() : QString());
}

void TElipsisEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    LayoutButton();
}

void TElipsisEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        fElipsis->setEnabled(isEnabled());
}
