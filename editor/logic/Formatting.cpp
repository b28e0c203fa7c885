/*
 * Converts marker positions on the ruler to paragraph indents and back, and filters keys for the
 * font-size box. The functions that place markers undo those that read indents from them, so the
 * pixel offsets on the two sides must be changed together.
 */
#include "Formatting.h"

#include <QtGlobal>
#include <algorithm>
#include <limits>

namespace editor {

namespace {

// Sums and products are formed in 64 bits and brought back into the int
// range, so that indents read from any document cannot overflow.
int Clamp(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// C++ division truncates toward zero, which is the ruler's rule.
int RulerPoints(int pixels) { return Clamp(qint64(pixels) * 3 / 4); }

int RulerPixels(int points) { return Clamp(qint64(points) * 4 / 3); }

int DraggedMarkerLeft(int left, int x, int grab)
{
    const qint64 moved = qint64(left) + x - grab;
    return moved < kMarkerMinLeft ? kMarkerMinLeft : Clamp(moved);
}

// Grab offset 5 leaves one pixel over, which makes up for truncation: 5 points are shown at 6 + 2
// = 8, and 8 + 5 - 6 = 7 pixels give 5 points again, where 6 would give 4.
int FirstIndentFromMarker(int firstLeft, int grab) { return RulerPoints(Clamp(qint64(firstLeft) + grab - 6)); }

int LeftIndentFromMarker(int leftLeft, int grab, int firstIndent)
{
    return Clamp(qint64(RulerPoints(Clamp(qint64(leftLeft) + grab - 6))) - firstIndent);
}

int RightIndentFromMarker(int bandWidth, int rightLeft, int grab)
{
    return Clamp(qint64(RulerPoints(Clamp(qint64(bandWidth) - rightLeft + grab - 2))) - 12);
}

int FirstMarkerLeft(int firstIndent) { return Clamp(qint64(RulerPixels(firstIndent)) + 2); }

int LeftMarkerLeft(int firstIndent, int leftIndent)
{
    return Clamp(qint64(RulerPixels(Clamp(qint64(leftIndent) + firstIndent))) + 2);
}

int RightMarkerLeft(int bandWidth, int rightIndent)
{
    // With a band of 400 and an indent of 0 this gives 400 - 6 - 8 = 386; released there with grab
    // 5, 17 pixels give 12 points, less 12 is 0.
    return Clamp(qint64(bandWidth) - 6 - RulerPixels(Clamp(qint64(rightIndent) + 6)));
}

int ReachableMarkerLeft(int left, int bandWidth)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the band is narrower than 12 pixels.
    return std::clamp(left, kMarkerMinLeft, std::max(kMarkerMinLeft, bandWidth - kMarkerWidth));
}

SizeBoxKey FilterSizeBoxKey(QChar typed, const QString &boxText)
{
    const char16_t c = typed.unicode();
    if ((c >= u'0' && c <= u'9') || c == 8)
        return {typed};
    if (c == u',')
        return {boxText.contains(QLatin1Char(',')) ? QChar(10) : typed};
    if (c == 13)
        return {typed, true};
    return {QChar(0)};
}

} // namespace editor
