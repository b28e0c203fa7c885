// Writing lines and files of the text controls: Clear, Add, Assign,
// LoadFromFile and SaveToFile. Plain text goes back in the encoding and line
// ends it was read with; the file's stamp is taken at each load and save.
#include "TextControls.h"

#include "BoundedBlocks.h"
#include "Exceptions.h"
#include "RichFormat.h"
#include "Rtf.h"
#include "Services.h"
#include "TextControls_internal.h"
#include "TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

// Qt's layout keeps its positions in fixed point: a paragraph taller than
// 2^23 pixels, laid out by the view without pages when a document is adopted,
// never finishes, and gives a negative height when asked. Text at the largest
// sizes makes a paragraph that tall from a few kilobytes. Sizes above
// kOrdinarySize are capped, when a document is read, at the largest size that
// keeps a generous bound of every paragraph's height (each character an em
// wide, each line 1.5 em high) under kSafeParagraph, and what those sizes add
// to the whole document's height under kSafeDocument. The bound needs no
// layout, so a document at ordinary sizes costs one pass over its fragments.
void FitTallParagraphs(QTextDocument *doc, qreal width)
{
    constexpr qreal kOrdinarySize = 72;         // points; never capped
    constexpr qreal kSafeParagraph = 4'000'000; // pixels
    constexpr qreal kSafeDocument = 16'000'000;
    width = std::clamp<qreal>(width, 100, 400); // the window may be narrowed later
    const QFont def = doc->defaultFont();
    const qreal defaultPt = PointSizeOf(def);
    struct Paragraph {
        qreal length;
        qreal largest;
    };
    std::vector<Paragraph> paragraphs;
    qreal largest = defaultPt;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        qreal size = defaultPt;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            size = std::max(size, ResolvedPoints(it.fragment().charFormat(), def));
        largest = std::max(largest, size);
        paragraphs.push_back({qreal(b.length()), size});
    }
    const auto bound = [&](const Paragraph &p, qreal size) {
        const qreal em = size * 96 / 72;
        return (p.length * em / width + 1) * 1.5 * em;
    };
    // Only what the sizes above the ordinary add counts: a long document at
    // ordinary sizes is no reason to shrink its headings.
    const auto fits = [&](qreal cap) {
        qreal added = 0;
        for (const Paragraph &p : paragraphs) {
            if (p.largest <= kOrdinarySize)
                continue;
            const qreal height = bound(p, std::min(p.largest, cap));
            if (height > kSafeParagraph)
                return false;
            added += height - bound(p, kOrdinarySize);
        }
        return added <= kSafeDocument;
    };
    if (largest <= kOrdinarySize || fits(largest))
        return;
    qreal lo = kOrdinarySize; // fits, or is as low as sizes go
    qreal hi = largest;       // does not fit
    while (hi - lo > 0.5) {
        const qreal mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    const qreal cap = std::floor(lo);
    QTextCharFormat capped;
    capped.setFontPointSize(cap);
    // The spans first (a format change merges fragments), adjacent ones joined.
    std::vector<std::pair<int, int>> spans;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (ResolvedPoints(f.charFormat(), def) <= cap)
                continue;
            if (!spans.empty() && spans.back().second >= f.position() - 1)
                spans.back().second = f.position() + f.length();
            else
                spans.emplace_back(f.position(), f.position() + f.length());
        }
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const auto &[from, to] : spans) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.mergeCharFormat(capped);
    }
    c.endEditBlock();
}

// Whether a paragraph holds a run without a blank longer than
// TCustomText::kLongRun; a paragraph in pieces is read across its joins.
bool HoldsLongRun(const QTextDocument *doc)
{
    qsizetype run = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const bool continuation = IsContinuation(b);
        if (!continuation)
            run = 0;
        if (!continuation && b.length() <= TCustomText::kLongRun && !IsContinuation(b.next()))
            continue; // too short for one
        for (const QChar c : b.text()) {
            run = textctl::IsSpaceQuick(c) ? 0 : run + 1;
            if (run > TCustomText::kLongRun)
                return true;
        }
    }
    return false;
}

} // namespace

void TStrings::Clear()
{
    owner_->SetText(QString());
    owner_->SetModified(false);
    owner_->form_ = NewFileForm(!owner_->IsRich()); // the document has no file any more
}

void TStrings::Add(const QString &line)
{
    // After a last line that is empty the line goes in as "line CR LF";
    // after a last line with text, a break comes first.
    const QTextDocument *doc = owner_->Document();
    const int chars = doc->characterCount();
    const bool lastEmpty = chars <= 1 || doc->characterAt(chars - 2) == QChar(QChar::ParagraphSeparator);
    QString text = textctl::ToQtText(line, owner_->IsRich());
    text = lastEmpty ? text + QLatin1Char('\n') : QLatin1Char('\n') + text;
    QTextCursor c(owner_->Document());
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

void TStrings::Assign(const TStrings &source)
{
    const QStringList lines = source.ToList();
    QString text;
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    owner_->SetText(text);
}

void TStrings::LoadFromFile(const QString &path, ProgressIndicator *progress)
{
    // Read first: a file that cannot be read leaves the content and the file
    // form as they were. A file beyond the control's text limit (or the load
    // ceiling) is refused whole rather than cut.
    const qint64 maxChars = owner_->TextLimit() > 0 ? owner_->TextLimit() : TCustomText::kLoadCeiling;
    LoadedFile file = LoadFile(path, maxChars, owner_->IsRich());
    const auto refuseBeyondLimit = [&](qint64 positions) {
        if (positions > maxChars)
            throw EFOpenError(path, TooLargeReason(maxChars));
    };
    const bool separators = file.form.plain && file.form.separatorsAsText;
    const QString original = separators ? file.text : QString(); // to find the U+2029 breaks again
    if (auto *rich = dynamic_cast<TRichEdit *>(owner_)) {
        // The content is built in a document of its own and adopted when
        // complete: a file that is not valid leaves the control as it was,
        // and the control lays out what it shows first instead of laying out
        // every paragraph while the text goes in.
        auto *doc = new QTextDocument();
        const QTextDocument *old = rich->document();
        doc->setDefaultFont(old->defaultFont());
        doc->setDocumentMargin(old->documentMargin());
        doc->setIndentWidth(old->indentWidth());
        doc->setUndoRedoEnabled(false);
        bool longRun = false; // a run without blanks beyond TCustomText::kLongRun
        // Reading takes the first four fifths of the way, laying out the rest.
        const auto step = [progress](int percent) {
            if (progress)
                progress->Step(percent);
        };
        try {
            if (!file.form.plain) {
                unsigned losses = 0;
                ReadRtf(file.rtf, doc, [&](int percent) { step(percent * 4 / 5); }, &losses);
                file.rtf.clear();
                file.form.lost = RtfLossNames(losses);
            } else {
                // Characters stay as the file had them: only the breaks
                // become paragraphs (a vertical tab is no line separator here).
                textctl::QtTextFacts facts;
                const QString qtText = textctl::ToQtText(std::move(file.text), false, &facts);
                refuseBeyondLimit(facts.crLfLength);
                longRun = facts.longRun;
                step(40);
                doc->setPlainText(qtText);
                if (separators)
                    MarkParagraphSeparators(doc, original);
                SplitLongParagraphs(doc);
                step(80);
            }
            refuseBeyondLimit(qint64(doc->characterCount()) - 1 + doc->blockCount() - 1);
        } catch (...) {
            delete doc;
            throw;
        }
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        FitTallParagraphs(doc, rich->viewport()->width());
        // The wrap rule of the new content, chosen as it is adopted.
        if (!file.form.plain)
            longRun = HoldsLongRun(doc);
        step(85);
        rich->AdoptDocument(doc, longRun);
        step(100);
        owner_->form_ = std::move(file.form);
        return;
    }
    textctl::QtTextFacts facts;
    const QString qtText = textctl::ToQtText(std::move(file.text), false, &facts); // the memo's text
    refuseBeyondLimit(facts.crLfLength);
    owner_->SetDocumentText(qtText, facts.longRun);
    if (separators)
        MarkParagraphSeparators(owner_->Document(), original);
    owner_->SetModified(false);
    owner_->form_ = std::move(file.form);
}

void TStrings::SaveToFile(const QString &path)
{
    if (owner_->IsRich()) {
        // A plain default text colour is saved with the text that shows it;
        // a system colour stays automatic.
        const TColor color = owner_->FontColor();
        // A document is only written after the questions of ConfirmSave
        // (SaveChecks.h): a read-only file has been asked about.
        WriteFileForSave(path, WriteRtf(owner_->Document(), color >= 0 ? ColorFromTColor(color) : QColor()), true);
        owner_->form_ = WrittenForm(owner_->form_, path, false, owner_->form_.encoding);
        // The file holds the kept groups the document holds now.
        owner_->Document()->setProperty(kRtfKeptCount, CountKeptGroups(owner_->Document()));
        return;
    }
    owner_->SaveTextToFile(path);
}

FileForm TCustomText::FormForSave() const
{
    FileForm form = form_;
    if (IsRich() && !form.plain)
        form.lost += RtfLossNames(KeptGroupsLost(Document()));
    return form;
}

void TCustomText::SaveTextToFile(const QString &path)
{
    TextEncoding used = form_.encoding;
    const QByteArray bytes = PlainFileBytes(Document(), form_, &used);
    WriteFileForSave(path, bytes, true);
    form_ = WrittenForm(form_, path, true, used);
}

} // namespace plat
