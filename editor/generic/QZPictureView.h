#pragma once

#include "gfx/TPicture.h"

#include <QWidget>

// A picture centred in the control and scaled down proportionally to fit it.
class TQZPictureView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void Clear();

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TPicture FPicture;
};
