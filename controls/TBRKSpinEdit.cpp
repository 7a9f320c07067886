/*
 * Keeps a numeric value as the line edit's own text and changes it through two auto-repeating
 * arrow buttons or the Up and Down keys. Step and the setters parse the text, clamp it and write
 * it back. fOldValue holds the last value reported, so ReportPendingChange fires the changed
 * handler only when the parsed value differs from it. Focus-in records that baseline and focus-out
 * tidies the text and reports.
 */
#include "controls/TBRKSpinEdit.h"

#include "controls/GuardedHandler.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/FormatSettings.h"
#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <cmath>

namespace {

// Unscaled width of each arrow button; LayoutButtons scales it for the screen DPI.
constexpr int kButtonWidth = 13;

QChar decimalSeparator()
{
    return delphi::InvariantFormatSettings().DecimalSeparator;
}

// Auto-repeat makes a held button step again and again; NoFocus keeps the keyboard focus, and with
// it the pending-change baseline, in the edit.
QToolButton* stepButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

TBRKSpinEdit::TBRKSpinEdit(QWidget* AOwner)
    : QLineEdit(AOwner), fUpButton(stepButton(this, Qt::UpArrow)),
      fDownButton(stepButton(this, Qt::DownArrow))
{
    setText(QStringLiteral("0"));
    connect(fUpButton, &QToolButton::clicked, this, [this] { Step(true); });
    connect(fDownButton, &QToolButton::clicked, this, [this] { Step(false); });
    LayoutButtons();
}

// Example: Min 0 and Max 0 return any value unchanged; Min 1 with Max 0 raises 0.5 to 1 and leaves
// 500 alone; Min -5 with Max 10 turns 12 into 10.
double TBRKSpinEdit::Clamped(double AValue) const
{
    if (fMin == fMax)
        return AValue;
    if (AValue < fMin)
        return fMin;
    if (fMax != 0 && AValue > fMax)
        return fMax;
    return AValue;
}

// Text that toInt rejects, such as "1.5" or empty text, yields Min instead.
int TBRKSpinEdit::Value() const
{
    bool isNumber = false;
    const int value = text().trimmed().toInt(&isNumber);
    return isNumber ? value : fMin;
}

void TBRKSpinEdit::SetValue(int AValue)
{
    setText(QString::number(qint64(Clamped(AValue))));
}

double TBRKSpinEdit::ValueExt() const
{
    double value = 0;
    return delphi::TryStrToFloat(text().trimmed(), value) ? value : fMin;
}

void TBRKSpinEdit::SetValueExt(double AValue)
{
    // Decimals 2 keeps "0.00" of the pattern, so 3.14159 shows as 3.14; more than 10 decimals are
    // capped at 10.
    const QString pattern = QStringLiteral("0.0000000000").left(std::clamp(fDecimals, 0, 10) + 2);
    QString shown = delphi::FormatFloat(pattern, Clamped(AValue));
    shown.replace(QLatin1Char('.'), decimalSeparator());
    setText(shown);
}

bool TBRKSpinEdit::Indeterminate() const
{
    return text().trimmed().isEmpty();
}

void TBRKSpinEdit::SetIndeterminate(bool AValue)
{
    if (AValue)
        clear();
    else if (Indeterminate())
        SetValue(0);
}

// Example: Decimals 2 and Increment 5 give a step of 0.05, so 1.20 becomes 1.25. The new value
// becomes the baseline before the handler runs, so a later focus-out does not report the same step
// again.
void TBRKSpinEdit::Step(bool Up)
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    const int direction = Up ? 1 : -1;
    if (fDecimals == 0)
        SetValue(Value() + direction * fIncrement);
    else
        SetValueExt(ValueExt() + direction * fIncrement / std::pow(10.0, fDecimals));
    fOldValue = ValueExt();
    if (fOnChanged)
        RunGuarded(this, [this] { fOnChanged(this); });
}

// The baseline is updated even when nothing fires, so each change is reported at most once.
void TBRKSpinEdit::ReportPendingChange()
{
    const double value = ValueExt();
    if (value != fOldValue && fOnChanged)
        RunGuarded(this, [this] { fOnChanged(this); });
    fOldValue = value;
}

void TBRKSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Step(event->key() == Qt::Key_Up);
        return;
    }
    // Edits typed so far are reported before the clipboard changes the text; the cut or paste
    // itself is reported at the next Enter or focus-out.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) {
            ReportPendingChange();
            QLineEdit::keyPressEvent(event);
        }
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!FWantReturns) {
            event->ignore();
            return;
        }
        ReportPendingChange();
        return;
    }
    const QString typed = event->text();
    // Printable characters other than digits, signs and the separator beep and are dropped;
    // editing keys with no printable text pass through.
    if (typed.size() == 1 && typed[0].isPrint()) {
        const QChar c = typed[0];
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-') && c != decimalSeparator()) {
            QApplication::beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TBRKSpinEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A mouse click keeps its caret position; focus from the keyboard selects the whole value.
    if (FAutoSelect && event->reason() != Qt::MouseFocusReason)
        selectAll();
    fOldValue = ValueExt();
}

void TBRKSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Example with Decimals 0 and Max 10: "15" is rewritten as "10" and "1.5" becomes Min; with
    // Decimals above 0 the text is always reformatted.
    if (!Indeterminate() && (Clamped(Value()) != ValueExt() || fDecimals > 0)) {
        if (fDecimals > 0)
            SetValueExt(ValueExt());
        else
            SetValue(Value());
    }
    ReportPendingChange();
    QLineEdit::focusOutEvent(event);
}

int TBRKSpinEdit::MinimumHeight() const
{
    return fontMetrics().height() + 2 * (hasFrame() ? 2 : 0) + 4;
}

void TBRKSpinEdit::LayoutButtons()
{
    const int buttonWidth = ScaleToScreenDPI(kButtonWidth);
    const int top = hasFrame() ? 1 : 0;
    const int height = this->height() - 2 * top;
    // Up takes the upper half and down the rest: a framed field 21 pixels high has 19 inside, 9
    // for up and 10 for down.
    fUpButton->setGeometry(width() - buttonWidth - top, top, buttonWidth, height / 2);
    fDownButton->setGeometry(width() - buttonWidth - top, top + height / 2, buttonWidth, height - height / 2);
    setTextMargins(0, 0, buttonWidth + 2, 0);
}

void TBRKSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (height() < MinimumHeight())
        resize(width(), MinimumHeight());
    LayoutButtons();
}

void TBRKSpinEdit::FitWidthTo(const QString& AWidestText)
{
    FWidestText = AWidestText;
    ApplyWidestText();
}

void TBRKSpinEdit::ApplyWidestText()
{
    if (!FWidestText.isEmpty())
        setMinimumWidth(fontMetrics().horizontalAdvance(FWidestText) * 2);
}

void TBRKSpinEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyWidestText();
    if (event->type() == QEvent::EnabledChange) {
        fUpButton->setEnabled(isEnabled());
        fDownButton->setEnabled(isEnabled());
    }
}
