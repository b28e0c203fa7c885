/*
 * Breaks text into lines and pages and draws it on a QPrinter. Begin opens the painter, takes the
 * font's measures and builds sink and layout; Write passes text to the layout, which tracks the
 * position and calls the sink back to draw; End closes the job. The layout keeps its position
 * between writes, so a line may arrive in several calls.
 */
#include "PrinterDevice.h"

#include "Exceptions.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace plat {

TextDeviceLayout::TextDeviceLayout(TextDeviceMetrics metrics, TextDeviceSink &sink)
    : m_(std::move(metrics)), sink_(sink)
{
}

int TextDeviceLayout::TabWidth() const
{
    // At least 1, because Write divides by it.
    return std::max(1, 8 * std::max(1, m_.averageCharWidth));
}

void TextDeviceLayout::Write(const QString &text)
{
    QString piece;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f') {
            Piece(piece);
            piece.clear();
            // Moves on even from a stop itself: with a width of 56, both 56 and 60 become 112.
            if (u == u'\t')
                x_ = (x_ / TabWidth() + 1) * TabWidth();
            else if (u == u'\n')
                NewLine();
            else if (u == u'\f')
                PageBreak();
        } else {
            piece += c;
        }
    }
    Piece(piece);
}

void TextDeviceLayout::Piece(QString piece)
{
    while (!piece.isEmpty()) {
        const int available = m_.pageWidth - x_;
        if (m_.textWidth(piece) <= available) {
            FlushPageBreaks();
            sink_.DrawText(x_, y_, piece);
            x_ += m_.textWidth(piece);
            lineHasText_ = true;
            return;
        }
        // The longest head that fits (at least one character at the line's start).
        int lo = 0, hi = int(piece.size()) - 1;
        // Binary search for the longest fitting head. Rounding mid up lets lo = mid advance;
        // rounded down, the loop would hang at hi = lo + 1. It relies on a longer head not being
        // narrower.
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (m_.textWidth(piece.left(mid)) <= available)
                lo = mid;
            else
                hi = mid - 1;
        }
        int n = lo;
        // One character is drawn even if it is too wide, or a very narrow page would loop forever.
        // In mid-line n may stay 0: the whole piece then moves to the next line.
        if (n == 0 && x_ == 0)
            n = 1;
        if (n > 0) {
            FlushPageBreaks();
            sink_.DrawText(x_, y_, piece.left(n));
            lineHasText_ = true;
            piece.remove(0, n);
        }
        NewLine();
    }
}

void TextDeviceLayout::NewLine()
{
    const int height = lineHasText_ ? m_.textHeight + 2 : m_.textHeight;
    sink_.LineEnd();
    x_ = 0;
    y_ += height;
    lineHasText_ = false;
    // With a text height of 20 a line of text takes 22, so the page ends once fewer than 44 pixels
    // remain.
    if (m_.pageHeight - y_ < 2 * height)
        PageBreak();
}

void TextDeviceLayout::PageBreak()
{
    // Counted here and carried out before the next drawing; two form feeds in a row therefore
    // leave a blank page between two texts.
    ++pendingPages_;
    x_ = 0;
    y_ = 0;
    lineHasText_ = false;
}

void TextDeviceLayout::FlushPageBreaks()
{
    for (; pendingPages_ > 0; --pendingPages_)
        sink_.NewPage();
}

QFont PrinterFont(const QFont &font)
{
    QFont f = font;
    if (font.pixelSize() > 0)
        f.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return f;
}

class QtPrinterDevice::PainterSink : public TextDeviceSink {
public:
    PainterSink(QPrinter &printer, QPainter &painter) : printer_(printer), painter_(painter) {}
    void NewPage() override { printer_.newPage(); }
    void DrawText(int x, int y, const QString &text) override
    {
        // y is the line's top, while drawText wants the baseline.
        painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), text);
    }

private:
    QPrinter &printer_;
    QPainter &painter_;
};

QtPrinterDevice::QtPrinterDevice(QPrinter &printer) : printer_(printer) {}

QtPrinterDevice::~QtPrinterDevice()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void QtPrinterDevice::Begin(const QFont &font)
{
    End();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        throw EInOutError(ioFileNotOpen);
    }
    painter_->setFont(PrinterFont(font));
    const QFontMetrics fm = painter_->fontMetrics();
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    TextDeviceMetrics metrics;
    // fm is copied into the function, which is called long after Begin has returned.
    metrics.textWidth = [fm](const QString &s) { return fm.horizontalAdvance(s); };
    metrics.textHeight = fm.height();
    metrics.averageCharWidth = fm.averageCharWidth();
    metrics.pageWidth = page.width();
    metrics.pageHeight = page.height();
    sink_ = std::make_unique<PainterSink>(printer_, *painter_);
    layout_ = std::make_unique<TextDeviceLayout>(metrics, *sink_);
}

void QtPrinterDevice::Write(const QString &text)
{
    if (!layout_)
        throw EInOutError(ioFileNotOpen);
    layout_->Write(text);
}

void QtPrinterDevice::End()
{
    // Taken down in reverse, as the layout refers to the sink and the sink to the painter. Without
    // a job this does nothing.
    layout_.reset();
    sink_.reset();
    if (painter_) {
        if (painter_->isActive())
            painter_->end();
        painter_.reset();
    }
}

} // namespace plat
