/*
 * Turns a packed shortcut value into the text the style sheet stores: the modifiers in the fixed
 * order Ctrl, Shift, Alt, then the key.
 */
#include "session/StyleShortCut.h"

#include "gfx/ShortCutKeys.h"

QString ShortCutText(qint32 AShortCut)
{
    // A zero low byte means no key, so the result is empty whatever modifiers are set.
    const int virtualKey = AShortCut & 0xFF;
    if (virtualKey == 0)
        return QString();
    const QKeyCombination key = ShortCutToKeyCombination(AShortCut);
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    const Qt::Key named = key.key();
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Qt's codes for letter and digit keys equal their characters; keypad digits fall through to
    // the numeric form.
    if (!keypad && ((named >= Qt::Key_0 && named <= Qt::Key_9) || (named >= Qt::Key_A && named <= Qt::Key_Z)))
        return text + QChar(named);
    if (named >= Qt::Key_F1 && named <= Qt::Key_F24)
        return text + u'F' + QString::number(named - Qt::Key_F1 + 1);
    return text + QStringLiteral("#%1").arg(virtualKey);
}
