#pragma once

#include <QWidget>

class TBRKColorButton;
class TCustomImageList;

// One window with every control of the kit: the button looks in their states, labels,
// combo boxes, the designer controls, the sizer over a small workspace and a video player.
class DemoWindow : public QWidget
{
public:
    DemoWindow();
    ~DemoWindow() override;

    TBRKColorButton* ColorButton() const { return m_colorButton; }

private:
    QWidget* buttonLooks();
    QWidget* inputs();
    QWidget* designSurface();

    TCustomImageList* m_glyphs;
    TBRKColorButton* m_colorButton = nullptr;
};
