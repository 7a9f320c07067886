#include "app/MainWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QList<QRect> kMonitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
const QRect kCurrent(100, 100, 1388, 669);
const QSize kMinimum(600, 400);

} // namespace

TEST(MainWindowPlacement, StoredPositionsAreKeptOnTheirMonitor)
{
    const struct
    {
        const char* state;
        const char* position;
        bool moved;
        bool maximized;
        QRect bounds;
    } cases[] = {
        {"", "10    10    800   600   ", false, true, QRect()},
        {"NORMAL", "10    20    800   600   ", true, false, QRect(10, 20, 800, 600)},
        // Onto the second monitor, cut at its right and bottom edges.
        {"NORMAL", "2700  700   800   600   ", true, false, QRect(2700, 700, 500, 324)},
        // Left of the first monitor: the left edge moves onto it.
        {"NORMAL", "-200  50    800   600   ", true, false, QRect(0, 50, 800, 600)},
        {"MAXIMIZED", "2000  10    1200  900   ", true, true, QRect(2000, 10, 1200, 900)},
        // A centre on no monitor leaves the window where it is.
        {"NORMAL", "5000  5000  800   600   ", false, false, QRect()},
        // Fields that are no numbers: left and top 0, the current size, raised to the minimum.
        {"NORMAL", "abc   xyz   300   ", true, false, QRect(0, 0, 600, 669)},
    };
    for (const auto& entry : cases) {
        const TMainWindowPlacement placement =
            StoredMainWindowPlacement(QString::fromLatin1(entry.state), QString::fromLatin1(entry.position),
                                      kCurrent, kMinimum, QSize(), kMonitors);
        EXPECT_EQ(placement.Moved, entry.moved) << entry.position;
        EXPECT_EQ(placement.Maximized, entry.maximized) << entry.position;
        if (entry.moved) {
            EXPECT_EQ(placement.Bounds, entry.bounds) << entry.position;
        }
    }
}

TEST(MainWindowPlacement, ThePreviewHeightStaysBetweenTenAndNinetyPercent)
{
    EXPECT_EQ(LimitedPreviewHeight(QStringLiteral("5"), 600), 60);
    EXPECT_EQ(LimitedPreviewHeight(QStringLiteral("2000"), 600), 540);
    EXPECT_EQ(LimitedPreviewHeight(QStringLiteral("250"), 600), 250);
    EXPECT_EQ(LimitedPreviewHeight(QString(), 600), 180);
    // 30 % of 605 is 181.5, rounded to the even neighbour.
    EXPECT_EQ(LimitedPreviewHeight(QStringLiteral("x"), 605), 182);
}
