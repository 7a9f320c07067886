#pragma once

#include <QComboBox>

// A combo box with a free Value that need not be one of its items; such a value is shown
// in red while no item is selected.
class TQZTntComboBox : public QComboBox
{
public:
    explicit TQZTntComboBox(QWidget* AOwner = nullptr);

    // The selected item's text, or the stored value while none is selected.
    QString Value() const;
    void SetValue(const QString& AValue);
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value);
    // Whether the edit field shows the free value (in red).
    bool ShowsFreeValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FValue;
    int FDropDownWidth = 0;
};
