#pragma once

#include <QComboBox>

// A drop-down list whose items are "name=value" texts: the value is what the user reads,
// the name what the program uses (a language code and its language, a glossary ID and its
// glossary). Items are drawn at a fixed height.
class TNameValueComboBox : public QComboBox
{
public:
    explicit TNameValueComboBox(QWidget* AParent = nullptr);

    void AddNameValue(const QString& AName, const QString& AValue);
    // The name of an item: its text up to the first "=".
    QString ItemName(int AIndex) const;
    // The value of an item: its text after the first "=".
    QString ItemValue(int AIndex) const;
    // The first item of that name becomes current; false, and no item current, when none has it.
    bool SelectName(const QString& AName);
    // The name of the current item; empty when none is current.
    QString CurrentName() const { return currentIndex() < 0 ? QString() : ItemName(currentIndex()); }
    void SetItemHeight(int AHeight);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    int FItemHeight = 0;
};
