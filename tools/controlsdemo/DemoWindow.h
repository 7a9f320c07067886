#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

class TBRKColorButton;
class TCustomImageList;
class TQZRVStyleTemplate;
class TQZStyleComboBox;

// One window with every control of the kit: the button looks in their states, labels,
// combo boxes, the designer controls, the sizer over a small workspace and a video player.
class DemoWindow : public QWidget
{
public:
    DemoWindow();
    ~DemoWindow() override;

    TBRKColorButton* ColorButton() const { return m_colorButton; }
    // The style combo's list items as its drop-down draws them.
    QImage StyleListItems() const;

private:
    QWidget* buttonLooks();
    QWidget* inputs();
    QWidget* designSurface();
    void addStyles();

    TCustomImageList* m_glyphs;
    TBRKColorButton* m_colorButton = nullptr;
    TQZStyleComboBox* m_styleCombo = nullptr;
    std::vector<std::unique_ptr<TQZRVStyleTemplate>> m_styles;
};
