#pragma once

#include "controls/QZButtonTypes.h"

#include <QLineEdit>

class QToolButton;

// A text edit with a square "..." button inside its right edge, for file and folder fields.
// A path typed into it becomes its hint unless the edit has a hint of its own.
class TElipsisEdit : public QLineEdit
{
public:
    explicit TElipsisEdit(QWidget* AOwner = nullptr);

    bool ButtonVisible() const;
    void SetButtonVisible(bool Value);
    void SetOnElipsisClick(TNotifyEvent Value) { fElipsisClick = std::move(Value); }
    QToolButton* ElipsisButton() const { return fElipsis; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayoutButton();
    void FollowTextWithHint();

    QToolButton* fElipsis;
    TNotifyEvent fElipsisClick;
};
