// Window bounds from a file fitted to the screen's available area.
#include "platform/ScreenFit.h"

#include <gtest/gtest.h>
#include <climits>

namespace {

TEST(FitOuterBounds, KeepsTheWindowWhollyOnTheAvailableArea)
{
    const QRect area(0, 30, 1280, 994); // a panel above
    struct Case { const char *name; qint64 left, top, width, height; QRect expected; };
    const Case cases[] = {
        {"fits", 100, 200, 700, 500, QRect(100, 200, 700, 500)},
        {"largest values", 233, 153, INT_MAX, INT_MAX, QRect(0, 30, 1280, 994)},
        {"above and left", -100, -100, 700, 500, QRect(0, 30, 700, 500)},
        {"title bar under the panel", 10, 0, 700, 500, QRect(10, 30, 700, 500)},
        {"far away", 50000, 50000, 700, 500, QRect(580, 524, 700, 500)},
        {"most negative", INT_MIN, INT_MIN, INT_MIN, INT_MIN, QRect(0, 30, 1, 1)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::FitOuterBounds(c.left, c.top, c.width, c.height, area), c.expected) << c.name;
    }
}

// A size below the least the window can take becomes that least size (the
// window could not be smaller); the available area still wins over it.
TEST(FitOuterBounds, ASizeBelowTheSmallestBecomesTheSmallest)
{
    const QRect area(0, 30, 1280, 994);
    const QSize smallest(300, 200);
    struct Case { const char *name; qint64 left, top, width, height; QRect expected; };
    const Case cases[] = {
        {"negative", 100, 200, -500, -400, QRect(100, 200, 300, 200)},
        {"zero and one", 100, 200, 0, 1, QRect(100, 200, 300, 200)},
        {"above the smallest", 100, 200, 301, 500, QRect(100, 200, 301, 500)},
        {"most negative", INT_MIN, INT_MIN, INT_MIN, INT_MIN, QRect(0, 30, 300, 200)},
        {"placed so that the smallest fits", 1200, 1000, -1, -1, QRect(980, 824, 300, 200)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plat::FitOuterBounds(c.left, c.top, c.width, c.height, area, smallest), c.expected) << c.name;
    EXPECT_EQ(plat::FitOuterBounds(0, 0, -1, -1, QRect(0, 0, 200, 100), smallest), QRect(0, 0, 200, 100))
        << "a screen smaller than the smallest window";
}

} // namespace
