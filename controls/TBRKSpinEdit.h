#pragma once

#include "controls/QZButtonTypes.h"

#include <QLineEdit>

class QToolButton;

// A one-line numeric field with an up-down button pair inside its right edge. Its value
// is its text: Value, ValueExt and Indeterminate (empty text) are views of it.
class TBRKSpinEdit : public QLineEdit
{
public:
    explicit TBRKSpinEdit(QWidget* AOwner = nullptr);

    // Min equal to Max clamps nothing; a Max of 0 means no upper bound.
    int Min() const { return fMin; }
    void SetMin(int Value) { fMin = Value; }
    int Max() const { return fMax; }
    void SetMax(int Value) { fMax = Value; }
    int Increment() const { return fIncrement; }
    void SetIncrement(int Value) { fIncrement = Value; }
    // Digits after the decimal separator; a step is Increment / 10^Decimals.
    int Decimals() const { return fDecimals; }
    void SetDecimals(int Value) { fDecimals = Value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }

    // Min when the text is no number.
    int Value() const;
    void SetValue(int AValue);
    double ValueExt() const;
    void SetValueExt(double AValue);
    bool Indeterminate() const;
    void SetIndeterminate(bool AValue);

    // Fires after steps, Enter, cut, paste and leaving the field when the value changed.
    void SetOnChanged(TNotifyEvent Value) { fOnChanged = std::move(Value); }
    // One step up (adds) or down (subtracts); a read-only field only beeps.
    void Step(bool Up);
    double Clamped(double AValue) const;
    // Keeps room for the widest value beside the buttons, also after the font changes.
    void FitWidthTo(const QString& AWidestText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ReportPendingChange();
    void LayoutButtons();
    int MinimumHeight() const;
    void ApplyWidestText();

    int fMin = 0;
    int fMax = 0;
    int fIncrement = 1;
    QToolButton* fUpButton;
    QToolButton* fDownButton;
    double fOldValue = 0;
    TNotifyEvent fOnChanged;
    int fDecimals = 0;
    bool FAutoSelect = true;
    bool FWantReturns = true;
    QString FWidestText;
};
