#pragma once

#include <QTimer>
#include <QWidget>

// A drawn busy indicator: twelve spokes that fade round a circle while it is shown.
class TProgressSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit TProgressSpinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer FTimer;
    int FStep = 0;
};
