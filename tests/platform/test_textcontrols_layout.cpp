// The rich-text control's on-demand layout against Qt's own: for each shape
// of paragraph the same lines (breaks, positions, widths), the same block
// rectangles, the same hit-test answers and the same picture; after edits and
// undo the same again. And what the layout is for: a large text shown lays
// out what shows, and the view keeps its place when heights above it become
// exact.
#include "platform/RichFormat.h"
#include "platform/TextControls_layout.h"
#include "test_textcontrols_util.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

using namespace plat;
using namespace textctltest;

namespace {

const QString kWords = QStringLiteral(
    "Съешь же ещё этих мягких французских булок, да выпей чаю. The quick brown fox jumps over the lazy dog; "
    "a somewhat longer word like incomprehensibilities wraps too.");

QTextCharFormat Sized(qreal points, bool bold = false)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    if (bold)
        f.setFontWeight(QFont::Bold);
    return f;
}

QTextBlockFormat Block(Qt::Alignment align, qreal left = 0, qreal first = 0, qreal right = 0)
{
    QTextBlockFormat f;
    f.setAlignment(align);
    f.setLeftMargin(left);
    f.setTextIndent(first);
    f.setRightMargin(right);
    return f;
}

// Paragraphs of one shape, written through a cursor into an empty document.
struct Shape {
    const char *name;
    std::function<void(QTextCursor &)> write;
    QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
};

void Paragraphs(QTextCursor &c, const QList<QTextBlockFormat> &formats, const QString &text = kWords)
{
    for (qsizetype i = 0; i < formats.size(); ++i) {
        if (i == 0)
            c.setBlockFormat(formats[i]);
        else
            c.insertBlock(formats[i]);
        c.insertText(text);
    }
}

const Shape kShapes[] = {
    {"PlainWords", [](QTextCursor &c) {
         c.insertText(kWords + QStringLiteral("\n\nshort\n") + kWords + kWords);
     }},
    {"Alignments", [](QTextCursor &c) {
         Paragraphs(c, {Block(Qt::AlignLeft), Block(Qt::AlignRight), Block(Qt::AlignHCenter),
                        Block(Qt::AlignJustify)});
     }},
    {"Indents", [](QTextCursor &c) {
         Paragraphs(c, {Block(Qt::AlignLeft, 48), Block(Qt::AlignLeft, 0, 30), Block(Qt::AlignLeft, 60, -40),
                        Block(Qt::AlignLeft, 0, 0, 70), Block(Qt::AlignJustify, 47.2667, 10.5, 33.3)});
     }},
    {"Bullets", [](QTextCursor &c) {
         Paragraphs(c, {Block(Qt::AlignLeft, 40, -13.3333), Block(Qt::AlignLeft, 40, -13.3333),
                        Block(Qt::AlignLeft)});
         QTextCursor first(c.document()->firstBlock());
         QTextList *list = first.createList(BulletListFormat());
         list->add(c.document()->firstBlock().next());
         // A list with an indent of its own, and a numbered one.
         c.insertBlock(Block(Qt::AlignLeft));
         c.insertText(kWords);
         QTextListFormat indented = BulletListFormat();
         indented.setIndent(1);
         c.createList(indented);
         c.insertBlock(Block(Qt::AlignLeft, 20));
         c.insertText(QStringLiteral("раз два три"));
         QTextListFormat numbered;
         numbered.setStyle(QTextListFormat::ListDecimal);
         c.createList(numbered);
     }},
    {"Tabs", [](QTextCursor &c) {
         c.insertText(QStringLiteral("a\tbb\tccc\tdddd\teeeee\tf\tg\th\ti\tj\tk\tl\tm\tn\to\n"));
         QTextBlockFormat stops;
         stops.setTabPositions({QTextOption::Tab(30, QTextOption::LeftTab), QTextOption::Tab(150, QTextOption::RightTab),
                                QTextOption::Tab(220, QTextOption::CenterTab)});
         c.setBlockFormat(stops);
         c.insertText(QStringLiteral("x\tright\tcentre\tmore words after the stops ") + kWords);
     }},
    {"MixedSizes", [](QTextCursor &c) {
         c.insertText(QStringLiteral("small "), Sized(7));
         c.insertText(QStringLiteral("HUGE words "), Sized(28, true));
         c.insertText(kWords, Sized(12));
         c.insertText(QStringLiteral(" tail"), Sized(18));
         c.insertBlock();
         QTextCharFormat italic;
         italic.setFontItalic(true);
         italic.setFontUnderline(true);
         c.insertText(kWords, italic);
     }},
    {"Spacing", [](QTextCursor &c) {
         QTextBlockFormat spaced;
         spaced.setTopMargin(12);
         spaced.setBottomMargin(7);
         Paragraphs(c, {Block(Qt::AlignLeft), spaced, Block(Qt::AlignLeft), spaced, spaced});
         QTextBlockFormat high;
         high.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
         c.insertBlock(high);
         c.insertText(kWords);
     }},
    {"LineSeparators", [](QTextCursor &c) {
         c.insertText(QStringLiteral("one") + QChar(QChar::LineSeparator) + QStringLiteral("two ") + kWords
                      + QChar(QChar::LineSeparator) + QChar(QChar::LineSeparator) + QStringLiteral("end"));
     }},
    {"EmptyParagraphs", [](QTextCursor &c) { c.insertText(QStringLiteral("\n\n\nx\n")); }},
    {"WrapAnywhere",
     [](QTextCursor &c) { c.insertText(QString(500, QLatin1Char('a')) + QStringLiteral(" b ") + kWords); },
     QTextOption::WrapAnywhere},
    {"NoWrap", [](QTextCursor &c) { Paragraphs(c, {Block(Qt::AlignLeft), Block(Qt::AlignLeft, 30, -10)}); },
     QTextOption::NoWrap},
};

constexpr qreal kWidth = 333;

std::unique_ptr<QTextDocument> Make(const Shape &shape, bool onDemand)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(shape.wrap);
    doc->setDefaultTextOption(option);
    doc->setPageSize(QSizeF(kWidth, TRichEdit::kPageHeight));
    if (onDemand)
        doc->setDocumentLayout(new OnDemandLayout(doc.get()));
    QTextCursor c(doc.get());
    shape.write(c);
    return doc;
}

// Every line of every block, and every block's rectangle, as text.
QStringList Lines(QTextDocument *doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF r = doc->documentLayout()->blockBoundingRect(b);
        out << QStringLiteral("block %1 at %2,%3 %4x%5")
                   .arg(b.blockNumber())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height());
        const QTextLayout *tl = b.layout();
        for (int k = 0; k < tl->lineCount(); ++k) {
            const QTextLine l = tl->lineAt(k);
            out << QStringLiteral("  line %1+%2 at %3,%4 w%5 h%6")
                       .arg(l.textStart())
                       .arg(l.textLength())
                       .arg(l.x())
                       .arg(l.y())
                       .arg(l.naturalTextWidth())
                       .arg(l.height());
        }
    }
    return out;
}

QImage Picture(QTextDocument *doc, int cursorPosition, int selFrom, int selTo)
{
    const QSizeF size = doc->documentLayout()->documentSize();
    QImage image(int(kWidth) + 40, int(size.height()) + 20, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780); // 96 dots per inch, as the screen
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = cursorPosition;
    QTextCursor selected(doc);
    selected.setPosition(selFrom);
    selected.setPosition(selTo, QTextCursor::KeepAnchor);
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = selected;
    selection.format.setBackground(Qt::darkBlue);
    selection.format.setForeground(Qt::white);
    context.selections << selection;
    context.clip = QRectF(0, 0, image.width(), image.height());
    doc->documentLayout()->draw(&p, context);
    return image;
}

class LayoutShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(LayoutShapes, SameLinesRectanglesHitsAndPictureAsQtsLayout)
{
    auto stock = Make(GetParam(), false);
    auto own = Make(GetParam(), true);
    ASSERT_EQ(stock->toRawText(), own->toRawText());
    ASSERT_NE(qobject_cast<OnDemandLayout *>(own->documentLayout()), nullptr);
    EXPECT_EQ(Lines(own.get()), Lines(stock.get()));
    EXPECT_EQ(own->documentLayout()->documentSize().height(), stock->documentLayout()->documentSize().height());

    // Hit tests over the whole page, margins and gaps included.
    const qreal height = stock->documentLayout()->documentSize().height();
    for (qreal y = -5; y < height + 10; y += 3.5)
        for (qreal x = -5; x < kWidth + 10; x += 9.25)
            for (Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit})
                ASSERT_EQ(own->documentLayout()->hitTest(QPointF(x, y), accuracy),
                          stock->documentLayout()->hitTest(QPointF(x, y), accuracy))
                    << "at " << x << "," << y << " accuracy " << accuracy;

    const int length = stock->characterCount();
    const QImage expected = Picture(stock.get(), length / 3, length / 4, length / 2);
    const QImage drawn = Picture(own.get(), length / 3, length / 4, length / 2);
    EXPECT_TRUE(drawn == expected) << "the pictures differ";
    if (qEnvironmentVariableIsSet("LAYOUT_PICTURES")) {
        expected.save(QStringLiteral("/tmp/layout_%1_stock.png").arg(GetParam().name));
        drawn.save(QStringLiteral("/tmp/layout_%1_own.png").arg(GetParam().name));
    }
}

// A status bar counts the lines of a paragraph not laid out from its word
// widths: the count Qt's layout gives, for each paragraph that can be counted
// so (its own tab stops need laying out).
TEST_P(LayoutShapes, WordWidthsCountTheLinesQtsLayoutBreaks)
{
    auto stock = Make(GetParam(), false);
    auto own = Make(GetParam(), true);
    const auto *layout = qobject_cast<OnDemandLayout *>(own->documentLayout());
    ASSERT_NE(layout, nullptr);
    int counted = 0;
    for (QTextBlock b = own->begin(), s = stock->begin(); b.isValid() && s.isValid(); b = b.next(), s = s.next()) {
        const int estimated = layout->EstimateLines(b);
        if (estimated < 0)
            continue;
        ++counted;
        (void)stock->documentLayout()->blockBoundingRect(s);
        EXPECT_EQ(estimated, s.layout()->lineCount()) << "paragraph " << b.blockNumber();
    }
    EXPECT_GT(counted, 0);
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, LayoutShapes, ::testing::ValuesIn(kShapes),
                         [](const auto &info) { return std::string(info.param.name); });

// Edits and their undo: the changed blocks and those after them are where
// Qt's layout puts them.
struct Edit {
    const char *name;
    std::function<void(QTextDocument *)> apply;
};

void At(QTextDocument *doc, int from, int to, const std::function<void(QTextCursor &)> &f)
{
    QTextCursor c(doc);
    c.setPosition(std::min(from, doc->characterCount() - 1));
    c.setPosition(std::min(to, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    f(c);
}

const Edit kEdits[] = {
    {"TypeInFirstParagraph", [](QTextDocument *d) { At(d, 5, 5, [](QTextCursor &c) { c.insertText(kWords); }); }},
    {"BreakParagraph", [](QTextDocument *d) { At(d, 20, 20, [](QTextCursor &c) { c.insertText("\n\n"); }); }},
    {"JoinParagraphs", [](QTextDocument *d) {
         const int end = d->firstBlock().length() - 1;
         At(d, end - 3, end + 4, [](QTextCursor &c) { c.removeSelectedText(); });
     }},
    {"DeleteAcrossMany", [](QTextDocument *d) { At(d, 10, 500, [](QTextCursor &c) { c.removeSelectedText(); }); }},
    {"PasteParagraphs",
     [](QTextDocument *d) { At(d, 100, 120, [](QTextCursor &c) { c.insertText(QStringLiteral("x\ny\n\nz")); }); }},
    {"FormatParagraph", [](QTextDocument *d) {
         At(d, 150, 150, [](QTextCursor &c) { c.mergeBlockFormat(Block(Qt::AlignRight, 50, 20)); });
     }},
    {"SpacingOfOne", [](QTextDocument *d) {
         QTextBlockFormat f;
         f.setBottomMargin(20);
         At(d, 0, 0, [&](QTextCursor &c) { c.mergeBlockFormat(f); });
     }},
    {"ResizeText", [](QTextDocument *d) { At(d, 0, 300, [](QTextCursor &c) { c.mergeCharFormat(Sized(20)); }); }},
    {"Undo", [](QTextDocument *d) {
         At(d, 30, 200, [](QTextCursor &c) { c.insertText(QStringLiteral("a\nb")); });
         d->undo();
     }},
    {"NewWidth", [](QTextDocument *d) { d->setPageSize(QSizeF(kWidth - 77, TRichEdit::kPageHeight)); }},
    {"NewFont", [](QTextDocument *d) { d->setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 14)); }},
    {"ClearAll", [](QTextDocument *d) { d->setPlainText(QString()); }},
};

class LayoutEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(LayoutEdits, BlocksStayWhereQtsLayoutPutsThem)
{
    const Shape &shape = kShapes[2]; // indents, several paragraphs
    auto stock = Make(shape, false);
    auto own = Make(shape, true);
    // Laid out before the edit, as a shown document is.
    (void)Lines(stock.get());
    (void)Lines(own.get());
    GetParam().apply(stock.get());
    GetParam().apply(own.get());
    ASSERT_EQ(stock->toRawText(), own->toRawText());
    EXPECT_EQ(Lines(own.get()), Lines(stock.get()));
    EXPECT_EQ(own->documentLayout()->documentSize().height(), stock->documentLayout()->documentSize().height());
}

INSTANTIATE_TEST_SUITE_P(Edits, LayoutEdits, ::testing::ValuesIn(kEdits),
                         [](const auto &info) { return std::string(info.param.name); });

QString ManyParagraphs(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Абзац %1: %2\r\n").arg(i).arg(i % 5 == 0 ? kWords : QStringLiteral("строка"));
    return text;
}

// The control shown at 400 × 300 with a text, and its layout (null: Qt's own).
const OnDemandLayout *Show(TRichEdit &edit, const QString &text)
{
    edit.resize(400, 300);
    edit.show();
    edit.SetText(text);
    QApplication::processEvents();
    return qobject_cast<const OnDemandLayout *>(edit.document()->documentLayout());
}

// The control lays out what it shows, and keeps showing the same text when
// the paragraphs above become exact.
TEST(OnDemandLayoutInControl, LaysOutWhatShowsAndHoldsTheViewWhenHeightsAboveTurnExact)
{
    TRichEdit edit;
    const OnDemandLayout *layout = Show(edit, ManyParagraphs(20000));
    ASSERT_NE(layout, nullptr);
    edit.repaint();
    EXPECT_LT(layout->LaidOutBlocks(), 400); // of 20,000: what shows, and a screen above what is asked about

    // To the middle: what shows first is remembered.
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum() / 2);
    edit.repaint();
    QApplication::processEvents();
    const int shown = edit.cursorForPosition(QPoint(5, 5)).position();
    EXPECT_LT(layout->LaidOutBlocks(), 800);

    // Every paragraph counted, and so laid out: the view shows the same text.
    EXPECT_GT(edit.Lines().Count(), 20000);
    EXPECT_EQ(layout->LaidOutBlocks(), edit.document()->blockCount());
    QApplication::processEvents();
    EXPECT_EQ(edit.cursorForPosition(QPoint(5, 5)).position(), shown);
}

// The caret moves by lines and pages through paragraphs not laid out yet as
// through those that are.
TEST(OnDemandLayoutInControl, CaretMovesThroughParagraphsNotLaidOut)
{
    TRichEdit edit;
    ASSERT_NE(Show(edit, ManyParagraphs(8000)), nullptr);
    QTextCursor c = edit.textCursor();
    c.movePosition(QTextCursor::End);
    edit.setTextCursor(c);
    edit.ensureCursorVisible();
    for (int i = 0; i < 40; ++i)
        c.movePosition(QTextCursor::Up);
    // Up by display lines: forty lines up land where the stock layout puts them.
    QTextDocument stockDoc;
    stockDoc.setDefaultFont(edit.document()->defaultFont());
    stockDoc.setDefaultTextOption(edit.document()->defaultTextOption());
    stockDoc.setDocumentMargin(edit.document()->documentMargin());
    stockDoc.setPageSize(edit.document()->pageSize());
    stockDoc.setPlainText(edit.document()->toPlainText());
    (void)stockDoc.documentLayout(); // made, or the cursor finds no lines
    QTextCursor s(&stockDoc);
    s.movePosition(QTextCursor::End);
    for (int i = 0; i < 40; ++i)
        s.movePosition(QTextCursor::Up);
    EXPECT_EQ(c.position(), s.position());
}

// Ctrl+End and Ctrl+Home: the caret is in view once the view has drawn
// what it shows, though nothing was laid out before.
TEST(OnDemandLayoutInControl, CaretStaysInViewAfterJumpsToTheEnds)
{
    TRichEdit edit;
    ASSERT_NE(Show(edit, ManyParagraphs(8000) + kWords), nullptr);
    for (QTextCursor::MoveOperation to : {QTextCursor::End, QTextCursor::Start, QTextCursor::End}) {
        edit.moveCursor(to);
        edit.repaint();
        QApplication::processEvents();
        edit.repaint();
        QApplication::processEvents();
        EXPECT_TRUE(edit.viewport()->rect().contains(edit.cursorRect())) << "caret at " << edit.textCursor().position();
    }
}

// Where each paragraph holding lines says it stands, read without asking the
// layout (as the accessibility bridge reads it), and where the layout puts it.
void ExpectHeldBlocksInPlace(TRichEdit &edit, const char *after)
{
    const auto *layout = qobject_cast<const OnDemandLayout *>(edit.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    QList<std::pair<QTextBlock, QPointF>> held;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        if (layout->IsLaidOut(b.blockNumber()))
            held.append({b, b.layout()->position()});
    }
    ASSERT_FALSE(held.isEmpty()) << after;
    int wrong = 0;
    for (const auto &[block, stood] : held)
        wrong += stood != layout->blockBoundingRect(block).topLeft();
    EXPECT_EQ(wrong, 0) << "of " << held.size() << " paragraphs holding lines, after " << after;
}

// Paragraphs laid out earlier stand where they are drawn after heights above
// them change: an edit above, and estimates above turning exact.
TEST(OnDemandLayoutInControl, ParagraphsHoldingLinesMoveWithTheHeightsAbove)
{
    TRichEdit edit;
    ASSERT_NE(Show(edit, ManyParagraphs(8000)), nullptr);
    QScrollBar *bar = edit.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    edit.repaint();
    QApplication::processEvents();

    QTextCursor top(edit.document());
    top.insertText(QStringLiteral("\n\n") + kWords + kWords);
    ExpectHeldBlocksInPlace(edit, "an edit above");

    const auto *layout = edit.document()->documentLayout();
    (void)layout->blockBoundingRect(edit.document()->findBlockByNumber(1500)); // lays out a screen above it too
    ExpectHeldBlocksInPlace(edit, "estimates above turning exact");

    top.movePosition(QTextCursor::Start);
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 3);
    top.removeSelectedText();
    ExpectHeldBlocksInPlace(edit, "paragraphs above removed");
}

// After a paint at most kHeldBlocks paragraphs keep their lines; one let go
// is laid out again as it was when it shows or is asked about.
TEST(OnDemandLayoutInControl, LetsGoOfTheLinesOfParagraphsFarFromTheView)
{
    TRichEdit edit;
    const OnDemandLayout *layout = Show(edit, ManyParagraphs(20000));
    ASSERT_NE(layout, nullptr);
    EXPECT_GT(edit.Lines().Count(), 20000); // lays every paragraph out
    EXPECT_EQ(layout->LaidOutBlocks(), edit.document()->blockCount());
    const QRectF farBlock = layout->blockBoundingRect(edit.document()->findBlockByNumber(15000));
    const qreal height = layout->documentSize().height();

    edit.viewport()->repaint();
    EXPECT_LE(layout->LaidOutBlocks(), OnDemandLayout::kHeldBlocks);
    EXPECT_TRUE(layout->IsLaidOut(0));
    EXPECT_FALSE(layout->IsLaidOut(15000));
    EXPECT_EQ(layout->documentSize().height(), height);
    EXPECT_EQ(layout->blockBoundingRect(edit.document()->findBlockByNumber(15000)), farBlock);
    EXPECT_EQ(edit.cursorForPosition(QPoint(5, 5)).position(), 0);
    ExpectHeldBlocksInPlace(edit, "letting go");
}

// A status bar's ticks count the lines of paragraphs from their word widths,
// not laying them out (those of their own indent or font too), and come to
// the exact count; a paragraph of its own tab stops is laid out to be counted.
TEST(OnDemandLayoutInControl, StatusTicksCountParagraphsWithoutLayingThemOut)
{
    TRichEdit edit;
    const OnDemandLayout *layout = Show(edit, ManyParagraphs(20000));
    ASSERT_NE(layout, nullptr);
    const auto settle = [&] {
        TCustomText::LineEstimate e;
        for (int tick = 0; tick < 100000 && (tick == 0 || !edit.LineCountsSettled()); ++tick)
            e = edit.EstimateLinesAt(0);
        return e.count;
    };
    QTextCursor c(edit.document()->findBlockByNumber(12000));
    QTextBlockFormat indented;
    indented.setLeftMargin(40);
    c.mergeBlockFormat(indented);
    QTextCursor d(edit.document()->findBlockByNumber(14000));
    d.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    d.mergeCharFormat(Sized(20));
    QTextCursor e(edit.document()->findBlockByNumber(16000));
    QTextBlockFormat stops;
    stops.setTabPositions({QTextOption::Tab(30, QTextOption::LeftTab)});
    e.mergeBlockFormat(stops);
    const int estimated = settle();
    EXPECT_LT(layout->LaidOutBlocks(), 400);
    EXPECT_FALSE(layout->IsLaidOut(12000));
    EXPECT_FALSE(layout->IsLaidOut(14000));
    EXPECT_TRUE(layout->IsLaidOut(16000));
    EXPECT_EQ(estimated, edit.Lines().Count());
}

// Large texts are laid out on demand, small ones and documents holding
// tables by Qt's own layout; setting a text chooses again.
TEST(OnDemandLayoutInControl, ChosenBySizeAndContent)
{
    TRichEdit edit;
    edit.resize(400, 300);
    edit.show();
    EXPECT_FALSE(TRichEdit::OnDemand(edit.document()));
    edit.SetText(ManyParagraphs(8000));
    EXPECT_TRUE(TRichEdit::OnDemand(edit.document()));
    edit.SetText(QStringLiteral("short"));
    EXPECT_FALSE(TRichEdit::OnDemand(edit.document()));
    EXPECT_EQ(edit.Text(), QStringLiteral("short"));
    edit.SetText(ManyParagraphs(8000));
    EXPECT_EQ(edit.Text(), ManyParagraphs(8000));
    TempFiles files;
    edit.Lines().LoadFromFile(files.Write(QStringLiteral("big.txt"), ManyParagraphs(8000).toUtf8()));
    EXPECT_TRUE(TRichEdit::OnDemand(edit.document()));
    edit.Lines().LoadFromFile(files.Write(QStringLiteral("small.txt"), "small"));
    EXPECT_FALSE(TRichEdit::OnDemand(edit.document()));

    // Grown past the size by a paste: laid out on demand once the paste is
    // over, the paste still one undo step.
    edit.SetText(QStringLiteral("start"));
    edit.SetModified(false);
    ASSERT_FALSE(TRichEdit::OnDemand(edit.document()));
    edit.SetSelStart(5);
    edit.SetSelText(ManyParagraphs(8000));
    QApplication::processEvents();
    EXPECT_TRUE(TRichEdit::OnDemand(edit.document()));
    EXPECT_TRUE(edit.Modified());
    EXPECT_EQ(edit.Text(), QStringLiteral("start") + ManyParagraphs(8000));
    edit.Undo();
    EXPECT_EQ(edit.Text(), QStringLiteral("start"));
    edit.Undo(); // an Undo after an Undo takes it back
    EXPECT_EQ(edit.Text(), QStringLiteral("start") + ManyParagraphs(8000));

    QTextDocument plain;
    plain.setPlainText(QStringLiteral("a\nb"));
    EXPECT_TRUE(OnDemandLayout::Suits(&plain));
    QTextDocument table;
    QTextCursor(&table).insertTable(2, 2);
    EXPECT_FALSE(OnDemandLayout::Suits(&table));
}

} // namespace
