#pragma once
// The printer as a text device: the line, tab and page rules as plain
// arithmetic over a font's measures, and the Qt device that draws with them.
//
// Text is drawn from the left edge; a piece wider than the page is cut at a
// character and goes on in the next line; a tab moves to the next stop, one
// every eight average character widths; a line feed starts a new line, whose
// height is the tallest text of the line plus 2 (the font's character height
// for an empty line); a form feed starts a new page, and so does a new line
// when less than two line heights would remain on the page. A carriage
// return is ignored (lines end in CR LF). Page breaks take effect when the
// next text is drawn, so a job never ends with an empty page.
#include "Services.h"

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace plat {

struct TextDeviceMetrics {
    std::function<int(const QString &)> textWidth;
    int textHeight = 0;       // the font's character height
    int averageCharWidth = 0;
    int pageWidth = 0;
    int pageHeight = 0;
};

class TextDeviceSink {
public:
    virtual ~TextDeviceSink() = default;
    virtual void NewPage() = 0;
    virtual void DrawText(int x, int y, const QString &text) = 0;
    virtual void LineEnd() {}
};

class TextDeviceLayout {
public:
    TextDeviceLayout(TextDeviceMetrics metrics, TextDeviceSink &sink);
    void Write(const QString &text);
    int X() const { return x_; }
    int Y() const { return y_; }

private:
    void Piece(QString piece);
    void NewLine();
    void PageBreak();
    void FlushPageBreaks();
    int TabWidth() const;

    TextDeviceMetrics m_;
    TextDeviceSink &sink_;
    int x_ = 0;
    int y_ = 0;
    bool lineHasText_ = false;
    int pendingPages_ = 0;
};

// The printer device on a QPrinter (the printer chosen in the print dialog,
// or a PDF file).
class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(QPrinter &printer);
    ~QtPrinterDevice() override;
    void Begin(const QFont &font) override;
    void Write(const QString &text) override;
    void End() override;

private:
    class PainterSink;
    QPrinter &printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterSink> sink_;
    std::unique_ptr<TextDeviceLayout> layout_;
};

// A pixel-sized font as points at 96 dots per inch (height 11 pixels is 8 points).
QFont PrinterFont(const QFont &font);

} // namespace plat
