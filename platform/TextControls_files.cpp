// Writing lines and files of the text controls: Clear, Add, Assign,
// LoadFromFile and SaveToFile. Plain text goes back in the encoding and line
// ends it was read with; the file's stamp is taken at each load and save.
#include "TextControls.h"

#include "Exceptions.h"
#include "Rtf.h"
#include "TextControls_internal.h"
#include "TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace plat {

namespace {

// The view lays the top of a new document out with pages of no height, where
// Qt's layout never finishes once a paragraph passes 2^23 pixels: a first
// paragraph that tall (text at the largest sizes) has its sizes scaled down
// until it is well below that.
void FitTallFirstParagraph(QTextDocument *doc, qreal width)
{
    constexpr qreal kSafeHeight = 4'000'000;
    width = width > 0 ? width : 600;
    // Laying the paragraph out costs time: first a bound from its largest
    // size, taking each character as wide as the size and lines 1.5 as high.
    const qreal defaultPt = doc->defaultFont().pointSizeF() > 0 ? doc->defaultFont().pointSizeF() : 12;
    qreal largest = defaultPt;
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it)
        largest = std::max(largest, it.fragment().charFormat().fontPointSize());
    const qreal em = largest * 96 / 72;
    if ((doc->begin().length() * em / width + 1) * 1.5 * em < kSafeHeight)
        return;
    doc->setPageSize(QSizeF(width, TRichEdit::kPageHeight));
    for (int round = 0; round < 8; ++round) {
        const QTextBlock first = doc->begin();
        const qreal height = doc->documentLayout()->blockBoundingRect(first).height();
        if (height < kSafeHeight)
            return;
        const qreal scale = 0.9 * std::sqrt(kSafeHeight / height);
        QTextCursor c(doc);
        for (auto it = first.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const qreal size = f.charFormat().fontPointSize() > 0 ? f.charFormat().fontPointSize() : defaultPt;
            QTextCharFormat smaller;
            smaller.setFontPointSize(std::max<qreal>(1, std::floor(size * scale)));
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.mergeCharFormat(smaller);
        }
    }
}

} // namespace

void TStrings::Clear()
{
    owner_->SetText(QString());
    owner_->SetModified(false);
    owner_->stamp_ = FileStamp(); // the document has no file any more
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

void TStrings::LoadFromFile(const QString &path)
{
    // Read first: a file that cannot be read leaves the content as it was.
    // A file beyond the control's text limit (or the load ceiling) is
    // refused whole rather than cut.
    const qint64 maxChars = owner_->TextLimit() > 0 ? owner_->TextLimit() : TCustomText::kLoadCeiling;
    const QByteArray bytes = ReadFileForLoad(path, maxChars);
    const auto refuseBeyondLimit = [&](qint64 positions) {
        if (positions > maxChars)
            throw EFOpenError(path, TooLargeReason(maxChars));
    };
    if (auto *rich = dynamic_cast<TRichEdit *>(owner_)) {
        // The content is built in a document of its own and adopted when
        // complete: a file that is not valid leaves the control as it was,
        // and the control lays out what it shows first instead of laying out
        // every paragraph while the text goes in.
        const bool rtf = LooksLikeRtf(bytes);
        const DecodedText decoded = rtf ? DecodedText{} : DecodePlainText(bytes);
        auto *doc = new QTextDocument();
        const QTextDocument *old = rich->document();
        doc->setDefaultFont(old->defaultFont());
        doc->setDocumentMargin(old->documentMargin());
        doc->setUndoRedoEnabled(false);
        try {
            if (rtf) {
                ReadRtf(bytes, doc);
            } else {
                const QString qtText = textctl::ToQtText(decoded.text, true);
                refuseBeyondLimit(textctl::CrLfLength(qtText));
                doc->setPlainText(qtText);
            }
            refuseBeyondLimit(qint64(doc->characterCount()) - 1 + doc->blockCount() - 1);
        } catch (...) {
            delete doc;
            throw;
        }
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        FitTallFirstParagraph(doc, rich->viewport()->width());
        // The wrap rule is chosen before the new content is laid out.
        owner_->ResetBreaks();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.length() > TCustomText::kLongRun)
                owner_->NoteLongRuns(b.text());
        }
        TCustomText::KeepShapedLongParagraphs(doc, 0, doc->characterCount());
        rich->AdoptDocument(doc);
        owner_->SetEncoding(rtf ? TextEncoding::Cp1251 : decoded.encoding);
        owner_->SetLineEnds(rtf ? LineEnd::CrLf : DetectLineEnd(bytes));
        rich->SetPlainSource(!rtf);
        owner_->stamp_ = StampOf(path);
        return;
    }
    const DecodedText decoded = DecodePlainText(bytes);
    refuseBeyondLimit(textctl::CrLfLengthOfText(decoded.text));
    owner_->SetEncoding(decoded.encoding);
    owner_->SetLineEnds(DetectLineEnd(bytes));
    owner_->SetText(decoded.text);
    owner_->SetModified(false);
    owner_->stamp_ = StampOf(path);
}

void TStrings::SaveToFile(const QString &path)
{
    if (owner_->IsRich()) {
        // A plain default text colour is saved with the text that shows it;
        // a system colour stays automatic.
        const TColor color = owner_->FontColor();
        WriteFileForSave(path, WriteRtf(owner_->Document(), color >= 0 ? ColorFromTColor(color) : QColor()));
        owner_->stamp_ = StampOf(path);
        return;
    }
    owner_->SaveTextToFile(path);
}

void TCustomText::SaveTextToFile(const QString &path)
{
    QString text = Text();
    if (IsRich())
        text.replace(QLatin1Char('\v'), QLatin1String("\r\n"));
    TextEncoding used = encoding_;
    const QByteArray bytes = EncodePlainText(WithLineEnds(std::move(text), lineEnds_), encoding_, &used);
    WriteFileForSave(path, bytes);
    encoding_ = used;
    stamp_ = StampOf(path);
}

} // namespace plat
