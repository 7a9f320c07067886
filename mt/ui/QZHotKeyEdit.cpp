/*
 * A read-only line edit that records a shortcut from key presses rather than typed text.
 * keyPressEvent ignores lone modifier keys and clears the value on a bare Backspace or Delete. It
 * then checks the modifiers with AcceptsModifiers and converts the combination through
 * KeyCombinationToShortCut. SetHotKey stores the value and shows its native text, and focus
 * changes emit Entered and Left.
 */
#include "mt/ui/QZHotKeyEdit.h"

#include "gfx/ShortCutKeys.h"

#include <QKeyEvent>

THotKeyEdit::THotKeyEdit(QWidget* AParent) : QLineEdit(AParent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    SetHotKey(0);
}

void THotKeyEdit::SetHotKey(qint32 AHotKey)
{
    const QKeySequence sequence = ShortCutToKeySequence(AHotKey);
    // An integer that gives no key sequence is stored as 0, so HotKey() and the text "None" always
    // agree.
    FHotKey = sequence.isEmpty() ? 0 : AHotKey;
    setText(sequence.isEmpty() ? tr("None") : sequence.toString(QKeySequence::NativeText));
}

bool THotKeyEdit::AcceptsModifiers(Qt::KeyboardModifiers AModifiers)
{
    const Qt::KeyboardModifiers held =
        AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Meta is masked out and does not count; of the rest, Ctrl with any others, or Alt+Shift,
    // pass.
    return held != Qt::NoModifier && held != Qt::ShiftModifier && held != Qt::AltModifier;
}

void THotKeyEdit::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    const Qt::KeyboardModifiers modifiers = AEvent->modifiers();
    // A modifier pressed on its own leaves the shown value as it is until a full combination
    // arrives.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown)
        return;
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && held == Qt::NoModifier) {
        SetHotKey(0);
        return;
    }
    if (!AcceptsModifiers(modifiers))
        return;
    // A conversion result of 0 means the combination has no shortcut, and the previous value
    // stays.
    const qint32 hotKey = KeyCombinationToShortCut(QKeyCombination(modifiers, Qt::Key(key)));
    if (hotKey != 0)
        SetHotKey(hotKey);
}

void THotKeyEdit::focusInEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusInEvent(AEvent);
    Q_EMIT Entered();
}

void THotKeyEdit::focusOutEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusOutEvent(AEvent);
    Q_EMIT Left();
}
