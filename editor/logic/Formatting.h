#pragma once
// The arithmetic of the format toolbar and the ruler, apart from the window:
//  - the ruler counts 4 pixels for 3 points; a pixel distance converts to
//    points as x * 3 / 4 and back as p * 4 / 3, both truncated toward zero
//    (negative values too, no rounding to nearest anywhere);
//  - the indents a marker release writes, from the markers' left edges, the
//    grab offset and the ruler band's client width; and the marker places
//    that show a paragraph's indents;
//  - the key filter of the font-size box.
#include <QChar>
#include <QString>

namespace editor {

int RulerPoints(int pixels); // points(x): 4 gives 3, 7 gives 5, -1 gives 0, -4 gives -3
int RulerPixels(int points); // inverse(p): 3 gives 4, 5 gives 6, -3 gives -4

// A marker is dragged no further left than this.
constexpr int kMarkerMinLeft = 2;
// The markers are 10 pixels wide; the first-line marker's press takes half of
// that as the grab offset.
constexpr int kMarkerWidth = 10;
constexpr int kInitialGrabOffset = kMarkerWidth / 2;

// The marker's new left edge after a move of the pointer to x (in the
// marker's own coordinates) while it is dragged with grab offset `grab`.
int DraggedMarkerLeft(int left, int x, int grab);

// The indents (whole points) a marker release writes:
//  first line: points(firstLeft + grab - 6);
//  other lines, measured from the first line's indent `firstIndent` as the
//  control reports it: points(leftLeft + grab - 6) - firstIndent;
//  right: points(bandWidth - rightLeft + grab - 2) - 12.
int FirstIndentFromMarker(int firstLeft, int grab);
int LeftIndentFromMarker(int leftLeft, int grab, int firstIndent);
int RightIndentFromMarker(int bandWidth, int rightLeft, int grab);

// The marker places that show a paragraph's indents; with the grab offset 5
// and indents of 0 or more, a release of an unmoved marker writes the same
// indents back.
int FirstMarkerLeft(int firstIndent);
int LeftMarkerLeft(int firstIndent, int leftIndent);
int RightMarkerLeft(int bandWidth, int rightIndent);
// Where a marker placed at `left` is shown: on the band, between the drag's
// left limit and the band's right edge, so that it can be seen and grabbed
// whatever the paragraph's indents (a click on it then writes the indents it
// shows).
int ReachableMarkerLeft(int left, int bandWidth);

// What the font-size box does with a typed character: digits and Backspace
// pass, one comma passes (a second one becomes a line feed, code 10), Enter
// passes and sends the keyboard focus to the text, anything else becomes
// character 0 (dropped).
struct SizeBoxKey {
    QChar key;
    bool focusText = false;
};
SizeBoxKey FilterSizeBoxKey(QChar typed, const QString &boxText);

} // namespace editor
