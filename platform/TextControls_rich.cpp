// Character and paragraph attributes of the rich-text control, in the
// window system's units: sizes and indents in whole points (the control
// keeps twentieths of a point, a read divides by 20 rounding toward zero).
// The document holds them as RichFormat.h says.
#include "TextControls.h"

#include "BoundedBlocks.h"

#include "RichFormat.h"
#include "TextControls_internal.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace plat {

namespace {

int PointsFromSize(qreal points)
{
    const long twips = std::lround(points * 20.0);
    return int(twips / 20);
}

// The character format the selection attributes read: with a selection the
// format of its first character, else the format for typing at the caret.
QTextCharFormat SelectionFormat(const TRichEdit *edit)
{
    const QTextCursor c = edit->textCursor();
    if (!c.hasSelection())
        return c.charFormat();
    QTextCursor first(edit->document());
    first.setPosition(c.selectionStart());
    first.movePosition(QTextCursor::NextCharacter);
    return first.charFormat();
}

struct CharAttributes {
    QString name;
    qreal points = 0;
    TFontStyles style = 0;
};

CharAttributes Resolve(const QTextCharFormat &f, const QFont &def)
{
    const ResolvedChar r = ResolveCharFormat(f, def);
    CharAttributes a;
    a.name = r.family;
    a.points = r.points;
    a.style = (r.bold ? fsBold : 0) | (r.italic ? fsItalic : 0) | (r.underline ? fsUnderline : 0)
              | (r.strike ? fsStrikeOut : 0);
    return a;
}

QTextCharFormat StyleFormat(TFontStyles style)
{
    QTextCharFormat f;
    f.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style & fsItalic);
    f.setFontUnderline(style & fsUnderline);
    f.setFontStrikeOut(style & fsStrikeOut);
    return f;
}

} // namespace

// --- TTextAttributes -------------------------------------------------------------

namespace {

CharAttributes Read(const TRichEdit *owner, TTextAttributes::Kind kind)
{
    const QFont def = owner->document()->defaultFont();
    if (kind == TTextAttributes::Default)
        return Resolve(QTextCharFormat(), def);
    return Resolve(SelectionFormat(owner), def);
}

// Writes one attribute: merged into the selection (or the typing format at
// the caret), or into the document's default font.
void WriteSelection(TRichEdit *owner, const QTextCharFormat &f)
{
    const QTextCursor sel = owner->textCursor();
    const QTextBlock first = owner->document()->findBlock(sel.selectionStart());
    if (!sel.hasSelection() || sel.selectionStart() != first.position()) {
        owner->mergeCurrentCharFormat(f);
        return;
    }
    // A paragraph's mark comes before its text, and its bullet is drawn in
    // the mark's font: a later paragraph's mark is in a selection that
    // reaches its text from the paragraph before, the first selected one's
    // is taken with a selection that starts where its text does.
    QTextCursor edit(owner->document());
    edit.beginEditBlock();
    owner->mergeCurrentCharFormat(f);
    QTextCursor(first).mergeBlockCharFormat(f);
    edit.endEditBlock();
}

void WriteDefault(TRichEdit *owner, const std::function<void(QFont &)> &change)
{
    QFont font = owner->document()->defaultFont();
    change(font);
    if (font != owner->document()->defaultFont()) // each new default lays the whole document out again
        owner->document()->setDefaultFont(font);
    owner->SetModified(true);
}

} // namespace

QString TTextAttributes::Name() const { return Read(owner_, kind_).name; }

void TTextAttributes::SetName(const QString &name)
{
    if (kind_ == Default) {
        WriteDefault(owner_, [&](QFont &f) { f.setFamilies({name}); });
        return;
    }
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    WriteSelection(owner_, f);
}

int TTextAttributes::Size() const { return PointsFromSize(Read(owner_, kind_).points); }

void TTextAttributes::SetSize(int points)
{
    if (points <= 0)
        return;
    points = qMin(points, kMaxFontSize);
    if (kind_ == Default) {
        WriteDefault(owner_, [&](QFont &f) { f.setPointSize(points); });
        return;
    }
    QTextCharFormat f;
    f.setFontPointSize(points);
    WriteSelection(owner_, f);
}

TFontStyles TTextAttributes::Style() const { return Read(owner_, kind_).style; }

void TTextAttributes::SetStyle(TFontStyles style)
{
    if (kind_ == Default) {
        WriteDefault(owner_, [&](QFont &f) {
            f.setBold(style & fsBold);
            f.setItalic(style & fsItalic);
            f.setUnderline(style & fsUnderline);
            f.setStrikeOut(style & fsStrikeOut);
        });
        return;
    }
    WriteSelection(owner_, StyleFormat(style));
}

TColor TTextAttributes::Color() const
{
    if (kind_ == Selection) {
        const QTextCharFormat f = SelectionFormat(owner_);
        if (f.hasProperty(QTextFormat::ForegroundBrush))
            return TColorFromColor(f.foreground().color());
    }
    return owner_->FontColor();
}

void TTextAttributes::SetColor(TColor color)
{
    if (kind_ == Default) {
        owner_->SetFontColor(color);
        owner_->SetModified(true);
        return;
    }
    QTextCharFormat f;
    f.setForeground(ColorFromTColor(color));
    WriteSelection(owner_, f);
}

// --- TParaAttributes -------------------------------------------------------------

namespace {

// Indents of a paragraph in twips: li (other lines), fi (first line relative
// to li), ri.
struct Indents {
    int li = 0;
    int fi = 0;
    int ri = 0;
};

Indents IndentsOf(const QTextBlockFormat &f)
{
    return {PxToTwips(f.leftMargin()), PxToTwips(f.textIndent()), PxToTwips(f.rightMargin())};
}

void StoreIndents(QTextBlockFormat &f, const Indents &in)
{
    f.setLeftMargin(TwipsToPx(in.li));
    f.setTextIndent(TwipsToPx(in.fi));
    f.setRightMargin(TwipsToPx(in.ri));
}

// A paragraph in pieces (BoundedBlocks.h): its first piece, which holds its
// list item, and its last.
QTextBlock HeadOf(QTextBlock b)
{
    while (IsContinuation(b))
        b = b.previous();
    return b;
}

QTextBlock TailOf(QTextBlock b)
{
    while (IsContinuation(b.next()))
        b = b.next();
    return b;
}

// The first piece of the paragraph the selection starts in.
QTextBlock StartBlock(const TRichEdit *owner)
{
    return HeadOf(owner->document()->findBlock(owner->textCursor().selectionStart()));
}

// Every paragraph the selection touches, each of its pieces (or its first
// piece alone: headsOnly), in one undo step.
void ForEachTouched(TRichEdit *owner, const std::function<void(QTextBlock &)> &apply, bool headsOnly = false)
{
    QTextDocument *doc = owner->document();
    const QTextCursor sel = owner->textCursor();
    const QTextBlock last = TailOf(doc->findBlock(sel.selectionEnd()));
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock b = StartBlock(owner); b.isValid(); b = b.next()) {
        if (!headsOnly || !IsContinuation(b))
            apply(b);
        if (b == last)
            break;
    }
    edit.endEditBlock();
}

} // namespace

// Qt keeps a paragraph that leaves a list in its place by adding the list's
// indent to the paragraph's own; that indent is the bullet's room, which goes
// with the bullet.
void textctl::LeaveList(QTextList *list, const QTextBlock &b)
{
    const int own = b.blockFormat().indent();
    list->remove(b);
    QTextBlockFormat f = b.blockFormat();
    f.setIndent(own);
    QTextCursor(b).setBlockFormat(f);
}

namespace {

void ChangeIndents(TRichEdit *owner, const std::function<void(Indents &)> &change)
{
    ForEachTouched(owner, [&](QTextBlock &b) {
        QTextBlockFormat f = b.blockFormat();
        Indents in = IndentsOf(f);
        change(in);
        StoreIndents(f, in);
        QTextCursor(b).setBlockFormat(f);
    });
}

} // namespace

TAlignment TParaAttributes::Alignment() const
{
    const Qt::Alignment a = StartBlock(owner_).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return taRightJustify;
    if (a & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

void TParaAttributes::SetAlignment(TAlignment a)
{
    const Qt::Alignment qa = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    ForEachTouched(owner_, [&](QTextBlock &b) {
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(qa);
        QTextCursor(b).setBlockFormat(f);
    });
}

int TParaAttributes::FirstIndent() const
{
    const Indents in = IndentsOf(StartBlock(owner_).blockFormat());
    return (in.li + in.fi) / 20;
}

void TParaAttributes::SetFirstIndent(int points)
{
    // The first line moves; the other lines keep their offset from it.
    ChangeIndents(owner_, [&](Indents &in) { in.li = points * 20 - in.fi; });
}

int TParaAttributes::LeftIndent() const
{
    const Indents in = IndentsOf(StartBlock(owner_).blockFormat());
    return -in.fi / 20;
}

void TParaAttributes::SetLeftIndent(int points)
{
    // The other lines move; the first line stays where it is.
    ChangeIndents(owner_, [&](Indents &in) {
        const int first = in.li + in.fi;
        in.fi = -points * 20;
        in.li = first + points * 20;
    });
}

int TParaAttributes::RightIndent() const
{
    return IndentsOf(StartBlock(owner_).blockFormat()).ri / 20;
}

void TParaAttributes::SetRightIndent(int points)
{
    ChangeIndents(owner_, [&](Indents &in) { in.ri = points * 20; });
}

void TParaAttributes::SetIndents(int first, int left, int right)
{
    // Every touched paragraph gets the same three values, so one merge over
    // the selection's paragraphs writes them all.
    QTextBlockFormat f;
    StoreIndents(f, Indents{(first + left) * 20, -left * 20, right * 20});
    const QTextCursor sel = owner_->textCursor();
    QTextCursor edit(owner_->document());
    edit.setPosition(StartBlock(owner_).position()); // whole paragraphs, all their pieces
    edit.setPosition(TailOf(owner_->document()->findBlock(sel.selectionEnd())).position(), QTextCursor::KeepAnchor);
    edit.mergeBlockFormat(f);
}

TNumberingStyle TParaAttributes::Numbering() const
{
    return StartBlock(owner_).textList() ? nsBullet : nsNone;
}

void TParaAttributes::SetNumbering(TNumberingStyle n)
{
    if (n == nsBullet) {
        if (LeftIndent() < 10)
            SetLeftIndent(10);
    } else {
        SetLeftIndent(0);
    }
    QTextList *list = nullptr;
    if (n == nsBullet) {
        const QTextBlock before = HeadOf(StartBlock(owner_).previous());
        if (before.isValid() && before.textList())
            list = before.textList();
    }
    ForEachTouched(owner_, [&](QTextBlock &b) {
        QTextList *current = b.textList();
        if (n != nsBullet) {
            if (current)
                textctl::LeaveList(current, b);
            return;
        }
        if (current) {
            list = list ? list : current;
            if (current == list)
                return;
            textctl::LeaveList(current, b);
        }
        if (list && list->count() < kBulletListChunk)
            list->add(b);
        else
            list = QTextCursor(b).createList(BulletListFormat());
    }, true);
}

// --- Formatting held -------------------------------------------------------------

bool TRichEdit::HoldsFormatting() const
{
    const QTextDocument *doc = document();
    const QFont def = doc->defaultFont();
    const CharAttributes plain = Resolve(QTextCharFormat(), def);
    const QColor text = ColorFromTColor(FontColor());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (b.textList() || (a & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))
            || PxToTwips(bf.leftMargin()) != 0 || PxToTwips(bf.textIndent()) != 0
            || PxToTwips(bf.rightMargin()) != 0)
            return true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            const CharAttributes c = Resolve(cf, def);
            if (c.style != plain.style || std::abs(c.points - plain.points) > 0.01
                || c.name.compare(plain.name, Qt::CaseInsensitive) != 0)
                return true;
            if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().color() != text)
                return true;
        }
    }
    return false;
}

} // namespace plat
