#pragma once

#include <QWidget>
#include <vector>

class QPushButton;

// The button bar below a glossary list: its buttons share the width equally, one margin
// apart, beside an optional narrow button at the right end that keeps its own width.
class TGlossaryButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit TGlossaryButtonBar(QWidget* AParent = nullptr);

    QPushButton* AddButton(const QString& ACaption);
    QPushButton* AddNarrowButton(const QString& ACaption);
    // The left margin and the gap between buttons.
    static int Margin();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void PlaceButtons();

    std::vector<QPushButton*> FButtons;
    QPushButton* FNarrowButton = nullptr;
};
