#pragma once

#include "editor/memo/QZMemo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A shown memo in a fixed-pitch font that takes keys and mouse actions as a user's.
struct InputMemo
{
    TQZMemo memo;

    explicit InputMemo(const QString& Text)
    {
        memo.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        memo.resize(300, 200);
        memo.SetText(Text);
        memo.ClearUndo();
        memo.show();
        memo.setFocus();
    }

    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&memo, Qt::Key(Key), Modifiers);
    }
    void Type(const QString& Text) { QTest::keyClicks(&memo, Text); }

    // Selects the characters SelStart .. SelStart + SelLength - 1 (0-based, as SelStart).
    void Select(int SelStart, int SelLength)
    {
        memo.SetSelStart(SelStart);
        memo.SetSelLength(SelLength);
    }

    // The middle of the left edge of the cell of a character (1-based), on the page.
    QPoint PointOf(int CharIdx) const
    {
        return memo.CharIdxToPoint(CharIdx) + QPoint(0, memo.FontHeight() / 2);
    }

    void Mouse(QEvent::Type Type, Qt::MouseButton Button, const QPoint& Point,
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons held =
            Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
        QMouseEvent event(Type, Point, memo.viewport()->mapToGlobal(Point),
                          Type == QEvent::MouseMove ? Qt::NoButton : Button, held, Modifiers);
        QApplication::sendEvent(memo.viewport(), &event);
    }
    void Press(const QPoint& Point, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
               Qt::MouseButton Button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, Button, Point, Modifiers);
    }
    void MoveTo(const QPoint& Point, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, Qt::LeftButton, Point, Modifiers);
    }
    void Release(const QPoint& Point, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
                 Qt::MouseButton Button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonRelease, Button, Point, Modifiers);
    }
    // A moved mouse with no button held, as with mouse tracking.
    void Hover(const QPoint& Point) { Mouse(QEvent::MouseMove, Qt::NoButton, Point); }
};
