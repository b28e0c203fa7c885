#pragma once
// Helpers shared by the text controls' source files.
#include <QAbstractTextDocumentLayout>
#include <QString>

class QTextBlock;
class QTextList;

namespace plat::textctl {

// A layout that lays nothing out: for a document held only for its text and
// formats (a scratch copy asked where its words are), or held while a view
// adopts it (the view sets its options and page size there, and each change
// would have a real layout lay a paragraph of megabytes out anew).
class InertLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// Takes a paragraph out of its bulleted list, and the bullet's room (the
// list's indent) with it (TextControls_rich.cpp).
void LeaveList(QTextList *list, const QTextBlock &b);

// QChar::isSpace, with the letters of the common scripts answered without
// the Unicode tables.
inline bool IsSpaceQuick(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u == ' ' || (u >= '\t' && u <= '\r');
    if (u >= 0x400 && u < 0x1000)
        return false;
    return c.isSpace();
}

// Document text (paragraph separators, line separators) to the control's
// text (CR LF, "\v"), and back: CR LF, a lone CR or LF break paragraphs; on the
// rich control "\v" becomes a line separator.
QString FromQtText(QString text);
// What the conversion to document text learns on its way, for a text of
// megabytes that should not be walked again.
struct QtTextFacts {
    qsizetype crLfLength = 0; // positions the text takes with each break counted two
    bool longRun = false;     // a run without a blank longer than TCustomText::kLongRun
};
QString ToQtText(QString text, bool rich, QtTextFacts *facts = nullptr);
// Positions a document text takes once its breaks count two.
qsizetype CrLfLength(const QString &qtText);

} // namespace plat::textctl
