// The ruler's pixel-to-point arithmetic, the indents a marker release writes,
// the marker places that show a paragraph, and the size box's key filter.
#include "editor/logic/Formatting.h"
#include "support/TestHelpers.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(RulerArithmetic, PixelsToPointsAndBackTruncateTowardZero)
{
    const struct {
        int pixels, points;
    } toPoints[] = {{0, 0},   {1, 0},    {4, 3},    {7, 5},    {-1, 0},  {-4, -3}, {-7, -5},
                    {17, 12}, {49, 36}, {97, 72}, {114, 85}, {119, 89}, {-5, -3}};
    for (const auto &c : toPoints)
        EXPECT_EQ(RulerPoints(c.pixels), c.points) << c.pixels;

    const struct {
        int points, pixels;
    } toPixels[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 6}, {36, 48}, {-1, -1}, {-3, -4}, {-5, -6}};
    for (const auto &c : toPixels)
        EXPECT_EQ(RulerPixels(c.points), c.pixels) << c.points;
}

TEST(RulerArithmetic, EqualsTheExtendedPrecisionConstantOverTheWholeRange)
{
    // The quotient by 4/3 with its last mantissa bit rounded up, then
    // truncated; the inverse multiplies by the same constant.
    const long double k = 1.3333333333333333334L;
    for (int x = -100000; x <= 100000; ++x) {
        ASSERT_EQ(RulerPoints(x), int(std::trunc(x / k))) << x;
        ASSERT_EQ(RulerPixels(x), int(std::trunc(x * k))) << x;
    }
}

TEST(RulerArithmetic, ExtremeValuesStayInRange)
{
    EXPECT_EQ(RulerPixels(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(RulerPixels(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    EXPECT_EQ(RulerPoints(std::numeric_limits<int>::max()), 1610612735);
    EXPECT_EQ(RightMarkerLeft(585, std::numeric_limits<int>::max()), 579 - std::numeric_limits<int>::max());
    EXPECT_EQ(LeftIndentFromMarker(2, 5, std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
}

TEST(RulerMarkers, ReleaseWritesTheIndentsOfTheWorkedExamples)
{
    const struct {
        const char *what;
        int first, left, right, grab, bandWidth;
        int firstIndent, leftIndent, rightIndent;
    } cases[] = {
        // Layout places before any press: offset 0.
        {"layout, offset 0", 2, 2, 469, 0, 585, -3, 0, 73},
        // The same places after the first-line marker was pressed once.
        {"layout, offset 5", 2, 2, 469, 5, 585, 0, 0, 77},
        {"dragged", 50, 98, 585 - 14, 5, 585, 36, 36, 0},
        // Markers past each other and past the band's right edge.
        {"crossed", 200, 20, 700, 5, 585, 149, -135, -96},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int f = FirstIndentFromMarker(c.first, c.grab);
        EXPECT_EQ(f, c.firstIndent);
        EXPECT_EQ(LeftIndentFromMarker(c.left, c.grab, f), c.leftIndent);
        EXPECT_EQ(RightIndentFromMarker(c.bandWidth, c.right, c.grab), c.rightIndent);
    }
}

TEST(RulerMarkers, MarkersPlacedFromAParagraphWriteItsIndentsBack)
{
    for (const int w : {585, 600, 1201}) {
        for (int first = 0; first <= 400; ++first) {
            for (const int left : {0, 1, 2, 10, 36, 37, 200}) {
                const int right = (first * 7) % 301;
                const int l1 = FirstMarkerLeft(first), l2 = LeftMarkerLeft(first, left), l5 = RightMarkerLeft(w, right);
                const int f = FirstIndentFromMarker(l1, kInitialGrabOffset);
                ASSERT_EQ(f, first) << w << " " << first << " " << left;
                ASSERT_EQ(LeftIndentFromMarker(l2, kInitialGrabOffset, f), left) << w << " " << first << " " << left;
                ASSERT_EQ(RightIndentFromMarker(w, l5, kInitialGrabOffset), right) << w << " " << right;
            }
        }
    }
    // The places themselves, for a paragraph without indents and for the drag example.
    EXPECT_EQ(FirstMarkerLeft(0), 2);
    EXPECT_EQ(LeftMarkerLeft(0, 0), 2);
    EXPECT_EQ(RightMarkerLeft(585, 0), 585 - 14);
    EXPECT_EQ(FirstMarkerLeft(36), 50);
    EXPECT_EQ(LeftMarkerLeft(36, 36), 98);
    EXPECT_EQ(FirstMarkerLeft(-3), -2); // negative indents place a marker left of the limit
}

TEST(RulerMarkers, DragStopsAtTheLeftLimitOnly)
{
    const struct {
        int left, x, grab, want;
    } cases[] = {
        {100, 10, 5, 105},   // the grab point stays under the pointer
        {100, 1, 0, 101},    // offset 0: the left edge follows the pointer
        {10, -50, 5, 2},     // stopped at 2
        {2, 0, 5, 2},        // a press on the unmoved marker at the limit
        {3, -1, 0, 2},       // exactly at the limit
        {900, 5000, 5, 5895}, // no right-hand limit
    };
    for (const auto &c : cases)
        EXPECT_EQ(DraggedMarkerLeft(c.left, c.x, c.grab), c.want) << c.left << " " << c.x << " " << c.grab;
}

TEST(SizeBoxKeys, FilterTable)
{
    const struct {
        QChar typed;
        const char *box;
        QChar want;
        bool focus;
    } cases[] = {
        {u'0', "", u'0', false},
        {u'9', "12", u'9', false},
        {QChar(8), "12", QChar(8), false},
        {u',', "1", u',', false},
        {u',', "1,5", QChar(10), false}, // a second comma
        {u',', ",", QChar(10), false},
        {QChar(13), "14", QChar(13), true},
        {u'a', "1", QChar(0), false},
        {u'-', "", QChar(0), false},
        {u'.', "1", QChar(0), false},
        {u' ', "1", QChar(0), false},
        {QChar(0x0660), "", QChar(0), false}, // an Arabic-Indic digit is no digit here
        {u'ф', "", QChar(0), false},
        {QChar(10), "", QChar(0), false},
    };
    for (const auto &c : cases) {
        const SizeBoxKey r = FilterSizeBoxKey(c.typed, QString::fromUtf8(c.box));
        EXPECT_EQ(r.key, c.want) << int(c.typed.unicode()) << " in \"" << c.box << "\"";
        EXPECT_EQ(r.focusText, c.focus) << int(c.typed.unicode());
    }
}

} // namespace
