#include "app/DisplayCheck.h"
#include "app/uMain.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindow, ShowsTitleAndClosesCleanly)
{
    auto* window = new TFrmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("lingrove"));

    QTimer::singleShot(0, window, &QWidget::close);
    QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(MainWindow, ExitClosesTheWindow)
{
    TFrmMain window;
    window.show();
    QAction* exitAction = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(QKeySequence::Quit))
            exitAction = action;
    }
    ASSERT_NE(exitAction, nullptr);

    exitAction->trigger();

    EXPECT_FALSE(window.isVisible());
}

TEST(MainWindow, MissingDisplayIsExplainedInOneLine)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    const QString reason = MissingDisplayReason();

    qputenv("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    if (!wayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", wayland);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reason.contains(QLatin1Char('\n')));
    EXPECT_TRUE(MissingDisplayReason().isEmpty());
}
