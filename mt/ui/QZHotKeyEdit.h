#pragma once

#include <QLineEdit>

// An edit that takes a key press as a shortcut and shows it. It holds the stored shortcut
// integer (0 for none, which Backspace or Delete alone sets). A key without a modifier, with
// Shift alone or with Alt alone is refused and the value stays.
class THotKeyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit THotKeyEdit(QWidget* AParent = nullptr);

    qint32 HotKey() const { return FHotKey; }
    void SetHotKey(qint32 AHotKey);

Q_SIGNALS:
    void Entered();
    void Left();

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

private:
    // True for the modifiers a shortcut may be made with.
    static bool AcceptsModifiers(Qt::KeyboardModifiers AModifiers);

    qint32 FHotKey = 0;
};
