// The stock pictures. Each is drawn on a 16 x 16 grid (scaled to the pixmap)
// with a few lines and fills: simple, but recognisable at tool bar size.
#include "Icons.h"

#include "Graphics.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace plat {

namespace {

using Glyph = std::function<void(QPainter &)>;

// Shared by the helpers and the table of glyphs, so a change to one colour shows in every picture
// that uses it. The lambdas need no capture for them, as they stand at namespace scope.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(40, 90, 180);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 150, 60);
const QColor kYellow(240, 200, 80);
const QColor kGrey(150, 150, 150);

// The width is in grid units and grows with the painter's scale: 1.0 covers two pixels on the 32
// pixel pixmap. Round caps carry a line half its width past its end points. The brush stays as the
// caller left it.
void Pen(QPainter &p, const QColor &c, qreal width = 1.0)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet whose top right corner is cut off by 3 units, so w and h must be larger than 3. With the
// defaults it spans (3, 1) to (13, 15) and the cut runs from (10, 1) to (13, 4). The ink pen and
// the paper brush stay set for whatever is drawn next.
void Page(QPainter &p, qreal x = 3, qreal y = 1, qreal w = 10, qreal h = 14)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    Pen(p, kInk);
    p.setBrush(kPaper);
    p.drawPath(path);
    // The two edges of the fold come after the filled path, which would otherwise cover them.
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// Draws n lines downwards from y: (5, 6, 6, 4) gives lines at y 6, 8, 10 and 12, each from x 5 to
// 11. It leaves the grey pen set, so a glyph that draws on must choose its own.
void TextLines(QPainter &p, qreal x, qreal y, qreal w, int n, qreal step = 2)
{
    Pen(p, kGrey);
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * step), QPointF(x + w, y + i * step));
}

// The size is cut to whole pixels, but these are grid units too: the painter's scale makes a 12
// pixel letter 24 pixels high on the 32 pixel pixmap. The pen set here is a plain one, so strokes
// after a letter need a new call of Pen.
void Letter(QPainter &p, const QString &text, int weight, bool italic, const QColor &c = kInk,
            QRectF box = QRectF(0, 0, 16, 16), qreal size = 12)
{
    QFont f = PixelFont(QStringLiteral("Serif"), int(size));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

void Magnifier(QPainter &p, qreal cx = 6.5, qreal cy = 6.5, qreal r = 4.5)
{
    Pen(p, kInk, 1.2);
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QPointF(cx, cy), r, r);
    Pen(p, kInk, 2.2);
    // 0.7 is close to the sine and cosine of 45 degrees, so the handle starts on the rim: 6.5 +
    // 4.5 * 0.7 = 9.65 on both axes. Its far end is fixed at (14.5, 14.5), which keeps it on the
    // diagonal only while cx equals cy.
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(14.5, 14.5));
}

// Painted from back to front: the blue body has to come first, or it would hide the two smaller
// rectangles.
void Floppy(QPainter &p)
{
    Pen(p, kInk);
    p.setBrush(kBlue);
    p.drawRect(QRectF(2, 2, 12, 12));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(kGrey);
    p.drawRect(QRectF(5, 10, 6, 4));
}

// The inset is the distance of the end points from the grid's edges: 3.5 runs the strokes between
// 3.5 and 12.5, and a larger value makes a smaller cross.
void Cross(QPainter &p, const QColor &c, qreal inset = 3.5)
{
    Pen(p, c, 2.2);
    p.drawLine(QPointF(inset, inset), QPointF(16 - inset, 16 - inset));
    p.drawLine(QPointF(16 - inset, inset), QPointF(inset, 16 - inset));
}

// Centred on (8, 8) with a radius of 6.5. The fill stays as the brush, and callers draw hands or a
// letter on top.
void Circle(QPainter &p, const QColor &fill)
{
    Pen(p, kInk);
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void Align(QPainter &p, int mode) // 0 left, 1 centre, 2 right, 3 full
{
    Pen(p, kInk, 1.2);
    const qreal widths[] = {12, 8, 12, 6, 10};
    for (int i = 0; i < 5; ++i) {
        const qreal w = mode == 3 ? 12 : widths[i];
        // With w = 8 the line runs from 2 to 10 on the left, 4 to 12 in the centre and 6 to 14 on
        // the right. A mode outside 0 to 3 is drawn as right.
        const qreal x = mode == 0 || mode == 3 ? 2 : mode == 1 ? 8 - w / 2 : 14 - w;
        p.drawLine(QPointF(x, 3 + i * 2.5), QPointF(x + w, 3 + i * 2.5));
    }
}

void Arrow(QPainter &p, QPointF from, QPointF to, const QColor &c)
{
    Pen(p, c, 1.6);
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The lower bound keeps the division defined when both points are the same; the arrow then
    // shrinks to a dot.
    const qreal len = std::max(0.001, std::hypot(d.x(), d.y()));
    const QPointF u(d.x() / len, d.y() / len);
    // u points along the arrow and n stands at right angles to it. Each barb goes back 3 units
    // from the tip and 2.5 to one side: from (1, 9) to (8, 9) the barbs end at (5, 11.5) and (5,
    // 6.5).
    const QPointF n(-u.y(), u.x());
    p.drawLine(to, to - u * 3 + n * 2.5);
    p.drawLine(to, to - u * 3 - n * 2.5);
}

// The table from icon name to painting function, built on the first call and unchanged after that,
// so iterators into it stay valid. Building it draws nothing; a function runs only when
// PaintedIcon needs its picture. Names are matched exactly, including case.
const QHash<QString, Glyph> &Glyphs()
{
    static const QHash<QString, Glyph> glyphs = [] {
        QHash<QString, Glyph> g;
        g[QStringLiteral("document-new")] = [](QPainter &p) { Page(p); };
        g[QStringLiteral("text-x-generic")] = [](QPainter &p) {
            Page(p);
            TextLines(p, 5, 6, 6, 4);
        };
        g[QStringLiteral("document-open")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(kYellow);
            QPainterPath back;
            back.moveTo(1, 13);
            back.lineTo(1, 3);
            back.lineTo(5, 3);
            back.lineTo(6.5, 5);
            back.lineTo(13, 5);
            back.lineTo(13, 13);
            back.closeSubpath();
            p.drawPath(back);
            // The front flap is painted after the back and covers its lower part, which makes the
            // folder look open.
            p.setBrush(QColor(250, 220, 120));
            QPainterPath front;
            front.moveTo(1, 13);
            front.lineTo(4, 7.5);
            front.lineTo(15.5, 7.5);
            front.lineTo(13, 13);
            front.closeSubpath();
            p.drawPath(front);
        };
        g[QStringLiteral("document-save")] = [](QPainter &p) { Floppy(p); };
        g[QStringLiteral("document-save-as")] = [](QPainter &p) {
            Floppy(p);
            Pen(p, kRed, 2);
            p.drawLine(QPointF(9, 15), QPointF(15, 9));
        };
        g[QStringLiteral("document-print")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(kPaper);
            p.drawRect(QRectF(4, 1, 8, 5));
            p.setBrush(kGrey);
            p.drawRect(QRectF(1.5, 6, 13, 6));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4, 10, 8, 5));
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(12.5, 8), 0.8, 0.8);
        };
        g[QStringLiteral("edit-cut")] = [](QPainter &p) {
            Pen(p, kInk, 1.3);
            p.drawLine(QPointF(5, 1), QPointF(10.5, 10));
            p.drawLine(QPointF(11, 1), QPointF(5.5, 10));
            // Without this the two finger rings would be filled with whatever brush was set
            // before.
            p.setBrush(Qt::NoBrush);
            Pen(p, kRed, 1.4);
            p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
            p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
        };
        g[QStringLiteral("edit-copy")] = [](QPainter &p) {
            Page(p, 1, 1, 9, 11);
            // The second page overlaps the first and must follow it to lie in front; only this one
            // gets text lines.
            Page(p, 6, 4, 9, 11);
            TextLines(p, 8, 9, 5, 3);
        };
        g[QStringLiteral("edit-paste")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(QColor(190, 140, 80));
            p.drawRoundedRect(QRectF(2, 2, 11, 13), 1, 1);
            p.setBrush(kGrey);
            p.drawRect(QRectF(5, 1, 5, 3));
            Page(p, 6, 6, 8, 9);
        };
        g[QStringLiteral("edit-select-all")] = [](QPainter &p) {
            // Set directly, because Pen always makes a solid line. TextLines replaces the dashed
            // pen afterwards.
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.setBrush(QColor(200, 225, 255));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            TextLines(p, 4, 5, 8, 4);
        };
        g[QStringLiteral("edit-undo")] = [](QPainter &p) {
            Pen(p, kBlue, 1.8);
            p.setBrush(Qt::NoBrush);
            // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock. This
            // one starts at the top (90) and runs 200 degrees clockwise, past the bottom. Its
            // start, (8, 4), is where the arrow begins.
            p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -200 * 16);
            Arrow(p, QPointF(8, 4), QPointF(3.5, 4.5), kBlue);
        };
        g[QStringLiteral("edit-redo")] = [](QPainter &p) {
            Pen(p, kBlue, 1.8);
            p.setBrush(Qt::NoBrush);
            // The mirror image of undo about x = 8: the same start with the sweep reversed, and
            // the arrow's tip at 12.5 instead of 3.5.
            p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, 200 * 16);
            Arrow(p, QPointF(8, 4), QPointF(12.5, 4.5), kBlue);
        };
        g[QStringLiteral("edit-delete")] = [](QPainter &p) { Cross(p, kRed); };
        g[QStringLiteral("window-close")] = [](QPainter &p) { Cross(p, kInk, 4); };
        g[QStringLiteral("dialog-cancel")] = [](QPainter &p) { Cross(p, kRed, 4); };
        g[QStringLiteral("dialog-ok")] = [](QPainter &p) {
            Pen(p, kGreen, 2.4);
            p.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 12.5));
            p.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 3.5));
        };
        g[QStringLiteral("edit-find")] = [](QPainter &p) { Magnifier(p); };
        g[QStringLiteral("edit-find-replace")] = [](QPainter &p) {
            // A smaller lens, moved up and left, leaves the bottom of the grid to the arrow.
            Magnifier(p, 5.5, 5.5, 3.8);
            Arrow(p, QPointF(8, 14), QPointF(15, 14), kRed);
        };
        g[QStringLiteral("zoom-in")] = [](QPainter &p) {
            Magnifier(p);
            Pen(p, kInk, 1.2);
            // The plus is centred on (6.5, 6.5), the default centre of Magnifier, and has to move
            // along if that default changes.
            p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
            p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
        };
        // Text from a file: a written page and an arrow into the document.
        g[QStringLiteral("insert-text")] = [](QPainter &p) {
            Page(p, 5, 1, 10, 14);
            TextLines(p, 7, 6, 6, 4);
            Arrow(p, QPointF(1, 9), QPointF(8, 9), kBlue);
        };
        g[QStringLiteral("x-office-calendar")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 13, 12));
            p.setBrush(kRed);
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            Pen(p, kGrey);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    p.drawPoint(QPointF(4 + c * 3, 8 + r * 2.5));
        };
        // One painter for two names; the table holds a copy under each.
        const Glyph clock = [](QPainter &p) {
            Circle(p, kPaper);
            Pen(p, kInk, 1.4);
            p.drawLine(QPointF(8, 8), QPointF(8, 4));
            p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        };
        g[QStringLiteral("appointment-soon")] = clock;
        g[QStringLiteral("clock")] = clock;
        g[QStringLiteral("format-text-bold")] = [](QPainter &p) { Letter(p, QStringLiteral("B"), QFont::Black, false); };
        g[QStringLiteral("format-text-italic")] = [](QPainter &p) { Letter(p, QStringLiteral("I"), QFont::Normal, true); };
        g[QStringLiteral("format-text-underline")] = [](QPainter &p) {
            // This box has its middle at y 6 instead of 8, which lifts the letter clear of the
            // line at 14.5.
            Letter(p, QStringLiteral("U"), QFont::Normal, false, kInk, QRectF(0, -1, 16, 14));
            Pen(p, kInk, 1.2);
            p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
        };
        g[QStringLiteral("format-text-strikethrough")] = [](QPainter &p) {
            Letter(p, QStringLiteral("S"), QFont::Normal, false);
            Pen(p, kRed, 1.2);
            p.drawLine(QPointF(2, 8.5), QPointF(14, 8.5));
        };
        g[QStringLiteral("format-justify-left")] = [](QPainter &p) { Align(p, 0); };
        g[QStringLiteral("format-justify-center")] = [](QPainter &p) { Align(p, 1); };
        g[QStringLiteral("format-justify-right")] = [](QPainter &p) { Align(p, 2); };
        g[QStringLiteral("format-justify-fill")] = [](QPainter &p) { Align(p, 3); };
        g[QStringLiteral("format-list-unordered")] = [](QPainter &p) {
            for (int i = 0; i < 3; ++i) {
                Pen(p, kInk);
                p.setBrush(kInk);
                p.drawEllipse(QPointF(3, 3.5 + i * 4.5), 1.2, 1.2);
                Pen(p, kInk, 1.2);
                p.drawLine(QPointF(6, 3.5 + i * 4.5), QPointF(14, 3.5 + i * 4.5));
            }
        };
        g[QStringLiteral("format-text-color")] = [](QPainter &p) {
            Letter(p, QStringLiteral("A"), QFont::Bold, false, kInk, QRectF(0, -1, 16, 13));
            p.fillRect(QRectF(2, 12.5, 12, 3), kRed);
        };
        g[QStringLiteral("color-fill")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            // fillRect uses no pen, and the area starts at 2, just inside the frame's one unit
            // wide stroke, so the outline stays whole.
            p.fillRect(QRectF(2, 8, 12, 6), kYellow);
        };
        g[QStringLiteral("format-fill-color")] = g[QStringLiteral("color-fill")];
        // The symbol table: four characters in a grid.
        g[QStringLiteral("accessories-character-map")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(kPaper);
            p.drawRect(QRectF(0.5, 0.5, 15, 15));
            Pen(p, kGrey);
            p.drawLine(QPointF(8, 1), QPointF(8, 15));
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
            // Four boxes of 7 by 7 units, starting at 1 and 8, one for each field of the grid. The
            // letters outside ASCII are given by their code points: Greek omega, Cyrillic ya and
            // the section sign.
            Letter(p, QString(QChar(0x03A9)), QFont::Bold, false, kBlue, QRectF(1, 1, 7, 7), 7);
            Letter(p, QStringLiteral("A"), QFont::Bold, false, kInk, QRectF(8, 1, 7, 7), 7);
            Letter(p, QString(QChar(0x042F)), QFont::Bold, false, kInk, QRectF(1, 8, 7, 7), 7);
            Letter(p, QString(QChar(0x00A7)), QFont::Bold, false, kRed, QRectF(8, 8, 7, 7), 7);
        };
        const Glyph font = [](QPainter &p) {
            Letter(p, QStringLiteral("A"), QFont::Bold, false, kInk, QRectF(0, 0, 10, 16), 13);
            // The two boxes overlap between x 7 and 10, so the small letter, drawn second, lies on
            // top.
            Letter(p, QStringLiteral("a"), QFont::Normal, false, kBlue, QRectF(7, 3, 9, 13), 10);
        };
        g[QStringLiteral("font")] = font;
        g[QStringLiteral("preferences-desktop-font")] = font;
        g[QStringLiteral("preferences-system")] = [](QPainter &p) {
            Pen(p, kInk, 2.4);
            // Four strokes through the centre, 45 degrees apart, give eight teeth. The discs drawn
            // next hide the middle: with radii of 6.5 and 4.5, about 2 units of each tooth stay
            // visible.
            for (int i = 0; i < 4; ++i) {
                const qreal a = i * M_PI / 4;
                const QPointF d(std::cos(a) * 6.5, std::sin(a) * 6.5);
                p.drawLine(QPointF(8, 8) - d, QPointF(8, 8) + d);
            }
            Pen(p, kInk);
            p.setBrush(kGrey);
            p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
            p.setBrush(kPaper);
            p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
        };
        g[QStringLiteral("help-about")] = [](QPainter &p) {
            Circle(p, kBlue);
            Letter(p, QStringLiteral("i"), QFont::Bold, false, kPaper);
        };
        g[QStringLiteral("help-contents")] = [](QPainter &p) {
            Circle(p, kBlue);
            Letter(p, QStringLiteral("?"), QFont::Bold, false, kPaper);
        };
        g[QStringLiteral("accessories-text-editor")] = [](QPainter &p) {
            Page(p, 2, 1, 10, 14);
            TextLines(p, 4, 5, 6, 4);
            Pen(p, kRed, 2);
            p.drawLine(QPointF(9, 13), QPointF(15, 7));
        };
        g[QStringLiteral("application-exit")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(QColor(190, 140, 80));
            p.drawRect(QRectF(2, 1.5, 7, 13));
            Arrow(p, QPointF(7, 8), QPointF(15, 8), kRed);
        };
        g[QStringLiteral("input-keyboard")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(QColor(220, 220, 220));
            p.drawRoundedRect(QRectF(0.5, 4.5, 15, 8), 1, 1);
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 6; ++c)
                    p.drawRect(QRectF(2 + c * 2.1, 6 + r * 2, 1, 1));
            p.drawLine(QPointF(4, 10.8), QPointF(12, 10.8));
        };
        g[QStringLiteral("utilities-system-monitor")] = [](QPainter &p) {
            Pen(p, kInk);
            p.setBrush(QColor(30, 30, 30));
            p.drawRect(QRectF(1.5, 1.5, 13, 10));
            p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
            Pen(p, kGreen, 1.2);
            p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6, 8), QPointF(7.5, 4), QPointF(9, 10),
                                      QPointF(10.5, 7), QPointF(13, 7)}));
        };
        g[QStringLiteral("view-fullscreen")] = [](QPainter &p) {
            Arrow(p, QPointF(6, 6), QPointF(2, 2), kInk);
            Arrow(p, QPointF(10, 6), QPointF(14, 2), kInk);
            Arrow(p, QPointF(6, 10), QPointF(2, 14), kInk);
            Arrow(p, QPointF(10, 10), QPointF(14, 14), kInk);
        };
        g[QStringLiteral("view-refresh")] = [](QPainter &p) {
            Pen(p, kGreen, 1.8);
            p.setBrush(Qt::NoBrush);
            // Starts at 60 degrees and sweeps 280 counterclockwise, leaving a gap of 80 degrees on
            // the right for the arrowhead.
            p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
            Arrow(p, QPointF(11, 2), QPointF(12.5, 4.5), kGreen);
        };
        g[QStringLiteral("tools-check-spelling")] = [](QPainter &p) {
            Letter(p, QStringLiteral("ABC"), QFont::Bold, false, kInk, QRectF(0, 0, 16, 9), 7);
            Pen(p, kGreen, 2);
            p.drawLine(QPointF(4, 11), QPointF(7, 14));
            p.drawLine(QPointF(7, 14), QPointF(13, 8.5));
        };
        return g;
    }();
    return glyphs;
}

// Stands in for a name that has no entry in the table, so an unknown name still gives a visible
// icon.
void Generic(QPainter &p)
{
    Pen(p, kInk);
    p.setBrush(QColor(220, 230, 245));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 2, 2);
}

} // namespace

// Tells a picture of its own from the generic one, which PaintedIcon does not reveal. It says
// nothing about the desktop's icon theme.
bool HasPaintedIcon(const QString &name)
{
    return Glyphs().contains(name);
}

// Paints an icon once for each name and then returns it from the cache. Unknown names are cached
// too, and nothing is ever removed. The cache has no lock and pixmaps belong to the GUI, so call
// this on the GUI thread, once the application object exists.
QIcon PaintedIcon(const QString &name)
{
    static QHash<QString, QIcon> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QIcon icon;
    // QIcon scales a pixmap down but not up, so 32 is the largest size these icons reach without
    // further scaling by the caller.
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined contents; without the fill, the parts a glyph leaves
        // unpainted could show garbage.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Maps the 16 unit grid to the pixmap: at size 24 the factor is 1.5, and a point at x 3
        // lands on pixel 4.5.
        p.scale(size / 16.0, size / 16.0);
        const auto glyph = Glyphs().constFind(name);
        if (glyph != Glyphs().constEnd())
            (*glyph)(p);
        else
            Generic(p);
        // Painting must be finished before the icon takes the pixmap, as a pixmap should not be
        // copied while a painter is active on it.
        p.end();
        icon.addPixmap(pixmap);
    }
    cache.insert(name, icon);
    return icon;
}

// The theme's icon wins and the painted one is the fallback. The fallback is an argument, so it is
// painted and cached on the first call for a name even when the theme has that icon. An empty name
// gives a null icon.
QIcon StockIcon(const QString &name)
{
    if (name.isEmpty())
        return QIcon();
    return QIcon::fromTheme(name, PaintedIcon(name));
}

QPixmap GradientBanner(QSize size, QColor from, QColor to, const QString &title, int titlePx, QRect titleArea)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    // Runs along the diagonal, from the top left corner to the bottom right one, and the fill
    // below covers the whole pixmap.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(pixmap.rect(), g);
    p.setPen(Qt::white);
    QFont f = PixelFont(QStringLiteral("Tahoma"), titlePx);
    f.setBold(true);
    p.setFont(f);
    // A null titleArea, with width and height both 0, centres the title on the whole banner;
    // otherwise it is centred in that rectangle.
    p.drawText(titleArea.isNull() ? pixmap.rect() : titleArea, Qt::AlignCenter, title);
    return pixmap;
}

} // namespace plat
