#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Shows a dialog without a modal loop, so that a test can click and type into it.
inline void ShowForTest(QDialog& ADialog)
{
    ADialog.show();
    ADialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
}

// The control of the dialog with that object name; the test fails without it.
template <class Control = QWidget> Control* ControlNamed(QWidget& ADialog, const QString& AName)
{
    auto* control = ADialog.findChild<Control*>(AName);
    EXPECT_NE(control, nullptr) << AName.toStdString();
    return control;
}

// A mouse click on the button's indicator end, which every button counts as a hit.
inline void ClickButton(QWidget& ADialog, const QString& AName)
{
    auto* button = ControlNamed<QAbstractButton>(ADialog, AName);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}
