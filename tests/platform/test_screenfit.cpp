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

} // namespace
