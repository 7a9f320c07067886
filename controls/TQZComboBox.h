#pragma once

#include <QComboBox>

// A combo box whose list may be wider than the control and whose items are as high as
// the font's text plus 2 pixels.
class TQZComboBox : public QComboBox
{
public:
    explicit TQZComboBox(QWidget* AOwner = nullptr);

    // 0 changes nothing; a width below the control's becomes the control's.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value);
    bool DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(bool Value);
    // A flat frame while the desktop styles are off.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    // The font's text height plus 2.
    int TextItemHeight() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;

private:
    int FDropDownWidth = 0;
    bool FDefaultHeight = true;
    bool FFlat = false;
    int FItemHeight = 0;
};
