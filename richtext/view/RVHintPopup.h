#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace rv {

// The window that shows an item's hint: the text and, when a caller set one, a
// widget of its own below it (a preview). Callers that want another look derive
// from it and give the editor their popup.
class TRVHintPopup : public QFrame
{
    Q_OBJECT

public:
    explicit TRVHintPopup(QWidget* parent = nullptr);

    // Shows the hint just below a point of the screen.
    virtual void ActivateHint(const QPoint& globalPos, const QString& text);
    virtual void HideHint();
    QString HintText() const;

    // The popup takes the widget over; null removes the one it has.
    void SetContentWidget(QWidget* widget);
    QWidget* ContentWidget() const { return FContent; }

private:
    QLabel* FLabel;
    QVBoxLayout* FLayout;
    QWidget* FContent = nullptr;
};

} // namespace rv
