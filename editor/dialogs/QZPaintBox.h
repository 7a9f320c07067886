#pragma once

#include <QWidget>
#include <functional>

// A box its dialog paints; while enabled it reports left clicks and double clicks.
class TQZPaintBox : public QWidget
{
public:
    TQZPaintBox(QWidget* AParent, std::function<void(QPainter&)> APaint);

    std::function<void()> OnClick;
    std::function<void()> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    std::function<void(QPainter&)> FPaint;
};
